/*
 * Converts between a QTextDocument and RTF bytes by way of the paragraphs and runs of a Document.
 * Save walks blocks and fragments into that structure and hands it to Write; Load passes the bytes
 * through Parse and rebuilds the text with a cursor. In both directions a colour of 0 or an empty
 * face means "not set", so such text keeps the defaults of the document it lands in.
 */
#include "toolkit/RtfDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

#include "rtf/RtfWriter.h"

namespace rtf {
namespace {
// Zero is kept free to mean no colour: forcing the alpha byte turns black into 0xFF000000, which
// stays distinct from it.
uint32_t BrushColour(const QBrush& brush) {
  return brush.style() == Qt::NoBrush ? 0u : (brush.color().rgb() | 0xFF000000u);
}

Align AlignOf(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return Align::Centre;
  if (a & Qt::AlignRight) return Align::Right;
  if (a & Qt::AlignJustify) return Align::Justify;
  return Align::Left;
}

Qt::Alignment QtAlign(Align a) {
  switch (a) {
    case Align::Centre:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Justify:
      return Qt::AlignJustify;
    default:
      return Qt::AlignLeft;
  }
}
}  // namespace

Document FromQt(const QTextDocument& document) {
  Document doc;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    Paragraph p;
    p.align = AlignOf(block.blockFormat().alignment());
    p.bullet = block.textList() != nullptr;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat f = fragment.charFormat();
      Run r;
      const QStringList families = f.fontFamilies().toStringList();
      const QString face = families.isEmpty() ? QString() : families.first();
      r.format.face = face.toStdU16String();
      // Sizes are held in half points, so 10.5 pt becomes 21. Qt returns 0 when the format has no
      // point size, and the run then keeps its initial value.
      if (f.fontPointSize() > 0) r.format.halfPoints = int(std::lround(f.fontPointSize() * 2));
      // Weights below Bold, such as DemiBold, come out as not bold.
      r.format.bold = f.fontWeight() >= QFont::Bold;
      r.format.italic = f.fontItalic();
      r.format.underline = f.fontUnderline();
      r.format.colour =
          f.hasProperty(QTextFormat::ForegroundBrush) ? BrushColour(f.foreground()) : 0u;
      r.format.background =
          f.hasProperty(QTextFormat::BackgroundBrush) ? BrushColour(f.background()) : 0u;
      r.text = fragment.text().toStdU16String();
      p.runs.push_back(std::move(r));
    }
    doc.paragraphs.push_back(std::move(p));
  }
  return doc;
}

void ToQt(const Document& doc, QTextDocument& document) {
  document.clear();
  QTextCursor cursor(&document);
  QTextList* list = nullptr;
  for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
    const Paragraph& p = doc.paragraphs[i];
    QTextBlockFormat block;
    block.setAlignment(QtAlign(p.align));
    // A cleared document already holds one block, so the first paragraph reuses it; inserting one
    // here would leave an empty paragraph at the top.
    if (i == 0)
      cursor.setBlockFormat(block);
    else
      cursor.insertBlock(block, QTextCharFormat());
    if (p.bullet) {
      if (list)
        list->add(cursor.block());
      else
        list = cursor.createList(QTextListFormat::ListDisc);
    } else {
      // A plain paragraph ends the list, so bullets after it start a new one instead of joining
      // the earlier items.
      list = nullptr;
    }
    for (const Run& r : p.runs) {
      QTextCharFormat f;
      if (!r.format.face.empty()) f.setFontFamilies({QString::fromStdU16String(r.format.face)});
      if (r.format.halfPoints > 0) f.setFontPointSize(r.format.halfPoints / 2.0);
      if (r.format.bold) f.setFontWeight(QFont::Bold);
      if (r.format.italic) f.setFontItalic(true);
      if (r.format.underline) f.setFontUnderline(true);
      if (r.format.colour != 0) f.setForeground(QColor::fromRgb(r.format.colour));
      if (r.format.background != 0) f.setBackground(QColor::fromRgb(r.format.background));
      cursor.insertText(QString::fromStdU16String(r.text), f);
    }
  }
}

bool Load(const QByteArray& data, QTextDocument& document, ReadReport* report) {
  // Empty input still clears the document and resets the report, so nothing from an earlier load
  // stays behind.
  if (data.isEmpty()) {
    document.clear();
    if (report) *report = ReadReport{};
    return false;
  }
  ToQt(Parse(std::string_view(data.constData(), std::size_t(data.size())), report), document);
  return true;
}

QByteArray Save(const QTextDocument& document) {
  const std::string rtf = Write(FromQt(document));
  return QByteArray(rtf.data(), qsizetype(rtf.size()));
}

}  // namespace rtf
