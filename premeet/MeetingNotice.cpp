#include "premeet/MeetingNotice.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <algorithm>
#include <memory>

#include "data/AgendaText.h"
#include "premeet/CPreMtMemberTable.h"
#include "toolkit/BidiText.h"
#include "toolkit/CToolkit.h"
#include "toolkit/PdfTextLayer.h"

namespace notice {
namespace {
constexpr int kRows = 6, kColumns = 4;
// Cells of a row that hold one value across the three right-hand columns.
constexpr int kWideRows[] = {0, 1, 2, 4};

QDate DateOf(const SystemTime& t) { return QDate(t.year, t.month, t.day); }
QTime TimeOf(const SystemTime& t) { return QTime(t.hour, t.minute); }

QString When(const SystemTime& t, const QLocale& locale) {
  const QDate d = DateOf(t);
  if (!d.isValid()) return QString();  // no date entered
  return LongDateTime(d, TimeOf(t).isValid() ? TimeOf(t) : QTime(0, 0), locale);
}

constexpr double kPixelsPerPoint = 96.0 / 72.0;

const QStringList& CellFamilies() {
  // SimSun first: the name the ODF writer stores.
  static const QStringList families{QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                    QStringLiteral("Noto Sans CJK SC")};
  return families;
}

QTextCharFormat CellFont(bool bold, double size) {
  QTextCharFormat f;
  f.setFontFamilies(CellFamilies());
  f.setFontPointSize(size);
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  f.setForeground(QColor(Qt::black));
  return f;
}

// A row height as the padding around one line of text, the text centred between.
// The PDF is printed unshaped (searchable "fi"), which leaves Arabic letters unjoined: a text
// that needs shaping asks for it in its own format.
QTextCharFormat Shaped(QTextCharFormat format, const QString& text) {
  if (bidi::NeedsShaping(text)) format.setFontStyleStrategy(QFont::PreferDefault);
  return format;
}

// A row height as the padding around one line of text, the text centred between.
void SetRowHeight(QTextTable* table, int row, double height) {
  // For a 70 pt row: 14 * 1.4 = 19.6 pt of text, (70 - 19.6) / 2 = 25.2 pt on each side, or 33.6
  // pixels. The floor of 2 pt takes over for heights below 23.6. Text that wraps makes the row
  // taller than asked.
  const double pad = std::max(2.0, (height - kCellTextSize * 1.4) / 2) * kPixelsPerPoint;
  for (int c = 0; c < kColumns; ++c) {
    QTextTableCell cell = table->cellAt(row, c);
    QTextTableCellFormat f = cell.format().toTableCellFormat();
    f.setTopPadding(pad);
    f.setBottomPadding(pad);
    f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cell.setFormat(f);
  }
}

// The room for text in a cell of the given width: the cell padding on both sides and the border.
constexpr double kCellPadding = 4;
double TextRoom(double cellWidth) { return cellWidth - 2 * kCellPadding - 2; }

// Qt's ODF writer keeps no paragraph or table direction: a right-to-left notice for the word
// processor has its table mirrored and its texts set to the right edge by hand.
bool MirroredByHand(Target target) {
  return target == Target::Odt && QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

void Put(QTextTable* table, int row, int column, const QString& text, Target target,
         double size = kCellTextSize) {
  if (MirroredByHand(target)) column = kColumns - 1 - column;
  QTextCursor c = table->cellAt(row, column).firstCursorPosition();
  QTextBlockFormat block;
  block.setAlignment(MirroredByHand(target) ? Qt::AlignRight | Qt::AlignAbsolute
                                            : Qt::AlignLeading);
  block.setLayoutDirection(QGuiApplication::layoutDirection());
  c.setBlockFormat(block);
  c.insertText(QGuiApplication::layoutDirection() == Qt::RightToLeft
                   ? bidi::KeepNumbersLeftToRight(text)
                   : text,
               Shaped(CellFont(false, size), text));
}

// A label of the 80-point column, made smaller when one of its words would not fit.
void PutLabel(QTextTable* table, int row, int column, const QString& text, Target target) {
  Put(table, row, column, text, target, FittingSize(text, TextRoom(kLabelWidth), kCellTextSize));
}
}  // namespace

QString LongDateTime(const QDate& date, const QTime& time, const QLocale& locale) {
  return locale.toString(date, QLocale::LongFormat) + QChar(QChar::LineSeparator) +
         locale.toString(time, QStringLiteral("HH:mm"));
}

double FittingSize(const QString& text, double width, double size) {
  constexpr double kFloor = 8;
  const QStringList words =
      text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QFont font;
  font.setFamilies(CellFamilies());
  for (; size > kFloor; size -= 0.5) {
    font.setPointSizeF(size);
    const QFontMetricsF metrics(font);
    // The metrics are in pixels of the screen; the cell is in points.
    const double toPoints = 72.0 / metrics.fontDpi();
    const bool fits = std::all_of(words.begin(), words.end(), [&](const QString& w) {
      return metrics.horizontalAdvance(w) * toPoints <= width;
    });
    if (fits) break;
  }
  return std::max(size, kFloor);
}

Texts LoadTexts(const std::function<QString(const QString& key)>& lookup) {
  auto text = [&](const char* key, const char* fallback) {
    const QString t = lookup ? lookup(QString::fromLatin1(key)) : QString();
    return t.isNull() ? QString::fromUtf8(fallback) : t;
  };
  return Texts{text("strMeetInfo", "会议通知单"), text("strMeetTitle", "会议名称"),
               text("strMeetAddr", "会议地址"),   text("strMeetMember", "会议人员"),
               text("strMeetStartTime", ""),      text("strMeetEndTime", ""),
               text("strMeetNote", "会议说明"),   text("strMeetLeading", "负责人"),
               text("strMeetTime", "时间"),       QLocale(CToolkit::Language())};
}

void Build(const _tagMeetInfo& info, const Texts& texts, const QDateTime& printed,
           QTextDocument& doc, Target target) {
  const double widthUnit = target == Target::Pdf ? kPixelsPerPoint : 1.0;
  doc.clear();
  doc.setDocumentMargin(0);
  // The notice reads in the interface's direction: right to left in Arabic (the table's
  // columns and the texts), as the ODF writer and the PDF print keep it. Lines break between
  // words only; a word is never split across lines.
  const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
  QTextOption option = doc.defaultTextOption();
  option.setTextDirection(direction);
  option.setWrapMode(QTextOption::WordWrap);
  doc.setDefaultTextOption(option);
  QTextCursor c(&doc);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  centred.setLayoutDirection(direction);
  c.setBlockFormat(centred);
  c.insertText(texts.heading, Shaped(CellFont(true, kHeadingSize), texts.heading));
  QTextBlockFormat body;
  body.setLayoutDirection(direction);
  c.insertBlock(body, CellFont(false, kCellTextSize));

  // Word's table: two columns of width w each; the label column is 80 pt, and rows 4 and 6 split
  // their value cell in three (value, 80 pt label, value).
  const double w = kTextWidth / 2 * widthUnit;
  const double label = kLabelWidth * widthUnit;
  const double value = (2 * w - label - label) / 2;
  QTextTableFormat format;
  format.setBorder(1);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setCellSpacing(0);
  format.setCellPadding(kCellPadding);
  const bool byHand = MirroredByHand(target);
  if (!byHand) format.setLayoutDirection(direction);
  format.setWidth(QTextLength(QTextLength::FixedLength, 2 * w));
  QList<QTextLength> widths = {
      QTextLength(QTextLength::FixedLength, label), QTextLength(QTextLength::FixedLength, value),
      QTextLength(QTextLength::FixedLength, label), QTextLength(QTextLength::FixedLength, value)};
  if (byHand) std::reverse(widths.begin(), widths.end());
  format.setColumnWidthConstraints(widths);
  QTextTable* table = c.insertTable(kRows, kColumns, format);
  for (int row : kWideRows) table->mergeCells(row, byHand ? 0 : 1, 1, kColumns - 1);
  const auto put = [table, target](int row, int column, const QString& text) {
    notice::Put(table, row, column, text, target);
  };

  const auto putLabel = [table, target](int row, int column, const QString& text) {
    notice::PutLabel(table, row, column, text, target);
  };
  putLabel(0, 0, texts.title);
  put(0, 1, MemberText(info.title));
  putLabel(1, 0, texts.place);
  put(1, 1, MemberText(info.place));
  putLabel(2, 0, texts.members);
  put(2, 1, MemberText(info.participants));
  putLabel(3, 0, texts.start);
  put(3, 1, When(info.start, texts.locale));
  putLabel(3, 2, texts.end);
  put(3, 3, When(info.end, texts.locale));
  putLabel(4, 0, texts.notes);
  put(4, 1, MemberText(info.notes));
  putLabel(5, 0, texts.leading);
  putLabel(5, 2, texts.time);
  put(5, 3, LongDateTime(printed.date(), printed.time(), texts.locale));
  for (int row : {0, 1, 2}) SetRowHeight(table, row, kRowHeight);
  SetRowHeight(table, 4, kNotesHeight);  // also without notes
}

bool WriteBoth(const _tagMeetInfo& info, const Texts& texts, const QDateTime& printed,
               const QString& path) {
  QTextDocument odt;
  Build(info, texts, printed, odt, Target::Odt);
  QTextDocument pdf;
  Build(info, texts, printed, pdf, Target::Pdf);
  // The PDF is attempted only after the ODT succeeded; if the PDF then fails, the ODT stays on
  // disk.
  return WriteOdt(odt, path + QStringLiteral(".odt")) &&
         WritePdf(pdf, path + QStringLiteral(".pdf"));
}

bool WriteOdt(const QTextDocument& doc, const QString& path) {
  // Opened here: Qt's writer loses its zip writer when it cannot open the file itself.
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The format is named explicitly, so it does not depend on the ending of the path.
  QTextDocumentWriter writer(&file, "odf");
  return writer.write(&doc);
}

bool WritePdf(const QTextDocument& doc, const QString& path) {
  QFile::remove(path);
  {
    QPdfWriter pdf(path);
    // No margins of the writer's own: printing a document adds 2 cm on every side.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    // Unshaped text keeps "fi" and "ff" as letters: a ligature glyph has no text behind it in
    // the PDF, so a search for a name with them would miss it.
    const std::unique_ptr<QTextDocument> copy(doc.clone());
    QFont font = copy->defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    copy->setDefaultFont(font);
    copy->print(&pdf);
  }  // the file is complete once the writer is gone
  return QFileInfo(path).size() > 0 && pdftext::RepairFile(path);
}

}  // namespace notice
