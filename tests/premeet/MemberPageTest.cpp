// The member window's page as the operator drives it: add, edit, save, delete, discard, the
// selection while editing, photos, the card and the choice lists.
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "MemberFixture.h"
#include "ModalHelper.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "premeet/CMemListCustomDlg.h"
#include "premeet/CPreMtMemberPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetMember.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CPictureCache.h"

namespace {

// Drives the window through the control names of the skin, as the operator would. The first call
// of page(), win() or any helper built on them makes the window, so members have to be in the
// table by then.
class MemberPageTest : public MemberTest {
 protected:
  CPreMtMemberPage1* page() { return frame->Page(); }
  CPremeetMember* win() { return frame->Window(); }
  template <class T = CControlUI>
  T* control(const char* name) {
    T* c = win()->FindControl<T>(QString::fromLatin1(name));
    // Records a missing control but still returns null, so helpers that use the result directly
    // rely on the name being right.
    EXPECT_TRUE(c) << name;
    return c;
  }
  void click(const char* name) {
    auto* b = control<CButtonUI>(name);
    ASSERT_TRUE(b);
    // Qt ignores click() on a disabled button, so without this check a test would go on as if the
    // button had worked.
    ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
    b->click();
    // Runs the events that the click has posted, so that the checks after it see the finished
    // state.
    Drain();
  }
  bool enabled(const char* name) { return control(name)->IsEnabled(); }
  // Clears the field and then sends real key events, so the edit reacts to each key as it does to
  // the operator. With an empty text the field is simply left empty.
  void type(const char* edit, const QString& text) {
    auto* e = control<CEditUI>(edit);
    e->clear();
    QTest::keyClicks(e, text);
  }
  QString text(const char* name) { return control(name)->GetText(); }
  void tick(int row, bool on = true) {
    // Setting the box does not tell the page; RowClicked does, and the buttons then follow the
    // ticks.
    page()->Row(row)->SetCheck(0, on);
    page()->RowClicked(row);
  }
  QString lastMessage() {
    // Gives an empty text when no message box has been shown yet.
    return frame->Messages().isEmpty() ? QString() : frame->Messages().back();
  }
  QString mainText(const char* key) { return frame->GetText(QString::fromLatin1(key)); }
  int rows() { return page()->List()->GetCount(); }
};

TEST_F(MemberPageTest, TheListShowsTheMembersInNumberOrderWithFiveColumns) {
  // The higher number is put in first, so the order of the rows cannot come from the order of
  // entry: member 3 must be row 0 and member 12 row 1.
  frame->PutMember(12, QStringLiteral("Lin Wei"), QStringLiteral("Trade"));
  frame->PutMember(3, QStringLiteral("Ada Lovelace"), QStringLiteral("Science"));
  SetMemberText(frame->Par().members[3].workPlace, QStringLiteral("Analytical Society"));
  SetMemberText(frame->Par().members[3].post, QStringLiteral("Chair"));
  SetMemberText(frame->Par().members[5].name,
                QStringLiteral("free entry"));  // no number: not listed
  ASSERT_EQ(rows(), 2);
  const QStringList expected = {QStringLiteral("3"), QStringLiteral("Ada Lovelace"),
                                QStringLiteral("Science"), QStringLiteral("Analytical Society"),
                                QStringLiteral("Chair")};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(page()->Row(0)->GetText(c), expected[c]);
  EXPECT_EQ(page()->Row(1)->GetText(0), QStringLiteral("12"));
  EXPECT_EQ(page()->RowNumber(1), 12);
  // State 6: only add.
  EXPECT_TRUE(enabled("mtmbrdat_btn_unit_add"));
  // With no member selected there is nothing to edit, delete or save, and the name field and the
  // photo button are locked as well.
  for (const char* b :
       {"mtmbrdat_btn_unit_edit", "mtmbrdat_btn_unit_del", "mtmbrdat_btn_unit_saving_change",
        "mtmbrdat_btn_unit_discard_change", "mtmbrdat_unit_name", "mtmbrdat_btn_unit_phone_set"})
    EXPECT_FALSE(enabled(b)) << b;
  // The card shows the placeholders until a member is shown.
  EXPECT_EQ(text("mtmbrdat_lab_unit_name"), mainText("strUnitName"));
  // The two tabs switch the pages.
  auto* tabs = control<CTabLayoutUI>("hallswitch");
  click("opt_meet_memeber_group");
  EXPECT_EQ(tabs->GetCurSel(), 1);
  click("opt_meet_member_info");
  EXPECT_EQ(tabs->GetCurSel(), 0);
}

TEST_F(MemberPageTest, AddProposesTheFirstFreeNumberAndKeepsTheShownMemberAsTemplate) {
  // The gap at 3 shows that the first free number is proposed, not the one after the highest,
  // which would be 5.
  for (int n : {1, 2, 4})
    frame->PutMember(n, QStringLiteral("Member %1").arg(n), QStringLiteral("Trade"));
  SetMemberText(frame->Par().members[2].workPlace, QStringLiteral("Ministry"));
  page()->List()->SelectItem(1);  // member 2
  Drain();
  click("mtmbrdat_btn_unit_add");
  EXPECT_EQ(text("mtmbrdat_edt_unit_sn"), QStringLiteral("3"));
  EXPECT_EQ(text("mtmbrdat_edt_seat"), QStringLiteral("3"));
  EXPECT_EQ(text("mtmbrdat_edt_unit_wherework"), QStringLiteral("Ministry"))
      << "template fields stay";
  EXPECT_EQ(page()->List()->GetCurSel(), -1);
  // The photo is not part of the template: the new member starts with the default picture even
  // though most other fields are carried over.
  EXPECT_TRUE(page()->ShowsDefaultPhoto());
  type("mtmbrdat_unit_name", QStringLiteral("Omar Haddad"));
  EXPECT_EQ(text("mtmbrdat_lab_unit_name"), QStringLiteral("Omar Haddad")) << "live card";
  click("mtmbrdat_btn_unit_saving_change");

  const _tagUnitMemberProp& m = frame->Par().members[3];
  EXPECT_EQ(MemberText(m.number), QStringLiteral("3"));
  EXPECT_EQ(MemberText(m.name), QStringLiteral("Omar Haddad"));
  EXPECT_EQ(MemberText(m.workPlace), QStringLiteral("Ministry"));
  EXPECT_EQ(int(m.seatNumber), 3);
  ASSERT_EQ(rows(), 4);
  // With 1, 2, 3 and 4 in use, number 3 is row 2, because rows count from 0.
  EXPECT_EQ(page()->RowNumber(2), 3) << "the new row sits in number order";
  EXPECT_EQ(page()->List()->GetCurSel(), 2);
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), 1);
  EXPECT_FALSE(page()->IsEditing());
  EXPECT_FALSE(enabled("mtmbrdat_btn_unit_saving_change"));
}

TEST_F(MemberPageTest, NumbersThatCannotBeSavedAreRefusedAndNothingChanges) {
  frame->PutMember(1, QStringLiteral("One"));
  frame->PutMember(2, QStringLiteral("Two"));
  struct Case {
    QString typed;
    const char* messageKey;
    const char* skin;
  };
  // One case for each reason: no number, a number in use, and one on either side of the valid
  // range. The range text comes from the member window's own skin, the other two from the main
  // one.
  const Case cases[] = {
      {QString(), "strSnIsNull", "Main.xml"},
      {QStringLiteral("2"), "strSnEqu", "Main.xml"},
      {QStringLiteral("0"), "strSnRange", "MeetMember.xml"},
      {QStringLiteral("600"), "strSnRange", "MeetMember.xml"},
  };
  // Add is clicked once for all cases. Every refusal leaves the edit open, so the next number is
  // typed into the same form.
  click("mtmbrdat_btn_unit_add");
  type("mtmbrdat_unit_name", QStringLiteral("Intruder"));
  for (const Case& c : cases) {
    type("mtmbrdat_edt_unit_sn", c.typed);
    click("mtmbrdat_btn_unit_saving_change");
    EXPECT_EQ(lastMessage(),
              SkinText(QString::fromLatin1(c.skin), QString::fromLatin1(c.messageKey)))
        << c.typed.toStdString();
    EXPECT_TRUE(page()->IsEditing()) << "the edit stays open";
  }
  // Number 2 was typed with the name "Intruder", so this shows that the refused save has not
  // touched the member who holds it.
  EXPECT_EQ(MemberText(frame->Par().members[2].name), QStringLiteral("Two"));
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), 0);
}

TEST_F(MemberPageTest, WithAllNumbersTakenAddProposesNoneAndTheSaveIsRefused) {
  // Takes every number from 1 to 512. With none free, the field stays empty and the save fails for
  // the same reason as a number the operator left out.
  for (int n = 1; n <= 512; ++n) frame->PutMember(n, QStringLiteral("M%1").arg(n));
  click("mtmbrdat_btn_unit_add");
  EXPECT_TRUE(text("mtmbrdat_edt_unit_sn").isEmpty());
  type("mtmbrdat_unit_name", QStringLiteral("One too many"));
  click("mtmbrdat_btn_unit_saving_change");
  EXPECT_EQ(lastMessage(), mainText("strSnIsNull"));
  EXPECT_EQ(rows(), 512);
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), 0);
}

TEST_F(MemberPageTest, AnEditMayNotMoveAMemberOntoAnotherOnesNumber) {
  frame->PutMember(1, QStringLiteral("One"));
  frame->PutMember(2, QStringLiteral("Two"));
  page()->List()->SelectItem(0);
  click("mtmbrdat_btn_unit_edit");
  type("mtmbrdat_edt_unit_sn", QStringLiteral("2"));
  click("mtmbrdat_btn_unit_saving_change");
  EXPECT_EQ(lastMessage(), mainText("strSnEqu"));
  EXPECT_EQ(MemberText(frame->Par().members[2].name), QStringLiteral("Two"));
  // To a free number the member moves, its old entry freed.
  type("mtmbrdat_edt_unit_sn", QStringLiteral("7"));
  // Continues the edit that was refused above, so Edit is not clicked again.
  click("mtmbrdat_btn_unit_saving_change");
  EXPECT_EQ(MemberText(frame->Par().members[7].name), QStringLiteral("One"));
  EXPECT_FALSE(CPreMtMemberTable::InUse(frame->Par(), 1));
  ASSERT_EQ(rows(), 2);
  // Only the order has changed, not the count: member 2 is now row 0 and the moved member 7 comes
  // after it.
  EXPECT_EQ(page()->RowNumber(1), 7);
}

TEST_F(MemberPageTest, DeletingTickedRowsRemovesMembersAndPhotosAndSelectsTheRowAbove) {
  const QString picture =
      WritePicture(QDir(frame->dir.path()).filePath(QStringLiteral("p.png")), Qt::red);
  // Every member gets a picture, in the database and in the record, so that the deletion can be
  // checked on both the removed and the kept ones.
  for (int n = 1; n <= 6; ++n) {
    frame->PutMember(n, QStringLiteral("Member %1").arg(n));
    ASSERT_TRUE(frame->db.Photos().StoreFile(picture.toStdString(),
                                             CPreMtMemberTable::PictureName(n).toStdString()));
    SetMemberText(frame->Par().members[n].photo, CPreMtMemberTable::PictureName(n));
  }
  // These are rows, not numbers: rows 2, 3 and 5 hold members 3, 4 and 6.
  tick(2);
  tick(3);
  tick(5);
  EXPECT_TRUE(enabled("mtmbrdat_btn_unit_del"));
  frame->dialogs.messageAnswers = {IDNO};
  click("mtmbrdat_btn_unit_del");
  EXPECT_EQ(rows(), 6) << "No keeps everything";

  frame->dialogs.messageAnswers = {IDYES};
  click("mtmbrdat_btn_unit_del");
  EXPECT_EQ(frame->Messages().back(), mainText("main_txt_del"));
  ASSERT_EQ(rows(), 3);
  for (int n : {3, 4, 6}) {
    EXPECT_FALSE(CPreMtMemberTable::InUse(frame->Par(), n)) << n;
    EXPECT_FALSE(frame->db.Photos().Exists(CPreMtMemberTable::PictureName(n).toStdString())) << n;
    // Deleting frees the entry without wiping the record, so code that reads the table must ask
    // InUse and not look at the name.
    EXPECT_EQ(MemberText(frame->Par().members[n].name), QStringLiteral("Member %1").arg(n))
        << "other bytes stay";
  }
  for (int n : {1, 2, 5})
    EXPECT_TRUE(frame->db.Photos().Exists(CPreMtMemberTable::PictureName(n).toStdString()));
  // The first deleted row was 2, so the selection moves to row 1, which still holds member 2.
  // Members 1, 2 and 5 remain.
  EXPECT_EQ(page()->List()->GetCurSel(), 1) << "the row above the first deleted one";
  EXPECT_EQ(text("mtmbrdat_unit_name"), QStringLiteral("Member 2"));
  EXPECT_FALSE(enabled("mtmbrdat_btn_unit_del")) << "no box is ticked any more";
  // Three members went, but the main window is told once.
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), 1);

  // Deleting the first row selects the last one.
  tick(0);
  frame->dialogs.messageAnswers = {IDYES};
  click("mtmbrdat_btn_unit_del");
  ASSERT_EQ(rows(), 2);
  // Row 0 has no row above it. Members 2 and 5 are left, so the last row is 1.
  EXPECT_EQ(page()->List()->GetCurSel(), 1);
}

TEST_F(MemberPageTest, ASavedPhotoComesFromTheDatabaseAndSurvivesItsSourceFile) {
  frame->PutMember(1, QStringLiteral("Ada"));
  const QString source =
      WritePicture(QDir(frame->dir.path()).filePath(QStringLiteral("ada.png")), Qt::blue);
  page()->List()->SelectItem(0);
  click("mtmbrdat_btn_unit_edit");
  frame->dialogs.fileAnswers = {source};
  click("mtmbrdat_btn_unit_phone_set");
  // Until the save, the page shows the chosen file itself; the member's record gets the database
  // name only with the save.
  EXPECT_EQ(page()->ShownPhoto(), source);
  EXPECT_TRUE(enabled("mtmbrdat_btn_unit_saving_change"));
  click("mtmbrdat_btn_unit_saving_change");
  const std::string stored = CPreMtMemberTable::PictureName(1).toStdString();
  EXPECT_EQ(MemberText(frame->Par().members[1].photo), CPreMtMemberTable::PictureName(1));
  const int64_t size = frame->db.Photos().Size(stored);
  // The stored picture has the size of the file, so it has been copied and not converted.
  EXPECT_EQ(size, QFileInfo(source).size());

  ASSERT_TRUE(QFile::remove(source));
  // With the file deleted and the cache emptied, the picture can only come from the database.
  CPictureCache::Instance().Clear();
  // Moves the selection away and back, so that the page is filled again from the record.
  page()->List()->SelectItem(-1);
  page()->List()->SelectItem(0);
  Drain();
  EXPECT_FALSE(page()->ShowsDefaultPhoto());
  EXPECT_FALSE(CPictureCache::Instance().Get(page()->ShownPhoto()).isNull());

  // Saving twice without a change keeps the stored picture.
  for (int i = 0; i < 2; ++i) {
    // The second pass types the text that the first one has saved. Neither touches the photo,
    // which by now has no source file left from which it could be stored again.
    click("mtmbrdat_btn_unit_edit");
    type("mtmbrdat_edt_unit_post", QStringLiteral("Chair"));
    click("mtmbrdat_btn_unit_saving_change");
  }
  EXPECT_EQ(frame->db.Photos().Size(stored), size);

  // Removing the photo and saving deletes the stored picture.
  click("mtmbrdat_btn_unit_edit");
  click("mtmbrdat_btn_unit_phone_clr");
  EXPECT_TRUE(page()->ShowsDefaultPhoto());
  click("mtmbrdat_btn_unit_saving_change");
  // The stored picture and the name in the record go together, so the record does not point to a
  // picture that is gone.
  EXPECT_FALSE(frame->db.Photos().Exists(stored));
  EXPECT_TRUE(frame->Par().members[1].photo.Empty());
}

TEST_F(MemberPageTest, AFileThatIsNoPictureIsRefusedAndNothingIsStored) {
  frame->PutMember(1, QStringLiteral("Ada"));
  const QString bogus = QDir(frame->dir.path()).filePath(QStringLiteral("bogus.png"));
  {
    QFile f(bogus);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is plain text, so the refusal must come from reading
    // the file and not from its suffix.
    f.write("not a picture");
  }
  page()->List()->SelectItem(0);
  click("mtmbrdat_btn_unit_edit");
  frame->dialogs.fileAnswers = {bogus};
  click("mtmbrdat_btn_unit_phone_set");
  EXPECT_EQ(lastMessage(), mainText("main_txt_exec_fail"));
  EXPECT_TRUE(page()->ShowsDefaultPhoto());
  EXPECT_FALSE(enabled("mtmbrdat_btn_unit_saving_change")) << "nothing changed";
  // The background has its own button and can be set while a member is being edited; it has to
  // refuse the same file in the same way.
  frame->dialogs.fileAnswers = {bogus};
  click("mtmbrdat_btn_unit_backimg_set");
  EXPECT_EQ(lastMessage(), mainText("main_txt_exec_fail"));
  EXPECT_FALSE(frame->db.Photos().Exists("MemberBackImage"));
  EXPECT_TRUE(frame->Par().memberCardBackground.Empty());
}

TEST_F(MemberPageTest, TheCardBackgroundIsStoredAtOnceAndTheBuiltInOneRestored) {
  const QString source =
      WritePicture(QDir(frame->dir.path()).filePath(QStringLiteral("bk.png")), Qt::green);
  EXPECT_EQ(page()->ShownCardBackground(), QStringLiteral("MeetparBk3.png"));
  frame->dialogs.fileAnswers = {source};
  click("mtmbrdat_btn_unit_backimg_set");
  // No member is selected and no save is clicked: the background belongs to the whole table and is
  // stored at once.
  EXPECT_EQ(MemberText(frame->Par().memberCardBackground), QStringLiteral("MemberBackImage"));
  EXPECT_TRUE(frame->db.Photos().Exists("MemberBackImage"));
  EXPECT_EQ(control("mtmbrdat_ver_unit_backimg")->GetBkImage(), QStringLiteral("MemberBackImage"));
  click("mtmbrdat_btn_unit_backimg_clr");
  // Clearing writes the name of the built-in picture into the record instead of emptying the
  // field, and removes the stored picture.
  EXPECT_EQ(MemberText(frame->Par().memberCardBackground), QStringLiteral("MeetparBk3.png"));
  EXPECT_FALSE(frame->db.Photos().Exists("MemberBackImage"));
}

TEST_F(MemberPageTest, ChangingTheSelectionWhileEditingAsksFirst) {
  frame->PutMember(1, QStringLiteral("One"));
  frame->PutMember(2, QStringLiteral("Two"));
  page()->List()->SelectItem(0);
  click("mtmbrdat_btn_unit_edit");
  type("mtmbrdat_unit_name", QStringLiteral("One changed"));
  frame->dialogs.messageAnswers = {IDNO};
  // The question is asked after the list has already moved, so on No the page has to set the
  // selection back to row 0 without losing the typed name.
  page()->List()->SelectItem(1);
  Drain();
  EXPECT_EQ(lastMessage(), mainText("strDiscardChange"));
  EXPECT_EQ(page()->List()->GetCurSel(), 0) << "back on the row being edited";
  EXPECT_TRUE(page()->IsEditing());
  EXPECT_EQ(text("mtmbrdat_unit_name"), QStringLiteral("One changed"));

  frame->dialogs.messageAnswers = {IDYES};
  page()->List()->SelectItem(1);
  Drain();
  EXPECT_FALSE(page()->IsEditing());
  EXPECT_EQ(text("mtmbrdat_unit_name"), QStringLiteral("Two"));
  EXPECT_EQ(text("mtmbrdat_edt_unit_sn"), QStringLiteral("2"));
  // On Yes only the form is given up. The table was never written during the edit, so the old name
  // is still there.
  EXPECT_EQ(MemberText(frame->Par().members[1].name), QStringLiteral("One")) << "discarded";
}

TEST_F(MemberPageTest, ButtonsFollowTheEditingState) {
  frame->PutMember(1, QStringLiteral("One"));
  frame->PutMember(2, QStringLiteral("Two"));
  using Names = std::vector<const char*>;
  const Names all = {"mtmbrdat_btn_unit_add",
                     "mtmbrdat_btn_unit_edit",
                     "mtmbrdat_btn_unit_del",
                     "mtmbrdat_btn_unit_saving_change",
                     "mtmbrdat_btn_unit_discard_change",
                     "mtmbrdat_unit_name",
                     "mtmbrdat_btn_unit_importdat"};
  // One action and the controls that must be enabled after it. Every name in all that is not
  // listed in on must be disabled.
  struct Step {
    const char* what;
    std::function<void()> act;
    Names on;
  };
  // The steps build on each other and must stay in this order. The tick on row 1 is never taken
  // back, so Delete stays enabled to the end, even during an edit. Save becomes available only
  // with the first change. After the discard Edit is off, because Add has cleared the selection.
  const Step steps[] = {
      {"fill", [] {}, {"mtmbrdat_btn_unit_add", "mtmbrdat_btn_unit_importdat"}},
      {"select",
       [&] { page()->List()->SelectItem(0); },
       {"mtmbrdat_btn_unit_add", "mtmbrdat_btn_unit_edit", "mtmbrdat_btn_unit_importdat"}},
      {"tick",
       [&] { tick(1); },
       {"mtmbrdat_btn_unit_add", "mtmbrdat_btn_unit_edit", "mtmbrdat_btn_unit_del",
        "mtmbrdat_btn_unit_importdat"}},
      {"edit",
       [&] { click("mtmbrdat_btn_unit_edit"); },
       {"mtmbrdat_btn_unit_del", "mtmbrdat_btn_unit_discard_change", "mtmbrdat_unit_name"}},
      {"type",
       [&] { type("mtmbrdat_unit_name", QStringLiteral("x")); },
       {"mtmbrdat_btn_unit_del", "mtmbrdat_btn_unit_saving_change",
        "mtmbrdat_btn_unit_discard_change", "mtmbrdat_unit_name"}},
      {"save",
       [&] { click("mtmbrdat_btn_unit_saving_change"); },
       {"mtmbrdat_btn_unit_add", "mtmbrdat_btn_unit_edit", "mtmbrdat_btn_unit_del",
        "mtmbrdat_btn_unit_importdat"}},
      {"add",
       [&] { click("mtmbrdat_btn_unit_add"); },
       {"mtmbrdat_btn_unit_del", "mtmbrdat_btn_unit_discard_change", "mtmbrdat_unit_name"}},
      {"discard",
       [&] { click("mtmbrdat_btn_unit_discard_change"); },
       {"mtmbrdat_btn_unit_add", "mtmbrdat_btn_unit_del", "mtmbrdat_btn_unit_importdat"}},
  };
  for (const Step& s : steps) {
    s.act();
    Drain();
    for (const char* name : all) {
      const bool expected = std::find_if(s.on.begin(), s.on.end(), [&](const char* n) {
                              // Compares the characters, since equal string literals need not
                              // share an address.
                              return std::strcmp(n, name) == 0;
                            }) != s.on.end();
      EXPECT_EQ(enabled(name), expected) << "after " << s.what << ": " << name;
    }
  }
}

TEST_F(MemberPageTest, ADelegationRemovedFromItsListEmptiesTheMembersField) {
  frame->SetList(kListDelegation, {QStringLiteral("Trade"), QStringLiteral("Science")});
  frame->PutMember(1, QStringLiteral("One"), QStringLiteral("Trade"));
  frame->PutMember(2, QStringLiteral("Two"), QStringLiteral("Science"));
  page()->List()->SelectItem(1);
  Drain();
  EXPECT_EQ(control<CComboUI>("mtmbrdat_cob_unit_delegation")->GetCurSel(), 1);

  MemberChoiceLists lists{};
  // Works on copies of the three lists, because ApplyChoiceLists has to compare the new lists with
  // what the members hold.
  for (int l = 0; l < 3; ++l) lists[std::size_t(l)] = frame->Par().customLists[l];
  CMemListCustomDlg::ParseLines(QStringLiteral("Trade\nCulture"), lists[kListDelegation]);
  page()->ApplyChoiceLists(lists);
  // "Science" is no longer in the list, so member 2 loses it; "Trade" is still there, so member 1
  // keeps it.
  EXPECT_TRUE(frame->Par().members[2].delegation.Empty());
  EXPECT_EQ(MemberText(frame->Par().members[1].delegation), QStringLiteral("Trade"));
  EXPECT_EQ(page()->Row(1)->GetText(2), QString()) << "column 2 rewritten";
  // The selected member has no delegation now, so the combo shows none and does not jump to
  // another entry.
  EXPECT_EQ(control<CComboUI>("mtmbrdat_cob_unit_delegation")->GetCurSel(), -1);
  EXPECT_EQ(control<CComboUI>("mtmbrdat_cob_unit_delegation")->GetCount(), 2);
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), 1);

  // While adding, a text that left its list gives way to the first entry.
  page()->List()->SelectItem(0);
  // Member 1 is the template, so the form starts with "Trade", which the next list no longer
  // contains.
  click("mtmbrdat_btn_unit_add");
  CMemListCustomDlg::ParseLines(QStringLiteral("Culture"), lists[kListDelegation]);
  page()->ApplyChoiceLists(lists);
  EXPECT_EQ(control<CComboUI>("mtmbrdat_cob_unit_delegation")->GetCurSel(), 0);
  // The replacement counts as a change, so the save is possible although nothing was typed.
  EXPECT_TRUE(page()->IsModified());
  click("mtmbrdat_btn_unit_saving_change");
  // Members 1 and 2 exist, so the new one was given number 3.
  EXPECT_EQ(MemberText(frame->Par().members[3].delegation), QStringLiteral("Culture"));
}

TEST_F(MemberPageTest, TheChoiceListDialogEditsACopyTakenOverOnlyWhenConfirmed) {
  frame->SetList(kListNation, {QStringLiteral("Jordan")});
  struct Run {
    std::function<void(CMemListCustomDlg&)> act;
    int delegations;
  };
  // Seventy characters, seven more than an entry keeps, so the cut to 63 can be seen both in the
  // dialog and in the saved list.
  const QString seventy(70, QLatin1Char('n'));
  const Run runs[] = {
      {[](CMemListCustomDlg& d) { d.Close(CMemListCustomDlg::kCancelled); }, 0},
      {[&](CMemListCustomDlg& d) {
         auto* edit = d.FindControl<CRichEditUI>(QStringLiteral("mlcs_rich"));
         edit->setPlainText(QStringLiteral("Trade\nScience\n") + seventy);  // as typed: notifies
         EXPECT_EQ(edit->toPlainText(), QStringLiteral("Trade\nScience\n") + seventy.left(63))
             << "shows what is kept";
         // Switches to the nation list before OK, which shows that the delegations typed before
         // are kept while another list is open.
         d.FindControl<CListUI>(QStringLiteral("mlcs_lst"))->SelectItem(1);
         EXPECT_EQ(edit->toPlainText(), QStringLiteral("Jordan")) << "the nation list unchanged";
         d.FindControl<CButtonUI>(QStringLiteral("mlcs_btn_ok"))->click();
       },
       3},
  };
  // The cancelled run comes first and must leave the count at 0; in the other order, the three
  // entries of the confirmed run would already be there.
  for (const Run& r : runs) {
    bool seen = false;
    // Set before the click, which returns only when the dialog has closed. The flag shows that the
    // dialog really appeared, since otherwise the checks inside the handler would be passed over
    // in silence.
    WhenModal<CMemListCustomDlg>([&](CMemListCustomDlg& d) {
      seen = true;
      r.act(d);
    });
    click("mtmbrdat_btn_custom_list");
    EXPECT_TRUE(seen);
    EXPECT_EQ(int(frame->Par().customLists[kListDelegation].count), r.delegations);
    EXPECT_EQ(int(frame->Par().customLists[kListNation].count), 1);
  }
  // Positions count from 0, so 2 is the third line, the one that was cut.
  EXPECT_EQ(CPreMtMemberTable::Entry(frame->Par().customLists[kListDelegation], 2),
            seventy.left(63));
  EXPECT_EQ(control<CComboUI>("mtmbrdat_cob_unit_delegation")->GetCount(), 3) << "combos refilled";
}

}  // namespace
