// Member sheets in and out: the fixtures in each dialect, what the preview says of every row,
// the write of the accepted rows, and export → import being the identity (also as LibreOffice
// reads the exported files).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>

#include "MemberFixture.h"
#include "ModalHelper.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "comm/WindowMessages.h"
#include "premeet/CPreMtMemberPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/MemberExport.h"
#include "premeet/MemberImportDlg.h"
#include "premeet/MemberImportPlan.h"
#include "premeet/MemberImportReader.h"
#include "toolkit/CListUI.h"

namespace {

using Kind = MemberImportIssue::Kind;
using Outcome = MemberImportRow::Outcome;

// One row the preview should show. The number is 0 where the cell gave no usable member number, as
// four of the rows in bad_rows.csv do; a row rejected for another reason keeps its own, such as 40
// for the bad sex.
struct Expect {
  int number;
  Outcome outcome;
  // Compared as a whole vector, so the order and the repeats count: three AddsToList entries are
  // not the same as one.
  std::vector<Kind> issues;
};

// A sheet under the fixtures folder with one entry per data row, in the order of the sheet. The
// header row has no entry.
struct FixtureCase {
  const char* file;
  std::vector<Expect> rows;
};

class MemberImportTest : public MemberTest {
 protected:
  // Runs the two steps an import needs, reading the cells and then judging them against the
  // current member table. A failure is recorded here with its text and also returned, so that a
  // caller can stop with ASSERT_TRUE before it looks into an unfilled plan.
  bool build(const QString& path, MemberImportPlan& plan) {
    SheetRows rows;
    QString error;
    // The && keeps the error of the step that failed: a sheet that cannot be read is never given
    // to Build. The sheet's own folder goes along because photo cells such as photos/ada.png are
    // relative to it.
    const bool ok = MemberImportReader::Read(path, rows, &error) &&
                    plan.Build(rows, QFileInfo(path).absolutePath(), frame->Par(), &error);
    EXPECT_TRUE(ok) << error.toStdString();
    return ok;
  }
  // Finds a row by member number, not by its place in the sheet. The first match wins, so for
  // duplicate.csv the number 9 would give the earlier of its two rows. The pointer must not be
  // used after the plan is gone or built again.
  const MemberImportRow* row(const MemberImportPlan& plan, int number) {
    for (const MemberImportRow& r : plan.Rows())
      if (r.number == number) return &r;
    return nullptr;
  }
  // A missing row gives an empty text, so the comparison in the test fails with a message instead
  // of the test crashing on a null pointer.
  QString cell(const MemberImportRow* r, MemberColumn c) {
    return r ? r->cells[std::size_t(c)] : QString();
  }
};

// The wait window's bar follows the rows checked: rising, from the first row, never past 100.
TEST_F(MemberImportTest, TheChecksReportTheirProgress) {
  // Build takes the first row as the column headers, so the 300 members start at the second.
  SheetRows rows{{QStringLiteral("Number"), QStringLiteral("Name")}};
  // Three rows for each percent: a report for every row would give 300 calls, which the limit of
  // 101 below would catch.
  for (int n = 1; n <= 300; ++n) rows.push_back({QString::number(n), QStringLiteral("M%1").arg(n)});
  MemberImportPlan plan;
  QString error;
  std::vector<int> seen;
  ASSERT_TRUE(plan.Build(rows, QDir::tempPath(), frame->Par(), &error, [&seen](int percent) {
    seen.push_back(percent);
  })) << error.toStdString();
  // Has to stop the test here, since front() and back() on an empty vector are undefined.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 0);
  EXPECT_GE(seen.back(), 99);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The whole percents from 0 to 100 are 101 values. The sorted check lets equal neighbours pass,
  // so this limit is what catches the same percent being reported over and over.
  EXPECT_LE(seen.size(), 101u) << "one report per percent";
  EXPECT_EQ(plan.AcceptedCount(), 300);
}

TEST_F(MemberImportTest, EachRowOfTheFixturesGetsItsOutcome) {
  // Makes number 2 taken, which is why row 2 of both good sheets is Replaces while rows 1 and 3
  // are New.
  frame->PutMember(2, QStringLiteral("Existing"));
  // The plans are built but not applied, so all cases run against the same table and lists:
  // good.xlsx still reports the additions that good.csv reported before it. In duplicate.csv both
  // rows with number 9 are rejected, not just the second, because neither can be preferred.
  const FixtureCase cases[] = {
      {"good.csv",
       {{1, Outcome::New, {Kind::AddsToList, Kind::AddsToList, Kind::AddsToList}},
        {2, Outcome::Replaces, {Kind::AddsToList, Kind::AddsToList, Kind::AddsToList}},
        {3, Outcome::New, {Kind::AddsToList, Kind::AddsToList}}}},
      {"good.xlsx",
       {{1, Outcome::New, {Kind::AddsToList, Kind::AddsToList, Kind::AddsToList}},
        {2, Outcome::Replaces, {Kind::AddsToList, Kind::AddsToList, Kind::AddsToList}},
        {3, Outcome::New, {Kind::AddsToList, Kind::AddsToList}}}},
      {"bom_semicolon.csv",
       {{7, Outcome::New, {Kind::AddsToList}}, {8, Outcome::New, {Kind::AddsToList}}}},
      {"quoted.csv", {{4, Outcome::New, {}}, {5, Outcome::New, {}}}},
      {"duplicate.csv",
       {{9, Outcome::Rejected, {Kind::Duplicate}},
        {10, Outcome::New, {}},
        {9, Outcome::Rejected, {Kind::Duplicate}}}},
      {"toolong.csv",
       {{11, Outcome::Rejected, {Kind::TooLong}},
        {12, Outcome::Rejected, {Kind::TooLong}},
        {13, Outcome::New, {}}}},
      {"chinese_header.csv",
       {{21, Outcome::New, {Kind::AddsToList}}, {22, Outcome::New, {Kind::AddsToList}}}},
      {"missing_photo.csv",
       {{31, Outcome::New, {}},
        {32, Outcome::Rejected, {Kind::PhotoMissing}},
        {33, Outcome::Rejected, {Kind::PhotoNotPicture}}}},
      {"bad_rows.csv",
       {{0, Outcome::Rejected, {Kind::OutOfRange}},
        {0, Outcome::Rejected, {Kind::OutOfRange}},
        {0, Outcome::Rejected, {Kind::BadNumber}},
        {0, Outcome::Rejected, {Kind::NoNumber}},
        {40, Outcome::Rejected, {Kind::BadSex}}}},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    MemberImportPlan plan;
    ASSERT_TRUE(build(FixturePath(QString::fromLatin1(c.file)), plan));
    // Must hold before the loop, which uses one index for both the plan's rows and the expected
    // ones.
    ASSERT_EQ(plan.Rows().size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const MemberImportRow& r = plan.Rows()[i];
      EXPECT_EQ(r.line, int(i) + 2);
      EXPECT_EQ(r.number, c.rows[i].number) << "row " << r.line;
      EXPECT_EQ(r.outcome, c.rows[i].outcome) << "row " << r.line;
      // Only the kinds are compared here; the wording shown to the operator is checked through the
      // dialog in the next test.
      std::vector<Kind> kinds;
      for (const MemberImportIssue& issue : r.issues) kinds.push_back(issue.kind);
      EXPECT_EQ(kinds, c.rows[i].issues) << "row " << r.line;
    }
  }
}

TEST_F(MemberImportTest, CellsAreReadAsWrittenInEveryDialect) {
  MemberImportPlan quoted, bom, chinese, xlsx, tooLong;
  ASSERT_TRUE(build(FixturePath(QStringLiteral("quoted.csv")), quoted));
  EXPECT_EQ(cell(row(quoted, 4), MemberColumn::Name), QStringLiteral("Smith, John"));
  // The comma and the line break are inside one cell, so neither may end the field or the row.
  EXPECT_EQ(cell(row(quoted, 4), MemberColumn::Address), QStringLiteral("Flat 2,\n10 High Street"));
  EXPECT_EQ(cell(row(quoted, 5), MemberColumn::Name), QStringLiteral("The \"Elder\" Jones"));
  ASSERT_TRUE(build(FixturePath(QStringLiteral("bom_semicolon.csv")), bom));
  EXPECT_EQ(cell(row(bom, 8), MemberColumn::Post), QString::fromUtf8("Délégué"));
  EXPECT_TRUE(bom.HasColumn(MemberColumn::Number))
      << "the byte order mark is not part of the first header";
  ASSERT_TRUE(build(FixturePath(QStringLiteral("chinese_header.csv")), chinese));
  EXPECT_EQ(cell(row(chinese, 21), MemberColumn::Delegation), QString::fromUtf8("北京代表团"));
  EXPECT_EQ(cell(row(chinese, 21), MemberColumn::Sex), QString::fromUtf8("女"));
  ASSERT_TRUE(build(FixturePath(QStringLiteral("good.xlsx")), xlsx));
  EXPECT_EQ(cell(row(xlsx, 1), MemberColumn::Address), QStringLiteral("12 St James's Square"));
  EXPECT_EQ(cell(row(xlsx, 2), MemberColumn::PostCode), QStringLiteral("100006"))
      << "a number cell as a person reads it";
  EXPECT_EQ(cell(row(xlsx, 1), MemberColumn::Photo), QStringLiteral("photos/ada.png"));
  // The preview names the field and its limit.
  ASSERT_TRUE(build(FixturePath(QStringLiteral("toolong.csv")), tooLong));
  CMemberImportDlg dlg(tooLong);
  dlg.SetParentResource(CWinImpComm::MainResource());
  ASSERT_TRUE(dlg.Create(nullptr, QString(), WindowKind::Dialog));
  // The message carries both the length found and the limit. The post is exactly one character
  // over, 32 against 31, which pins the limit itself.
  EXPECT_EQ(dlg.OutcomeText(*row(tooLong, 11)),
            QStringLiteral("Rejected: name has 70 characters, at most 63"));
  EXPECT_EQ(dlg.OutcomeText(*row(tooLong, 12)),
            QStringLiteral("Rejected: post has 32 characters, at most 31"));
  dlg.Destroy();
}

TEST_F(MemberImportTest, BrokenSheetsAreRefusedWithAReason) {
  // The bytes are the whole content of the file, and the reason is a part of the error text, not
  // all of it.
  struct Case {
    QByteArray bytes;
    const char* suffix;
    const char* reason;
  };
  // The bytes FF and FE never occur in UTF-8. The last case begins with the signature of a zip
  // file but has no archive behind it, so recognising the signature alone is not enough to accept
  // a workbook.
  const Case cases[] = {
      {"Number,Name\n1,\"unterminated\n", "csv", "malformed"},
      {"Number,Name\n1,\xff\xfe\n", "csv", "not UTF-8"},
      {"Name,Post\nAda,Chair\n", "csv", "no number column"},
      {"", "csv", "empty"},
      {"PK\x03\x04 not really a zip", "xlsx", "not an XLSX"},
  };
  for (const Case& c : cases) {
    const QString path =
        QDir(frame->dir.path()).filePath(QStringLiteral("broken.%1").arg(QLatin1String(c.suffix)));
    // The CSV cases all use the name broken.csv, so each must truncate what the one before left.
    // Closing the file flushes it before the reader opens it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    SheetRows rows;
    QString error;
    MemberImportPlan plan;
    // The two steps are written out instead of calling build(), which would record the expected
    // refusal as a test failure.
    const bool ok = MemberImportReader::Read(path, rows, &error) &&
                    plan.Build(rows, frame->dir.path(), frame->Par(), &error);
    EXPECT_FALSE(ok) << c.reason;
    EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
  }
}

TEST_F(MemberImportTest, AFullChoiceListRejectsTheRowInsteadOfLeavingItsTextOutside) {
  QStringList many;
  // Fills the list to its last entry, so there is no place for a new delegation.
  for (int i = 0; i < kCustomListEntries; ++i) many << QStringLiteral("D%1").arg(i);
  frame->SetList(kListDelegation, many);
  MemberImportPlan plan;
  ASSERT_TRUE(build(FixturePath(QStringLiteral("bom_semicolon.csv")), plan));
  // Each row of this sheet needs one new list entry, as the outcome table above shows, so with the
  // delegation list full both fall from New to Rejected.
  EXPECT_EQ(plan.AcceptedCount(), 0);
  EXPECT_EQ(plan.Rows()[0].issues[0].kind, Kind::ListFull);
}

TEST_F(MemberImportTest, ConfirmedRowsAreWrittenAtOnceAndCancelWritesNothing) {
  frame->PutMember(2, QStringLiteral("Existing"));
  // A value set on the record that the sheet will replace, to show that the import writes over the
  // member's texts without resetting the seat.
  frame->Par().members[2].seatNumber = 77;
  CPreMtMemberPage1* page = frame->Page();

  // The answer is set up before ImportFile, because that call shows the preview and returns only
  // when the dialog is closed.
  WhenModal<CMemberImportDlg>([](CMemberImportDlg& d) { d.Close(CMemberImportDlg::kCancelled); });
  // A cancelled import returns -1, which differs from a count of members written; the confirmed
  // one below returns 3.
  EXPECT_EQ(page->ImportFile(FixturePath(QStringLiteral("good.csv"))), -1);
  EXPECT_FALSE(CPreMtMemberTable::InUse(frame->Par(), 1));
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), 0);

  int previewRows = 0;
  WhenModal<CMemberImportDlg>([&](CMemberImportDlg& d) {
    previewRows = d.FindControl<CListUI>(QStringLiteral("mbi_lst"))->GetCount();
    d.Close(CMemberImportDlg::kConfirmed);
  });
  EXPECT_EQ(page->ImportFile(FixturePath(QStringLiteral("good.csv"))), 3);
  EXPECT_EQ(previewRows, 3);
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), 1) << "once for the whole sheet";
  const _tagPar& par = frame->Par();
  EXPECT_EQ(MemberText(par.members[1].name), QStringLiteral("Ada Lovelace"));
  EXPECT_EQ(int(par.members[1].sex), 1);
  EXPECT_EQ(MemberText(par.members[1].telephone), QStringLiteral("020 7946 0001"));
  EXPECT_EQ(MemberText(par.members[2].name), QStringLiteral("Lin Wei"));
  EXPECT_EQ(int(par.members[2].seatNumber), 77) << "a replaced member keeps its seat";
  // The record holds only a name made from the member number, not the path in the sheet. The
  // picture itself goes to the photo table, and its size there must equal that of the source file.
  EXPECT_EQ(MemberText(par.members[1].photo), QStringLiteral("MemberImage1"));
  EXPECT_EQ(frame->db.Photos().Size("MemberImage1"),
            QFileInfo(FixturePath(QStringLiteral("photos/ada.png"))).size());
  EXPECT_TRUE(par.members[3].photo.Empty());
  EXPECT_EQ(CPreMtMemberTable::IndexOf(par.customLists[kListDelegation], QStringLiteral("Trade")),
            1);
  EXPECT_EQ(CPreMtMemberTable::Count(par.customLists[kListDelegation]), 2) << "Trade added once";
  EXPECT_EQ(CPreMtMemberTable::Count(par.customLists[kListLanguage]), 3);
  EXPECT_EQ(page->List()->GetCount(), 3);
}

// Members with every kind of text a sheet must carry: commas, quotes, line breaks, leading
// zeros, Chinese, and photos.
void FillMembers(MemberFrame& f) {
  const QString photo = WritePicture(QDir(f.dir.path()).filePath(QStringLiteral("face.png")),
                                     QColor(0x2F, 0x6F, 0xED));
  // The numbers include 1 and 512, the two ends of the range the tests walk through. The last
  // member has empty fields, and two of the four have a photo, so that having none is carried
  // through as well.
  const struct {
    int n;
    const char* name;
    const char* delegation;
    const char* address;
    const char* telephone;
    int sex;
    bool photo;
  } members[] = {
      {1, "Ada Lovelace", "Science", "12 St James's Square, London", "020 7946 0001", 1, true},
      {7, "Smith, \"Johnny\" John", "Trade", "Flat 2\n10 High Street", "0044", 0, false},
      {250, "王芳", "北京代表团", "北京市东城区", "010-6512", 1, true},
      {512, "Last Chairman", "", "", "", 0, false},
  };
  for (const auto& m : members) {
    f.PutMember(m.n, QString::fromUtf8(m.name), QString::fromUtf8(m.delegation));
    _tagUnitMemberProp& r = f.Par().members[m.n];
    SetMemberText(r.address, QString::fromUtf8(m.address));
    SetMemberText(r.telephone, QString::fromUtf8(m.telephone));
    SetMemberText(r.post, QStringLiteral("Delegate"));
    SetMemberText(r.email, QStringLiteral("m%1@example.org").arg(m.n));
    SetMemberText(r.postCode, QStringLiteral("0%1").arg(m.n));
    r.sex = uint8_t(m.sex);
    if (m.photo) {
      // ASSERT_TRUE leaves only this function, not the test that called it. It also needs a void
      // function, so FillMembers cannot return a value while it uses it.
      ASSERT_TRUE(f.db.Photos().StoreFile(photo.toStdString(),
                                          CPreMtMemberTable::PictureName(m.n).toStdString()));
      SetMemberText(r.photo, CPreMtMemberTable::PictureName(m.n));
    }
    // Puts the member's choice texts into the lists they belong to, list l taking the field with
    // the same index. Without this an import would add the texts itself, and the lists would no
    // longer equal the copy taken before the export.
    for (int l = 0; l < 3; ++l)
      CPreMtMemberTable::Append(f.Par().customLists[l],
                                CPreMtMemberTable::Field(r, MemberChoiceList(l)));
  }
}

TEST_F(MemberImportTest, ExportThenImportGivesTheSameMembersAndPhotos) {
  FillMembers(*frame);
  // Taken once and compared in all four rounds. From the second round on, the export writes what
  // the previous import restored, so a small loss in one round would also show in the later ones.
  auto before = NewRecord<_tagPar>();
  *before = frame->Par();
  QByteArray photo1(int(frame->db.Photos().Size("MemberImage1")), 0);
  ASSERT_TRUE(frame->db.Photos().Read("MemberImage1", photo1.data(), std::size_t(photo1.size())));
  // The import is not told the language: it has to recognise the headers of either one by itself.
  for (const char* language : {"en", "zh"}) {
    for (const char* suffix : {"csv", "xlsx"}) {
      SCOPED_TRACE(std::string(language) + " " + suffix);
      const QString path = QDir(frame->dir.path())
                               .filePath(QStringLiteral("members-%1.%2")
                                             .arg(QLatin1String(language), QLatin1String(suffix)));
      QString error;
      ASSERT_TRUE(MemberExport::Write(path, frame->Par(), frame->db.Photos(),
                                      QString::fromLatin1(language), &error))
          << error.toStdString();
      // Empty the table and the photos, then read the sheet back.
      for (int n = 1; n <= 512; ++n)
        if (CPreMtMemberTable::InUse(frame->Par(), n)) {
          ASSERT_TRUE(CPreMtMemberTable::Remove(frame->Par(), frame->db.Photos(), n));
        }
      // Clears the remaining bytes of every record too, so the comparison below can succeed only
      // through what the import writes.
      for (int n = 1; n <= 512; ++n) ClearRecord(frame->Par().members[n]);
      MemberImportPlan plan;
      ASSERT_TRUE(build(path, plan));
      EXPECT_EQ(plan.AcceptedCount(), 4);
      EXPECT_EQ(plan.RejectedCount(), 0);
      QStringList pictures;
      ASSERT_EQ(plan.Apply(frame->db, frame->Par(), &pictures, &error), 4) << error.toStdString();
      // Compares whole records byte by byte, including the bytes behind the end of a short text,
      // which is stricter than comparing the texts field by field.
      for (int n : {1, 7, 250, 512})
        EXPECT_EQ(
            std::memcmp(&frame->Par().members[n], &before->members[n], sizeof(_tagUnitMemberProp)),
            0)
            << n;
      // Reads the photo back by its new size, so a picture that was cut short or encoded again
      // fails the comparison.
      QByteArray again(int(frame->db.Photos().Size("MemberImage1")), 0);
      ASSERT_TRUE(frame->db.Photos().Read("MemberImage1", again.data(), std::size_t(again.size())));
      EXPECT_EQ(again, photo1);
      EXPECT_TRUE(frame->db.Photos().Exists("MemberImage250"));
      EXPECT_FALSE(frame->db.Photos().Exists("MemberImage7"));
      // The loops above did not clear the lists directly, so the import must find its texts there
      // and not append them a second time.
      for (int l = 0; l < 3; ++l)
        EXPECT_EQ(std::memcmp(&frame->Par().customLists[l], &before->customLists[l],
                              sizeof(_tagCustomList)),
                  0);
    }
  }
}

// A member named like a formula is written to the CSV with the apostrophe guard and comes back
// as it was; so do names that begin with apostrophes of their own.
TEST_F(MemberImportTest, FormulaLikeNamesAreGuardedInTheCsvAndComeBackAsTheyWere) {
  // A formula sign in front gets an apostrophe, but a plain negative number such as -12 does not.
  // A name that already looks guarded gets a second one: '=quoted is written as ''=quoted, and
  // removing one on import gives the name back. 'plain needs none, since no formula sign follows
  // its apostrophe.
  const struct {
    const char* name;
    const char* written;  // the cell as the file has it (before CSV quoting)
  } cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+1", "'+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "'\tTab"},
      {"'=quoted", "''=quoted"},
      {"'plain", "'plain"},
      {"-12", "-12"},
      {"Plain", "Plain"},
  };
  int n = 0;
  // Members are numbered from 1 in the order of the cases, so cases[i] is row i + 1 of the file,
  // after the header.
  for (const auto& c : cases) frame->PutMember(++n, QString::fromUtf8(c.name));
  const QString path = QDir(frame->dir.path()).filePath(QStringLiteral("formulas.csv"));
  QString error;
  ASSERT_TRUE(
      MemberExport::Write(path, frame->Par(), frame->db.Photos(), QStringLiteral("en"), &error))
      << error.toStdString();
  SheetRows written;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Reads the bare cells, before an import plan is built from them, so the guard can be seen as it
  // stands in the file.
  ASSERT_TRUE(MemberImportReader::ReadCsvCells(f.readAll(), written, &error));
  ASSERT_EQ(written.size(), std::size(cases) + 1);
  const int nameColumn = int(MemberColumn::Name);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(written[i + 1][nameColumn].toStdString(), cases[i].written);
  }
  // Removes the original names, so those compared at the end can have come only from the sheet.
  for (int m = 1; m <= n; ++m) ClearRecord(frame->Par().members[m]);
  MemberImportPlan plan;
  ASSERT_TRUE(build(path, plan));
  ASSERT_EQ(plan.Apply(frame->db, frame->Par(), nullptr, &error), n) << error.toStdString();
  // Counts through the members again from 1; the increment before the index matches the numbering
  // used when they were put in.
  n = 0;
  for (const auto& c : cases)
    EXPECT_EQ(MemberText(frame->Par().members[++n].name).toStdString(), c.name);
}

// LibreOffice converts the exported workbook and the exported CSV to CSV; both must read as
// the rows ZEL wrote.
TEST_F(MemberImportTest, LibreOfficeReadsTheExportedSheetsAsWritten) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
  FillMembers(*frame);
  const QDir dir(frame->dir.path());
  QString error;
  // Built once from the member table, as the measure for both formats: the workbook and the CSV
  // must give the same cells.
  const std::vector<QStringList> expected = MemberExport::BuildRows(
      frame->Par(), frame->db.Photos(), dir.filePath(QStringLiteral("sheet.csv")),
      QStringLiteral("en"), &error);
  for (const char* suffix : {"xlsx", "csv"}) {
    SCOPED_TRACE(suffix);
    const QString sheet = dir.filePath(QStringLiteral("sheet.%1").arg(QLatin1String(suffix)));
    ASSERT_TRUE(
        MemberExport::Write(sheet, frame->Par(), frame->db.Photos(), QStringLiteral("en"), &error));
    // Both conversions produce a file called sheet.csv. A folder for each keeps them apart from
    // one another and from the exported sheet.csv that is the input.
    const QString outDir = dir.filePath(QStringLiteral("lo-%1").arg(QLatin1String(suffix)));
    QDir().mkpath(outDir);
    QProcess lo;
    // A profile of its own: other LibreOffice runs on the machine do not lock this one out.
    lo.start(
        soffice,
        {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
         // Quoted CSV fields as text, as the export means them (else "0044" would
         // read as the number 44).
         QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1,,0,true"),
         QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"),
         outDir, sheet});
    ASSERT_TRUE(lo.waitForFinished(120000));
    SheetRows rows;
    ASSERT_TRUE(MemberImportReader::ReadCsvFile(QDir(outDir).filePath(QStringLiteral("sheet.csv")),
                                                rows, &error))
        << error.toStdString() << lo.readAllStandardError().toStdString();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Only a row that is too short is filled up. One with extra cells keeps them and fails the
      // comparison.
      QStringList got = rows[r];
      while (got.size() < expected[r].size())
        got << QString();  // LibreOffice drops trailing empty cells
      EXPECT_EQ(got, expected[r]) << "row " << r;
    }
  }
}

}  // namespace

// A pipe, a device or a folder chosen as a sheet is refused at once, in the member window, with
// the reason; nothing is read from it and nothing changes.
TEST_F(MemberImportTest, SpecialFilesAreRefusedWithoutReadingThem) {
  const QDir dir(frame->dir.path());
  // Opening a pipe for reading waits until somebody writes to it, and nobody does here, so a
  // reader that opened the file before checking its type would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.csv"))).constData(), 0600),
            0);
  ASSERT_EQ(
      ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.xlsx"))).constData(), 0600), 0);
  // The link has the name of a sheet but leads to a device that never ends, so the type of the
  // target has to be checked, not the suffix or the link.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.csv"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.xlsx"))));
  ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.csv")));
  CPreMtMemberPage1* page = frame->Page();
  // Pipes and devices come with both suffixes, so the check has to hold for the CSV and the
  // workbook alike.
  for (const char* name : {"fifo.csv", "fifo.xlsx", "zero.csv", "zero.xlsx", "folder.csv"}) {
    // Forgets the message of the previous name; otherwise Last would find it and a refusal without
    // any message would pass.
    frame->dialogs.calls.clear();
    EXPECT_EQ(page->ImportFile(dir.filePath(QString::fromLatin1(name))), -1) << name;
    // Stops before the pointer is used below if no message was shown.
    ASSERT_NE(frame->dialogs.Last("message"), nullptr) << name;
    EXPECT_TRUE(frame->dialogs.Last("message")->text.contains(QLatin1String("not a regular file")))
        << name << ": " << frame->dialogs.Last("message")->text.toStdString();
  }
  EXPECT_EQ(frame->CountPosted(UM_MEMBERS_CHANGED), 0);
}
