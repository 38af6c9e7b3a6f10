// The report window over the sample hall's database: the pages, their selectors, the refreshes
// after the sign-in and vote windows ran items against the emulator, and the exports.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "OfficeTools.h"
#include "QtTestEnv.h"
#include "ReportFixture.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "report/CReportCount.h"
#include "signvote/VoteResults.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CListUI.h"
#include "tools/zel-samplehall/SampleHall.h"

using Page = CReportCount::Page;

namespace {

// Reads a row as displayed, one string per column. A row that isn't a text element, or isn't
// there, gives an empty list rather than a crash, so a comparison with expected texts fails with a
// readable difference.
QStringList RowTexts(CListUI* list, int row) {
  QStringList out;
  auto* r = dynamic_cast<CListTextElementUI*>(list->GetItemAt(row));
  if (r == nullptr) return out;
  for (int c = 0; c < list->GetColumnCount(); ++c) out << r->GetText(c);
  return out;
}

int Rows(CReportCount* w, int page) { return w->PageList(page)->GetCount(); }

QString Cell(CReportCount* w, int page, int row, int column) {
  const QStringList texts = RowTexts(w->PageList(page), row);
  return column < texts.size() ? texts[column] : QStringLiteral("<none>");
}

// Finds a row by the exact text of its first column, the serial or address, and gives -1 when none
// matches. Callers look rows up this way so that they don't depend on the order of the list.
int RowOf(CReportCount* w, int page, const QString& key) {
  for (int r = 0; r < Rows(w, page); ++r)
    if (Cell(w, page, r, 0) == key) return r;
  return -1;
}

}  // namespace

TEST_F(ReportTest, PagesOfTheSampleHallBeforeAnythingRan) {
  CReportCount* w = frame->Report();
  EXPECT_EQ(Rows(w, Page::kPageMeet), 1);
  // Just the first five columns are compared; whatever the list shows after them is left open.
  EXPECT_EQ(RowTexts(w->PageList(Page::kPageMeet), 0).mid(0, 5),
            (QStringList{"M2026-01", "Spring plenary session", "Main hall", "All delegations",
                         "16 / 3 / 2026"}));
  EXPECT_EQ(Rows(w, Page::kPageMember), 42);
  EXPECT_EQ(Rows(w, Page::kPageVoteInfo), 3);
  EXPECT_EQ(Rows(w, Page::kPageVoteResult), 3);
  // Three leading columns come first. From column 3 on, an option's name and its count alternate;
  // columns 15 and 16 are the "Not voted" pair and column 17 ends in the verdict.
  EXPECT_EQ(w->PageList(Page::kPageVoteResult)->GetColumnCount(), 18);
  EXPECT_EQ(Rows(w, Page::kPageSignResult), 3);
  // Selectors read "serial -- text"; the first item is chosen.
  CComboUI* signs = w->PageSelector(Page::kPageSignDetail);
  ASSERT_EQ(signs->GetCount(), 3);
  EXPECT_EQ(signs->GetItemText(0), "S01 -- Roll call: all units");
  EXPECT_EQ(w->PageSelector(Page::kPageVoteDetail)->GetItemText(1), "V02 -- Board election");
  // Nothing was selected on this page yet, so this is the default choice, the first item.
  EXPECT_EQ(w->SelectedSerial(Page::kPageVoteDetail), "V01");

  // A sign-in item that never ran lists every expected unit as not signed in.
  ASSERT_TRUE(w->SelectItem(Page::kPageSignDetail, QStringLiteral("S03")));
  ASSERT_EQ(Rows(w, Page::kPageSignDetail), 20);
  // The word is taken from the program's own texts, so the check holds whatever the wording of the
  // language in use.
  const QString no = frame->GetText(QStringLiteral("strNo"));
  for (int r = 0; r < 20; ++r) EXPECT_EQ(Cell(w, Page::kPageSignDetail, r, 4), no) << r;
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 4, 0), "5");
  // The row's tag carries the unit address as a number, the same 5 that column 0 shows as text.
  // Row 4 is unit 5 because this item's addresses start at 1 and have no gap up to there.
  EXPECT_EQ(w->PageList(Page::kPageSignDetail)->GetItemAt(4)->GetTag(), 5u);
  EXPECT_FALSE(Cell(w, Page::kPageSignDetail, 4, 2).isEmpty()) << "the member of unit 5";
  ASSERT_TRUE(w->SelectItem(Page::kPageNoSign, QStringLiteral("S03")));
  EXPECT_EQ(Rows(w, Page::kPageNoSign), 20);

  // An anonymous vote keeps nobody's choice.
  ASSERT_TRUE(w->SelectItem(Page::kPageVoteDetail, QStringLiteral("V02")));
  // Checked before V01 is chosen below: going from no rows to 42 also shows that the list is
  // filled again on each of these choices.
  EXPECT_EQ(Rows(w, Page::kPageVoteDetail), 0);
  ASSERT_TRUE(w->SelectItem(Page::kPageVoteDetail, QStringLiteral("V01")));
  EXPECT_EQ(Rows(w, Page::kPageVoteDetail), 42);
}

TEST_F(ReportTest, AMeetingRunElsewhereShowsWithoutReopening) {
  CReportCount* w = frame->Report();
  w->show();
  ASSERT_TRUE(w->SelectItem(Page::kPageVoteDetail, QStringLiteral("V01")));
  // The row index is kept across the run and used again in the wait below, which relies on the
  // refresh leaving V01 in the same row.
  const int v01 = RowOf(w, Page::kPageVoteResult, QStringLiteral("V01"));
  ASSERT_GE(v01, 0);
  // This is the state before the run. The wait below ends when the cell differs from this text, so
  // it has to be confirmed first.
  EXPECT_EQ(Cell(w, Page::kPageVoteResult, v01, 4), "0 (0%)");
  ASSERT_TRUE(RunSampleMeeting(*frame));
  // The state messages of the sign-in and vote windows refresh the pages.
  ASSERT_TRUE(WaitFor([&] { return Cell(w, Page::kPageVoteResult, v01, 4) != "0 (0%)"; }));
  // The wait ends at the first change of a single cell; refreshes still queued get their turn
  // before the other pages are read.
  Drain();
  // 31 signed in at the roll call vote: 12 agree, 5 abstain, 8 oppose, 6 not voted; the shares
  // are rounded to the nearest hundredth and add up to 100.00 %.
  const QStringList result = RowTexts(w->PageList(Page::kPageVoteResult), v01);
  // The base of the shares is the 31 units signed in, not the 42 expected: 12 / 31 = 38.709...%
  // reads 38.71%, and 6 / 31 = 19.354...% reads 19.35%. An option pair the vote does not use shows
  // "---".
  EXPECT_EQ(result.mid(3, 8), (QStringList{"Agree", "12 (38.71%)", "Abstain", "5 (16.13%)",
                                           "Oppose", "8 (25.81%)", "---", "---"}));
  EXPECT_EQ(result[15], "Not voted");
  EXPECT_EQ(result[16], "6 (19.35%)");
  // Only the end of the cell is compared, as the verdict may have other text in front of it.
  EXPECT_TRUE(result[17].endsWith(frame->GetText(QStringLiteral("strNotpass"))))
      << result[17].toStdString();
  const int v02 = RowOf(w, Page::kPageVoteResult, QStringLiteral("V02"));
  EXPECT_EQ(Cell(w, Page::kPageVoteResult, v02, 3), "Anna Berg");
  // The anonymous vote still gets its totals here, although its detail page keeps no member's
  // choice.
  EXPECT_NE(Cell(w, Page::kPageVoteResult, v02, 4), "0 (0%)");

  // Each member's choice of the named vote.
  ASSERT_EQ(Rows(w, Page::kPageVoteDetail), 42);
  EXPECT_EQ(RowTexts(w->PageList(Page::kPageVoteDetail), 0).mid(0, 1), QStringList{"1"});
  // One row is sampled for each of the four outcomes a member can have: agree, oppose, abstain and
  // not voted.
  EXPECT_EQ(Cell(w, Page::kPageVoteDetail, 0, 4), "Agree");
  EXPECT_EQ(Cell(w, Page::kPageVoteDetail, 14, 4), "Oppose");
  EXPECT_EQ(Cell(w, Page::kPageVoteDetail, 22, 4), "Abstain");
  EXPECT_EQ(Cell(w, Page::kPageVoteDetail, 27, 4), "Not voted");

  // The roll call: the counts, every unit with its flag, the absentees.
  const int s01 = RowOf(w, Page::kPageSignResult, QStringLiteral("S01"));
  EXPECT_EQ(RowTexts(w->PageList(Page::kPageSignResult), s01).mid(3),
            (QStringList{"42", "31", "11"}));
  // No sign-in item was chosen in this test, so the rows checked next belong to S01 only if the
  // default choice survived the refreshes.
  ASSERT_EQ(w->SelectedSerial(Page::kPageSignDetail), "S01");
  ASSERT_EQ(Rows(w, Page::kPageSignDetail), 42);
  // Rows 29 and 30 sit on the two sides of a change from signed in to absent.
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 29, 4), frame->GetText(QStringLiteral("strYes")));
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 30, 4), frame->GetText(QStringLiteral("strNo")));
  ASSERT_EQ(Rows(w, Page::kPageNoSign), 11);
  EXPECT_EQ(Cell(w, Page::kPageNoSign, 0, 0), "31");
  // Addresses have gaps: 502 occurs among 42 units, so a row number can't stand in for an address
  // over the whole list.
  EXPECT_EQ(Cell(w, Page::kPageNoSign, 10, 0), "502");
  EXPECT_FALSE(frame->Shown("main_txt_exec_fail"));
}

// Both items name a meeting agenda that can't be found. The sign-in item still lists the units it
// expects, with the member columns blank; the vote has no rows to offer and reports a failure.
TEST_F(ReportTest, ItemsWhoseMeetingAgendaIsGone) {
  auto sign = MakeSignItem("S9", {2, 4});
  sign->seatSource.SetUtf8("deleted meeting");
  ASSERT_TRUE(frame->Database().Signs().Save(*sign));
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("V9");
  vote->seatSource.SetUtf8("deleted meeting");
  vote->voteType = kVoteResolution;
  // The vote has to be a named one. An anonymous vote has an empty detail page anyway, as V02
  // does, and the check for no rows would then prove nothing.
  vote->namedVote = 1;
  ASSERT_TRUE(frame->Database().Votes().Save(*vote));
  CReportCount* w = frame->Report();
  ASSERT_TRUE(w->SelectItem(Page::kPageSignDetail, QStringLiteral("S9")));
  ASSERT_EQ(Rows(w, Page::kPageSignDetail), 2);
  EXPECT_EQ(RowTexts(w->PageList(Page::kPageSignDetail), 1),
            (QStringList{"4", "", "", "", frame->GetText(QStringLiteral("strNo"))}));
  // This must come before V9 is chosen, because that choice does bring up a message.
  EXPECT_TRUE(frame->dialogs.calls.empty());

  // V01 fills the list first, so that the empty list after V9 shows the old rows were cleared.
  ASSERT_TRUE(w->SelectItem(Page::kPageVoteDetail, QStringLiteral("V01")));
  ASSERT_GT(Rows(w, Page::kPageVoteDetail), 0);
  ASSERT_TRUE(w->SelectItem(Page::kPageVoteDetail, QStringLiteral("V9")));
  EXPECT_EQ(Rows(w, Page::kPageVoteDetail), 0) << "no rows of the item chosen before";
  EXPECT_TRUE(frame->Shown("main_txt_exec_fail"));
}

TEST_F(ReportTest, ItemListsChangedElsewhereKeepTheChoice) {
  CReportCount* w = frame->Report();
  // S02 is not the first item, so a refresh that fell back to the default choice would be noticed.
  ASSERT_TRUE(w->SelectItem(Page::kPageSignDetail, QStringLiteral("S02")));
  auto extra = MakeSignItem("S00", {1});
  extra->description.SetUtf8("Added later");
  ASSERT_TRUE(frame->Database().Signs().Save(*extra));
  frame->PostToMain(UM_SIGN_ITEMS_CHANGED, 0, 0);
  ASSERT_TRUE(WaitFor([w] { return w->PageSelector(Page::kPageSignDetail)->GetCount() == 4; }));
  EXPECT_EQ(w->SelectedSerial(Page::kPageSignDetail), "S02");
  // The new item is last, at index 3, although "S00" sorts before "S01": the selector does not
  // order by serial.
  EXPECT_EQ(w->PageSelector(Page::kPageNoSign)->GetItemText(3), "S00 -- Added later");
  EXPECT_EQ(Rows(w, Page::kPageSignResult), 4);
  // A deleted item: back to the first one.
  ASSERT_TRUE(frame->Database().Signs().Remove(std::string_view("S02")));
  frame->PostToMain(UM_SIGN_ITEMS_CHANGED, 0, 0);
  ASSERT_TRUE(WaitFor([w] { return w->PageSelector(Page::kPageSignDetail)->GetCount() == 3; }));
  EXPECT_EQ(w->SelectedSerial(Page::kPageSignDetail), "S01");
  // The rows follow the fallback: these are the 42 units of S01, no longer those of the deleted
  // item.
  EXPECT_EQ(Rows(w, Page::kPageSignDetail), 42);
}

// Unit 1 alone tells the runs apart: signed in and agreeing in the earlier run, absent and
// opposing in the new one. Each earlier result is handed to Keep before the record is changed,
// otherwise both entries would show the same rows.
TEST_F(ReportTest, AnEarlierRunIsOfferedAfterItsItemAndShowsItsOwnRows) {
  // S01 and V01 finished, were kept as earlier runs and ran again with other results.
  CMeetDatabase& db = frame->Database();
  auto sign = std::make_unique<_tagSignAgendar>();
  ASSERT_TRUE(db.Signs().Load(std::u16string(u"S01"), *sign));
  sign->state = kAgendaFinished;
  sign->finalSigned[1] = 1;
  ASSERT_TRUE(db.Signs().Save(*sign));
  ASSERT_TRUE(db.EarlierRuns().Keep(*sign));
  sign->finalSigned[1] = 0;
  sign->finalSigned[2] = 1;
  ASSERT_TRUE(db.Signs().Save(*sign));
  auto vote = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(db.Votes().Load(std::u16string(u"V01"), *vote));
  vote->state = kAgendaFinished;
  vote->finalKey[1] = voteresult::kKeyAgree;
  // The first result goes to Keep straight from the record in memory; the item itself is saved
  // only with the later result.
  ASSERT_TRUE(db.EarlierRuns().Keep(*vote));
  vote->finalKey[1] = voteresult::kKeyOppose;
  ASSERT_TRUE(db.Votes().Save(*vote));

  CReportCount* w = frame->Report();
  const QString yes = frame->GetText(QStringLiteral("strYes")),
                no = frame->GetText(QStringLiteral("strNo"));
  // The time of replacement is the moment the test ran, so the label is matched by its shape and
  // not by a fixed text.
  const QRegularExpression label(
      QStringLiteral("^(S01|V01) -- earlier run, replaced \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"));
  CComboUI* signs = w->PageSelector(Page::kPageSignDetail);
  // Three items and one earlier run; the run sits directly after its own item, ahead of S02.
  ASSERT_EQ(signs->GetCount(), 4);
  EXPECT_EQ(signs->GetItemText(0), "S01 -- Roll call: all units");
  EXPECT_TRUE(label.match(signs->GetItemText(1)).hasMatch()) << signs->GetItemText(1).toStdString();
  EXPECT_TRUE(signs->GetItemText(2).startsWith("S02 -- "));
  EXPECT_EQ(w->PageSelector(Page::kPageNoSign)->GetCount(), 3) << "absentees: the items only";
  CComboUI* votes = w->PageSelector(Page::kPageVoteDetail);
  ASSERT_EQ(votes->GetCount(), 4);
  EXPECT_TRUE(label.match(votes->GetItemText(1)).hasMatch()) << votes->GetItemText(1).toStdString();
  EXPECT_EQ(votes->GetItemText(2), "V02 -- Board election");

  // The item's own entry shows the new result, the earlier run's the one it replaced.
  EXPECT_EQ(w->SelectedEarlierRun(Page::kPageSignDetail), 0);
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 0, 4), no);
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 1, 4), yes);
  EXPECT_EQ(Cell(w, Page::kPageVoteDetail, 0, 4), "Oppose");
  // Chosen by index, because both entries have the serial S01 and a choice by serial lands on the
  // item's own entry.
  ASSERT_TRUE(signs->SelectItem(1));
  ASSERT_TRUE(votes->SelectItem(1));
  EXPECT_EQ(w->SelectedSerial(Page::kPageSignDetail), "S01");
  EXPECT_NE(w->SelectedEarlierRun(Page::kPageSignDetail), 0);
  ASSERT_EQ(Rows(w, Page::kPageSignDetail), 42);
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 0, 4), yes);
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 1, 4), no);
  EXPECT_EQ(w->SelectedSerial(Page::kPageVoteDetail), "V01");
  ASSERT_EQ(Rows(w, Page::kPageVoteDetail), 42);
  EXPECT_EQ(Cell(w, Page::kPageVoteDetail, 0, 4), "Agree");
  // Its export names the earlier run.
  w->ShowPage(Page::kPageSignDetail);
  // CurrentTable describes the page on show, hence the ShowPage before it.
  EXPECT_TRUE(w->CurrentTable().meeting.endsWith(signs->GetItemText(1)));

  // Another restart adds a later earlier run; the one chosen stays chosen.
  const int64_t chosen = w->SelectedEarlierRun(Page::kPageSignDetail);
  // The record now holds the second result, with unit 2 signed in. If the selection slipped to
  // this new run, unit 1 would read "No" in the check below.
  ASSERT_TRUE(db.EarlierRuns().Keep(*sign));
  frame->PostToMain(UM_SIGN_ITEM_STATE, 0, 0);
  ASSERT_TRUE(WaitFor([signs] { return signs->GetCount() == 5; }));
  EXPECT_EQ(w->SelectedEarlierRun(Page::kPageSignDetail), chosen);
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 0, 4), yes);
  // Index 2 is an earlier run as well, so both runs of S01 stand before S02.
  EXPECT_TRUE(label.match(signs->GetItemText(2)).hasMatch());
  ASSERT_TRUE(w->SelectItem(Page::kPageSignDetail, QStringLiteral("S01")));
  EXPECT_EQ(w->SelectedEarlierRun(Page::kPageSignDetail), 0);
  EXPECT_EQ(Cell(w, Page::kPageSignDetail, 1, 4), yes);
}

TEST_F(ReportTest, AModelWithoutSignInAndVotesOffersScheduleAndMembers) {
  for (uint8_t model : {uint8_t(1), uint8_t(3)}) {
    // The old frame is destroyed before the next is built. Assigning directly would construct the
    // new one first, and two frames would exist at once.
    frame.reset();
    frame = std::make_unique<ReportFrame>();
    // The model is set before the report window is asked for, so the window starts out with it.
    frame->Npar().SetU8(NparOffsets::kModel, model);
    CReportCount* w = frame->Report();
    w->show();
    Drain();
    int shown = 0;
    for (const char* name :
         {"opt_reportcount_day_info", "opt_reportcount_agenda_info", "opt_reportcount_unit_info",
          "opt_reportcount_sign_all", "opt_reportcount_sign_result", "opt_reportcount_vote_all",
          "opt_reportcount_vote_result", "opt_reportcount_nosign_all"})
      shown += w->FindControl(QString::fromLatin1(name))->GetWidget()->isVisible() ? 1 : 0;
    // Model 3 shows all eight page buttons and model 1 two. Qt calls a child visible only while
    // its window is shown, which is why show() precedes the count.
    EXPECT_EQ(shown, model == 3 ? 8 : 2) << int(model);
    EXPECT_TRUE(
        w->FindControl(QStringLiteral("opt_reportcount_unit_info"))->GetWidget()->isVisible());
  }
}

TEST_F(ReportTest, ExportButtonsWriteTheCurrentPageAndOpenIt) {
  QTemporaryDir dir;
  CReportCount* w = frame->Report();
  w->ShowPage(Page::kPageMember);
  EXPECT_EQ(w->FindControl(QStringLiteral("lbl_reportcount_caption"))->GetText(),
            w->FindControl(QStringLiteral("opt_reportcount_unit_info"))->GetText());
  const QString csv = QDir(dir.path()).filePath(QStringLiteral("members.csv"));
  // The answer is queued ahead of the click, because the file dialog asks for it while the click
  // is being handled.
  frame->dialogs.fileAnswers.push_back(csv);
  w->SendNotify(w->FindControl(QStringLiteral("btn_report_csv")), QStringLiteral("click"));
  ASSERT_EQ(frame->opened, QStringList{csv});
  const auto* save = frame->dialogs.Last(QStringLiteral("save"));
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->file.initialPath.endsWith(
      w->FindControl(QStringLiteral("opt_reportcount_unit_info"))->GetText() + ".csv"));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Three bytes are skipped, the length of a UTF-8 byte order mark; left in, they would end up in
  // the first header cell.
  const auto rows = office::ParseCsv(QString::fromUtf8(f.readAll().mid(3)));
  // One header row and 42 members, so row r of the list is row r + 1 of the file.
  ASSERT_EQ(rows.size(), 43u);
  EXPECT_EQ(rows[0].size(), 13);
  EXPECT_EQ(rows[1], RowTexts(w->PageList(Page::kPageMember), 0));

  // Cancelled: nothing written, nothing opened.
  w->SendNotify(w->FindControl(QStringLiteral("btn_report_xlsx")), QStringLiteral("click"));
  EXPECT_EQ(frame->opened.size(), 1);
  // A file that cannot be written is reported.
  frame->dialogs.fileAnswers.push_back(
      QDir(dir.path()).filePath(QStringLiteral("missing/members.pdf")));
  // The folder "missing" was never created, so the file can't be opened for writing; the count of
  // opened files stays at the one from the CSV export.
  w->SendNotify(w->FindControl(QStringLiteral("btn_report_pdf")), QStringLiteral("click"));
  EXPECT_EQ(frame->opened.size(), 1);
  EXPECT_TRUE(frame->Shown("main_txt_exec_fail"));

  // The vote results page: 18 columns, A to R in the workbook, read back by LibreOffice.
  w->ShowPage(Page::kPageVoteResult);
  const ExportTable table = w->CurrentTable();
  EXPECT_EQ(table.header.size(), 18);
  EXPECT_EQ(table.rows.size(), 3u);
  // The skip comes this late so that the checks above still run on a machine without LibreOffice;
  // only the read-back needs it.
  if (!office::Has(QStringLiteral("soffice"))) GTEST_SKIP() << "LibreOffice is not installed";
  const QString xlsx = QDir(dir.path()).filePath(QStringLiteral("results.xlsx"));
  // ExportTo is given the path directly, so no dialog answer is needed here.
  ASSERT_TRUE(w->ExportTo(ExportFormat::Xlsx, xlsx));
  const auto cells = office::SheetCells(xlsx);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0], table.header);
  for (std::size_t r = 0; r < table.rows.size(); ++r) EXPECT_EQ(cells[r + 1], table.rows[r]) << r;
}

// An export asks before it replaces an existing file; Cancel writes and opens nothing.
TEST_F(ReportTest, AnExportAsksBeforeReplacingAFile) {
  QTemporaryDir dir;
  CReportCount* w = frame->Report();
  w->ShowPage(Page::kPageMember);
  const QString csv = QDir(dir.path()).filePath(QStringLiteral("members.csv"));
  QFile old(csv);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("kept");
  // Closing writes the text out to disk before the export looks at the file.
  old.close();
  // Two questions are answered in turn: the file dialog names the existing file, then the message
  // about replacing it gets Cancel.
  frame->dialogs.fileAnswers = {csv};
  frame->dialogs.messageAnswers = {IDCANCEL};
  w->SendNotify(w->FindControl(QStringLiteral("btn_report_csv")), QStringLiteral("click"));
  EXPECT_TRUE(frame->opened.isEmpty());
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("kept"));
  // Stops the test if no question was asked, as the next line reads the text through this pointer.
  ASSERT_NE(frame->dialogs.Last(QStringLiteral("message")), nullptr);
  EXPECT_TRUE(frame->dialogs.Last(QStringLiteral("message"))->text.contains(csv));
}
