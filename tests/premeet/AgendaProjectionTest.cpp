// The projection items page: serials, pictures in the picture table, the one item that plays at
// start, renumbering after a delete, rich text through our RTF, the editor's menu and the
// monitor choice.
#include <QDir>
#include <sys/stat.h>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "AgendaFixture.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "premeet/CPreMtFrmPage3.h"
#include "app/controls/CMenuUI.h"
#include <QMenu>
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "report/CStatusNote.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/RtfDocument.h"

namespace {
// The index given to SwitchPage; it has to match the page that ProjectionPage returns.
constexpr int kProjectionPage = 2;

// Writes an item straight into the table, past the page. Items meant to be listed must be put in
// before Open; one put in later stands for a change the page did not make itself. The number is
// the item's serial and so its key.
void PutItem(CMeetDatabase& db, int n, const char* title, bool picture, bool playAtStart,
             const std::string& rich = {}) {
  _tagProjAgendar item{};
  item.sn.SetUtf8(std::to_string(n));
  item.title.SetUtf8(title);
  item.isPhoto = picture ? 1 : 0;
  item.playAtStart = playAtStart ? 1 : 0;
  // These items name the built-in picture, so no entry in the picture table is needed for them.
  if (picture) item.path.SetUtf8("welcome.bmp");
  // A null text marks an item without rich text; a text item passes its string even when that is
  // empty.
  ASSERT_TRUE(db.Projections().Save(item, picture ? nullptr : &rich));
}

// The flag tells an item that is not in the table from one whose fields are merely blank.
struct Stored {
  _tagProjAgendar item{};
  std::string rich;
  bool found = false;
};
// Reads from the database each time, so the checks see what was saved and not what the page
// displays.
Stored Load(CMeetDatabase& db, int n) {
  Stored s;
  s.found = db.Projections().Load(std::to_string(n), s.item, &s.rich);
  return s;
}

class ProjectionPageTest : public AgendaTest {
 protected:
  // Sets w, which the other helpers use, so each test calls this before any of them.
  CPreMtFrmPage3* Open() {
    w = frame->Window();
    w->SwitchPage(kProjectionPage);
    return w->ProjectionPage();
  }
  void PlayType(int type) {
    auto* c = w->FindControl<CComboUI>(QStringLiteral("projection_cob_play_type"));
    c->setCurrentIndex(type);
    // Lets pending events run, so that the controls have followed the new type before the next
    // click.
    Drain();
  }
  void Select(CPreMtFrmPage3* page, int row) {
    // The selection is dropped first so that choosing the row is a real change even when it was
    // already current.
    page->List()->SelectItem(-1);
    page->List()->SelectItem(row);
  }
  void EditRow(CPreMtFrmPage3* page, int row) {
    Select(page, row);
    // A tick set from code is followed by RowClicked, which tells the page about it as an
    // operator's click would.
    page->Row(row)->SetCheck(0, true);
    page->RowClicked();
    ClickButton(*w, "agendar_btn_rcd_edit");
    // The tick is removed once editing has begun, so that a later command on ticked rows does not
    // include this one.
    page->Row(row)->SetCheck(0, false);
  }
  CPremeetFrame* w = nullptr;
};
}  // namespace

TEST_F(ProjectionPageTest, NewItemProposesTheNextSerialAndTheBuiltInPicture) {
  for (int n = 1; n <= 3; ++n) PutItem(frame->db, n, "Item", true, false);
  CPreMtFrmPage3* page = Open();
  ASSERT_EQ(page->List()->GetCount(), 3);
  ClickButton(*w, "agendar_btn_rcd_new");
  EXPECT_EQ(w->FindControl(QStringLiteral("projection_edt_sn"))->GetText(), QStringLiteral("4"));
  EXPECT_EQ(page->PicturePath(), QStringLiteral("welcome.bmp"));
  // One monitor: nothing to choose, only the full-screen button places the projection.
  EXPECT_EQ(w->FindControl<CComboUI>(QStringLiteral("projection_cob_scr"))->GetCount(), 0);
  EXPECT_TRUE(IsEnabled(*w, "projection_btn_full_scr"));
  ClickButton(*w, "projection_btn_full_scr");
  // The recorder starts with monitor -1, so 0 shows that the button really placed the projection.
  EXPECT_EQ(frame->projection.monitor, 0);
}

TEST_F(ProjectionPageTest, PicturesAreStoredUnderTheItemsNameExceptTheBuiltInOne) {
  CPreMtFrmPage3* page = Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  PlayType(CPreMtFrmPage3::kPlayPicture);
  EXPECT_TRUE(IsEnabled(*w, "projection_btn_load"));
  ClickButton(*w, "agendar_btn_rcd_saving");
  // The built-in picture is kept by its own name, and the next check shows that no copy of it
  // enters the picture table.
  EXPECT_EQ(MemberText(Load(frame->db, 1).item.path), QStringLiteral("welcome.bmp"));
  EXPECT_FALSE(frame->db.Photos().Exists(std::string_view("ProjectionImage1")));
  EXPECT_EQ(frame->projection.items, 1);
  EXPECT_FALSE(frame->projection.lastPicture.isEmpty());  // the built-in picture is projected

  ClickButton(*w, "agendar_btn_rcd_new");
  PlayType(CPreMtFrmPage3::kPlayPicture);
  const QString file = QDir(frame->dir.path()).filePath(QStringLiteral("stage.png"));
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(file));
  // The answers are used in order, one for each click on the load button: first a file that cannot
  // be loaded, then the real image.
  frame->dialogs.fileAnswers = {QDir(frame->dir.path()).filePath(QStringLiteral("missing.txt")),
                                file};
  ClickButton(*w, "projection_btn_load");  // not a picture
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("main_txt_exec_fail")});
  ClickButton(*w, "projection_btn_load");
  // Until the item is saved the page holds the chosen file's path. Saving stores the bytes under
  // the item's serial and puts that name in the record.
  EXPECT_EQ(page->PicturePath(), file);
  ClickButton(*w, "agendar_btn_rcd_saving");
  EXPECT_EQ(MemberText(Load(frame->db, 2).item.path), QStringLiteral("ProjectionImage2"));
  EXPECT_TRUE(frame->db.Photos().Exists(std::string_view("ProjectionImage2")));
  // Deleting the item takes its picture along.
  page->Row(1)->SetCheck(0, true);
  page->RowClicked();
  // The confirmation is answered by script, so the answer has to be in place before the delete
  // button is clicked.
  frame->dialogs.messageAnswers = {IDYES};
  ClickButton(*w, "agendar_btn_rcd_del");
  EXPECT_FALSE(frame->db.Photos().Exists(std::string_view("ProjectionImage2")));
  // One message for each of the two saves and one for the delete; the refused file posts none.
  EXPECT_EQ(frame->CountPosted(UM_PROJECTION_ITEMS_CHANGED), 3);
}

TEST_F(ProjectionPageTest, OnlyOneItemPlaysAtStart) {
  PutItem(frame->db, 1, "Welcome", false, true, "{\\rtf1 Hello}");
  PutItem(frame->db, 2, "Agenda", false, false, "{\\rtf1 Agenda}");
  CPreMtFrmPage3* page = Open();
  // The list marks the item that plays at start by a suffix in brackets after its type.
  EXPECT_EQ(page->Row(0)->GetText(2), frame->Text("ag_p_rich") + QStringLiteral("(") +
                                          frame->Text("strDefaulText") + QStringLiteral(")"));
  EditRow(page, 1);
  ASSERT_TRUE(page->IsEditing());
  w->FindControl<CCheckBoxUI>(QStringLiteral("projection_chk_is_play"))->click();
  Drain();
  ClickButton(*w, "agendar_btn_rcd_saving");
  EXPECT_TRUE(Load(frame->db, 2).item.playAtStart);
  const Stored first = Load(frame->db, 1);
  // Item 1 was never opened for editing: saving item 2 with the flag took it away from item 1.
  EXPECT_FALSE(first.item.playAtStart);
  // Clearing the flag means writing item 1 again, and its rich text must survive that write.
  EXPECT_EQ(first.rich, "{\\rtf1 Hello}");  // its content is untouched
  EXPECT_EQ(MemberText(first.item.title), QStringLiteral("Welcome"));
  // The suffix has gone from the row without the page being opened again.
  EXPECT_EQ(page->Row(0)->GetText(2), frame->Text("ag_p_rich"));
}

TEST_F(ProjectionPageTest, DeletingRenumbersTheItems) {
  PutItem(frame->db, 1, "One", true, false);
  PutItem(frame->db, 2, "Two", true, false);
  PutItem(frame->db, 3, "Three", true, false);
  CPreMtFrmPage3* page = Open();
  Select(page, 1);
  page->Row(1)->SetCheck(0, true);
  page->RowClicked();
  frame->dialogs.messageAnswers = {IDYES};
  ClickButton(*w, "agendar_btn_rcd_del");
  ASSERT_EQ(page->List()->GetCount(), 2);
  // Serials close up after a delete: of 1, 2 and 3, the third becomes 2 and moves to row 1.
  EXPECT_EQ(page->Row(1)->GetText(0), QStringLiteral("2"));
  EXPECT_EQ(page->Row(1)->GetText(1), QStringLiteral("Three"));
  EXPECT_EQ(MemberText(Load(frame->db, 2).item.title), QStringLiteral("Three"));
  EXPECT_FALSE(Load(frame->db, 3).found);
  // The selection keeps its position, so it now rests on the item that moved up.
  EXPECT_EQ(page->List()->GetCurSel(), 1);
}

// Pictures are named after the item's serial: after a delete they move with their items, so a
// new item never takes a kept item's picture, and deleting it never takes that picture along.
TEST_F(ProjectionPageTest, PicturesMoveWithTheirItemsWhenTheSerialsCloseUp) {
  // Returns an invalid colour when the picture is absent or cannot be read, which equals none of
  // the colours compared here. The size is held at 0 or above because a negative one could not be
  // used as a buffer length.
  const auto colourOf = [&](int n) {
    const std::string name = "ProjectionImage" + std::to_string(n);
    QByteArray bytes(int(std::max<int64_t>(frame->db.Photos().Size(name), 0)), '\0');
    if (bytes.isEmpty() || !frame->db.Photos().Read(name, bytes.data(), std::size_t(bytes.size())))
      return QColor();
    // Each test picture has a single colour, so one pixel identifies it.
    return QImage::fromData(bytes).pixelColor(1, 1);
  };
  CPreMtFrmPage3* page = Open();
  const auto addPicture = [&](QColor colour) {
    ClickButton(*w, "agendar_btn_rcd_new");
    PlayType(CPreMtFrmPage3::kPlayPicture);
    // The file is named after the colour without its leading "#", for example ff0000.png for red,
    // so the pictures do not overwrite each other.
    const QString file =
        QDir(frame->dir.path()).filePath(QStringLiteral("%1.png").arg(colour.name().mid(1)));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(file));
    frame->dialogs.fileAnswers = {file};
    ClickButton(*w, "projection_btn_load");
    ClickButton(*w, "agendar_btn_rcd_saving");
  };
  const auto deleteRow = [&](int row) {
    page->Row(row)->SetCheck(0, true);
    page->RowClicked();
    frame->dialogs.messageAnswers = {IDYES};
    ClickButton(*w, "agendar_btn_rcd_del");
  };
  addPicture(Qt::red);
  addPicture(Qt::green);
  addPicture(Qt::blue);
  ASSERT_EQ(colourOf(3), QColor(Qt::blue));
  deleteRow(1);  // item 2; item 3 becomes item 2, with its picture
  ASSERT_EQ(page->List()->GetCount(), 2);
  // The picture's new name must also be written into the item's record, or the item would point at
  // a name that no longer exists.
  EXPECT_EQ(MemberText(Load(frame->db, 2).item.path), QStringLiteral("ProjectionImage2"));
  EXPECT_EQ(colourOf(2), QColor(Qt::blue));
  EXPECT_FALSE(frame->db.Photos().Exists(std::string_view("ProjectionImage3")));
  // If the blue picture had kept the name with 3, saving this item would have replaced it, and
  // both items would show yellow.
  addPicture(Qt::yellow);  // the new item 3
  EXPECT_EQ(colourOf(2), QColor(Qt::blue)) << "the kept item's picture is its own";
  EXPECT_EQ(colourOf(3), QColor(Qt::yellow));
  // Row 2 is item 3. Its picture goes with it, while the blue one, which once had that name,
  // stays.
  deleteRow(2);
  EXPECT_EQ(colourOf(2), QColor(Qt::blue)) << "deleting item 3 leaves item 2's picture";
  EXPECT_EQ(colourOf(1), QColor(Qt::red));
}

TEST_F(ProjectionPageTest, RichTextIsStoredAsRtfAndShownAgain) {
  CPreMtFrmPage3* page = Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  TypeInto(*w, "projection_edt_tile", QStringLiteral("Welcome"));
  // This cursor is separate from the editor's own; the menu entries act on the editor's cursor.
  QTextCursor c(page->Editor()->document());
  c.insertText(QString::fromUtf8("欢迎 Welcome"));
  page->MenuEntry(QStringLiteral("nutrc_center"));
  // A new block takes over the format of the current one, so the second paragraph starts out
  // centred.
  c.insertBlock();
  // Hands the position to the editor, so that the bullet and the later alignment apply to the
  // second paragraph and not the first.
  page->Editor()->setTextCursor(c);
  c.insertText(QStringLiteral("First"));
  page->MenuEntry(QStringLiteral("nutrc_bulled"));
  // The colour dialog is scripted too, so its answer is set before the menu entry opens it.
  frame->dialogs.colorAnswers = {QColor(0x10, 0x20, 0x30)};
  page->MenuEntry(QStringLiteral("nutrc_backcor"));
  EXPECT_TRUE(IsEnabled(*w, "agendar_btn_rcd_saving"));
  // A right click opens the skin's menu on the editor; its entries reach the page.
  page->Editor()->customContextMenuRequested(QPoint(5, 5));
  auto* menu = w->FindControl<CMenuUI>(QStringLiteral("agendar_menu_rich"));
  ASSERT_NE(menu->GetOpenMenu(), nullptr);
  const QList<QAction*> actions = menu->GetOpenMenu()->actions();
  ASSERT_EQ(actions.size(), 8);
  // The entry is triggered through the open menu rather than by MenuEntry, so the link from the
  // menu to the page is tested as well.
  actions[2]->trigger();  // nutrc_right on the bullet paragraph
  Drain();
  menu->GetOpenMenu()->close();
  EXPECT_EQ(page->Editor()->document()->findBlockByNumber(1).blockFormat().alignment() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  ClickButton(*w, "agendar_btn_rcd_saving");
  const Stored s = Load(frame->db, 1);
  ASSERT_TRUE(s.found);
  // The colour is stored as alpha, red, green, blue: 0x10, 0x20 and 0x30 behind a full alpha of
  // 0xFF.
  EXPECT_EQ(uint32_t(s.item.richBackColour), 0xFF102030u);
  // The projection receives the very text that was stored.
  EXPECT_EQ(frame->projection.lastRich, s.rich);
  rtf::ReadReport report;
  // The stored text is parsed and its structure compared, so the check does not depend on how the
  // RTF happens to be written.
  const rtf::Document d = rtf::Parse(s.rich, &report);
  EXPECT_FALSE(report.Damaged());
  ASSERT_EQ(d.paragraphs.size(), 2u);
  EXPECT_EQ(d.paragraphs[0].align, rtf::Align::Centre);
  // Bullet and alignment must both survive in one paragraph, as they were set by separate entries.
  EXPECT_TRUE(d.paragraphs[1].bullet);
  EXPECT_EQ(d.paragraphs[1].align, rtf::Align::Right);
  // The editor is emptied first, so the text found afterwards can only have come from the stored
  // item.
  page->Editor()->clear();
  Select(page, 0);
  EXPECT_EQ(page->Editor()->toPlainText(), QString::fromUtf8("欢迎 Welcome\nFirst"));
  // The bullet has to come back as a real list in the document, not as a character in the text.
  ASSERT_NE(page->Editor()->document()->findBlockByNumber(1).textList(), nullptr);
}

TEST_F(ProjectionPageTest, RtfFilesFromTheEditorMenu) {
  struct Case {
    const char* chosen;
    const char* written;
  };
  // The extension is added unless the name already ends in it, in either case. "a.rtf.txt"
  // contains it but ends otherwise, so it becomes "a.rtf.txt.rtf".
  for (const Case& c : {Case{"notes", "notes.rtf"}, Case{"notes.RTF", "notes.RTF"},
                        Case{"a.rtf", "a.rtf"}, Case{"a.rtf.txt", "a.rtf.txt.rtf"}})
    EXPECT_EQ(CPreMtFrmPage3::RtfFileName(QString::fromLatin1(c.chosen)),
              QString::fromLatin1(c.written));
  CPreMtFrmPage3* page = Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  QTextCursor(page->Editor()->document()).insertText(QStringLiteral("Saved text"));
  const QString chosen = QDir(frame->dir.path()).filePath(QStringLiteral("out"));
  frame->dialogs.fileAnswers = {chosen};
  page->MenuEntry(QStringLiteral("nutrc_save"));
  QFile saved(chosen + QStringLiteral(".rtf"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("Saved text"));
  // A damaged file loads what it can and says so.
  const QString damaged = QDir(frame->dir.path()).filePath(QStringLiteral("cut.rtf"));
  QFile f(damaged);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Two groups are opened and only the bold one is closed, so the text breaks off inside the outer
  // group.
  f.write("{\\rtf1{\\b Bold part} and more");
  f.close();
  frame->dialogs.fileAnswers = {damaged};
  page->MenuEntry(QStringLiteral("nutrc_load"));
  // Both the bold part and the text after it are recovered, and they replace what the editor held
  // before.
  EXPECT_EQ(page->Editor()->toPlainText(), QStringLiteral("Bold part and more"));
  // The damage notice is the only message: the earlier save went to a new file and had nothing to
  // ask.
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("ag_rtf_damaged")});
}

// Saving rich text asks before it replaces a file, about the name written (".rtf" appended).
TEST_F(ProjectionPageTest, SavingRichTextAsksBeforeReplacingTheFileItWrites) {
  CPreMtFrmPage3* page = Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  QTextCursor(page->Editor()->document()).insertText(QStringLiteral("Agenda"));
  const QString written = QDir(frame->dir.path()).filePath(QStringLiteral("notes.rtf"));
  QFile old(written);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("kept");
  old.close();
  // Cancel comes first because it must find the old content intact; the round with OK then
  // replaces it.
  for (int answer : {IDCANCEL, IDOK}) {
    // The recorded dialogs are cleared so that each round sees only its own question.
    frame->dialogs.calls.clear();
    frame->dialogs.fileAnswers = {QDir(frame->dir.path()).filePath(QStringLiteral("notes"))};
    frame->dialogs.messageAnswers = {answer};
    page->MenuEntry(QStringLiteral("nutrc_save"));
    // The operator chose "notes", but the question names "notes.rtf", the file that would really
    // be replaced.
    EXPECT_EQ(frame->Messages(), QStringList{frame->Text("strReplaceFileAsk").arg(written)});
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One comparison covers both rounds: after Cancel the file must still read "kept", after OK it
    // must not.
    EXPECT_EQ(f.readAll() == "kept", answer == IDCANCEL) << answer;
  }
}

// A pipe or a device chosen as a rich-text file is refused at once; the editor keeps its text.
TEST_F(ProjectionPageTest, LoadingRichTextFromAPipeOrDeviceIsRefused) {
  CPreMtFrmPage3* page = Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  QTextCursor(page->Editor()->document()).insertText(QStringLiteral("Kept"));
  const QString fifo = QDir(frame->dir.path()).filePath(QStringLiteral("pipe.rtf"));
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a load that
  // simply opened the path would hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // The second path is a device that delivers bytes without end; reading it to the end would never
  // finish.
  for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
    EXPECT_FALSE(page->LoadRtfFile(path)) << path.toStdString();
    EXPECT_EQ(page->Editor()->toPlainText(), QStringLiteral("Kept"));
  }
  // One failure message for each of the two refused paths.
  EXPECT_EQ(frame->Messages(frame->Text("main_txt_exec_fail")), 2);
}

// A delete renumbers the items behind it and renames their pictures: the undo puts the whole
// list back as it was, and refuses when the list changed after the delete.
TEST_F(ProjectionPageTest, UndoOfADeletePutsTheItemsAndTheirPicturesBackAsTheyWere) {
  // The four items mix the kinds: a built-in picture that plays at start, two rich texts, and a
  // picture of its own at serial 3, behind the item that will be deleted.
  PutItem(frame->db, 1, "Welcome", true, true);
  PutItem(frame->db, 2, "Agenda", false, false, "{\\rtf1 Agenda}");
  _tagProjAgendar own{};
  own.sn.SetUtf8("3");
  own.title.SetUtf8("Hall plan");
  own.isPhoto = 1;
  own.path.SetUtf8(CProjectionTable::PictureName(3));
  ASSERT_TRUE(frame->db.Projections().Save(own));
  // The name must match the path in the record. Four plain bytes are enough, since only their
  // return is compared and they are never shown.
  ASSERT_TRUE(frame->db.Photos().StoreBytes(CProjectionTable::PictureName(3), "PLAN", 4));
  PutItem(frame->db, 4, "Closing", false, false, "{\\rtf1 Bye}");
  // Takes a snapshot that can be compared as a whole: each item as the hex of its record followed
  // by its rich text, then each stored picture as name=bytes. A changed serial, flag, text or
  // picture name all show up as a difference.
  const auto state = [&] {
    QStringList s;
    // The range goes one past the four items, so an extra item left at serial 5 would be noticed.
    for (int n = 1; n <= 5; ++n) {
      const Stored item = Load(frame->db, n);
      if (!item.found) continue;
      s << QString::fromLatin1(
               QByteArray(reinterpret_cast<const char*>(&item.item), int(sizeof item.item))
                   .toHex()) +
               QString::fromStdString(item.rich);
    }
    for (int n = 1; n <= 5; ++n) {
      const std::string name = CProjectionTable::PictureName(n);
      if (!frame->db.Photos().Exists(name)) continue;
      QByteArray b(qsizetype(frame->db.Photos().Size(name)), '\0');
      frame->db.Photos().Read(name, b.data(), std::size_t(b.size()));
      s << QString::fromStdString(name) + QLatin1Char('=') + QString::fromLatin1(b);
    }
    return s;
  };
  const QStringList before = state();
  CPreMtFrmPage3* page = Open();
  ASSERT_EQ(page->List()->GetCount(), 4);
  page->Row(1)->SetCheck(0, true);
  page->RowClicked();
  frame->dialogs.messageAnswers = {IDYES};
  ASSERT_TRUE(page->DeleteTicked());
  EXPECT_EQ(page->List()->GetCount(), 3);
  // Item 3 has become item 2, and its picture has moved to the name with 2.
  EXPECT_TRUE(frame->db.Photos().Exists(CProjectionTable::PictureName(2))) << "renamed with it";
  // Makes sure the delete changed something; otherwise the comparison after the undo would prove
  // nothing.
  EXPECT_NE(state(), before);
  ASSERT_TRUE(page->Note()->OffersUndo());
  EXPECT_TRUE(page->Note()->Undo());
  // The undo has to reverse the renumbering and the renaming, not merely add the deleted item
  // again.
  EXPECT_EQ(state(), before);
  EXPECT_EQ(page->List()->GetCount(), 4);

  // A change after the delete is never overwritten by the undo.
  page->Row(0)->SetCheck(0, true);
  page->RowClicked();
  frame->dialogs.messageAnswers = {IDYES};
  ASSERT_TRUE(page->DeleteTicked());
  // Serial 9 is outside the items the delete touched, so even an unrelated addition makes the undo
  // out of date.
  PutItem(frame->db, 9, "Added later", false, false, "{\\rtf1 New}");
  // Drops the delete confirmations from the record, leaving only what the undo reports.
  frame->dialogs.calls.clear();
  EXPECT_FALSE(page->Note()->Undo());
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("ag_txt_undo_stale")});
  // The refused undo leaves the later item in the table.
  EXPECT_TRUE(Load(frame->db, 9).found);
}
