#pragma once
// The search field above a long list: as the operator types, only the rows with a searched
// column containing the typed text stay shown (any case; numbers match as text, Chinese once
// the input method commits it). Ctrl+F in the field's window focuses the field; Escape in it
// clears it. Rows added later follow the typed text (a row edited in place stays shown until
// the next keystroke, so it does not vanish under the operator), and the list's arrow keys
// step over the rows the search hides.
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "toolkit/CEditUI.h"
#include "toolkit/CListUI.h"

class QShortcut;

class CListSearch : public QObject {
 public:
  // columns: the columns searched; empty: every column of the list's header.
  CListSearch(CEditUI* edit, CListUI* list, std::vector<int> columns = {});
  ~CListSearch() override;

  // The field now searches another list (a report page shown); the old one shows every row.
  void SetList(CListUI* list, std::vector<int> columns = {});
  CListUI* List() const { return list_; }
  CEditUI* Edit() const { return edit_; }
  // The typed text without surrounding blanks.
  QString Needle() const;
  // Shows the rows that match the typed text now (also done by itself after each change).
  void Apply();
  // Rows shown; all rows without a typed text.
  int ShownRows() const;

  static bool Matches(const CListTextElementUI& row, const QString& needle,
                      const std::vector<int>& columns);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Watch(bool on);
  void ApplyLater();
  // The next shown row from index in direction step (+1/-1), -1 when none.
  int ShownFrom(int index, int step) const;
  bool StepOverHidden(int key);

  QPointer<CEditUI> edit_;
  QPointer<CListUI> list_;
  std::vector<int> columns_;
  QShortcut* shortcut_ = nullptr;
  bool pending_ = false;
};
