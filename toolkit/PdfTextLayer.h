#pragma once
// Repairs the text layer of PDF files written by Qt. Some CJK fonts draw an ideograph and the
// Kangxi radical of the same shape with one glyph ("大" and "⼤"); the writer's glyph-to-text map
// then names the radical, so a search for "大会" in the file, and a screen reader, miss it. The
// map's targets in the radical blocks are replaced by the ideographs they stand for (their
// compatibility form); every replacement has the same length, so the file's offsets stay.
#include <QByteArray>
#include <QString>

namespace pdftext {

// The PDF with its ToUnicode maps repaired; other bytes are left as they are.
QByteArray WithIdeographs(QByteArray pdf);
// Repairs a file in place; false when it cannot be read or written.
bool RepairFile(const QString& path);

}  // namespace pdftext
