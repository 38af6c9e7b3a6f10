#pragma once
// The member table of _tagPar and the member photos of the picture table, without windows: which
// numbers are in use, the first free one, the photo's picture name, the three choice lists and
// the clean-up of member fields whose text left its list.
#include <QString>

#include "data/MeetRecords.h"

class CPhotoTable;

// The three choice lists in the order _tagPar keeps them.
enum MemberChoiceList : int {
  kListDelegation = 0,
  kListNation = 1,
  kListLanguage = 2,
  kChoiceLists = 3
};

template <std::size_t N>
QString MemberText(const UText<N>& text) {
  return QString::fromUtf16(text.units, qsizetype(text.Length()));
}

template <std::size_t N>
void SetMemberText(UText<N>& text, const QString& value) {
  text.Set(std::u16string_view(reinterpret_cast<const char16_t*>(value.utf16()),
                               std::size_t(value.size())));
}

// The longest text a fixed field keeps (one unit holds the terminator).
template <std::size_t N>
constexpr int FieldLimit(const UText<N>&) {
  return int(N) - 1;
}
template <class Text>
inline constexpr int LimitOf = int(Text::kUnits) - 1;

class CPreMtMemberTable {
 public:
  static constexpr int kFirstNumber = 1;
  static constexpr int kLastNumber = kMaxUnitAddress;  // 512 entries, index = member number

  // The member number a record carries: its decimal text when it is 1..512, else 0.
  static int NumberOf(const _tagUnitMemberProp& member);
  // Entry n holds a member (its number text is a valid number).
  static bool InUse(const _tagPar& par, int n);
  // The smallest number of 1..512 not in use, 0 when every number is taken.
  static int FirstFree(const _tagPar& par);
  // "MemberImage" followed by the number.
  static QString PictureName(int n);
  // The card shows this picture when the member has none of its own.
  static QString DefaultPhoto(int sex);
  static QString DefaultCardBackground() { return QStringLiteral("MeetparBk3.png"); }
  static QString CardBackgroundName() { return QStringLiteral("MemberBackImage"); }

  // The choice list of a member field.
  static _tagCustomList& List(_tagPar& par, MemberChoiceList which) {
    return par.customLists[which];
  }
  static int Count(const _tagCustomList& list);  // clamped to 0..128
  static QString Entry(const _tagCustomList& list, int i);
  // Index of the text in the list, -1 when it is not there (an empty text is never there).
  static int IndexOf(const _tagCustomList& list, const QString& text);
  // Appends the text unless it is there already; false when the list is full or the text does
  // not fit an entry.
  static bool Append(_tagCustomList& list, const QString& text);

  // The member's field that a list offers.
  static QString Field(const _tagUnitMemberProp& member, MemberChoiceList which);
  static void SetField(_tagUnitMemberProp& member, MemberChoiceList which, const QString& text);

  // Clears, in every member in use, each of the three fields whose text is not in its list.
  // Returns the number of fields cleared.
  static int ClearFieldsNotInLists(_tagPar& par);

  // Frees entry n (its number is cleared; the other bytes stay) and deletes its photo. False
  // when the stored photo could not be deleted (the entry is then left as it was).
  static bool Remove(_tagPar& par, CPhotoTable& photos, int n);
};
