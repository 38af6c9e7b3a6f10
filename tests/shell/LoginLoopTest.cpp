// The login loop of the main window against the emulator over real UDP: login window, logo
// window and connection thread, the results and what the operator sees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>

#include "ShellHarness.h"
#include "app/OperatorPassword.h"
#include "comm/WindowMessages.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CQtDialogs.h"

namespace {

TEST(LoginLoop, ResultsDecideWhatComesNext) {
  struct Case {
    const char* what;
    std::function<void(ShellHarness&)> arrange;
    int logins;    // login windows shown
    int errorPar;  // "Error par" boxes
    bool mainShown;
    std::vector<int> quits;
  };
  auto breakBlocks = [](ShellHarness& h) {
    h.unit.SetTamper([](UnitFrame& f) {
      if (CommandOf(f) == 0x41) f = WithData(f, {0x00});
      return true;
    });
  };
  const Case cases[] = {
      {"connected", [](ShellHarness&) {}, 1, 0, true, {}},
      {"cancelled", [](ShellHarness& h) { h.script.clear(); }, 1, 0, false, {102}},
      {"table length 5000",
       [](ShellHarness& h) {
         h.unit.SetTamper([](UnitFrame& f) {
           if (CommandOf(f) == 0x04 && f.size() > 20)
             f[3 + 14] = 5000 & 0xFF, f[3 + 15] = 5000 >> 8;
           return true;
         });
       },
       2,
       1,
       false,
       {102}},
      {"table read fails", breakBlocks, 2, 0, false, {102}},
      {"logo time limit",
       [](ShellHarness& h) {
         CLogoDlg::SetTimeLimitMs(300);
         h.unit.Core().Faults().delayMs = 40;  // 254 blocks would take ten seconds
       },
       2,
       0,
       false,
       {102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellHarness h;
    h.script = {ShellHarness::Confirm};  // then: cancel
    c.arrange(h);
    const auto centerBefore =
        std::vector<uint8_t>(h.frame->Par().center.bytes, h.frame->Par().center.bytes + 5072);
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.logins, c.logins);
    EXPECT_EQ(h.Messages(QStringLiteral("Error par")), c.errorPar);
    EXPECT_EQ(h.MainShown(), c.mainShown);
    EXPECT_EQ(h.quits, c.quits);
    EXPECT_FALSE(h.frame->IsLoginRunning());
    if (c.mainShown) {
      const auto center = h.unit.Core().CenterCopy();
      EXPECT_EQ(0, std::memcmp(h.frame->Par().center.bytes, center.data(), 5072));
    } else {
      EXPECT_EQ(0, std::memcmp(h.frame->Par().center.bytes, centerBefore.data(), 5072))
          << "a failed attempt keeps the tables the program had";
    }
  }
}

// A termination signal while the loop shows "Error par" (a real message box, waiting for the
// operator) ends the program at once: the box goes and no other login window comes.
TEST(LoginLoop, AnExitRequestWhileErrorParIsShownEndsTheLoop) {
  struct WaitingBox : CScriptedDialogs {
    std::function<void()> whileShown;
    bool leftToTheGuard = false;
    int MessageBox(QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons,
                   MsgIcon icon) override {
      CScriptedDialogs::MessageBox(owner, text, caption, buttons, icon);
      if (text != QLatin1String("Error par")) return IDOK;
      QTimer::singleShot(0, owner, whileShown);
      QTimer guard;  // a box nobody closes would hold the test for good
      guard.setSingleShot(true);
      QObject::connect(&guard, &QTimer::timeout, [this] {
        leftToTheGuard = true;
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
      });
      guard.start(10000);
      return CQtDialogs().MessageBox(owner, text, caption, buttons, icon);
    }
  } box;  // outlives the harness, which may still report through it while it shuts down
  ShellHarness h;
  CToolkit::SetDialogs(&box);
  box.whileShown = [&h] { h.frame->RequestExit(); };
  h.unit.SetTamper([](UnitFrame& f) {
    if (CommandOf(f) == 0x04 && f.size() > 20) f[3 + 14] = 5000 & 0xFF, f[3 + 15] = 5000 >> 8;
    return true;
  });
  h.script = {ShellHarness::Confirm, ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(box.CountOf("message"), 1);
  EXPECT_FALSE(box.leftToTheGuard) << "the box was closed by the exit request";
  EXPECT_EQ(h.logins, 1) << "no login window after the exit request";
  EXPECT_EQ(h.quits, std::vector<int>{102});
  EXPECT_FALSE(h.frame->IsLoginRunning());
}

TEST(LoginLoop, SimulationReachesTheMainWindowWithoutADevice) {
  ShellHarness h;
  h.frame->Par().interfaceIndex = kLoginSim;
  h.frame->Par().port = 9;  // nobody there, and nobody is asked
  h.script = {ShellHarness::Confirm};
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(h.Start());
  EXPECT_TRUE(h.MainShown());
  EXPECT_EQ(h.frame->Engine().Kind(), kLinkSim);
  EXPECT_EQ(h.unit.Received(0x04), 0);
  RecordProperty("simulation_login_ms", int(clock.elapsed()));
}

TEST(LoginLoop, AutomaticLoginUnlessControlIsHeld) {
  for (const bool control : {false, true}) {
    SCOPED_TRACE(control ? "Control held" : "Control not held");
    ShellHarness h;
    h.frame->Par().autoLogin = 1;
    h.controlHeld = control;
    bool stayedOpen = false;
    h.script = {[&stayedOpen](CLoginDlg& d) {
      // Reached only when the window did not close itself.
      stayedOpen = d.IsModalRunning() && !d.IsClosed();
      d.Cancel();
    }};
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.MainShown(), !control);
    EXPECT_EQ(stayedOpen, control);
    EXPECT_EQ(h.quits, control ? std::vector<int>{102} : std::vector<int>{});
  }
}

// A failed automatic login is not repeated: the next login window stays for the operator.
TEST(LoginLoop, AFailedAutomaticLoginWaitsForTheOperatorNextTime) {
  ShellHarness h;
  h.frame->Par().autoLogin = 1;
  h.unit.SetTamper([](UnitFrame& f) {
    if (CommandOf(f) == 0x04 && f.size() > 20) f[3 + 14] = 5000 & 0xFF, f[3 + 15] = 5000 >> 8;
    return true;
  });
  bool stayedOpen = false;
  h.script = {[](CLoginDlg&) {},  // the first window logs in by itself
              [&stayedOpen](CLoginDlg& d) {
                stayedOpen = d.IsModalRunning() && !d.IsClosed();
                d.Cancel();
              }};
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(h.logins, 2);
  EXPECT_EQ(h.Messages(QStringLiteral("Error par")), 1);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(h.quits, std::vector<int>{102});
  EXPECT_EQ(h.frame->Par().autoLogin, 1) << "the stored choice stays";
}

TEST(LoginLoop, AWrongOperatorPasswordKeepsTheLoginWindowOpen) {
  ShellHarness h;
  operatorpass::Store(h.frame->Par(), QStringLiteral("chair-2026"));
  int attempts = 0;
  h.script = {[&attempts](CLoginDlg& d) {
    auto* pass = d.FindControl<CEditUI>(QStringLiteral("LoginPassword"));
    ASSERT_NE(pass, nullptr);
    pass->setText(QStringLiteral("guess"));
    d.Confirm();
    ++attempts;
    EXPECT_FALSE(d.IsClosed());
    pass->setText(QStringLiteral("chair-2026"));
    d.Confirm();
    ++attempts;
  }};
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(h.logins, 1);
  EXPECT_EQ(h.Messages(h.frame->GetText(QStringLiteral("strLoginPassError"))), 1);
  EXPECT_TRUE(h.MainShown());
}

TEST(LoginLoop, ClosingTellsTheCentralUnitAndKeepsTheBlocks) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  h.frame->OpenWorkWindow(WorkSlot::Meet, true);  // whatever exists is destroyed in order
  h.dialogs.messageAnswers = {IDOK};
  h.frame->AskClose();  // "main_txt_SureExecQu" answered with OK
  ASSERT_TRUE(WaitFor([&] { return !h.quits.empty(); }));
  EXPECT_EQ(h.quits, std::vector<int>{0});
  EXPECT_EQ(h.unit.Received(0x05), 1) << "the shutdown notice";
  EXPECT_FALSE(h.frame->Engine().IsOpen());
  EXPECT_EQ(h.frame->WorkWindow(WorkSlot::Meet), nullptr);

  // The blocks read at login are in the database now.
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(QFile::encodeName(h.DbPath()).toStdString()));
  const auto center = h.unit.Core().CenterCopy();
  EXPECT_EQ(0, std::memcmp(db.Par().center.bytes, center.data(), 5072));
  db.Close();
}

TEST(LoginLoop, EventsArePumpedOnceLoggedIn) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  h.unit.Core().PressMicKey(12);  // an unsolicited 0x17, then 0x07 and 0x12
  ASSERT_TRUE(WaitFor([&] { return h.frame->Par().unitListACount == 1; }, 10000));
  EXPECT_EQ(h.frame->Par().unitListA[0], 12);
}

}  // namespace

namespace {

TEST(LoginLoop, AModelWithoutSignInAndVotingHidesTheirButtons) {
  struct Case {
    uint8_t model;
    bool signAndVote;
  };
  for (const Case& c : {Case{1, false}, Case{3, true}}) {
    SCOPED_TRACE(int(c.model));
    EmuConfig config;
    config.model = c.model;
    ShellHarness h(config);
    h.script = {ShellHarness::Confirm};
    ASSERT_TRUE(h.Start());
    auto* signin = h.frame->FindControl(QStringLiteral("btn_signin_cont"));
    auto* vote = h.frame->FindControl(QStringLiteral("btn_agenda_cont"));
    auto* meet = h.frame->FindControl(QStringLiteral("btn_meet_cont"));
    ASSERT_TRUE(signin && vote && meet);
    EXPECT_EQ(signin->IsVisible(), c.signAndVote);
    EXPECT_EQ(vote->IsVisible(), c.signAndVote);
    auto* rail = dynamic_cast<CContainerUI*>(meet->GetParent());
    ASSERT_NE(rail, nullptr);
    // The meeting button takes the sign-in button's place.
    EXPECT_EQ(rail->GetItemIndex(meet) < rail->GetItemIndex(signin), !c.signAndVote);
  }
}

TEST(LoginLoop, SignedUnitsGoToTheCentralUnitInChunksOf20) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  auto record = NewRecord<_tagSignAgendar>();
  std::vector<uint16_t> expected;
  for (int a = 1; a <= 25; ++a) {
    record->expected[a] = 1;
    record->finalSigned[a] = a == 10 ? 0 : 1;  // unit 10 was expected but did not sign in
    if (a != 10) expected.push_back(uint16_t(a));
  }
  record->finalSigned[30] = 1;  // signed in without being expected: not sent
  h.unit.ClearReceived();
  EXPECT_TRUE(h.frame->SendSignedUnits(*record));
  const auto frames = h.unit.Frames(0x69);
  ASSERT_EQ(frames.size(), 2u);
  std::vector<uint16_t> sent;
  int index = 0;
  for (const UnitFrame& f : frames) {
    // payload: index of the chunk's first address, byte count, the addresses
    EXPECT_EQ(f[3] | f[4] << 8, index);
    const int n = f[5] / 2;
    EXPECT_LE(n, 20);
    for (int i = 0; i < n; ++i) sent.push_back(uint16_t(f[6 + 2 * i] | f[7 + 2 * i] << 8));
    index += n;
  }
  EXPECT_EQ(sent, expected);

  h.unit.SetTamper([](UnitFrame& f) {
    if (CommandOf(f) == 0x69) f[f.size() - 2] = 0x40;  // refused
    return true;
  });
  h.unit.ClearReceived();
  EXPECT_FALSE(h.frame->SendSignedUnits(*record));
  EXPECT_EQ(h.unit.Received(0x69), 1) << "stops at the first refused chunk";
}

}  // namespace

namespace {

// The database's hall background is read when a seat map first paints it, not before the login
// window: a picture cached by an earlier main window is dropped, so the stored one is shown.
TEST(LoginLoop, TheHallBackgroundIsReadAfterTheLoginAndNeverStale) {
  ShellHarness h;
  QImage stored(48, 24, QImage::Format_RGB32);
  stored.fill(Qt::darkBlue);
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && stored.save(&buffer, "PNG"));
  ASSERT_TRUE(
      h.frame->Database().Photos().StoreBytes("HallBk", png.constData(), size_t(png.size())));
  h.frame->Par().hallBackground.Set(u"HallBk");
  CPictureCache::Instance().Insert(QStringLiteral("HallBk"), QPixmap(4, 4));  // the earlier one

  bool cachedAtLogin = true;
  h.script = {[&](CLoginDlg& d) {
    cachedAtLogin = CPictureCache::Instance().Contains(QStringLiteral("HallBk"));
    d.Confirm();
  }};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  EXPECT_FALSE(cachedAtLogin);
  EXPECT_EQ(CPictureCache::Instance().Get(QStringLiteral("HallBk")).size(), QSize(48, 24));
}

}  // namespace
