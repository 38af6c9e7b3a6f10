#pragma once
// The installed font faces the agenda editors offer: read once per run, one entry per face,
// sorted in descending order code unit by code unit.
#include <QString>
#include <QStringList>

class CComboUI;

const QStringList& InstalledFontFaces();
// The face a new text starts with: "宋体" when the list has it, else a text face of the system
// for the language ("zh": Noto Sans CJK first; else Noto Sans, then DejaVu Sans), else the
// first entry (-1 for an empty list). Never a math or symbol face by the accident of sorting.
int PreselectedFontIndex(const QStringList& faces, const QString& language);
// The same for the language of the user interface.
int PreselectedFontIndex(const QStringList& faces);
// Fills a combo with the faces and preselects as above.
void FillFontCombo(CComboUI& combo);
// Index of the entry whose text is exactly face, -1 when none.
int FindFontInCombo(const CComboUI& combo, const QString& face);
// Sorts a list of faces the way InstalledFontFaces does (duplicates removed).
QStringList SortedFontFaces(QStringList faces);
