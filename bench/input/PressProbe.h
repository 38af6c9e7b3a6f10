#pragma once
// Notes when a widget is handed a mouse press, on the steady clock the injecting thread uses.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <cstdint>

class PressProbe : public QObject {
 public:
  explicit PressProbe(QObject* target);
  ~PressProbe() override;

  static int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Arm() { pressedNs_ = 0; }
  bool Pressed() const { return pressedNs_ != 0; }
  int64_t PressedNs() const { return pressedNs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QObject> target_;  // a seat may go when the map is rebuilt
  std::atomic<int64_t> pressedNs_{0};
};
