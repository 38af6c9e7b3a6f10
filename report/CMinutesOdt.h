#pragma once
// The minutes as an OpenDocument text for the word processor: the document model laid out in a
// QTextDocument, written by Qt's ODF writer, then given its page style, footer and repeated
// table header rows (COdtPackage).
#include <QString>
#include <vector>

#include "report/COdtPackage.h"
#include "report/MinutesDocument.h"

class QTextDocument;

class CMinutesOdt {
 public:
  // Fills doc; tables: what the package must add to each of its tables.
  static void Build(const MinutesDocument& minutes, Qt::LayoutDirection direction,
                    QTextDocument& doc, std::vector<COdtPackage::Table>& tables);
  // False with a short English reason; a failed write leaves the old file (or none).
  static bool Write(const MinutesDocument& minutes, Qt::LayoutDirection direction,
                    const QString& path, QString* error = nullptr);
};
