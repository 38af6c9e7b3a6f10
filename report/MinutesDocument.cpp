/*
 * Flattens the blocks to plain lines: text, then "label: value" fields, then header and rows with
 * cells joined by spaces.
 */
#include "report/MinutesDocument.h"

QStringList MinutesDocument::Lines() const {
  QStringList out;
  for (const MinutesBlock& b : blocks) {
    if (!b.text.isEmpty()) out << b.text;
    for (const auto& [label, value] : b.fields) out << label + QStringLiteral(": ") + value;
    if (!b.header.isEmpty()) out << b.header.join(QLatin1Char(' '));
    for (const QStringList& row : b.rows) out << row.join(QLatin1Char(' '));
  }
  return out;
}
