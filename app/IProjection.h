#pragma once
// What the projection window (display/) offers the other windows. The sign-in, vote and agenda
// windows sit below display/ in the layers, so they reach the projection only through this
// interface: MainFrame::Projection() returns the window that implements it, or null while
// there is none.
#include <array>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QString>

struct _tagSignAgendar;
struct _tagVoteAgendar;
struct _tagProjAgendar;

// The page kinds of a vote projection.
enum class VotePageKind : int { Voting = 0, Result = 1, Tip = 2, Theme = 3 };

// The seven result slots of a vote result page (counting rules with the vote results).
using VoteResultSlots = std::array<int32_t, 7>;

// The "Speaker" page: who speaks now, for how long, and what is left of the limit.
struct SpeakerCard {
  bool nobody = true;  // nobody speaks: the page says so
  QString name;
  QString seat;
  QString photo;  // picture name (picture cache); empty: none
  int64_t elapsedMs = 0;
  int64_t limitMs = 0;  // 0: no limit
  bool sinceConnect = false;
};

class IProjection {
 public:
  virtual ~IProjection() = default;

  // Shows (placed on its monitor) or hides the window.
  virtual void ShowProjection(bool show) = 0;
  // Remembers the target monitor (index in the system's order), places the window and shows it.
  virtual void PlaceOnMonitor(int monitorIndex) = 0;
  virtual int TargetMonitor() const = 0;
  // Is the projection on screen now?
  virtual bool IsProjectionShown() const { return false; }
  // Number of monitors the system reports now.
  virtual int MonitorCount() const = 0;

  // An agenda projection item: its photo (picture bytes) or its rich text (RTF).
  virtual void ProjectItem(const _tagProjAgendar& item, const QByteArray& picture,
                           const std::string& richText) = 0;
  // The sign-in page: (expected, signed, not signed); showPage selects the page.
  virtual void ProjectSignIn(const _tagSignAgendar& item, int expected, int signedIn, int notSigned,
                             bool showPage) = 0;
  // A vote page. Voting: data[0..2] = (expected, voted, not voted); Result: the seven slots;
  // Tip and Theme use no data. Returns false when nothing was projected (a theme that does not
  // fit the page).
  virtual bool ProjectVote(const _tagVoteAgendar& item, VotePageKind kind,
                           const VoteResultSlots& data, bool showPage) = 0;

  // The current speaker's page; showPage switches to it.
  virtual void ProjectSpeaker(const SpeakerCard& card, bool showPage) {
    (void)card;
    (void)showPage;
  }

  // With one monitor the projection is a window beside the others until the operator asks for
  // full screen; with more it always covers its monitor.
  virtual void SetProjectionFullScreen(bool on) { (void)on; }
  virtual bool IsProjectionFullScreen() const { return false; }
  // Projects the item marked to play at start again (the operator left a sign-in or vote).
  virtual void ProjectStartItem() {}

  // Writes the projected page as a 16-bit BMP file; false when it could not.
  virtual bool SaveSnapshot(const std::string& path) = 0;
};
