#pragma once
// The seating page: the members of one meeting agenda on the hall's seats. The operator picks an
// agenda, drags members from the member list onto seats (a member dropped where another sits
// swaps the two), or binds them all at once by matching member numbers to seat labels, filters
// the seats by a member field, and saves the bindings into the agenda.
#include <QString>
#include <memory>
#include <vector>

#include "hall/CPremeetHallPageBase.h"

class CPremeetHallContainerUI;
class CUnitAgendarBase;
class CListUI;
class CStatusNote;
struct _tagMeetAgendar;
struct _tagUnitMemberProp;

class CPremeetHallPage2 : public CPremeetHallPageBase {
  Q_OBJECT
 public:
  // The member fields the filter list offers, by list index.
  enum FilterField {
    kFilterName,
    kFilterDelegation,
    kFilterNation,
    kFilterLanguage,
    kFilterAddress,
    kFilterPost
  };

  explicit CPremeetHallPage2(CPremeetHall& hall);
  ~CPremeetHallPage2() override;
  void OnInit() override;
  bool Notify(TNotifyUI& msg) override;
  void OnHallSize(int width, int height) override;
  void OnHallBackground(const QString& picture) override;
  CPremeetHallContainerUI* Container() const { return container_; }
  CStatusNote* Note() const { return note_; }

  // --- What the page does (also for tests).
  void FillAgendaList();
  void FillMemberList();
  // Chooses the agenda of a serial (empty: none) and shows its seats; false when not found.
  bool ChooseAgenda(const QString& serial);
  QString ChosenAgenda() const { return serial_; }
  // Rebuilds the view: the chosen agenda read again, or the default agenda without one.
  void Reload();
  // Binds member number n to a seat of the view; the seat that held n gets the target's member.
  bool PlaceMember(CUnitAgendarBase* target, int memberNumber);
  // Every seat gets the member whose number equals its label (or none).
  bool OneToOne();
  // Shows the seats whose member field contains text (all for an empty text); false without
  // a field.
  bool Filter(int field, const QString& text);
  void ShowAllSeats();
  // Writes the seats and members into the chosen agenda; posts UM_UNITS_CHANGED.
  bool Save();

  std::vector<CUnitAgendarBase*> Seats() const;
  CUnitAgendarBase* SeatOf(int address) const;

 protected:
  // Space or Enter on a seat places the member selected in the member list (the drop's key).
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void OnClick(TNotifyUI& msg);
  void OnItemSelect(TNotifyUI& msg);
  void OnItemDragged(TNotifyUI& msg);
  void ShowAgenda(const _tagMeetAgendar& agenda);
  bool NeedAgenda();
  QString Text(const char* key) const;

  CPremeetHallContainerUI* container_ = nullptr;
  CListUI* agendaList_ = nullptr;
  CListUI* memberList_ = nullptr;
  CStatusNote* note_ = nullptr;  // owned by the window
  QString serial_;
  bool filling_ = false;
};
