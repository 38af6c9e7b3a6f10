#pragma once
// The minutes of one meeting, end to end: gathered from the database, worded in a language and
// written as OpenDocument text or PDF. The report window, the command-line tool and the
// control API all come here; nothing here needs a window.
#include <QByteArray>
#include <QString>

#include "report/CMinutesBuilder.h"
#include "report/MinutesDocument.h"

class CMeetDatabase;
class CMinutesSource;

namespace minutes {

enum class Format { Odt, Pdf };

// ".odt" → Odt, ".pdf" → Pdf (any letter case); false for another ending.
bool FormatOf(const QString& path, Format& format);

// The language texts of the minutes ("en", "zh", ...) from the skins, with the report window's
// and the main window's texts.
CMinutesBuilder::TextFn Texts(const QString& language);
// The writing direction of a language: right to left for Arabic, Hebrew, Persian and Urdu.
Qt::LayoutDirection DirectionOf(const QString& language);

// The worded minutes of the meeting agenda with this serial; false with a short English reason.
bool Build(CMinutesSource& source, const QString& meeting, const CMinutesBuilder::TextFn& texts,
           MinutesDocument& out, QString* error = nullptr);
bool Write(const MinutesDocument& doc, Format format, Qt::LayoutDirection direction,
           const QString& path, QString* error = nullptr);

// The minutes of a meeting as PDF bytes, from the program's open database; empty with a reason
// when the meeting cannot be read.
QByteArray MinutesPdf(CMeetDatabase& database, const QString& meeting, const QString& language,
                      QString* error = nullptr);

}  // namespace minutes
