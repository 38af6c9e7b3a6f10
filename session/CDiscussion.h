#pragma once
// The discussion of the live meeting without widgets: who speaks and who waits and for how
// long, the speaking limit with its automatic close, and the speaker log behind it. The event
// pump tells it when the unit lists changed and the main window when the link went or came
// back, so speeches are logged whether or not the meeting window exists; that window only
// shows the clock and sets the rule.
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "session/CSpeakingClock.h"

class IMainFrame;
class CLiveSession;
class QTimer;
struct _tagMeetAgendar;

class CDiscussion : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTickMs = 1000;

  CDiscussion(IMainFrame& frame, CLiveSession& session);
  ~CDiscussion() override;

  CSpeakingClock& Clock() { return *clock_; }
  const CSpeakingClock& Clock() const { return *clock_; }
  // Tests put in a clock with their own time; the speeches of the old one end (unknown why)
  // and the new one reads the lists at once.
  void SetClock(std::unique_ptr<CSpeakingClock> clock);

  // The meeting whose speeches are logged from now on (its serial; empty: the default hall):
  // its speaking limit and its seats are read from the database. Open speeches stay with the
  // meeting they started in.
  void SetMeeting(const std::u16string& serial);
  const std::string& Meeting() const { return meeting_; }
  const SpeakRule& Rule() const { return clock_->Rule(); }
  // The live meeting's limit, stored with it; false for a limit out of range.
  bool SetRule(const SpeakRule& rule);
  // What the log keeps of a unit's seat in the live meeting (label, member number, name).
  CSpeakingClock::SeatFacts SeatFacts(int address) const;

  // The event pump stored new unit lists A/B in the settings block.
  void ListsChanged();
  // Once a second (the timer): the limit's closes go out as jobs, the views redraw.
  void Tick();
  // The link is gone: open speeches end now, marked so; the lists are not trusted until it is
  // back. LinkRestored reads them again ("since connect").
  void LinkLost();
  void LinkRestored();
  bool IsLinkLost() const { return linkLost_; }
  // The program ends (before the database closes): open speeches end, marked so.
  void Shutdown();

  // --- The operator's own actions, as jobs on the link: one rule for the seats, the unit
  // popup, the meeting window and the remote-control API. False when refused at once (a
  // command for the unit still on its way, the unit not present) or failed at once.
  using Done = std::function<void(bool ok)>;
  // 0x45 for one unit; a close counts as the operator's in the speaker log.
  bool Microphone(int address, bool open, Done done = {});
  // The unit's speaking-allowed attribute; both copies of the bit follow once it is taken.
  bool SpeakingAllowed(int address, bool allow, Done done = {});
  // 0x45 off for every unit.
  bool CloseAll(Done done = {});
  // 0x0D allow, in one job, for each of units (the seat map's) that is present and may not
  // speak yet; each unit's bits follow once the central unit took its command. The number of
  // units sent (0: nothing to do, done runs with true).
  int AllowAll(const std::vector<int>& units, Done done = {});
  // The units of a list that AllowAll would send to.
  std::vector<int> NotYetAllowed(const std::vector<int>& units) const;
  // The floor: the request that waits first (unit list B in the central unit's order) and whose
  // microphone is not open yet; 0 when none waits.
  int NextRequest() const;
  // Opens the microphone of NextRequest(); false when none waits or it is on its way already.
  bool GrantNext(Done done = {});

  // --- The discussion settings the central unit runs with: kept in the parameter block and
  // sent at once. False, and nothing stored or sent, for a value this central unit does not
  // offer.
  static constexpr int kModeEntries = 5;     // modes 0..4
  static constexpr int kMaxOpenChoices = 9;  // 1..9 microphones open at once
  static constexpr int kQueueTypes = 2;
  // Modes 1 and 2 exist only where the central unit enables them.
  static std::vector<int> ModesOffered(int entries, bool mode1, bool mode2);
  std::vector<int> OfferedModes() const;
  bool SetMode(int mode, Done done = {});
  bool SetMaxOpen(int count, Done done = {});
  bool SetQueueType(int type, Done done = {});

 Q_SIGNALS:
  // Speeches, requests, their times or the rule changed: views redraw from Clock().
  void Changed();
  // A discussion setting was stored (whoever changed it): views show the stored values.
  void SettingsChanged();

 private:
  // The log, rule and seats of the live meeting into the clock.
  void Configure();
  // The live meeting's rule once the database is open (it may open after the meeting is set).
  void EnsureMeeting();
  // Stores one setting and sends it (0x27 with its field alone).
  bool SetParam(std::size_t offset, uint8_t mask, uint8_t value, Done done);

  IMainFrame& frame_;
  CLiveSession& session_;
  std::unique_ptr<CSpeakingClock> clock_;
  QTimer* timer_ = nullptr;
  std::u16string serial_;
  std::string meeting_;  // the serial as the log keeps it
  bool meetingKnown_ = false;
  // The seats of a stored meeting; none: the default hall of the settings block, read when
  // a speech opens (the hall editor may change it meanwhile).
  std::map<int, CSpeakingClock::SeatFacts> seats_;
  bool useSeats_ = false;
  bool linkLost_ = false;
  bool shutDown_ = false;
};
