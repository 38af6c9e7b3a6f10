#include "XTestInjector.h"

#include <QWidget>
#include <chrono>

#include "PressProbe.h"
// After Qt's headers: Xlib defines Bool, Status and others as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
constexpr unsigned kLeftButton = 1;
constexpr int kCurrentScreen = -1;

// The widget's centre in the X screen's pixels.
QPoint NativeCentre(QWidget* w) {
  const QPointF p = QPointF(w->mapToGlobal(w->rect().center())) * w->devicePixelRatioF();
  return p.toPoint();
}

void Press(Display* d, QPoint at, bool down) {
  XTestFakeMotionEvent(d, kCurrentScreen, at.x(), at.y(), CurrentTime);
  XTestFakeButtonEvent(d, kLeftButton, down ? True : False, CurrentTime);
}
}  // namespace

std::unique_ptr<XTestInjector> XTestInjector::Open(const std::string& display, std::string* error) {
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) {
    *error = "cannot open display " + display;
    return nullptr;
  }
  int event = 0, err = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &err, &major, &minor)) {
    XCloseDisplay(d);
    *error = "the display has no XTest extension";
    return nullptr;
  }
  return std::unique_ptr<XTestInjector>(new XTestInjector(d));
}

XTestInjector::~XTestInjector() {
  Join();
  XCloseDisplay(display_);
}

void XTestInjector::Join() {
  if (helper_.joinable()) helper_.join();
}

void XTestInjector::StartPair(QWidget* first, QWidget* second, int gapMs) {
  Join();
  const QPoint a = NativeCentre(first), b = NativeCentre(second);
  finished_ = false;
  injectedNs_ = 0;
  // The display connection is used by one helper at a time (joined above).
  helper_ = std::thread([this, a, b, gapMs] {
    Display* d = display_;
    Press(d, a, true);
    Press(d, a, false);
    XSync(d, False);
    const auto firstSent = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(firstSent + std::chrono::milliseconds(gapMs));
    Press(d, b, true);
    XFlush(d);
    XSync(d, False);  // the server has taken the press when this returns
    injectedNs_ = PressProbe::NowNs();
    Press(d, b, false);
    XSync(d, False);
    finished_ = true;
  });
}
