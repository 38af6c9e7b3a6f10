#pragma once
// A short note beside a window's buttons after an action ("Hall layout saved: 62 seats"), gone
// after ten seconds. A note may offer to undo what was just done: its Undo button, or Ctrl+Z
// outside a text field, runs the undo while the note is shown.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class CSkinWindow;
class CControlUI;
class QShortcut;
class QTimer;

class CStatusNote : public QObject {
 public:
  static constexpr int kShownMs = 10000;

  // labelName: the note's label in the window's skin; undoName: its Undo button (none: the
  // note never offers an undo).
  CStatusNote(CSkinWindow& window, const char* labelName, const char* undoName = nullptr);
  ~CStatusNote() override;
  // The window's note of that label, made on first use (pages of one window share it).
  static CStatusNote* Of(CSkinWindow& window, const char* labelName,
                         const char* undoName = nullptr);

  void Show(const QString& text);
  // Shows the note with Undo; undo runs once it returns true, and not after the note is gone.
  void ShowWithUndo(const QString& text, std::function<bool()> undo);
  // What Undo and Ctrl+Z do; false when nothing is offered.
  bool Undo();
  // The note's time is up (also what the timer does).
  void Expire();

  bool IsShown() const;
  QString Text() const;
  bool OffersUndo() const { return static_cast<bool>(undo_); }

 private:
  void Place(const QString& text, bool undo);

  CSkinWindow& window_;
  QPointer<QObject> label_;
  CControlUI* labelControl_ = nullptr;
  CControlUI* undoButton_ = nullptr;
  QShortcut* shortcut_ = nullptr;
  QTimer* timer_ = nullptr;
  std::function<bool()> undo_;
};
