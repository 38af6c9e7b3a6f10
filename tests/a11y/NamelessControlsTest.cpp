// Every push button, slider, combo, edit and check box of every window the program builds has
// a name a screen reader can announce: each skin file built on its own, and the program's
// windows as it builds them (login, logo, main window, every registered work window, the unit
// popup). A new skin or a new work window is walked without a change here.
#include <gtest/gtest.h>

#include <QDir>

#include "AccessibleWalk.h"
#include "ShellHarness.h"
#include "app/CWinImpComm.h"
#include "app/IWorkWindows.h"
#include "program/WorkWindows.h"
#include "toolkit/CSkinResource.h"

namespace {

class SkinOnItsOwn : public CWinImpComm {
 public:
  explicit SkinOnItsOwn(const QString& file) : CWinImpComm(file) {}
};

QStringList SkinFiles() {
  return QDir(SourceSkinFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

TEST(NamelessControls, NoneInAnySkinFile) {
  CToolkit::SetSkinFolder(SourceSkinFolder());
  CScriptedDialogs dialogs;
  CToolkit::SetDialogs(&dialogs);
  QStringList broken;
  QString current;
  CToolkit::SetExitHandler([&](int) { broken << current; });
  RegisterWorkWindows();  // the program's own tags
  QString error;
  auto main =
      CSkinResource::Load(QDir(SourceSkinFolder()).filePath(QStringLiteral("Main.xml")), &error);
  ASSERT_TRUE(main) << error.toStdString();
  CWinImpComm::SetMainResource(main);

  const QStringList files = SkinFiles();
  ASSERT_GE(files.size(), 6);
  QStringList nameless;
  int buttons = 0;
  for (const QString& file : files) {
    // Only window skins are windows (a file of shared texts or a menu is not).
    auto parsed = CSkinResource::Load(QDir(SourceSkinFolder()).filePath(file), &error);
    ASSERT_TRUE(parsed) << file.toStdString() << ": " << error.toStdString();
    if (parsed->Root().tag.compare(QLatin1String("Window"), Qt::CaseInsensitive) != 0) continue;
    for (const char* lang : {"en", "zh"}) {
      CToolkit::SetLanguage(QString::fromLatin1(lang));
      current = file;
      SkinOnItsOwn window(file);
      if (file != QLatin1String("Main.xml")) window.SetParentResource(main);
      if (!window.Create(nullptr, file, WindowKind::Frame)) continue;
      window.show();
      Drain();
      nameless << a11ywalk::Nameless(&window, file + QLatin1Char('/') + QLatin1String(lang));
      std::set<QAccessibleInterface*> seen;
      buttons += a11ywalk::CountRole(QAccessible::queryAccessibleInterface(&window),
                                     QAccessible::Button, seen);
      window.Destroy();
    }
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
  CToolkit::SetExitHandler(nullptr);
  CToolkit::SetDialogs(nullptr);
  CWinImpComm::SetMainResource(nullptr);
  EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char(' ')).toStdString();
  EXPECT_GT(buttons, 40) << "the walk reaches the buttons";
  EXPECT_TRUE(nameless.isEmpty()) << nameless.size() << " nameless controls:\n"
                                  << nameless.join(QLatin1Char('\n')).toStdString();
}

TEST(NamelessControls, NoneInTheWindowsOfTheProgram) {
  ShellHarness h;
  RegisterWorkWindows();
  QStringList nameless;
  bool loginWalked = false, logoWalked = false;
  h.script = {[&](CLoginDlg& dlg) {
    Drain();
    nameless << a11ywalk::Nameless(&dlg, QStringLiteral("login"));
    loginWalked = true;
    dlg.Confirm();
  }};
  h.frame->SetLogoObserver([&](CLogoDlg& dlg) {
    nameless << a11ywalk::Nameless(&dlg, QStringLiteral("logo"));
    logoWalked = true;
  });
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  EXPECT_TRUE(loginWalked);
  EXPECT_TRUE(logoWalked);
  Drain();
  nameless << a11ywalk::Nameless(h.frame.get(), QStringLiteral("main"));

  int windows = 0;
  for (int s = 0; s < kWorkSlotCount; ++s) {
    if (!h.frame->OpenWorkWindow(WorkSlot(s), true)) continue;  // no window in this slot yet
    CWinImpComm* w = h.frame->WorkWindow(WorkSlot(s));
    ASSERT_NE(w, nullptr);
    Drain();
    nameless << a11ywalk::Nameless(w, w->windowTitle());
    ++windows;
  }
  EXPECT_GE(windows, 1) << "the meeting window at least";
  ASSERT_NE(h.frame->UnitPopup(), nullptr);
  nameless << a11ywalk::Nameless(h.frame->UnitPopup(), QStringLiteral("unit popup"));
  EXPECT_TRUE(nameless.isEmpty()) << nameless.size() << " nameless controls:\n"
                                  << nameless.join(QLatin1Char('\n')).toStdString();
  for (int s = 0; s < kWorkSlotCount; ++s) MainFrame::SetWindowFactory(WorkSlot(s), nullptr);
  MainFrame::SetUnitPopupFactory(nullptr);
}

}  // namespace
