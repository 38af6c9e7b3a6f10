/*
 * Stands in for the main window, so that the configuration windows can run without the
 * application. The constructor registers the frame and its scripted dialogs globally, and Connect
 * then opens the link to the emulator and fills the tables the windows read. Commands from a
 * window go through the real link engine, while posted messages and message boxes are only
 * recorded for the tests to count.
 */
#include "DevcfgFixture.h"

#include <QDir>
#include <QTest>

#include "QtTestEnv.h"
#include "app/CWinImpComm.h"
#include "comm/SendChecked.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

namespace {
// Loaded once per process and shared by all frames. The skin folder must be set before the file is
// loaded.
std::shared_ptr<CSkinResource> MainSkin() {
  static std::shared_ptr<CSkinResource> skin = [] {
    CToolkit::SetSkinFolder(SourceSkinFolder());
    QString error;
    auto s =
        CSkinResource::Load(QDir(SourceSkinFolder()).filePath(QStringLiteral("Main.xml")), &error);
    EXPECT_TRUE(s) << error.toStdString();
    return s;
  }();
  return skin;
}
}  // namespace

DevcfgFrame::DevcfgFrame(EmuConfig config) : unit(config) {
  CWinImpComm::SetMainResource(MainSkin());
  db_.Open(QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString());
  CToolkit::SetDialogs(&dialogs);
  SetMainFrame(this);
}

// The link closes first, then Drain handles what is still queued while the frame and the dialogs
// are registered.
DevcfgFrame::~DevcfgFrame() {
  engine_.Close();
  Drain();
  SetMainFrame(nullptr);
  CToolkit::SetDialogs(nullptr);
}

// Bytes 2 to 29 of the login reply are the 28 of the information block. Both tables are copied
// straight from the emulator, not read over the link, so the tests' counts of received read
// commands start clean.
bool DevcfgFrame::Connect() {
  const uint8_t loopback[4] = {127, 0, 0, 1};
  engine_.SetNetPeer(loopback, unit.Port());
  uint8_t reply[64] = {};
  if (engine_.Open("TCP", "", 0, reply, sizeof reply, this) != 0) return false;
  std::copy(reply + 2, reply + 30, info_);
  const auto center = unit.Core().CenterCopy();
  std::copy(center.begin(), center.end(), Par().center.bytes);
  const auto state = unit.Core().StateCopy();
  std::copy(state.begin(), state.end(), Npar().bytes);
  return true;
}

int DevcfgFrame::SendCommand(const uint8_t* frame, int len, uint8_t* reply, int* replyLen,
                             int timeoutMs, bool wait) {
  return engine_.SendCmd(frame, len, reply, replyLen, timeoutMs, wait);
}

int DevcfgFrame::SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy, int timeoutMs) {
  return ::SendChecked(&engine_, frame, len, timeoutMs, true, true, replyCopy);
}

QString DevcfgFrame::GetText(const QString& key) const { return MainSkin()->GetText(key); }

void DevcfgFrame::PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  posted.emplace_back(message, wParam, lParam);
}

int DevcfgFrame::Posted(uint32_t message) const {
  int n = 0;
  for (const auto& p : posted) n += std::get<0>(p) == message;
  return n;
}

int DevcfgFrame::Messages(const QString& text) const {
  int n = 0;
  for (const auto& c : dialogs.calls) n += c.kind == QLatin1String("message") && c.text == text;
  return n;
}

void DevcfgFrame::Prepare(CSkinWindow& window, int width, int height) {
  window.SetParentResource(MainSkin());
  EXPECT_TRUE(window.Create(nullptr, QStringLiteral("DEVCFG"), WindowKind::Frame));
  window.resize(width, height);
  window.show();
  Drain();
}

std::vector<uint8_t> CenterOf(EmuCore& core) {
  const auto c = core.CenterCopy();
  return {c.begin(), c.end()};
}

// Drops three bytes in front and one at the end. A frame of four bytes or fewer gives an empty
// payload.
std::vector<uint8_t> PayloadOf(const UnitFrame& f) {
  return f.size() >= 4 ? std::vector<uint8_t>(f.begin() + 3, f.end() - 1) : std::vector<uint8_t>{};
}

void TypeInto(CSkinWindow& window, const char* name, const QString& text, bool pressReturn) {
  auto* edit = window.FindControl<CEditUI>(QString::fromLatin1(name));
  ASSERT_NE(edit, nullptr) << name;
  // Typing adds to the existing text, so the edit is emptied first.
  edit->SetText({});
  QTest::keyClicks(edit, text);
  if (pressReturn) QTest::keyClick(edit, Qt::Key_Return);
}
