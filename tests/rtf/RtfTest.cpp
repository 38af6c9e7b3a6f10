// The RTF reader and writer of projection items: fixtures of other writers (LibreOffice, a file
// with \u escapes and GBK \'hh bytes, a truncated file, plain text, absurd nesting), our own
// output read back, and a round trip through LibreOffice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "rtf/RtfCodePage.h"
#include "rtf/RtfParser.h"
#include "toolkit/RtfDocument.h"

// Readable texts in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The folder comes from the build as a string macro. A fixture that can't be opened fails the test
// by name but still returns, with empty data.
QByteArray Fixture(const char* name) {
  QFile f(QDir(QStringLiteral(ZEL_RTF_FIXTURES)).filePath(QLatin1String(name)));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// The length is passed along, so zero bytes inside the data don't end it early. The view borrows
// the bytes, which must live until Parse returns.
rtf::Document ParseBytes(const QByteArray& data, rtf::ReadReport* report) {
  return rtf::Parse(std::string_view(data.constData(), std::size_t(data.size())), report);
}

// A change of format splits a paragraph into runs, so its text is only whole once they are joined.
QString TextOf(const rtf::Paragraph& p) {
  std::u16string s;
  for (const auto& r : p.runs) s += r.text;
  return QString::fromStdU16String(s);
}

QStringList Texts(const rtf::Document& d) {
  QStringList out;
  for (const auto& p : d.paragraphs) out << TextOf(p);
  return out;
}

// The run holding a text.
const rtf::Run* RunWith(const rtf::Document& d, const QString& text) {
  // Looks inside single runs, first match in document order: a text that a format change splits in
  // two is not found. The pointer goes into d and is valid only as long as d is.
  for (const auto& p : d.paragraphs)
    for (const auto& r : p.runs)
      if (QString::fromStdU16String(r.text).contains(text)) return &r;
  return nullptr;
}

// Matches on the joined text, so unlike RunWith it also finds words spread over several runs. The
// result points into d, and the first matching paragraph wins.
const rtf::Paragraph* ParagraphWith(const rtf::Document& d, const QString& text) {
  for (const auto& p : d.paragraphs)
    if (TextOf(p).contains(text)) return &p;
  return nullptr;
}

// A document with every format the editor produces.
void FillEditorDocument(QTextDocument& doc) {
  // The result is five blocks: 0 the centred title, 1 the italic and marked line, 2 and 3 the
  // list, 4 the right-aligned signature. The writer tests rely on these numbers and texts.
  QTextCursor c(&doc);
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  // This formats the block an empty document already has; inserting one instead would leave an
  // empty paragraph in front of the title.
  c.setBlockFormat(centre);
  QTextCharFormat title;
  title.setFontFamilies({QStringLiteral("Noto Sans")});
  // RTF counts sizes in half points, so these 24 points are the 48 that the LibreOffice round trip
  // expects.
  title.setFontPointSize(24);
  title.setFontWeight(QFont::Bold);
  title.setForeground(QColor(0x1F, 0x2A, 0x44));
  c.insertText(QStringLiteral("Annual assembly"), title);
  QTextBlockFormat left;
  left.setAlignment(Qt::AlignLeft);
  // Both formats are given because a new block otherwise takes over those at the cursor, and this
  // line would be centred and start with the title's font.
  c.insertBlock(left, QTextCharFormat());
  QTextCharFormat italic;
  italic.setFontItalic(true);
  c.insertText(QStringLiteral("Italic"), italic);
  QTextCharFormat plain;
  c.insertText(QStringLiteral(" and "), plain);
  QTextCharFormat marked;
  marked.setFontUnderline(true);
  marked.setBackground(QColor(0xFF, 0xEE, 0x00));
  c.insertText(QString::fromUtf8("会议通知 {braces} \\ back"), marked);
  c.insertBlock(left, QTextCharFormat());
  // createList turns the current block into the first item. The insertBlock() without a format
  // below copies the block's format and so stays in the list, while the right-aligned block brings
  // its own format and leaves it.
  c.createList(QTextListFormat::ListDisc);
  c.insertText(QStringLiteral("First point"), plain);
  c.insertBlock();
  c.insertText(QString::fromUtf8("Second point\twith a tab"), plain);
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  c.insertBlock(right, QTextCharFormat());
  c.insertText(QStringLiteral("Signed"), plain);
  // A line separator breaks the line without ending the paragraph, so both lines of the signature
  // must come back as one paragraph.
  c.insertText(QString(QChar::LineSeparator) + QStringLiteral("the board"), plain);
}

// Tries both names the program is installed under and takes the first one on the PATH; an empty
// result tells the caller to skip.
QString Soffice() {
  for (const char* name : {"soffice", "libreoffice"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

// Converts a file with LibreOffice headless in a private profile; the converted file's path.
QString Convert(const QString& soffice, const QString& file, const QString& filter,
                const QString& outDir, const QString& profile) {
  // A failed or slow conversion is recorded as a test failure, but the path is returned all the
  // same, so callers check that the file exists or opens.
  QProcess p;
  p.start(soffice,
          {QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
           QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir, file});
  // Three minutes, since the first start with a new profile also has to set that profile up.
  EXPECT_TRUE(p.waitForFinished(180000)) << "soffice did not finish";
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // The extension is the part before the colon: "rtf:Rich Text Format" gives "rtf", and plain
  // "odt" stays as it is. So ours.rtf converted with "odt" becomes ours.odt in outDir.
  const QString ext = filter.section(QLatin1Char(':'), 0, 0);
  return QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + ext);
}
}  // namespace

TEST(RtfReader, CodePagesUnicodeEscapesAndSkippedDestinations) {
  rtf::ReadReport report;
  const rtf::Document d = ParseBytes(Fixture("gbk_unicode.rtf"), &report);
  EXPECT_FALSE(report.Damaged());
  // The full list is compared, so text leaking out of a skipped destination would appear as an
  // extra paragraph or extra characters.
  EXPECT_EQ(Texts(d),
            (QStringList{QString::fromUtf8("会议通知"), QString::fromUtf8("Unicode: 会议"),
                         QString::fromUtf8("中 done")}));
  EXPECT_EQ(d.paragraphs[0].align, rtf::Align::Centre);
  // RunWith returns the first match, which is the heading and not the second paragraph that holds
  // the same two characters. Its 32 half points are 16 points.
  const rtf::Run* heading = RunWith(d, QString::fromUtf8("会议"));
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(QString::fromStdU16String(heading->format.face), QString::fromUtf8("宋体"));
  EXPECT_EQ(heading->format.halfPoints, 32);
  EXPECT_TRUE(RunWith(d, QStringLiteral("Unicode"))->format.bold);
  // Colours are alpha, red, green, blue from the top byte down, so this is opaque red.
  EXPECT_EQ(RunWith(d, QStringLiteral("done"))->format.colour, 0xFFFF0000u);
  EXPECT_FALSE(RunWith(d, QStringLiteral("done"))->format.bold);
}

TEST(RtfReader, LibreOfficeFileKeepsTextAlignmentBulletsAndFormats) {
  rtf::ReadReport report;
  const rtf::Document d = ParseBytes(Fixture("libreoffice.rtf"), &report);
  EXPECT_FALSE(report.Damaged());
  ASSERT_NE(ParagraphWith(d, QStringLiteral("Annual assembly")), nullptr);
  EXPECT_EQ(ParagraphWith(d, QStringLiteral("Annual assembly"))->align, rtf::Align::Centre);
  EXPECT_TRUE(RunWith(d, QStringLiteral("Annual assembly"))->format.bold);
  EXPECT_TRUE(RunWith(d, QStringLiteral("Italic text"))->format.italic);
  EXPECT_TRUE(RunWith(d, QStringLiteral("underlined"))->format.underline);
  EXPECT_EQ(RunWith(d, QStringLiteral("red"))->format.colour, 0xFFFF0000u);
  EXPECT_EQ(RunWith(d, QStringLiteral("big"))->format.halfPoints, 40);
  EXPECT_TRUE(ParagraphWith(d, QStringLiteral("First point"))->bullet);
  EXPECT_TRUE(ParagraphWith(d, QString::fromUtf8("Second point 第二点"))->bullet);
  // The paragraph outside the list shows that the bullet is a property of single paragraphs and
  // doesn't spread over the document.
  EXPECT_FALSE(ParagraphWith(d, QStringLiteral("Italic text"))->bullet);
  EXPECT_EQ(ParagraphWith(d, QString::fromUtf8("会议通知"))->align, rtf::Align::Right);
  // The bullet characters of the list text are not text of the paragraph.
  EXPECT_EQ(TextOf(*ParagraphWith(d, QStringLiteral("First point"))),
            QStringLiteral("First point"));
}

// Damaged input loads what can be read and says what was wrong.
TEST(RtfReader, DamagedInputLoadsWhatItCan) {
  // The four flags stand in the order of the report fields compared below, and firstText is the
  // first paragraph only.
  struct Case {
    const char* name;
    QByteArray data;
    QString firstText;
    bool truncated, tooDeep, notRtf, badBytes;
  };
  // In "deep" the x lies below the depth limit and is dropped, yet its braces are still counted,
  // so " end" is back at the outer level and gives "top end". Bad hex loses the two characters
  // after \' and goes on with b. Extra closing braces are ignored without a flag, and the b after
  // them is still read.
  const Case cases[] = {
      {"truncated", Fixture("truncated.rtf"), QStringLiteral("Annual assembly"), true, false, false,
       false},
      {"cut in an escape", QByteArray("{\\rtf1 abc\\'4"), QStringLiteral("abc"), true, false, false,
       false},
      {"deep",
       QByteArray("{\\rtf1 top") + QByteArray(5000, '{') + "x" + QByteArray(5000, '}') + " end}",
       QStringLiteral("top end"), false, true, false, false},
      {"plain text", QByteArray("first line\r\nsecond"), QStringLiteral("first line"), false, false,
       true, false},
      {"bad hex", QByteArray("{\\rtf1 a\\'zzb}"), QStringLiteral("ab"), false, false, false, true},
      {"stray braces", QByteArray("{\\rtf1 a}}}b"), QStringLiteral("ab"), false, false, false,
       false},
      {"huge numbers", QByteArray("{\\rtf1\\fs99999999999999 x\\u99999999999?\\bin99999999}"),
       QStringLiteral("x"), true /* \bin ran past the end */, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rtf::ReadReport report;
    const rtf::Document d = ParseBytes(c.data, &report);
    // first() below needs at least one paragraph, so even badly damaged data must yield one.
    ASSERT_FALSE(d.paragraphs.empty());
    EXPECT_EQ(Texts(d).first(), c.firstText);
    EXPECT_EQ(report.truncated, c.truncated);
    EXPECT_EQ(report.tooDeep, c.tooDeep);
    EXPECT_EQ(report.notRtf, c.notRtf);
    EXPECT_EQ(report.badBytes, c.badBytes);
  }
}

// What the projection reads from an item: text, formats and characters of the code page, plain
// words as they are, nothing from empty data, absurd nesting without a fault.
TEST(RtfReader, ReadsTheCommonRtfIntoATextDocument) {
  QTextDocument doc;
  const QByteArray data =
      "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
      "{\\*\\generator x;}\\b Title\\b0\\par \\cf1 red \\u25237?\\'b1\\'ed\\par}";
  ASSERT_TRUE(rtf::Load(data, doc));
  // The last \par ends the last paragraph; it opens no empty one.
  EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Title\nred 投表"));
  // The first fragment of the first block is the title; \b0 comes after its text and must not undo
  // its bold.
  EXPECT_EQ(doc.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(doc.lastBlock().begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
  // The same document is loaded again: the old text has to go, and data without an RTF header
  // counts as plain text, not as an error.
  ASSERT_TRUE(rtf::Load("plain words", doc));
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("plain words"));
  // Empty data returns false and also clears the document, so the words of the previous load don't
  // stay on show.
  EXPECT_FALSE(rtf::Load({}, doc));
  EXPECT_TRUE(doc.isEmpty());
  ASSERT_TRUE(rtf::Load(QByteArray(2000, '{') + "\\rtf1 deep", doc));  // cut, not a crash
}

// Visible text: the shown result of a field, the code page of each font, \uN fallbacks; not
// text: field instructions, unknown \* destinations, pictures, binary data, bookmarks.
TEST(RtfReader, KeepsTheVisibleTextOnly) {
  struct Case {
    const char* name;
    QByteArray data;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {"hyperlink",
       "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt the site}} now}",
       "see the site now"},
      {"page field", "{\\rtf1 page {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {3}}}}", "page 3"},
      {"code page of the font",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset134 SimSun;}{\\f1\\fcharset0 Arial;}}"
       "\\f0\\'bb\\'e1\\f1\\'e9}",
       "会é"},
      {"document code page", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'c1}", "АБ"},
      {"fallbacks of \\uc2 and \\uc0", "{\\rtf1\\uc2 a\\u8364\\'80\\'80b\\uc0\\u8364 c}", "a€b€c"},
      {"fallback ends with its group", "{\\rtf1 x{\\u8364}?}", "x€?"},
      {"unknown destination", "{\\rtf1 a{\\*\\unknowndest hidden}b}", "ab"},
      {"bookmark", "{\\rtf1 a{\\*\\bkmkstart mark}b{\\*\\bkmkend mark}c}", "abc"},
      {"picture", "{\\rtf1 {\\pict\\pngblip 89504e47}text}", "text"},
      {"binary data", "{\\rtf1 \\bin3 abcdef}", "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rtf::ReadReport report;
    const rtf::Document d = ParseBytes(c.data, &report);
    // All paragraphs are joined with line breaks, so a paragraph opened by mistake also fails the
    // comparison.
    EXPECT_EQ(Texts(d).join(QLatin1Char('\n')), QString::fromUtf8(c.text));
  }
}

// A two-byte GBK character split over two escapes is one character; a lone lead byte is marked.
TEST(RtfCodePage, DecodesMultiByteCodePagesAndMarksBadBytes) {
  bool bad = false;
  EXPECT_EQ(rtf::DecodeCodePage("\xbb\xe1", 936, &bad), std::u16string(u"会"));
  // Checked before the bad input below, because the same flag is handed to every call and the last
  // check needs it to be set by the lone lead byte.
  EXPECT_FALSE(bad);
  EXPECT_EQ(rtf::DecodeCodePage("\xa4\xa4", 950, &bad), std::u16string(u"中"));
  // BB starts a two-byte character that never gets its second byte; the a in front is kept and the
  // half character becomes U+FFFD.
  EXPECT_EQ(rtf::DecodeCodePage("a\xbb", 936, &bad), std::u16string(u"a\uFFFD"));
  EXPECT_TRUE(bad);
  EXPECT_EQ(rtf::CodePageOfCharset(134), 936);
  EXPECT_EQ(rtf::CodePageOfCharset(2), 0);  // the symbol set has no code page
}

TEST(RtfWriter, OwnOutputReadsBackUnchanged) {
  QTextDocument doc;
  FillEditorDocument(doc);
  const QByteArray written = rtf::Save(doc);
  EXPECT_TRUE(written.startsWith("{\\rtf1"));
  // The cast matters where char is signed: a byte such as 0xE4 would be negative there and pass
  // the comparison.
  for (char c : written) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "7-bit output";
  QTextDocument read;
  rtf::ReadReport report;
  ASSERT_TRUE(rtf::Load(written, read, &report));
  EXPECT_FALSE(report.Damaged());
  // Both documents go through the same reduction to paragraphs and runs, so the comparison covers
  // what the RTF model carries and not every property of a Qt document.
  const rtf::Document before = rtf::FromQt(doc);
  const rtf::Document after = rtf::FromQt(read);
  // Equal text lists also mean equal paragraph counts, which the loop needs to index after with
  // the positions of before. The run count is asserted for the same reason.
  ASSERT_EQ(Texts(after), Texts(before));
  for (std::size_t i = 0; i < before.paragraphs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after.paragraphs[i].align, before.paragraphs[i].align);
    EXPECT_EQ(after.paragraphs[i].bullet, before.paragraphs[i].bullet);
    ASSERT_EQ(after.paragraphs[i].runs.size(), before.paragraphs[i].runs.size());
    for (std::size_t r = 0; r < before.paragraphs[i].runs.size(); ++r) {
      const rtf::CharFormat& a = after.paragraphs[i].runs[r].format;
      const rtf::CharFormat& b = before.paragraphs[i].runs[r].format;
      EXPECT_EQ(a.bold, b.bold);
      EXPECT_EQ(a.italic, b.italic);
      EXPECT_EQ(a.underline, b.underline);
      EXPECT_EQ(a.colour, b.colour);
      EXPECT_EQ(a.background, b.background);
      EXPECT_EQ(a.halfPoints, b.halfPoints);
      // A run that names no font may come back with one that the file had to supply, so the face
      // is compared only where the source has it.
      if (!b.face.empty()) {
        EXPECT_EQ(a.face, b.face);
      }
    }
  }
  // The two list paragraphs stay one list.
  const QTextBlock first = read.findBlockByNumber(2);
  ASSERT_NE(first.textList(), nullptr);
  EXPECT_EQ(first.textList(), read.findBlockByNumber(3).textList());
}

TEST(RtfWriter, RoundTripThroughLibreOffice) {
  const QString soffice = Soffice();
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  // The profile has a folder of its own, shared by both conversions, so LibreOffice's settings
  // don't mix with the converted files.
  QTemporaryDir profile;
  ASSERT_TRUE(dir.isValid() && profile.isValid());
  QTextDocument doc;
  FillEditorDocument(doc);
  const QString ours = QDir(dir.path()).filePath(QStringLiteral("ours.rtf"));
  {
    // The braces around this end the file's life, which flushes and closes it before LibreOffice
    // opens it.
    QFile f(ours);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf::Save(doc));
  }
  // The converted file keeps the base name, so the way back also produces ours.rtf; a folder for
  // each step keeps it from landing on the original.
  const QString odtDir = QDir(dir.path()).filePath(QStringLiteral("odt"));
  const QString rtfDir = QDir(dir.path()).filePath(QStringLiteral("rtf"));
  QDir().mkpath(odtDir);
  QDir().mkpath(rtfDir);
  // Going through ODT makes LibreOffice take our RTF into its own format and write new RTF from
  // that, so the reader then gets a file of another writer.
  const QString odt = Convert(soffice, ours, QStringLiteral("odt"), odtDir, profile.path());
  ASSERT_TRUE(QFile::exists(odt));
  const QString back =
      Convert(soffice, odt, QStringLiteral("rtf:Rich Text Format"), rtfDir, profile.path());
  QFile f(back);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << back.toStdString();
  rtf::ReadReport report;
  const rtf::Document d = ParseBytes(f.readAll(), &report);
  EXPECT_FALSE(report.Damaged());
  // Bullet characters and list numbering text that LibreOffice writes out must not show up here,
  // as the source paragraphs hold only their words.
  EXPECT_EQ(Texts(d), Texts(rtf::FromQt(doc)));
  EXPECT_EQ(ParagraphWith(d, QStringLiteral("Annual assembly"))->align, rtf::Align::Centre);
  EXPECT_TRUE(RunWith(d, QStringLiteral("Annual assembly"))->format.bold);
  EXPECT_EQ(RunWith(d, QStringLiteral("Annual assembly"))->format.halfPoints, 48);
  EXPECT_EQ(RunWith(d, QStringLiteral("Annual assembly"))->format.colour, 0xFF1F2A44u);
  EXPECT_TRUE(RunWith(d, QStringLiteral("Italic"))->format.italic);
  EXPECT_TRUE(RunWith(d, QString::fromUtf8("会议通知"))->format.underline);
  // Only the presence of a background is asked for, while the title's text colour above must match
  // exactly.
  EXPECT_NE(RunWith(d, QString::fromUtf8("会议通知"))->format.background, 0u);
  EXPECT_TRUE(ParagraphWith(d, QStringLiteral("First point"))->bullet);
  EXPECT_TRUE(ParagraphWith(d, QStringLiteral("Second point"))->bullet);
  // The paragraph right after the list must not inherit its bullet, and it keeps its own
  // alignment.
  EXPECT_FALSE(ParagraphWith(d, QStringLiteral("Signed"))->bullet);
  EXPECT_EQ(ParagraphWith(d, QStringLiteral("Signed"))->align, rtf::Align::Right);
}
