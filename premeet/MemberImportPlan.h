#pragma once
// What importing a member sheet would do, row by row, before anything is written: each row is
// new, replaces an existing member, or is rejected with the reason (no or bad number, number
// twice in the sheet, a text longer than its field, an unknown sex, a photo file that is missing
// or no picture, a choice list that is full). Apply then writes every accepted row at once.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "data/MeetRecords.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/MemberImportColumns.h"
#include "premeet/MemberImportReader.h"

class CMeetDatabase;

struct MemberImportIssue {
  enum Kind {
    NoNumber,         // the number cell is empty
    BadNumber,        // not a whole number
    OutOfRange,       // not 1..512
    Duplicate,        // the number is on other rows too (lines)
    TooLong,          // column's text has length units, the field keeps limit
    BadSex,           // text is neither male nor female
    PhotoMissing,     // text: the photo file named
    PhotoNotPicture,  // text: the photo file named
    ListFull,         // column's list has 128 entries already; text is not among them
    AddsToList,       // note on an accepted row: text joins the column's list
  };
  Kind kind = NoNumber;
  MemberColumn column = MemberColumn::Number;
  int length = 0;
  int limit = 0;
  QString text;
  QList<int> lines;
};

struct MemberImportRow {
  enum Outcome { New, Replaces, Rejected };
  int line = 0;    // row of the sheet, 1 = the header
  int number = 0;  // 0 when the sheet gave none that is usable
  Outcome outcome = Rejected;
  std::array<QString, kMemberColumns> cells;
  QString photoPath;  // absolute path of the photo file, empty when the row names none
  std::vector<MemberImportIssue> issues;  // reasons (rejected) or notes (accepted)

  bool accepted() const { return outcome != Rejected; }
  QString name() const { return cells[std::size_t(MemberColumn::Name)]; }
};

class MemberImportPlan {
 public:
  // Reads the header (the first row) and checks every data row against the member table and
  // the choice lists of par. False (with *error) when the sheet has no header with a number
  // column.
  // progress (when given) hears the share of rows checked, 0..100, as the checks go on.
  bool Build(const SheetRows& rows, const QString& sheetFolder, const _tagPar& par, QString* error,
             const std::function<void(int percent)>& progress = {});

  const std::vector<MemberImportRow>& Rows() const { return rows_; }
  int AcceptedCount() const;
  int RejectedCount() const { return int(rows_.size()) - AcceptedCount(); }
  bool HasColumn(MemberColumn c) const { return columnIndex_[std::size_t(c)] >= 0; }
  // Header texts that name no member column (left out of the import).
  const QStringList& IgnoredHeaders() const { return ignored_; }

  // Writes every accepted row: the photos in one database transaction, then (only when it was
  // committed) the members and the new choice-list entries into par. Returns the number of
  // members written, -1 when nothing was changed (*error says why). pictures receives the
  // picture names written or deleted, so that the caller can drop them from its caches.
  int Apply(CMeetDatabase& db, _tagPar& par, QStringList* pictures, QString* error) const;

 private:
  void CheckRow(MemberImportRow& row, const _tagPar& par);

  std::array<int, kMemberColumns> columnIndex_{};
  QStringList ignored_;
  std::vector<MemberImportRow> rows_;
  std::array<_tagCustomList, kChoiceLists> lists_{};  // the lists once the import is applied
};
