// The interface language as the operator chooses it: on the login window and in Operator →
// Language, kept in the settings file for the next start, open windows switched at once, and a
// restart offered when work windows keep texts of the former language.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "Ado/CSettings.h"
#include "ShellHarness.h"
#include "toolkit/CComboUI.h"

namespace {

// Runs the whole shell with scripted dialogs and changes the language by each of the operator's
// two ways, the login combo and the menu, then by direct calls. After a change the tests compare
// the current language, the texts of open windows and the value in the settings file. The language
// is static state of the toolkit, so each test sets English first and the fixture restores it
// afterwards, even when an assertion ends the test early.
class LanguageChoice : public ::testing::Test {
 protected:
  void TearDown() override { CToolkit::SetLanguage(QStringLiteral("en")); }
};

// Reads through a fresh CSettings object on the file beside the database, so the answer is what
// was stored and not what the running frame remembers.
std::string StoredLanguage(const ShellHarness& h) {
  CSettings settings(CSettings::FileBeside(h.DbPath().toStdString()));
  EXPECT_TRUE(settings.Load());
  return settings.Value(kSettingLanguage);
}

TEST_F(LanguageChoice, TheLoginWindowSwitchesAtOnceAndTheNextStartKeepsIt) {
  CToolkit::SetLanguage(QStringLiteral("en"));
  ShellHarness h;
  QString titleBefore, titleAfter, germanTitle;
  QStringList entries;
  // The step runs while the login window is up, so its findings go into captured locals for
  // checking later. A failed ASSERT in here leaves only the lambda, before Confirm().
  h.script = {[&](CLoginDlg& dlg) {
    auto* combo = dlg.FindControl<CComboUI>(QStringLiteral("login_lang"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->GetCount(); ++i) entries << combo->GetItemUserData(i);
    EXPECT_EQ(combo->GetItemUserData(combo->GetCurSel()), QStringLiteral("en"));
    titleBefore = dlg.FindControl(QStringLiteral("LoginEnter"))->GetText();
    combo->SelectItem(int(entries.indexOf(QStringLiteral("de"))));
    // Read before Confirm(), which shows that choosing the entry is enough to switch the window.
    titleAfter = dlg.FindControl(QStringLiteral("LoginEnter"))->GetText();
    germanTitle = dlg.GetText(QStringLiteral("login_btn_enter"));
    dlg.Confirm();
  }};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  EXPECT_EQ(entries, CToolkit::Languages());
  EXPECT_EQ(CToolkit::Language(), QStringLiteral("de"));
  EXPECT_EQ(titleAfter, germanTitle);
  // Without this, a switch that did nothing would pass, as both texts above would still be
  // English.
  EXPECT_NE(titleAfter, titleBefore) << "German differs from English here";
  EXPECT_EQ(h.frame->FindControl(QStringLiteral("btn_user"))->GetText(),
            h.frame->GetText(QStringLiteral("main_btn_user")));
  EXPECT_EQ(h.dialogs.CountOf(QStringLiteral("message")), 0) << "no work window was open";
  EXPECT_EQ(StoredLanguage(h), "de");

  // The next start of the program on this database speaks German again.
  const QString db = h.DbPath();
  h.frame.reset();
  // Back to English, so that German can only come from the settings when the new frame is built.
  CToolkit::SetLanguage(QStringLiteral("en"));
  // True for an unset variable as well as an empty one; with any other value the check is left
  // out.
  if (qEnvironmentVariableIsEmpty("ZEL_LANG")) {
    MainFrame again(db);
    EXPECT_EQ(CToolkit::Language(), QStringLiteral("de"));
  }
}

TEST_F(LanguageChoice, TheOperatorMenuSwitchesAndOffersARestartOnceWorkWindowsWereOpened) {
  CToolkit::SetLanguage(QStringLiteral("en"));
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());

  // The menu offers every language by its own name, the current one checked.
  QMenu* menu = h.frame->ShowOperatorMenu();
  ASSERT_NE(menu, nullptr);
  QAction* arabic = nullptr;
  QStringList names, checked;
  // The language submenu is found by its translated title, and entries without a submenu are
  // passed over.
  for (QAction* entry : menu->actions())
    if (entry->text() == h.frame->GetText(QStringLiteral("main_menu_lang")) && entry->menu())
      for (QAction* a : entry->menu()->actions()) {
        names << a->text();
        if (a->isChecked()) checked << a->text();
        if (a->text() == CToolkit::LanguageName(QStringLiteral("ar"))) arabic = a;
      }
  QStringList expected;
  for (const QString& l : CToolkit::Languages()) expected << CToolkit::LanguageName(l);
  // List equality covers the order too, so the menu must follow Languages() exactly.
  EXPECT_EQ(names, expected);
  EXPECT_EQ(checked, QStringList{QStringLiteral("English")});
  ASSERT_NE(arabic, nullptr);
  arabic->trigger();
  Drain();
  menu->hide();
  EXPECT_EQ(CToolkit::Language(), QStringLiteral("ar"));
  EXPECT_TRUE(h.frame->isRightToLeft());
  EXPECT_EQ(h.frame->FindControl(QStringLiteral("btn_user"))->GetText(),
            h.frame->GetText(QStringLiteral("main_btn_user")));
  EXPECT_EQ(h.dialogs.CountOf(QStringLiteral("message")), 0) << "the main window follows fully";
  EXPECT_EQ(StoredLanguage(h), "ar");

  // A work window that wrote its own texts: the operator is asked; Cancel keeps running,
  // OK restarts.
  MainFrame::SetWindowFactory(WorkSlot::Report,
                              [] { return new CWinImpComm(QStringLiteral("ReportCount.xml")); });
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Report, QStringLiteral("REPORTCOUNT"), false));
  EXPECT_TRUE(h.frame->HasWindowsKeepingTexts());
  // Answers for two questions, in order: Cancel for fr_CA, then OK for es. The calls with fr and
  // klingon in between must not ask, or they would use up the OK.
  h.dialogs.messageAnswers = {IDCANCEL, IDOK};
  EXPECT_TRUE(h.frame->ApplyLanguage(QStringLiteral("fr_CA")));
  EXPECT_EQ(h.dialogs.MessageTexts().size(), 1);
  EXPECT_EQ(h.dialogs.MessageTexts().value(0),
            h.frame->GetText(QStringLiteral("main_txt_lang_restart")));
  // The regional code fr_CA ends up as plain fr, and Cancel declines only the restart: the
  // language has changed all the same.
  EXPECT_EQ(CToolkit::Language(), QStringLiteral("fr"));
  EXPECT_FALSE(h.frame->isRightToLeft());
  EXPECT_EQ(h.restarts, 0);
  EXPECT_TRUE(h.frame->ApplyLanguage(QStringLiteral("fr")));  // no change: no question
  EXPECT_EQ(h.dialogs.MessageTexts().size(), 1);
  // An unknown code returns false and leaves the language alone, whereas choosing the current one
  // counts as success.
  EXPECT_FALSE(h.frame->ApplyLanguage(QStringLiteral("klingon")));
  EXPECT_EQ(CToolkit::Language(), QStringLiteral("fr"));
  EXPECT_TRUE(h.frame->ApplyLanguage(QStringLiteral("es")));
  // The restart may come after ApplyLanguage() has returned, so the counter is waited for.
  EXPECT_TRUE(WaitFor([&h] { return h.restarts == 1; }));
  // The factory is set through a static call and would outlast this test's frame, so it is cleared
  // here.
  MainFrame::SetWindowFactory(WorkSlot::Report, nullptr);
}

}  // namespace
