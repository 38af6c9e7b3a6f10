// The routing table of the private window messages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeShell.h"
#include "app/CMessageRouter.h"
#include "comm/WindowMessages.h"
#include "data/HallSnapshot.h"

namespace {

using S = WorkSlot;

class RouterTest : public ::testing::Test {
 protected:
  // Gives the slots whose fake window recorded the message, in slot order, so the result compares
  // directly with a list written in that order. A window that got the message twice still appears
  // once; a test that cares about the number asks Count instead.
  std::vector<S> Receivers(uint32_t message) {
    std::vector<S> out;
    for (int i = 0; i < kWorkSlotCount; ++i)
      if (shell.windows[size_t(i)].Count(message) > 0) out.push_back(S(i));
    return out;
  }
  // Empties the records of the work windows only. What the popup recorded stays, so its count runs
  // on through a test.
  void Clear() {
    for (auto& w : shell.windows) w.posted.clear();
  }

  // Has to stay above the router: members are initialized in the order of their declaration, and
  // the router's initializer uses the shell.
  FakeShell shell;
  CMessageRouter router{shell, shell};
};

TEST_F(RouterTest, ForwardsToTheListedWindowsThatExist) {
  struct Case {
    uint32_t message;
    std::vector<S> to;  // in slot order
  };
  // Each row gives the full set of receivers, so a window too many fails as surely as one too few.
  // An empty list means that the router knows the message, and Route returns true, but no work
  // window gets it.
  const Case cases[] = {
      {UM_HALL_SIZE, {S::SignIn, S::Vote, S::Meet}},
      {UM_MEETING_AGENDAS_CHANGED, {S::Premeet, S::Hall, S::Report, S::SignIn, S::Vote, S::Meet}},
      {UM_UNITS_CHANGED, {S::Premeet, S::Hall, S::Report, S::SignIn, S::Vote, S::Meet}},
      {UM_SIGN_ITEMS_CHANGED, {S::Premeet, S::Report, S::SignIn, S::Vote, S::Meet}},
      {UM_VOTE_ITEMS_CHANGED, {S::Premeet, S::Report, S::SignIn, S::Vote, S::Meet}},
      {UM_SIGN_ITEM_STATE, {S::Premeet, S::Report, S::SignIn, S::Vote, S::Meet}},
      {UM_WORK_MODE, {S::Report, S::SignIn, S::Vote, S::Meet, S::ConfigAddr}},
      {UM_MEETING_INFO_CHANGED, {}},
      {UM_PROJECTION_ITEMS_CHANGED, {}},
  };
  shell.OpenAll();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Clear();
    EXPECT_TRUE(router.Route(c.message, 0, 77));
    EXPECT_EQ(Receivers(c.message), c.to);
  }
  // Windows that do not exist are skipped.
  Clear();
  // Takes back what OpenAll did, then lets a single window exist. The same message that reached
  // six windows above now reaches one.
  shell.exists.fill(false);
  shell.exists[size_t(S::Meet)] = true;
  router.Route(UM_UNITS_CHANGED, 0, 0);
  EXPECT_EQ(Receivers(UM_UNITS_CHANGED), std::vector<S>{S::Meet});
  // The return value tells an unknown message from a known one without receivers: both leave the
  // windows untouched, but only the unknown one gives false.
  EXPECT_FALSE(router.Route(0x7777, 0, 0)) << "not a routed message";
}

TEST_F(RouterTest, StateChangesNeverReturnToTheirSender) {
  shell.OpenAll();
  struct Case {
    uint32_t message;
    S sender;
  };
  // The last row sends the sign-in state from the Premeet window, which shows that the window left
  // out is chosen by the sender's id and not by the kind of message.
  for (const Case& c : {Case{UM_SIGN_ITEM_STATE, S::SignIn}, Case{UM_VOTE_ITEM_STATE, S::Vote},
                        Case{UM_MEETING_AGENDA_STATE, S::Meet}, Case{UM_WORK_MODE, S::Vote},
                        Case{UM_SIGN_ITEM_STATE, S::Premeet}}) {
    SCOPED_TRACE(c.message);
    Clear();
    // The sender travels as wParam. Report is the sender in no row, so it has to get exactly one
    // copy each time, with that id still in it.
    router.Route(c.message, shell.Id(c.sender), 5);
    EXPECT_EQ(shell.W(c.sender).Count(c.message), 0);
    EXPECT_EQ(shell.W(S::Report).Count(c.message), 1);
    EXPECT_EQ(shell.W(S::Report).posted.back().wParam, shell.Id(c.sender))
        << "parameters unchanged";
  }
}

TEST_F(RouterTest, MembersChangedRefreshesTheStoredAgendasAndReloadsTheWindows) {
  QTemporaryDir dir;
  ASSERT_TRUE(shell.db.Open(QDir(dir.path()).filePath("Zel.acs").toStdString()));
  _tagPar& par = shell.Par();
  par.members[7].number.SetUtf8("7");
  par.members[7].name.SetUtf8("Ada Lovelace");
  auto agenda = NewRecord<_tagMeetAgendar>();
  agenda->sn.SetUtf8("1");
  // The slot carries the same member number as the table, "7", but an outdated name. The number is
  // what links the two, and the refresh replaces the name by it.
  agenda->slots[3].member.number.SetUtf8("7");
  agenda->slots[3].member.name.SetUtf8("old name");
  ASSERT_TRUE(shell.db.Meetings().Save(*agenda));
  par.defaultAgenda.slots[4].member.number.SetUtf8("7");
  par.defaultAgenda.slots[4].member.name.SetUtf8("stale");

  shell.OpenAll();
  router.Route(UM_MEMBERS_CHANGED, 0, 0);

  // Loaded into a fresh record, so the check reads what the database holds and not the object
  // saved above.
  auto stored = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(shell.db.Meetings().Load(std::string_view("1"), *stored));
  EXPECT_EQ(stored->slots[3].member.name.Utf8(), "Ada Lovelace");
  EXPECT_EQ(par.defaultAgenda.slots[4].member.name.Utf8(), "Ada Lovelace")
      << "the live map's default agenda follows the member table too";
  // Among the work windows only Hall gets the message itself. The meeting windows get
  // UM_RELOAD_MEETING instead, and Hall gets both.
  EXPECT_EQ(Receivers(UM_MEMBERS_CHANGED), std::vector<S>{S::Hall});
  EXPECT_EQ(shell.popup.Count(UM_MEMBERS_CHANGED), 1) << "the unit popup's card follows";
  EXPECT_EQ(Receivers(UM_RELOAD_MEETING),
            (std::vector<S>{S::Premeet, S::Hall, S::Report, S::SignIn, S::Vote, S::Meet}));
  // The temporary folder is a local and goes at the end of this body, while the shell belongs to
  // the fixture and lives longer. Closing here releases the database file before its folder is
  // removed.
  shell.db.Close();
}

TEST_F(RouterTest, AHallBackgroundIsStoredNamedAndForwardedWithItsParameters) {
  QTemporaryDir dir;
  ASSERT_TRUE(shell.db.Open(QDir(dir.path()).filePath("Zel.acs").toStdString()));
  const QString picture = QDir(dir.path()).filePath("hall.png");
  {
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64, 'p'));
  }
  shell.OpenAll();
  // lParam carries the address of the QString itself, so the string must stay alive through the
  // call and through the comparison of the pointers below.
  router.Route(UM_HALL_BACKGROUND, 3, reinterpret_cast<intptr_t>(&picture));
  EXPECT_EQ(QString::fromStdU16String(shell.Par().hallBackground.Str()), picture);
  // The picture is filed under its full path, and its size equals the 64 bytes written above.
  EXPECT_EQ(shell.db.Photos().Size(picture.toStdString()), 64);
  EXPECT_EQ(Receivers(UM_HALL_BACKGROUND), (std::vector<S>{S::SignIn, S::Vote, S::Meet}));
  const Posted& p = shell.W(S::Meet).posted.back();
  EXPECT_EQ(p.wParam, 3u) << "forwarded with the same parameters";
  EXPECT_EQ(p.lParam, reinterpret_cast<intptr_t>(&picture));

  // The hall window's "no background" is an empty name: the field goes with it.
  const QString none;
  router.Route(UM_HALL_BACKGROUND, 0, reinterpret_cast<intptr_t>(&none));
  EXPECT_TRUE(shell.Par().hallBackground.Empty());
  // The records are not cleared between the two routes: one message from the picture and one from
  // the empty name make 2.
  EXPECT_EQ(shell.W(S::Meet).Count(UM_HALL_BACKGROUND), 2);
  shell.db.Close();
}

}  // namespace
