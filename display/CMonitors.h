#pragma once
// The display monitors in the order the system reports them, each with its full rectangle (not
// only the work area). The list is read from the system whenever it is asked for, since
// projectors come and go during a meeting.
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

class QScreen;

class CMonitor {
 public:
  explicit CMonitor(QScreen* screen) : screen_(screen) {}
  QRect FullRect() const;
  QString Name() const;
  QScreen* Screen() const { return screen_; }

 private:
  QScreen* screen_;
};

class CMonitors {
 public:
  CMonitors();
  int Count() const { return int(monitors_.size()); }
  const CMonitor* At(int index) const;
  const std::vector<CMonitor>& All() const { return monitors_; }
  // Number of monitors now (without building a list).
  static int CurrentCount();

  // Where the projection goes for a target index: with two or more monitors the target's full
  // rectangle, nothing when the index is not below the count (the window stays where it is);
  // with one monitor the whole monitor (shown full screen over the desktop).
  static std::optional<QRect> PlacementFor(const std::vector<QRect>& monitors, int target);

 private:
  std::vector<CMonitor> monitors_;
};
