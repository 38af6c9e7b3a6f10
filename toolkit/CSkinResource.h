#pragma once
// One parsed skin file: its control tree and its resources (language texts, fonts, picture
// names, tag styles). Lookups go to the parent resource (the main window's skin) when the own
// skin lacks a name.
#include <QFont>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One XML element of a skin, attributes in file order.
struct CSkinNode {
  QString tag;
  std::vector<std::pair<QString, QString>> attrs;
  std::vector<CSkinNode> children;
  int line = 0;

  QString Attr(const QString& name, const QString& fallback = {}) const;
  bool HasAttr(const QString& name) const;
};

class CSkinResource {
 public:
  // Reads and parses a skin file; null and *error set when it is missing or broken.
  static std::shared_ptr<CSkinResource> Load(const QString& path, QString* error);
  // Parses skin text (tests, tools); fileName names it in errors.
  static std::shared_ptr<CSkinResource> Parse(const QByteArray& xml, const QString& fileName,
                                              QString* error);

  QString FileName() const { return fileName_; }
  const CSkinNode& Root() const { return root_; }  // the <Window> element

  void SetParent(std::shared_ptr<const CSkinResource> parent) { parent_ = std::move(parent); }
  std::shared_ptr<const CSkinResource> Parent() const { return parent_; }

  // Language text of key in the current language, searched up the parent chain; null if none.
  QString GetText(const QString& key) const;
  // The same in a given language ("en", "zh"), for tools and tests.
  QString GetText(const QString& key, const QString& language) const;
  // Does this skin itself (not its parents) define the key?
  bool DefinesText(const QString& key) const { return texts_.count(key) != 0; }
  QStringList OwnTextKeys() const;

  // Font by id (up the chain); the default font when id < 0.
  std::optional<QFont> GetFont(int id) const;
  std::optional<QFont> DefaultFont() const;
  // Picture alias (<Image name= file=>) resolved up the chain; the name itself otherwise.
  QString ResolveImage(const QString& name) const;
  // Default attributes for a tag (<Style tag=...>), parents' first, own ones last.
  std::vector<std::pair<QString, QString>> GetStyle(const QString& tag) const;
  // "@key" → the text of key (the key itself when undefined); "@@x" → "@x"; other text unchanged.
  QString ResolveText(const QString& value) const;
  // The same for each part of a "|"-separated list ("@a|@b|plain").
  QString ResolveTextList(const QString& value) const;

 private:
  void Collect(const CSkinNode& node);

  QString fileName_;
  CSkinNode root_;
  std::shared_ptr<const CSkinResource> parent_;
  std::map<QString, std::map<QString, QString>> texts_;  // key → language → text ("" = value)
  std::map<int, QFont> fonts_;
  std::optional<QFont> defaultFont_;
  std::map<QString, QString> images_;
  std::map<QString, std::vector<std::pair<QString, QString>>> styles_;
};
