// The table export opened with the programs people use: LibreOffice reads the workbook and the
// CSV back cell by cell (Chinese included), poppler counts and reads the PDF's pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "OfficeTools.h"
#include "report/CTableExport.h"
#include "report/ReportRows.h"

namespace {

// 18 columns of awkward texts: Chinese, commas, quotes, line breaks, numbers, blanks.
ExportTable Awkward() {
  ExportTable t;
  t.caption = QStringLiteral("表决统计 / Vote results");
  for (int c = 0; c < 18; ++c) t.header << QStringLiteral("列%1 Col").arg(c + 1);
  QStringList a, b;
  for (int c = 0; c < 18; ++c) {
    a << QStringLiteral("值 %1").arg(c);
    // The second row starts all blank and gets text in its first and last columns only, so the 16
    // empty cells between them must keep their places.
    b << QString();
  }
  // Comma, quotes and line break each force quoting in a CSV, and the quotes must be doubled as
  // well.
  a[1] = QStringLiteral("预算, \"2027\"");
  a[2] = QStringLiteral("Line one\nLine two");
  a[3] = QStringLiteral("42");
  // The next cells probe the choice between number and text. With the header in sheet row 1, a[3]
  // lands in D2, a[4] in E2, a[6] in G2 and a[7] in H2, the addresses the workbook test looks up.
  a[4] = QStringLiteral("007");
  a[5] = QStringLiteral("2 (66.67%)");
  a[6] = QStringLiteral("-12");
  a[7] = QStringLiteral("1234567890123456");  // beyond what a number cell keeps exactly
  b[0] = QStringLiteral("李伟");
  b[17] = QStringLiteral("赞成率: 66.67% > 通过率: 50.00% ,  通过");
  t.rows = {a, b};
  return t;
}

// Cells as a spreadsheet shows them: missing trailing cells are empty.
void ExpectCells(const std::vector<QStringList>& got, const ExportTable& t) {
  // Row 0 is the header, so a table of two rows must read back as three. The check also keeps
  // row() below within t.rows. A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(got.size(), t.rows.size() + 1);
  auto row = [&](std::size_t r) { return r == 0 ? t.header : t.rows[r - 1]; };
  for (std::size_t r = 0; r < got.size(); ++r) {
    const QStringList want = row(r);
    // The rows passed in must already be padded to the full width, since the lengths are compared
    // before the cells are indexed.
    ASSERT_EQ(got[r].size(), want.size()) << "row " << r;
    for (int c = 0; c < want.size(); ++c)
      EXPECT_EQ(got[r][c].toStdString(), want[c].toStdString()) << "row " << r << " column " << c;
  }
}

// A workbook is a zip archive, and this returns the raw XML of its first sheet. On any failure the
// result is an empty string, so the caller's contains() checks fail with it.
QString SheetXml(const QString& xlsx) {
  QuaZip zip(xlsx);
  if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml")))
    return {};
  // QuaZipFile opens the entry that setCurrentFile selected above, so the zip must stay open and
  // on that entry until the read is done.
  QuaZipFile f(&zip);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// GoogleTest builds a new fixture for each test, so each one writes into its own temporary folder,
// which is removed with the fixture. File names can repeat between tests without clashing.
class TableExportTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const char* name) const {
    return QDir(dir.path()).filePath(QString::fromUtf8(name));
  }
};

}  // namespace

// The files are checked in two ways. The sheet's XML shows which cells are numbers and which are
// text, a difference that the plain strings read back through LibreOffice can't show. The
// read-back then compares the contents of each cell.
TEST_F(TableExportTest, WorkbookAndCsvReadBackInLibreOffice) {
  if (!office::Has(QStringLiteral("soffice"))) GTEST_SKIP() << "LibreOffice is not installed";
  const ExportTable t = Awkward();
  const QString xlsx = Path("votes.xlsx"), csv = Path("votes.csv");
  QString error;
  ASSERT_TRUE(CTableExport::WriteXlsx(xlsx, t, &error)) << error.toStdString();
  ASSERT_TRUE(CTableExport::WriteCsv(csv, t, &error)) << error.toStdString();
  // 18 columns fill A to R, the header row and two rows.
  const QString sheet = SheetXml(xlsx);
  // The dimension covers the blank cells too: 18 columns by header plus two rows gives A1:R3.
  EXPECT_TRUE(sheet.contains(QStringLiteral("<dimension ref=\"A1:R3\"/>")))
      << sheet.left(400).toStdString();
  EXPECT_TRUE(sheet.contains(QStringLiteral("<col min=\"18\" max=\"18\"")))
      << "every column gets its width";
  // A whole number is a number cell; "007" keeps its zeros as text.
  EXPECT_TRUE(sheet.contains(
      QRegularExpression(QStringLiteral("<c r=\"D2\"( s=\"\\d+\")?><v>42</v></c>"))));
  // t="s" marks a cell that refers to the shared string table, which makes it text. A number cell
  // would drop the zeros of "007".
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"E2\"[^>]* t=\"s\""))));
  EXPECT_TRUE(sheet.contains(
      QRegularExpression(QStringLiteral("<c r=\"G2\"( s=\"\\d+\")?><v>-12</v></c>"))));
  // The 16-digit value must be text as well, because a spreadsheet keeps about 15 significant
  // digits and would alter the last one.
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"H2\"[^>]* t=\"s\""))));
  for (const QString& file : {xlsx, csv}) {
    QString why;
    const auto cells = office::SheetCells(file, &why);
    SCOPED_TRACE(file.toStdString());
    ASSERT_FALSE(cells.empty()) << why.toStdString();
    // A CSV has no cell types: the spreadsheet reads "007" as the number 7.
    ExportTable shown = t;
    // Only the expected copy is changed, so the workbook is still compared with "007" and the CSV
    // with "7".
    if (file == csv) shown.rows[0][4] = QStringLiteral("7");
    ExpectCells(cells, shown);
  }
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file has to begin with the UTF-8 byte order mark, by which spreadsheet programs recognise
  // the encoding. Without it the Chinese text may be read in a local code page.
  EXPECT_TRUE(
      f.readAll().startsWith("\xEF\xBB\xBF"
                             "列1 Col,"));
}

// A list without rows is a valid export in all three formats: the writers must succeed and still
// give the column names.
TEST_F(TableExportTest, AnEmptyListGivesTheHeaderOnly) {
  ExportTable t;
  t.caption = QStringLiteral("Absentees");
  t.header =
      QStringList{QStringLiteral("Unit"), QStringLiteral("Name"), QStringLiteral("Signed in")};
  ASSERT_TRUE(CTableExport::WriteCsv(Path("empty.csv"), t));
  QFile f(Path("empty.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The whole file is compared byte for byte: mark, header, one CRLF and nothing after it. It is
  // opened without QIODevice::Text, so the line ending arrives unconverted.
  EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFUnit,Name,Signed in\r\n"));
  int pages = 0;
  // The error pointer may be null while the page count is still wanted. An empty table takes one
  // page, not zero.
  ASSERT_TRUE(CTableExport::WritePdf(Path("empty.pdf"), t, nullptr, &pages));
  EXPECT_EQ(pages, 1);
  ASSERT_TRUE(CTableExport::WriteXlsx(Path("empty.xlsx"), t));
  if (office::Has(QStringLiteral("pdfinfo"))) {
    EXPECT_EQ(office::PdfPages(Path("empty.pdf")), 1);
  }
  if (!office::Has(QStringLiteral("soffice"))) GTEST_SKIP() << "LibreOffice is not installed";
  // With t.rows empty, the comparison expects exactly one row, the header.
  ExpectCells(office::SheetCells(Path("empty.xlsx")), t);
}

// Each page's text is read back through poppler and checked for the heading, column header and
// page number, while one running counter follows the 500 rows across the page breaks.
TEST_F(TableExportTest, PdfRepeatsTheHeaderOnEveryPageOf500Rows) {
  if (!office::Has(QStringLiteral("pdfinfo")) || !office::Has(QStringLiteral("pdftotext")))
    GTEST_SKIP() << "poppler-utils are not installed";
  ExportTable t;
  t.caption = QStringLiteral("Sign-in details");
  t.meeting = QStringLiteral("Spring plenary session");
  t.date = QStringLiteral("2026-03-16");
  t.header =
      QStringList{QStringLiteral("Unit"), QStringLiteral("Member no."), QStringLiteral("Name"),
                  QStringLiteral("Delegation"), QStringLiteral("Signed in")};
  // The unit is padded to three digits, R001 to R500, so that each is four characters long. The
  // line filter below depends on that length.
  for (int r = 1; r <= 500; ++r)
    t.rows.push_back({QStringLiteral("R%1").arg(r, 3, 10, QLatin1Char('0')), QString::number(r),
                      QStringLiteral("代表 %1").arg(r), QStringLiteral("North"),
                      r % 3 ? QStringLiteral("Yes") : QStringLiteral("No")});
  const QString pdf = Path("sign.pdf");
  int pages = 0;
  QString error;
  ASSERT_TRUE(CTableExport::WritePdf(pdf, t, &error, &pages)) << error.toStdString();
  EXPECT_GT(pages, 5);
  // The writer's own page count must agree with what pdfinfo finds in the file; the loop and the
  // "p / pages" check both build on it.
  ASSERT_EQ(office::PdfPages(pdf), pages);
  // Every page: the heading and the header; the rows in order, each once; full pages alike.
  int next = 1;
  std::vector<int> perPage;
  for (int p = 1; p <= pages; ++p) {
    const QString text = office::PdfPageText(pdf, p);
    SCOPED_TRACE(p);
    EXPECT_TRUE(text.contains(QStringLiteral("Sign-in details")));
    EXPECT_TRUE(text.contains(QStringLiteral("Spring plenary session")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026-03-16")));
    EXPECT_TRUE(text.contains(QStringLiteral("Member no.")));
    EXPECT_TRUE(text.contains(QStringLiteral("%1 / %2").arg(p).arg(pages)));
    int onPage = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      // The first word of a line tells table rows from the rest: "R001" passes, while "Unit" in
      // the header and the heading lines do not.
      const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0);
      if (!first.startsWith(QLatin1Char('R')) || first.size() != 4) continue;
      // The counter isn't reset between pages, so a row lost, repeated or moved at a page break
      // shows up as a mismatch. After R500 it stands at 501.
      EXPECT_EQ(first.mid(1).toInt(), next) << line.toStdString();
      ++next;
      ++onPage;
    }
    perPage.push_back(onPage);
  }
  EXPECT_EQ(next, 501);
  // Compares the rows per page with those of the first page and stops before the last one, which
  // may be only partly filled.
  for (std::size_t p = 1; p + 1 < perPage.size(); ++p) EXPECT_EQ(perPage[p], perPage[0]);
}

// Each cell holds 30 words and then a marker of its own, from "end0" to "end12". The marker is the
// last thing in the cell, so finding it on page 1 shows that the text was wrapped down to its end.
TEST_F(TableExportTest, LongCellsWrapInsteadOfRunningOffThePage) {
  if (!office::Has(QStringLiteral("pdftotext"))) GTEST_SKIP() << "poppler-utils are not installed";
  ExportTable t;
  t.caption = QStringLiteral("Members");
  for (int c = 0; c < 13; ++c) t.header << QStringLiteral("Column %1").arg(c + 1);
  QStringList row;
  for (int c = 0; c < 13; ++c)
    row << QStringLiteral("word ").repeated(30) + QStringLiteral("end%1").arg(c);
  t.rows = {row};
  ASSERT_TRUE(CTableExport::WritePdf(Path("wide.pdf"), t));
  const QString text = office::PdfPageText(Path("wide.pdf"), 1);
  for (int c = 0; c < 13; ++c) EXPECT_TRUE(text.contains(QStringLiteral("end%1").arg(c))) << c;
}

TEST_F(TableExportTest, PdfTextKeepsTheLettersOfLigatures) {
  if (!office::Has(QStringLiteral("pdftotext"))) GTEST_SKIP() << "poppler-utils are not installed";
  // Title, meeting line, header and cells each in their own font: "fi", "ff", "ffl" are letters
  // in the PDF's text, so a search for the name finds it.
  ExportTable t;
  // The words put "ffi", "ff", "fi" and "ffl" into the caption, meeting line, header and cells.
  t.caption = QStringLiteral("Official roll");
  t.meeting = QStringLiteral("Affairs office");
  t.header = QStringList{QStringLiteral("Profile"), QStringLiteral("Name")};
  t.rows = {{QStringLiteral("1"), QStringLiteral("Sofia Griffin")},
            {QStringLiteral("2"), QStringLiteral("Raffles Waffle")}};
  ASSERT_TRUE(CTableExport::WritePdf(Path("names.pdf"), t));
  const QString text = office::PdfPageText(Path("names.pdf"), 1);
  // The comparison is with separate letters, so text extracted with a single ligature character in
  // place of "ffi" would not match.
  for (const char* word : {"Official", "Affairs", "Profile", "Sofia Griffin", "Raffles Waffle"})
    EXPECT_TRUE(text.contains(QLatin1String(word))) << word << " in\n" << text.toStdString();
}

TEST_F(TableExportTest, AnUnwritableFolderFailsAndLeavesNothing) {
  // None of these parent folders exist, and the export must report that instead of creating them.
  const QString missing = Path("no/such/folder/out");
  for (ExportFormat f : {ExportFormat::Xlsx, ExportFormat::Csv, ExportFormat::Pdf}) {
    QString error;
    const QString path = missing + CTableExport::Suffix(f);
    EXPECT_FALSE(CTableExport::Write(f, path, Awkward(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
  }
  // An existing file is replaced whole.
  const QString path = Path("keep.xlsx");
  ASSERT_TRUE(CTableExport::WriteXlsx(path, Awkward()));
  ASSERT_TRUE(CTableExport::WriteXlsx(path, Awkward()));
  // Hidden files are counted too, so a temporary file left behind by either write would make this
  // more than one. It also shows that the failed exports above left nothing in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Cells a spreadsheet would run as formulas are written with the apostrophe guard; LibreOffice
// then shows them as text instead of computing them. Negative numbers stay numbers.
TEST_F(TableExportTest, FormulaLikeCellsAreWrittenAsText) {
  ExportTable t;
  t.header << QStringLiteral("Name") << QStringLiteral("Votes");
  // The order matters: the first five are formula-like and must be guarded, and the sixth is a
  // plain negative number that must not be. The checks below pick them by position.
  const QStringList cells = {
      QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("+1+1"),   QStringLiteral("-1+1"),
      QStringLiteral("@SUM(1,1)"),          QStringLiteral("\t=1+1"), QStringLiteral("-12")};
  for (const QString& c : cells) t.rows.push_back({c, QStringLiteral("3")});
  const QString text = QString::fromUtf8(CTableExport::CsvText(t));
  // The guard stands directly before the cell's text. In a cell quoted for its comma, such as
  // @SUM(1,1), it comes after the opening quote.
  for (const QString& c : cells.mid(0, 5))
    EXPECT_TRUE(text.contains(QLatin1Char('\'') + c) || text.contains(QStringLiteral("\"'") + c))
        << c.toStdString();
  // The line breaks on both sides show that -12 is the entire first cell, with neither apostrophe
  // nor quotes.
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n-12,3\r\n")));
  if (!office::Has(QStringLiteral("soffice"))) GTEST_SKIP() << "LibreOffice is not installed";
  const QString csv = Path("formulas.csv");
  QString error;
  ASSERT_TRUE(CTableExport::WriteCsv(csv, t, &error)) << error.toStdString();
  QString why;
  const auto shown = office::SheetCells(csv, &why);
  ASSERT_EQ(shown.size(), cells.size() + 1) << why.toStdString();
  // endsWith() allows for the apostrophe showing in front of the text, and trimmed() drops the
  // leading tab of the fifth cell from the expected text.
  for (int r = 0; r < 5; ++r)
    EXPECT_TRUE(shown[std::size_t(r) + 1][0].endsWith(cells[r].trimmed()))
        << "shown as written, not computed: " << shown[std::size_t(r) + 1][0].toStdString();
  // Row 0 is the header, so cells[5] is found in row 6.
  EXPECT_EQ(shown[6][0], QStringLiteral("-12"));
}

// The figures are checked first in the row as built and then again in each exported file, so a
// failure tells whether the calculation or the export changed them.
TEST_F(TableExportTest, VoteResultFiguresReadBackAsPeopleComputeThem) {
  // counts → the shares and the verdict of the vote result rows, in every export format.
  const struct {
    const char* name;
    // Rule 0 passes only above the threshold and rule 1 passes from it upward. With 2 of 4 votes
    // for and a threshold of 50, rule 0 gives "50.00% <= 50.00%", No, and rule 1 gives "50.00% >=
    // 50.00%", Yes.
    int agree, abstain, oppose, expected, rule;
    // In the cases with voters the four shares add up to 100.00%, so three equal thirds read
    // 33.33, 33.33 and 33.34. With nobody expected there is nothing to divide by, and the shares
    // read "0%" without decimals.
    QStringList cells;  // agree, abstain, oppose, not voted, verdict
  } cases[] = {
      {"2 of 3",
       2,
       0,
       1,
       3,
       0,
       {"2 (66.67%)", "0 (0.00%)", "1 (33.33%)", "0 (0.00%)", "For: 66.67% > Rule: 50.00% ,  Yes"}},
      {"1 of 5",
       1,
       2,
       2,
       5,
       0,
       {"1 (20.00%)", "2 (40.00%)", "2 (40.00%)", "0 (0.00%)",
        "For: 20.00% <= Rule: 50.00% ,  No"}},
      {"thirds",
       1,
       1,
       1,
       3,
       1,
       {"1 (33.33%)", "1 (33.33%)", "1 (33.34%)", "0 (0.00%)", "For: 33.33% < Rule: 50.00% ,  No"}},
      {"no voter",
       0,
       0,
       0,
       0,
       0,
       {"0 (0%)", "0 (0%)", "0 (0%)", "0 (0%)", "For: 0.00% <= Rule: 50.00% ,  No"}},
      {"half more",
       2,
       0,
       2,
       4,
       0,
       {"2 (50.00%)", "0 (0.00%)", "2 (50.00%)", "0 (0.00%)", "For: 50.00% <= Rule: 50.00% ,  No"}},
      {"half least",
       2,
       0,
       2,
       4,
       1,
       {"2 (50.00%)", "0 (0.00%)", "2 (50.00%)", "0 (0.00%)",
        "For: 50.00% >= Rule: 50.00% ,  Yes"}},
  };
  const voteresult::ReportTexts texts{u"For", u"Rule", u"Yes", u"No"};
  ExportTable t;
  t.caption = QStringLiteral("Vote results");
  // One header per report cell, so the header is as wide as the rows built by VoteResultRow().
  for (int c = 0; c < voteresult::kReportCells; ++c) t.header << QStringLiteral("C%1").arg(c);
  for (const auto& c : cases) {
    auto v = NewRecord<_tagVoteAgendar>();
    v->sn.SetUtf8(c.name);
    v->voteType = kVoteResolution;
    v->state = kAgendaFinished;
    // Keys are filled in from index 1, and the index runs on through all three loops. For "2 of
    // 3", slots 1 and 2 agree, slot 3 opposes and a ends at 4, so lastVoted becomes a - 1 = 3.
    int a = 1;
    for (int i = 0; i < c.agree; ++i) v->finalKey[a++] = voteresult::kKeyAgree;
    for (int i = 0; i < c.abstain; ++i) v->finalKey[a++] = voteresult::kKeyAbstain;
    for (int i = 0; i < c.oppose; ++i) v->finalKey[a++] = voteresult::kKeyOppose;
    v->lastExpected = uint16_t(c.expected), v->lastVoted = uint16_t(a - 1);
    v->passThreshold = 50.0, v->passRule = uint8_t(c.rule);
    t.rows.push_back(reportrows::VoteResultRow(*v, texts));
    const QStringList& row = t.rows.back();
    // Columns 4, 6, 8, 16 and 17 hold agree, abstain, oppose, not voted and the verdict, in the
    // order of the expected cells.
    EXPECT_EQ((QStringList{row[4], row[6], row[8], row[16], row[17]}), c.cells) << c.name;
  }
  const auto expectCases = [&](const std::vector<QStringList>& sheet) {
    // The sizes are checked before indexing, as sheet[r + 1] skips the header row and column 17
    // must exist.
    ASSERT_EQ(sheet.size(), std::size(cases) + 1);
    for (std::size_t r = 0; r < std::size(cases); ++r) {
      const QStringList& got = sheet[r + 1];
      ASSERT_GE(got.size(), 18);
      EXPECT_EQ((QStringList{got[4], got[6], got[8], got[16], got[17]}), cases[r].cells)
          << cases[r].name;
    }
  };
  // A missing program leaves out its own block instead of skipping the test, since the row checks
  // above have already run and the PDF part needs a different tool.
  if (office::Has(QStringLiteral("soffice"))) {
    for (ExportFormat f : {ExportFormat::Xlsx, ExportFormat::Csv}) {
      const QString path = Path("results") + CTableExport::Suffix(f);
      ASSERT_TRUE(CTableExport::Write(f, path, t));
      QString why;
      SCOPED_TRACE(path.toStdString());
      expectCases(office::SheetCells(path, &why));
    }
  }
  if (office::Has(QStringLiteral("pdftotext"))) {
    const QString pdf = Path("results.pdf");
    ASSERT_TRUE(CTableExport::WritePdf(pdf, t));
    QString text;
    // The table may run over several pages, so their text is joined before the search.
    for (int p = 1; p <= office::PdfPages(pdf); ++p) text += office::PdfPageText(pdf, p);
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const char* share : {"66.67%", "33.33%", "20.00%", "40.00%", "33.34%", "50.00%"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(share))) << share;
    // Each of these is a hundredth above a correct figure, as rounding up or a misplaced remainder
    // would give. 33.34 is a valid share here, so the wrong one is 33.35.
    for (const char* wrong : {"66.68", "20.01", "33.35", "50.01"})
      EXPECT_FALSE(text.contains(QString::fromLatin1(wrong))) << wrong;
  }
}
