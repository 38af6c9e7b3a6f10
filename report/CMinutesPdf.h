#pragma once
// The minutes laid out on A4 pages and painted: into a PDF (QPdfWriter) or, for the preview,
// onto any painter. Sizes are points; the layout is made once and painted page by page.
// - a table's header row is drawn again at the top of every page it continues on, and a
//   heading never stays alone at the foot of a page;
// - every page carries "n / m" and the meeting at its foot;
// - right to left: the whole page is mirrored (columns, labels, alignment) and the text runs
//   right to left; the page number stays "n / m".
// Text is drawn unshaped, so "fi" and "ff" stay letters a PDF search finds (a ligature glyph has
// no text behind it); texts of scripts that cannot do without shaping (Arabic, the Indic
// scripts) keep it.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <optional>
#include <QRectF>
#include <QString>
#include <vector>

#include "report/MinutesDocument.h"

class QIODevice;
class QPainter;

class CMinutesPdf {
 public:
  CMinutesPdf(const MinutesDocument& doc, Qt::LayoutDirection direction = Qt::LeftToRight);

  static QSizeF PageSize();  // A4 in points
  int PageCount() const { return int(pages_.size()); }
  Qt::LayoutDirection Direction() const { return direction_; }

  // Paints one page (0-based) with the painter in points, the page's top left at the origin.
  void PaintPage(QPainter& painter, int page) const;
  // The whole document as PDF; false with a short English reason when it cannot be written.
  bool Write(QIODevice& out, QString* error = nullptr) const;
  bool Write(const QString& path, QString* error = nullptr) const;

  // Whether a text needs the shaping engine to be readable.
  static bool NeedsShaping(const QString& text);

 private:
  enum Style {
    kTitle,
    kHeading,
    kSubheading,
    kMinor,
    kBody,
    kBold,
    kNote,
    kCell,
    kHead,
    kFoot,
    kStyles
  };
  struct Op {
    // Row: a table row of one-line cells, drawn as one run of glyphs per font.
    enum class Kind { Text, Row, Line, Fill } kind = Kind::Text;
    QRectF box;  // text and row: left and baseline in x and y, advance in width
    struct Cell {
      double left = 0, width = 0;  // the text's left (left to right) and advance
      QString text;
    };
    std::vector<Cell> cells;  // Row
    QString text;
    int style = kBody;
    bool shaped = false;
    bool ltr = false;  // always left to right (the page number)
    QColor colour;
  };
  using Page = std::vector<Op>;

  struct Line {
    QString text;
    double width = 0;
  };

  void Layout(const MinutesDocument& doc);
  void NewPage();
  // Moves to a new page unless height fits below the cursor.
  void Need(double height);
  std::vector<Line> Wrap(const QString& text, int style, double width) const;
  double Advance(const QString& text, int style, bool shaped) const;
  double LineHeight(int style) const;
  double Ascent(int style) const;
  // Draws wrapped text at the cursor's x range [x, x + width]; returns its height.
  double AddText(const QString& text, int style, double x, double width, QColor colour,
                 bool centred = false);
  // Lines already wrapped, at the cursor; their height.
  double Emit(const std::vector<Line>& lines, int style, bool shaped, double x, double width,
              QColor colour, bool centred = false);
  void AddLine(double x1, double y1, double x2, double y2, QColor colour);
  void AddFill(const QRectF& r, QColor colour);
  void AddHeading(const QString& text, int style, double before, bool rule);
  void AddFields(const MinutesBlock& b);
  void AddTable(const MinutesBlock& b);
  void AddSignatures(const MinutesBlock& b);
  // The table's header row at the cursor; its height.
  double AddTableHeader(const MinutesBlock& b, const std::vector<double>& x,
                        const std::vector<double>& w);
  void AddFooters(const QString& running);
  const QFont& FontOf(int style, bool shaped) const { return fonts_[style][shaped ? 1 : 0]; }

  Qt::LayoutDirection direction_;
  QString title_;
  QFont fonts_[kStyles][2];
  std::optional<QFontMetricsF> metrics_[kStyles][2];
  mutable QHash<QString, double> advances_[kStyles][2];
  // The glyphs of each text a row shows, shaped once (names and choices repeat from vote to vote).
  const QList<QGlyphRun>& GlyphsOf(const QString& text, int style) const;
  void PaintRow(QPainter& p, const Op& op, bool rtl) const;
  mutable QHash<QString, QList<QGlyphRun>> glyphs_[kStyles];
  double lineHeight_[kStyles] = {};
  double ascent_[kStyles] = {};
  std::vector<Page> pages_;
  double y_ = 0;
};
