/*
 * Runs the layout page of the hall window: it builds seat controls from the parameter block and
 * the interpreter table, lets the operator add, move, resize and edit them, and writes them back
 * on Save(). Notify() routes the skin's messages to the handlers, while eventFilter() catches keys
 * and mouse on the seats themselves. An edit changes the seat controls first and then calls
 * Commit(), which compares them with committed_ and pushes the difference as one undo step;
 * ApplyLayoutChange() plays such a difference back. UpdatePanel() sets current_, the seat the
 * property handlers work on, and raises filling_ so that its own writes are not taken for typing.
 * OnInit() has to find the container before the rest can work.
 */
#include "hall/CPremeetHallPage1.h"

#include <QDir>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "report/CStatusNote.h"
#include "comm/CmdBuilder.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "data/CentralModel.h"
#include "data/RecordDefaults.h"
#include "hall/CMeetHallCfgDlg.h"
#include "hall/CPremeetHall.h"
#include "hall/CPremeetHallContainerUI.h"
#include "meeting/CUnitDragAdd.h"
#include "meeting/CUnitMeetLayoutCanDrag.h"
#include "meeting/SeatText.h"
#include "meeting/WaitCursor.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CToolkit.h"

namespace {

constexpr int kNewSeatFontSize = 14;
// SetHallSize() and RunBatch() both refuse a side above this, which also keeps the uint16_t casts
// of the hall size lossless.
constexpr int kMaxHallSide = 32767;
constexpr uint8_t kVipBit = 0x10;  // in a unit's byte of the central-unit block  // dropped
                                   // rectangles travel as 16-bit values

// Keys of the undo steps that merge while the operator types into one edit.
enum MergeKey {
  kMergeTitle = 1,
  kMergeSeatNumber,
  kMergeRowNumber,
  kMergeLineNumber,
  kMergeAreaNumber
};

// The skin names of the three buttons that edit the look of one seat state.
struct StateButtons {
  const char* set;
  const char* clear;
  const char* colour;
};
// The position in this table is the state number handed to EditStatePicture() and
// EditStateColour(), so the rows must stay in the order of the seat states.
const StateButtons kStateButtons[kSeatStates] = {
    {"mthl_btn_normal_backimg_set", "mthl_btn_normal_backimg_clr",
     "mthl_btn_normal_font_color_set"},
    {"mthl_btn_forbid_backimg_set", "mthl_btn_forbid_backimg_clr",
     "mthl_btn_forbid_font_color_set"},
    {"mthl_btn_active_backimg_set", "mthl_btn_active_backimg_clr",
     "mthl_btn_active_font_color_set"},
    {"mthl_btn_apply_backimg_set", "mthl_btn_apply_backimg_clr", "mthl_btn_apply_font_color_set"},
    {"mthl_btn_speaking_backimg_set", "mthl_btn_speaking_backimg_clr",
     "mthl_btn_speaking_font_color_set"},
};

// OnInit() restricts these edits to digits. An empty one still reads as 0 through toInt(), so the
// handlers that use the values check their range where it matters.
const char* const kNumberEdits[] = {"mthl_edt_unit_seat_num", "mthl_edt_unit_row_num",
                                    "mthl_edt_unit_line_num", "mthl_edt_unit_area_num",
                                    "mthl_edt_unit_id",       "mthl_edt_hall_height",
                                    "mthl_edt_hall_width",    "mthl_edt_grid_size"};
// Shown for information: OnInit() makes them read-only, and OnTextChanged() has no branch for
// them.
const char* const kShownEdits[] = {"mthl_edt_unit_sn", "mthl_edt_unit_coord_x",
                                   "mthl_edt_unit_coord_y", "mthl_edt_unit_width",
                                   "mthl_edt_unit_height"};

// An unknown kind gets the delegate's title, so a new seat is not left without one.
const char* KindTitleKey(int kind) {
  switch (kind) {
    case kUnitChairman:
      return "mthl_str_chair";
    case kUnitInterpreter:
      return "mthl_str_drago";
    default:
      return "mthl_str_dele";
  }
}

// The one place that ties a unit kind to its address range. KindOfAddress() reads it backwards to
// find the kind of a stored seat, and ApplyAddressEdit() uses it to refuse a typed address that
// belongs to another kind.
bool AddressFitsKind(int address, int kind) {
  switch (kind) {
    case kUnitDelegate:
      return address >= 1 && address <= kMaxDelegateAddress;
    case kUnitChairman:
      return address >= kFirstChairmanAddress && address <= kMaxUnitAddress;
    case kUnitInterpreter:
      return address >= kFirstInterpreterAddress && address <= kLastInterpreterAddress;
    default:
      return false;
  }
}

// The kind of a stored address; -1 for an address of no kind (the seat is not shown).
int KindOfAddress(int address) {
  // Walks the kinds by number, so the constants from kUnitDelegate to kUnitInterpreter must stay
  // consecutive. The first range that fits wins.
  for (int kind = kUnitDelegate; kind <= kUnitInterpreter; ++kind)
    if (AddressFitsKind(address, kind)) return kind;
  return -1;
}

// rect holds left, top, right, bottom, with right and bottom one past the last pixel, as AddSeat()
// stores them. A seat at x 10 with width 80 has 10 and 90, and the plain difference gives 80;
// QRect::right() would say 89 for the same seat.
int Width(const _tagSeatProp& s) { return s.rect[2] - s.rect[0]; }
int Height(const _tagSeatProp& s) { return s.rect[3] - s.rect[1]; }

// Seat colours are 0x00RRGGBB; the seat's setter takes the colour chooser's 0x00BBGGRR.
QColor SeatColour(uint32_t rgb) {
  // For example 0x00FF8000 gives red 255, green 128, blue 0. WindowsColour() turns that same
  // colour into 0x000080FF, so the two number forms must not be mixed.
  return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}
uint32_t WindowsColour(const QColor& c) {
  return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

// canRead() probes the file's format without decoding the whole picture, so a file that passes can
// still fail when it is loaded.
bool PictureReadable(const QString& path) {
  return !path.isEmpty() && QImageReader(path).canRead();
}

QString PictureFilter(const QString& allPictures) {
  return allPictures + QStringLiteral("(*.bmp *.jpg *.jpeg *.png *.gif *.pic *.psd)");
}

}  // namespace

// Qt accepts an undo limit only while the stack is empty, so it is set here, before the first step
// can be pushed.
CPremeetHallPage1::CPremeetHallPage1(CPremeetHall& hall)
    : CPremeetHallPageBase(hall, QStringLiteral("page1")) {
  undo_.setUndoLimit(200);
}

CPremeetHallPage1::~CPremeetHallPage1() {
  // The stack's steps point back at this page.
  undo_.clear();
}

QString CPremeetHallPage1::Text(const char* key) const {
  return hall_.GetText(QString::fromLatin1(key));
}

// Gives 0 when there is no main frame, so callers need no check of their own.
int CPremeetHallPage1::ModelByte() const {
  IMainFrame* f = GetMainFrame();
  return f ? f->Npar().bytes[NparOffsets::kModel] : 0;
}

// The list is a copy in container order, and empty without a container. Undo steps address seats
// by their position in this order.
std::vector<CUnitMeetLayoutCanDrag*> CPremeetHallPage1::Seats() const {
  return container_ ? container_->Seats() : std::vector<CUnitMeetLayoutCanDrag*>{};
}

// --- Opening ---------------------------------------------------------------------------------

void CPremeetHallPage1::OnInit() {
  container_ = hall_.FindControl<CPremeetHallContainerUI>(QStringLiteral("mthl_hor_hall"));
  if (note_ == nullptr) note_ = new CStatusNote(hall_, "mthl_note_layout");
  IMainFrame* frame = GetMainFrame();
  // Without the container or the main frame nothing below is set up. The other handlers test
  // container_ or current_ and then do nothing.
  if (container_ == nullptr || frame == nullptr) return;
  _tagPar& par = frame->Par();
  container_->SetFixedWidth(par.hallWidth);
  container_->SetFixedHeight(par.hallHeight);
  const QString background = RecordQString(par.hallBackground);
  if (!background.isEmpty()) container_->SetBkImage(background);

  // Interpreter units exist only on a central unit of model 2.
  for (const char* name : {"mthl_unit_drag_drago", "mthl_lay_drag_drago"})
    if (CControlUI* drago = hall_.FindControl(QString::fromLatin1(name)))
      drago->SetVisible(zelmodel::AllowsInterpreters(uint8_t(ModelByte())));
  for (const char* name : kNumberEdits)
    if (auto* e = hall_.FindControl<CEditUI>(QString::fromLatin1(name))) e->SetNumberOnly(true);
  for (const char* name : kShownEdits)
    if (auto* e = hall_.FindControl<CEditUI>(QString::fromLatin1(name))) e->SetReadOnly(true);
  if (auto* e = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_hall_height")))
    e->SetText(QString::number(par.hallHeight));
  if (auto* e = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_hall_width")))
    e->SetText(QString::number(par.hallWidth));
  if (auto* e = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_grid_size")))
    e->SetText(QString::number(gridSize_));
  // The address is taken when the operator finishes it (Return or leaving the edit): taking
  // every keystroke would swap addresses with the seats of each intermediate number.
  addressEdit_ = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_unit_id"));
  if (addressEdit_) addressEdit_->installEventFilter(this);
  // Takes the starting state of the snap box from the skin, and with it decides whether the grid
  // is drawn.
  if (auto* c = hall_.FindControl<CCheckBoxUI>(QStringLiteral("mthl_chk_grid_snap")))
    SetSnapToGrid(c->GetCheck());

  // The shortcuts belong to the window and are deleted with it. Passing this page as the context
  // of connect() makes Qt drop the connection if the page goes first.
  auto* undoKey = new QShortcut(QKeySequence::Undo, &hall_);
  connect(undoKey, &QShortcut::activated, this, [this] { undo_.undo(); });
  auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &hall_);
  connect(redoKey, &QShortcut::activated, this, [this] { undo_.redo(); });
  // The stack reports only changes of this value, so the buttons must be disabled by hand below to
  // match the empty stack at the start.
  connect(&undo_, &QUndoStack::canUndoChanged, this, [this](bool on) {
    if (CControlUI* b = hall_.FindControl(QStringLiteral("mthl_btn_undo"))) b->SetEnabled(on);
  });
  connect(&undo_, &QUndoStack::canRedoChanged, this, [this](bool on) {
    if (CControlUI* b = hall_.FindControl(QStringLiteral("mthl_btn_redo"))) b->SetEnabled(on);
  });
  for (const char* name : {"mthl_btn_undo", "mthl_btn_redo"})
    if (CControlUI* b = hall_.FindControl(QString::fromLatin1(name))) b->SetEnabled(false);

  // Screen readers: the controls that show no text of their own are named by their tooltip.
  for (const char* name : {"mthl_unit_drag_dele", "mthl_unit_drag_chair", "mthl_unit_drag_drago"})
    if (CControlUI* c = hall_.FindControl(QString::fromLatin1(name)))
      c->GetWidget()->setAccessibleName(c->GetToolTip());
  for (const StateButtons& b : kStateButtons)
    if (CControlUI* c = hall_.FindControl(QString::fromLatin1(b.colour)))
      c->GetWidget()->setAccessibleName(c->GetToolTip());
  container_->setAccessibleName(Text("mthl_hall"));

  // The seats come first, because the panel shows how many the container holds.
  FillFromPar();
  UpdatePanel();
}

void CPremeetHallPage1::FillFromPar() {
  // Builds the seats in two passes: the parameter block for the addresses it has slots for, then
  // the interpreter table of an open database. Needs the main frame and the container, which
  // OnInit() has checked.
  _tagPar& par = GetMainFrame()->Par();
  QWidget* content = container_->ContentWidget();
  // Painting is held back while the seats are added and switched on again after the last one, so
  // the hall is drawn once and not per seat.
  content->setUpdatesEnabled(false);
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    _tagSeatProp& stored = par.seats[a];
    // This resets the state in the parameter block itself, not just in the copy: a seat opens in
    // the editor as normal whatever it was doing when last stored.
    stored.state = kSeatNormal;
    const int kind = KindOfAddress(stored.address);
    if (kind < 0) continue;  // address 0: a free slot
    // The kind is worked out from the address and set in a copy, so the stored record keeps its
    // own kind byte until Save().
    _tagSeatProp record = stored;
    record.kind = uint8_t(kind);
    MakeSeat(record);
  }
  if (GetMainFrame()->Database().IsOpen()) {
    CInterpreterSeats& interpreters = GetMainFrame()->Database().InterpreterSeats();
    for (int a = kFirstInterpreterAddress; a <= kLastInterpreterAddress; ++a) {
      _tagSeatProp record = interpreters.Seat(a);
      // An interpreter slot counts as filled when it carries its own address; a cleared slot fails
      // this test and is skipped.
      if (record.address != a) continue;
      record.state = kSeatNormal;
      record.kind = kUnitInterpreter;
      MakeSeat(record);
    }
  }
  content->setUpdatesEnabled(true);
  // Taking the snapshot here makes the loaded layout the starting point, so loading is not an undo
  // step and the first edit is compared with it.
  committed_ = Snapshot();
}

// The common way a seat control comes into being: loading, adding, the batch and undo all end
// here. A negative index appends the seat, another one inserts it at that place in the container.
// It does not call Commit(), so a caller can create many seats in one step.
CUnitMeetLayoutCanDrag* CPremeetHallPage1::MakeSeat(const _tagSeatProp& record, int index) {
  auto* seat = new CUnitMeetLayoutCanDrag(container_->ContentWidget());
  seat->SetSeat(record);
  seat->SetGroup(QString::fromLatin1(kSeatGroup));
  seat->setAccessibleName(
      QStringLiteral("%1 %2").arg(RecordQString(record.title), RecordQString(record.label)));
  // From here on the page sees the seat's keys and mouse in eventFilter() before the seat does.
  seat->installEventFilter(this);
  if (index < 0)
    container_->Add(seat);
  else
    container_->AddAt(seat, index);
  return seat;
}

// Copies the seat records in container order. The hall's size and background are not part of it,
// so undo does not bring them back.
HallLayout CPremeetHallPage1::Snapshot() const {
  HallLayout layout;
  const auto seats = Seats();
  layout.reserve(seats.size());
  for (CUnitMeetLayoutCanDrag* s : seats) layout.push_back(s->Seat());
  return layout;
}

// --- Undo ------------------------------------------------------------------------------------

void CPremeetHallPage1::Commit(const QString& text, int mergeKey) {
  // Callers change the seats first and commit afterwards. The difference is taken against the last
  // snapshot, so one call covers what has changed since then, be it one title or a whole batch.
  HallLayout now = Snapshot();
  HallLayoutChange change = HallLayoutChange::Between(committed_, now);
  // Moved on before push(), because Qt runs the command's redo() inside push().
  committed_ = std::move(now);
  // A click or key that left the layout as it was adds no step, so callers need not find out first
  // whether something changed.
  if (change.IsEmpty()) return;
  undo_.push(new CHallLayoutCommand(*this, std::move(change), text, mergeKey));
}

void CPremeetHallPage1::ApplyLayoutChange(const HallLayoutChange& change, bool after) {
  // Plays one stored change forwards (after is true, redo) or backwards (undo). A resized change
  // swaps a run of seats; another one patches seats in place and keeps their controls.
  if (container_ == nullptr) return;
  const auto seats = Seats();
  // The seats from change.head on are replaced by the other version of that run. With head 2, one
  // record in middleBefore and none in middleAfter, undo removes nothing and inserts a seat at
  // index 2; redo removes the seat at index 2 and inserts nothing.
  if (change.resized) {
    const HallLayout& from = after ? change.middleBefore : change.middleAfter;
    const HallLayout& to = after ? change.middleAfter : change.middleBefore;
    QWidget* content = container_->ContentWidget();
    content->setUpdatesEnabled(false);
    // The positions refer to the list taken before the first removal, so they stay right while the
    // container shrinks.
    for (std::size_t k = 0; k < from.size() && std::size_t(change.head) + k < seats.size(); ++k)
      container_->Remove(seats[std::size_t(change.head) + k], true);
    int at = change.head;
    for (const _tagSeatProp& record : to) MakeSeat(record, at++);
    content->setUpdatesEnabled(true);
  } else {
    // A map holds one entry per seat even when several patches touch it, and its keys give the
    // indices in rising order. Patches that point outside the container are not collected here.
    std::map<int, _tagSeatProp> touched;
    for (const HallSeatPatch& p : change.patches)
      if (p.index >= 0 && std::size_t(p.index) < seats.size())
        touched.emplace(p.index, seats[std::size_t(p.index)]->Seat());
    HallLayout records;
    std::vector<int> indices;
    for (const auto& [i, record] : touched) {
      indices.push_back(i);
      records.push_back(record);
    }
    // The patches address seats by container index; apply them to the copies in that order.
    HallLayout layout(seats.size());
    // Only the touched places of this full-size layout hold real records; the others are blank and
    // are not copied back to seats.
    for (std::size_t k = 0; k < indices.size(); ++k) layout[std::size_t(indices[k])] = records[k];
    change.Apply(layout, after);
    for (int i : indices) {
      _tagSeatProp record = layout[std::size_t(i)];
      // The VIP flag is the central unit's: an undo does not pretend to change it.
      record.vip = seats[std::size_t(i)]->Seat().vip;
      seats[std::size_t(i)]->SetSeat(record);
    }
  }
  // Without this fresh snapshot the next Commit() would compare with the state before the undo and
  // record the undone change again.
  committed_ = Snapshot();
  // A resized change may have replaced the selected seat, so current_ has to be looked up anew.
  UpdatePanel();
}

// --- Notifications ---------------------------------------------------------------------------

bool CPremeetHallPage1::Notify(TNotifyUI& msg) {
  // The result tells the caller whether this page took the message. Clicks, selection changes,
  // text changes, Return and list choices count as taken even when their sender's name matches no
  // branch.
  if (container_ == nullptr) return false;
  const QString& type = msg.sType;
  if (type == QLatin1String("click")) {
    OnClick(msg);
    return true;
  }
  if (type == QLatin1String("selectchanged")) {
    OnSelectChanged(msg);
    return true;
  }
  if (type == QLatin1String("textchanged")) {
    OnTextChanged(msg);
    return true;
  }
  if (type == QLatin1String("return")) {
    if (msg.sSenderName == QLatin1String("mthl_edt_unit_id"))
      ApplyAddressEdit();
    else if (msg.sSenderName == QLatin1String("mthl_edt_hall_width") ||
             msg.sSenderName == QLatin1String("mthl_edt_hall_height")) {
      TNotifyUI click = msg;
      // Return in either size edit is turned into a click on the set button, so both ways read the
      // two edits and check them in the same place.
      click.sType = QStringLiteral("click");
      click.sSenderName = QStringLiteral("mthl_btn_hall_size_set");
      OnClick(click);
    }
    return true;
  }
  if (type == QLatin1String("itemselect")) {
    OnItemSelect(msg);
    return true;
  }
  return false;
}

void CPremeetHallPage1::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("mthl_unit_drag_dele") || n == QLatin1String("mthl_unit_drag_chair") ||
      n == QLatin1String("mthl_unit_drag_drago")) {
    const int kind = n.endsWith(QLatin1String("dele"))    ? kUnitDelegate
                     : n.endsWith(QLatin1String("chair")) ? kUnitChairman
                                                          : kUnitInterpreter;
    // The palette sends its drop as a click with the rectangle packed into the two message
    // parameters, in window coordinates.
    DropSeat(kind, CUnitDragAdd::UnpackRect(msg.wParam, msg.lParam));
  } else if (n == QLatin1String("mthl_hor_hall") || n == QLatin1String("mthl_btn_clrsels")) {
    ClearSelection();
  } else if (n == QLatin1String("mthl_btn_selall")) {
    SelectAll();
  } else if (n == QLatin1String("mthl_btn_delsels")) {
    DeleteSelected();
  } else if (n.endsWith(QLatin1String("_align")) || n == QLatin1String("mthl_btn_hor_center") ||
             n == QLatin1String("mthl_btn_ver_center")) {
    // The suffix covers the left, right, up and down buttons; the two centre buttons end
    // differently and are named in the condition.
    Align(n);
  } else if (n == QLatin1String("mthl_btn_hor_average") ||
             n == QLatin1String("mthl_btn_ver_average")) {
    SpaceEvenly(n == QLatin1String("mthl_btn_hor_average"));
  } else if (n == QLatin1String("mthl_btn_hall_size_set")) {
    auto* we = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_hall_width"));
    auto* he = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_hall_height"));
    // Text that is no number becomes 0, which SetHallSize() refuses before putting the old values
    // back into the edits.
    if (we && he) SetHallSize(we->GetText().toInt(), he->GetText().toInt());
  } else if (n == QLatin1String("mthl_btn_hall_backimg_set")) {
    const QString path = ShowOpenFileDialog(&hall_, QString::fromLatin1(msgkey::kOpen),
                                            PictureFilter(Text(msgkey::kAllPictures)));
    if (!path.isEmpty()) SetBackground(path);
  } else if (n == QLatin1String("mthl_btn_hall_backimg_clr")) {
    ClearBackground();
  } else if (n == QLatin1String("mthl_btn_clear_allvip")) {
    ClearAllVip();
  } else if (n == QLatin1String("mthl_btn_saving_data")) {
    Save();
  } else if (n == QLatin1String("mthl_btn_seat_export")) {
    ExportSeatFileAsked();
  } else if (n == QLatin1String("mthl_btn_seat_import")) {
    ImportSeatFileAsked();
  } else if (n == QLatin1String("mthl_btn_hall_set")) {
    OpenConfig();
  } else if (n == QLatin1String("mthl_btn_unit_font_set")) {
    EditFont();
  } else if (n == QLatin1String("mthl_btn_undo")) {
    undo_.undo();
  } else if (n == QLatin1String("mthl_btn_redo")) {
    undo_.redo();
  } else {
    // What is left are the picture and colour buttons of the seat states. A name found in no row
    // has no effect.
    for (int s = 0; s < kSeatStates; ++s) {
      if (n == QLatin1String(kStateButtons[s].set))
        EditStatePicture(s, false);
      else if (n == QLatin1String(kStateButtons[s].clear))
        EditStatePicture(s, true);
      else if (n == QLatin1String(kStateButtons[s].colour))
        EditStateColour(s);
    }
  }
}

void CPremeetHallPage1::OnSelectChanged(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("mthl_chk_vip")) {
    // UpdatePanel() sets this box too. Without the guard, merely selecting a seat could send a VIP
    // command to the central unit.
    if (filling_) return;
    auto* box = hall_.FindControl<CCheckBoxUI>(n);
    if (box) SetCurrentVip(box->GetCheck());
    return;
  }
  if (n == QLatin1String("mthl_chk_grid_snap")) {
    if (auto* box = hall_.FindControl<CCheckBoxUI>(n)) SetSnapToGrid(box->GetCheck());
    return;
  }
  // A seat or the hall: the panel follows the selection.
  UpdatePanel();
}

void CPremeetHallPage1::OnTextChanged(TNotifyUI& msg) {
  // Text written by UpdatePanel() also arrives here and must not be stored as an edit of the newly
  // selected seat.
  if (filling_) return;
  const QString& n = msg.sSenderName;
  auto* edit = hall_.FindControl<CEditUI>(n);
  if (edit == nullptr) return;
  // Handled before the seat is looked at, because the grid size can be changed with no seat
  // selected.
  if (n == QLatin1String("mthl_edt_grid_size")) {
    SetGridSize(edit->GetText().toInt());
    return;
  }
  CUnitMeetLayoutCanDrag* seat = current_;
  if (seat == nullptr) return;
  // Each keystroke is stored and committed at once. The separate merge keys keep typing in one
  // field from being joined with typing in another.
  const int value = edit->GetText().toInt();  // not a number: 0
  if (n == QLatin1String("mthl_edt_unit_tile")) {
    seat->SetTitle(edit->GetText());
    Commit(Text("mthl_undo_title"), kMergeTitle);
  } else if (n == QLatin1String("mthl_edt_unit_seat_num")) {
    seat->SetSeatNumber(value);
    Commit(Text("mthl_undo_numbers"), kMergeSeatNumber);
  } else if (n == QLatin1String("mthl_edt_unit_row_num")) {
    seat->SetRowNumber(value);
    Commit(Text("mthl_undo_numbers"), kMergeRowNumber);
  } else if (n == QLatin1String("mthl_edt_unit_line_num")) {
    seat->SetLineNumber(value);
    Commit(Text("mthl_undo_numbers"), kMergeLineNumber);
  } else if (n == QLatin1String("mthl_edt_unit_area_num")) {
    seat->SetAreaNumber(value);
    Commit(Text("mthl_undo_numbers"), kMergeAreaNumber);
  }
}

void CPremeetHallPage1::OnItemSelect(TNotifyUI& msg) {
  // Without a single selected seat there is nothing to change, and choices made by UpdatePanel()
  // itself are ignored.
  if (filling_ || current_ == nullptr) return;
  const QString& n = msg.sSenderName;
  const int index = int(msg.wParam);
  CUnitMeetLayoutCanDrag* seat = current_;
  if (n == QLatin1String("mthl_cob_unit_status")) {
    seat->SetState(index);
  } else if (n == QLatin1String("mthl_cob_unit_show_tile")) {
    // The low two bits of the caption flags choose the first line and the next two the second, and
    // each list replaces its own pair. With flags 9 (8 for line two, 1 for line one), the third
    // entry here gives (9 & 0x0C) | 3 = 11, and line two stays 8.
    const int line1 = index == 0 ? 1 : index == 1 ? 2 : 3;
    seat->SetCaptionFlags((seat->GetCaptionFlags() & 0x0C) | line1);
  } else if (n == QLatin1String("mthl_cob_unit_show_id")) {
    // The first three entries give 4, 8 and 12, a later one gives 0, which leaves the second
    // line's bits empty. kLine2Entry in UpdatePanel() is the inverse and must be changed together
    // with this.
    const int line2 = index == 0 ? 4 : index == 1 ? 8 : index == 2 ? 12 : 0;
    seat->SetCaptionFlags((seat->GetCaptionFlags() & 0x03) | line2);
  } else if (n == QLatin1String("mthl_cob_unit_txt_aligh")) {
    seat->SetAlignment(index);
  } else {
    return;
  }
  Commit(Text("mthl_undo_property"));
}

// --- Property panel --------------------------------------------------------------------------

void CPremeetHallPage1::UpdatePanel() {
  // Call this after anything that alters the selection, or the values of the selected seat,
  // outside the panel. It renews current_, which would otherwise go on pointing at a seat that is
  // deselected or removed.
  if (container_ == nullptr) return;
  const auto selected = container_->SelectedSeats();
  // The panel edits one seat at a time: with none or several selected, current_ is null, the
  // fields are emptied and the property handlers do nothing.
  current_ = selected.size() == 1 ? selected.front() : nullptr;
  // Stays raised until the last control is written, so the messages these writes cause are not
  // taken for the operator's.
  filling_ = true;
  const CUnitMeetLayoutCanDrag* seat = current_;
  auto setEdit = [this](const char* name, const QString& text) {
    if (auto* e = hall_.FindControl<CEditUI>(QString::fromLatin1(name))) e->SetText(text);
  };
  auto setCombo = [this](const char* name, int index) {
    if (auto* c = hall_.FindControl<CComboUI>(QString::fromLatin1(name))) c->setCurrentIndex(index);
  };
  if (CControlUI* panel = hall_.FindControl(QStringLiteral("mthl_property_panel")))
    panel->SetEnabled(seat != nullptr);
  if (seat) {
    const _tagSeatProp& s = seat->Seat();
    setEdit("mthl_edt_unit_tile", RecordQString(s.title));
    setEdit("mthl_edt_unit_id", QString::number(s.address));
    setEdit("mthl_edt_unit_sn", RecordQString(s.label));
    setEdit("mthl_edt_unit_coord_x", QString::number(s.rect[0]));
    setEdit("mthl_edt_unit_coord_y", QString::number(s.rect[1]));
    setEdit("mthl_edt_unit_width", QString::number(Width(s)));
    setEdit("mthl_edt_unit_height", QString::number(Height(s)));
    setEdit("mthl_edt_unit_seat_num", QString::number(s.seatNumber));
    setEdit("mthl_edt_unit_row_num", QString::number(s.rowNumber));
    setEdit("mthl_edt_unit_line_num", QString::number(s.lineNumber));
    setEdit("mthl_edt_unit_area_num", QString::number(s.areaNumber));
    // A stored alignment outside 0 to 2 shows no entry instead of a wrong one.
    setCombo("mthl_cob_unit_txt_aligh",
             s.alignment >= 0 && s.alignment <= 2 ? int(s.alignment) : -1);
    // These tables turn two flag bits back into a list entry. Flags 9 have 1 in the low pair,
    // which shows entry 0 of the first list, and 2 in the next pair, which shows entry 1 of the
    // second. An empty low pair has no entry and gives -1.
    static const int kLine1Entry[] = {-1, 0, 1, 2};
    static const int kLine2Entry[] = {3, 0, 1, 2};
    setCombo("mthl_cob_unit_show_tile", kLine1Entry[s.captionFlags & 3]);
    setCombo("mthl_cob_unit_show_id", kLine2Entry[(s.captionFlags >> 2) & 3]);
    setCombo("mthl_cob_unit_status", s.state < kSeatStates ? int(s.state) : 0);
  } else {
    for (const char* name :
         {"mthl_edt_unit_tile", "mthl_edt_unit_id", "mthl_edt_unit_sn", "mthl_edt_unit_coord_x",
          "mthl_edt_unit_coord_y", "mthl_edt_unit_width", "mthl_edt_unit_height",
          "mthl_edt_unit_seat_num", "mthl_edt_unit_row_num", "mthl_edt_unit_line_num",
          "mthl_edt_unit_area_num"})
      setEdit(name, QString());
    for (const char* name : {"mthl_cob_unit_txt_aligh", "mthl_cob_unit_show_tile",
                             "mthl_cob_unit_show_id", "mthl_cob_unit_status"})
      setCombo(name, -1);
  }
  if (auto* vip = hall_.FindControl<CCheckBoxUI>(QStringLiteral("mthl_chk_vip"))) {
    vip->SetCheck(seat && seat->Seat().vip != 0);
    // The box can be used for delegate addresses alone, the same range SetCurrentVip() demands.
    vip->SetEnabled(seat && seat->GetAddress() >= 1 && seat->GetAddress() <= kMaxDelegateAddress);
  }
  if (auto* count = hall_.FindControl(QStringLiteral("mthl_lab_selection")))
    count->SetText(Text("mthl_txt_selected").arg(selected.size()).arg(container_->Seats().size()));
  PaintColourButtons();
  filling_ = false;
}

void CPremeetHallPage1::PaintColourButtons() {
  for (int s = 0; s < kSeatStates; ++s) {
    auto* b = hall_.FindControl<CButtonUI>(QString::fromLatin1(kStateButtons[s].colour));
    if (b == nullptr) continue;
    // With no single seat selected the invalid QColor is passed, which stands for no colour.
    b->SetBkColor(current_ ? SeatColour(current_->Seat().states[s].textColour) : QColor());
  }
}

void CPremeetHallPage1::ApplyAddressEdit() {
  // Reached from Return in the edit and again when the edit loses the focus.
  auto* edit = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_unit_id"));
  CUnitMeetLayoutCanDrag* seat = current_;
  if (edit == nullptr || seat == nullptr) return;
  bool ok = false;
  const int typed = edit->GetText().toInt(&ok);
  // This ends the second call when Return is followed by leaving the edit: the number is already
  // the seat's, so no further step is made.
  if (ok && typed == seat->GetAddress()) return;
  if (!ok || !AddressFitsKind(typed, seat->GetKind()) || typed > kMaxUnitAddress) {
    // A refused number is replaced by the seat's present address, with filling_ raised so that the
    // write does not count as typing.
    filling_ = true;
    edit->SetText(QString::number(seat->GetAddress()));
    filling_ = false;
    return;
  }
  seat->SetAddress(typed);  // a seat that had it takes this seat's old address
  Commit(Text("mthl_undo_address"));
  // Shows the seat again as it stands after the change of address.
  UpdatePanel();
}

// The central unit is asked first, and the seat and our records change only after the command went
// out. Returns whether it did; with no frame, no single seat or an address outside the delegate
// range nothing is sent.
bool CPremeetHallPage1::SetCurrentVip(bool on) {
  IMainFrame* frame = GetMainFrame();
  CUnitMeetLayoutCanDrag* seat = current_;
  auto* box = hall_.FindControl<CCheckBoxUI>(QStringLiteral("mthl_chk_vip"));
  bool done = false;
  if (frame && seat && seat->GetAddress() >= 1 && seat->GetAddress() <= kMaxDelegateAddress) {
    uint8_t cmd[zelproto::kMaxFrameBytes] = {};
    const int len = zelcmd::BuildUnitAttribute(cmd, uint16_t(seat->GetAddress()),
                                               on ? zelcmd::kAttrVipOn : zelcmd::kAttrVipOff);
    // Both steps must succeed: a command that could not be built has no length and is not sent.
    done = len > 0 && frame->SendChecked(cmd, len) > 0;
  }
  if (done) {
    seat->SetVip(on);
    // The central unit keeps the mark in the unit's byte; our copy follows, so "clear all VIP"
    // finds this seat without reading the block again.
    _tagCenterPar& center = frame->Par().center;
    const int a = seat->GetAddress();
    // Only the VIP bit of the unit's byte is changed; the other bits are read and written back as
    // they were.
    center.SetUnitFlag(
        a, on ? uint8_t(center.UnitFlag(a) | kVipBit) : uint8_t(center.UnitFlag(a) & ~kVipBit));
    committed_ = Snapshot();  // the central unit's setting, not a layout step
  } else if (box) {
    filling_ = true;
    // The operator has already flipped the box, so it is set back to the seat's real mark.
    // filling_ keeps this from being taken as a new request.
    box->SetCheck(seat && seat->Seat().vip != 0);
    filling_ = false;
  }
  return done;
}

// Goes through the seats in the hall and sends one command for each whose byte in the central-unit
// block carries the VIP bit. Returns how many were cleared, which can be fewer than were marked if
// a send fails.
int CPremeetHallPage1::ClearAllVip() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 0;
  _tagCenterPar& center = frame->Par().center;
  int cleared = 0;
  WaitCursor wait;
  for (CUnitMeetLayoutCanDrag* seat : Seats()) {
    const int a = seat->GetAddress();
    if (a < 1 || a > kMaxUnitAddress) continue;
    // The block's flag decides, not the mark drawn on the seat.
    if (!(center.UnitFlag(a) & kVipBit)) continue;
    uint8_t cmd[zelproto::kMaxFrameBytes] = {};
    const int len = zelcmd::BuildUnitAttribute(cmd, uint16_t(a), zelcmd::kAttrVipOff);
    // A failed send leaves both the flag and the seat's mark in place, so the next press tries
    // that unit again.
    if (len <= 0 || frame->SendChecked(cmd, len) <= 0) continue;
    center.SetUnitFlag(a, uint8_t(center.UnitFlag(a) & ~kVipBit));
    seat->SetVip(false);
    ++cleared;
  }
  // The marks are the central unit's, so the new state is taken over without an undo step.
  // Otherwise the next edit would carry the VIP changes in its own step.
  committed_ = Snapshot();
  UpdatePanel();
  return cleared;
}

void CPremeetHallPage1::EditStatePicture(int state, bool clear) {
  CUnitMeetLayoutCanDrag* seat = current_;
  if (seat == nullptr) return;
  if (clear) {
    seat->SetStatePicture(state, QString());
  } else {
    const QString path = ShowOpenFileDialog(&hall_, QString::fromLatin1(msgkey::kOpen),
                                            PictureFilter(Text(msgkey::kAllPictures)));
    // The selection can change while the dialog is open. The remembered pointer is compared with
    // current_ before it is used, and the choice is dropped if they differ.
    if (path.isEmpty() || current_ != seat) return;
    if (!PictureReadable(path)) {
      ShowMessage(&hall_, QString::fromLatin1(msgkey::kExecFail),
                  QString::fromLatin1(msgkey::kTips));
      return;
    }
    seat->SetStatePicture(state, path);
  }
  Commit(Text("mthl_undo_picture"));
}

void CPremeetHallPage1::EditStateColour(int state) {
  CUnitMeetLayoutCanDrag* seat = current_;
  if (seat == nullptr) return;
  const auto chosen = CToolkit::Dialogs().GetColor(
      &hall_, SeatColour(seat->Seat().states[state].textColour), Text("mthl_txt_colour"));
  // Cancelling, an invalid colour or a selection that changed under the dialog leaves the seat
  // alone.
  if (!chosen || !chosen->isValid() || current_ != seat) return;
  // The record holds 0x00RRGGBB but this setter wants 0x00BBGGRR, hence the conversion; without it
  // red and blue would change places.
  seat->SetStateColour(state, WindowsColour(*chosen));
  Commit(Text("mthl_undo_colour"));
  // The colour is not part of the panel's edits, so repainting the buttons is enough here.
  PaintColourButtons();
}

void CPremeetHallPage1::EditFont() {
  CUnitMeetLayoutCanDrag* seat = current_;
  if (seat == nullptr) return;
  const auto chosen = CToolkit::Dialogs().GetFont(&hall_, seat->SeatFont(), Text("mthl_txt_font"));
  if (!chosen || current_ != seat) return;
  // The font fields are changed in a copy that is handed back in one SetSeat(), so the seat does
  // not pass through half-set fonts.
  _tagSeatProp record = seat->Seat();
  SetRecordText(record.font.face, chosen->family());
  // A QFont set in points reports a pixel size of -1. It is then converted at 96 dots per inch: 12
  // points become 16 pixels, 10.5 points become 14.
  const int px = chosen->pixelSize() > 0 ? chosen->pixelSize()
                                         : int(std::lround(chosen->pointSizeF() * 4.0 / 3.0));
  record.font.size = px;
  record.font.bold = chosen->weight() >= QFont::Bold ? 1 : 0;
  record.font.italic = chosen->italic() ? 1 : 0;
  record.font.underline = chosen->underline() ? 1 : 0;
  seat->SetSeat(record);
  Commit(Text("mthl_undo_font"));
}

// --- Seats -----------------------------------------------------------------------------------

CUnitMeetLayoutCanDrag* CPremeetHallPage1::AddSeat(int kind, int label, int address, int seatNumber,
                                                   const QRect& rect) {
  // Fills a new record and creates its control, without choosing free numbers and without an undo
  // step. The caller passes a label and an address that are not in use and calls Commit() when it
  // is done.
  if (container_ == nullptr) return nullptr;
  _tagSeatProp record{};
  InitNewSeat(record, kind);
  SetRecordText(record.value, Text("mthl_str_name"));
  SetRecordText(record.title, Text(KindTitleKey(kind)));
  SetRecordText(record.label, QString::number(label));
  record.address = uint16_t(address);
  record.seatNumber = uint16_t(seatNumber);
  record.rect[0] = rect.left();
  record.rect[1] = rect.top();
  // Right and bottom are stored one past the last pixel, so they are added up here and not taken
  // from QRect::right() and bottom().
  record.rect[2] = rect.left() + rect.width();
  record.rect[3] = rect.top() + rect.height();
  record.fixedX = rect.left();
  record.fixedY = rect.top();
  SetRecordText(record.font.face, Text("mthl_str_defunitfont_name"));
  record.font.size = kNewSeatFontSize;
  return MakeSeat(record);
}

// Adds a seat where the operator let go of a palette item. Returns null and changes nothing if the
// rectangle is not wholly in view, or if no label or no address of that kind is free.
CUnitMeetLayoutCanDrag* CPremeetHallPage1::DropSeat(int kind, const QRect& windowRect) {
  if (container_ == nullptr) return nullptr;
  // The drop arrives in window coordinates, while seats are kept in the container's; mapFrom()
  // also takes the scroll position into account.
  QRect r(container_->mapFrom(&hall_, windowRect.topLeft()), windowRect.size());
  const QRect visible = container_->VisibleRect();
  if (!visible.contains(r.topLeft()) || !visible.contains(r.bottomRight())) return nullptr;
  const QRect snapped(Snap(r.topLeft()), r.size());
  // Snapping may push the seat over the edge of the visible part. In that case it stays where it
  // was dropped, off the grid.
  if (visible.contains(snapped.topLeft()) && visible.contains(snapped.bottomRight())) r = snapped;
  const int label = container_->NextSeatNumber();
  if (label < 0) return nullptr;
  const int address = container_->NextFreeAddress(kind);
  if (address < 0) return nullptr;
  CUnitMeetLayoutCanDrag* seat = AddSeat(kind, label, address, address, r);
  seat->SetSelected(true);
  Commit(Text("mthl_undo_add"));
  UpdatePanel();
  return seat;
}

void CPremeetHallPage1::SelectAll() {
  for (CUnitMeetLayoutCanDrag* s : Seats())
    if (!s->IsSelected()) s->SetSelectedKeepOthers(true);
  UpdatePanel();
}

void CPremeetHallPage1::ClearSelection() {
  for (CUnitMeetLayoutCanDrag* s : Seats())
    if (s->IsSelected()) s->SetSelected(false);
  UpdatePanel();
}

void CPremeetHallPage1::DeleteSelected() {
  const auto selected = container_->SelectedSeats();
  if (selected.empty()) return;
  // The list is a copy, so removing seats does not disturb the loop.
  for (CUnitMeetLayoutCanDrag* s : selected) container_->Remove(s, true);
  Commit(Text("mthl_undo_delete"));
  // Also clears current_, which may still point at a seat that has just been removed.
  UpdatePanel();
}

// Moves the selected seats without changing their size. Returns false, with nothing moved, for too
// small a selection or an unknown button name.
bool CPremeetHallPage1::Align(const QString& button) {
  auto selected = container_->SelectedSeats();
  const bool centre = button == QLatin1String("mthl_btn_hor_center") ||
                      button == QLatin1String("mthl_btn_ver_center");
  // Centring refers to the hall and works with one seat; lining up on an edge needs a second seat
  // to line up with.
  if (selected.size() < (centre ? 1u : 2u)) return false;
  const int hallW =
      container_->GetFixedWidth() > 0 ? container_->GetFixedWidth() : container_->width();
  const int hallH =
      container_->GetFixedHeight() > 0 ? container_->GetFixedHeight() : container_->height();
  // The extreme edges are collected before the first seat moves. Right-aligning seats at 10 to 90
  // and 50 to 150 uses 150, so their left edges become 70 and 50.
  int minL = INT32_MAX, maxR = INT32_MIN, minT = INT32_MAX, maxB = INT32_MIN;
  for (CUnitMeetLayoutCanDrag* s : selected) {
    const _tagSeatProp& r = s->Seat();
    minL = std::min<int>(minL, r.rect[0]);
    maxR = std::max<int>(maxR, r.rect[2]);
    minT = std::min<int>(minT, r.rect[1]);
    maxB = std::max<int>(maxB, r.rect[3]);
  }
  for (CUnitMeetLayoutCanDrag* s : selected) {
    // Centring treats seats one by one: in a hall 1000 wide, an 80 wide seat goes to 500 - 40 =
    // 460. Several selected seats thus end up on the same axis.
    QRect r = s->SeatRect();
    if (button == QLatin1String("mthl_btn_left_align"))
      r.moveLeft(minL);
    else if (button == QLatin1String("mthl_btn_right_align"))
      r.moveLeft(maxR - r.width());
    else if (button == QLatin1String("mthl_btn_up_align"))
      r.moveTop(minT);
    else if (button == QLatin1String("mthl_btn_down_align"))
      r.moveTop(maxB - r.height());
    else if (button == QLatin1String("mthl_btn_hor_center"))
      r.moveLeft(hallW / 2 - r.width() / 2);
    else if (button == QLatin1String("mthl_btn_ver_center"))
      r.moveTop(hallH / 2 - r.height() / 2);
    else
      return false;
    s->SetSeatRect(r);
  }
  Commit(Text("mthl_undo_align"));
  UpdatePanel();
  return true;
}

// Spreads the selected seats over the whole hall in one direction, with equal gaps between them
// and at both ends. The other coordinate is left as it is.
bool CPremeetHallPage1::SpaceEvenly(bool horizontal) {
  auto selected = container_->SelectedSeats();
  if (selected.empty()) return false;
  if (selected.size() > std::size_t(kMaxUnitAddress)) selected.resize(std::size_t(kMaxUnitAddress));
  const int room = horizontal ? (container_->GetFixedWidth() > 0 ? container_->GetFixedWidth()
                                                                 : container_->width())
                              : (container_->GetFixedHeight() > 0 ? container_->GetFixedHeight()
                                                                  : container_->height());
  long total = 0;
  for (CUnitMeetLayoutCanDrag* s : selected)
    total += horizontal ? Width(s->Seat()) : Height(s->Seat());
  // Seats keep their order along the axis, so they do not jump over one another; those that start
  // at the same place stay in container order.
  std::stable_sort(selected.begin(), selected.end(),
                   [horizontal](CUnitMeetLayoutCanDrag* a, CUnitMeetLayoutCanDrag* b) {
                     return horizontal ? a->Seat().rect[0] < b->Seat().rect[0]
                                       : a->Seat().rect[1] < b->Seat().rect[1];
                   });
  // There is one more gap than seats. Three seats of 100 in a hall of 1000 leave 700 for four gaps
  // of 175, and the seats start at 175, 450 and 725.
  const double gap = double(room - total) / double(selected.size() + 1);
  int x = 0;
  for (CUnitMeetLayoutCanDrag* s : selected) {
    QRect r = s->SeatRect();
    const int start = int(x + gap);  // truncated, as the gaps add up
    if (horizontal)
      r.moveLeft(start);
    else
      r.moveTop(start);
    s->SetSeatRect(r);
    // The next gap is counted from the end of this seat, after the rounding down, so widths may
    // differ within the selection.
    x = start + (horizontal ? r.width() : r.height());
  }
  Commit(Text("mthl_undo_spacing"));
  UpdatePanel();
  return true;
}

// --- Hall ------------------------------------------------------------------------------------

bool CPremeetHallPage1::SetHallSize(int width, int height) {
  // Sets the size in the parameter block, the container and the edits together, then informs the
  // main window and the hall window. It takes effect at once and is not an undo step.
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || container_ == nullptr) return false;
  _tagPar& par = frame->Par();
  auto* we = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_hall_width"));
  auto* he = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_hall_height"));
  if (width < 1 || height < 1 || width > kMaxHallSide || height > kMaxHallSide) {
    ShowMessage(&hall_, QStringLiteral("mthl_txt_bad_hall_size"),
                QString::fromLatin1(msgkey::kTips), MsgButtons::Ok, MsgIcon::Warning);
    // After a refusal the edits show the size that is still in force.
    if (we) we->SetText(QString::number(par.hallWidth));
    if (he) he->SetText(QString::number(par.hallHeight));
    return false;
  }
  // An unchanged size counts as success but sends no messages.
  if (width == par.hallWidth && height == par.hallHeight) return true;
  par.hallWidth = uint16_t(width);
  par.hallHeight = uint16_t(height);
  container_->SetFixedWidth(width);
  container_->SetFixedHeight(height);
  if (we) we->SetText(QString::number(width));
  if (he) he->SetText(QString::number(height));
  // The order in the message is height first, then width, the reverse of this method's parameters.
  frame->PostToMain(UM_HALL_SIZE, uintptr_t(height), intptr_t(width));
  hall_.PostMessage(UM_HALL_SIZE, uintptr_t(height), intptr_t(width));
  return true;
}

void CPremeetHallPage1::PostHallBackground() {
  // The message carries the address of the member background_, not a copy of the path. The member
  // lives on after this call, where a local string would not, and a receiver sees the text it
  // holds at the moment of reading.
  if (IMainFrame* frame = GetMainFrame())
    frame->PostToMain(UM_HALL_BACKGROUND, 0, reinterpret_cast<intptr_t>(&background_));
  hall_.PostMessage(UM_HALL_BACKGROUND, 0, reinterpret_cast<intptr_t>(&background_));
}

bool CPremeetHallPage1::SetBackground(const QString& path) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || container_ == nullptr) return false;
  _tagPar& par = frame->Par();
  // A name that does not fit the stored field would name another file.
  const bool fits = path.size() < int(decltype(par.hallBackground)::kUnits);
  // A refusal leaves the old background in the container, the record and background_.
  if (!fits || !PictureReadable(path)) {
    ShowMessage(&hall_, QString::fromLatin1(msgkey::kExecFail), QString::fromLatin1(msgkey::kTips));
    return false;
  }
  CPictureCache::Instance().Invalidate(path);
  CPictureCache::Instance().Register(path);
  container_->SetBkImage(path);
  SetRecordText(par.hallBackground, path);
  // Set before posting, because the messages point at this string.
  background_ = path;
  PostHallBackground();
  return true;
}

void CPremeetHallPage1::ClearBackground() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || container_ == nullptr) return;
  _tagPar& par = frame->Par();
  // The old name is copied before the record is cleared; it is still needed to drop the picture
  // from the cache.
  const QString old = RecordQString(par.hallBackground);
  // Does nothing if neither the record nor the container has a picture, so no needless messages go
  // out.
  if (old.isEmpty() && container_->GetBkImage().isEmpty()) return;
  container_->SetBkImage(QString());
  if (!old.isEmpty()) CPictureCache::Instance().Invalidate(old);
  par.hallBackground.Clear();
  // The emptied string is what the receivers of the following message find: no background.
  background_.clear();
  PostHallBackground();
}

// --- Grid ------------------------------------------------------------------------------------

void CPremeetHallPage1::SetSnapToGrid(bool on) {
  // Called from OnInit() and from the box itself. A grid size of 0 makes the container draw no
  // grid, while gridSize_ keeps its value for the next time.
  snap_ = on;
  if (container_) container_->SetGridSize(on ? gridSize_ : 0);
  if (auto* box = hall_.FindControl<CCheckBoxUI>(QStringLiteral("mthl_chk_grid_snap"));
      box && box->GetCheck() != on) {
    // The box is written only when it differs. OnSelectChanged() does not look at filling_ for
    // this box, so that comparison is what stops the two from calling each other again.
    filling_ = true;
    box->SetCheck(on);
    filling_ = false;
  }
}

void CPremeetHallPage1::SetGridSize(int px) {
  if (px < 2) return;  // while typing; a grid of 0 or 1 pixel snaps nothing
  // Typing 25 passes through 2 and then 25, and both are taken. Typing 500 is held at 200, and the
  // edit is corrected below.
  gridSize_ = std::min(px, 200);
  if (container_ && snap_) container_->SetGridSize(gridSize_);
  if (auto* e = hall_.FindControl<CEditUI>(QStringLiteral("mthl_edt_grid_size"));
      e && e->GetText().toInt() != gridSize_)
    e->SetText(QString::number(gridSize_));
}

QPoint CPremeetHallPage1::Snap(const QPoint& p) const {
  if (!snap_ || gridSize_ < 2) return p;
  // Rounds to the nearest grid line, halves away from zero. With a grid of 20, 29 becomes 20, 30
  // becomes 40 and -30 becomes -40.
  const auto near = [g = gridSize_](int v) { return int(std::lround(double(v) / g)) * g; };
  return QPoint(near(p.x()), near(p.y()));
}

// --- Batch and saving ------------------------------------------------------------------------

void CPremeetHallPage1::OpenConfig() {
  // A reference to the run's shared settings: the dialog starts from them and its result is stored
  // in them, so it must be written back before RunBatch() reads it.
  HallBatchSettings& settings = HallBatchSettings::RunSettings();
  auto dlg = std::make_unique<CMeetHallCfgDlg>(&settings);
  dlg->SetParentResource(hall_.GetResource());
  if (!dlg->Create(&hall_, QString(), WindowKind::Dialog)) return;
  dlg->CenterWindow();
  const int result = dlg->ShowModal();
  settings = dlg->Settings();  // typed values stay for the next opening, also after cancel
  if (result == CMeetHallCfgDlg::kAdd) RunBatch(settings);
}

// Adds the planned seats row by row below the lowest existing seat and returns how many were
// placed, which is 0 if the hall would grow beyond its limit.
int CPremeetHallPage1::RunBatch(const HallBatchSettings& s) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || container_ == nullptr) return 0;
  const HallBatchPlan plan =
      PlanBatch(s, container_->SeatCountOfKind(s.kind), container_->LowestFreeLine());
  if (plan.seats <= 0) return 0;
  if (plan.neededWidth > kMaxHallSide || plan.neededHeight > kMaxHallSide) {
    ShowMessage(&hall_, QStringLiteral("mthl_txt_bad_hall_size"),
                QString::fromLatin1(msgkey::kTips), MsgButtons::Ok, MsgIcon::Warning);
    return 0;
  }
  const _tagPar& par = frame->Par();
  // Read once, before seats are added, because each new row would move it down.
  const int lowest = container_->LowestFreeLine();
  // The larger of the present and the needed size is taken, so the hall can grow but does not
  // shrink. Undoing the batch removes the seats and leaves the new size.
  SetHallSize(std::max<int>(par.hallWidth, plan.neededWidth),
              std::max<int>(par.hallHeight, plan.neededHeight));
  QWidget* content = container_->ContentWidget();
  content->setUpdatesEnabled(false);
  int placed = 0;
  int y = s.verticalSpacing + lowest;
  int x = s.horizontalSpacing;
  for (int i = 0; i < plan.seats; ++i) {
    const int label = container_->NextSeatNumber();
    const int address = container_->NextFreeAddress(s.kind);
    // When labels or addresses run out the batch stops early; the seats placed so far stay and are
    // committed as one step.
    if (label < 0 || address < 0) break;
    AddSeat(s.kind, label, address, label + 1, QRect(x, y, kBatchSeatSide, kBatchSeatSide));
    ++placed;
    x += s.horizontalSpacing + kBatchSeatSide;
    // i counts from 0, so with perRow 5 the row ends after i = 4, and the next seat starts again
    // at the left margin one seat and one gap lower. The remainder requires a perRow that is not
    // zero.
    if ((i + 1) % s.perRow == 0) {
      x = s.horizontalSpacing;
      y += s.verticalSpacing + kBatchSeatSide;
    }
  }
  content->setUpdatesEnabled(true);
  Commit(Text("mthl_undo_add"));
  UpdatePanel();
  return placed;
}

void CPremeetHallPage1::Save() {
  // Copies the seats into the records in memory and posts UM_HALL_SAVED; it calls no save on the
  // database itself.
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || container_ == nullptr) return;
  _tagPar& par = frame->Par();
  int notStored = 0;
  {
    WaitCursor wait;
    // Marks the addresses that have a seat in the hall, so that the slots of the others can be
    // emptied afterwards.
    std::bitset<kUnitTableEntries> used;
    // The parameter block has seat slots for 1..512 only: interpreter seats go to their own
    // table beside it (written with the blocks).
    CInterpreterSeats* interpreters =
        frame->Database().IsOpen() ? &frame->Database().InterpreterSeats() : nullptr;
    // The interpreter table is emptied first, so seats deleted in the editor do not survive in it.
    if (interpreters) interpreters->Clear();
    for (CUnitMeetLayoutCanDrag* seat : Seats()) {
      const int a = seat->GetAddress();
      if (interpreters && CInterpreterSeats::IsInterpreterAddress(a)) {
        interpreters->Seat(a) = seat->Seat();
        continue;
      }
      if (a < 1 || a > kMaxUnitAddress) {
        // Without an open database, interpreter seats beyond the block's slots end up here too;
        // they are counted and reported below.
        ++notStored;
        continue;
      }
      par.seats[a] = seat->Seat();
      par.defaultAgenda.slots[a].seat = seat->Seat();
      // The default agenda takes over the seat and loses the member that sat there, so saving a
      // layout clears its seating.
      ClearRecord(par.defaultAgenda.slots[a].member);
      used.set(std::size_t(a));
    }
    for (int a = 1; a <= kMaxUnitAddress; ++a) {
      // Slots without a seat are cleared in the parameter block and in the default agenda;
      // otherwise deleted seats would come back the next time the page is filled.
      if (used.test(std::size_t(a))) continue;
      ClearRecord(par.seats[a]);
      ClearRecord(par.defaultAgenda.slots[a].seat);
      ClearRecord(par.defaultAgenda.slots[a].member);
    }
    // Pictures chosen from files serve every seat map through the cache.
    for (int a = 1; a <= kMaxUnitAddress; ++a) {
      if (!used.test(std::size_t(a))) continue;
      for (const _tagSeatStateEntry& state : par.seats[a].states) {
        const QString name = RecordQString(state.picture);
        // An absolute path, or a name with a colon such as one with a drive letter, is taken as a
        // file. Other names are left out of this step.
        if (!QDir::isAbsolutePath(name) && !name.contains(QLatin1Char(':'))) continue;
        // Registered only if the cache cannot supply the picture yet.
        if (CPictureCache::Instance().Get(name).isNull()) CPictureCache::Instance().Register(name);
      }
    }
  }
  // Saving draws a line: earlier steps can no longer be undone, and the saved layout becomes the
  // base for the next ones.
  undo_.clear();
  committed_ = Snapshot();
  frame->PostToMain(UM_HALL_SAVED, 0, 0);
  note_->Show(Text("mthl_txt_layout_saved").arg(int(Seats().size()) - notStored));
  if (notStored > 0)
    ShowMessage(&hall_, QStringLiteral("mthl_txt_not_stored"), QString::fromLatin1(msgkey::kWarn),
                MsgButtons::Ok, MsgIcon::Warning);
}

// --- Mouse and keys on the seats -------------------------------------------------------------

bool CPremeetHallPage1::MoveSelectionTo(const std::vector<QRect>& rects,
                                        const std::vector<CUnitMeetLayoutCanDrag*>& seats) {
  // The selection moves as a whole or not at all, so its shape never breaks at an edge.
  for (std::size_t i = 0; i < seats.size(); ++i)
    if (!seats[i]->RectAllowed(rects[i])) return false;
  // rects and seats run in parallel, one rectangle for each seat. The seats move only once the
  // loop above has accepted the whole set.
  for (std::size_t i = 0; i < seats.size(); ++i) seats[i]->SetSeatRect(rects[i]);
  return true;
}

// Arrow keys move or resize the selection here; other keys are handed to the seat. The key counts
// as handled in both cases, so the seat does not get it a second time.
bool CPremeetHallPage1::KeyOnSeat(CUnitMeetLayoutCanDrag* seat, QKeyEvent* e) {
  int dx = 0, dy = 0;
  if (!CUnitMeetLayoutCanDrag::ArrowStep(e->key(), dx, dy)) {
    // Delete, F2/F3, Enter and Space: the seat's own keys.
    forwarding_ = true;
    QCoreApplication::sendEvent(seat, e);
    forwarding_ = false;
    // The seat is not used after the key was sent, as Delete may have removed it. If the key
    // changed nothing in the layout, Commit() adds no step.
    Commit(Text("mthl_undo_delete"));
    UpdatePanel();
    return true;
  }
  std::vector<CUnitMeetLayoutCanDrag*> seats = container_->SelectedSeats();
  // With nothing selected, the seat that has the focus is the one to move.
  if (seats.empty()) seats.push_back(seat);
  const bool shrink = e->modifiers() & Qt::ShiftModifier;
  const bool grow = e->modifiers() & Qt::ControlModifier;
  // With the grid on, a plain arrow moves to the next grid line (the focused seat's).
  QPoint step(dx, dy);
  if (snap_ && !shrink && !grow && gridSize_ >= 2) {
    const QRect r = seat->SeatRect();
    const int g = gridSize_;
    auto next = [g](int v, int dir) {
      // With a grid of 20, a seat at 45 goes right to 60 and left to 40; one already on the line
      // at 40 goes to 60 or 20.
      if (dir > 0) return (v / g + 1) * g;
      return v % g == 0 ? v - g : (v / g) * g;
    };
    // The step is measured on the focused seat and used for the whole selection, so distances
    // between the seats stay the same.
    step = QPoint(dx ? next(r.left(), dx) - r.left() : 0, dy ? next(r.top(), dy) - r.top() : 0);
  }
  std::vector<QRect> rects;
  rects.reserve(seats.size());
  for (CUnitMeetLayoutCanDrag* s : seats) {
    const QRect r = s->SeatRect();
    int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
    // The arrow names the edge that moves, by one pixel: Shift and Left moves the left edge
    // inwards, Ctrl and Left moves it outwards. With both keys held, shrinking wins.
    if (shrink) {
      if (dx < 0) ++l;
      if (dx > 0) --rr;
      if (dy < 0) ++t;
      if (dy > 0) --b;
    } else if (grow) {
      if (dx < 0) --l;
      if (dx > 0) ++rr;
      if (dy < 0) --t;
      if (dy > 0) ++b;
    } else {
      l += step.x();
      rr += step.x();
      t += step.y();
      b += step.y();
    }
    rects.emplace_back(l, t, rr - l, b - t);
  }
  // If one seat may not take its new rectangle, none changes and no step is recorded.
  if (MoveSelectionTo(rects, seats)) {
    Commit(Text(shrink || grow ? "mthl_undo_resize" : "mthl_undo_move"));
    UpdatePanel();
  }
  return true;
}

bool CPremeetHallPage1::eventFilter(QObject* watched, QEvent* e) {
  // Events that this page itself passes on to a seat go through untouched.
  if (forwarding_) return false;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
      break;
    default:
      return false;  // paints and the rest pass untouched
  }
  if (watched == addressEdit_) {
    // Leaving the address edit finishes the entry. The result is false, so the edit still handles
    // the event itself.
    if (e->type() == QEvent::FocusOut) ApplyAddressEdit();
    return false;
  }
  auto* seat = qobject_cast<CUnitMeetLayoutCanDrag*>(watched);
  if (seat == nullptr || container_ == nullptr) return false;
  switch (e->type()) {
    case QEvent::KeyPress:
      return KeyOnSeat(seat, static_cast<QKeyEvent*>(e));
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() != Qt::LeftButton) return false;
      forwarding_ = true;
      // The seat gets the press first, because it may change the selection, and the list of seats
      // to drag is taken from the result below.
      QCoreApplication::sendEvent(seat, e);  // the seat's own selection rules
      forwarding_ = false;
      gesture_ = Gesture{};
      gesture_.seat = seat;
      // A press on one of the seat's handles starts a resize, for which the seat does the dragging
      // and this page only snaps at the end.
      gesture_.resizing = seat->HandleAt(me->position().toPoint()) >= 0;
      // Global coordinates are kept because the seat moves under the pointer, which would shift
      // positions relative to it.
      gesture_.startGlobal = me->globalPosition().toPoint();
      for (CUnitMeetLayoutCanDrag* s : container_->SelectedSeats()) {
        gesture_.seats.emplace_back(s);
        // startRects runs in parallel with seats. Moves are computed from these rectangles and not
        // from the seat's latest place.
        gesture_.startRects.push_back(s->SeatRect());
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      // A move without a press on this same seat, or without the left button, is left to the seat.
      if (gesture_.seat != seat || !(me->buttons() & Qt::LeftButton)) return false;
      if (gesture_.resizing) return false;  // the seat resizes itself
      // Moves follow the pointer from where it was pressed, so the grid can hold them.
      QPoint delta = me->globalPosition().toPoint() - gesture_.startGlobal;
      std::vector<CUnitMeetLayoutCanDrag*> seats;
      std::vector<QRect> rects;
      QRect lead;
      for (std::size_t i = 0; i < gesture_.seats.size(); ++i) {
        // An entry turns up null if its seat has gone since the press; it is skipped here and
        // again below.
        if (!gesture_.seats[i]) continue;
        if (gesture_.seats[i] == seat) lead = gesture_.startRects[i];
      }
      // Only the seat under the pointer lands on the grid, and the others follow by the same
      // distance. With a grid of 20, a seat at (45, 45) dragged by (10, 3) goes to (60, 40), so
      // the whole selection moves by (15, -5).
      if (snap_ && lead.isValid()) delta = Snap(lead.topLeft() + delta) - lead.topLeft();
      for (std::size_t i = 0; i < gesture_.seats.size(); ++i) {
        if (!gesture_.seats[i]) continue;
        seats.push_back(gesture_.seats[i]);
        // Starting from the rectangles at the press, a refused move adds no error, and the
        // selection follows again once the pointer returns to an allowed place.
        rects.push_back(gesture_.startRects[i].translated(delta));
      }
      // Stays set even if the pointer comes back to its start, so the release is not treated as a
      // click.
      if (!delta.isNull()) gesture_.moved = true;
      if (MoveSelectionTo(rects, seats)) UpdatePanel();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() != Qt::LeftButton) return false;
      // Both flags are read before the gesture is reset below, and they count only for the seat
      // where the press began.
      const bool moved = gesture_.seat == seat && gesture_.moved;
      const bool resizing = gesture_.seat == seat && gesture_.resizing;
      // After a drag the release is kept from the seat, so it does not act as a click on the
      // selection. A resize leaves moved unset, and the seat receives the release that ends it.
      if (!moved) {
        // A click: the seat's selection rules (and the end of a resize).
        forwarding_ = true;
        QCoreApplication::sendEvent(seat, e);
        forwarding_ = false;
      }
      if (resizing && snap_) {
        const QRect r = seat->SeatRect();
        const QPoint tl = Snap(r.topLeft());
        // Both corners are snapped, so position and size end on the grid. With a grid of 20, a
        // seat at (3, 5) sized 50 by 42 has its far corner at (53, 47) and becomes (0, 0) sized 60
        // by 40.
        const QPoint br = Snap(QPoint(r.left() + r.width(), r.top() + r.height()));
        const QRect snapped(tl, QSize(br.x() - tl.x(), br.y() - tl.y()));
        // If the snapped rectangle is not allowed, the seat keeps the size the operator gave it.
        if (snapped != r && seat->RectAllowed(snapped)) seat->SetSeatRect(snapped);
      }
      gesture_ = Gesture{};
      // One commit on release makes the whole drag a single undo step, and a plain click that
      // changed no record adds none.
      Commit(Text(resizing ? "mthl_undo_resize" : "mthl_undo_move"));
      UpdatePanel();
      return true;
    }
    default:
      return false;
  }
}
