// The meeting notice (.odt and PDF) and a PDF report table in every interface language, read
// back as a reader's program would (pdftotext, LibreOffice): the labels in the language, the
// columns and texts right to left in Arabic, numbers in their order.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "QtTestEnv.h"
#include "data/MeetRecords.h"
#include "premeet/MeetingNotice.h"
#include "report/CTableExport.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

namespace {

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext's words with their left edges, in reading order of the file.
struct Word {
  QString text;
  double x = 0, y = 0;
};
std::vector<Word> Words(const QString& pdf) {
  std::vector<Word> words;
  const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return words;
}

// The text without direction marks, with Arabic's joined letter forms as their letters.
QString Plain(const QString& text) {
  QString t = text.normalized(QString::NormalizationForm_KC);
  static const QRegularExpression marks(
      QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
  t.remove(marks);
  return t.simplified();
}

// Arabic drawn with its letters joined: pdftotext hands the joined (presentation) forms back.
bool Joined(const QString& extracted) {
  for (const QChar c : extracted)
    if (c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFC) return true;
  return false;
}

// pdftotext hands LibreOffice's Arabic words back in drawing order (glyph by glyph from the
// left, a lam-alef ligature as its two letters): a right-to-left word is found by its letters.
QString Letters(QString text) {
  std::sort(text.begin(), text.end());
  return text;
}
const Word* Find(const std::vector<Word>& words, const QString& text) {
  for (const Word& w : words)
    if (Plain(w.text) == text || (text.isRightToLeft() && Letters(Plain(w.text)) == Letters(text)))
      return &w;
  return nullptr;
}

// A member's name in Arabic: shaped in every language's files, and read back.
const QString kArabic = QString::fromUtf8("ميزانية المجلس");

class LanguageExports : public ::testing::Test {
 protected:
  void SetUp() override { CToolkit::SetSkinFolder(SourceSkinFolder()); }
  void TearDown() override {
    CToolkit::SetLanguage(QStringLiteral("en"));
    CToolkit::SetSkinFolder(QString());
  }
};

TEST_F(LanguageExports, NoticeAndReportReadBackInEveryLanguageArabicRightToLeft) {
  QString error;
  auto main = CSkinResource::Load(QDir(SourceSkinFolder()).filePath("Main.xml"), &error);
  ASSERT_TRUE(main) << error.toStdString();
  QTemporaryDir dir;
  _tagMeetInfo info{};
  info.title.Set(u"Budget 2025");
  info.participants.Set(kArabic.toStdU16String());
  info.place.Set(u"Hall A");
  for (SystemTime* t : {&info.start, &info.end}) {
    t->year = 2025;
    t->month = 3;
    t->day = 14;
  }
  const QDateTime printed(QDate(2025, 3, 1), QTime(10, 5));
  for (const QString& lang : CToolkit::Languages()) {
    SCOPED_TRACE(lang.toStdString());
    CToolkit::SetLanguage(lang);
    const auto text = [&](const char* key) { return main->GetText(QString::fromLatin1(key)); };
    const notice::Texts texts =
        notice::LoadTexts([&](const QString& key) { return main->GetText(key); });
    const QString base = dir.filePath(QStringLiteral("notice_") + lang);
    ASSERT_TRUE(notice::WriteBoth(info, texts, printed, base));

    ExportTable table;
    table.caption = text("strMeetInfo");
    table.header = {text("strMeetTitle"), text("strMeetAddr"), text("strMeetTime")};
    table.rows = {{QStringLiteral("Budget"), QStringLiteral("Hall A"), QStringLiteral("12 / 40")},
                  {kArabic, QStringLiteral("Hall B"), QStringLiteral("3")}};
    const QString report = dir.filePath(QStringLiteral("report_") + lang + ".pdf");
    ASSERT_TRUE(CTableExport::WritePdf(report, table, &error)) << error.toStdString();

    // Every label is in the file as the language has it.
    const QString noticeRaw =
        RunTool(QStringLiteral("pdftotext"), {base + ".pdf", QStringLiteral("-")});
    const QString reportRaw = RunTool(QStringLiteral("pdftotext"), {report, "-"});
    EXPECT_TRUE(Joined(noticeRaw)) << "Arabic letters joined in the notice";
    EXPECT_TRUE(Joined(reportRaw)) << "Arabic letters joined in the report";
    const QString noticeText = Plain(noticeRaw);
    const QString reportText = Plain(reportRaw);
    const bool rtl = CToolkit::IsRightToLeft();
    for (const QString& label : {texts.heading, texts.title, texts.place, texts.start}) {
      // pdftotext writes right-to-left words in their reading order but may join them
      // differently: compare word by word.
      for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_TRUE(noticeText.contains(word)) << word.toStdString() << " in\n"
                                               << noticeText.toStdString();
    }
    for (const QString& h : table.header)
      for (const QString& word : h.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_TRUE(reportText.contains(word)) << word.toStdString();
    EXPECT_TRUE(reportText.contains(QStringLiteral("12 / 40"))) << reportText.toStdString();
    EXPECT_TRUE(noticeText.contains(QStringLiteral("Budget 2025")));
    for (const QString& word : kArabic.split(QLatin1Char(' '))) {
      EXPECT_TRUE(noticeText.contains(word)) << noticeText.toStdString();
      EXPECT_TRUE(reportText.contains(word)) << reportText.toStdString();
    }
    if (qEnvironmentVariableIsSet("ZEL_KEEP_EXPORTS"))
      for (const QString& f : {base + ".pdf", base + ".odt", report})
        QFile::copy(
            f, QDir(qEnvironmentVariable("ZEL_KEEP_EXPORTS")).filePath(QFileInfo(f).fileName()));

    // The first column is where the reader starts: on the right in Arabic.
    const std::vector<Word> words = Words(report);
    const Word* first = Find(words, QStringLiteral("Budget"));
    const Word* last = Find(words, QStringLiteral("12"));
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->x > last->x, rtl) << first->x << " " << last->x;
    const std::vector<Word> noticeWords = Words(base + ".pdf");
    const Word* title = Find(noticeWords, QStringLiteral("Budget"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x > 297.0, rtl) << "the value column " << title->x;  // A4: 595 pt wide

    // The word processor reads the .odt the same way round.
    const QString converted = dir.filePath(QStringLiteral("odt_") + lang);
    RunTool(QStringLiteral("soffice"),
            {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
             QStringLiteral("--outdir"), converted, base + QStringLiteral(".odt")});
    const std::vector<Word> odtWords =
        Words(QDir(converted).filePath(QStringLiteral("notice_") + lang + ".pdf"));
    for (const QString& word : texts.title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      EXPECT_NE(Find(odtWords, word), nullptr) << word.toStdString();
    const Word* odtTitle = Find(odtWords, QStringLiteral("Budget"));
    ASSERT_TRUE(odtTitle);
    EXPECT_EQ(odtTitle->x > 297.0, rtl) << "the value column in the word processor " << odtTitle->x;
  }
}

}  // namespace
