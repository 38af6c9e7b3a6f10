/*
 * Lists the screens as they are at construction and picks the rectangle for a projection; the
 * QScreen objects stay owned by Qt.
 */
#include "display/CMonitors.h"

#include <QGuiApplication>
#include <QScreen>

QRect CMonitor::FullRect() const { return screen_ ? screen_->geometry() : QRect(); }
QString CMonitor::Name() const { return screen_ ? screen_->name() : QString(); }

CMonitors::CMonitors() {
  for (QScreen* s : QGuiApplication::screens()) monitors_.emplace_back(s);
}

const CMonitor* CMonitors::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &monitors_[size_t(index)];
}

int CMonitors::CurrentCount() { return int(QGuiApplication::screens().size()); }

std::optional<QRect> CMonitors::PlacementFor(const std::vector<QRect>& monitors, int target) {
  if (monitors.empty()) return std::nullopt;
  // A single monitor is used whatever the target, so even an index of 1 or -1 gets its rectangle.
  if (monitors.size() == 1) return monitors.front();
  if (target < 0 || target >= int(monitors.size())) return std::nullopt;
  return monitors[size_t(target)];
}
