/*
 * Keeps a window's placement as one line of settings text. Remember gathers a Placement from the
 * live window and stores its Encode text; Restore reads the entry back through Decode, checks it
 * against the present screens and only then touches the window. Both build the key when called,
 * from the title and the monitors of that moment, so a changed arrangement leads to another entry.
 */
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <QWidget>

#include "Ado/CSettings.h"

namespace windowplacement {
namespace {
constexpr char kSection[] = "WindowPlacement/";
constexpr int kRectFields = 5;
}  // namespace

QString MonitorKey() {
  QStringList parts;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect g = s->geometry();
    // A negative number brings its own minus sign, so only zero and positive offsets get a plus: a
    // 1280x1024 screen to the left of the main one gives "1280x1024-1280+0".
    parts << QStringLiteral("%1x%2%3%4%5%6")
                 .arg(g.width())
                 .arg(g.height())
                 .arg(g.x() < 0 ? QString() : QStringLiteral("+"))
                 .arg(g.x())
                 .arg(g.y() < 0 ? QString() : QStringLiteral("+"))
                 .arg(g.y());
  }
  return parts.join(QLatin1Char('_'));
}

std::string SettingKey(const QString& windowTitle, const QString& monitors) {
  return kSection + (windowTitle + QLatin1Char('@') + monitors).toStdString();
}

std::string Encode(const Placement& p) {
  QStringList fields = {QString::number(p.normal.x()), QString::number(p.normal.y()),
                        QString::number(p.normal.width()), QString::number(p.normal.height()),
                        QString::number(p.maximized ? 1 : 0)};
  for (const QByteArray& s : p.splitters) fields << QString::fromLatin1(s.toBase64());
  return fields.join(QLatin1Char(',')).toStdString();
}

std::optional<Placement> Decode(const std::string& text) {
  const QStringList fields = QString::fromStdString(text).split(QLatin1Char(','));
  // Splitters are optional, so five fields are the minimum: "10,20,800,600,0" is complete.
  if (fields.size() < kRectFields) return std::nullopt;
  int v[kRectFields] = {};
  for (int i = 0; i < kRectFields; ++i) {
    bool ok = false;
    v[i] = fields[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  if (v[2] <= 0 || v[3] <= 0 || (v[4] != 0 && v[4] != 1)) return std::nullopt;
  Placement p;
  p.normal = QRect(v[0], v[1], v[2], v[3]);
  p.maximized = v[4] == 1;
  for (int i = kRectFields; i < fields.size(); ++i)
    p.splitters << QByteArray::fromBase64(fields[i].toLatin1());
  return p;
}

bool Fits(const QRect& rect) {
  if (!rect.isValid()) return false;
  // A rectangle that straddles two screens fits neither, so Restore refuses a window left across
  // the gap.
  for (const QScreen* s : QGuiApplication::screens())
    if (s->availableGeometry().contains(rect)) return true;
  return false;
}

void Remember(CSettings& settings, const QWidget& window, const QString& title) {
  Placement p;
  p.maximized = window.isMaximized() || window.isFullScreen();
  p.normal = p.maximized ? window.normalGeometry() : window.geometry();
  // A window maximised from the start has no normal rectangle of its own yet.
  if (!p.normal.isValid()) p.normal = window.geometry();
  // Splitters are kept without names; Restore pairs them by position, so adding or reordering
  // splitters in a window shifts the old states.
  for (const QSplitter* s : window.findChildren<QSplitter*>()) p.splitters << s->saveState();
  settings.SetValue(SettingKey(title), Encode(p));
}

bool Restore(CSettings& settings, QWidget& window, const QString& title) {
  const std::optional<Placement> p = Decode(settings.Value(SettingKey(title)));
  // Every refusal comes before the first change. A maximised window needs a fitting normal
  // rectangle too, since its centre picks the screen below.
  if (!p || !Fits(p->normal)) return false;
  const QList<QSplitter*> splitters = window.findChildren<QSplitter*>();
  for (int i = 0; i < splitters.size() && i < p->splitters.size(); ++i)
    splitters[i]->restoreState(p->splitters[i]);
  if (p->maximized) {
    // Maximised on the monitor it was on; the screen's size comes first, since maximising does
    // nothing on an X server without a window manager.
    if (const QScreen* s = QGuiApplication::screenAt(p->normal.center()))
      window.setGeometry(s->availableGeometry());
    window.showMaximized();
  } else {
    window.setGeometry(p->normal);
    window.show();
  }
  return true;
}

}  // namespace windowplacement
