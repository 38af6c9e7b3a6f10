#pragma once
// What the sign-in and vote windows share as views of a run of the live session: the item list
// (one row per stored item, the run's item selected), the settings check boxes and the limit's
// minutes, the countdown label, the busy look of the start and end buttons while their job is on
// its way, and the result files (a text export, a picture of the projection).
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "meeting/CAganderControlComm.h"

class CRunBase;
class CLiveSession;
class CLabelUI;
class CListUI;
class CControlUI;
class CListTextElementUI;

class CRunControlBase : public CAganderControlComm {
  Q_OBJECT
 public:
  static constexpr int kMaxLimitMinutes = 99;

  // The skin's names of the controls this base looks after.
  struct Names {
    const char* list;
    const char* countdownLabel;
    const char* countdownPanel;
    const char* cardBox;
    const char* autoEndBox;
    const char* limitBox;
    const char* minutesEdit;
    const char* fitHallBox;
    const char* endButton;
  };

  CRunControlBase(const QString& skinFile, const Names& names);

  // Selects the row of a serial (and so the run's item); false when there is none.
  bool SelectItem(const QString& serial);
  // Leaving the window (close, return, Escape) gives the hall its play-at-start item again.
  void HideToMain() override;

 protected:
  // The main window's live session (null where there is none).
  static CLiveSession* LiveSession();
  // Looks up the shared controls and connects the run's notices. Call once from OnInit.
  void BindRun(CRunBase& run);
  // The settings fields the check boxes and the minutes edit show and change.
  virtual uint8_t& CardSetting() = 0;
  virtual uint8_t& AutoEndSetting() = 0;
  virtual uint8_t& LimitSetting() = 0;
  virtual int LimitMinutes() const = 0;
  virtual void SetLimitMinutes(int minutes) = 0;
  // The run changed (counts, countdown) or its item did (started, ended, selected).
  virtual void RunChanged() { UpdateControls(); }
  virtual void RunItemChanged() = 0;

  void LoadSettings();
  // Rows (serial, name, state text) of a table; the remembered serial selected. Returns the
  // selected row's serial (empty when none).
  template <class Record, class Table, class NameOf>
  QString FillRows(Table& table, Record& scratch, const QString& remembered, NameOf nameOf);
  void SetRowState(const QString& serial, int state);
  QString StateTextOf(int state) const;
  // The countdown label and panel after the run: shown while it counts, "end failed" once the
  // automatic end has failed for good.
  void ShowCountdown(bool selected);
  // Enables a skin control by name (none: nothing).
  void Enable(const char* name, bool on);
  // The end button shows busy while a start or end job is on its way.
  void ShowBusy(const char* button, bool busy);

  // The check boxes and the minutes edit; true when the notice was one of them.
  bool HandleSettingsBox(TNotifyUI& msg);
  bool HandleMinutesEdit(TNotifyUI& msg);

  // Before a finished item is started again: its result will be replaced (and kept as an
  // earlier run). Names the item; Cancel is the default. True when the operator agreed.
  bool ConfirmRestart(const QString& itemName);
  // The file a result goes to: the save dialog, the ending added, and the question before an
  // existing file of that final name is replaced. Empty when the operator cancelled.
  QString ChooseResultFile(const QString& kind, const QString& pattern,
                           std::u16string (*withSuffix)(std::u16string_view));
  // Writes a text export (UTF-16LE bytes) to a file the operator chooses ("*.TXT", suffix
  // added); ok is false when the record could not be read. Says when it failed. The seal of
  // the item's result (kind, serial) goes beside it as "<file>.seal": the text's layout is
  // fixed, so nothing is added to the file itself.
  bool WriteExport(const std::function<std::string(bool& ok)>& bytes, int sealKind,
                   const std::string& serial);
  // The meeting agenda an item takes its seats from (serial), loaded into loaded; an item
  // without one shows the hall's default agenda. Null when the serial's agenda cannot be read.
  const _tagMeetAgendar* SeatSourceAgenda(const std::u16string& serial,
                                          std::unique_ptr<_tagMeetAgendar>& loaded);
  // The kind of item the window runs, as the seals name it (1 sign-in, 2 vote).
  virtual int SealKind() const = 0;
  // What the item's seal check says when its result is not in order (empty when it is).
  QString SealMarkOf(const QString& serial);
  // A row's state text with a mark when its result does not match its seal, the mark's text
  // as its tooltip; every row after the list was filled.
  void MarkRow(CListTextElementUI& row, const QString& stateText);
  void MarkRows();
  // The selected item's mark in full beside the list ("SignLblSeal" / "VoteLblSeal").
  void ShowSealMark();
  // The projection's picture to a file the operator chooses ("*.bmp").
  bool SaveProjectionPicture();

  CListUI* list_ = nullptr;
  bool inited_ = false;
  bool initializing_ = false;

 private:
  Names names_;
  CRunBase* run_ = nullptr;
  CLabelUI* countdown_ = nullptr;
  CControlUI* countdownPanel_ = nullptr;
};

#include "signvote/CRunControlBase.inl"
