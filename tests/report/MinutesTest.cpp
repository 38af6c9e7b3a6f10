// The minutes of a meeting read back as people read them: the PDF through pdftotext, the
// OpenDocument text through LibreOffice (as text, and printed to PDF for its pages); the edge
// cases of a meeting; long meetings over many pages; right to left; the command-line tool and
// the function the control API calls.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "MinutesFixture.h"
#include "OfficeTools.h"
#include "QtTestEnv.h"
#include "data/CMeetDatabase.h"
#include "report/CMinutesBuilder.h"
#include "report/CMinutesPdf.h"
#include "report/CMinutesSource.h"
#include "report/COdtPackage.h"
#include "report/Minutes.h"
#include "toolkit/CToolkit.h"

namespace mf = minutesfixture;

namespace {

// LibreOffice converts an OpenDocument text to plain text (or to PDF), with a profile of its own.
QString Convert(const QString& file, const char* to, const QString& outDir) {
  QTemporaryDir profile(QDir::temp().filePath(QStringLiteral("zel-lo-XXXXXX")));
  const QStringList args{QStringLiteral("-env:UserInstallation=%1")
                             .arg(QUrl::fromLocalFile(profile.path()).toString()),
                         QStringLiteral("--headless"),
                         QStringLiteral("--norestore"),
                         QStringLiteral("--convert-to"),
                         QString::fromLatin1(to),
                         QStringLiteral("--outdir"),
                         outDir,
                         file};
  if (office::Run(QStringLiteral("soffice"), args).isNull()) return {};
  const QString suffix = QString::fromLatin1(to).section(QLatin1Char(':'), 0, 0);
  return QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + suffix);
}

QString OdtText(const QString& odt, const QString& outDir) {
  QFile f(Convert(odt, "txt:Text (encoded):UTF8", outDir));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString PdfText(const QString& pdf) {
  return QString::fromUtf8(office::Run(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

// Blanks squeezed, so a check does not depend on how a line was laid out.
QString Squeezed(const QString& s) { return s.simplified(); }

class MinutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CToolkit::SetSkinFolder(SourceSkinFolder());
    ASSERT_TRUE(dir.isValid());
    db.SetSettingsPath(QDir(dir.path()).filePath(QStringLiteral("Zel.ini")).toStdString());
    db.Open(Path("Zel.acs").toStdString());
    ASSERT_TRUE(db.IsOpen());
  }
  QString Path(const char* name) const {
    return QDir(dir.path()).filePath(QString::fromLatin1(name));
  }
  MinutesDocument Build(const QString& language, const QString& serial = QStringLiteral("M1")) {
    CMinutesSource source(db.Meetings(), db.Signs(), db.Votes(), db.Speakers());
    MinutesDocument doc;
    QString error;
    EXPECT_TRUE(minutes::Build(source, serial, minutes::Texts(language), doc, &error))
        << error.toStdString();
    return doc;
  }
  QString Text(const char* key, const QString& language) { return minutes::Texts(language)(key); }

  QTemporaryDir dir;
  CMeetDatabase db;
};

}  // namespace

// What each kind of meeting says, in the document and in the PDF a reader searches.
TEST_F(MinutesTest, EdgeCasesOfAMeetingSayWhatHappened) {
  struct Case {
    const char* name;
    mf::Meeting meeting;
    QString language;
    std::vector<QString> says;     // in the document and the PDF's text
    std::vector<QString> saysNot;  // in neither
  };
  mf::Meeting noSpeeches, noVotes, absentChairman, noChairman, chinese;
  noSpeeches.speeches = 0;
  noVotes.votes = false;
  absentChairman.chairmanSignsIn = false;
  noChairman.chairman = false;
  chinese.chinese = true;
  const QString en = QStringLiteral("en"), zh = QStringLiteral("zh");
  const Case cases[] = {
      {"no speeches",
       noSpeeches,
       en,
       {Text("min_no_speeches", en), QStringLiteral("09:00:00 (as scheduled)"),
        QStringLiteral("17:00:00 (as scheduled)"), QStringLiteral("Budget 2027")},
       {Text("spk_col_closed_by", en)}},
      {"no votes",
       noVotes,
       en,
       {Text("min_no_votes", en), QStringLiteral("Sofia Griffin"), QStringLiteral("Start 10:00:00"),
        QStringLiteral("End 10:10:30"), QStringLiteral("Kenji Sato")},
       {QStringLiteral("Budget 2027"), Text("min_verdict", en)}},
      {"absent chairman",
       absentChairman,
       en,
       {QStringLiteral("Helena Fischer (did not sign in)"), QStringLiteral("Expected 13"),
        QStringLiteral("Signed in 10"), QStringLiteral("Absent 3")},
       {}},
      {"no chairman",
       noChairman,
       en,
       {QStringLiteral("Chairman Not recorded"), QStringLiteral("Expected 12")},
       {QStringLiteral("Helena Fischer")}},
      {"Chinese",
       chinese,
       zh,
       {QStringLiteral("会议纪要"), QStringLiteral("年度代表大会"), QStringLiteral("高明"),
        QStringLiteral("李娜"), QStringLiteral("未到人员"), QStringLiteral("是否批准年度预算？"),
        QStringLiteral("候选人乙"), QStringLiteral("不记名投票")},
       {QStringLiteral("Minutes")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMeetDatabase own;
    QTemporaryDir place;
    own.SetSettingsPath(QDir(place.path()).filePath(QStringLiteral("Zel.ini")).toStdString());
    own.Open(QDir(place.path()).filePath(QStringLiteral("Zel.acs")).toStdString());
    ASSERT_TRUE(mf::Write(own, c.meeting));
    CMinutesSource source(own.Meetings(), own.Signs(), own.Votes(), own.Speakers());
    MinutesDocument doc;
    ASSERT_TRUE(minutes::Build(source, QStringLiteral("M1"), minutes::Texts(c.language), doc));
    // Label and value on one line, as the fields read.
    QString lines = doc.Lines().join(QLatin1Char('\n'));
    lines.replace(QStringLiteral(": "), QStringLiteral(" "));
    const QString pdf = QDir(place.path()).filePath(QStringLiteral("m.pdf"));
    ASSERT_TRUE(minutes::Write(doc, minutes::Format::Pdf, Qt::LeftToRight, pdf));
    const QString text = Squeezed(PdfText(pdf));
    for (const QString& s : c.says) {
      EXPECT_TRUE(lines.contains(s)) << s.toStdString();
      EXPECT_TRUE(text.contains(s)) << s.toStdString();
    }
    for (const QString& s : c.saysNot) {
      EXPECT_FALSE(lines.contains(s)) << s.toStdString();
      EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
  }
}

// 500 speeches and a named vote of 512 seats: every row once, in order, the table's header on
// every page it continues on, "n / m" at every foot; the OpenDocument text printed by
// LibreOffice repeats its header rows and numbers its pages too.
TEST_F(MinutesTest, ALongMeetingStaysReadableOverManyPages) {
  mf::Meeting m;
  m.members = 500;
  m.speeches = 500;
  m.absent = {};
  ASSERT_TRUE(mf::Write(db, m));
  const MinutesDocument doc = Build(QStringLiteral("en"));
  const QString pdf = Path("long.pdf");
  ASSERT_TRUE(minutes::Write(doc, minutes::Format::Pdf, Qt::LeftToRight, pdf));
  const int pages = office::PdfPages(pdf);
  ASSERT_GT(pages, 20);
  const QRegularExpression foot(QStringLiteral("(\\d+)\\s*/\\s*(\\d+)\\s*$"));
  const QRegularExpression speechRow(
      QStringLiteral("^\\s*(\\d+)\\s+(\\d{4}-\\d\\d-\\d\\d\\s+)?\\d\\d:\\d\\d:\\d\\d\\s"));
  int nextSpeech = 1;
  const QString header = Text("spk_col_closed_by", QStringLiteral("en"));
  for (int p = 1; p <= pages; ++p) {
    SCOPED_TRACE(p);
    const QString text = office::PdfPageText(pdf, p);
    const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
    const QRegularExpressionMatch number = foot.match(lines.last());
    ASSERT_TRUE(number.hasMatch()) << lines.last().toStdString();
    EXPECT_EQ(number.captured(1).toInt(), p);
    EXPECT_EQ(number.captured(2).toInt(), pages);
    bool rowsHere = false;
    for (const QString& line : lines) {
      const QRegularExpressionMatch row = speechRow.match(line);
      if (!row.hasMatch()) continue;
      EXPECT_EQ(row.captured(1).toInt(), nextSpeech) << line.toStdString();
      nextSpeech = row.captured(1).toInt() + 1;
      rowsHere = true;
    }
    // A page with speech rows shows the table's header above them.
    if (rowsHere) {
      EXPECT_TRUE(text.contains(header));
    }
  }
  EXPECT_EQ(nextSpeech, 501);

  // Printed by the word processor: more than one page, each numbered, the header of the
  // choices' table on every page that holds its rows.
  const QString odt = Path("printed.odt");
  ASSERT_TRUE(minutes::Write(doc, minutes::Format::Odt, Qt::LeftToRight, odt));
  const QString printed = Convert(odt, "pdf", dir.path());
  ASSERT_FALSE(printed.isEmpty());
  const int odtPages = office::PdfPages(printed);
  ASSERT_GT(odtPages, 20);
  const QString choiceHeader = Text("rc_col_choice", QStringLiteral("en"));
  int withChoices = 0;
  for (int p = 1; p <= odtPages; ++p) {
    const QString text = office::PdfPageText(printed, p);
    EXPECT_TRUE(Squeezed(text).contains(QStringLiteral("%1 / %2").arg(p).arg(odtPages)))
        << "page " << p;
    // A row deep in the named vote's choices.
    if (QRegularExpression(QStringLiteral("401\\s+401\\s+501\\s+Steffi Kauffman"))
            .match(text)
            .hasMatch()) {
      EXPECT_TRUE(text.contains(choiceHeader)) << "page " << p;
      ++withChoices;
    }
  }
  EXPECT_EQ(withChoices, 1);
}

// Right to left the page is mirrored: labels right of their values, the first column of a
// table at the right; the page number still reads "n / m".
TEST_F(MinutesTest, RightToLeftMirrorsThePage) {
  ASSERT_TRUE(mf::Write(db, mf::Meeting()));
  const MinutesDocument doc = Build(QStringLiteral("en"));
  auto wordX = [&](Qt::LayoutDirection direction, const QString& word) {
    const QString pdf = Path(direction == Qt::RightToLeft ? "rtl.pdf" : "ltr.pdf");
    EXPECT_TRUE(CMinutesPdf(doc, direction).Write(pdf));
    const QString box = QString::fromUtf8(office::Run(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    const QRegularExpression re(
        QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(box);
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
  };
  const double half = CMinutesPdf::PageSize().width() / 2;
  // "Number" labels the value "M1"; "Roll" heads the sign-in; "1" is the page's number.
  EXPECT_LT(wordX(Qt::LeftToRight, QStringLiteral("Number")),
            wordX(Qt::LeftToRight, QStringLiteral("M1")));
  EXPECT_GT(wordX(Qt::RightToLeft, QStringLiteral("Number")),
            wordX(Qt::RightToLeft, QStringLiteral("M1")));
  EXPECT_LT(wordX(Qt::LeftToRight, QStringLiteral("Attendance")), half);
  EXPECT_GT(wordX(Qt::RightToLeft, QStringLiteral("Attendance")), half);
  const QString rtlText = Squeezed(PdfText(Path("rtl.pdf")));
  const int pages = office::PdfPages(Path("rtl.pdf"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("1 ?/ ?%1").arg(pages)).match(rtlText).hasMatch());

  // The package: the paragraphs and tables run right to left, the first row of a table with a
  // header is a header row.
  const QByteArray content =
      "<?xml version=\"1.0\"?><office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:automatic-styles>"
      "<style:style style:name=\"p1\"><style:paragraph-properties/></style:style>"
      "</office:automatic-styles><office:body><table:table><table:table-row>h</table:table-row>"
      "<table:table-row>r</table:table-row></table:table><table:table><table:table-row>f"
      "</table:table-row></table:table></office:body></office:document-content>";
  COdtPackage::Page rtlPage;
  rtlPage.direction = Qt::RightToLeft;
  const QString out =
      QString::fromUtf8(COdtPackage::Content(content, {{true, {}}, {false, {}}}, rtlPage));
  EXPECT_TRUE(out.contains(QStringLiteral(
      "<table:table><table:table-header-rows><table:table-row>h</table:table-row>"
      "</table:table-header-rows><table:table-row>r</table:table-row></table:table>")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("<table:table><table:table-row>f")));
  EXPECT_TRUE(
      out.contains(QStringLiteral("<style:paragraph-properties style:writing-mode=\"rl-tb\"/>")));
  EXPECT_TRUE(out.contains(QStringLiteral("<office:document-content xmlns:office=")));
}

// The preview paints the same pages on the screen: a page drawn into an image at another
// resolution has its text where the PDF has it (no text drawn 4/3 too large).
TEST_F(MinutesTest, ThePreviewPaintsThePageAsThePdfLaysItOut) {
  ASSERT_TRUE(mf::Write(db, mf::Meeting()));
  const MinutesDocument doc = Build(QStringLiteral("en"));
  const CMinutesPdf pages(doc);
  auto inked = [&](int dpi) {
    const QSizeF size = CMinutesPdf::PageSize();
    QImage image(int(size.width()), int(size.height()), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    pages.PaintPage(p, 0);
    p.end();
    // The rightmost column with ink in the band of the title.
    int right = 0;
    for (int y = 40; y < 80; ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
    return right;
  };
  const int at72 = inked(72), at96 = inked(96);
  EXPECT_GT(at72, 0);
  EXPECT_NEAR(at96, at72, 4);
}

// The control API's call: the PDF's bytes, or nothing and a reason for an unknown meeting.
TEST_F(MinutesTest, TheApiGetsThePdfBytes) {
  ASSERT_TRUE(mf::Write(db, mf::Meeting()));
  QString error;
  const QByteArray pdf =
      minutes::MinutesPdf(db, QStringLiteral("M1"), QStringLiteral("zh"), &error);
  ASSERT_TRUE(pdf.startsWith("%PDF-")) << error.toStdString();
  QFile f(Path("api.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pdf);
  f.close();
  EXPECT_TRUE(Squeezed(PdfText(Path("api.pdf"))).contains(QStringLiteral("会议纪要")));
  EXPECT_TRUE(
      minutes::MinutesPdf(db, QStringLiteral("nope"), QStringLiteral("en"), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

// The command-line tool: the key as the program finds it, the database only read (a speech the
// program has open stays open), clear refusals.
TEST_F(MinutesTest, TheToolWritesBothFormatsAndLeavesTheDatabaseAsItWas) {
  mf::Meeting m;
  ASSERT_TRUE(mf::Write(db, m));
  // The key is a setting beside the database; the program has the file open while the tool
  // reads it, and a speech is still going on.
  ASSERT_TRUE(db.ChangePassword("s3cret key"));
  SpeechEntry open;
  open.meeting = "M1";
  open.address = 7;
  open.name = "Marta Ruiz";
  open.startMs = mf::StartMs() + 3'600'000;
  const int64_t openId = db.Speakers().Open(open);
  ASSERT_GT(openId, 0);
  db.Speakers().Flush();
  const QString settings = QDir(dir.path()).filePath(QStringLiteral("Zel.ini"));
  ASSERT_TRUE(QFile::exists(settings));
  auto run = [&](const QStringList& args, QString* out = nullptr, QString* err = nullptr) {
    QProcess p;
    p.start(QStringLiteral(ZEL_MINUTES_PATH), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  };
  const QString dbPath = Path("Zel.acs");
  const QString pdf = Path("tool.pdf"), odt = Path("tool.odt");
  QString out, err;
  ASSERT_EQ(run({"--db", dbPath, "--meeting", "M1", "--out", pdf, "--language", "en", "--settings",
                 settings},
                &out, &err),
            0)
      << err.toStdString();
  const QString text = Squeezed(PdfText(pdf));
  EXPECT_TRUE(text.contains(QStringLiteral("Annual assembly")));
  EXPECT_TRUE(text.contains(QStringLiteral("Marta Ruiz")));
  // The key in a file of its own.
  QFile key(Path("key.txt"));
  ASSERT_TRUE(key.open(QIODevice::WriteOnly));
  key.write("s3cret key\n");
  key.close();
  ASSERT_EQ(run({"--db", dbPath, "--meeting", "M1", "--out", odt, "--language", "zh", "--key-file",
                 key.fileName()},
                nullptr, &err),
            0)
      << err.toStdString();
  EXPECT_TRUE(OdtText(odt, dir.path()).contains(QStringLiteral("会议纪要")));
  EXPECT_EQ(run({"--db", dbPath, "--list", "--settings", settings}, &out), 0);
  EXPECT_EQ(out, QStringLiteral("M1\tPlenary\n"));

  QFile wrong(Path("wrong.txt"));
  ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
  wrong.write("rbtpW3$!%\n");
  wrong.close();
  struct Refusal {
    QStringList args;
    int code;
    const char* says;
  } refusals[] = {
      {{"--db", dbPath, "--meeting", "M1"}, 2, "usage"},
      {{"--db", dbPath, "--meeting", "M1", "--out", Path("m.docx")}, 2, ".odt or .pdf"},
      {{"--db", dbPath, "--meeting", "M1", "--out", pdf, "--key", "s3cret"}, 2, "bad argument"},
      {{"--db", dbPath, "--meeting", "M9", "--out", Path("m9.pdf"), "--settings", settings},
       1,
       "no meeting with the number \"M9\""},
      {{"--db", dbPath, "--meeting", "M1", "--out", Path("w.pdf"), "--key-file", wrong.fileName()},
       1,
       "cannot be opened"},
      {{"--db", Path("none.acs"), "--meeting", "M1", "--out", pdf}, 1, "no database file"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.says);
    EXPECT_EQ(run(r.args, nullptr, &err), r.code);
    EXPECT_TRUE(err.contains(QString::fromLatin1(r.says))) << err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(Path("m9.pdf")));
  EXPECT_FALSE(QFile::exists(Path("none.acs")));

  // Nothing the program holds was touched: the open speech is still open.
  bool stillOpen = false;
  for (const SpeechEntry& e : db.Speakers().List())
    if (e.id == openId) stillOpen = e.closedBy == SpeechCloser::Open;
  EXPECT_TRUE(stillOpen);
}
