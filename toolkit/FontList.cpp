/*
 * Lists the installed font faces for a font combo and chooses the one selected at first. The faces
 * are sorted descending without duplicates, and FillFontCombo adds them in that order, so an index
 * into the list serves as the combo's index too. FindFontInCombo goes the other way, from a face
 * name to its entry.
 */
#include "toolkit/FontList.h"

#include <QFontDatabase>
#include <algorithm>

#include "toolkit/CComboUI.h"
#include "toolkit/CToolkit.h"

namespace {
const QString kPreferredFace = QStringLiteral("宋体");
// Text faces of a Linux system, in the order they are preferred.
constexpr const char* kCjkFaces[] = {"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC",
                                     "WenQuanYi Micro Hei", "Noto Sans CJK TC"};
constexpr const char* kLatinFaces[] = {"Noto Sans", "DejaVu Sans", "Liberation Sans",
                                       "Nimbus Sans"};
}  // namespace

// Sorting comes first because unique drops only neighbouring duplicates. Descending order puts
// Chinese names ahead: "Arial", "宋体", "Arial" gives "宋体", "Arial".
QStringList SortedFontFaces(QStringList faces) {
  // QString's operator< compares UTF-16 code units.
  std::sort(faces.begin(), faces.end(), [](const QString& a, const QString& b) { return b < a; });
  faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
  return faces;
}

const QStringList& InstalledFontFaces() {
  // Read once: fonts installed while the program runs do not appear.
  static const QStringList faces = SortedFontFaces(QFontDatabase::families());
  return faces;
}

// Gives -1 only for an empty list. A "zh" language tries the CJK faces before the Latin ones; when
// nothing matches, the first face is taken.
int PreselectedFontIndex(const QStringList& faces, const QString& language) {
  if (faces.isEmpty()) return -1;
  if (const int i = int(faces.indexOf(kPreferredFace)); i >= 0) return i;
  const auto find = [&faces](const auto& names) {
    for (const char* name : names)
      if (const int i = int(faces.indexOf(QString::fromLatin1(name))); i >= 0) return i;
    return -1;
  };
  if (language.startsWith(QLatin1String("zh")))
    if (const int i = find(kCjkFaces); i >= 0) return i;
  if (const int i = find(kLatinFaces); i >= 0) return i;
  return 0;
}

int PreselectedFontIndex(const QStringList& faces) {
  return PreselectedFontIndex(faces, CToolkit::Language());
}

void FillFontCombo(CComboUI& combo) {
  combo.RemoveAll();
  const QStringList& faces = InstalledFontFaces();
  for (const QString& f : faces) combo.AddString(f);
  const int pre = PreselectedFontIndex(faces);
  if (pre >= 0) combo.SelectItem(pre);
}

int FindFontInCombo(const CComboUI& combo, const QString& face) {
  for (int i = 0; i < combo.GetCount(); ++i)
    if (combo.GetItemText(i) == face) return i;
  return -1;
}
