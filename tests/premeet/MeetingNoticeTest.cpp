// The meeting notice: its table as LibreOffice reads the .odt back as text, the PDF beside it,
// the notes row without notes, and the print button with the opener of the desktop replaced.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextTable>

#include "AgendaFixture.h"
#include "QtTestEnv.h"
#include "premeet/CPreMtFrmPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "premeet/MeetingNotice.h"

namespace {
void FillInfo(_tagMeetInfo& info, bool withNotes) {
  ClearRecord(info);
  SetMemberText(info.title, QString::fromUtf8("2027 年度代表大会"));
  SetMemberText(info.place, QStringLiteral("Hall B, 2nd floor"));
  SetMemberText(info.participants, QStringLiteral("All delegates, Sofia office staff"));
  if (withNotes) SetMemberText(info.notes, QStringLiteral("Bring the budget papers."));
  info.start.year = 2027, info.start.month = 3, info.start.day = 4, info.start.hour = 9;
  info.end.year = 2027, info.end.month = 3, info.end.day = 5, info.end.hour = 17;
}

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // Waits up to 180000 ms, three minutes. These are EXPECT checks because ASSERT cannot be used in
  // a function that returns a value, so after a failure the caller still gets whatever was printed
  // and goes on.
  EXPECT_TRUE(p.waitForFinished(180000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

TEST(MeetingNotice, LibreOfficeReadsTheTableCellsInOrder) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir, profile;
  _tagMeetInfo info;
  FillInfo(info, true);
  notice::Texts texts = notice::LoadTexts([](const QString& key) {
    return key == QLatin1String("strMeetStartTime") ? QStringLiteral("Starts")
                                                    : QString();  // the rest falls back
  });
  texts.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
  QTextDocument doc;
  notice::Build(info, texts, QDateTime(QDate(2027, 2, 1), QTime(8, 5)), doc);
  const QString odt = QDir(dir.path()).filePath(QStringLiteral("notice.odt"));
  ASSERT_TRUE(notice::WriteOdt(doc, odt));
  RunTool(soffice,
          {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
           QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), dir.path(), odt});
  QFile txt(QDir(dir.path()).filePath(QStringLiteral("notice.txt")));
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  QStringList cells;
  for (const QString& line : QString::fromUtf8(txt.readAll()).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) cells << line.trimmed().remove(QChar(0xFEFF));
  const QStringList expected{QString::fromUtf8("会议通知单"),
                             QString::fromUtf8("会议名称"),
                             QString::fromUtf8("2027 年度代表大会"),
                             QString::fromUtf8("会议地址"),
                             QStringLiteral("Hall B, 2nd floor"),
                             QString::fromUtf8("会议人员"),
                             QStringLiteral("All delegates, Sofia office staff"),
                             QStringLiteral("Starts"),
                             QStringLiteral("Thursday, 4 March 2027"),
                             QStringLiteral("09:00"),
                             QStringLiteral("Friday, 5 March 2027"),
                             QStringLiteral("17:00"),
                             QString::fromUtf8("会议说明"),
                             QStringLiteral("Bring the budget papers."),
                             QString::fromUtf8("负责人"),
                             QString::fromUtf8("时间"),
                             QStringLiteral("Monday, 1 February 2027"),
                             QStringLiteral("08:05")};
  EXPECT_EQ(cells, expected);  // the end label has no text and no fallback
}

TEST(MeetingNotice, TableLayoutAndThePdf) {
  QTemporaryDir dir;
  _tagMeetInfo info;
  FillInfo(info, false);
  QTextDocument doc;
  notice::Build(info, notice::LoadTexts({}), QDateTime::currentDateTime(), doc);
  QTextTable* table = nullptr;
  for (QTextFrame* f : doc.rootFrame()->childFrames())
    if ((table = qobject_cast<QTextTable*>(f))) break;
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 6);
  EXPECT_EQ(table->columns(), 4);
  // Rows 1-3 and 5 hold one value across the right-hand columns; rows 4 and 6 are split.
  for (int row : {0, 1, 2, 4}) EXPECT_EQ(table->cellAt(row, 1).columnSpan(), 3) << row;
  for (int row : {3, 5}) EXPECT_EQ(table->cellAt(row, 1).columnSpan(), 1) << row;
  const QList<QTextLength> widths = table->format().columnWidthConstraints();
  ASSERT_EQ(widths.size(), 4);
  EXPECT_DOUBLE_EQ(widths[0].rawValue(), notice::kLabelWidth);
  EXPECT_DOUBLE_EQ(widths[2].rawValue(), notice::kLabelWidth);
  EXPECT_DOUBLE_EQ(widths[1].rawValue() + widths[3].rawValue() + 2 * notice::kLabelWidth,
                   notice::kTextWidth);
  // The notes row keeps its height without notes: padding around one line of text.
  const QTextTableCellFormat notes = table->cellAt(4, 0).format().toTableCellFormat();
  EXPECT_GE(notes.topPadding() + notes.bottomPadding() + notice::kCellTextSize,
            notice::kNotesHeight - 10);
  EXPECT_EQ(table->cellAt(4, 1).firstCursorPosition().block().text(), QString());

  notice::Texts english = notice::LoadTexts([](const QString& key) {
    return key == QLatin1String("strMeetMember") ? QStringLiteral("Participants") : QString();
  });
  english.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
  ASSERT_TRUE(notice::WriteBoth(info, english, QDateTime(QDate(2027, 2, 1), QTime(8, 5)),
                                QDir(dir.path()).filePath(QStringLiteral("notice"))));
  const QString pdf = QDir(dir.path()).filePath(QStringLiteral("notice.pdf"));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (!pdftotext.isEmpty()) {
    // Lines broken between words are joined: the search is for the words, not the layout.
    const QString text =
        RunTool(pdftotext, {pdf, QStringLiteral("-")}).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Digits, the start time and whole words in the text layer: what a search or a screen
    // reader gets from the file.
    for (const char* words : {"Hall B, 2nd floor", "2027 年度代表大会", "Thursday, 4 March 2027",
                              "09:00", "17:00", "Participants", "Monday, 1 February 2027", "08:05"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
    // "fi" and "ff" stay letters (no ligature glyph without text): a search finds the names.
    EXPECT_TRUE(text.contains(QStringLiteral("Sofia office staff"))) << text.toStdString();
  }
}

TEST(MeetingNotice, DatesInTheLanguagesLongFormAndLabelsThatFit) {
  const QDate d(2027, 3, 4);
  EXPECT_EQ(notice::LongDateTime(d, QTime(9, 0), QLocale(QLocale::English, QLocale::UnitedKingdom)),
            QStringLiteral("Thursday, 4 March 2027") + QChar(QChar::LineSeparator) +
                QStringLiteral("09:00"));
  EXPECT_TRUE(notice::LongDateTime(d, QTime(14, 30), QLocale(QLocale::Chinese))
                  .startsWith(QString::fromUtf8("2027年3月4日")));
  // A word wider than the label column gets a smaller size; short labels keep theirs.
  EXPECT_EQ(notice::FittingSize(QStringLiteral("Time"), 70, 14), 14);
  const double smaller = notice::FittingSize(QStringLiteral("Participants"), 70, 14);
  EXPECT_LT(smaller, 14);
  EXPECT_GE(smaller, 8);
  EXPECT_EQ(notice::FittingSize(QStringLiteral("Internationalisation"), 10, 14), 8);  // the floor
}

TEST_F(AgendaTest, PrintButtonWritesTheNoticeAndOpensIt) {
  FillInfo(frame->Par().meetInfo, true);
  QStringList opened;
  bool answer = true;
  // The lambda holds references to both locals, so changing answer later changes what the next
  // opening reports.
  CPremeetFrame::SetOpener([&](const QString& path) {
    opened << path;
    return answer;
  });
  CPremeetFrame* w = frame->Window();
  ClickButton(*w, "opt_meet_btn_print_note");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(QLatin1String(".odt")));
  EXPECT_TRUE(QFile::exists(opened[0]));
  // Both files share folder and base name, so the PDF's path follows from the one that was opened.
  QString pdf = opened[0];
  pdf.replace(QLatin1String(".odt"), QLatin1String(".pdf"));
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_TRUE(frame->Messages().isEmpty());
  QFile::remove(opened[0]);
  QFile::remove(pdf);
  // No program for the document: the operator is told.
  answer = false;
  EXPECT_FALSE(w->InfoPage()->PrintNotice(frame->dir.path()));
  // The successful print gave no message, so the list holds just the one from this call.
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("ag_notice_no_program")});
  // A folder that cannot be written to.
  frame->dialogs.calls.clear();
  // On Linux no folder can be created under /proc, not even by root, so writing fails whoever runs
  // the test.
  EXPECT_FALSE(w->InfoPage()->PrintNotice(QStringLiteral("/proc/zel-no-such-folder")));
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("ag_notice_fail")});
}
