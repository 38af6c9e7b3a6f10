// The camera tab of the meeting window: what fills its controls, manual movement while a button
// is held, presets saved, called and cleared against the emulator, the preset-saving mode and the
// per-type settings.
#include <QApplication>
#include <QDir>
#include <QTest>

#include <condition_variable>
#include <cstring>
#include <mutex>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "comm/CameraControl.h"
#include "comm/WindowMessages.h"
#include "emulator/EmuLayout.h"
#include "meeting/CCameraPage.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "session/CLiveSession.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CToolkit.h"

namespace {

namespace O = CenterParOffsets;

// Drives the camera page through its named controls and checks three things: the stored hall data,
// the frames recorded in frame->sent and the scripted dialogs. The page takes its settings from
// the hall data as it opens, so tests write that data first and call Open afterwards. A test that
// replaces frame gets fresh data and loses what SetUp wrote.
class CameraPageTest : public MeetingTest {
 protected:
  void SetUp() override {
    MeetingTest::SetUp();
    // Bit n of the mask offers camera type n, so 0x7F covers types 0 to 6, while 0x04 in a later
    // test leaves type 2 alone.
    frame->Npar().bytes[NparOffsets::kCameraTypeMask] = 0x7F;  // every type offered
  }
  // The meeting window on its camera tab, shown and active.
  CMeetControl* Open() {
    // The window must really be active, since later tests depend on keyboard focus and on losing
    // it. EXPECT is used because ASSERT returns without a value and compiles only in void
    // functions.
    CMeetControl* w = frame->Meet();
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    if (auto* tab = w->FindControl<COptionUI>(QStringLiteral("opt_meet_dome"))) tab->Selected(true);
    Drain();
    return w;
  }
  // A wrong name or type is reported by name and comes back as null, so callers that use the
  // result directly rely on the control being there. The window is asked for anew on each call,
  // which keeps this usable after frame has been replaced.
  template <class T>
  T* Find(const char* name) {
    T* c = frame->Meet()->FindControl<T>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Gives a reference into the live hall data, used both to prepare a value and to read what the
  // page made of it. It must not be kept across a replacement of frame.
  uint8_t& Center(std::size_t offset) { return frame->Par().center.bytes[offset]; }
  // Four bytes per type, so type 4 starts 16 bytes into the table. The tests below show their
  // order: the choice from the Commu list, the choice from the Baud list, the highest preset
  // number and the highest address.
  uint8_t* Settings(int type) {
    return frame->Par().center.bytes + zelcam::kTypeSettings + 4 * type;
  }
  // Call before Open: the page checks both values against the offered types and the address range
  // while it fills its lists, and replaces those that do not fit.
  void UseType(int type, int address) {
    Center(O::kCameraType) = uint8_t(type);
    Center(O::kCameraAddress) = uint8_t(address);
  }
  // Returns copies in sending order, so a result stays valid after frame->sent is cleared or
  // grows.
  std::vector<SentFrame> Sent(uint8_t command) const {
    std::vector<SentFrame> out;
    for (const SentFrame& f : frame->sent)
      if (f.command == command) out.push_back(f);
    return out;
  }
  QString Text(const char* key) const { return frame->GetText(QString::fromLatin1(key)); }
  // Selects the unit list entry of an address.
  void ChooseUnit(int address) {
    // Entries are matched by the address read back from their text. Unreadable text also gives 0,
    // so 0 is accepted only at index 0, where the overview stands.
    auto* units = Find<CComboUI>("MtCobDomePreset");
    for (int i = 0; i < units->GetCount(); ++i)
      if (CCameraPage::UnitEntryAddress(units->GetItemText(i)) == address &&
          (address != 0 || i == 0)) {
        units->SelectItem(i);
        return;
      }
    ADD_FAILURE() << "no entry for " << address << " among " << units->GetCount();
  }
};

// A central unit slow to answer: the next frame of one command waits on the worker until the
// test lets its reply come, answered or not.
class SlowReplyFrame : public TestMainFrame {
 public:
  // The order matters: a worker still waiting in SendChecked has to be let go before Stop can wait
  // for it to end. Both must happen here, because after this body the mutex and the condition
  // variable are destroyed while the worker could still be using them.
  ~SlowReplyFrame() override {
    Release(true);
    Session()->Stop();  // the worker is done with this frame before it goes
  }
  int SendChecked(const uint8_t* f, int len, uint8_t* reply, int timeoutMs) override {
    {
      std::unique_lock lock(mutex_);
      // Byte 2 of a frame is its command. arrived_ is never set back, so just the first matching
      // frame waits: with 0x08 held, the start of a move is stopped here and the two stop frames
      // after it pass.
      if (len > 2 && f[2] == held_ && !arrived_) {
        arrived_ = true;
        changed_.notify_all();
        // Waiting gives up the mutex, which lets Arrived and Release get in from the test's
        // thread. The condition covers stray wake-ups and a Release that came before the wait
        // began.
        changed_.wait(lock, [this] { return released_; });
        // An unanswered frame never reaches the base class, so it is missing from frame->sent as
        // well.
        if (!answer_) return 0;
      }
    }
    // Sent outside the lock, so that the test can still call Arrived while the base class is busy
    // with the frame.
    return TestMainFrame::SendChecked(f, len, reply, timeoutMs);
  }
  void Hold(uint8_t command) {
    std::lock_guard lock(mutex_);
    held_ = command;
  }
  bool Arrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }
  // Both flags change under one lock, so the worker cannot wake with released_ set and an old
  // answer_. released_ stays true, which makes an object good for one held frame; the tests build
  // a new one for each round.
  void Release(bool answer) {
    std::lock_guard lock(mutex_);
    released_ = true;
    answer_ = answer;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  // No byte equals -1, so nothing is held until Hold names a command.
  int held_ = -1;
  bool arrived_ = false, released_ = false, answer_ = true;
};

// Payload of command 0x08: the four letters of the type, the camera, the speed and the action. A
// stop has action 0 and carries the direction it ends in the speed place, so left at speed 9 is
// (9, 0x01) and its stop is (0x01, 0).
std::vector<uint8_t> Move(const char* code, int camera, int speed, int action) {
  return {uint8_t(code[0]), uint8_t(code[1]), uint8_t(code[2]), uint8_t(code[3]),
          uint8_t(camera),  uint8_t(speed),   uint8_t(action)};
}

}  // namespace

// Delegates keep their own number behind D, chairmen count from 501 and show the rest behind C, so
// 512 becomes C012. The number has three digits, and the address must come back unchanged from the
// text, with or without a name in front.
TEST(CameraUnitEntries, TextAndAddress) {
  struct Case {
    int address;
    const char* name;
    const char* text;
  } cases[] = {{5, "", "(D005)"},
               {120, "", "(D120)"},
               {501, "", "(C001)"},
               {512, "", "(C012)"},
               {12, "Li Wei", "Li Wei(D012)"}};
  for (const Case& c : cases) {
    const QString text = CCameraPage::UnitEntryText(c.address, QString::fromUtf8(c.name));
    EXPECT_EQ(text, QLatin1String(c.text));
    EXPECT_EQ(CCameraPage::UnitEntryAddress(text), c.address) << c.text;
  }
  // Anything but D or C before the number, or no readable number, stands for the overview.
  for (const char* text : {"Overview", "(X005)", "(D5)", "(Dabc)", "", ")"})
    EXPECT_EQ(CCameraPage::UnitEntryAddress(QString::fromLatin1(text)), 0) << text;
}

TEST_F(CameraPageTest, OpeningFillsTheControlsFromTheStoredSettings) {
  // Only Pelco-D offered: it is the only entry and becomes the current type, although the
  // stored type is the first.
  frame->Npar().bytes[NparOffsets::kCameraTypeMask] = 0x04;
  // Address 31 is kept because it is checked against the type that ends up in use: type 2, whose
  // highest address is set to 32 in the next line.
  UseType(0, 31);
  Settings(2)[3] = 32;
  frame->Par().center.SetU16(O::kDelegateCount, 40);
  Center(O::kChairmanCount) = 2;
  frame->Par().center.SetU16(O::kPresetEditAddress, 502);
  CMeetControl* w = Open();
  ASSERT_NE(w->CameraPage(), nullptr);
  auto* type = Find<CComboUI>("MtCobDomeParDomeType");
  ASSERT_EQ(type->GetCount(), 1);
  EXPECT_EQ(type->GetText(), QLatin1String("Pelco-D"));
  EXPECT_EQ(Find<CComboUI>("MtCobAdvParDomeType")->GetText(), QLatin1String("Pelco-D"));
  EXPECT_EQ(Center(O::kCameraType), 2);
  // The stored address 31 stays selected in the list 1..32.
  auto* address = Find<CComboUI>("MtCobDomeParDomeAddr");
  EXPECT_EQ(address->GetCount(), 32);
  EXPECT_EQ(address->GetText(), QLatin1String("31"));
  // Overview, 40 delegates, 2 chairmen; the stored unit 502 is selected.
  auto* units = Find<CComboUI>("MtCobDomePreset");
  // One overview entry, 40 delegates and 2 chairmen make 43, so the last index is 42 and belongs
  // to address 502.
  ASSERT_EQ(units->GetCount(), 43);
  EXPECT_EQ(units->GetItemText(0), Text("main_txt_forceground"));
  EXPECT_EQ(units->GetItemText(1), QLatin1String("(D001)"));
  EXPECT_EQ(units->GetItemText(42), QLatin1String("(C002)"));
  EXPECT_EQ(units->GetCurSel(), 42);
  EXPECT_EQ(Find<CEditUI>("MtEdtDomePresetInfo")->GetText(), Text("MtStrNull"));
  // Unit 502 has no preset, so there is nothing to call or clear, while saving one must be
  // possible.
  EXPECT_FALSE(Find<CButtonUI>("domect_load_preset")->isEnabled());
  EXPECT_FALSE(Find<CButtonUI>("domect_clear_preset")->isEnabled());
  EXPECT_TRUE(Find<CButtonUI>("domect_save_preset")->isEnabled());
  EXPECT_TRUE(Find<CCheckBoxUI>("btn_domecont_auto_trk")->isEnabled());
  EXPECT_EQ(Find<CEditUI>("MtEdtAdvParDomeMaxAddr")->GetText(), QLatin1String("32"));
  // Filling a list also selects an entry in it. That must not pass for a choice by the operator
  // and change the camera on the central unit.
  EXPECT_TRUE(frame->sent.empty()) << "opening sends nothing";
  for (const char* name : {"MtCobDomeParDomeType", "MtCobDomePreset", "MtEdtDomePresetInfo",
                           "MtEdtAdvParDomeMaxPreset"})
    EXPECT_FALSE(w->FindControl(QString::fromLatin1(name))->GetWidget()->accessibleName().isEmpty())
        << name;
}

TEST_F(CameraPageTest, MaskZeroAndMissingEntriesFallBack) {
  // Each stored value here is unusable in its own way, and the page has to end on a valid type,
  // address and unit all the same.
  frame->Npar().bytes[NparOffsets::kCameraTypeMask] = 0;
  UseType(9, 40);                                          // no such type, address beyond 1..7
  frame->Par().center.SetU16(O::kPresetEditAddress, 499);  // beyond the delegates of the hall
  Open();
  // The replacements are written back to the hall data and not merely shown: the mask becomes 1,
  // address 40 becomes 1 and unit 499 becomes 0.
  EXPECT_EQ(frame->Npar().bytes[NparOffsets::kCameraTypeMask], 1) << "a mask of 0 is kept as 1";
  auto* type = Find<CComboUI>("MtCobDomeParDomeType");
  ASSERT_EQ(type->GetCount(), 1);
  EXPECT_EQ(type->GetText(), QLatin1String("EVI-D70"));
  EXPECT_EQ(Center(O::kCameraAddress), 1);
  EXPECT_EQ(Find<CComboUI>("MtCobDomeParDomeAddr")->GetText(), QLatin1String("1"));
  EXPECT_EQ(Find<CComboUI>("MtCobDomePreset")->GetCurSel(), 0);
  EXPECT_EQ(frame->Par().center.U16(O::kPresetEditAddress), 0);
  // A position type has no preset numbers to edit.
  auto* maxPreset = Find<CEditUI>("MtEdtAdvParDomeMaxPreset");
  EXPECT_EQ(maxPreset->GetText(), QLatin1String("------"));
  EXPECT_TRUE(maxPreset->isReadOnly());
}

TEST_F(CameraPageTest, VideoOutputFollowsTheVersion) {
  // 18 and 19 lie on either side of the limit, so a comparison that is off by one fails in one of
  // the two rounds.
  for (uint8_t version : {uint8_t(18), uint8_t(19)}) {
    // Reset first, because a plain assignment would build the new frame while the old one, with
    // its window and emulator, is still alive.
    frame.reset();
    frame = std::make_unique<TestMainFrame>();
    ASSERT_TRUE(frame->ConnectEmulator([&] {
      EmuConfig config;
      config.version = version;
      return config;
    }()));
    Center(O::kVideoOutput) = 2;
    Open();
    const bool shown = version >= 19;
    EXPECT_EQ(Find<CComboUI>("MtCobDomeParVidout")->isVisibleTo(frame->Meet()), shown)
        << int(version);
    EXPECT_EQ(Find<CLabelUI>("MtLabDomeParVidout")->isVisibleTo(frame->Meet()), shown);
    Find<CComboUI>("MtCobDomeParDomeAddr")->SelectItem(3);
    const SentFrame* select = frame->LastSent(0x5C);
    ASSERT_NE(select, nullptr);
    // The stored video output 2 travels as a second byte from version 19 on. Version 18 gets the
    // address byte alone, {3} instead of {3, 2}.
    EXPECT_EQ(select->payload, (shown ? std::vector<uint8_t>{3, 2} : std::vector<uint8_t>{3}));
    EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 0) << "the emulator accepted it";
    EXPECT_EQ(frame->Emulator()->CenterCopy()[emulayout::kCameraAddress],
              Center(O::kCameraAddress));
  }
}

TEST_F(CameraPageTest, TypeChoiceAndPerTypeSettings) {
  ASSERT_TRUE(frame->ConnectEmulator());
  // Written after connecting, so that all seven types are offered whatever the connection put into
  // the mask. With none left out, a list index equals its type number.
  frame->Npar().bytes[NparOffsets::kCameraTypeMask] = 0x7F;
  UseType(2, 20);
  Open();
  frame->sent.clear();
  // A type only changes the page: YAAN cameras 1..255, the stored 20 kept.
  auto* type = Find<CComboUI>("MtCobDomeParDomeType");
  type->SelectItem(1);
  EXPECT_EQ(Center(O::kCameraType), 1);
  EXPECT_EQ(Find<CComboUI>("MtCobDomeParDomeAddr")->GetCount(), 255);
  EXPECT_EQ(Find<CComboUI>("MtCobDomeParDomeAddr")->GetText(), QLatin1String("20"));
  EXPECT_TRUE(frame->sent.empty());

  // The advanced page works on its own type.
  Find<CComboUI>("MtCobAdvParDomeType")->SelectItem(4);  // Pelco-P
  EXPECT_EQ(Find<CEditUI>("MtEdtAdvParDomeMaxAddr")->GetText(), QString::number(Settings(4)[3]));
  EXPECT_FALSE(Find<CEditUI>("MtEdtAdvParDomeMaxPreset")->isReadOnly());
  Find<CComboUI>("MtCobAdvParDomeCommu")->SelectItem(2);
  Find<CComboUI>("MtCobAdvParDomeBaud")->SelectItem(4);
  // The frames name the type chosen on the advanced page, PELP for type 4, although type 1 is the
  // one in use.
  EXPECT_EQ(frame->LastSent(0x37)->payload, (std::vector<uint8_t>{'P', 'E', 'L', 'P', 2}));
  EXPECT_EQ(frame->LastSent(0x39)->payload, (std::vector<uint8_t>{'P', 'E', 'L', 'P', 4, 0}));
  const auto emu = frame->Emulator()->CenterCopy();
  // Type 4 has its four bytes at offset 16 of the table. The emulator's copy and the local one
  // must both have changed, or the page would show a setting the central unit does not use.
  EXPECT_EQ(emu[zelcam::kTypeSettings + 4 * 4], 2);
  EXPECT_EQ(emu[zelcam::kTypeSettings + 4 * 4 + 1], 4);
  EXPECT_EQ(Settings(4)[0], 2);
  EXPECT_EQ(Settings(4)[1], 4);
  EXPECT_EQ(Center(O::kCameraType), 1) << "the camera in use stays";
  EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 0);
}

TEST_F(CameraPageTest, HeldButtonRampsTheSpeedAndReleaseStopsTwice) {
  UseType(4, 3);  // Pelco-P, camera 3
  CMeetControl* w = Open();
  CCameraPage* page = w->CameraPage();
  auto* left = Find<CButtonUI>("domect_left");
  frame->sent.clear();
  // A press without a release keeps the button down. Jobs still run in the calling thread here, so
  // the first frame is out when this line returns.
  QTest::mousePress(left, Qt::LeftButton);
  ASSERT_TRUE(page->IsMoving());
  EXPECT_TRUE(left->HasTimer(CCameraPage::kMoveTimerId));
  // The window's timer drives the ramp: its first tick comes by itself.
  ASSERT_TRUE(WaitFor([&] { return Sent(0x08).size() == 2; }, 3000));
  while (left->HasTimer(CCameraPage::kMoveTimerId)) page->MoveTick();
  // The page takes the timer off the button at the highest speed, which is what ends the loop
  // above. One more tick must add nothing to the list of speeds checked below.
  page->MoveTick();  // at the top: silence until the release
  std::vector<int> speeds;
  for (const SentFrame& f : Sent(0x08)) {
    // The frame's own speed goes into the expected value, so this line checks the other six bytes;
    // the speeds are gathered and compared as a series.
    EXPECT_EQ(f.payload, Move("PELP", 3, f.payload[5], 0x01));
    speeds.push_back(f.payload[5]);
  }
  // The press sends speed 1 and each tick adds 8. After 57 the sum would be 65, above the limit of
  // this type, so the last step is cut to 64.
  EXPECT_EQ(speeds, (std::vector<int>{1, 9, 17, 25, 33, 41, 49, 57, 64}));

  frame->sent.clear();
  QTest::mouseRelease(left, Qt::LeftButton);
  EXPECT_FALSE(page->IsMoving());
  const auto stops = Sent(0x08);
  ASSERT_EQ(stops.size(), 2u) << "released() and click stop only once";
  for (const SentFrame& f : stops) EXPECT_EQ(f.payload, Move("PELP", 3, 0x01, 0));
  // The second stop has to follow after a pause; two stops sent back to back would fail here.
  EXPECT_GE(stops[1].at - stops[0].at, std::chrono::milliseconds(CCameraPage::kStopRepeatMs));
  EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 0);
}

// On the link's worker: the press and the release return at once, the stop goes behind a start
// still waiting for its reply, and a refused start is followed by no stop.
TEST_F(CameraPageTest, HeldMoveOnTheWorkerStopsTwiceBehindItsStart) {
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    frame.reset();
    auto slow = std::make_unique<SlowReplyFrame>();
    // frame owns the object through its base type, so this pointer is kept to reach Hold and
    // Release. It is valid until the reset at the start of the next round.
    SlowReplyFrame* link = slow.get();
    frame = std::move(slow);
    // SetUp wrote the mask into the former frame, so it has to be set again.
    frame->Npar().bytes[NparOffsets::kCameraTypeMask] = 0x7F;
    UseType(4, 3);  // Pelco-P, camera 3
    CMeetControl* w = Open();
    CCameraPage* page = w->CameraPage();
    // From here on jobs go to the worker. Run in this thread, the held frame would block the very
    // thread that has to call Release.
    frame->Session()->Jobs().SetInline(false);
    link->Hold(0x08);
    auto* left = Find<CButtonUI>("domect_left");
    QTest::mousePress(left, Qt::LeftButton);
    // The start must have reached the link before the button is let go, otherwise the release
    // would not be tested against a move still waiting for its reply.
    ASSERT_TRUE(WaitFor([&] { return link->Arrived(); }));
    QTest::mouseRelease(left, Qt::LeftButton);
    EXPECT_FALSE(page->IsMoving());
    // A frame is recorded once the base class gets it, so the held start does not show yet, and a
    // stop that overtook it would.
    EXPECT_TRUE(Sent(0x08).empty()) << "the start's reply is still to come";
    link->Release(answered);
    ASSERT_TRUE(WaitFor([&] { return frame->Session()->Jobs().Pending() == 0; }));
    const auto frames = Sent(0x08);
    if (answered) {
      ASSERT_EQ(frames.size(), 3u);
      EXPECT_EQ(frames[0].payload, Move("PELP", 3, 1, 0x01));
      EXPECT_EQ(frames[1].payload, Move("PELP", 3, 0x01, 0));
      EXPECT_EQ(frames[2].payload, Move("PELP", 3, 0x01, 0));
      EXPECT_GE(frames[2].at - frames[1].at, std::chrono::milliseconds(CCameraPage::kStopRepeatMs));
      EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 0);
    } else {
      // The start is missing too, because an unanswered frame is dropped before it is recorded.
      // What this proves is that neither of the two stops was sent.
      EXPECT_TRUE(frames.empty()) << "no stop for a move that never started";
      ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1);
      EXPECT_EQ(frame->dialogs.calls[0].text, Text("main_txt_exec_fail"));
    }
  }
}

TEST_F(CameraPageTest, LosingTheButtonOrTheWindowStopsAHeldMove) {
  UseType(2, 1);  // Pelco-D, max speed 63
  CMeetControl* w = Open();
  CCameraPage* page = w->CameraPage();
  auto* up = Find<CButtonUI>("domect_up");
  auto* zoom = Find<CButtonUI>("domect_zoom_in");
  auto* edit = Find<CEditUI>("MtEdtAdvParDomeMaxAddr");
  ASSERT_TRUE(up && zoom && edit);
  EXPECT_EQ(up->accessibleName(), w->GetText(QStringLiteral("mt_cam_up")));
  EXPECT_FALSE(up->accessibleName().isEmpty());

  // Held by keyboard, then the focus moves away.
  up->setFocus();
  // Losing the focus is what ends this move, so the button must have it before the key goes down.
  ASSERT_TRUE(WaitFor([&] { return up->hasFocus(); }));
  frame->sent.clear();
  QTest::keyPress(up, Qt::Key_Space);
  ASSERT_TRUE(page->IsMoving());
  edit->setFocus();
  ASSERT_TRUE(WaitFor([&] { return !page->IsMoving(); }));
  // The key comes up after the move has already ended. The count of three below shows that it adds
  // no further stop.
  QTest::keyRelease(up, Qt::Key_Space);
  auto frames = Sent(0x08);
  ASSERT_EQ(frames.size(), 3u);
  // Up is 0x04: it stands in the action place of the start and in the speed place of both stops.
  EXPECT_EQ(frames[0].payload, Move("PELD", 1, 1, 0x04));
  EXPECT_EQ(frames[1].payload, Move("PELD", 1, 0x04, 0));
  EXPECT_EQ(frames[2].payload, Move("PELD", 1, 0x04, 0));
  EXPECT_FALSE(up->HasTimer(CCameraPage::kMoveTimerId));

  // Held by mouse, then the pointer leaves; then the window loses its activation.
  for (int round = 0; round < 2; ++round) {
    frame->sent.clear();
    QTest::mousePress(zoom, Qt::LeftButton);
    ASSERT_TRUE(page->IsMoving());
    if (round == 0) {
      // Sent straight to the button, so the result does not hang on where the real pointer is.
      // sendEvent returns after the handling, hence no waiting before the checks.
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(zoom, &leave);
    } else {
      QEvent deactivate(QEvent::WindowDeactivate);
      // This one goes to the window and not to the button, so the window itself has to end the
      // move that one of its buttons started.
      QApplication::sendEvent(w, &deactivate);
    }
    EXPECT_FALSE(page->IsMoving()) << round;
    frames = Sent(0x08);
    ASSERT_EQ(frames.size(), 3u) << round;
    EXPECT_EQ(frames[2].payload, Move("PELD", 1, 0x10, 0));
    QTest::mouseRelease(zoom, Qt::LeftButton);
    EXPECT_EQ(Sent(0x08).size(), 3u) << "nothing more on the late release";
  }
}

TEST_F(CameraPageTest, RefusedStartTellsTheOperatorAndSendsNoStop) {
  UseType(2, 1);
  CMeetControl* w = Open();
  // Unlike a frame dropped by SlowReplyFrame, a refused one is still recorded. The single 0x08
  // frame expected at the end is therefore the start, and the release adds none.
  frame->replyOk = false;
  frame->sent.clear();
  QTest::mousePress(Find<CButtonUI>("domect_right"), Qt::LeftButton);
  EXPECT_FALSE(w->CameraPage()->IsMoving());
  ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1);
  EXPECT_EQ(frame->dialogs.calls[0].text, Text("main_txt_exec_fail"));
  QTest::mouseRelease(Find<CButtonUI>("domect_right"), Qt::LeftButton);
  EXPECT_EQ(Sent(0x08).size(), 1u);
}

TEST_F(CameraPageTest, HighestValuesAboveTheByteAreRefused) {
  UseType(2, 1);
  Settings(2)[3] = 32;
  Open();
  auto* maxPreset = Find<CEditUI>("MtEdtAdvParDomeMaxPreset");
  maxPreset->setFocus();
  // With everything selected, the first key replaces the old number instead of adding to it.
  maxPreset->selectAll();
  frame->sent.clear();
  // Each key changes the text and is handled by itself: 3 and 30 are valid and sent at once, and
  // 300 is above 255, so it brings up the message and is replaced by 255.
  QTest::keyClicks(maxPreset, QStringLiteral("300"));
  ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1);
  const CScriptedDialogs::Call& box = frame->dialogs.calls[0];
  EXPECT_EQ(box.text, QLatin1String("max is 255!"));
  EXPECT_TRUE(box.caption.isEmpty());
  EXPECT_EQ(box.icon, MsgIcon::Error);
  EXPECT_EQ(maxPreset->GetText(), QLatin1String("255"));
  EXPECT_EQ(Settings(2)[2], 255);
  ASSERT_EQ(Sent(0x61).size(), 3u);  // "3", "30", then 255 for "300"
  EXPECT_EQ(Sent(0x61).back().payload, (std::vector<uint8_t>{'P', 'E', 'L', 'D', 255}));

  // The highest address: 0 would leave no camera; it is refused and nothing is kept.
  auto* maxAddr = Find<CEditUI>("MtEdtAdvParDomeMaxAddr");
  maxAddr->setFocus();
  maxAddr->selectAll();
  // The message about 255 is still recorded, so the list is emptied to count the refusal of 0
  // alone.
  frame->dialogs.calls.clear();
  QTest::keyClicks(maxAddr, QStringLiteral("0"));
  EXPECT_EQ(Settings(2)[3], 32);
  EXPECT_EQ(Sent(0x5F).size(), 0u);
  ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1);
  // 8 is kept, sent, and the address list follows.
  maxAddr->selectAll();
  QTest::keyClicks(maxAddr, QStringLiteral("8"));
  EXPECT_EQ(Settings(2)[3], 8);
  EXPECT_EQ(Sent(0x5F).back().payload, (std::vector<uint8_t>{'P', 'E', 'L', 'D', 8}));
  EXPECT_EQ(Find<CComboUI>("MtCobDomeParDomeAddr")->GetCount(), 8);
}

TEST_F(CameraPageTest, SavingModeSwitchesUnitsAndModes) {
  frame->Par().center.SetU16(O::kDelegateCount, 40);
  Open();
  auto* saving = Find<CCheckBoxUI>("btn_domecont_saving_mode");

  // A running sign-in refuses it: the box stays unticked.
  frame->Npar().bytes[NparOffsets::kWorkMode] = 1;
  // SetCheck runs the same handling as a click. The page refuses and takes the tick out again,
  // which the next line reads back.
  saving->SetCheck(true);
  EXPECT_FALSE(saving->GetCheck());
  ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1);
  EXPECT_EQ(frame->dialogs.calls[0].text, Text("strEndSignTips"));
  EXPECT_TRUE(frame->sent.empty());

  // On with the overview entry: all units off and none on.
  frame->Npar().bytes[NparOffsets::kWorkMode] = 0;
  // Choosing the entry comes before the lists are cleared, so that frames caused by the choice do
  // not mix with those of switching the mode on.
  ChooseUnit(0);
  frame->sent.clear();
  frame->posted.clear();
  saving->SetCheck(true);
  ASSERT_TRUE(saving->GetCheck());
  std::vector<uint8_t> commands;
  for (const SentFrame& f : frame->sent) commands.push_back(f.command);
  EXPECT_EQ(commands, (std::vector<uint8_t>{0x5A, 0x66, 0x5C}));
  // Nine bytes, the work mode and eight parameter bytes: mode 0 with no parameters set.
  EXPECT_EQ(frame->sent[0].payload, std::vector<uint8_t>(9, 0));
  // The unit address fills two bytes and the third is the action, 0x55 for off and 0xAA for on.
  // Address 0 with 0x55 means all units.
  EXPECT_EQ(frame->sent[1].payload, (std::vector<uint8_t>{0, 0, 0x55}));
  ASSERT_EQ(frame->posted.size(), 1u);
  EXPECT_EQ(frame->posted[0].message, uint32_t(UM_WORK_MODE));

  // Choosing a unit now switches all off, then that unit on.
  frame->sent.clear();
  ChooseUnit(7);
  ASSERT_EQ(Sent(0x66).size(), 2u);
  EXPECT_EQ(Sent(0x66)[1].payload, (std::vector<uint8_t>{7, 0, 0xAA}));
  EXPECT_EQ(frame->Par().center.U16(O::kPresetEditAddress), 7);

  // Off: all units off, then the tracking meeting mode 6 with parameter byte 0 = 1.
  frame->sent.clear();
  saving->SetCheck(false);
  commands.clear();
  for (const SentFrame& f : frame->sent) commands.push_back(f.command);
  // The units go off before the mode changes, the reverse of switching on, where the mode comes
  // first.
  EXPECT_EQ(commands, (std::vector<uint8_t>{0x66, 0x5A}));
  EXPECT_EQ(frame->sent[1].payload, (std::vector<uint8_t>{6, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(frame->Npar().bytes[NparOffsets::kWorkMode], 6);
  EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1) << "only the sign-in tip";
}

TEST_F(CameraPageTest, PresetsAgainstTheEmulator) {
  ASSERT_TRUE(frame->ConnectEmulator());
  std::vector<std::string> notes;
  std::mutex notesMutex;
  frame->Emulator()->SetLog([&](const std::string& s) {
    // The log may be written from another thread than the test's, so the list is locked here and
    // again where it is read.
    std::lock_guard lock(notesMutex);
    notes.push_back(s);
  });
  UseType(2, 31);  // Pelco-D, camera 31
  CMeetControl* w = Open();
  CCameraPage* page = w->CameraPage();
  auto* info = Find<CEditUI>("MtEdtDomePresetInfo");
  auto* load = Find<CButtonUI>("domect_load_preset");

  // Saved: the emulator keeps the record, the page reads it back and shows it.
  ChooseUnit(5);
  ASSERT_TRUE(page->SavePreset());
  const auto emu = frame->Emulator()->CenterCopy();
  // A preset record has 8 bytes per unit address, so unit 5 starts 40 bytes into the table. Byte 0
  // is the camera type, byte 1 the camera and byte 2 the preset number; 0xFF in byte 0 marks an
  // empty record.
  const uint8_t* stored = emu.data() + zelcam::kPresets + 8 * 5;
  EXPECT_EQ(stored[0], 2);
  EXPECT_EQ(stored[1], 31);
  EXPECT_EQ(std::memcmp(frame->Par().center.bytes + zelcam::kPresets + 8 * 5, stored, 8), 0);
  // The preset number is taken from the emulator's record, so this also shows that the page read
  // the record back after saving.
  EXPECT_EQ(info->GetText(), QStringLiteral("Pelco-D,31,%1").arg(stored[2]));
  EXPECT_TRUE(load->isEnabled());
  EXPECT_EQ(frame->LastSent(0x0E)->payload,
            (std::vector<uint8_t>{'P', 'E', 'L', 'D', 31, 5, 0, 0}));

  // Called, then tracked: with automatic tracking on, the unit speaking gets its preset.
  QTest::mouseClick(load, Qt::LeftButton);
  EXPECT_EQ(frame->Emulator()->LastCalledPreset(), 5);
  auto* track = Find<CCheckBoxUI>("btn_domecont_auto_trk");
  track->SetCheck(false);
  EXPECT_EQ(frame->Emulator()->CenterCopy()[emulayout::kCameraTracking], 0);
  // Unit 6 gets a preset of its own first. Without one, a camera that stays where it is would
  // prove nothing about tracking being off.
  ChooseUnit(6);
  ASSERT_TRUE(page->SavePreset());
  ASSERT_TRUE(frame->Emulator()->PressMicKey(6));
  EXPECT_EQ(frame->Emulator()->LastCalledPreset(), 5) << "no tracking while it is off";
  ASSERT_TRUE(frame->Emulator()->PressMicKey(6));  // closed again
  track->SetCheck(true);
  EXPECT_EQ(frame->LastSent(0x27)->payload, (std::vector<uint8_t>{0, 0, 0x40, 1}));
  ASSERT_TRUE(frame->Emulator()->PressMicKey(6));
  EXPECT_EQ(frame->Emulator()->LastCalledPreset(), 6);
  ASSERT_TRUE(frame->Emulator()->PressMicKey(7));  // no preset: the camera stays
  EXPECT_EQ(frame->Emulator()->LastCalledPreset(), 6);
  ASSERT_TRUE(frame->Emulator()->PressMicKey(5));
  EXPECT_EQ(frame->Emulator()->LastCalledPreset(), 5);

  // A seat opened from the seat map speaks, and the camera turns to it.
  frame->Emulator()->Act([](EmuHall& h) { h.OperatorClose(0); });
  // A click on a speaking seat would close its microphone. The window must know that the list is
  // empty before seat 6 is clicked, or the click could do the opposite of what is wanted.
  ASSERT_TRUE(WaitFor([&] { return frame->Par().unitListACount == 0; }));
  Find<COptionUI>("opt_meet_meet")->Selected(true);
  Drain();
  ASSERT_NE(w->SeatOf(6), nullptr);
  QTest::mouseClick(w->SeatOf(6), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  // Here the action byte comes first and the address after it, whereas command 0x66 has the
  // address first.
  EXPECT_EQ(frame->LastSent(0x45)->payload, (std::vector<uint8_t>{0xAA, 6, 0}));
  EXPECT_EQ(frame->Emulator()->LastCalledPreset(), 6);
  Find<COptionUI>("opt_meet_dome")->Selected(true);
  Drain();

  // Cleared: gone on both sides, the buttons follow.
  ChooseUnit(5);
  QTest::mouseClick(Find<CButtonUI>("domect_clear_preset"), Qt::LeftButton);
  EXPECT_EQ(frame->Emulator()->CenterCopy()[zelcam::kPresets + 8 * 5], 0xFF);
  EXPECT_EQ(info->GetText(), Text("MtStrNull"));
  EXPECT_FALSE(load->isEnabled());

  // A manual move shows on the emulator's console.
  frame->sent.clear();
  auto* left = Find<CButtonUI>("domect_left");
  QTest::mousePress(left, Qt::LeftButton);
  QTest::mouseRelease(left, Qt::LeftButton);
  std::lock_guard lock(notesMutex);
  EXPECT_NE(std::find(notes.begin(), notes.end(), "camera PELD 31: left, speed 1"), notes.end());
  // The move ran without the ramp timer in between, so the console shows one start at speed 1 and
  // both stops.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "camera PELD 31: stop left"), 2);
  EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 0);
}

// On the link's worker the click returns before the central unit answered; the record follows
// the reply, and a second click meanwhile sends nothing.
TEST_F(CameraPageTest, SaveOnTheWorkerKeepsTheRecordOnlyAfterTheReply) {
  frame.reset();
  auto slow = std::make_unique<SlowReplyFrame>();
  SlowReplyFrame* link = slow.get();
  frame = std::move(slow);
  ASSERT_TRUE(frame->ConnectEmulator());
  frame->Npar().bytes[NparOffsets::kCameraTypeMask] = 0x7F;
  UseType(2, 31);  // Pelco-D, camera 31
  CMeetControl* w = Open();
  CCameraPage* page = w->CameraPage();
  ChooseUnit(5);
  // Points into the live hall data, so later reads through it see what the page has written since;
  // the copy in the next line keeps the earlier state for comparison.
  const uint8_t* record = frame->Par().center.bytes + zelcam::kPresets + 8 * 5;
  const std::vector<uint8_t> before(record, record + 8);
  frame->Session()->Jobs().SetInline(false);
  link->Hold(0x0E);
  auto* save = Find<CButtonUI>("domect_save_preset");
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return link->Arrived(); }));
  EXPECT_TRUE(page->SavePending());
  EXPECT_TRUE(save->property("busy").toBool());
  EXPECT_EQ(std::vector<uint8_t>(record, record + 8), before) << "nothing kept before the reply";
  QTest::mouseClick(save, Qt::LeftButton);
  // The one pending job is the save held on the link. A second save would be queued behind it and
  // make this 2.
  EXPECT_EQ(frame->Session()->Jobs().Pending(), 1) << "the second click is not sent";

  link->Release(true);
  ASSERT_TRUE(WaitFor([&] { return frame->Session()->Jobs().Pending() == 0; }));
  EXPECT_FALSE(page->SavePending());
  EXPECT_FALSE(save->property("busy").toBool());
  EXPECT_EQ(Sent(0x0E).size(), 1u);
  const auto emu = frame->Emulator()->CenterCopy();
  const uint8_t* stored = emu.data() + zelcam::kPresets + 8 * 5;
  EXPECT_EQ(stored[1], 31);
  EXPECT_EQ(std::memcmp(record, stored, 8), 0);
  // The text is filled in by the reply, not by the click, so it can be checked only once no job is
  // pending.
  EXPECT_EQ(Find<CEditUI>("MtEdtDomePresetInfo")->GetText(),
            QStringLiteral("Pelco-D,31,%1").arg(stored[2]));
  EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 0);
}

TEST_F(CameraPageTest, SavingModeStepsThroughTheUnitsOnTheEmulator) {
  ASSERT_TRUE(frame->ConnectEmulator());
  UseType(1, 2);  // YAAN, camera 2
  CMeetControl* w = Open();
  // Chosen before the mode goes on: switching on must activate the unit already selected, not wait
  // for the next choice.
  ChooseUnit(39);
  Find<CCheckBoxUI>("btn_domecont_saving_mode")->SetCheck(true);
  EXPECT_EQ(frame->Emulator()->WorkMode(), 0);
  EXPECT_EQ(frame->Emulator()->ActiveUnit(), 39);
  ASSERT_TRUE(w->CameraPage()->SavePreset());
  // A save in this mode moves on to the next unit and switches it on, from 39 to 40 and then to
  // 501, as the hall has 40 delegates.
  EXPECT_EQ(w->CameraPage()->SelectedUnit(), 40);
  EXPECT_EQ(frame->Emulator()->ActiveUnit(), 40);
  ASSERT_TRUE(w->CameraPage()->SavePreset());
  EXPECT_EQ(w->CameraPage()->SelectedUnit(), 501) << "the chairmen follow the delegates";
  Find<CCheckBoxUI>("btn_domecont_saving_mode")->SetCheck(false);
  EXPECT_EQ(frame->Emulator()->WorkMode(), 6);
  // The emulator reports -1 when no unit is active, so leaving the mode has switched off the unit
  // reached last.
  EXPECT_EQ(frame->Emulator()->ActiveUnit(), -1);
  const auto emu = frame->Emulator()->CenterCopy();
  // Byte 0 of a record is the camera type, here 1; a record left empty would hold 0xFF.
  EXPECT_EQ(emu[zelcam::kPresets + 8 * 39], 1);
  EXPECT_EQ(emu[zelcam::kPresets + 8 * 40], 1);
  EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 0);
}

TEST_F(CameraPageTest, ClearAllBehindTheWaitWindow) {
  ASSERT_TRUE(frame->ConnectEmulator());
  UseType(2, 1);
  CMeetControl* w = Open();
  ChooseUnit(3);
  ASSERT_TRUE(w->CameraPage()->SavePreset());
  ChooseUnit(0);
  ASSERT_TRUE(w->CameraPage()->SavePreset());
  // Cancelled at the question: nothing is sent.
  frame->sent.clear();
  // The scripted answer is for the question put before clearing. The result tells the outcomes
  // apart: -1 for cancelled, 0 for done and 1 for failed.
  frame->dialogs.messageAnswers = {IDCANCEL};
  EXPECT_EQ(w->CameraPage()->ClearAllPresets(), -1);
  EXPECT_TRUE(frame->sent.empty());
  EXPECT_NE(frame->Par().center.bytes[zelcam::kPresets + 8 * 3], 0xFF);
  frame->dialogs.calls.clear();
  EXPECT_EQ(w->CameraPage()->ClearAllPresets(), 0);
  EXPECT_EQ(Sent(0x40).size(), 103u);
  const auto emu = frame->Emulator()->CenterCopy();
  // Every byte of the table is compared on both sides, not just the two records saved above, so a
  // range that ends too early shows up.
  for (int i = zelcam::kPresets; i < zelcam::kPresetsEnd; ++i) {
    ASSERT_EQ(emu[i], 0xFF) << i;
    ASSERT_EQ(frame->Par().center.bytes[i], 0xFF) << i;
  }
  EXPECT_EQ(Find<CEditUI>("MtEdtDomePresetInfo")->GetText(), Text("MtStrNull"));
  ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 2);
  EXPECT_EQ(frame->dialogs.calls[0].text, Text("main_txt_SureExecQu"));
  EXPECT_EQ(frame->dialogs.calls[1].text, Text("main_txt_exec_ok"));

  // A central unit that stops answering half way: failure, and only what it took is cleared.
  ChooseUnit(3);
  ASSERT_TRUE(w->CameraPage()->SavePreset());
  // The fault is limited to the clearing command and set after the save, so the record to be
  // cleared is certain to exist.
  frame->Emulator()->Faults().onlyCommand = 0x40;
  frame->Emulator()->Faults().wrongStatus = 0x40;
  frame->dialogs.calls.clear();
  EXPECT_EQ(w->CameraPage()->ClearAllPresets(), 1);
  // A local record is emptied when the central unit has confirmed it. Emptying it earlier would
  // hide a preset that can still be called.
  EXPECT_NE(frame->Par().center.bytes[zelcam::kPresets + 8 * 3], 0xFF)
      << "the local copy keeps what was not cleared";
  ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 2);
  EXPECT_EQ(frame->dialogs.calls[1].text, Text("main_txt_exec_fail"));
}

// Renders the camera tab in English and Chinese when ZEL_SHOT_DIR names a folder.
TEST_F(CameraPageTest, Screenshots) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    // Set before the window is built, so that its texts are created in this language.
    CToolkit::SetLanguage(lang);
    frame.reset();
    frame = std::make_unique<TestMainFrame>();
    ASSERT_TRUE(frame->ConnectEmulator());
    UseType(2, 1);
    frame->Par().center.SetU16(O::kPresetEditAddress, 5);
    CMeetControl* w = Open();
    // A saved preset for unit 5 gives the picture a filled info line and enabled buttons.
    ASSERT_TRUE(w->CameraPage()->SavePreset());
    for (const QSize size : {QSize(1366, 728), QSize(1920, 1040)}) {
      w->resize(size);
      Drain();
      w->grab().save(
          QDir(dir).filePath(QStringLiteral("cameras_%1_%2.png").arg(size.width()).arg(lang)));
    }
    frame.reset();
  }
  // The language belongs to the whole toolkit and outlives this test, so it is put back for the
  // tests that follow.
  CToolkit::SetLanguage(QStringLiteral("en"));
}
