#pragma once
// What the main window adds to every work window for the operator: the keyboard shortcuts, the
// guide (F1) and the window's place, kept when it is put away and used when it opens again.
#include <QObject>
#include <QPointer>
#include <array>

#include "app/IWorkWindows.h"

class CHelpWindow;
class CSettings;
class CSkinWindow;
class MainFrame;

class CWindowAids : public QObject {
  Q_OBJECT
 public:
  CWindowAids(MainFrame& frame, CSettings& settings);
  ~CWindowAids() override;

  // Ctrl+1…9 and F1 on the main window.
  void InstallMain();
  // The same on a work window, with its role keys (Ctrl+S, Ctrl+N, Delete, F5, Shift+F5).
  void InstallWork(CSkinWindow& window, WorkSlot slot);
  // The first showing of a work window: where it was on these monitors, else filling the screen.
  void ShowFirst(CSkinWindow& window, WorkSlot slot);
  // Keeps the place of every shown work window and writes the settings file (at shutdown).
  void RememberAll();

  // Opens the guide at a section (workkeys::GuideSection, "main", "keys").
  void ShowHelp(const QString& section);
  CHelpWindow* Help() const { return help_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InstallRail(CSkinWindow& window);
  bool Remember(CSkinWindow& window, WorkSlot slot);  // false: not one to keep

  MainFrame& frame_;
  CSettings& settings_;
  std::array<QPointer<CSkinWindow>, kWorkSlotCount> shown_{};  // shown once: their place counts
  QPointer<CHelpWindow> help_;
};
