/*
 * Puts a short message in a window's label and can hold one callback that takes the last action
 * back. Show and ShowWithUndo both go through Place, which sets label, button and shortcut
 * together and starts the single-shot timer; Expire clears them all. The button and the shortcut
 * both lead to Undo, which runs only while undo_ is set.
 */
#include "report/CStatusNote.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QTimer>

#include "toolkit/CControlUI.h"
#include "toolkit/CSkinWindow.h"

CStatusNote::CStatusNote(CSkinWindow& window, const char* labelName, const char* undoName)
    : QObject(&window), window_(window) {
  // Of finds an existing note by this name among the window's children.
  setObjectName(QString::fromLatin1(labelName));
  labelControl_ = window_.FindControl(QString::fromLatin1(labelName));
  if (labelControl_) {
    label_ = labelControl_->GetWidget();
    labelControl_->SetVisible(false);
  }
  if (undoName) {
    undoButton_ = window_.FindControl(QString::fromLatin1(undoName));
    if (undoButton_) {
      undoButton_->SetVisible(false);
      if (auto* b = dynamic_cast<QAbstractButton*>(undoButton_->GetWidget()))
        connect(b, &QAbstractButton::clicked, this, [this] { Undo(); });
    }
    // A text field keeps Ctrl+Z for its own typing (it claims the key before the window).
    shortcut_ = new QShortcut(QKeySequence::Undo, &window_);
    shortcut_->setContext(Qt::WindowShortcut);
    shortcut_->setEnabled(false);
    connect(shortcut_, &QShortcut::activated, this, [this] { Undo(); });
  }
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(kShownMs);
  connect(timer_, &QTimer::timeout, this, [this] { Expire(); });
}

CStatusNote::~CStatusNote() = default;

// The window owns the note as its QObject parent. When one already exists, undoName is ignored:
// the first call decides whether it has Undo.
CStatusNote* CStatusNote::Of(CSkinWindow& window, const char* labelName, const char* undoName) {
  const QString name = QString::fromLatin1(labelName);
  for (QObject* child : window.children())
    if (auto* note = dynamic_cast<CStatusNote*>(child); note && note->objectName() == name)
      return note;
  return new CStatusNote(window, labelName, undoName);
}

void CStatusNote::Place(const QString& text, bool undo) {
  if (labelControl_ && label_) {
    labelControl_->SetText(text);
    labelControl_->SetVisible(true);
  }
  if (undoButton_) undoButton_->SetVisible(undo);
  if (shortcut_) shortcut_->setEnabled(undo);
  // Starting a running timer restarts it: a note placed 8 s after another still gets its full 10
  // s.
  timer_->start();
}

void CStatusNote::Show(const QString& text) {
  undo_ = nullptr;
  Place(text, false);
}

void CStatusNote::ShowWithUndo(const QString& text, std::function<bool()> undo) {
  undo_ = std::move(undo);
  Place(text, static_cast<bool>(undo_));
}

bool CStatusNote::Undo() {
  if (!undo_) return false;
  // Runs a copy, because the callback may call Show, which clears undo_ while the function is
  // still executing.
  const auto undo = undo_;
  if (!undo()) return false;  // refused (it said why): still offered
  // Done: the undo's own note (when it showed one) stays, without Undo.
  undo_ = nullptr;
  if (undoButton_) undoButton_->SetVisible(false);
  if (shortcut_) shortcut_->setEnabled(false);
  return true;
}

void CStatusNote::Expire() {
  // Expire can also be called directly, before the timer has fired.
  timer_->stop();
  undo_ = nullptr;
  if (labelControl_ && label_) labelControl_->SetVisible(false);
  if (undoButton_) undoButton_->SetVisible(false);
  if (shortcut_) shortcut_->setEnabled(false);
}

bool CStatusNote::IsShown() const { return labelControl_ && label_ && labelControl_->IsVisible(); }

QString CStatusNote::Text() const { return IsShown() ? labelControl_->GetText() : QString(); }
