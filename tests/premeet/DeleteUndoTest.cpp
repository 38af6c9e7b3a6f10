// Undo of the last delete in the member and agenda lists: the note offers it, Ctrl+Z or its
// button puts the stored bytes back exactly (entries, items, photos), and only once.
#include <QDir>
#include <QTest>
#include <cstring>

#include "AgendaFixture.h"
#include "MemberFixture.h"
#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "premeet/CPreMtFrmPageComm.h"
#include "premeet/CPreMtMemberPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "premeet/CPremeetMember.h"
#include "report/CStatusNote.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CEditUI.h"

namespace {

// QByteArray copies the memory here, so a snapshot keeps its value when the record changes later.
// The comparison covers the whole struct, unused bytes included.
QByteArray Bytes(const void* p, std::size_t n) {
  return QByteArray(static_cast<const char*>(p), qsizetype(n));
}

// Returns an empty array when the member has no stored photo, which is how the tests recognise a
// deleted one. It uses EXPECT because a googletest ASSERT can't be used in a function that returns
// a value.
QByteArray PhotoBytes(CPhotoTable& photos, int n) {
  const std::string name = CPreMtMemberTable::PictureName(n).toStdString();
  if (!photos.Exists(name)) return {};
  QByteArray b(qsizetype(photos.Size(name)), '\0');
  EXPECT_TRUE(photos.Read(name, b.data(), std::size_t(b.size())));
  return b;
}

// Takes a snapshot of four members and their photos, deletes two, undoes it with Ctrl+Z and
// compares all four. A second delete then shows that an expired note no longer offers the way
// back.
TEST_F(MemberTest, UndoOfADeletePutsTheMembersAndTheirPhotosBackByteForByte) {
  const QString picture =
      WritePicture(QDir(frame->dir.path()).filePath(QStringLiteral("p.png")), Qt::darkCyan);
  for (int n = 1; n <= 4; ++n) {
    frame->PutMember(n, QStringLiteral("成员 %1").arg(n), QStringLiteral("D"));
    // Alternates 1, 0, 1, 0, so that neighbouring entries differ in more than name and number.
    frame->Par().members[n].sex = uint8_t(n % 2);
    ASSERT_TRUE(frame->db.Photos().StoreFile(picture.toStdString(),
                                             CPreMtMemberTable::PictureName(n).toStdString()));
    SetMemberText(frame->Par().members[n].photo, CPreMtMemberTable::PictureName(n));
  }
  std::vector<QByteArray> entries, photos;
  // Starting at 0 makes the vector index equal to the member number. Entry 0 has no photo and is
  // given an empty array.
  for (int n = 0; n <= 4; ++n) {
    entries.push_back(Bytes(&frame->Par().members[n], sizeof(_tagUnitMemberProp)));
    photos.push_back(n ? PhotoBytes(frame->db.Photos(), n) : QByteArray());
  }
  // Without photo bytes to begin with, the comparison after the undo would be empty against empty
  // and prove nothing.
  ASSERT_FALSE(photos[2].isEmpty());
  CPremeetMember* w = frame->Window();
  CPreMtMemberPage1* page = frame->Page();
  w->show();
  w->activateWindow();
  // Ctrl+Z is sent as a key press below, and keyboard shortcuts need an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));

  for (int row : {1, 2}) {  // members 2 and 3
    page->Row(row)->SetCheck(0, true);
    page->RowClicked(row);
  }
  frame->dialogs.messageAnswers = {IDYES};
  page->DeleteTicked();
  ASSERT_EQ(page->List()->GetCount(), 2);
  EXPECT_FALSE(CPreMtMemberTable::InUse(frame->Par(), 2));
  // The photo has to leave the table together with the entry.
  EXPECT_TRUE(PhotoBytes(frame->db.Photos(), 3).isEmpty());
  CStatusNote* note = page->Note();
  EXPECT_EQ(note->Text(),
            SkinText(QStringLiteral("MeetMember.xml"), QStringLiteral("mb_txt_deleted")).arg(2));
  EXPECT_TRUE(note->OffersUndo());
  EXPECT_TRUE(w->FindControl(QStringLiteral("note_undo"))->IsVisible());

  // Earlier steps may have posted this message too, so only the difference made by the undo is
  // compared.
  const int posted = frame->CountPosted(UM_MEMBERS_CHANGED);
  page->List()->setFocus();
  QTest::keyClick(page->List(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(page->List()->GetCount(), 4);
  // Members 1 and 4 were not deleted. They are compared as well, to show that the undo writes
  // nothing else.
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(Bytes(&frame->Par().members[n], sizeof(_tagUnitMemberProp)), entries[n]) << n;
    EXPECT_EQ(PhotoBytes(frame->db.Photos(), n), photos[n]) << n;
  }
  // One message for the whole undo, although two members came back.
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), posted + 1);
  EXPECT_FALSE(note->OffersUndo()) << "one undo per delete";
  EXPECT_FALSE(w->FindControl(QStringLiteral("note_undo"))->IsVisible());

  // Once the note is gone there is nothing to undo.
  page->Row(0)->SetCheck(0, true);
  page->RowClicked(0);
  frame->dialogs.messageAnswers = {IDYES};
  page->DeleteTicked();
  // Ends the note without waiting for its time to run out. Undo must then return false and leave
  // member 1 deleted.
  note->Expire();
  EXPECT_FALSE(note->Undo());
  EXPECT_FALSE(CPreMtMemberTable::InUse(frame->Par(), 1));
}

// Between the delete and the undo, number 1 is given to somebody else. The undo must not overwrite
// the newcomer with the old entry.
TEST_F(MemberTest, AnUndoLeavesANumberTakenMeanwhileAlone) {
  frame->PutMember(1, QStringLiteral("Old one"));
  frame->PutMember(2, QStringLiteral("Stays"));
  CPreMtMemberPage1* page = frame->Page();
  page->Row(0)->SetCheck(0, true);
  page->RowClicked(0);
  frame->dialogs.messageAnswers = {IDYES};
  page->DeleteTicked();
  ASSERT_FALSE(CPreMtMemberTable::InUse(frame->Par(), 1));
  frame->PutMember(1, QStringLiteral("New one"));
  // Taken after the new member is in place: this is the state that has to survive.
  const QByteArray now = Bytes(&frame->Par().members[1], sizeof(_tagUnitMemberProp));
  // Undo still returns true, although the only number it had to restore is taken.
  EXPECT_TRUE(page->Note()->Undo());
  EXPECT_EQ(Bytes(&frame->Par().members[1], sizeof(_tagUnitMemberProp)), now);
}

// Runs the same delete and undo on the schedule, vote and sign-in pages. One meeting and the vote
// are finished, so their state has to come back too.
TEST_F(AgendaTest, UndoOfADeleteStoresTheItemsAgainByteForByte) {
  frame->PutMeeting("M1", "Budget", kAgendaFinished);
  frame->PutMeeting("M2", "Elections", kAgendaNotStarted);
  auto v = NewRecord<_tagVoteAgendar>();
  v->sn.SetUtf8("V1");
  v->name.SetUtf8("表决");
  v->voteType = kVoteResolution;
  v->voterTotal = 37;
  v->state = kAgendaFinished;
  ASSERT_TRUE(frame->db.Votes().Save(*v));
  auto s = NewRecord<_tagSignAgendar>();
  s->sn.SetUtf8("S1");
  s->description.SetUtf8("Roll call");
  ASSERT_TRUE(frame->db.Signs().Save(*s));
  // Returns the raw bytes of the stored item, or an empty array if the table has none under that
  // serial number. The test relies on both: the bytes before and after, and the emptiness in
  // between.
  const auto stored = [&](int kind, const char16_t* sn) {
    QByteArray b;
    if (kind == CPreMtFrmPageComm::kSchedule) {
      auto r = NewRecord<_tagMeetAgendar>();
      if (frame->db.Meetings().Load(std::u16string_view(sn), *r)) b = Bytes(r.get(), sizeof *r);
    } else if (kind == CPreMtFrmPageComm::kVote) {
      auto r = NewRecord<_tagVoteAgendar>();
      if (frame->db.Votes().Load(std::u16string_view(sn), *r)) b = Bytes(r.get(), sizeof *r);
    } else {
      auto r = NewRecord<_tagSignAgendar>();
      if (frame->db.Signs().Load(std::u16string_view(sn), *r)) b = Bytes(r.get(), sizeof *r);
    }
    return b;
  };
  // The serial numbers in deleted are all the items stored for that page, because the loop ticks
  // every row. That is why listLeft is 0 in each case.
  struct Case {
    int kind;
    std::vector<const char16_t*> deleted;
    int listLeft;
  } cases[] = {
      {CPreMtFrmPageComm::kSchedule, {u"M1", u"M2"}, 0},
      {CPreMtFrmPageComm::kVote, {u"V1"}, 0},
      {CPreMtFrmPageComm::kSignIn, {u"S1"}, 0},
  };
  CPremeetFrame* w = frame->Window();
  for (const Case& c : cases) {
    CPreMtFrmPageComm* page = w->Page(c.kind);
    std::vector<QByteArray> before;
    // Snapshots are taken in the order of c.deleted, so before[i] belongs to deleted[i] further
    // down.
    for (const char16_t* sn : c.deleted) before.push_back(stored(c.kind, sn));
    for (int row = 0; row < page->List()->GetCount(); ++row) page->Row(row)->SetCheck(0, true);
    // One call after all the ticks is enough here; the member page is told about each row by its
    // index instead.
    page->RowClicked();
    frame->dialogs.messageAnswers = {IDYES};
    ASSERT_TRUE(page->DeleteTicked()) << c.kind;
    EXPECT_EQ(page->List()->GetCount(), c.listLeft);
    for (const char16_t* sn : c.deleted) EXPECT_TRUE(stored(c.kind, sn).isEmpty());
    ASSERT_TRUE(page->Note()->OffersUndo());
    auto* undo = w->FindControl<CButtonUI>(QStringLiteral("note_undo"));
    ASSERT_NE(undo, nullptr);
    // Uses the button, where the member test uses Ctrl+Z, so both ways to undo are covered.
    undo->click();
    for (std::size_t i = 0; i < c.deleted.size(); ++i)
      EXPECT_EQ(stored(c.kind, c.deleted[i]), before[i]) << c.kind << " item " << i;
    // The list was emptied by the delete, so its length is now exactly the number of restored
    // items.
    EXPECT_EQ(page->List()->GetCount(), int(c.deleted.size()));
    EXPECT_FALSE(page->Note()->OffersUndo());
  }
}

// The reason beside a disabled Save, and the note after a save.
TEST_F(AgendaTest, SaveSaysWhyItIsDisabledAndThatItWorked) {
  CPremeetFrame* w = frame->Window();
  w->SwitchPage(3);
  CPreMtFrmPageComm* vote = w->Page(CPreMtFrmPageComm::kVote);
  // The same label is read for the vote page and the schedule page, and its text follows whichever
  // is being edited.
  CControlUI* reason = w->FindControl(QStringLiteral("agendar_lbl_save_reason"));
  ASSERT_NE(reason, nullptr);
  EXPECT_TRUE(reason->GetText().isEmpty()) << "nothing is edited";
  // No agenda has been stored in this test, so a new vote has nowhere to take its seats from.
  vote->Add();
  EXPECT_EQ(reason->GetText(), frame->Text("ag_txt_save_needs_seats"))
      << "no meeting agenda to take the seats from";

  vote->Discard();
  CPreMtFrmPageComm* schedule = w->Page(CPreMtFrmPageComm::kSchedule);
  w->SwitchPage(1);
  // A new agenda needs no seat source, so the reason is now that nothing has been changed yet.
  schedule->Add();
  EXPECT_EQ(reason->GetText(), frame->Text("ag_txt_save_needs_change"));
  auto* serial = w->FindControl<CEditUI>(QStringLiteral("schedule_edt_meet_sn"));
  ASSERT_NE(serial, nullptr);
  // Whatever the field holds is removed first, so that the serial number is exactly M9, as the
  // saved note expects.
  serial->clear();
  QTest::keyClicks(serial, QStringLiteral("M9"));
  EXPECT_TRUE(reason->GetText().isEmpty()) << "Save is enabled";
  ASSERT_TRUE(schedule->Save());
  EXPECT_EQ(schedule->Note()->Text(), frame->Text("ag_txt_saved").arg(QStringLiteral("M9")));
}

}  // namespace
