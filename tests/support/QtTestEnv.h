#pragma once
// What every widgets suite shares: waiting on events with a generous bound, the repository's
// skins, and the screenshots written when ZEL_SHOT_DIR is set. The QApplication itself comes
// from the suite's environment file (tests/toolkit/QtTestEnv.cpp, or the display suite's own
// with its monitors).
#include <QString>
#include <functional>

class QImage;
class QWidget;

// Processes events until pred() holds or timeoutMs passed; returns pred().
// The bound is no behaviour of the code under test: generous enough for a busy two-core machine
// running the sanitizers, and it costs nothing when the condition comes sooner.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 30000);
// Processes the events already queued (a few rounds).
void Drain();
// The repository's Skin folder.
QString SourceSkinFolder();

// The folder screenshots go to (made when missing), empty when ZEL_SHOT_DIR is not set.
QString ShotDir();
inline constexpr char kNoShotDir[] = "set ZEL_SHOT_DIR to render the screenshots";
// Saves the widget's picture (or an image) as <ShotDir>/<name>; nothing without ZEL_SHOT_DIR.
void KeepShot(QWidget& widget, const QString& name);
void KeepShot(const QImage& image, const QString& name);
