/*
 * Records what the code under test sends and posts, and passes commands on to the real engine only
 * while `linked` is set. Both send paths go through Record first, so a command is on record even
 * if it fails. LinkTo opens the engine and then switches over; from there the engine's messages
 * reach post(), which queues the pump onto the user-interface thread. The Count and Last methods
 * read the records without taking the mutex, so call them once the sends are over.
 */
#include "tests/support/CFakeMainFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>

#include "app/CWinImpComm.h"
#include "comm/SendChecked.h"
#include "comm/WindowMessages.h"
#include "emulator/EmuCore.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

namespace {
// Searches from the end, so the newest match wins; null if there is none. The pointer leads into
// the vector and holds until the next record is added.
template <class T, class Match>
const T* LastOf(const std::vector<T>& records, Match match) {
  const auto it = std::find_if(records.rbegin(), records.rend(), match);
  return it == records.rend() ? nullptr : &*it;
}
}  // namespace

CFakeMainFrame::CFakeMainFrame(CMeetDatabase* shared)
    : database_(shared ? shared : &db), pump_(*this, *this) {
  CToolkit::SetDialogs(&dialogs);
  SetMainFrame(this);
  session_.Jobs().SetInline(true);
}

CFakeMainFrame::~CFakeMainFrame() {
  // Closed first, while the members that its messages reach through post() still exist.
  engine.Close();
  // Another frame may have been installed since, and its registration must stay.
  if (GetMainFrame() == this) SetMainFrame(nullptr);
  CToolkit::SetDialogs(nullptr);
}

bool CFakeMainFrame::OpenFreshDatabase() {
  return dir.isValid() &&
         db.Open(QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString()) && db.IsOpen();
}

// The command is byte 2 and the last byte is the end mark, so a frame of 7 bytes has a payload of
// 3 and one of 4 bytes has none. Shorter frames are still recorded, with command 0.
void CFakeMainFrame::Record(const uint8_t* frame, int len) {
  SentFrame f;
  if (len >= 4) {
    f.command = frame[2];
    f.payload.assign(frame + 3, frame + len - 1);
  }
  // Taken before the lock, so waiting for another sender does not shift the time.
  f.at = std::chrono::steady_clock::now();
  std::lock_guard lock(sentMutex_);
  sent.push_back(std::move(f));
}

int CFakeMainFrame::SendCommand(const uint8_t* frame, int len, uint8_t* reply, int* replyLen,
                                int timeoutMs, bool wait) {
  Record(frame, len);
  if (linked) return engine.SendCmd(frame, len, reply, replyLen, timeoutMs, wait);
  return 0;
}

int CFakeMainFrame::SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy, int timeoutMs) {
  Record(frame, len);
  // The leading :: reaches the free function, which the member of the same name hides.
  if (linked) return ::SendChecked(&engine, frame, len, timeoutMs, true, true, replyCopy);
  if (!replyOk) return 0;
  if (replyCopy) {
    replyCopy[0] = 2;
    replyCopy[1] = len > 2 ? frame[2] : 0;
    replyCopy[2] = 0;
  }
  return 3;
}

QString CFakeMainFrame::GetText(const QString& key) const {
  return skin ? skin->GetText(key) : QString();
}

uint8_t CFakeMainFrame::UnitFlag(int address) const {
  // Both ends are valid: flags_ has kMaxUnitAddress + 1 entries.
  if (address < 0 || address > kMaxUnitAddress) return 0;
  return linked ? pump_.UnitFlag(address) : flags_[address];
}

void CFakeMainFrame::PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  posted.push_back({message, wParam, lParam});
}

void CFakeMainFrame::post(uint32_t message, uintptr_t, intptr_t) {
  // From the engine's threads: the pump runs on the user-interface thread.
  if (message != UM_EVENTS_PENDING) return;
  QMetaObject::invokeMethod(
      &queue_,
      [this] {
        // Checked again when the call runs, since Unlink may have come after it was queued.
        if (!linked) return;
        pump_.Pump();
        Pumped();
      },
      Qt::QueuedConnection);
}

bool CFakeMainFrame::LinkTo(uint16_t port) {
  const uint8_t loopback[4] = {127, 0, 0, 1};
  engine.SetNetPeer(loopback, port);
  uint8_t reply[64] = {};
  if (engine.Open("TCP", "", 0, reply, sizeof reply, this) != 0) return false;
  // The information block starts at byte 2 of the reply; 28 bytes are taken.
  std::copy(reply + 2, reply + 2 + sizeof info, info);
  // Set last, so a failed Open leaves commands being answered here.
  linked = true;
  return true;
}

void CFakeMainFrame::Unlink() {
  linked = false;
  engine.Close();
}

void CFakeMainFrame::CopyUnitStates(EmuCore& core) {
  const auto state = core.StateCopy();
  std::copy(state.begin(), state.end(), Npar().bytes);
}

void CFakeMainFrame::CopyCenter(EmuCore& core) {
  const auto center = core.CenterCopy();
  std::copy(center.begin(), center.end(), Par().center.bytes);
}

int CFakeMainFrame::CountSent(uint8_t command) const {
  return int(std::count_if(sent.begin(), sent.end(),
                           [command](const SentFrame& f) { return f.command == command; }));
}

const SentFrame* CFakeMainFrame::LastSent(uint8_t command) const {
  return LastOf(sent, [command](const SentFrame& f) { return f.command == command; });
}

int CFakeMainFrame::CountPosted(uint32_t message) const {
  return int(std::count_if(posted.begin(), posted.end(),
                           [message](const PostedMessage& p) { return p.message == message; }));
}

const PostedMessage* CFakeMainFrame::LastPosted(uint32_t message) const {
  return LastOf(posted, [message](const PostedMessage& p) { return p.message == message; });
}

std::shared_ptr<CSkinResource> LoadMainSkin() {
  // Loaded on the first call only; a failed load is kept as null and not tried again.
  // ZEL_SOURCE_DIR, if set, replaces the built-in folder.
  static const std::shared_ptr<CSkinResource> skin = [] {
    const QString source = qEnvironmentVariable("ZEL_SOURCE_DIR");
    const QString folder = source.isEmpty() ? QStringLiteral(ZEL_SUPPORT_SKIN_FOLDER)
                                            : QDir(source).filePath(QStringLiteral("Skin"));
    CToolkit::SetSkinFolder(folder);
    QString error;
    auto s = CSkinResource::Load(QDir(folder).filePath(QStringLiteral("Main.xml")), &error);
    if (!s) std::fprintf(stderr, "main skin: %s\n", qPrintable(error));
    return s;
  }();
  // Done on each call, so the skin is put back if a test had set another resource.
  CWinImpComm::SetMainResource(skin);
  return skin;
}
