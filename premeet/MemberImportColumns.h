#pragma once
// The columns of a member sheet, shared by import and export: what each is called in English
// and Chinese, which field it fills and how long that field's text may be.
#include <QString>
#include <QStringList>
#include <array>

#include "data/MeetRecords.h"

enum class MemberColumn : int {
  Number = 0,
  Name,
  Post,
  Delegation,
  Nation,
  Language,
  WorkPlace,
  Email,
  Address,
  Telephone,
  PostCode,
  Sex,
  Photo,
  Count
};
constexpr int kMemberColumns = int(MemberColumn::Count);

struct MemberColumnInfo {
  MemberColumn column;
  const char* english;  // the header written in English
  const char* chinese;  // the header written in Chinese (UTF-8)
  QStringList aliases;  // further header texts read (lower case)
};

class MemberImportColumns {
 public:
  static const std::array<MemberColumnInfo, kMemberColumns>& All();
  // The column a header text names (English or Chinese, without regard to case or to spaces
  // around it); -1 when none.
  static int FromHeader(const QString& header);
  // The header written for a column in a language ("en" or "zh").
  static QString Header(MemberColumn column, const QString& language);
  // The longest text the column's field keeps; 0 for columns that are not plain texts (number,
  // sex, photo).
  static int Limit(MemberColumn column);
  // Text of a plain-text column of a record, and setting it (the caller checked the limit).
  static QString Text(const _tagUnitMemberProp& member, MemberColumn column);
  static void SetText(_tagUnitMemberProp& member, MemberColumn column, const QString& text);
  // Sex as written in a sheet: 0 (male) or 1 (female), -1 for a text that is neither.
  static int ParseSex(const QString& text);
  static QString SexText(int sex, const QString& language);
};
