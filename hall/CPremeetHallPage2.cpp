/*
 * Shows the seats of one meeting agenda and lets members be put on them by drag, by key or by
 * matching numbers to labels. Agendas come from the meeting table and members from the parameter
 * block, while the bindings live in the seat controls until Save writes them back. The chosen
 * serial decides what is shown: ShowAgenda rebuilds the seats from that agenda, or from the
 * default agenda when the serial is empty. Changing or saving the seating needs a chosen serial;
 * filtering does not. OnInit must run first, since it finds the controls and creates the note that
 * Save reports to.
 */
#include "hall/CPremeetHallPage2.h"

#include <QKeyEvent>
#include <algorithm>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "app/controls/CListTextElementDragUI.h"
#include "comm/WindowMessages.h"
#include "data/AgendaText.h"
#include "data/CMeetDatabase.h"
#include "data/MeetRecords.h"
#include "hall/CPremeetHall.h"
#include "hall/CPremeetHallContainerUI.h"
#include "meeting/CUnitAgendarBase.h"
#include "meeting/CUnitMeetComm.h"
#include "meeting/SeatText.h"
#include "report/CStatusNote.h"
#include "toolkit/AccessibleWindow.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CListUI.h"

namespace {

// Caption line 1 shows the value (the member's name), not the title.
constexpr int kLine1Value = 0x02;
// Both low caption bits, cleared before kLine1Value is set so that a seat's stored choice cannot
// mix with it: flags 0x13 become 0x12.
constexpr int kLine1Bits = 0x03;

// Any other field gives an empty text, which no non-empty filter text matches.
QString FieldText(const _tagUnitMemberProp& m, int field) {
  switch (field) {
    case CPremeetHallPage2::kFilterName:
      return RecordQString(m.name);
    case CPremeetHallPage2::kFilterDelegation:
      return RecordQString(m.delegation);
    case CPremeetHallPage2::kFilterNation:
      return RecordQString(m.nation);
    case CPremeetHallPage2::kFilterLanguage:
      return RecordQString(m.language);
    case CPremeetHallPage2::kFilterAddress:
      return RecordQString(m.address);
    case CPremeetHallPage2::kFilterPost:
      return RecordQString(m.post);
    default:
      return QString();
  }
}

// The member number a seat holds; 0 for none (an empty or zero number).
int MemberNumberOf(const CUnitAgendarBase& seat) {
  // Text that is not a number also gives 0, so callers can treat it like an empty seat.
  return RecordQString(seat.Member().number).toInt();
}

}  // namespace

CPremeetHallPage2::CPremeetHallPage2(CPremeetHall& hall)
    : CPremeetHallPageBase(hall, QStringLiteral("page2")) {}

CPremeetHallPage2::~CPremeetHallPage2() = default;

QString CPremeetHallPage2::Text(const char* key) const {
  return hall_.GetText(QString::fromLatin1(key));
}

// The hall takes its size and background before the seats are built. Reload comes last and fills
// the view even when no agenda is chosen yet.
void CPremeetHallPage2::OnInit() {
  container_ = hall_.FindControl<CPremeetHallContainerUI>(QStringLiteral("mthl_hor_seat_hall"));
  agendaList_ = hall_.FindControl<CListUI>(QStringLiteral("mthl_lst_agendar_meet"));
  memberList_ = hall_.FindControl<CListUI>(QStringLiteral("mthl_lst_member"));
  // Created once, so a second OnInit keeps the existing note.
  if (note_ == nullptr) note_ = new CStatusNote(hall_, "mthl_note_seating");
  if (container_) container_->setAccessibleName(Text("mthl_seat_hall"));
  if (IMainFrame* f = GetMainFrame()) {
    OnHallSize(f->Par().hallWidth, f->Par().hallHeight);
    OnHallBackground(RecordQString(f->Par().hallBackground));
  }
  FillAgendaList();
  FillMemberList();
  Reload();
}

void CPremeetHallPage2::OnHallSize(int width, int height) {
  if (container_ == nullptr) return;
  container_->SetFixedWidth(width);
  container_->SetFixedHeight(height);
}

void CPremeetHallPage2::OnHallBackground(const QString& picture) {
  if (container_) container_->SetBkImage(picture);
}

// --- Lists -----------------------------------------------------------------------------------

void CPremeetHallPage2::FillAgendaList() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || agendaList_ == nullptr) return;
  // OnItemSelect ignores notifications while this is set, so rebuilding the list cannot pass for a
  // choice by the operator.
  filling_ = true;
  agendaList_->RemoveAll();
  // Stays -1, no row, unless the chosen serial turns up among the rows read.
  int select = -1;
  CMeetTable& table = frame->Database().Meetings();
  auto record = NewRecord<_tagMeetAgendar>();
  if (table.MoveFirst()) {
    while (!table.IsEnd()) {
      if (table.ReadCurrent(*record)) {
        auto* row = new CListTextElementUI;
        agendaList_->Add(row);
        const QString sn = RecordQString(record->sn);
        row->SetText(0, sn);
        row->SetText(1, RecordQString(record->name));
        row->SetText(2, hall_.GetText(QString::fromLatin1(StateText(record->state).data())));
        if (!serial_.isEmpty() && sn == serial_) select = agendaList_->GetCount() - 1;
      }
      // A failed step ends the loop; otherwise the same record could be read again without end.
      if (!table.MoveNext()) break;
    }
  }
  agendaList_->SelectItem(select, false);
  filling_ = false;
  // An agenda that is gone is no longer chosen.
  if (select < 0 && !serial_.isEmpty()) {
    // Cleared before Reload, which then goes straight to the default agenda.
    serial_.clear();
    Reload();
  }
}

void CPremeetHallPage2::FillMemberList() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || memberList_ == nullptr) return;
  filling_ = true;
  memberList_->RemoveAll();
  const _tagPar& par = frame->Par();
  // Member slots count from 1, and free ones get no row, so a row index is not a member number.
  // The number is taken from column 0 of the row instead.
  for (int n = 1; n <= kMaxUnitAddress; ++n) {
    const _tagUnitMemberProp& m = par.members[n];
    if (m.IsFree()) continue;
    auto* row = new CListTextElementDragUI;
    memberList_->Add(row);
    row->SetText(0, RecordQString(m.number));
    row->SetText(1, RecordQString(m.name));
    row->SetText(2, RecordQString(m.delegation));
  }
  filling_ = false;
  accessible::OrderTabs(hall_);
}

// --- The seat view ---------------------------------------------------------------------------

std::vector<CUnitAgendarBase*> CPremeetHallPage2::Seats() const {
  // Children of the container that are not seats are skipped. ShowAgenda replaces the seats, so
  // the list must be fetched again after it.
  std::vector<CUnitAgendarBase*> out;
  if (container_ == nullptr) return out;
  for (int i = 0; i < container_->GetCount(); ++i)
    if (auto* s = dynamic_cast<CUnitAgendarBase*>(container_->GetItemAt(i))) out.push_back(s);
  return out;
}

CUnitAgendarBase* CPremeetHallPage2::SeatOf(int address) const {
  for (CUnitAgendarBase* s : Seats())
    if (s->GetAddress() == address) return s;
  return nullptr;
}

void CPremeetHallPage2::ShowAgenda(const _tagMeetAgendar& agenda) {
  if (container_ == nullptr) return;
  QWidget* content = container_->ContentWidget();
  // Painting is held back while the old seats go and the new ones arrive, so the half-built hall
  // is not drawn.
  content->setUpdatesEnabled(false);
  container_->RemoveAll();
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagUnitSlot& slot = agenda.slots[a];
    // A slot without an address or without a label is not shown as a seat.
    if (slot.seat.address == 0 || slot.seat.label.Empty()) continue;
    auto* seat = new CUnitAgendarBase(content);
    seat->SetSeat(slot.seat);
    seat->SetMember(slot.member);
    seat->SetCaptionFlags((slot.seat.captionFlags & ~kLine1Bits) | kLine1Value);
    // Lets this page's eventFilter see the keys pressed on the seat.
    seat->installEventFilter(this);
    container_->Add(seat);
  }
  content->setUpdatesEnabled(true);
  CUnitMeetComm::EnsureTabStop(content);
  accessible::OrderTabs(hall_);
}

bool CPremeetHallPage2::ChooseAgenda(const QString& serial) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return false;
  if (serial.isEmpty()) {
    serial_.clear();
    Reload();
    return true;
  }
  auto agenda = NewRecord<_tagMeetAgendar>();
  const std::u16string sn = serial.toStdU16String();
  // Loaded before serial_ changes, so an unknown serial leaves both the choice and the view as
  // they were.
  if (!frame->Database().Meetings().Load(std::u16string_view(sn), *agenda)) return false;
  serial_ = serial;
  ShowAgenda(*agenda);
  if (agendaList_) {
    for (int i = 0; i < agendaList_->GetCount(); ++i) {
      auto* row = dynamic_cast<CListTextElementUI*>(agendaList_->GetItemAt(i));
      // The row is selected only when it is not already current, and under filling_, so that the
      // selection does not come back through OnItemSelect and load the agenda a second time.
      if (row && row->GetText(0) == serial && agendaList_->GetCurSel() != i) {
        filling_ = true;
        agendaList_->SelectItem(i, false);
        filling_ = false;
      }
    }
  }
  return true;
}

// Builds the seats from stored data, so members placed since the last Save are dropped from the
// view.
void CPremeetHallPage2::Reload() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  if (!serial_.isEmpty()) {
    auto agenda = NewRecord<_tagMeetAgendar>();
    const std::u16string sn = serial_.toStdU16String();
    if (frame->Database().Meetings().Load(std::u16string_view(sn), *agenda)) {
      ShowAgenda(*agenda);
      return;
    }
    serial_.clear();  // deleted meanwhile
  }
  ShowAgenda(frame->Par().defaultAgenda);
}

// Without a chosen agenda the view shows the default one, which this page does not change; the
// operator is told to pick an agenda first.
bool CPremeetHallPage2::NeedAgenda() {
  if (!serial_.isEmpty()) return true;
  ShowMessage(&hall_, QStringLiteral("main_txtsel_agendar"), QString::fromLatin1(msgkey::kTips));
  return false;
}

// --- Seating ---------------------------------------------------------------------------------

bool CPremeetHallPage2::PlaceMember(CUnitAgendarBase* target, int memberNumber) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || target == nullptr || !NeedAgenda()) return false;
  // The number is used as an index into par.members, whose slots run from 1 to kMaxUnitAddress.
  if (memberNumber < 1 || memberNumber > kMaxUnitAddress) return false;
  const _tagPar& par = frame->Par();
  // Read before the target is overwritten. If seat A holds member 7 and target B holds 3, dropping
  // 7 on B leaves 3 on A and 7 on B; if B was empty, A becomes empty. If 7 sat nowhere, 3 simply
  // loses its seat.
  const int previous = MemberNumberOf(*target);
  // The seat that held the member takes the target's previous one: a drop swaps the two.
  for (CUnitAgendarBase* other : Seats()) {
    if (other == target || MemberNumberOf(*other) != memberNumber) continue;
    if (previous >= 1 && previous <= kMaxUnitAddress)
      other->SetMember(par.members[previous]);
    else
      other->SetMember(_tagUnitMemberProp{});
    break;
  }
  // Only the view changes here; the agenda keeps the old binding until Save.
  target->SetMember(par.members[memberNumber]);
  return true;
}

bool CPremeetHallPage2::OneToOne() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !NeedAgenda()) return false;
  const _tagPar& par = frame->Par();
  for (CUnitAgendarBase* seat : Seats()) {
    // Emptied first, so a seat whose label matches no member number ends up empty instead of
    // keeping its old member.
    seat->SetMember(_tagUnitMemberProp{});
    const QString label = RecordQString(seat->Seat().label);
    for (int n = 1; n <= kMaxUnitAddress; ++n) {
      // Compared as text, so label "07" does not match number "7". The first match wins, and two
      // seats with the same label both get that member.
      if (!par.members[n].IsFree() && RecordQString(par.members[n].number) == label) {
        seat->SetMember(par.members[n]);
        break;
      }
    }
  }
  return true;
}

bool CPremeetHallPage2::Filter(int field, const QString& text) {
  // The field is the list index of the filter box, so FilterField must keep the order of that
  // list.
  if (field < kFilterName || field > kFilterPost) return false;
  // Seats that do not match are hidden, not removed, so Seats() still returns them and Save still
  // stores their members.
  for (CUnitAgendarBase* seat : Seats())
    seat->SetVisible(text.isEmpty() ||
                     FieldText(seat->Member(), field).contains(text, Qt::CaseSensitive));
  return true;
}

void CPremeetHallPage2::ShowAllSeats() {
  for (CUnitAgendarBase* seat : Seats()) seat->SetVisible(true);
}

bool CPremeetHallPage2::Save() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !NeedAgenda()) return false;
  auto agenda = NewRecord<_tagMeetAgendar>();
  const std::u16string sn = serial_.toStdU16String();
  CMeetTable& table = frame->Database().Meetings();
  // The stored agenda is read first and only the slots of the shown seats are replaced, so its
  // other contents are written back as they were read.
  bool ok = table.Load(std::u16string_view(sn), *agenda);
  if (ok) {
    for (CUnitAgendarBase* seat : Seats()) {
      const int a = seat->GetAddress();
      // The address is the slot index, so a seat outside the range is skipped.
      if (a < 1 || a > kMaxUnitAddress) continue;
      agenda->slots[a].seat = seat->Seat();
      agenda->slots[a].member = seat->Member();
    }
    ok = table.Save(*agenda);
  }
  if (!ok) {
    ShowExecResult(&hall_, false);
    return false;
  }
  // Posted only after the agenda was stored, so whoever reads it in answer finds the new seating.
  frame->PostToMain(UM_UNITS_CHANGED, 0, 0);
  int members = 0;
  for (CUnitAgendarBase* seat : Seats()) members += MemberNumberOf(*seat) > 0;
  note_->Show(Text("mthl_txt_seating_saved").arg(serial_).arg(members));
  return true;
}

// --- Notifications ---------------------------------------------------------------------------

bool CPremeetHallPage2::Notify(TNotifyUI& msg) {
  const QString& type = msg.sType;
  if (type == QLatin1String("click")) {
    OnClick(msg);
    return true;
  }
  if (type == QLatin1String("itemselect")) {
    OnItemSelect(msg);
    return true;
  }
  if (type == QLatin1String("item_draged")) {
    OnItemDragged(msg);
    return true;
  }
  if (type == QLatin1String("return") && msg.sSenderName == QLatin1String("mthl_edt_filter")) {
    // Enter in the filter box runs as a copy of the message under the button's name, so both ways
    // share one path.
    TNotifyUI click = msg;
    click.sSenderName = QStringLiteral("mthl_btn_start_filter");
    OnClick(click);
    return true;
  }
  return false;
}

void CPremeetHallPage2::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("mthl_btn_start_filter")) {
    auto* field = hall_.FindControl<CComboUI>(QStringLiteral("mthl_cob_filter"));
    auto* edit = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_filter"));
    if (field && edit) Filter(field->GetCurSel(), edit->GetText());
  } else if (n == QLatin1String("mthl_btn_end_filter")) {
    ShowAllSeats();
  } else if (n == QLatin1String("mthl_btn_seat_onetoone")) {
    OneToOne();
  } else if (n == QLatin1String("mthl_btn_seat_saving")) {
    Save();
  }
}

void CPremeetHallPage2::OnItemSelect(TNotifyUI& msg) {
  if (filling_ || msg.sSenderName != QLatin1String("mthl_lst_agendar_meet") ||
      agendaList_ == nullptr)
    return;
  auto* row = dynamic_cast<CListTextElementUI*>(agendaList_->GetItemAt(int(msg.wParam)));
  // A missing row gives an empty serial, which drops the choice and shows the default agenda.
  ChooseAgenda(row ? row->GetText(0) : QString());
}

void CPremeetHallPage2::OnItemDragged(TNotifyUI& msg) {
  auto* row = dynamic_cast<CListTextElementUI*>(msg.pSender);
  auto* seat = dynamic_cast<CUnitAgendarBase*>(reinterpret_cast<CControlUI*>(msg.wParam));
  if (row == nullptr || seat == nullptr) return;
  // Only a seat of this page's view (the drag looks at whatever lies under the mouse).
  const auto seats = Seats();
  if (std::find(seats.begin(), seats.end(), seat) == seats.end()) return;
  // Column 0 holds the member number; text that is not a number becomes 0, which PlaceMember
  // refuses.
  PlaceMember(seat, row->GetText(0).toInt());
}

bool CPremeetHallPage2::eventFilter(QObject* watched, QEvent* e) {
  // False passes the event on to the seat, so keys other than Space and Enter keep their usual
  // effect.
  if (e->type() != QEvent::KeyPress || memberList_ == nullptr) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  auto* seat = dynamic_cast<CUnitAgendarBase*>(watched);
  auto* row = dynamic_cast<CListTextElementUI*>(memberList_->GetItemAt(memberList_->GetCurSel()));
  if (seat == nullptr || row == nullptr) return false;
  PlaceMember(seat, row->GetText(0).toInt());
  // The key counts as handled even when PlaceMember refused, for example because no agenda is
  // chosen.
  return true;
}
