#include "toolkit/CSkinWindow.h"

#include "toolkit/AccessibleWindow.h"
#include "toolkit/ControlAccessible.h"
#include "toolkit/CControlUI.h"
#include "toolkit/CSkinBuilder.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

namespace {
// Registered at start-up, so the number can't clash with other Qt events; event() relies on that
// for its static_cast.
const QEvent::Type kWindowMessage = QEvent::Type(QEvent::registerEventType());

class CWindowMessageEvent : public QEvent {
 public:
  CWindowMessageEvent(uint32_t m, uintptr_t w, intptr_t l)
      : QEvent(kWindowMessage), message(m), wParam(w), lParam(l) {}
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

// Widgets the operator works with: a press on them is never a caption drag.
bool IsInteractive(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         w->inherits("CListUI");
}
}  // namespace

CSkinWindow::CSkinWindow() : QWidget(nullptr) { InstallControlAccessibility(); }

CSkinWindow::~CSkinWindow() {
  // Ending the loop lets a ShowModal() still on the stack return; it then sees that the window is
  // gone and touches no member.
  destroying_ = true;
  if (loop_) loop_->quit();
}

QString CSkinWindow::GetSkinFolder() const { return CToolkit::SkinFolder(); }

void CSkinWindow::SetParentResource(std::shared_ptr<const CSkinResource> parent) {
  parentResource_ = std::move(parent);
  // Before Create() there is no resource yet; BuildFrom() attaches the stored parent then.
  if (resource_) resource_->SetParent(parentResource_);
}

void CSkinWindow::ReapplyTexts() {
  if (!resource_ || !root_) return;
  if (!titleAttr_.isEmpty()) setWindowTitle(resource_->ResolveText(titleAttr_));
  if (!accNameAttr_.isEmpty()) setAccessibleName(resource_->ResolveText(accNameAttr_));
  // Windows owned by this one (work windows, dialogs) are children too: each does its own.
  for (QWidget* w : findChildren<QWidget*>())
    if (CControlUI* c = CControlUI::FromWidget(w); c && FromWidget(w) == this)
      c->ReapplyTexts(*resource_);
  accessible::RelabelWindow(*this);
  OnLanguageChanged();
}

QString CSkinWindow::GetText(const QString& key) const {
  if (resource_) return resource_->GetText(key);
  return parentResource_ ? parentResource_->GetText(key) : QString();
}

bool CSkinWindow::Create(QWidget* owner, const QString& title, WindowKind kind) {
  const QString file = GetSkinFile();
  const QString path = QDir(GetSkinFolder()).filePath(file);
  QString error;
  auto res = file.isEmpty() ? nullptr : CSkinResource::Load(path, &error);
  if (!res) {
    CToolkit::FailOnSkin(file.isEmpty() ? QStringLiteral("(none)") : path,
                         error.isEmpty() ? QStringLiteral("no skin file given") : error);
    return false;
  }
  return BuildFrom(std::move(res), owner, title, kind);
}

bool CSkinWindow::CreateFromXml(const QByteArray& xml, QWidget* owner, const QString& title,
                                WindowKind kind) {
  QString error;
  const QString name = GetSkinFile().isEmpty() ? QStringLiteral("inline.xml") : GetSkinFile();
  auto res = CSkinResource::Parse(xml, name, &error);
  if (!res) {
    CToolkit::FailOnSkin(name, error);
    return false;
  }
  return BuildFrom(std::move(res), owner, title, kind);
}

bool CSkinWindow::BuildFrom(std::shared_ptr<CSkinResource> res, QWidget* owner,
                            const QString& title, WindowKind kind) {
  if (root_) return false;  // built once
  res->SetParent(parentResource_);
  resource_ = std::move(res);
  kind_ = kind;
  const CSkinNode& win = resource_->Root();
  const bool native =
      win.Attr(QStringLiteral("frame")).compare(QLatin1String("native"), Qt::CaseInsensitive) == 0;
  Qt::WindowFlags flags = kind == WindowKind::Frame ? Qt::Window : Qt::Dialog;
  if (!native) flags |= Qt::FramelessWindowHint;
  setParent(owner, flags);
  if (title.isEmpty()) titleAttr_ = win.Attr(QStringLiteral("title"));
  setWindowTitle(title.isEmpty() ? resource_->ResolveText(titleAttr_) : title);
  // A window without a title (a dialog drawn with its own caption) is still named for screen
  // readers: "accname" on the Window.
  accNameAttr_ = win.Attr(QStringLiteral("accname"));
  const QString accName = resource_->ResolveText(accNameAttr_);
  if (!accName.isEmpty()) setAccessibleName(accName);
  setProperty("zelWindow", QFileInfo(resource_->FileName()).completeBaseName());
  setProperty("zelKind", kind == WindowKind::Frame   ? "frame"
                         : kind == WindowKind::Popup ? "popup"
                                                     : "dialog");
  ApplyWindowAttributes();
  if (auto f = resource_->DefaultFont()) setFont(*f);
  // The window itself holds the focus until the operator tabs into the controls, so no control
  // shows a focus frame it was never given (and keys reach the window first).
  setFocusPolicy(Qt::StrongFocus);

  CControlUI::BeginStyleBatch();
  CSkinBuilder builder(*resource_, this, this);
  CControlUI* root = builder.BuildRoot();
  if (root) {
    root->GetWidget()->setParent(this);
    root->GetWidget()->setVisible(true);
    const QString bkAttr = win.Attr(QStringLiteral("bkcolor"));
    const QColor bk = skinattr::ToColor(bkAttr);
    if (bk.isValid() && !root->GetBkColor().isValid()) {
      root->SetBkColor(bk);
      if (skinattr::IsThemedColor(QStringLiteral("bkcolor"), bkAttr))
        root->RememberThemedAttribute(QStringLiteral("bkcolor"), bkAttr);
    }
  }
  root_ = root;
  CControlUI::EndStyleBatch();
  if (!root_) {
    CToolkit::FailOnSkin(resource_->FileName(), QStringLiteral("the skin has no controls"));
    return false;
  }
  resize(initSize_.isValid() && !initSize_.isEmpty() ? initSize_ : QSize(640, 480));
  root_->GetWidget()->setGeometry(rect());
  for (QWidget* w : findChildren<QWidget*>())
    if (CControlUI* c = CControlUI::FromWidget(w)) c->DoInit();
  accessible::PrepareWindow(*this);
  wasMaximized_ = isMaximized();
  UpdateMaxRestoreButtons();
  QPointer<CSkinWindow> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self && !self->destroying_) self->SendNotify(nullptr, QStringLiteral("windowinit"));
      },
      Qt::QueuedConnection);
  return true;
}

void CSkinWindow::ApplyWindowAttributes() {
  const CSkinNode& win = resource_->Root();
  initSize_ = skinattr::ToSize(win.Attr(QStringLiteral("size"), QStringLiteral("640,480")));
  const QSize mn = skinattr::ToSize(win.Attr(QStringLiteral("mininfo")));
  // One positive side is enough for a minimum, since 0 sets no lower limit. A maximum of 0 would
  // collapse that side, so the next check needs both.
  if (mn.width() > 0 || mn.height() > 0) setMinimumSize(mn);
  const QSize mx = skinattr::ToSize(win.Attr(QStringLiteral("maxinfo")));
  if (mx.width() > 0 && mx.height() > 0) setMaximumSize(mx);
  const QMargins cap = skinattr::ToMargins(win.Attr(QStringLiteral("caption")));
  caption_ = QRect(cap.left(), cap.top(), -cap.right(), cap.bottom());  // r = inset from right
  sizeBox_ = skinattr::ToMargins(win.Attr(QStringLiteral("sizebox")));
  roundCorner_ = skinattr::ToSize(win.Attr(QStringLiteral("roundcorner")));
}

QRect CSkinWindow::GetCaptionRect() const {
  // Stored as left, top, right inset (negated width) and bottom.
  const int l = caption_.x(), t = caption_.y(), rInset = -caption_.width(), b = caption_.height();
  // A bottom that is not below the top means there is no caption area, hence no dragging.
  if (b <= t) return {};
  // The corners are inclusive, hence the -1. With left 0, top 0, right inset 100 and bottom 30, a
  // window 640 wide gets x 0 to 539 and y 0 to 29.
  return QRect(QPoint(l, t), QPoint(width() - rInset - 1, b - 1));
}

bool CSkinWindow::IsCaptionPoint(const QPoint& pos) const {
  if (!GetCaptionRect().contains(pos)) return false;
  // Checks the widget under the point and all its ancestors up to the window, since the hit may be
  // a plain part inside a button or list.
  for (const QWidget* w = childAt(pos); w && w != this; w = w->parentWidget())
    if (IsInteractive(w)) return false;
  return true;
}

CControlUI* CSkinWindow::FindControl(const QString& name) const {
  if (name.isEmpty() || !root_) return nullptr;
  if (root_->GetName() == name) return root_;
  // Windows look their controls up all the time: remember hits, and check them on use (a
  // control may have been renamed, moved or deleted since).
  if (auto it = found_.constFind(name); it != found_.constEnd()) {
    // A remembered widget counts if it still exists, still has this name and still sits in this
    // window. Otherwise the entry is dropped and the full search runs again.
    QWidget* w = it.value().data();
    if (w && w->objectName() == name && FromWidget(w) == this)
      if (CControlUI* c = CControlUI::FromWidget(w)) return c;
    found_.erase(it);
  }
  // Plain widgets with the same name are passed over. Misses are not remembered, so a control
  // added later can be found.
  for (QWidget* w : findChildren<QWidget*>(name))
    if (CControlUI* c = CControlUI::FromWidget(w)) {
      found_.insert(name, w);
      return c;
    }
  return nullptr;
}

void CSkinWindow::ApplyStyle(CControlUI* control, const QString& tag) const {
  if (!control) return;
  if (resource_)
    CSkinBuilder::ApplyStyle(control, *resource_, tag);
  else if (parentResource_)
    CSkinBuilder::ApplyStyle(control, *parentResource_, tag);
}

QButtonGroup* CSkinWindow::GetOptionGroup(const QString& group) {
  // A reference into the map, so the new group is stored under its name and later calls return the
  // same one. The window owns the groups.
  QButtonGroup*& g = groups_[group];
  if (!g) {
    g = new QButtonGroup(this);
    g->setExclusive(true);
  }
  return g;
}

void CSkinWindow::ShowWindow(bool show, bool takeFocus) {
  if (!show) {
    hide();
    return;
  }
  // show() alone would leave a minimized window minimized.
  if (isMinimized())
    showNormal();
  else
    QWidget::show();
  if (takeFocus) {
    raise();
    activateWindow();
    // Keeps the focus where it was inside the window, and takes it for the window itself if no
    // widget had it.
    if (!focusWidget()) setFocus(Qt::ActiveWindowFocusReason);
  }
}

int CSkinWindow::ShowModal() {
  if (!IsCreated()) return -1;
  // A window closed beforehand returns its code at once instead of being shown again.
  if (closed_) return closeCode_;
  // Qt applies modality when a window is shown, so this must precede ShowWindow().
  setWindowModality(Qt::ApplicationModal);
  ShowWindow(true, true);
  QEventLoop loop;
  loop_ = &loop;
  // The window may be deleted while the loop runs. After exec() no member may be read until this
  // pointer has been checked.
  QPointer<CSkinWindow> self(this);
  // A Close() that came while showing ended nothing yet: end now.
  if (closed_) QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  loop.exec(QEventLoop::DialogExec);
  if (!self) return -1;
  // The loop is a local variable, so a pointer left behind would dangle.
  loop_ = nullptr;
  return closeCode_;
}

void CSkinWindow::Close(int code) {
  // The first code stands: Close(IDOK) followed by Close(IDCANCEL) still returns IDOK.
  if (closed_) return;
  closed_ = true;
  closeCode_ = code;
  hide();
  if (loop_) loop_->quit();
  QPointer<CSkinWindow> self(this);
  // OnFinalMessage() is queued so that the handler that called Close() can finish first, which
  // matters if an override deletes the window.
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) self->OnFinalMessage();
      },
      Qt::QueuedConnection);
}

void CSkinWindow::ShowMaximizedOnScreen() {
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    setGeometry(s->availableGeometry());
  showMaximized();
}

void CSkinWindow::CenterWindow() {
  QRect area;
  if (QWidget* owner = parentWidget(); owner && owner->isVisible())
    area = owner->frameGeometry();
  else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    area = s->availableGeometry();
  if (area.isEmpty()) return;
  QRect g = frameGeometry();
  // With an owner frame of 800x600 at (100,100), the centre is (499,399), and a 400x300 window
  // lands at (300,250). The frame is used throughout because move() positions the frame, not the
  // client area.
  g.moveCenter(area.center());
  move(g.topLeft());
}

void CSkinWindow::SetTopmost(bool on) {
  // Changing a window flag makes Qt hide the window, so the earlier visibility is recorded and
  // restored.
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (visible) QWidget::show();
}

bool CSkinWindow::IsTopmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void CSkinWindow::Destroy() {
  if (destroying_) return;
  // Set before OnDestroy(), so a nested Destroy() returns at once and posted messages are dropped
  // until the deletion.
  destroying_ = true;
  OnDestroy();
  hide();
  if (loop_) loop_->quit();
  // Deletion waits for the event loop, so callers still on the stack can return into a live
  // object.
  deleteLater();
}

const CNotifyMap& CSkinWindow::StaticNotifyMap() {
  static const CNotifyMap map(
      nullptr, {
                   CNotifyMap::Entry{QStringLiteral("click"), QString(),
                                     [](CSkinWindow& w, TNotifyUI& m) { w.OnClick(m); }},
               });
  return map;
}

void CSkinWindow::Notify(TNotifyUI& msg) { DispatchNotify(msg); }

// The result says that an entry was found and its handler called, not what the handler did.
bool CSkinWindow::DispatchNotify(TNotifyUI& msg) {
  const CNotifyMap::Entry* e = GetNotifyMap().Find(msg);
  if (!e) return false;
  e->handler(*this, msg);
  return true;
}

// The names are fixed conventions between skin and code; clicks from other senders are ignored
// here.
void CSkinWindow::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("closebtn"))
    Close(IDCANCEL);
  else if (n == QLatin1String("minbtn"))
    OnSysCommand(SysCommand::Minimize);
  else if (n == QLatin1String("maxbtn"))
    OnSysCommand(SysCommand::Maximize);
  else if (n == QLatin1String("restorebtn"))
    OnSysCommand(SysCommand::Restore);
}

// Runs the handler before returning. The message lives on this stack frame, so a handler must not
// keep a pointer to it. The mouse position is in window coordinates.
void CSkinWindow::SendNotify(CControlUI* sender, const QString& type, uintptr_t wParam,
                             intptr_t lParam) {
  TNotifyUI msg;
  msg.sType = type;
  msg.pSender = sender;
  msg.sSenderName = sender ? sender->GetName() : QString();
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.ptMouse = mapFromGlobal(QCursor::pos());
  msg.timestamp = QDateTime::currentMSecsSinceEpoch();
  Notify(msg);
}

void CSkinWindow::PostMessage(CSkinWindow* target, uint32_t message, uintptr_t wParam,
                              intptr_t lParam) {
  if (!target) return;
  // Qt takes ownership of the event and discards it if the target is deleted first.
  QCoreApplication::postEvent(target, new CWindowMessageEvent(message, wParam, lParam));
}

void CSkinWindow::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  PostMessage(this, message, wParam, lParam);
}

// Calls the handler directly and returns its answer, unlike PostMessage(), which goes through the
// event queue and gives none.
bool CSkinWindow::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return HandleCustomMessage(message, wParam, lParam);
}

// Starts with the widget itself, so a window finds itself rather than its owner. A top-level
// widget that is no skin window resolves to its nearest skin window owner.
CSkinWindow* CSkinWindow::FromWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (auto* win = dynamic_cast<const CSkinWindow*>(w)) return const_cast<CSkinWindow*>(win);
  return nullptr;
}

bool CSkinWindow::HandleCustomMessage(uint32_t, uintptr_t, intptr_t) { return false; }

void CSkinWindow::OnSysCommand(SysCommand cmd) {
  switch (cmd) {
    case SysCommand::Close:
      Close(IDCANCEL);
      return;
    case SysCommand::Minimize:
      showMinimized();
      break;
    case SysCommand::Maximize:
      showMaximized();
      break;
    case SysCommand::Restore:
      showNormal();
      break;
  }
  // changeEvent() may already have seen this change. Both places compare with wasMaximized_ and
  // update it before the call, so one change is reported once.
  if (isMaximized() != wasMaximized_) {
    wasMaximized_ = isMaximized();
    OnMaximizedChanged(wasMaximized_);
  }
}

bool CSkinWindow::ResponseDefaultKeyEvent(int key) {
  if (key == Qt::Key_Escape) {
    Close(IDCANCEL);
    return true;
  }
  // Enter counts as handled without doing anything, so keyPressEvent() doesn't pass it on.
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void CSkinWindow::OnMaximizedChanged(bool) { UpdateMaxRestoreButtons(); }

void CSkinWindow::UpdateMaxRestoreButtons() {
  if (destroying_) return;
  const bool max = isMaximized();
  // At most one of the pair is shown; a skin may leave out either button.
  if (CControlUI* b = FindControl(QStringLiteral("maxbtn"))) b->SetVisible(!max);
  if (CControlUI* b = FindControl(QStringLiteral("restorebtn"))) b->SetVisible(max);
}

bool CSkinWindow::event(QEvent* e) {
  if (e->type() == kWindowMessage) {
    auto* m = static_cast<CWindowMessageEvent*>(e);
    // Messages for a window being destroyed are swallowed, not passed on to QWidget.
    if (!destroying_) HandleCustomMessage(m->message, m->wParam, m->lParam);
    return true;
  }
  return QWidget::event(e);
}

void CSkinWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (root_) root_->GetWidget()->setGeometry(rect());
  // The mask is in pixels of the current size, so each resize needs a new one.
  UpdateMask();
}

void CSkinWindow::UpdateMask() {
  if (roundCorner_.width() <= 0 || roundCorner_.height() <= 0) return;
  // A window filling the screen gets square corners, so a mask left from its normal size must go.
  if (isMaximized() || isFullScreen()) {
    clearMask();
    return;
  }
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), roundCorner_.width(), roundCorner_.height());
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void CSkinWindow::keyPressEvent(QKeyEvent* e) {
  if (ResponseDefaultKeyEvent(e->key())) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Neighbouring edges combine into a corner. With a width of 640 and left and right borders of 4, x
// 0 to 3 is the left edge and 636 to 639 the right. A maximized window or an all-zero size box has
// no edges.
Qt::Edges CSkinWindow::EdgesAt(const QPoint& p) const {
  Qt::Edges edges;
  if (sizeBox_.isNull() || isMaximized()) return edges;
  if (p.x() < sizeBox_.left()) edges |= Qt::LeftEdge;
  if (p.x() >= width() - sizeBox_.right()) edges |= Qt::RightEdge;
  if (p.y() < sizeBox_.top()) edges |= Qt::TopEdge;
  if (p.y() >= height() - sizeBox_.bottom()) edges |= Qt::BottomEdge;
  return edges;
}

void CSkinWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  const QPoint pos = e->position().toPoint();
  // Edges are tested before the caption because the two overlap at the top. If the system refuses
  // the resize, the press can still start a move.
  if (const Qt::Edges edges = EdgesAt(pos); edges && windowHandle()) {
    if (windowHandle()->startSystemResize(edges)) return;
  }
  if (!IsCaptionPoint(pos)) return QWidget::mousePressEvent(e);
  if (isMaximized()) return;
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  // Platforms without a system move (offscreen, some X servers): move by hand.
  dragging_ = true;
  // Measured from the frame's corner, as move() expects: a press at (500,210) on a frame at
  // (450,200) stores (50,10), and a pointer at (520,240) then puts the frame at (470,230).
  dragOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
  e->accept();
}

void CSkinWindow::mouseMoveEvent(QMouseEvent* e) {
  // The button is checked too, so a missed release doesn't leave the window stuck to the pointer.
  if (dragging_ && (e->buttons() & Qt::LeftButton)) {
    move(e->globalPosition().toPoint() - dragOffset_);
    e->accept();
    return;
  }
  QWidget::mouseMoveEvent(e);
}

void CSkinWindow::mouseReleaseEvent(QMouseEvent* e) {
  dragging_ = false;
  QWidget::mouseReleaseEvent(e);
}

void CSkinWindow::mouseDoubleClickEvent(QMouseEvent* e) {
  // Windows whose skin has no "maxbtn" can't be maximized by a double click. FindControl() also
  // finds the button while it is hidden, so restoring works.
  if (e->button() == Qt::LeftButton && IsCaptionPoint(e->position().toPoint()) &&
      FindControl(QStringLiteral("maxbtn"))) {
    OnSysCommand(isMaximized() ? SysCommand::Restore : SysCommand::Maximize);
    return;
  }
  QWidget::mouseDoubleClickEvent(e);
}

void CSkinWindow::closeEvent(QCloseEvent* e) {
  // The window manager's close button is the close command; the window decides.
  if (destroying_ || closed_) return e->accept();
  // The event is refused and the command sent instead. Close() hides the window, and a later close
  // event is accepted because closed_ is set by then.
  e->ignore();
  OnSysCommand(SysCommand::Close);
}

void CSkinWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Catches state changes made by the window manager as well as those from OnSysCommand().
  if (e->type() == QEvent::WindowStateChange && isMaximized() != wasMaximized_) {
    wasMaximized_ = isMaximized();
    OnMaximizedChanged(wasMaximized_);
    UpdateMask();
  }
}

void CSkinWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A control that already had the focus keeps it when the window is shown again.
  if (!focusWidget() || focusWidget() == this) setFocus(Qt::ActiveWindowFocusReason);
}
