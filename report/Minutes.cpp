/*
 * Carries a stored meeting through to finished minutes. Build has the source gather the records
 * and the builder word them into a document, and Write passes that document to the OpenDocument or
 * PDF writer. MinutesPdf runs the same steps on an open database, but writes to memory and
 * post-processes the bytes. Texts supplies the wording function and keeps loaded skins in a static
 * map between calls.
 */
#include "report/Minutes.h"

#include "toolkit/PdfTextLayer.h"

#include <QBuffer>
#include <QDir>
#include <map>
#include <memory>

#include "data/CMeetDatabase.h"
#include "report/CMinutesOdt.h"
#include "report/CMinutesPdf.h"
#include "report/CMinutesSource.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

namespace minutes {

bool FormatOf(const QString& path, Format& format) {
  if (path.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive)) {
    format = Format::Odt;
    return true;
  }
  if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
    format = Format::Pdf;
    return true;
  }
  return false;
}

CMinutesBuilder::TextFn Texts(const QString& language) {
  // Each skin folder's files are read once; the texts of every language are in them.
  static std::map<QString, std::shared_ptr<CSkinResource>> skins;
  const QString folderPath = CToolkit::SkinFolder();
  // A reference into the map, so the assignment below fills the cache. If neither file loads, the
  // entry stays null and the next call tries again.
  std::shared_ptr<CSkinResource>& skin = skins[folderPath];
  if (!skin) {
    const QDir folder(folderPath);
    QString error;
    std::shared_ptr<CSkinResource> main =
        CSkinResource::Load(folder.filePath(QStringLiteral("Main.xml")), &error);
    std::shared_ptr<CSkinResource> report =
        CSkinResource::Load(folder.filePath(QStringLiteral("ReportCount.xml")), &error);
    // With both files loaded, the report skin answers with the main one as its parent; with only
    // one, that one serves alone.
    if (report && main) report->SetParent(main);
    skin = report ? report : main;
  }
  const QString lang = language.isEmpty() ? CToolkit::Language() : language;
  // The function holds its own share of the skin and a language fixed now. Without a skin, every
  // key gives an empty text.
  return [lang, found = skin](const char* key) {
    return found ? found->GetText(QString::fromLatin1(key), lang) : QString();
  };
}

// Only the first two letters count, in any case: "ar-EG" and "AR" both give right to left.
Qt::LayoutDirection DirectionOf(const QString& language) {
  const QString l = language.left(2).toLower();
  return l == QLatin1String("ar") || l == QLatin1String("he") || l == QLatin1String("fa") ||
                 l == QLatin1String("ur")
             ? Qt::RightToLeft
             : Qt::LeftToRight;
}

bool Build(CMinutesSource& source, const QString& meeting, const CMinutesBuilder::TextFn& texts,
           MinutesDocument& out, QString* error) {
  MinutesData data;
  // On failure out keeps what it held before.
  if (!source.Gather(meeting, data, error)) return false;
  out = CMinutesBuilder::Build(data, texts);
  return true;
}

bool Write(const MinutesDocument& doc, Format format, Qt::LayoutDirection direction,
           const QString& path, QString* error) {
  if (format == Format::Odt) return CMinutesOdt::Write(doc, direction, path, error);
  return CMinutesPdf(doc, direction).Write(path, error);
}

QByteArray MinutesPdf(CMeetDatabase& database, const QString& meeting, const QString& language,
                      QString* error) {
  CMinutesSource source(database.Meetings(), database.Signs(), database.Votes(),
                        database.Speakers());
  MinutesDocument doc;
  if (!Build(source, meeting, Texts(language), doc, error)) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!CMinutesPdf(doc, DirectionOf(language)).Write(buffer, error)) return {};
  return pdftext::WithIdeographs(bytes);
}

}  // namespace minutes
