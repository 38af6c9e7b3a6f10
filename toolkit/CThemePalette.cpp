/*
 * Reads palette text into a map from name to colour and fills in a stylesheet template from that
 * map. Each parse starts from an empty map, and a lookup accepts a name with or without its
 * leading @. A separate calculation compares two colours by their luminance.
 */
#include "toolkit/CThemePalette.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>

namespace {
QString Bare(const QString& name) { return name.startsWith(QLatin1Char('@')) ? name.mid(1) : name; }

QString Css(const QColor& c) {
  // Opaque colours become #RRGGBB; others keep alpha on the 0 to 255 scale, so #80FF0000 gives
  // rgba(255, 0, 0, 128).
  if (c.alpha() == 255) return c.name(QColor::HexRgb).toUpper();
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alpha());
}

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}
}  // namespace

bool CThemePalette::Load(const QString& file, QStringList* bad) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    colors_.clear();
    return false;
  }
  return Parse(QString::fromUtf8(f.readAll()), bad);
}

bool CThemePalette::Parse(const QString& text, QStringList* bad) {
  // The word boundary rejects other lengths: seven digits match neither alternative, and eight
  // cannot pass as six with two left over.
  static const QRegularExpression line(
      QStringLiteral(R"(^\s*([A-Za-z][A-Za-z0-9]*)\s+#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})\b)"));
  colors_.clear();
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString l = raw.trimmed();
    if (l.isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
    const auto m = line.match(l);
    if (!m.hasMatch()) {
      if (bad) *bad << l;
      continue;
    }
    const QString hex = m.captured(2);
    const uint n = hex.toUInt(nullptr, 16);
    // A name given twice keeps its last colour. With eight digits the top byte is alpha.
    colors_[m.captured(1)] =
        hex.size() == 8 ? QColor((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF, (n >> 24) & 0xFF)
                        : QColor(QLatin1Char('#') + hex);
  }
  return true;
}

QColor CThemePalette::Color(const QString& name) const {
  const auto it = colors_.find(Bare(name.trimmed()));
  return it == colors_.end() ? QColor() : it->second;
}

QString CThemePalette::Expand(const QString& templ, QStringList* unknown) const {
  // A name starts with a letter, so "@2x" in a file name is never one.
  static const QRegularExpression ref(QStringLiteral(R"(@([A-Za-z][A-Za-z0-9]*))"));
  QString out;
  qsizetype last = 0;
  // The match is greedy, so @accentText is looked up whole and never as @accent followed by Text.
  for (auto it = ref.globalMatch(templ); it.hasNext();) {
    const auto m = it.next();
    const QColor c = Color(m.captured(1));
    out += templ.mid(last, m.capturedStart() - last);
    if (c.isValid()) {
      out += Css(c);
    } else {
      out += m.captured(0);
      if (unknown && !unknown->contains(m.captured(1))) *unknown << m.captured(1);
    }
    last = m.capturedEnd();
  }
  out += templ.mid(last);
  return out;
}

double CThemePalette::Contrast(const QColor& a, const QColor& b) {
  double la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so the argument order does not matter: black and white give
  // 1.05 / 0.05 = 21.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}
