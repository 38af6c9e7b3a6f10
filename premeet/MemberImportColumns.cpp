/*
 * Maps the columns of a member sheet to header names and to the fields of a member record. The
 * table in All() is the base: FromHeader searches it to recognize a column and Header indexes it
 * to name one. Limit, Text and SetText each switch over the column, so a new text column needs an
 * entry in the table and a case in all three. Sex has its own pair, ParseSex and SexText, because
 * it is stored as a number.
 */
#include "premeet/MemberImportColumns.h"

#include "premeet/CPreMtMemberTable.h"

// Entries must stand in the order of the MemberColumn values, because Header uses the value as an
// index. Latin aliases must be lower case, since FromHeader compares them with a lowered header.
// The table is built once, at the first call.
const std::array<MemberColumnInfo, kMemberColumns>& MemberImportColumns::All() {
  static const std::array<MemberColumnInfo, kMemberColumns> columns = {{
      {MemberColumn::Number,
       "Number",
       "编号",
       {QStringLiteral("no."), QStringLiteral("member number"), QStringLiteral("代表编号")}},
      {MemberColumn::Name, "Name", "姓名", {QStringLiteral("名字")}},
      {MemberColumn::Post, "Post", "职务", {QStringLiteral("职位")}},
      {MemberColumn::Delegation, "Delegation", "代表团", {}},
      {MemberColumn::Nation,
       "Nation",
       "国籍",
       {QStringLiteral("nationality"), QStringLiteral("民族")}},
      {MemberColumn::Language, "Language", "语言", {QStringLiteral("语种")}},
      {MemberColumn::WorkPlace,
       "Work place",
       "工作单位",
       {QStringLiteral("workplace"), QStringLiteral("单位")}},
      {MemberColumn::Email,
       "E-mail",
       "电子邮件",
       {QStringLiteral("email"), QStringLiteral("e-mail address"), QStringLiteral("邮箱")}},
      {MemberColumn::Address, "Address", "地址", {}},
      {MemberColumn::Telephone,
       "Telephone",
       "电话",
       {QStringLiteral("phone"), QStringLiteral("telephone number")}},
      {MemberColumn::PostCode,
       "Post code",
       "邮编",
       {QStringLiteral("postcode"), QStringLiteral("zip code"), QStringLiteral("邮政编码")}},
      {MemberColumn::Sex, "Sex", "性别", {QStringLiteral("gender")}},
      {MemberColumn::Photo,
       "Photo file",
       "照片文件",
       {QStringLiteral("photo"), QStringLiteral("照片")}},
  }};
  return columns;
}

// Returns the column's value, or -1 for a blank or unknown header. " E-Mail " is trimmed and
// lowered to "e-mail", which matches the lowered English name of Email.
int MemberImportColumns::FromHeader(const QString& header) {
  const QString h = header.trimmed().toLower();
  if (h.isEmpty()) return -1;
  for (const MemberColumnInfo& c : All()) {
    // The Chinese name needs no lowering, as its characters have no case. The first entry that
    // matches wins, so a name or alias shared by two columns would always give the earlier one.
    if (h == QString::fromUtf8(c.english).toLower() || h == QString::fromUtf8(c.chinese) ||
        c.aliases.contains(h))
      return int(c.column);
  }
  return -1;
}

QString MemberImportColumns::Header(MemberColumn column, const QString& language) {
  const MemberColumnInfo& c = All()[std::size_t(column)];
  // Language codes such as "zh" or "zh_CN" give the Chinese header, and every other language gives
  // the English one.
  return QString::fromUtf8(language.startsWith(QLatin1String("zh")) ? c.chinese : c.english);
}

// Each limit is derived from the declared type of the field, so it follows when the field's size
// changes. Number, Sex and Photo have no case here and give 0.
int MemberImportColumns::Limit(MemberColumn column) {
  switch (column) {
    case MemberColumn::Name:
      return LimitOf<decltype(_tagUnitMemberProp::name)>;
    case MemberColumn::Post:
      return LimitOf<decltype(_tagUnitMemberProp::post)>;
    case MemberColumn::Delegation:
      return LimitOf<decltype(_tagUnitMemberProp::delegation)>;
    case MemberColumn::Nation:
      return LimitOf<decltype(_tagUnitMemberProp::nation)>;
    case MemberColumn::Language:
      return LimitOf<decltype(_tagUnitMemberProp::language)>;
    case MemberColumn::WorkPlace:
      return LimitOf<decltype(_tagUnitMemberProp::workPlace)>;
    case MemberColumn::Email:
      return LimitOf<decltype(_tagUnitMemberProp::email)>;
    case MemberColumn::Address:
      return LimitOf<decltype(_tagUnitMemberProp::address)>;
    case MemberColumn::Telephone:
      return LimitOf<decltype(_tagUnitMemberProp::telephone)>;
    case MemberColumn::PostCode:
      return LimitOf<decltype(_tagUnitMemberProp::postCode)>;
    default:
      return 0;
  }
}

// Sex and Photo fall to the default and give an empty string; MemberExport::BuildRows fills those
// two cells by other means.
QString MemberImportColumns::Text(const _tagUnitMemberProp& m, MemberColumn column) {
  switch (column) {
    case MemberColumn::Number:
      return MemberText(m.number);
    case MemberColumn::Name:
      return MemberText(m.name);
    case MemberColumn::Post:
      return MemberText(m.post);
    case MemberColumn::Delegation:
      return MemberText(m.delegation);
    case MemberColumn::Nation:
      return MemberText(m.nation);
    case MemberColumn::Language:
      return MemberText(m.language);
    case MemberColumn::WorkPlace:
      return MemberText(m.workPlace);
    case MemberColumn::Email:
      return MemberText(m.email);
    case MemberColumn::Address:
      return MemberText(m.address);
    case MemberColumn::Telephone:
      return MemberText(m.telephone);
    case MemberColumn::PostCode:
      return MemberText(m.postCode);
    default:
      return {};
  }
}

// The counterpart of Text with the same set of columns. For Sex and Photo it leaves the record
// unchanged without reporting it, so a caller has to store those itself.
void MemberImportColumns::SetText(_tagUnitMemberProp& m, MemberColumn column, const QString& text) {
  switch (column) {
    case MemberColumn::Number:
      SetMemberText(m.number, text);
      break;
    case MemberColumn::Name:
      SetMemberText(m.name, text);
      break;
    case MemberColumn::Post:
      SetMemberText(m.post, text);
      break;
    case MemberColumn::Delegation:
      SetMemberText(m.delegation, text);
      break;
    case MemberColumn::Nation:
      SetMemberText(m.nation, text);
      break;
    case MemberColumn::Language:
      SetMemberText(m.language, text);
      break;
    case MemberColumn::WorkPlace:
      SetMemberText(m.workPlace, text);
      break;
    case MemberColumn::Email:
      SetMemberText(m.email, text);
      break;
    case MemberColumn::Address:
      SetMemberText(m.address, text);
      break;
    case MemberColumn::Telephone:
      SetMemberText(m.telephone, text);
      break;
    case MemberColumn::PostCode:
      SetMemberText(m.postCode, text);
      break;
    default:
      break;
  }
}

// Gives 0 for male, 1 for female and -1 for text it does not know. Case and outer spaces do not
// matter, so " F " gives 1. An empty cell counts as 0, not as unknown.
int MemberImportColumns::ParseSex(const QString& text) {
  const QString t = text.trimmed().toLower();
  if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("m") ||
      t == QLatin1String("male") || t == QLatin1String("man") || t == QStringLiteral("男"))
    return 0;
  if (t == QLatin1String("1") || t == QLatin1String("f") || t == QLatin1String("female") ||
      t == QLatin1String("woman") || t == QStringLiteral("女"))
    return 1;
  return -1;
}

// ParseSex accepts all four words returned here, so an exported cell reads back in either
// language. Any value other than 0 is written as female: a stored 2 would come back as 1.
QString MemberImportColumns::SexText(int sex, const QString& language) {
  if (language.startsWith(QLatin1String("zh")))
    return sex != 0 ? QStringLiteral("女") : QStringLiteral("男");
  return sex != 0 ? QStringLiteral("female") : QStringLiteral("male");
}
