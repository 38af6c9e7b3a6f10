#pragma once
// Reads the rich text of projection items (RTF) into a document: paragraphs, line breaks, tabs,
// bold, italic, underline, font sizes, colours from the colour table, \uN and \'hh characters.
// Everything else (pictures, style sheets, document information) is skipped, and a text that is
// not RTF is shown as plain text.
#include <QByteArray>

class QTextDocument;

// Replaces the document's content; false when the data is empty.
bool ReadRtf(const QByteArray& data, QTextDocument& document);
