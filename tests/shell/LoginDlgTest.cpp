// The login window on its own: the interface choice, the settings it writes, remembered
// passwords and the operator password.
#include <gtest/gtest.h>

#include <QTest>

#include "QtTestEnv.h"
#include "app/CLoginDlg.h"
#include "app/OperatorPassword.h"
#include "data/MeetRecords.h"
#include "data/PasswordScramble.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CToolkit.h"

namespace {

// The record lives outside the window, so a test can close the window and open another on the same
// settings, as a restart would. The dialogs, the skin folder and the key probe are static toolkit
// or class settings, which is why they are set for each test.
class LoginDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CToolkit::SetSkinFolder(SourceSkinFolder());
    CToolkit::SetDialogs(&dialogs);
    // Answers "not held" whatever the real keyboard does, so a pressed Control key cannot change a
    // result.
    CLoginDlg::SetControlKeyProbe([] { return false; });
    par = NewRecord<_tagPar>();
    par->port = 6000;
  }
  void TearDown() override {
    // The window goes first, while the record and the dialogs it may use still exist. The
    // toolkit's pointer is then cleared because dialogs is a member of this fixture and dies with
    // it.
    dlg.reset();
    CToolkit::SetDialogs(nullptr);
    CLoginDlg::SetControlKeyProbe(nullptr);
  }
  // The new window is built before the assignment destroys an old one, so tests call dlg.reset()
  // first when they reopen. Creation is checked with EXPECT because ASSERT needs a function that
  // returns void.
  CLoginDlg& Open() {
    dlg = std::make_unique<CLoginDlg>(*par);
    EXPECT_TRUE(dlg->Create(nullptr, {}, WindowKind::Dialog));
    dlg->show();
    Drain();  // windowinit
    return *dlg;
  }
  template <class T>
  T* Find(const char* name) {
    return dlg->FindControl<T>(QString::fromLatin1(name));
  }
  // Sends real key presses instead of setting the text, so the field's own input filter and change
  // notices take part. A missing field ends only this helper; the calling test runs on.
  void Type(const char* edit, const QString& text) {
    auto* e = Find<CEditUI>(edit);
    ASSERT_NE(e, nullptr) << edit;
    e->clear();
    QTest::keyClicks(e, text);
    Drain();
  }
  void Check(const char* box, bool on) {
    auto* b = Find<CCheckBoxUI>(box);
    ASSERT_NE(b, nullptr) << box;
    b->SetCheck(on);
    Drain();
  }

  CScriptedDialogs dialogs;
  std::unique_ptr<_tagPar> par;
  std::unique_ptr<CLoginDlg> dlg;
};

TEST_F(LoginDlgTest, TheInterfaceChoiceShowsTheNetworkFieldsForTcpIpAndTheLastEntry) {
  struct Case {
    int index;
    bool network;
  };
  Open();
  auto* combo = Find<CComboUI>("LoginComInterface");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(par->interfaceCount, combo->GetCount());
  // The order covers each kind of change: fields appear (0 to 1), vanish (1 to 2), appear again (2
  // to 3), and stay when one network entry replaces another (3 to 1). That last step would show a
  // height that is added up instead of set.
  for (const Case& c :
       {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}, Case{1, true}}) {
    SCOPED_TRACE(c.index);
    combo->SelectItem(c.index);
    Drain();
    EXPECT_EQ(par->interfaceIndex, c.index);
    EXPECT_EQ(QString::fromStdU16String(par->interfaceText.Str()), combo->GetItemText(c.index));
    EXPECT_EQ(dlg->NetworkFieldsShown(), c.network);
    EXPECT_EQ(Find<CControlUI>("LoginNetHor")->IsVisible(), c.network);
    const int h = c.network ? CLoginDlg::kHeightWithNetwork : CLoginDlg::kHeightWithoutNetwork;
    EXPECT_EQ(dlg->height(), h);
    // These two elements have fixed heights, so they must be set along with the window or they
    // would no longer fit it.
    EXPECT_EQ(Find<CControlUI>("Ver")->GetFixedHeight(), h);
    EXPECT_EQ(Find<CControlUI>("flash")->GetFixedHeight(), h);
  }
}

TEST_F(LoginDlgTest, TypedNetworkSettingsAreWrittenAsTheyChange) {
  // Set before Open, because the window fills its fields from the record when it is created.
  par->ip[0] = 10, par->ip[1] = 1, par->ip[2] = 2, par->ip[3] = 3;
  Open();
  EXPECT_EQ(Find<CEditUI>("login_net_ip0")->GetText(), "10");
  EXPECT_EQ(Find<CEditUI>("LoginNetPort")->GetText(), "6000");
  Type("login_net_ip0", "192");
  Type("login_net_ip3", "77");
  Type("LoginNetPort", "7001");
  // Nothing was confirmed: typing alone must have changed the record.
  EXPECT_EQ(par->ip[0], 192);
  EXPECT_EQ(par->ip[3], 77);
  EXPECT_EQ(par->port, 7001);
  // The x is dropped and typing goes on, so the field holds 99 and not just the first 9.
  Type("login_net_ip1", "9x9");  // digits only, at most three
  EXPECT_EQ(par->ip[1], 99);
  EXPECT_LE(Find<CEditUI>("login_net_ip2")->GetMaxChar(), 3);
}

TEST_F(LoginDlgTest, RememberedPasswordsAreThoseTypedWhenTheBoxIsSwitchedOn) {
  Open();
  Type("LoginNetPass", "123456");
  Type("LoginPassword", "first");
  EXPECT_TRUE(par->rememberedLoginPassword.Empty()) << "nothing is kept unasked";
  // Ticking the box is what copies both typed passwords into the record; no confirmation is
  // needed.
  Check("LoginRememberPass", true);
  EXPECT_EQ(par->rememberPassword, 1);
  // Reading back through ReadScrambled gives the typed text, while the raw field compared below
  // must differ from it. Together they show that the stored form is scrambled yet reversible.
  EXPECT_EQ(ReadScrambled(par->netPassword), u"123456");
  EXPECT_EQ(ReadScrambled(par->rememberedLoginPassword), u"first");
  EXPECT_FALSE(par->netPassword.Equals(u"123456")) << "stored scrambled";

  // Switching the box off must erase both stored passwords at once, not merely stop later updates.
  Check("LoginRememberPass", false);
  EXPECT_TRUE(par->netPassword.Empty());
  EXPECT_TRUE(par->rememberedLoginPassword.Empty());
  Type("LoginNetPass", "654321");
  Type("LoginPassword", "second");
  Check("LoginRememberPass", true);
  EXPECT_EQ(ReadScrambled(par->netPassword), u"654321");
  EXPECT_EQ(ReadScrambled(par->rememberedLoginPassword), u"second");

  // Next time the window fills them in.
  dlg.reset();
  // The old window is gone, so the record is the only place these texts can come from.
  Open();
  EXPECT_EQ(Find<CEditUI>("LoginNetPass")->GetText(), "654321");
  EXPECT_EQ(Find<CEditUI>("LoginPassword")->GetText(), "second");
  EXPECT_TRUE(Find<CCheckBoxUI>("LoginRememberPass")->GetCheck());

  // While the box is on, a key typed anew is the one kept (the next start offers the key this
  // login used, not the one of the day the box was ticked).
  Type("LoginNetPass", "777777");
  Type("LoginPassword", "third");
  EXPECT_EQ(ReadScrambled(par->netPassword), u"777777");
  EXPECT_EQ(ReadScrambled(par->rememberedLoginPassword), u"third");
}

// Longer input is cut before the comparison: the 19 typed characters ending in XYZ match the
// stored 16, while 15 characters do not. Case counts, and an empty stored password admits only
// empty input.
TEST_F(LoginDlgTest, TheOperatorPasswordIsCheckedOnItsFirst16Characters) {
  struct Case {
    const char* stored;  // set through the change-password action
    const char* typed;
    bool admitted;
  };
  const Case cases[] = {
      {"", "", true},
      {"", "anything", false},
      {"chair", "chair", true},
      {"chair", "Chair", false},
      {"0123456789abcdef", "0123456789abcdefXYZ", true},  // only 16 count
      {"0123456789abcdef", "0123456789abcde", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.typed);
    operatorpass::Store(*par, QString::fromLatin1(c.stored));
    // The recorder is shared by all cases, so without this the message of a refused case would be
    // counted in the next one.
    dialogs.calls.clear();
    Open();
    Type("LoginPassword", QString::fromLatin1(c.typed));
    // A known network password lets the admitted cases check that the window still hands it out
    // after closing.
    Type("LoginNetPass", "abc");
    dlg->Confirm();
    // A refusal leaves the window open with exactly one message, so the operator can try again; an
    // admission closes it silently.
    EXPECT_EQ(dlg->IsClosed(), c.admitted);
    EXPECT_EQ(dialogs.CountOf("message"), c.admitted ? 0 : 1);
    if (c.admitted)
      EXPECT_EQ(dlg->NetPassword(), "abc");
    else
      EXPECT_EQ(dialogs.Last("message")->text, dlg->GetText("strLoginPassError"));
    dlg.reset();
  }
}

TEST_F(LoginDlgTest, ThePasswordIsStoredAsASaltedDigestAndChangedOnlyWithTheOldOne) {
  Open();
  // Nothing has been stored yet, so the empty text counts as the old password.
  EXPECT_TRUE(dlg->ChangePassword("", "s3cret!", "s3cret!"));
  const QString stored = QString::fromStdU16String(par->loginPassword.Str());
  EXPECT_TRUE(operatorpass::IsDigest(stored));
  EXPECT_LE(stored.size(), 31);
  EXPECT_FALSE(stored.contains("s3cret")) << "never the password itself";
  // Stores the same password again: the text must differ from the first one although both admit
  // the same input, so stored texts cannot be compared to tell whether two passwords are equal.
  operatorpass::Store(*par, "s3cret!");
  EXPECT_NE(QString::fromStdU16String(par->loginPassword.Str()), stored)
      << "a fresh salt each time";

  // Two separate reasons to refuse: a wrong old password, then a right one whose new password and
  // repetition differ ("new" and "neu").
  EXPECT_FALSE(dlg->ChangePassword("wrong", "new", "new"));
  EXPECT_FALSE(dlg->ChangePassword("s3cret!", "new", "neu"));
  EXPECT_TRUE(operatorpass::Check(*par, "s3cret!")) << "refused changes keep the old password";
  EXPECT_TRUE(dlg->ChangePassword("s3cret!", "new", "new"));
  EXPECT_TRUE(operatorpass::Check(*par, "new"));
  EXPECT_FALSE(operatorpass::Check(*par, "s3cret!"));
  // A block from a program that kept the text itself still admits its operator.
  par->loginPassword.SetUtf8("plain");
  EXPECT_TRUE(operatorpass::Check(*par, "plain"));
}

TEST_F(LoginDlgTest, CancelAndKeys) {
  struct Case {
    const char* how;
    // Takes the window as an argument because each case opens its own; a captured one would be
    // gone by the next round.
    std::function<void(CLoginDlg&)> act;
    bool closes;
  };
  // The three ways of closing must all end as a cancelled login. Enter is the counterexample: that
  // key alone must leave the window open.
  const Case cases[] = {
      {"closebtn", [](CLoginDlg& d) { d.SendNotify(d.FindControl("closebtn"), "click"); }, true},
      {"Escape", [](CLoginDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, true},
      {"close command", [](CLoginDlg& d) { d.SendSysCommand(SysCommand::Close); }, true},
      {"Enter", [](CLoginDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Open();
    c.act(*dlg);
    // Lets queued notices run before the state is read, since a close may not take effect inside
    // the call itself.
    Drain();
    EXPECT_EQ(dlg->IsClosed(), c.closes);
    // The close code is checked only for cases that close, as an open window has no result yet.
    if (c.closes) {
      EXPECT_EQ(dlg->GetCloseCode(), CLoginDlg::kCancelled);
    }
    dlg.reset();
  }
}

}  // namespace
