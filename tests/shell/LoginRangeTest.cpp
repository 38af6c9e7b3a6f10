// The login window refuses address bytes and ports out of range where they are typed, as the
// system settings window does, and never stores a clamped value.
#include <gtest/gtest.h>

#include <QTest>

#include "QtTestEnv.h"
#include "app/CLoginDlg.h"
#include "data/MeetRecords.h"
#include "toolkit/CEditUI.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CToolkit.h"

namespace {

TEST(LoginRange, OutOfRangeValuesAreRefusedAndTheStoredOnesComeBack) {
  CToolkit::SetSkinFolder(SourceSkinFolder());
  CScriptedDialogs dialogs;
  CToolkit::SetDialogs(&dialogs);
  CLoginDlg::SetControlKeyProbe([] { return false; });
  auto par = NewRecord<_tagPar>();
  par->ip[0] = 10, par->ip[1] = 1, par->ip[2] = 2, par->ip[3] = 3;
  par->port = 6000;
  struct Case {
    const char* edit;
    const char* typed;
    bool finish;        // Return after typing
    const char* box;    // expected box text, null: none
    const char* shown;  // the edit afterwards
  };
  const Case cases[] = {
      {"login_net_ip2", "300", false, "Enter a number from 0 to 255",
       "30"},  // "3" and "30" were taken
      {"login_net_ip2", "255", false, nullptr, "255"},
      // Each key stores what is valid so far: the last accepted value is 7000.
      {"LoginNetPort", "70000", false, "Enter a number from 1 to 65535", "7000"},
      {"LoginNetPort", "0", true, "Enter a number from 1 to 65535", "7000"},
      {"LoginNetPort", "", true, nullptr, "7000"},
      {"LoginNetPort", "6100", true, nullptr, "6100"},
  };
  {
    CLoginDlg dlg(*par);
    ASSERT_TRUE(dlg.Create(nullptr, {}, WindowKind::Dialog));
    dlg.show();
    Drain();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
      dialogs.calls.clear();
      auto* e = dlg.FindControl<CEditUI>(QString::fromLatin1(c.edit));
      ASSERT_NE(e, nullptr);
      e->clear();
      QTest::keyClicks(e, QString::fromLatin1(c.typed));
      if (c.finish) QTest::keyClick(e, Qt::Key_Return);
      Drain();
      EXPECT_EQ(dialogs.CountOf(QStringLiteral("message")), c.box ? 1 : 0);
      if (c.box) {
        EXPECT_EQ(dialogs.Last(QStringLiteral("message"))->text, QString::fromLatin1(c.box));
      }
      EXPECT_EQ(e->GetText(), QString::fromLatin1(c.shown));
    }
  }
  EXPECT_EQ(par->ip[2], 255);
  EXPECT_EQ(par->port, 6100);
  CToolkit::SetDialogs(nullptr);
  CLoginDlg::SetControlKeyProbe(nullptr);
}

}  // namespace
