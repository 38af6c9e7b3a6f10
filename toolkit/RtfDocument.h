#pragma once
// Rich-text documents of the skin's text controls to and from RTF, through the program's own
// reader and writer (rtf/): the agenda editor and the projection read the same way.
#include <QByteArray>

#include "rtf/RtfParser.h"

class QTextDocument;

namespace rtf {

// Replaces the document's content with the RTF read from data (plain text when it is not RTF);
// the report says what was wrong with the data. False only for empty data.
bool Load(const QByteArray& data, QTextDocument& document, ReadReport* report = nullptr);
QByteArray Save(const QTextDocument& document);

Document FromQt(const QTextDocument& document);
void ToQt(const Document& doc, QTextDocument& document);

}  // namespace rtf
