#pragma once
// The rich-text editor's document to and from RTF (our own reader and writer, see RtfModel.h).
#include <QByteArray>

#include "premeet/RtfModel.h"

class QTextDocument;

namespace rtf {

// Replaces the document's content with the RTF read from data (plain text when it is not RTF);
// the report says what was wrong with the data. False only for empty data.
bool Load(const QByteArray& data, QTextDocument& document, ReadReport* report = nullptr);
QByteArray Save(const QTextDocument& document);

Document FromQt(const QTextDocument& document);
void ToQt(const Document& doc, QTextDocument& document);

}  // namespace rtf
