#pragma once
// The meeting notice: the meeting information of the parameter block laid out as a notice table
// (heading; title, place and participants rows; start and end; notes; person in charge and the
// time it was printed), written as an OpenDocument text for the word processor and as PDF.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

#include "data/MeetRecords.h"

class QTextDocument;

namespace notice {

struct Texts {
  QString heading, title, place, members, start, end, notes, leading, time;
  // Dates and times are written in this language's long form: "3 / 1 / 2027" reads as March
  // to some readers and as January to others.
  QLocale locale;
};
// The labels from the language texts, with the fixed texts where a key is missing; the locale
// of the interface language.
Texts LoadTexts(const std::function<QString(const QString& key)>& lookup);
// "Thursday, March 4, 2027" and "09:00" in the notice's language, on two lines of one cell.
QString LongDateTime(const QDate& date, const QTime& time, const QLocale& locale);
// The point size at which every word of text fits width (points) on one line, from size down
// to a floor of 8: a label never breaks inside a word.
double FittingSize(const QString& text, double width, double size);

// Sizes in points: the label column, the row heights and the text width of the page.
inline constexpr double kLabelWidth = 80;
inline constexpr double kRowHeight = 70;
inline constexpr double kNotesHeight = 260;
inline constexpr double kTextWidth = 453;  // A4 with 2.5 cm margins
inline constexpr double kHeadingSize = 25;
inline constexpr double kCellTextSize = 14;

// Where the document goes: Qt's ODF writer takes table widths as points but paddings as pixels
// (96 per inch), Qt's own layout takes both as pixels.
enum class Target { Odt, Pdf };

void Build(const _tagMeetInfo& info, const Texts& texts, const QDateTime& printed,
           QTextDocument& doc, Target target = Target::Odt);
bool WriteOdt(const QTextDocument& doc, const QString& path);
// The document built for Target::Pdf, paginated on A4.
bool WritePdf(const QTextDocument& doc, const QString& path);
// Both files of one notice: path + ".odt" and path + ".pdf".
bool WriteBoth(const _tagMeetInfo& info, const Texts& texts, const QDateTime& printed,
               const QString& path);

}  // namespace notice
