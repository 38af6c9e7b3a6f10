/*
 * Hides and shows the rows of a list to fit the text typed in a field. A text change runs Apply at
 * once, while rows added to the list go through ApplyLater, which puts the matching off to the
 * event loop. The object is a child of the field and filters the events of the field, the list and
 * the list's body, which is how it sees Escape, the navigation keys and new rows. The hidden flag
 * of each row's widget is the only record of the result: counting and key stepping read it back
 * instead of matching again.
 */
#include "report/CListSearch.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

#include "toolkit/CEditUI.h"
#include "toolkit/CListUI.h"

CListSearch::CListSearch(CEditUI* edit, CListUI* list, std::vector<int> columns)
    : QObject(edit), edit_(edit) {
  if (edit_ == nullptr) return;
  connect(edit_, &QLineEdit::textChanged, this, [this] { Apply(); });
  edit_->installEventFilter(this);
  // Parented to the field: a field on a page not shown does not take the keys, so each page of
  // a window can have its own.
  shortcut_ = new QShortcut(QKeySequence::Find, edit_);
  shortcut_->setContext(Qt::WindowShortcut);
  connect(shortcut_, &QShortcut::activated, this, [this] {
    if (!edit_) return;
    edit_->setFocus(Qt::ShortcutFocusReason);
    edit_->selectAll();
  });
  SetList(list, std::move(columns));
}

CListSearch::~CListSearch() { Watch(false); }

// The keys arrive at the list itself and the ChildAdded events at its body, so both need the
// filter.
void CListSearch::Watch(bool on) {
  if (!list_) return;
  if (on) {
    list_->installEventFilter(this);
    if (QWidget* body = list_->GetBody()) body->installEventFilter(this);
  } else {
    list_->removeEventFilter(this);
    if (QWidget* body = list_->GetBody()) body->removeEventFilter(this);
  }
}

void CListSearch::SetList(CListUI* list, std::vector<int> columns) {
  // Must run while list_ still points to the old list: afterwards nothing here could reach the
  // rows left hidden in it.
  if (list_ && list_ != list) {
    Watch(false);
    for (int i = 0; i < list_->GetCount(); ++i)
      if (CControlUI* row = list_->GetItemAt(i); row && row->GetWidget()->isHidden())
        row->GetWidget()->setHidden(false);
    list_->Arrange();
  }
  // Compared before list_ is overwritten. A call with the same list only changes the columns and
  // matches again.
  const bool changed = list_ != list;
  list_ = list;
  columns_ = std::move(columns);
  if (changed) Watch(true);
  Apply();
}

QString CListSearch::Needle() const { return edit_ ? edit_->text().trimmed() : QString(); }

bool CListSearch::Matches(const CListTextElementUI& row, const QString& needle,
                          const std::vector<int>& columns) {
  // This is how clearing the field brings every row back.
  if (needle.isEmpty()) return true;
  for (int c : columns)
    if (row.GetText(c).contains(needle, Qt::CaseInsensitive)) return true;
  return false;
}

void CListSearch::Apply() {
  // Also cancels a delayed run still queued: its timer finds the flag cleared and does nothing.
  pending_ = false;
  if (!list_) return;
  std::vector<int> columns = columns_;
  if (columns.empty())
    for (int c = 0; c < list_->GetColumnCount(); ++c) columns.push_back(c);
  const QString needle = Needle();
  QWidget* body = list_->GetBody();
  // The earlier state is put back at the end, so a caller that had already switched repainting off
  // keeps it off.
  const bool updates = body && body->updatesEnabled();
  if (body) body->setUpdatesEnabled(false);
  bool moved = false;
  for (int i = 0; i < list_->GetCount(); ++i) {
    CControlUI* item = list_->GetItemAt(i);
    if (item == nullptr) continue;
    const auto* row = dynamic_cast<CListTextElementUI*>(item);
    // Rows without texts are not the list's data: the search leaves them alone.
    const bool show = row == nullptr || Matches(*row, needle, columns);
    QWidget* w = item->GetWidget();
    // isHidden is the row's own flag, so the test also holds while the whole list is on a page not
    // shown. Equal values mean the row is in the wrong state.
    if (w->isHidden() == show) {
      w->setHidden(!show);
      moved = true;
    }
  }
  if (moved) list_->Arrange();
  if (body) body->setUpdatesEnabled(updates);
}

int CListSearch::ShownRows() const {
  if (!list_) return 0;
  int n = 0;
  for (int i = 0; i < list_->GetCount(); ++i)
    if (CControlUI* row = list_->GetItemAt(i); row && !row->GetWidget()->isHidden()) ++n;
  return n;
}

// Filling a list with 100 rows in one go costs one Apply, not 100.
void CListSearch::ApplyLater() {
  if (pending_) return;
  pending_ = true;
  // The rows' texts are written after they are added: match them once the filling is done.
  QTimer::singleShot(0, this, [this] {
    if (pending_) Apply();
  });
}

// An index outside the list gives -1 at once, as when stepping up from row 0.
int CListSearch::ShownFrom(int index, int step) const {
  for (int i = index; list_ && i >= 0 && i < list_->GetCount(); i += step)
    if (CControlUI* row = list_->GetItemAt(i); row && !row->GetWidget()->isHidden()) return i;
  return -1;
}

// False leaves the key to the list's own handling, true swallows it.
bool CListSearch::StepOverHidden(int key) {
  if (!list_ || Needle().isEmpty() || list_->GetCount() == 0) return false;
  const int cur = list_->GetCurSel();
  const int last = list_->GetCount() - 1;
  int target = -1;
  switch (key) {
    case Qt::Key_Up:
      target = ShownFrom(cur - 1, -1);
      break;
    case Qt::Key_Down:
      target = ShownFrom(cur + 1, +1);
      break;
    case Qt::Key_Home:
      target = ShownFrom(0, +1);
      break;
    case Qt::Key_End:
      target = ShownFrom(last, -1);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const int step = key == Qt::Key_PageUp ? -1 : +1;
      // A page is ten shown rows, or as many as are left: from row 4 with 5 to 7 hidden and the
      // rest shown, PageDown lands on row 17.
      for (int i = cur + step, seen = 0; i >= 0 && i <= last && seen < 10; i += step) {
        if (list_->GetItemAt(i)->GetWidget()->isHidden()) continue;
        target = i;
        ++seen;
      }
      break;
    }
    default:
      return false;
  }
  if (target >= 0) {
    list_->SelectItem(target);
    list_->EnsureVisible(target);
  }
  return true;  // no shown row that way: the selection stays
}

bool CListSearch::eventFilter(QObject* watched, QEvent* e) {
  if (edit_ && watched == edit_.data() && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Escape && !edit_->text().isEmpty()) {
      edit_->clear();
      return true;  // the first Escape clears; the next one is the window's
    }
    return false;
  }
  if (list_ && watched == list_->GetBody() && e->type() == QEvent::ChildAdded) {
    if (!Needle().isEmpty()) ApplyLater();
    return false;
  }
  if (list_ && watched == list_.data() && e->type() == QEvent::KeyPress)
    return StepOverHidden(static_cast<QKeyEvent*>(e)->key());
  return false;
}
