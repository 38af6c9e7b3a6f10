#pragma once
// The layout page of the hall window: the hall (size, background, grid), the palette, the seats
// with their property panel, selection, alignment and even spacing, the batch placement, VIP
// seats, saving into the parameter block, and the undo history of the layout.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <vector>

#include "hall/CPremeetHallPageBase.h"
#include "hall/HallBatchSettings.h"
#include "hall/HallLayoutUndo.h"
#include "meeting/CUnitMeetLayoutCanDrag.h"
#include "toolkit/CEditUI.h"

class CStatusNote;
class CPremeetHallContainerUI;
class QKeyEvent;
class CEditUI;
class CComboUI;
class CCheckBoxUI;
class CButtonUI;
struct _tagSeatProp;

class CPremeetHallPage1 : public CPremeetHallPageBase, public IHallLayoutTarget {
  Q_OBJECT
 public:
  static constexpr const char* kSeatGroup = "premeet_dragadd";
  static constexpr int kDefaultGridSize = 10;

  explicit CPremeetHallPage1(CPremeetHall& hall);
  ~CPremeetHallPage1() override;

  void OnInit() override;
  bool Notify(TNotifyUI& msg) override;

  CPremeetHallContainerUI* Container() const { return container_; }
  std::vector<CUnitMeetLayoutCanDrag*> Seats() const;
  // The seat in the property panel: the one selected seat, else null.
  CUnitMeetLayoutCanDrag* CurrentSeat() const { return current_; }

  // --- What the buttons do (also for tests and tools).
  // A palette drop: rect in window coordinates. Returns the new seat or null.
  CUnitMeetLayoutCanDrag* DropSeat(int kind, const QRect& windowRect);
  // Adds a seat at a rectangle in hall coordinates (no checks beyond the numbers).
  CUnitMeetLayoutCanDrag* AddSeat(int kind, int label, int address, int seatNumber,
                                  const QRect& rect);
  void SelectAll();
  void ClearSelection();
  void DeleteSelected();
  // Alignment by button name ("mthl_btn_left_align", ...); false when it needs more seats.
  bool Align(const QString& button);
  bool SpaceEvenly(bool horizontal);
  // Sets the hall size when it differs; false for a size that cannot be stored.
  bool SetHallSize(int width, int height);
  // Makes a picture the hall background; false (and the stored one stays) when it cannot be read.
  bool SetBackground(const QString& path);
  void ClearBackground();
  // VIP of the current seat through the central unit; false when refused (the box goes back).
  bool SetCurrentVip(bool on);
  int ClearAllVip();
  // The batch of the configuration dialog; returns the seats placed.
  int RunBatch(const HallBatchSettings& settings);
  // Writes the layout into the parameter block and the default agenda; posts UM_HALL_SAVED.
  void Save();
  // Seat layout files: the saved layout with its pictures out, a whole file in (applied only
  // once it was read completely; a refused file changes nothing). False on failure, after the
  // message.
  bool ExportSeatFile(const QString& path);
  bool ImportSeatFile(const QString& path);

  // --- Grid.
  void SetSnapToGrid(bool on);
  bool SnapToGrid() const { return snap_; }
  void SetGridSize(int px);
  int GridSize() const { return gridSize_; }
  // A point on the nearest grid line (unchanged when snapping is off).
  QPoint Snap(const QPoint& p) const;

  // --- Undo.
  QUndoStack& UndoStack() { return undo_; }
  CStatusNote* Note() const { return note_; }
  // Records what changed since the last step (nothing when nothing changed).
  void Commit(const QString& text, int mergeKey = -1);
  void ApplyLayoutChange(const HallLayoutChange& change, bool after) override;

  // Shows the current seat's fields (or clears the panel).
  void UpdatePanel();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void OnClick(TNotifyUI& msg);
  void OnTextChanged(TNotifyUI& msg);
  void OnItemSelect(TNotifyUI& msg);
  void OnSelectChanged(TNotifyUI& msg);
  void FillFromPar();
  HallLayout Snapshot() const;
  // At the end of the hall, or at a container index.
  CUnitMeetLayoutCanDrag* MakeSeat(const _tagSeatProp& record, int index = -1);
  void ApplyAddressEdit();
  void EditStatePicture(int state, bool clear);
  void EditStateColour(int state);
  void EditFont();
  void OpenConfig();
  void PaintColourButtons();
  QString Text(const char* key) const;
  int ModelByte() const;
  bool KeyOnSeat(CUnitMeetLayoutCanDrag* seat, QKeyEvent* e);
  bool MoveSelectionTo(const std::vector<QRect>& rects,
                       const std::vector<CUnitMeetLayoutCanDrag*>& seats);
  void PostHallBackground();
  void ExportSeatFileAsked();
  void ImportSeatFileAsked();

  CPremeetHallContainerUI* container_ = nullptr;
  QPointer<CEditUI> addressEdit_;
  QPointer<CUnitMeetLayoutCanDrag> current_;
  bool filling_ = false;
  bool forwarding_ = false;
  bool snap_ = false;
  int gridSize_ = kDefaultGridSize;
  QUndoStack undo_;
  HallLayout committed_;
  CStatusNote* note_ = nullptr;  // owned by the window
  QString background_;           // the name posted with UM_HALL_BACKGROUND, alive until handled

  // A mouse gesture on a seat: its seats and their rectangles when it began.
  struct Gesture {
    QPointer<CUnitMeetLayoutCanDrag> seat;
    bool resizing = false;
    bool moved = false;
    QPoint startGlobal;
    std::vector<QPointer<CUnitMeetLayoutCanDrag>> seats;
    std::vector<QRect> startRects;
  } gesture_;
};
