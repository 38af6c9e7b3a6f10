// The operator's keys through the real main window and work windows: the rail's Ctrl+1…9, the
// role keys that click the window's own button, F1 and the guide.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include "ShellHarness.h"
#include "app/CHelpWindow.h"
#include "app/WorkKeys.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "premeet/CPreMtMemberPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetMember.h"
#include "program/WorkWindows.h"
#include "signvote/CSigninControl.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CEditUI.h"

namespace {

// A key pressed as the operator presses it: at the focused control of the active window.
void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Activation is asynchronous and shortcuts depend on the active window, so the key waits for it.
  // A failed ASSERT here leaves only this helper; the calling test carries on.
  window->activateWindow();
  ASSERT_TRUE(WaitFor([window] { return QApplication::activeWindow() == window; }))
      << window->windowTitle().toStdString();
  // With no focused control the key goes to the window itself. A test that cares which control
  // gets the key must set the focus first.
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QTest::keyClick(target, Qt::Key(key), modifiers);
  Drain();
}

// Each test gets its own fixture and so its own started program; nothing a test saves reaches the
// next one through the harness.
struct ProgramKeys : ::testing::Test {
  void SetUp() override {
    RegisterWorkWindows();
    h.script = {ShellHarness::Confirm};
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.MainShown());
  }
  // The language outlives the harness. Resetting it here works even when an ASSERT ends a test
  // early.
  void TearDown() override { CToolkit::SetLanguage(QStringLiteral("en")); }
  template <class T = CControlUI>
  T* Control(CSkinWindow* w, const char* name) {
    return w->FindControl<T>(QString::fromLatin1(name));
  }
  ShellHarness h;
};

TEST_F(ProgramKeys, CtrlDigitsOpenTheRailsWindowsInTheirOrderFromAnyWindow) {
  MainFrame& f = *h.frame;
  const auto& rail = workkeys::Rail();
  ASSERT_EQ(rail.size(), 9u);
  // Qt's digit keys are consecutive: i = 6 gives Key_7, which must open the window of rail[6].
  // Each window is hidden again so that the next press starts from the main window.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(rail[size_t(i)].button);
    Press(&f, Qt::Key_1 + i, Qt::ControlModifier);
    CWinImpComm* w = f.WorkWindow(rail[size_t(i)].slot);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->hide();
  }
  // From a work window: Reports (Ctrl+7) from the members' window.
  CWinImpComm* members = f.WorkWindow(WorkSlot::Member);
  // Both windows were created in the loop above and survive being hidden. Reports is hidden again
  // so that its visibility can only come from this key press.
  members->show();
  f.WorkWindow(WorkSlot::Report)->hide();
  Press(members, Qt::Key_7, Qt::ControlModifier);
  EXPECT_TRUE(f.WorkWindow(WorkSlot::Report)->isVisible());
}

TEST_F(ProgramKeys, AddSaveAndDeleteClickTheMembersWindowsOwnButtons) {
  MainFrame& f = *h.frame;
  Press(&f, Qt::Key_1, Qt::ControlModifier);
  auto* w = dynamic_cast<CPremeetMember*>(f.WorkWindow(WorkSlot::Member));
  ASSERT_NE(w, nullptr);
  CPreMtMemberPage1* page = w->Page();
  ASSERT_NE(page, nullptr);

  Press(w, Qt::Key_S, Qt::ControlModifier);  // nothing to save: the button is disabled
  EXPECT_FALSE(CPreMtMemberTable::InUse(f.Par(), 1));

  Press(w, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(page->IsEditing()) << "Ctrl+N is Add";
  auto* name = Control<CEditUI>(w, "mtmbrdat_unit_name");
  ASSERT_NE(name, nullptr);
  // Press aims at the focused control, so from here the keys go to the name field.
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("Omar Haddad"));
  // In the name field Delete is the field's: a character goes, no member.
  name->setCursorPosition(0);
  // With the cursor at 0 the first letter goes: "Omar Haddad" becomes "mar Haddad", which is also
  // the name saved below.
  Press(w, Qt::Key_Delete);
  EXPECT_EQ(name->text(), QStringLiteral("mar Haddad"));
  Press(w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(page->IsEditing()) << "Ctrl+S is Save";
  ASSERT_TRUE(CPreMtMemberTable::InUse(f.Par(), 1));
  EXPECT_EQ(MemberText(f.Par().members[1].name), QStringLiteral("mar Haddad"));

  // Delete asks first, as the button does; No keeps the member.
  page->Row(0)->SetCheck(0, true);
  // The focus moves from the name field to the list; otherwise Delete would again edit text
  // instead of asking about the checked member.
  page->RowClicked(0);
  page->List()->setFocus();
  // Counting the dialogs before the key shows that exactly one question came from it.
  const size_t asked = h.dialogs.calls.size();
  h.dialogs.messageAnswers = {IDNO};
  Press(w, Qt::Key_Delete);
  ASSERT_EQ(h.dialogs.calls.size(), asked + 1) << "the question";
  EXPECT_TRUE(CPreMtMemberTable::InUse(f.Par(), 1));
  h.dialogs.messageAnswers = {IDYES};
  Press(w, Qt::Key_Delete);
  EXPECT_FALSE(CPreMtMemberTable::InUse(f.Par(), 1));
}

TEST_F(ProgramKeys, F5StartsAndShiftF5EndsTheSignIn) {
  MainFrame& f = *h.frame;
  auto sign = std::make_unique<_tagSignAgendar>();
  sign->sn.SetUtf8("S1");
  sign->description.SetUtf8("Roll call");
  sign->state = kAgendaNotStarted;
  sign->fixedExpected = 1;
  sign->expectedTotal = 3;
  for (int a = 1; a <= 5; ++a) sign->expected[a] = 1;
  // Saved before the sign-in window opens, so that S1 is there to be selected.
  ASSERT_TRUE(f.Database().Signs().Save(*sign));

  Press(&f, Qt::Key_4, Qt::ControlModifier);
  auto* s = dynamic_cast<CSigninControl*>(f.WorkWindow(WorkSlot::SignIn));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(WaitFor([s] { return s->SeatMap() != nullptr; }));
  ASSERT_TRUE(s->SelectItem(QStringLiteral("S1")));
  Drain();
  Press(s, Qt::Key_F5);
  // Starting takes effect later, so the running state is awaited before Shift+F5 tries to end it.
  ASSERT_TRUE(WaitFor([s] { return s->Current().state == kAgendaRunning; }, 10000));
  Press(s, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_TRUE(WaitFor([s] { return s->Current().state == kAgendaFinished; }, 10000));
}

TEST_F(ProgramKeys, F1OpensTheGuideAtTheWindowsSectionInTheInterfacesLanguage) {
  MainFrame& f = *h.frame;
  Press(&f, Qt::Key_F1);
  ASSERT_NE(f.HelpWindow(), nullptr);
  EXPECT_TRUE(f.HelpWindow()->isVisible());
  EXPECT_EQ(f.HelpWindow()->Section(), QStringLiteral("main"));
  EXPECT_EQ(f.HelpWindow()->windowTitle(), QStringLiteral("ZEL – Operator's guide"));
  // Escape only hides the guide; the same window is asked again below.
  Press(f.HelpWindow(), Qt::Key_Escape);
  EXPECT_FALSE(f.HelpWindow()->isVisible());

  // The guide was first opened in English, so this also checks that a later F1 follows the changed
  // language.
  CToolkit::SetLanguage(QStringLiteral("zh"));
  Press(&f, Qt::Key_8, Qt::ControlModifier);
  CWinImpComm* addresses = f.WorkWindow(WorkSlot::ConfigAddr);
  ASSERT_NE(addresses, nullptr);
  Press(addresses, Qt::Key_F1);
  EXPECT_EQ(f.HelpWindow()->Section(), QStringLiteral("addresses"));
  EXPECT_EQ(f.HelpWindow()->Language(), QStringLiteral("zh"));
  EXPECT_TRUE(f.HelpWindow()->windowTitle().contains(QStringLiteral("操作员指南")));
  // Scrolled to the section: its heading is in view, the top of the guide is not.
  QTextBrowser* b = f.HelpWindow()->Browser();
  EXPECT_GT(b->verticalScrollBar()->value(), 0);
}

TEST_F(ProgramKeys, TheOperatorMenuOffersHelpAndTheListOfShortcuts) {
  MainFrame& f = *h.frame;
  // The call returns with the menu still open, so its entries can be read here and the test must
  // close it itself.
  QMenu* menu = f.ShowOperatorMenu();
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  for (QAction* a : menu->actions()) entries << a->text();
  EXPECT_TRUE(entries.contains(f.GetText(QStringLiteral("main_menu_help"))))
      << entries.join("|").toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("Keyboard shortcuts")));
  menu->close();
  // The actions outlive the closing of the menu; trigger() runs the entry without a mouse click.
  for (QAction* a : menu->actions())
    if (a->text() == QStringLiteral("Keyboard shortcuts")) a->trigger();
  Drain();
  ASSERT_NE(f.HelpWindow(), nullptr);
  EXPECT_TRUE(f.HelpWindow()->isVisible());
  EXPECT_EQ(f.HelpWindow()->Section(), QStringLiteral("keys"));
}

// Both guides have every window's section, list every shortcut and show pictures that are there.
TEST(OperatorGuide, EachLanguageHasEverySectionShortcutAndPicture) {
  // Two fixed sections plus one for each rail window.
  QStringList sections = {QString::fromLatin1(workkeys::kGuideMain),
                          QString::fromLatin1(workkeys::kGuideKeys)};
  for (const workkeys::RailEntry& e : workkeys::Rail()) sections << workkeys::GuideSection(e.slot);
  // As the guide writes them ("Delete", where Qt says "Del").
  QStringList keys = {QStringLiteral("F1")};
  // PortableText does not depend on the system's language, so the same key names are looked for in
  // both guides.
  for (const workkeys::RoleKey& k : workkeys::RoleKeys())
    keys << k.keys.toString(QKeySequence::PortableText)
                .replace(QStringLiteral("Del"), QStringLiteral("Delete"));
  for (const char* language : {"en", "zh"}) {
    SCOPED_TRACE(language);
    QFile file(CHelpWindow::GuidePath(QString::fromLatin1(language)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const QString& s : sections)
      EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"%1\">").arg(s))) << s.toStdString();
    // Cuts off what precedes the keys section, so a shortcut mentioned earlier does not count. If
    // the anchor is missing, indexOf gives -1 and mid returns the whole text; the section check
    // above reports that case.
    const QString keyTable = html.mid(html.indexOf(QStringLiteral("<a name=\"keys\">")));
    for (const QString& k : keys)
      EXPECT_TRUE(keyTable.contains(QStringLiteral("<td>%1</td>").arg(k))) << k.toStdString();
    EXPECT_TRUE(keyTable.contains(QStringLiteral("<td>Ctrl+1 … Ctrl+9</td>")));
    // Captures the path after "../" up to the closing quote; it is then looked up under :/zel/ in
    // the program's resources, so ../a/b.png becomes :/zel/a/b.png.
    const QRegularExpression img(QStringLiteral("<img src=\"\\.\\./([^\"]+)\""));
    int pictures = 0;
    for (auto m = img.globalMatch(html); m.hasNext(); ++pictures) {
      const QString picture = m.next().captured(1);
      EXPECT_TRUE(QFile::exists(QStringLiteral(":/zel/") + picture)) << picture.toStdString();
    }
    // Without this count a pattern that matches nothing would let the picture check pass unseen.
    EXPECT_EQ(pictures, 4) << "the README's screenshots";
  }
}

}  // namespace
