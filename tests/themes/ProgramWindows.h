#pragma once
// The real program on the emulator with the sample hall, logged in, and every window it builds
// open: the main window, every registered work window and the unit popup.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "ShellHarness.h"
#include "app/IWorkWindows.h"
#include "display/CSubScreenDlg.h"
#include "program/WorkWindows.h"
#include "tools/zel-samplehall/SampleHall.h"

class Program {
 public:
  Program() {
    CToolkit::SetTheme(QStringLiteral("light"));  // whatever $ZEL_THEME says
    RegisterWorkWindows();
    SampleHallOptions options;
    options.port = h.unit.Port();
    std::string error;
    built = BuildSampleHall(h.frame->Database(), options, &error);
    h.script = {[this](CLoginDlg& dlg) {
      Drain();
      if (onLogin) onLogin(dlg);
      dlg.Confirm();
    }};
  }
  ~Program() {
    CToolkit::SetTheme(QStringLiteral("light"));
    for (int s = 0; s < kWorkSlotCount; ++s) MainFrame::SetWindowFactory(WorkSlot(s), nullptr);
    MainFrame::SetUnitPopupFactory(nullptr);
  }
  // The main window, every work window and the unit popup, each at full HD but the popup.
  std::vector<std::pair<QString, QWidget*>> OpenAll() {
    std::vector<std::pair<QString, QWidget*>> windows{{QStringLiteral("main"), h.frame.get()}};
    for (int s = 0; s < kWorkSlotCount; ++s) {
      if (!h.frame->OpenWorkWindow(WorkSlot(s), WorkSlot(s) != WorkSlot::SubScreen)) continue;
      CWinImpComm* w = h.frame->WorkWindow(WorkSlot(s));
      windows.emplace_back(MainFrame::SlotTitle(WorkSlot(s)).toLower(), w);
    }
    if (h.frame->UnitPopup()) windows.emplace_back(QStringLiteral("popup"), h.frame->UnitPopup());
    // The projection shows a sign-in page in its own colours (no bars that grow over time).
    if (auto* projection = dynamic_cast<CSubScreenDlg*>(h.frame->WorkWindow(WorkSlot::SubScreen))) {
      ProjectionRecord record;
      record.count = 3;
      record.title = QStringLiteral("Roll call");
      record.names = {QStringLiteral("Expected"), QStringLiteral("Signed in"),
                      QStringLiteral("Not signed in")};
      record.values = {42, 38, 4};
      projection->Render(record, false, true);
    }
    for (auto& [name, w] : windows) {
      if (w != h.frame->UnitPopup()) {
        w->showNormal();
        w->resize(1920, 1080);
      }
      w->show();
    }
    Drain();
    return windows;
  }

  ShellHarness h;
  bool built = false;
  std::function<void(CLoginDlg&)> onLogin;
};
