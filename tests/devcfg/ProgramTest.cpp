// The whole program against the emulator: the settings the system settings window writes are
// kept by the central unit and read back by the next login (on another database, so they can
// only come from the central unit); address configuration from the navigation to mode 6.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

#include "CentralUnitOnUdp.h"
#include "QtTestEnv.h"
#include "app/CLoginDlg.h"
#include "app/MainFrame.h"
#include "devcfg/CConfigAddr.h"
#include "devcfg/CSystemSetting.h"
#include "devcfg/SettingsLayout.h"
#include "emulator/EmuLiveHall.h"
#include "session/CLiveSession.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CSliderUI.h"
#include "toolkit/CToolkit.h"

namespace {

// One run of the program on its own database, logging in to `unit` with the given network keys
// (one per login window; then the login is cancelled).
class Program {
 public:
  Program(CentralUnitOnUdp& unit, std::vector<QString> keys) : keys_(std::move(keys)) {
    CToolkit::SetSkinFolder(SourceSkinFolder());
    CToolkit::Init();
    CToolkit::SetDialogs(&dialogs);
    CLoginDlg::SetControlKeyProbe([] { return false; });
    MainFrame::SetWindowFactory(WorkSlot::SystemSetting, [] { return new CSystemSetting; });
    MainFrame::SetWindowFactory(WorkSlot::ConfigAddr, [] { return new CConfigAddr; });
    frame = std::make_unique<MainFrame>(QDir(dir.path()).filePath(QStringLiteral("Zel.acs")));
    _tagPar& par = frame->Par();
    const uint8_t loopback[4] = {127, 0, 0, 1};
    std::memcpy(par.ip, loopback, 4);
    par.port = unit.Port();
    par.interfaceIndex = kLoginTcp;
    frame->SetQuitHandler([this](int code) { quits.push_back(code); });
    frame->SetRestartHandler([this] {
      ++restarts;
      return true;
    });
    frame->Procedure().SetFailurePauseMs(0);
    frame->SetLoginObserver([this](CLoginDlg& dlg) {
      ++logins;
      const bool more = !keys_.empty();
      const QString key = more ? keys_.front() : QString();
      if (more) keys_.erase(keys_.begin());
      QTimer::singleShot(0, &dlg, [&dlg, more, key] {
        if (!more) return dlg.Cancel();
        if (auto* e = dlg.FindControl<CEditUI>(QStringLiteral("LoginNetPass"))) e->SetText(key);
        dlg.Confirm();
      });
    });
  }
  ~Program() {
    frame.reset();
    MainFrame::SetWindowFactory(WorkSlot::SystemSetting, {});
    MainFrame::SetWindowFactory(WorkSlot::ConfigAddr, {});
    CToolkit::SetDialogs(nullptr);
    CLoginDlg::SetControlKeyProbe(nullptr);
  }
  bool Start() {
    if (!frame->Create(nullptr, QStringLiteral("ZEL"), WindowKind::Frame)) return false;
    return WaitFor([this] { return frame->isVisible() || !quits.empty(); }, 30000) && quits.empty();
  }
  template <class W>
  W* Window(WorkSlot slot) {
    if (!frame->OpenWorkWindow(slot)) return nullptr;
    Drain();
    return dynamic_cast<W*>(frame->WorkWindow(slot));
  }

  QTemporaryDir dir;
  CScriptedDialogs dialogs;
  std::unique_ptr<MainFrame> frame;
  std::vector<int> quits;
  int logins = 0;
  int restarts = 0;

 private:
  std::vector<QString> keys_;
};

TEST(DevcfgProgram, SettingsWrittenByTheWindowAreReadBackAtTheNextLogin) {
  EmuConfig config;
  config.delegates = 6;
  config.chairmen = 2;
  CentralUnitOnUdp unit(config);
  {
    Program first(unit, {QString()});
    ASSERT_TRUE(first.Start());
    auto* w = first.Window<CSystemSetting>(WorkSlot::SystemSetting);
    ASSERT_NE(w, nullptr);
    w->FindControl<CSliderUI>(QStringLiteral("syt_sld_vol_mic"))->setValue(11);
    w->FindControl<CComboUI>(QStringLiteral("syt_cob_main_lang"))->SelectItem(1);
    auto* ip3 = w->FindControl<CEditUI>(QStringLiteral("syt_edt_net_ip3"));
    ip3->SetText(QStringLiteral("77"));
    Q_EMIT ip3->editingFinished();
    w->FindControl<CEditUI>(QStringLiteral("syt_edt_net_pass1"))->SetText(QStringLiteral("k3y"));
    ASSERT_TRUE(w->ChangePassword(2));
    // The settings are jobs on the link: the program ends once they are answered.
    ASSERT_TRUE(WaitFor([&] { return first.frame->Session()->Jobs().Pending() == 0; }));
  }
  // Another database: what the window shows can only come from the central unit.
  Program second(unit, {QStringLiteral("wrong"), QStringLiteral("k3y")});
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(second.logins, 2) << "the old key no longer logs in";
  const _tagCenterPar& c = second.frame->Par().center;
  EXPECT_EQ(c.U8(CenterParOffsets::kMicVolume), 11);
  EXPECT_EQ(c.U8(CenterParOffsets::kCenterLanguage), 1);
  EXPECT_EQ(c.U8(devcfg::kIpAddress + 3), 77);
  auto* w = second.Window<CSystemSetting>(WorkSlot::SystemSetting);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->FindControl<CSliderUI>(QStringLiteral("syt_sld_vol_mic"))->GetValue(), 11);
  EXPECT_EQ(w->FindControl<CEditUI>(QStringLiteral("syt_edt_net_ip3"))->GetText(),
            QStringLiteral("77"));
  // Loading a group restarts the program through the main window.
  EXPECT_TRUE(w->LoadGroup());
  EXPECT_TRUE(WaitFor([&] { return second.restarts == 1; }))
      << "the main window closes and starts again";
}

TEST(DevcfgProgram, AddressConfigurationFromTheNavigationEndsInTheMeetingMode) {
  EmuConfig config;
  config.delegates = 3;
  config.chairmen = 1;
  CentralUnitOnUdp unit(config);
  Program program(unit, {QString()});
  ASSERT_TRUE(program.Start());
  CConfigAddr::SetPacing(20, 5);
  auto* w = program.Window<CConfigAddr>(WorkSlot::ConfigAddr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->UnitList()->GetCount(), 4);
  ASSERT_TRUE(w->Start(true));
  // The live hall presses the configured units, one per round.
  EmuLiveHall live(unit.Core(), 3);
  for (int i = 0; i < 4; ++i) live.Step();
  ASSERT_TRUE(WaitFor([w] { return w->UnitList()->GetCount() == 4; }))
      << "rows " << w->UnitList()->GetCount() << ", numbered "
      << unit.Core().Hall().ConfigDelegates() << "+" << int(unit.Core().Hall().ConfigChairmen())
      << ", 0x5A " << unit.Received(0x5A) << ", 0x64 " << unit.Received(0x64) << ", mode "
      << int(unit.Core().WorkMode());
  EXPECT_EQ(w->End(), 0);
  EXPECT_EQ(program.frame->Npar().U8(NparOffsets::kWorkMode), 6);
  EXPECT_EQ(unit.Core().WorkMode(), 6);
  EXPECT_EQ(program.frame->Par().center.U16(CenterParOffsets::kDelegateCount), 3);
  EXPECT_EQ(program.frame->Par().center.U8(CenterParOffsets::kChairmanCount), 1);
  CConfigAddr::SetPacing(500, 100);
}

}  // namespace
