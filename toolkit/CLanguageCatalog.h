#pragma once
// The translations of one interface language, read from a Qt Linguist file
// (<skin folder>/lang/zel_<language>.ts) at run time: the context is the text key, the source
// the skin's English text. Translators edit the file with their own tools; the program needs
// no compile step. Unfinished, obsolete and empty translations are not used (the English text
// shows instead), as Qt's own release tool would do.
#include <QHash>
#include <QString>
#include <utility>

class CLanguageCatalog {
 public:
  // Reads the file; false (and an empty catalogue) when it is missing or not a .ts file.
  bool Load(const QString& path, QString* error = nullptr);
  // The translation of a key's English text; null when there is none.
  QString Translate(const QString& key, const QString& english) const;
  int Size() const { return int(texts_.size()); }
  // The .ts language attribute ("de", "ar", ...), empty when the file has none.
  QString Language() const { return language_; }

 private:
  QHash<std::pair<QString, QString>, QString> texts_;  // (key, English) → translation
  QString language_;
};
