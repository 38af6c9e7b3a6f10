#pragma once
// A seat of a seat map (live map or hall editor) for assistive technology: a button named
// "Seat 13, Zhang Min" whose description says what the seat shows (speaking, requesting, idle,
// not present, VIP, ...). Live seats are toggle buttons, checked while the microphone is open;
// editor seats are selectable. Its actions are what a click and a right click do.
#include <QAccessibleWidget>

class CUnitMeetComm;

// Registers the seat interface (once).
void InstallSeatAccessibility();

class CSeatAccessible : public QAccessibleWidget {
 public:
  explicit CSeatAccessible(QWidget* seat);
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 private:
  CUnitMeetComm* Seat() const;
};
