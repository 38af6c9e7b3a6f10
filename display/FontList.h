#pragma once
// The installed font faces the agenda editors offer: read once per run, one entry per face,
// sorted in descending order code unit by code unit.
#include <QString>
#include <QStringList>

class CComboUI;

const QStringList& InstalledFontFaces();
// "宋体" when the list has it, else the first entry (-1 for an empty list).
int PreselectedFontIndex(const QStringList& faces);
// Fills a combo with the faces and preselects as above.
void FillFontCombo(CComboUI& combo);
// Index of the entry whose text is exactly face, -1 when none.
int FindFontInCombo(const CComboUI& combo, const QString& face);
// Sorts a list of faces the way InstalledFontFaces does (duplicates removed).
QStringList SortedFontFaces(QStringList faces);
