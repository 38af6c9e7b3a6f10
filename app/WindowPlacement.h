#pragma once
// Where a work window was: its normal rectangle, whether it was maximised and its splitters,
// kept in the settings file per window and per monitor arrangement, so a laptop that goes from
// the desk's two monitors to the hall's projector finds each arrangement as it left it.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>
#include <string>

class CSettings;
class QWidget;

namespace windowplacement {

struct Placement {
  QRect normal;
  bool maximized = false;
  QList<QByteArray> splitters;  // QSplitter::saveState of the window's splitters, in order
};

// The monitors as they are now: "1920x1080+0+0_1280x1024+1920+0".
QString MonitorKey();
// "WindowPlacement/<window title>@<monitors>".
std::string SettingKey(const QString& windowTitle, const QString& monitors = MonitorKey());

// "x,y,width,height,maximised[,splitter,...]" (splitters in base64); nullopt for anything else.
std::string Encode(const Placement& placement);
std::optional<Placement> Decode(const std::string& text);

// A rectangle fits when it lies whole within one screen's free area.
bool Fits(const QRect& rect);

// Remembers the window (not written to disk: the caller saves the settings file).
void Remember(CSettings& settings, const QWidget& window, const QString& title);
// Puts the window where it was and shows it; false (and nothing done) when nothing was kept for
// these monitors or the kept rectangle no longer fits on them.
bool Restore(CSettings& settings, QWidget& window, const QString& title);

}  // namespace windowplacement
