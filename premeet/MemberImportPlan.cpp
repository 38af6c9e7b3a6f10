/*
 * Checks a sheet of member rows against a member table and its choice lists, and later writes the
 * rows that passed. Build maps the header to columns, copies the cells, settles the numbers and
 * then lets CheckRow give each row its outcome. CheckRow adds new choice texts to lists_, a
 * working copy, so par stays unchanged until Apply. Apply works from the stored rows and lists_,
 * so it needs a successful Build before it and the same par, unchanged in between.
 */
#include "premeet/MemberImportPlan.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <memory>

#include "data/CMeetDatabase.h"

namespace {

constexpr std::array<std::pair<MemberColumn, MemberChoiceList>, kChoiceLists> kListColumns = {{
    {MemberColumn::Delegation, kListDelegation},
    {MemberColumn::Nation, kListNation},
    {MemberColumn::Language, kListLanguage},
}};

// Columns with a length limit, which Apply also copies as text. Number, Sex and Photo stay out:
// their limit is 0, so CheckRow would call any text in them too long.
constexpr std::array<MemberColumn, 10> kTextColumns = {
    MemberColumn::Name,    MemberColumn::Post,     MemberColumn::Delegation,
    MemberColumn::Nation,  MemberColumn::Language, MemberColumn::WorkPlace,
    MemberColumn::Email,   MemberColumn::Address,  MemberColumn::Telephone,
    MemberColumn::PostCode};

MemberImportIssue Issue(MemberImportIssue::Kind kind) {
  MemberImportIssue i;
  i.kind = kind;
  return i;
}

}  // namespace

bool MemberImportPlan::Build(const SheetRows& sheet, const QString& sheetFolder, const _tagPar& par,
                             QString* error, const std::function<void(int percent)>& progress) {
  rows_.clear();
  ignored_.clear();
  // -1 marks a column the header lacks, since 0 is a real position. HasColumn relies on it.
  columnIndex_.fill(-1);
  for (int l = 0; l < kChoiceLists; ++l) lists_[std::size_t(l)] = par.customLists[l];
  if (sheet.empty()) {
    if (error) *error = QStringLiteral("the sheet is empty");
    return false;
  }
  const QStringList& header = sheet.front();
  for (int i = 0; i < header.size(); ++i) {
    const int c = MemberImportColumns::FromHeader(header[i]);
    if (c < 0) {
      if (!header[i].trimmed().isEmpty()) ignored_ << header[i].trimmed();
    } else if (columnIndex_[std::size_t(c)] < 0) {
      // The first header naming a column wins; a repeat is neither read nor listed in ignored_.
      columnIndex_[std::size_t(c)] = i;
    }
  }
  if (!HasColumn(MemberColumn::Number)) {
    if (error) *error = QStringLiteral("the header row has no number column");
    return false;
  }

  const QDir folder(sheetFolder);
  int reported = -1;
  for (std::size_t r = 1; r < sheet.size(); ++r) {
    if (progress) {
      // Whole percent of the data rows copied, passed on only when it changes: with 400 data rows,
      // r = 9 gives 800 / 400 = 2, and r = 10 to 12 stay silent.
      const int percent = int(100 * (r - 1) / std::max<std::size_t>(1, sheet.size() - 1));
      if (percent != reported) progress(reported = percent);
    }
    MemberImportRow row;
    row.line = int(r) + 1;
    for (int c = 0; c < kMemberColumns; ++c) {
      // A cell stays empty when the sheet lacks the column or the row is shorter than the header,
      // so it takes HasColumn to tell a missing column from a blank cell.
      const int i = columnIndex_[std::size_t(c)];
      // Texts are taken as written: only the number, sex and file name lose surrounding blanks.
      if (i >= 0 && i < sheet[r].size()) row.cells[std::size_t(c)] = sheet[r][i];
    }
    for (MemberColumn c : {MemberColumn::Number, MemberColumn::Sex, MemberColumn::Photo})
      row.cells[std::size_t(c)] = row.cells[std::size_t(c)].trimmed();
    const QString photo = row.cells[std::size_t(MemberColumn::Photo)];
    if (!photo.isEmpty())
      row.photoPath = QFileInfo(folder.absoluteFilePath(photo)).absoluteFilePath();
    rows_.push_back(std::move(row));
  }

  // Numbers first: a number on two rows rejects both, since either could be the intended one.
  QHash<int, QList<int>> linesOf;
  for (MemberImportRow& row : rows_) {
    const QString text = row.cells[std::size_t(MemberColumn::Number)];
    bool ok = false;
    // Empty text fails toInt as well, hence its own test first. "1.5" and values too big for an
    // int become BadNumber, while "0" parses and is OutOfRange.
    const int n = text.toInt(&ok, 10);
    if (text.isEmpty())
      row.issues.push_back(Issue(MemberImportIssue::NoNumber));
    else if (!ok) {
      auto i = Issue(MemberImportIssue::BadNumber);
      i.text = text;
      row.issues.push_back(i);
    } else if (n < CPreMtMemberTable::kFirstNumber || n > CPreMtMemberTable::kLastNumber) {
      auto i = Issue(MemberImportIssue::OutOfRange);
      i.text = text;
      row.issues.push_back(i);
    } else {
      row.number = n;
      linesOf[n] << row.line;
    }
  }
  for (MemberImportRow& row : rows_) {
    if (row.number == 0 || linesOf[row.number].size() < 2) continue;
    auto i = Issue(MemberImportIssue::Duplicate);
    for (int line : linesOf[row.number])
      if (line != row.line) i.lines << line;
    row.issues.push_back(i);
  }
  // Runs in sheet order after the number checks, since a row with a number issue must not use up a
  // choice-list entry.
  for (MemberImportRow& row : rows_) CheckRow(row, par);
  return true;
}

void MemberImportPlan::CheckRow(MemberImportRow& row, const _tagPar& par) {
  for (MemberColumn c : kTextColumns) {
    const QString& text = row.cells[std::size_t(c)];
    const int limit = MemberImportColumns::Limit(c);
    // Counted in UTF-16 units, as QString::size does; a text of exactly limit units passes.
    if (text.size() <= limit) continue;
    auto i = Issue(MemberImportIssue::TooLong);
    i.column = c;
    i.length = int(text.size());
    i.limit = limit;
    row.issues.push_back(i);
  }
  const QString sex = row.cells[std::size_t(MemberColumn::Sex)];
  if (MemberImportColumns::ParseSex(sex) < 0) {
    auto i = Issue(MemberImportIssue::BadSex);
    i.text = sex;
    row.issues.push_back(i);
  }
  if (!row.photoPath.isEmpty()) {
    const QFileInfo file(row.photoPath);
    if (!file.isFile()) {
      auto i = Issue(MemberImportIssue::PhotoMissing);
      i.text = row.cells[std::size_t(MemberColumn::Photo)];
      row.issues.push_back(i);
    } else if (!QImageReader(row.photoPath).canRead()) {
      auto i = Issue(MemberImportIssue::PhotoNotPicture);
      i.text = row.cells[std::size_t(MemberColumn::Photo)];
      row.issues.push_back(i);
    }
  }
  if (!row.issues.empty()) {
    row.outcome = MemberImportRow::Rejected;
    return;
  }
  // Choice lists last, so only rows that are taken add entries. The lists are shared by the
  // rows in sheet order; a full list rejects the row instead of leaving a text outside its list.
  auto& lists = lists_;
  // Held back until all three lists are checked: if the nation list is full, a new delegation from
  // the same row must not stay in lists_.
  std::vector<MemberImportIssue> additions;
  for (const auto& [column, which] : kListColumns) {
    const QString text = row.cells[std::size_t(column)];
    // The lists already hold what earlier accepted rows added, so a new text is noted only on the
    // first accepted row that has it.
    if (text.isEmpty() || CPreMtMemberTable::IndexOf(lists[which], text) >= 0) continue;
    if (CPreMtMemberTable::Count(lists[which]) >= kCustomListEntries) {
      auto i = Issue(MemberImportIssue::ListFull);
      i.column = column;
      i.text = text;
      row.issues.push_back(i);
    } else {
      auto i = Issue(MemberImportIssue::AddsToList);
      i.column = column;
      i.text = text;
      additions.push_back(i);
    }
  }
  if (!row.issues.empty()) {
    row.outcome = MemberImportRow::Rejected;
    return;
  }
  // From here on an accepted row can have issues too, so test accepted(), not whether issues is
  // empty.
  for (const MemberImportIssue& a : additions) {
    for (const auto& [column, which] : kListColumns)
      if (column == a.column) CPreMtMemberTable::Append(lists[which], a.text);
    row.issues.push_back(a);
  }
  row.outcome =
      CPreMtMemberTable::InUse(par, row.number) ? MemberImportRow::Replaces : MemberImportRow::New;
}

int MemberImportPlan::AcceptedCount() const {
  int n = 0;
  for (const MemberImportRow& row : rows_) n += row.accepted();
  return n;
}

int MemberImportPlan::Apply(CMeetDatabase& db, _tagPar& par, QStringList* pictures,
                            QString* error) const {
  CPhotoTable& photos = db.Photos();
  CAdoBase& base = db.Base();
  const bool photoColumn = HasColumn(MemberColumn::Photo);
  QStringList touched;
  if (!base.BeginTrans()) {
    if (error) *error = QStringLiteral("the database cannot start a transaction");
    return -1;
  }
  for (const MemberImportRow& row : rows_) {
    if (!row.accepted()) continue;
    const std::string picture = CPreMtMemberTable::PictureName(row.number).toStdString();
    // Three cases: a named photo is stored, a blank cell under a photo column removes the stored
    // picture, and a sheet without that column leaves it alone. When there is nothing to store or
    // remove, the row adds no name to touched.
    bool ok = true;
    if (!row.photoPath.isEmpty())
      ok = photos.StoreFile(row.photoPath.toStdString(), picture);
    else if (photoColumn && photos.Exists(picture))
      ok = photos.Remove(picture);  // the sheet says: no photo
    else
      continue;
    if (!ok) {
      base.RollbackTrans();
      if (error) *error = QStringLiteral("the photo of row %1 could not be stored").arg(row.line);
      return -1;
    }
    touched << QString::fromStdString(picture);
  }
  if (!base.CommitTrans()) {
    base.RollbackTrans();
    if (error) *error = QStringLiteral("the database did not take the photos");
    return -1;
  }

  int written = 0;
  auto member = std::make_unique<_tagUnitMemberProp>();
  for (const MemberImportRow& row : rows_) {
    if (!row.accepted()) continue;
    const int n = row.number;
    // A replaced member keeps what the sheet does not say (its seat, columns the sheet lacks).
    if (row.outcome == MemberImportRow::Replaces)
      *member = par.members[n];
    else {
      ClearRecord(*member);
      member->seatNumber = uint16_t(n);
    }
    // A blank cell under a present column empties that field of a replaced member; only absent
    // columns keep the old text.
    for (MemberColumn c : kTextColumns)
      if (HasColumn(c)) MemberImportColumns::SetText(*member, c, row.cells[std::size_t(c)]);
    if (HasColumn(MemberColumn::Sex))
      member->sex =
          uint8_t(MemberImportColumns::ParseSex(row.cells[std::size_t(MemberColumn::Sex)]));
    SetMemberText(member->number, QString::number(n));
    if (!row.photoPath.isEmpty())
      SetMemberText(member->photo, CPreMtMemberTable::PictureName(n));
    else if (photoColumn)
      member->photo.Clear();
    par.members[n] = *member;
    ++written;
  }
  // Replaces par's lists whole, so an entry added to them after Build would be lost.
  for (int l = 0; l < kChoiceLists; ++l) par.customLists[l] = lists_[std::size_t(l)];
  if (pictures) *pictures = touched;
  return written;
}
