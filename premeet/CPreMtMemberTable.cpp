/*
 * Treats the number text as the only sign that a table entry is taken: text that reads as 1 to 512
 * means in use, and clearing it frees the entry. The searches and the clean-up all build on that
 * test. List access goes through Count, so a stored count outside the array cannot lead past its
 * end.
 */
#include "premeet/CPreMtMemberTable.h"

#include <algorithm>

#include "data/CPhotoTable.h"

int CPreMtMemberTable::NumberOf(const _tagUnitMemberProp& member) {
  if (member.number.Empty()) return 0;
  bool ok = false;
  // "12" and " 12 " give 12; "0", "513" and "12a" give 0.
  const int n = MemberText(member.number).trimmed().toInt(&ok, 10);
  return ok && n >= kFirstNumber && n <= kLastNumber ? n : 0;
}

bool CPreMtMemberTable::InUse(const _tagPar& par, int n) {
  // The range is tested first because n indexes the array. The number in the text is not compared
  // with n.
  return n >= kFirstNumber && n <= kLastNumber && NumberOf(par.members[n]) != 0;
}

int CPreMtMemberTable::FirstFree(const _tagPar& par) {
  for (int n = kFirstNumber; n <= kLastNumber; ++n)
    if (!InUse(par, n)) return n;
  return 0;
}

QString CPreMtMemberTable::PictureName(int n) { return QStringLiteral("MemberImage%1").arg(n); }

QString CPreMtMemberTable::DefaultPhoto(int sex) {
  return sex != 0 ? QStringLiteral("Women.png") : QStringLiteral("Men.png");
}

int CPreMtMemberTable::Count(const _tagCustomList& list) {
  return std::clamp(int(list.count), 0, kCustomListEntries);
}

QString CPreMtMemberTable::Entry(const _tagCustomList& list, int i) {
  return i >= 0 && i < Count(list) ? MemberText(list.entries[i]) : QString();
}

int CPreMtMemberTable::IndexOf(const _tagCustomList& list, const QString& text) {
  // Empty text means no choice made, so it never matches, not even an empty entry.
  if (text.isEmpty()) return -1;
  for (int i = 0; i < Count(list); ++i)
    if (MemberText(list.entries[i]) == text) return i;
  return -1;
}

bool CPreMtMemberTable::Append(_tagCustomList& list, const QString& text) {
  // A text already present counts as success and is not added twice.
  if (text.isEmpty() || IndexOf(list, text) >= 0) return true;
  const int n = Count(list);
  // Text that is too long is refused, not shortened, since a shortened entry would no longer equal
  // the text it came from.
  if (n >= kCustomListEntries || text.size() > FieldLimit(list.entries[0])) return false;
  SetMemberText(list.entries[n], text);
  list.count = n + 1;
  return true;
}

QString CPreMtMemberTable::Field(const _tagUnitMemberProp& member, MemberChoiceList which) {
  switch (which) {
    case kListDelegation:
      return MemberText(member.delegation);
    case kListNation:
      return MemberText(member.nation);
    case kListLanguage:
      return MemberText(member.language);
    default:
      return {};
  }
}

void CPreMtMemberTable::SetField(_tagUnitMemberProp& member, MemberChoiceList which,
                                 const QString& text) {
  switch (which) {
    case kListDelegation:
      SetMemberText(member.delegation, text);
      break;
    case kListNation:
      SetMemberText(member.nation, text);
      break;
    case kListLanguage:
      SetMemberText(member.language, text);
      break;
    default:
      break;
  }
}

// Must run after the lists were changed. Fields that are already empty are not counted.
int CPreMtMemberTable::ClearFieldsNotInLists(_tagPar& par) {
  int cleared = 0;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    if (!InUse(par, n)) continue;
    for (int l = 0; l < kChoiceLists; ++l) {
      const auto which = MemberChoiceList(l);
      const QString text = Field(par.members[n], which);
      if (text.isEmpty() || IndexOf(par.customLists[l], text) >= 0) continue;
      SetField(par.members[n], which, QString());
      ++cleared;
    }
  }
  return cleared;
}

bool CPreMtMemberTable::Remove(_tagPar& par, CPhotoTable& photos, int n) {
  if (n < kFirstNumber || n > kLastNumber) return false;
  const std::string picture = PictureName(n).toStdString();
  // A photo that is there but cannot be deleted would come back with the next member of
  // this number: the entry stays.
  if (photos.Exists(picture) && !photos.Remove(picture)) return false;
  // Comes last, so a failed photo deletion leaves the member whole.
  par.members[n].number.Clear();
  return true;
}
