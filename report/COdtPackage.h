#pragma once
// What Qt's ODF writer leaves out of an OpenDocument text, put into the written file: the page
// style (A4, margins, a footer with the page number and count), table header rows that the
// word processor repeats on every page, the writing direction and the program's fonts for
// Latin and Chinese text. The package is edited with libzip; the entries Qt wrote stay as they
// are apart from content.xml and the manifest.
#include <QByteArray>
#include <QString>
#include <vector>

class COdtPackage {
 public:
  // What the package says of each table of the document, in order.
  struct Table {
    bool header = false;         // its first row is its header row
    std::vector<double> widths;  // relative column widths (empty: as Qt wrote them)
  };
  struct Page {
    QString footer;  // before the page number
    Qt::LayoutDirection direction = Qt::LeftToRight;
    double marginCm = 1.8;
    double TextWidthCm() const { return 21.001 - 2 * marginCm; }
  };

  static bool Finish(const QString& path, const std::vector<Table>& tables, const Page& page,
                     QString* error = nullptr);

  // The parts, for tests.
  static QByteArray Content(const QByteArray& content, const std::vector<Table>& tables,
                            const Page& page);
  static QByteArray Styles(const Page& page);
  static QByteArray Manifest(const QByteArray& manifest);
};
