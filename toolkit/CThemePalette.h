#pragma once
// The colours of one theme by name, read from "<skin folder>/themes/<theme>.palette", and the
// stylesheet template expanded with them (every "@name" replaced by its colour).
//
// A palette file has one colour a line: the name, the colour (#RRGGBB or #AARRGGBB) and what it
// is for; '#' at the start of a line begins a comment.
#include <QColor>
#include <QString>
#include <QStringList>
#include <map>

class CThemePalette {
 public:
  // False (and nothing kept) when the file cannot be read; lines that are not a name and a
  // colour are listed in *bad.
  bool Load(const QString& file, QStringList* bad = nullptr);
  // Parses the text of a palette file.
  bool Parse(const QString& text, QStringList* bad = nullptr);

  // The colour of a name ("accent" or "@accent"); invalid when the palette has no such name.
  QColor Color(const QString& name) const;
  bool Contains(const QString& name) const { return Color(name).isValid(); }
  const std::map<QString, QColor>& Colors() const { return colors_; }

  // The template with every "@name" replaced by its colour; names the palette lacks are left as
  // they are and listed in *unknown.
  QString Expand(const QString& templ, QStringList* unknown = nullptr) const;

  // WCAG 2 contrast ratio of two opaque colours (1 to 21).
  static double Contrast(const QColor& a, const QColor& b);

 private:
  std::map<QString, QColor> colors_;
};
