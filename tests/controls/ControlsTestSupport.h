#pragma once
// A window built from inline skin text that records every notification it receives.
#include "app/CWinImpComm.h"
#include "toolkit/TNotifyUI.h"

#include <QByteArray>
#include <QPoint>
#include <memory>
#include <vector>

#include <QString>
#include <ostream>

class QWidget;

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace controlstest {

// The application for the suite (offscreen), with the repository's Skin folder.
void EnsureApp();

class RecordingWindow : public CWinImpComm {
 public:
  void Notify(TNotifyUI& msg) override {
    seen.push_back(msg);
    CWinImpComm::Notify(msg);
  }
  int Count(const QString& type) const;
  const TNotifyUI* Last(const QString& type) const;
  void Forget() { seen.clear(); }

  std::vector<TNotifyUI> seen;
};

// Builds and shows a window whose content is `body` (the children of <Window>).
std::unique_ptr<RecordingWindow> BuildWindow(const QByteArray& body, int width = 640,
                                             int height = 480);
// Lets queued layout and notifications run.
void Settle();
void ClickAt(QWidget* widget, const QPoint& pos);

template <class T>
T* Find(const RecordingWindow& w, const char* name) {
  return w.FindControl<T>(QString::fromLatin1(name));
}

}  // namespace controlstest
