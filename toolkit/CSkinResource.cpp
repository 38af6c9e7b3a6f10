/*
 * Reads a skin's XML into a node tree and serves the texts, fonts, images and styles defined in
 * it. Load reads the file, Parse builds the tree and checks the root, and Collect then fills the
 * look-up tables from the window's direct children. Look-ups start at this resource and go up the
 * chain of parents. For texts, fonts and images the nearest definition wins, while styles are
 * gathered from the whole chain.
 */
#include "toolkit/CSkinResource.h"

#include "toolkit/CControlUI.h"
#include "toolkit/CLanguageCatalog.h"
#include "toolkit/CToolkit.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

// Names match without regard to case and the first match wins. An attribute that is present but
// empty returns the empty string, not the fallback.
QString CSkinNode::Attr(const QString& name, const QString& fallback) const {
  for (const auto& [k, v] : attrs)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return fallback;
}

bool CSkinNode::HasAttr(const QString& name) const {
  for (const auto& a : attrs)
    if (a.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The error pointer may be null. Parse gets only the bare file name, for use in its messages.
std::shared_ptr<CSkinResource> CSkinResource::Load(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot open %1: %2").arg(path, f.errorString());
    return nullptr;
  }
  return Parse(f.readAll(), QFileInfo(path).fileName(), error);
}

std::shared_ptr<CSkinResource> CSkinResource::Parse(const QByteArray& xml, const QString& fileName,
                                                    QString* error) {
  QXmlStreamReader r(xml);
  // Holds the open elements, innermost last. The pointers stay valid because only the innermost
  // element's child list grows, so a reallocation moves closed siblings and no element still on
  // the stack.
  std::vector<CSkinNode*> stack;
  auto res = std::make_shared<CSkinResource>();
  res->fileName_ = fileName;
  bool haveRoot = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      CSkinNode node;
      node.tag = r.name().toString();
      node.line = int(r.lineNumber());
      for (const QXmlStreamAttribute& a : r.attributes()) {
        QString v = a.value().toString();
        // Makes a present attribute empty rather than null.
        if (v.isNull()) v = QStringLiteral("");
        node.attrs.emplace_back(a.name().toString(), v);
      }
      if (stack.empty()) {
        if (haveRoot) break;
        haveRoot = true;
        res->root_ = std::move(node);
        stack.push_back(&res->root_);
      } else {
        stack.back()->children.push_back(std::move(node));
        stack.push_back(&stack.back()->children.back());
      }
    } else if (r.isEndElement()) {
      if (!stack.empty()) stack.pop_back();
    }
  }
  // An XML error also ends the loop above, so it is checked here before the partly built tree is
  // used.
  if (r.hasError()) {
    if (error)
      *error =
          QStringLiteral("%1, line %2: %3").arg(fileName).arg(r.lineNumber()).arg(r.errorString());
    return nullptr;
  }
  if (!haveRoot || res->root_.tag.compare(QLatin1String("Window"), Qt::CaseInsensitive) != 0) {
    if (error) *error = QStringLiteral("%1: the root element must be <Window>").arg(fileName);
    return nullptr;
  }
  res->Collect(res->root_);
  return res;
}

// Looks only at direct children of the window; definitions nested deeper are not collected.
void CSkinResource::Collect(const CSkinNode& window) {
  for (const CSkinNode& n : window.children) {
    if (SkinTagEquals(n.tag, QStringLiteral("Default"))) {
      const QString name = n.Attr(QStringLiteral("name"));
      if (name.isEmpty()) continue;
      // A repeated name adds to the same entry, and a later value replaces an earlier one for the
      // same language.
      auto& langs = texts_[name];
      for (const auto& [k, v] : n.attrs) {
        const QString key = k.toLower();
        if (key == QLatin1String("value"))
          langs[QString()] = v;
        else if (key != QLatin1String("name"))
          langs[key] = v;
      }
      // Done after all attributes are read, so their order does not matter. With en="Open",
      // de="Öffnen" and no value, "Open" also becomes the default text, stored under the null key.
      if (!langs.count(QString()) && langs.count(QStringLiteral("en")))
        langs[QString()] = langs[QStringLiteral("en")];
    } else if (SkinTagEquals(n.tag, QStringLiteral("Font"))) {
      // Starting from the application font keeps its family when the element names none.
      QFont f = QApplication::font();
      const QString family = n.Attr(QStringLiteral("name"));
      // The families after the first are fallbacks for characters the named font lacks.
      if (!family.isEmpty())
        f.setFamilies({family, QStringLiteral("Noto Sans Arabic"),
                       QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                       QStringLiteral("DejaVu Sans")});
      const int size = skinattr::ToInt(n.Attr(QStringLiteral("size")), 13);
      // A size of 0 or below would not be a valid pixel size, so 13 is used as for a missing one.
      f.setPixelSize(size > 0 ? size : 13);
      f.setBold(skinattr::ToBool(n.Attr(QStringLiteral("bold"))));
      f.setItalic(skinattr::ToBool(n.Attr(QStringLiteral("italic"))));
      f.setUnderline(skinattr::ToBool(n.Attr(QStringLiteral("underline"))));
      // Without an id the font gets the number of fonts collected so far: after ids 0 and 1 the
      // next is 2. An id already in the table replaces the earlier font.
      const int id = skinattr::ToInt(n.Attr(QStringLiteral("id")), int(fonts_.size()));
      fonts_[id] = f;
      // When several fonts are marked as default, the last one counts.
      if (skinattr::ToBool(n.Attr(QStringLiteral("default")))) defaultFont_ = f;
    } else if (SkinTagEquals(n.tag, QStringLiteral("Image"))) {
      const QString name = n.Attr(QStringLiteral("name"));
      // An image without a file attribute maps to its own name.
      if (!name.isEmpty()) images_[name] = n.Attr(QStringLiteral("file"), name);
    } else if (SkinTagEquals(n.tag, QStringLiteral("Style"))) {
      const QString tag = n.Attr(QStringLiteral("tag"));
      if (tag.isEmpty()) continue;
      // Repeated Style elements for one tag append to the same list, so later attributes are
      // applied later and win.
      auto& attrs = styles_[tag.toLower()];
      for (const auto& a : n.attrs)
        if (a.first.compare(QLatin1String("tag"), Qt::CaseInsensitive) != 0) attrs.push_back(a);
    }
  }
}

QString CSkinResource::GetText(const QString& key) const {
  return GetText(key, CToolkit::Language());
}

// The nearest resource that has the key decides, even if a parent has the wanted language. There
// the exact language comes first, then the catalog, then the default text. For "DE" with only the
// default "Open", the catalog for "de" is asked to translate "Open"; if it returns null, "Open" is
// the result.
QString CSkinResource::GetText(const QString& key, const QString& language) const {
  for (const CSkinResource* r = this; r; r = r->parent_.get()) {
    auto it = r->texts_.find(key);
    if (it == r->texts_.end()) continue;
    const auto& langs = it->second;
    const QString lang = language.toLower();
    auto l = langs.find(lang);
    if (l != langs.end()) return l->second;
    l = langs.find(QString());
    const QString english = l != langs.end() ? l->second : QStringLiteral("");
    // Other languages translate the skin's English: a stale translation of an older English
    // text is not found, and the English shows.
    if (const CLanguageCatalog* catalog = CToolkit::Catalog(lang)) {
      const QString t = catalog->Translate(key, english);
      // Only a null answer means untranslated; an empty translation is returned as it is.
      if (!t.isNull()) return t;
    }
    return english;
  }
  // Null means that no resource in the chain has the key, and ResolveText depends on telling this
  // from an empty text.
  return QString();
}

// Sorted by key, without the parents' keys.
QStringList CSkinResource::OwnTextKeys() const {
  QStringList keys;
  for (const auto& [k, v] : texts_) keys << k;
  return keys;
}

// A negative id asks for the default font; an unknown id gives no value.
std::optional<QFont> CSkinResource::GetFont(int id) const {
  if (id < 0) return DefaultFont();
  for (const CSkinResource* r = this; r; r = r->parent_.get()) {
    auto it = r->fonts_.find(id);
    if (it != r->fonts_.end()) return it->second;
  }
  return std::nullopt;
}

std::optional<QFont> CSkinResource::DefaultFont() const {
  for (const CSkinResource* r = this; r; r = r->parent_.get())
    if (r->defaultFont_) return r->defaultFont_;
  return std::nullopt;
}

// Looks up one step only: the file found is not looked up again as a name. An unknown name comes
// back unchanged, so a skin can also write a file name directly.
QString CSkinResource::ResolveImage(const QString& name) const {
  for (const CSkinResource* r = this; r; r = r->parent_.get()) {
    auto it = r->images_.find(name);
    if (it != r->images_.end()) return it->second;
  }
  return name;
}

// The chain is walked from the outermost parent down to this resource. Duplicate names are kept,
// and since the builder applies the list in order, the nearest definition has the last word.
std::vector<std::pair<QString, QString>> CSkinResource::GetStyle(const QString& tag) const {
  std::vector<const CSkinResource*> chain;
  for (const CSkinResource* r = this; r; r = r->parent_.get()) chain.push_back(r);
  std::vector<std::pair<QString, QString>> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    auto s = (*it)->styles_.find(tag.toLower());
    if (s != (*it)->styles_.end()) out.insert(out.end(), s->second.begin(), s->second.end());
  }
  return out;
}

// "@ok" gives the text stored under "ok", or "ok" itself when there is none; "@@home" gives the
// literal "@home"; a value without a leading @ is unchanged.
QString CSkinResource::ResolveText(const QString& value) const {
  if (!value.startsWith(QLatin1Char('@'))) return value;
  if (value.startsWith(QLatin1String("@@"))) return value.mid(1);
  const QString key = value.mid(1);
  const QString t = GetText(key);
  return t.isNull() ? key : t;
}

// Each part is resolved by itself, so keys and literals can be mixed: in "@a|b" only the first
// part is looked up. Empty parts are kept, so the positions do not shift.
QString CSkinResource::ResolveTextList(const QString& value) const {
  if (!value.contains(QLatin1Char('|'))) return ResolveText(value);
  QStringList parts = value.split(QLatin1Char('|'));
  for (QString& p : parts) p = ResolveText(p);
  return parts.join(QLatin1Char('|'));
}
