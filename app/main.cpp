// ZEL: the control program of the conference system.
//
// Start: the toolkit, the main window (database, pictures, USB identity), the login loop on its
// window initialisation, then the message loop until the main window closes. Exit codes: 0 after
// a normal close, 1 when the main window could not be built, 101 when the login window could not
// be created, 102 when the operator cancelled the login.
#include <QApplication>

#include "app/MainFrame.h"
#include "toolkit/CToolkit.h"

#if defined(ZEL_HAVE_MEETING)
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#endif

namespace {
// The work windows that are part of this build; the other navigation buttons do nothing.
void RegisterWorkWindows() {
#if defined(ZEL_HAVE_MEETING)
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new CMeetControl; });
  MainFrame::SetUnitPopupFactory([] { return new CAgendarUnitCont; });
#endif
}
}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZEL"));
  CToolkit::Init();

  RegisterWorkWindows();

  // ZEL_DATABASE names another database file (tests, a second hall); default: beside the program.
  auto frame = std::make_unique<MainFrame>(qEnvironmentVariable("ZEL_DATABASE"));
  if (!frame->Create(nullptr, QStringLiteral("ZEL"), WindowKind::Frame)) return 1;
  frame->resize(600, 800);
  frame->CenterWindow();
  // Shown maximised once the login succeeded; "windowinit" runs the login loop.
  const int loopCode = app.exec();
  frame->Shutdown();
  const int code = frame->QuitRequested() ? frame->ExitCode() : loopCode;
  frame.reset();
  return code;
}
