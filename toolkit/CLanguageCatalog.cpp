/*
 * Reads a translation file in one forward pass and answers lookups from a hash of (key, English)
 * pairs. Load collects context, source and translation as their elements go by and stores an entry
 * at each closing message tag. ReadTranslation consumes its element up to the end tag, which keeps
 * that loop in step.
 */
#include "toolkit/CLanguageCatalog.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {
// <translation> may hold plain text or, for plural forms, <numerusform> children: the first
// form serves (the skins' texts carry no plurals).
QString ReadTranslation(QXmlStreamReader& r, bool* unfinished) {
  // Read before the first readNext, since the reader holds attributes only for the current start
  // element.
  const auto type = r.attributes().value(QLatin1String("type"));
  *unfinished = type == QLatin1String("unfinished") || type == QLatin1String("obsolete") ||
                type == QLatin1String("vanished");
  QString text;
  bool haveForm = false;
  while (!r.atEnd()) {
    const auto t = r.readNext();
    if (t == QXmlStreamReader::Characters && !haveForm) {
      text += r.text();
    } else if (t == QXmlStreamReader::StartElement) {
      if (r.name() == QLatin1String("numerusform") && !haveForm) {
        // Overwrites the white space gathered before the first form; haveForm then shuts out later
        // text and forms.
        text = r.readElementText();
        haveForm = true;
      } else {
        r.skipCurrentElement();
      }
    } else if (t == QXmlStreamReader::EndElement) {
      // Child elements are consumed with their end tags, so the first end tag seen here closes the
      // translation itself.
      break;
    }
  }
  return text;
}
}  // namespace

bool CLanguageCatalog::Load(const QString& path, QString* error) {
  texts_.clear();
  language_.clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, f.errorString());
    return false;
  }
  QXmlStreamReader r(&f);
  if (!r.readNextStartElement() || r.name() != QLatin1String("TS")) {
    if (error) *error = QStringLiteral("%1: not a Qt Linguist file").arg(path);
    return false;
  }
  language_ = r.attributes().value(QLatin1String("language")).toString();
  QString context, source, translation;
  bool unfinished = false, haveTranslation = false;
  while (!r.atEnd()) {
    const auto t = r.readNext();
    if (t == QXmlStreamReader::StartElement) {
      const auto n = r.name();
      if (n == QLatin1String("context")) {
        context.clear();
      } else if (n == QLatin1String("name")) {
        context = r.readElementText();
      } else if (n == QLatin1String("message")) {
        source.clear();
        translation.clear();
        // Reset for each message, so one without a translation cannot take over its predecessor's.
        haveTranslation = false;
      } else if (n == QLatin1String("source")) {
        source = r.readElementText();
      } else if (n == QLatin1String("translation")) {
        translation = ReadTranslation(r, &unfinished);
        haveTranslation = true;
      } else if (n != QLatin1String("TS")) {
        r.skipCurrentElement();  // location, comment, extracomment, translatorcomment, ...
      }
    } else if (t == QXmlStreamReader::EndElement && r.name() == QLatin1String("message")) {
      // Stored at the end tag, when source and translation are both known in whichever order they
      // came. A repeated pair replaces the earlier entry.
      if (haveTranslation && !unfinished && !translation.isEmpty() && !context.isEmpty())
        texts_.insert({context, source}, translation);
    }
  }
  if (r.hasError()) {
    if (error)
      *error = QStringLiteral("%1, line %2: %3").arg(path).arg(r.lineNumber()).arg(r.errorString());
    // Entries read before the error are dropped, so a broken file does not give a half-translated
    // interface.
    texts_.clear();
    return false;
  }
  return true;
}

QString CLanguageCatalog::Translate(const QString& key, const QString& english) const {
  // Both parts must match exactly: once the skin's "Save" becomes "Save as", the old entry is no
  // longer found and the result is null.
  const auto it = texts_.constFind({key, english});
  return it == texts_.constEnd() ? QString() : *it;
}
