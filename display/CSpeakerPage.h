#pragma once
// The projection's "Speaker" page: the current speaker's photo, name and seat, the time spoken
// in very large figures, and the limit's countdown, which turns amber in the last 30 seconds
// and red past the limit (and says so in words, for the back row and for colour blindness).
#include <QString>

#include "app/IProjection.h"

class CControlUI;
class CLabelUI;
class CSkinWindow;

class CSpeakerPage {
 public:
  static constexpr int64_t kWarningMs = 30'000;

  // Looks up the page's controls in the projection window.
  void Find(CSkinWindow& window);
  bool Found() const { return name_ != nullptr && time_ != nullptr; }
  void Show(const SpeakerCard& card);
  // Type and photo follow the screen's height (laid out for 1080 lines), so a 720-line
  // projector shows the same page smaller instead of cut.
  void Fit(int screenHeight);

  // The countdown line of a card ("1:15 left", "0:12 over the limit"); empty without a limit.
  QString CountdownText(const SpeakerCard& card) const;

 private:
  QString Text(const char* key, const char* fallback) const;

  CSkinWindow* window_ = nullptr;
  CControlUI* photo_ = nullptr;
  CControlUI* photoColumn_ = nullptr;
  CLabelUI* caption_ = nullptr;
  CLabelUI* name_ = nullptr;
  CLabelUI* seat_ = nullptr;
  CLabelUI* time_ = nullptr;
  CLabelUI* countdown_ = nullptr;
  int fittedHeight_ = 0;
};
