#pragma once
// The whole program in a test: MainFrame on a fresh database in a temporary folder, the
// emulator on loopback UDP, scripted message boxes, and a script for each login window.
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>

#include "CentralUnitOnUdp.h"
#include "QtTestEnv.h"
#include "app/CLoginDlg.h"
#include "app/CLogoDlg.h"
#include "app/MainFrame.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CToolkit.h"

class ShellHarness {
 public:
  using LoginStep = std::function<void(CLoginDlg&)>;

  explicit ShellHarness(EmuConfig config = {}) : unit(config) {
    CToolkit::SetSkinFolder(SourceSkinFolder());
    CToolkit::Init();  // fonts and the stylesheet, as the program has them
    CToolkit::SetDialogs(&dialogs);
    CLoginDlg::SetControlKeyProbe([this] { return controlHeld; });
    frame = std::make_unique<MainFrame>(DbPath());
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
      LoginStep step =
          script.empty() ? LoginStep([](CLoginDlg& d) { d.Cancel(); }) : script.front();
      if (!script.empty()) script.pop_front();
      QTimer::singleShot(0, &dlg, [&dlg, step] { step(dlg); });
    });
  }
  ~ShellHarness() {
    frame.reset();
    CToolkit::SetDialogs(nullptr);
    CLoginDlg::SetControlKeyProbe(nullptr);
    CLogoDlg::SetTimeLimitMs(CLogoDlg::kDefaultLimitMs);
  }

  QString DbPath() const { return QDir(dir.path()).filePath(QStringLiteral("Zel.acs")); }

  // Creates the main window: its "windowinit" runs the login loop. Returns once the main window
  // is shown or the program asked to quit.
  bool Start(int timeoutMs = 30000) {
    if (!frame->Create(nullptr, QStringLiteral("ZEL"), WindowKind::Frame)) return false;
    return WaitFor([this] { return frame->isVisible() || !quits.empty(); }, timeoutMs);
  }
  bool MainShown() const { return frame->isVisible() && quits.empty(); }
  int Messages(const QString& text) const { return int(dialogs.MessageTexts().count(text)); }

  static void Confirm(CLoginDlg& d) { d.Confirm(); }
  static void Cancel(CLoginDlg& d) { d.Cancel(); }

  QTemporaryDir dir;
  CScriptedDialogs dialogs;
  CentralUnitOnUdp unit;
  std::unique_ptr<MainFrame> frame;
  std::deque<LoginStep> script;
  std::vector<int> quits;
  int logins = 0;
  int restarts = 0;
  bool controlHeld = false;
};
