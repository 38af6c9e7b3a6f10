/*
 * Draws a microphone with sound waves moving outwards, driven by a timer that advances one shared
 * phase and asks for a repaint. The timer runs only while the control is both visible and set to
 * run: SetRunning() stores the wish, and the show and hide events apply it. The painter reads
 * nothing but the phase, the accent colour and the size, so a still picture needs only a fixed
 * phase.
 */
#include "toolkit/CAnimationHostUI.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <cmath>

CAnimationHostUI::CAnimationHostUI(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_->setInterval(40);
  connect(timer_, &QTimer::timeout, this, [this] {
    // 0.02 every 40 ms makes 50 steps, so one cycle takes two seconds and then wraps to 0.
    phase_ = std::fmod(phase_ + 0.02, 1.0);
    update();
  });
}

void* CAnimationHostUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Animation") || name == QLatin1String("ActiveX")) return this;
  return CControlUI::GetInterface(name);
}

// "clsid", "modulename" and "delaycreate" are accepted without effect, so they count as handled
// and do not go on to the base class.
bool CAnimationHostUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("running"))
    SetRunning(skinattr::ToBool(value));
  else if (n == QLatin1String("accent") || n == QLatin1String("color"))
    accent_ = skinattr::ToColor(value);
  else if (n == QLatin1String("clsid") || n == QLatin1String("modulename") ||
           n == QLatin1String("delaycreate")) {
  } else
    return CControlUI::SetAttribute(name, value);
  return true;
}

void CAnimationHostUI::SetRunning(bool on) {
  running_ = on;
  if (on && isVisible())
    timer_->start();
  else
    timer_->stop();
}

void CAnimationHostUI::showEvent(QShowEvent*) {
  if (running_) timer_->start();
  // Windows that used to start a player here still hear about it.
  if (!announced_) {
    // Set before the notice goes out, so it is sent once per control, not at each show.
    announced_ = true;
    SendNotify(QStringLiteral("showactivex"));
  }
}

void CAnimationHostUI::hideEvent(QHideEvent*) { timer_->stop(); }

void CAnimationHostUI::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  PaintBkImage(p);
  const QPointF c(width() / 2.0, height() / 2.0);
  const double unit = std::min(width(), height()) / 2.0;
  // Below 16 pixels on the shorter side only the background is drawn.
  if (unit < 8) return;
  // Sound waves travelling outwards from a microphone in the middle.
  for (int i = 0; i < 3; ++i) {
    // The three waves are a third of a cycle apart: at phase 0.35, t is 0.35, 0.68 and 0.02. As t
    // grows, the radius goes from 0.32 to 0.94 of the unit and the opacity falls from 0.55 to 0,
    // so a wave fades out before it starts again.
    const double t = std::fmod(phase_ + i / 3.0, 1.0);
    const double r = unit * (0.32 + 0.62 * t);
    QColor col = accent_;
    col.setAlphaF(float(0.55 * (1.0 - t)));
    p.setPen(QPen(col, std::max(2.0, unit * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // QPainter counts angles in sixteenths of a degree. This arc spans -40 to 40 degrees on the
    // right, the next one 140 to 220 on the left.
    p.drawArc(arc, -40 * 16, 80 * 16);
    p.drawArc(arc, 140 * 16, 80 * 16);
  }
  const double mw = unit * 0.22, mh = unit * 0.38;
  p.setPen(Qt::NoPen);
  p.setBrush(accent_);
  p.drawRoundedRect(QRectF(c.x() - mw / 2, c.y() - mh * 0.75, mw, mh), mw / 2, mw / 2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(accent_, std::max(2.0, unit * 0.045), Qt::SolidLine, Qt::RoundCap));
  const double ar = mw * 0.95;
  // From 200 degrees through the bottom to 340, an open cradle under the microphone's body.
  p.drawArc(QRectF(c.x() - ar, c.y() - mh * 0.35 - ar * 0.2, 2 * ar, 2 * ar * 0.9), 200 * 16,
            140 * 16);
  p.drawLine(QPointF(c.x(), c.y() + mh * 0.5), QPointF(c.x(), c.y() + mh * 0.72));
  p.drawLine(QPointF(c.x() - mw * 0.6, c.y() + mh * 0.72),
             QPointF(c.x() + mw * 0.6, c.y() + mh * 0.72));
}
