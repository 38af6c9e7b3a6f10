// Every window the program builds reads right to a screen reader (AccessibleWalk.h: every
// control, table, progress bar, menu and window named, labels by their text, tabs as page tabs,
// combos, edits and sliders by their label, hidden items hidden), in English and Chinese: each
// skin file built on its own, and the program's windows as it builds them (login, logo, main
// window, every registered work window, the unit popup). A new skin or a new work window is
// walked without a change here.
#include <gtest/gtest.h>

#include <QDir>

#include "AccessibleWalk.h"
#include "display/CCountPieUI.h"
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
      const QString where = file + QLatin1Char('/') + QLatin1String(lang);
      nameless << a11ywalk::Nameless(&window, where);
      if (file == QLatin1String("Main.xml")) {
        // The operator menu is in the tree before it opens, with its entries.
        QAccessibleInterface* menu =
            a11ywalk::Find(QAccessible::queryAccessibleInterface(&window), QAccessible::PopupMenu,
                           window.GetText(QStringLiteral("main_btn_user")));
        EXPECT_NE(menu, nullptr) << where.toStdString();
        if (menu != nullptr) {
          for (const char* key : {"main_menu_theme", "main_menu_api"})
            EXPECT_NE(a11ywalk::Find(menu, QAccessible::MenuItem,
                                     window.GetText(QString::fromLatin1(key))),
                      nullptr)
                << where.toStdString() << " " << key;
        }
      }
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
  // The link state is heard as its words, the interface as their description.
  CControlUI* linkState = h.frame->FindControl(QStringLiteral("main_link_state"));
  ASSERT_NE(linkState, nullptr);
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(linkState->GetWidget());
  EXPECT_EQ(link->text(QAccessible::Name).toStdString(),
            h.frame->GetText(QStringLiteral("main_txt_connected")).toStdString());
  EXPECT_TRUE(link->text(QAccessible::Description).contains(QStringLiteral("127.0.0.1")))
      << link->text(QAccessible::Description).toStdString();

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

TEST(NamelessControls, ChartItemsOnAHiddenPageAreHidden) {
  QWidget window;
  window.setAccessibleName(QStringLiteral("projection"));
  QWidget* page = new QWidget(&window);
  auto* pie = new CCountPieUI(page);
  pie->setToolTip(QStringLiteral("Sign-in"));
  pie->AddItem(0x00FF00, 5, QStringLiteral("Signed in"));
  pie->AddItem(0xFF0000, 15, QStringLiteral("Absent"), true);
  window.show();
  page->hide();
  Drain();
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(pie);
  ASSERT_EQ(chart->childCount(), 2);
  EXPECT_TRUE(chart->child(0)->state().invisible);
  EXPECT_TRUE(a11ywalk::Nameless(&window, QStringLiteral("hidden")).isEmpty())
      << a11ywalk::Nameless(&window, QStringLiteral("hidden"))
             .join(QLatin1Char('\n'))
             .toStdString();
  page->show();
  Drain();
  EXPECT_FALSE(chart->child(0)->state().invisible);
  EXPECT_FALSE(chart->child(1)->state().invisible);
}

}  // namespace
