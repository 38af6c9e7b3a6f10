/*
 * Sorts the installed font faces once, on first use, and fills combo boxes from that list. A combo
 * is emptied and then filled in list order, so an index into the list is also valid in the combo.
 */
#include "display/FontList.h"

#include <QFontDatabase>
#include <algorithm>

#include "toolkit/CComboUI.h"

namespace {
const QString kPreferredFace = QStringLiteral("宋体");
}

QStringList SortedFontFaces(QStringList faces) {
  // QString's operator< compares UTF-16 code units.
  std::sort(faces.begin(), faces.end(), [](const QString& a, const QString& b) { return b < a; });
  // unique() drops only equal neighbours, so it has to come after the sort.
  faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
  return faces;
}

const QStringList& InstalledFontFaces() {
  static const QStringList faces = SortedFontFaces(QFontDatabase::families());
  return faces;
}

int PreselectedFontIndex(const QStringList& faces) {
  if (faces.isEmpty()) return -1;
  const int i = int(faces.indexOf(kPreferredFace));
  return i >= 0 ? i : 0;
}

void FillFontCombo(CComboUI& combo) {
  combo.RemoveAll();
  const QStringList& faces = InstalledFontFaces();
  for (const QString& f : faces) combo.AddString(f);
  const int pre = PreselectedFontIndex(faces);
  // With no faces at all, nothing is selected.
  if (pre >= 0) combo.SelectItem(pre);
}

int FindFontInCombo(const CComboUI& combo, const QString& face) {
  for (int i = 0; i < combo.GetCount(); ++i)
    if (combo.GetItemText(i) == face) return i;
  return -1;
}
