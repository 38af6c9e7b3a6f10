#pragma once
// A container that places its children one after another downwards ("v"), rightwards ("h") or
// both downwards and rightwards ("vh", the default). Children are sized as the vertical and
// horizontal layouts size them (fixed sizes, min and max, the rest shared).
//
// Separators: "sepheight" / "sepwidth" (0 none; negative at the top / left edge, positive at the
// bottom / right edge) make an edge band that resizes the container when dragged: at once when
// "versepimm" / "horsepimm" is on, otherwise a translucent black bar shows the new edge and the
// size is taken when the drag ends.
#include "toolkit/CContainerUI.h"

#include <QPointer>

class CVerHorLayoutUI : public CContainerUI {
  Q_OBJECT
 public:
  enum class Layout { V, H, VH };

  explicit CVerHorLayoutUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("VerHorLayoutUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  bool AddAt(CControlUI* child, int index) override;
  bool Remove(CControlUI* child, bool destroy = true) override;

  Layout GetLayout() const { return layout_; }
  // "v", "h" or "vh"; false (nothing changes) for anything else.
  bool SetLayout(const QString& mode);
  int GetSepHeight() const { return sepHeight_; }
  int GetSepWidth() const { return sepWidth_; }
  void SetSepHeight(int px);
  void SetSepWidth(int px);
  bool IsVerSepImmediate() const { return verSepImm_; }
  bool IsHorSepImmediate() const { return horSepImm_; }
  void SetVerSepImmediate(bool on) { verSepImm_ = on; }
  void SetHorSepImmediate(bool on) { horSepImm_ = on; }

  // The separator bands in the container's coordinates (empty when there is none).
  QRect GetVerSepRect() const;
  QRect GetHorSepRect() const;
  // Places the children now.
  void ArrangeChildren();

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  enum class Drag { None, Vertical, Horizontal };
  void ScheduleOwnArrange();
  // The size the drag gives the container for a mouse point (parent coordinates).
  int DraggedSize(const QPoint& parentPos) const;
  void ShowTracker(const QPoint& parentPos);
  void HideTracker();

  Layout layout_ = Layout::VH;
  int sepHeight_ = 0, sepWidth_ = 0;
  bool verSepImm_ = false, horSepImm_ = false;
  bool ownArrangePending_ = false;
  Drag drag_ = Drag::None;
  QPoint dragStart_;     // parent coordinates
  QRect startGeometry_;  // the container's geometry when the drag began
  QPointer<QWidget> tracker_;
};
