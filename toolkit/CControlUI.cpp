/*
 * Gives skin controls their common behaviour on top of whatever QWidget GetWidget() returns:
 * names, layout hints, style, pictures, timers and notifications. Skin text enters through
 * SetAttribute, is parsed by the skinattr helpers and lands in the setters. Layout setters post a
 * LayoutRequest upwards, colour and font setters rebuild the stylesheet in UpdateStyle, and
 * picture setters ask for a repaint. Between BeginStyleBatch and EndStyleBatch stylesheet work
 * waits in a set shared by the controls, so the two calls must be paired. These shared variables
 * have no locking and belong to the GUI thread, like the widgets.
 */
#include "toolkit/CControlUI.h"

#include "toolkit/CContainerUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <QtWidgets/qdrawutil.h>
#include <set>

namespace {
// Ids start at 1 because a styleId_ of 0 means the control has not been given one yet.
int g_nextStyleId = 1;
// A depth and not a flag, so batches can nest; the queued work runs when the outermost one ends.
int g_batchDepth = 0;
// Being a set, it restyles a control once however many of its colours were changed during the
// batch.
std::set<CControlUI*> g_pendingStyle;

// Alpha is written as 0 to 255 like the other channels: the skin colour #80FF0000 becomes
// rgba(255,0,0,128).
QString ColorCss(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alpha());
}
}  // namespace

CControlUI::CControlUI() = default;

// EndStyleBatch calls UpdateStyle through the stored pointers, so a control destroyed while a
// batch is open has to leave the set here.
CControlUI::~CControlUI() {
  // The widget part still exists here but must not be reached through GetWidget(); the timers
  // are children of the widget and go with it.
  g_pendingStyle.erase(this);
}

// CControlUI is not a QObject, so this is a cross-cast that needs the complete object's run-time
// type; a null pointer gives null.
CControlUI* CControlUI::FromWidget(QObject* widget) { return dynamic_cast<CControlUI*>(widget); }

QString CControlUI::GetClass() const { return QStringLiteral("ControlUI"); }

void* CControlUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Control")) return this;
  return nullptr;
}

QString CControlUI::GetName() const { return GetWidget()->objectName(); }
void CControlUI::SetName(const QString& name) { GetWidget()->setObjectName(name); }
// The base has no caption to draw, so it keeps the text in the widget's window icon text. A
// subclass with a real caption should override both methods, since TextAttributeValue compares
// what GetText returns.
QString CControlUI::GetText() const { return GetWidget()->windowIconText(); }
void CControlUI::SetText(const QString& text) { GetWidget()->setWindowIconText(text); }
QString CControlUI::GetToolTip() const { return GetWidget()->toolTip(); }
void CControlUI::SetToolTip(const QString& text) {
  GetWidget()->setToolTip(text);
  RefreshAccessibleName();
}

void CControlUI::SetAccName(const QString& name) {
  accName_ = name;
  RefreshAccessibleName();
}

void CControlUI::SetLabelName(const QString& text) {
  labelName_ = text;
  RefreshAccessibleName();
}

// Takes the first non-empty source in the order accname, label, tooltip, and writes an empty name
// where Qt should read the widget's own text. The setters for these sources call it again, so the
// order in which they are set does not matter.
void CControlUI::RefreshAccessibleName() {
  QWidget* w = GetWidget();
  QString name = accName_;
  if (name.isEmpty()) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      // A label says what it shows (Qt reads its text, and its tooltip as the description);
      // only a label with nothing to show, a picture, is named by its tooltip.
      if (label->text().isEmpty()) name = w->toolTip();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
               button == nullptr || button->text().isEmpty()) {
      // A button's caption is its name already; Qt reads it itself and follows every change.
      // Any other control is named by the label beside it; a tooltip (also read as the
      // description) names a control that has nothing else.
      name = labelName_;
      if (name.isEmpty()) name = w->toolTip();
    }
  }
  if (w->accessibleName() != name) w->setAccessibleName(name);
}

bool CControlUI::IsVisible() const { return !GetWidget()->isHidden(); }

// The wish is stored before the early return, so wantVisible_ is right even when the widget is
// already in that state. isHidden() looks at the widget's own flag, so the test also holds while a
// parent is hidden.
void CControlUI::SetVisible(bool visible) {
  wantVisible_ = visible;
  QWidget* w = GetWidget();
  if (w->isHidden() == !visible) return;
  w->setVisible(visible);
  NeedParentUpdate();
}

bool CControlUI::IsEnabled() const { return GetWidget()->isEnabled(); }
void CControlUI::SetEnabled(bool enabled) { GetWidget()->setEnabled(enabled); }
void CControlUI::SetFocus() { GetWidget()->setFocus(Qt::OtherFocusReason); }

// Takes the larger of the skin's width and the size hint: with a width of 80, a hint of 104 gives
// 104 and a hint of 60 gives 80.
void CControlUI::FitWidthToText() {
  if (!autoWidth_) return;
  QWidget* w = GetWidget();
  // The stylesheet can change font and borders, so it has to be applied before the size hint is
  // read.
  w->ensurePolished();
  const int natural = w->sizeHint().width();
  // Posts a new layout only when the result differs, so repeated calls with the same text cost the
  // parent nothing.
  if (std::max(skinWidth_, natural) != fixedWidth_) SetFixedWidth(std::max(skinWidth_, natural));
}

// Negative values become 0, which the containers read as not fixed. The other size setters clamp
// the same way.
void CControlUI::SetFixedWidth(int width) {
  fixedWidth_ = std::max(0, width);
  NeedParentUpdate();
}
void CControlUI::SetFixedHeight(int height) {
  fixedHeight_ = std::max(0, height);
  NeedParentUpdate();
}
void CControlUI::SetMinWidth(int v) {
  minWidth_ = std::max(0, v);
  NeedParentUpdate();
}
void CControlUI::SetMinHeight(int v) {
  minHeight_ = std::max(0, v);
  NeedParentUpdate();
}
void CControlUI::SetMaxWidth(int v) {
  maxWidth_ = std::max(0, v);
  NeedParentUpdate();
}
void CControlUI::SetMaxHeight(int v) {
  maxHeight_ = std::max(0, v);
  NeedParentUpdate();
}
void CControlUI::SetPadding(const QMargins& padding) {
  padding_ = padding;
  NeedParentUpdate();
}
void CControlUI::SetFloat(bool on) {
  float_ = on;
  NeedParentUpdate();
}
void CControlUI::SetFloatPos(const QRect& pos) {
  floatPos_ = pos;
  NeedParentUpdate();
}

// The window test comes before the control test, so the search ends at the window and cannot reach
// a control outside it.
CControlUI* CControlUI::GetParent() const {
  for (QWidget* p = GetWidget()->parentWidget(); p; p = p->parentWidget()) {
    if (dynamic_cast<CSkinWindow*>(p)) return nullptr;
    if (CControlUI* c = FromWidget(p)) return c;
  }
  return nullptr;
}

// Does nothing for a widget with no parent yet. As the event is posted, several hints set in a row
// are all stored before the parent handles it.
void CControlUI::NeedParentUpdate() {
  QWidget* p = GetWidget()->parentWidget();
  // Post to the nearest control above; compressed by Qt, handled by containers and lists.
  while (p && !FromWidget(p) && !dynamic_cast<CSkinWindow*>(p)) p = p->parentWidget();
  if (p) QCoreApplication::postEvent(p, new QEvent(QEvent::LayoutRequest));
}

void CControlUI::SetRole(const QString& role) {
  QWidget* w = GetWidget();
  // A re-polish runs the whole stylesheet over the widget: only for a role that changes.
  const QVariant old = w->property("zelRole");
  // isValid() tells a role that was never set from one set to an empty string, so a first empty
  // role is still stored.
  if (old.isValid() && old.toString() == role) return;
  w->setProperty("zelRole", role);
  // A widget not yet polished takes the role at its first polish; one polished before (a
  // window hidden for a while, as the main window is during the login) needs it now, or it
  // keeps the old role's look when it shows again.
  if (g_batchDepth == 0 && w->testAttribute(Qt::WA_WState_Polished)) {
    w->style()->unpolish(w);
    w->style()->polish(w);
  }
}

QString CControlUI::GetRole() const { return GetWidget()->property("zelRole").toString(); }

void CControlUI::SetBkColor(const QColor& c) {
  bkColor_ = c;
  UpdateStyle();
}
void CControlUI::SetTextColor(const QColor& c) {
  textColor_ = c;
  UpdateStyle();
}
// Pictures are painted and are not part of the stylesheet, so a repaint is enough and UpdateStyle
// is not needed.
void CControlUI::SetBkImage(const QString& desc) {
  bkImage_ = desc;
  Invalidate();
}
void CControlUI::SetForeImage(const QString& desc) {
  foreImage_ = desc;
  Invalidate();
}
void CControlUI::SetFontId(int id) {
  fontId_ = id;
  UpdateStyle();
}
void CControlUI::Invalidate() { GetWidget()->update(); }

void CControlUI::BeginStyleBatch() { ++g_batchDepth; }

// An end without a begin is ignored. The depth is already 0 when the loop runs, so UpdateStyle now
// writes the stylesheet instead of queuing the control again.
void CControlUI::EndStyleBatch() {
  if (g_batchDepth > 0 && --g_batchDepth == 0) {
    // The set is moved out first, so a batch opened from within the loop fills a fresh set and not
    // the one being walked.
    auto pending = std::move(g_pendingStyle);
    g_pendingStyle.clear();
    for (CControlUI* c : pending) c->UpdateStyle();
  }
}

void CControlUI::RememberThemedAttribute(const QString& name, const QString& value) {
  themedAttributes_[name] = value;
}

// Walks a copy, because SetAttribute is virtual and an override may remember attributes while the
// loop runs.
void CControlUI::ReapplyThemedAttributes() {
  const auto attrs = themedAttributes_;
  for (const auto& [name, value] : attrs) SetAttribute(name, value);
}

// The key is lower-cased because skin names are matched without regard to case, and
// TextAttributeValue compares against lower-case names.
void CControlUI::RememberTextAttribute(const QString& name, const QString& raw,
                                       const QString& shown) {
  textAttributes_[name.toLower()] = {raw, shown};
}

QString CControlUI::RememberedTextAttribute(const QString& name) const {
  const auto it = textAttributes_.find(name.toLower());
  return it == textAttributes_.end() ? QString() : it->second.raw;
}

QString CControlUI::TextAttributeValue(const QString& name) const {
  if (name == QLatin1String("text")) return GetText();
  if (name == QLatin1String("tooltip")) return GetToolTip();
  if (name == QLatin1String("accname")) return GetAccName();
  return {};
}

// If "@a" was shown as "Open" and code has since set "Save", the two differ and "Save" stays. If
// the control still shows "Open", the key is resolved again and the new text goes through
// SetAttribute.
void CControlUI::ReapplyTexts(const CSkinResource& resource) {
  for (auto& [name, t] : textAttributes_) {
    const QString now = TextAttributeValue(name);
    // Null means the value is unknown and the text is set anyway; an empty but non-null text
    // counts as a real value and is compared.
    if (!now.isNull() && now != t.shown) continue;
    const QString shown = resource.ResolveTextList(t.raw);
    if (shown == t.shown) continue;
    // Stored before it is set, so the next language switch compares with the text now on the
    // control.
    t.shown = shown;
    SetAttribute(name, shown);
  }
}

// Rebuilds the whole stylesheet from the stored fields each time, so any setter can call it in any
// order. Invalid colours, a zero border and a negative font id add no declaration, which leaves
// those properties to the outer stylesheets.
void CControlUI::UpdateStyle() {
  if (g_batchDepth > 0) {
    g_pendingStyle.insert(this);
    return;
  }
  QString decl;
  // The second colour counts only together with the first: both give a top-to-bottom gradient, the
  // first alone a flat background.
  if (bkColor_.isValid() && bkColor2_.isValid())
    decl += QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);")
                .arg(ColorCss(bkColor_), ColorCss(bkColor2_));
  else if (bkColor_.isValid())
    decl += QStringLiteral("background-color:%1;").arg(ColorCss(bkColor_));
  if (textColor_.isValid()) decl += QStringLiteral("color:%1;").arg(ColorCss(textColor_));
  if (borderSize_ > 0 && borderColor_.isValid())
    decl += QStringLiteral("border:%1px solid %2;").arg(borderSize_).arg(ColorCss(borderColor_));
  if (borderRound_.width() > 0)
    decl += QStringLiteral("border-radius:%1px;").arg(borderRound_.width());
  // Needs a window with a resource. A control styled before it has one gets no font declarations
  // until UpdateStyle runs again.
  if (fontId_ >= 0) {
    CSkinWindow* win = GetWindow();
    if (win && win->GetResource()) {
      if (auto f = win->GetResource()->GetFont(fontId_)) {
        if (!f->family().isEmpty()) decl += QStringLiteral("font-family:\"%1\";").arg(f->family());
        // A QFont sized in points reports a pixel size of -1, so the size is written only when it
        // is positive.
        if (f->pixelSize() > 0) decl += QStringLiteral("font-size:%1px;").arg(f->pixelSize());
        decl += QStringLiteral("font-weight:%1;").arg(f->bold() ? 600 : 400);
        if (f->italic()) decl += QStringLiteral("font-style:italic;");
        if (f->underline()) decl += QStringLiteral("text-decoration:underline;");
      }
    }
  }
  decl += ExtraStyle();
  QString extra = ExtraStyleRules();
  QWidget* w = GetWidget();
  if (decl.isEmpty() && extra.isEmpty() && !hotBkColor_.isValid() && !pushedBkColor_.isValid() &&
      !hotTextColor_.isValid() && !disabledTextColor_.isValid()) {
    // A control that never had a sheet of its own is left alone, which spares it a needless
    // restyle.
    if (hadStyle_) w->setStyleSheet(QString());
    hadStyle_ = false;
    return;
  }
  // The property must be on the widget before the sheet is set, because the selector below matches
  // on it.
  if (styleId_ == 0) {
    styleId_ = g_nextStyleId++;
    w->setProperty("zelSid", styleId_);
  }
  // A widget's stylesheet also applies to its children. Matching the unique id keeps these rules
  // on this control, so a panel's border does not appear on everything inside it.
  const QString sel = QStringLiteral("*[zelSid=\"%1\"]").arg(styleId_);
  QString css;
  if (!decl.isEmpty()) css += sel + QStringLiteral("{") + decl + QStringLiteral("}");
  // The order of the state rules matters: the selectors weigh the same, so a later one wins. A
  // pressed control is also hovered, and takes the pressed background because that rule follows.
  if (hotBkColor_.isValid() || hotTextColor_.isValid()) {
    css += sel + QStringLiteral(":hover{");
    if (hotBkColor_.isValid())
      css += QStringLiteral("background-color:%1;").arg(ColorCss(hotBkColor_));
    if (hotTextColor_.isValid()) css += QStringLiteral("color:%1;").arg(ColorCss(hotTextColor_));
    css += QStringLiteral("}");
  }
  if (pushedBkColor_.isValid())
    css += sel + QStringLiteral(":pressed{background-color:%1;}").arg(ColorCss(pushedBkColor_));
  if (disabledTextColor_.isValid())
    css += sel + QStringLiteral(":disabled{color:%1;}").arg(ColorCss(disabledTextColor_));
  // arg() replaces each "%1" in the subclass's rules, so one string can hold several rules for
  // this control.
  if (!extra.isEmpty()) css += extra.arg(sel);
  w->setStyleSheet(css);
  hadStyle_ = true;
}

// Names match in any case, and false is returned for an unknown one. Values are not checked: a
// malformed number falls back to 0 (the font to -1) and a malformed colour becomes invalid, which
// removes it from the style.
bool CControlUI::SetAttribute(const QString& name, const QString& value) {
  using namespace skinattr;
  const QString n = name.toLower();
  if (n == QLatin1String("name"))
    SetName(value);
  else if (n == QLatin1String("text"))
    SetText(value);
  else if (n == QLatin1String("tooltip"))
    SetToolTip(value);
  else if (n == QLatin1String("accname"))
    SetAccName(value);
  else if (n == QLatin1String("direction")) {
    // "ltr" keeps a control left to right in a right-to-left interface (a seat map: the hall
    // is the hall); "rtl" the other way round; anything else follows the application.
    if (value.compare(QLatin1String("ltr"), Qt::CaseInsensitive) == 0)
      GetWidget()->setLayoutDirection(Qt::LeftToRight);
    else if (value.compare(QLatin1String("rtl"), Qt::CaseInsensitive) == 0)
      GetWidget()->setLayoutDirection(Qt::RightToLeft);
    else
      GetWidget()->unsetLayoutDirection();
  } else if (n == QLatin1String("labelledby"))
    labelledBy_ = value;
  else if (n == QLatin1String("for"))
    labelFor_ = value;
  else if (n == QLatin1String("userdata"))
    SetUserData(value);
  else if (n == QLatin1String("tag"))
    SetTag(uintptr_t(ToInt(value)));
  else if (n == QLatin1String("width")) {
    // The skin's width is kept apart from the fixed width, which FitWidthToText may raise. Both
    // attributes end in that call, so "width" and "autowidth" can come in either order.
    skinWidth_ = ToInt(value);
    SetFixedWidth(skinWidth_);
    FitWidthToText();
  } else if (n == QLatin1String("autowidth")) {
    autoWidth_ = ToBool(value);
    FitWidthToText();
  } else if (n == QLatin1String("height"))
    SetFixedHeight(ToInt(value));
  else if (n == QLatin1String("minwidth"))
    SetMinWidth(ToInt(value));
  else if (n == QLatin1String("minheight"))
    SetMinHeight(ToInt(value));
  else if (n == QLatin1String("maxwidth"))
    SetMaxWidth(ToInt(value));
  else if (n == QLatin1String("maxheight"))
    SetMaxHeight(ToInt(value));
  else if (n == QLatin1String("padding"))
    SetPadding(ToMargins(value));
  else if (n == QLatin1String("float"))
    SetFloat(ToBool(value));
  else if (n == QLatin1String("pos")) {
    // Stores the position only; whether the control floats is decided by the separate "float"
    // attribute.
    SetFloatPos(ToRect(value));
  } else if (n == QLatin1String("visible"))
    SetVisible(ToBool(value));
  else if (n == QLatin1String("enabled"))
    SetEnabled(ToBool(value));
  else if (n == QLatin1String("role"))
    SetRole(value);
  else if (n == QLatin1String("bkcolor"))
    SetBkColor(ToColor(value));
  else if (n == QLatin1String("bkcolor2")) {
    bkColor2_ = ToColor(value);
    UpdateStyle();
  } else if (n == QLatin1String("textcolor"))
    SetTextColor(ToColor(value));
  else if (n == QLatin1String("disabledtextcolor")) {
    disabledTextColor_ = ToColor(value);
    UpdateStyle();
  } else if (n == QLatin1String("hottextcolor")) {
    hotTextColor_ = ToColor(value);
    UpdateStyle();
  } else if (n == QLatin1String("hotbkcolor")) {
    hotBkColor_ = ToColor(value);
    UpdateStyle();
  } else if (n == QLatin1String("pushedbkcolor")) {
    pushedBkColor_ = ToColor(value);
    UpdateStyle();
  } else if (n == QLatin1String("bordercolor")) {
    borderColor_ = ToColor(value);
    // A border colour alone gives a 1px border, while a size set earlier, such as 3, is kept.
    if (borderSize_ == 0) borderSize_ = 1;
    UpdateStyle();
  } else if (n == QLatin1String("bordersize")) {
    borderSize_ = ToInt(value);
    UpdateStyle();
  } else if (n == QLatin1String("borderround")) {
    const QStringList p = value.split(QLatin1Char(','));
    // One number serves both radii: "6" gives 6 by 6 and "6,3" gives 6 by 3.
    const int rx = ToInt(p.value(0));
    borderRound_ = QSize(rx, p.size() > 1 ? ToInt(p.value(1)) : rx);
    UpdateStyle();
  } else if (n == QLatin1String("bkimage"))
    SetBkImage(value);
  else if (n == QLatin1String("foreimage"))
    SetForeImage(value);
  else if (n == QLatin1String("font"))
    SetFontId(ToInt(value, -1));
  else if (n == QLatin1String("keyboard") || n == QLatin1String("mouse")) {
    // "false" takes the control out of keyboard focus; "true" leaves the widget's own focus policy
    // as it is.
    if (!ToBool(value) && n == QLatin1String("keyboard")) GetWidget()->setFocusPolicy(Qt::NoFocus);
  } else
    return false;
  return true;
}

void CControlUI::ApplyAttributeList(const QString& list) {
  // Values must stand in double quotes and cannot contain one. Text that does not fit the pattern
  // is skipped, and a name SetAttribute does not know is ignored.
  static const QRegularExpression re(QStringLiteral(R"RE((\w+)\s*=\s*"([^"]*)")RE"));
  for (auto it = re.globalMatch(list); it.hasNext();) {
    const auto m = it.next();
    SetAttribute(m.captured(1), m.captured(2));
  }
}

bool CControlUI::AddChild(CControlUI* child) {
  (void)child;
  return false;
}

CSkinWindow* CControlUI::GetWindow() const {
  if (manager_) return manager_;
  return CSkinWindow::FromWidget(GetWidget());
}

// Notifications are dropped until the window reports itself created, so changes made while it is
// being built reach no handler.
void CControlUI::SendNotify(const QString& type, uintptr_t wParam, intptr_t lParam) {
  CSkinWindow* win = GetWindow();
  if (!win || !win->IsCreated()) return;
  win->SendNotify(this, type, wParam, lParam);
}

bool CControlUI::SetTimer(int id, int intervalMs) {
  // Rejected before the map is touched, since timers_[id] would add an entry and HasTimer would
  // then report it. A timer already running under this id keeps going.
  if (intervalMs <= 0) return false;
  // A reference to the map slot, so the new timer is stored by the assignment below. An existing
  // timer is only restarted with the new interval, which avoids a second connection and double
  // ticks.
  QTimer*& t = timers_[id];
  if (!t) {
    t = new QTimer(GetWidget());
    QObject::connect(t, &QTimer::timeout, GetWidget(),
                     [this, id] { SendNotify(QStringLiteral("timer"), uintptr_t(id), 0); });
  }
  t->start(intervalMs);
  return true;
}

// A "timer" handler may kill its own timer. Deleting it at once would destroy the object whose
// signal is still being delivered, so it is stopped now and deleted later; HasTimer is false
// straight away.
void CControlUI::KillTimer(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

void CControlUI::KillAllTimers() {
  for (auto& [id, t] : timers_) {
    t->stop();
    t->deleteLater();
  }
  timers_.clear();
}

bool CControlUI::HasTimer(int id) const { return timers_.count(id) != 0; }

QString CControlUI::LangText(const QString& key) const {
  CSkinWindow* win = GetWindow();
  return win ? win->GetText(key) : QString();
}

// The control itself is tried first, then the descendants at any depth. Plain widgets that carry
// the same name are passed over.
CControlUI* CControlUI::FindSubControl(const QString& name) {
  if (GetName() == name) return this;
  for (QWidget* w : GetWidget()->findChildren<QWidget*>(name))
    if (CControlUI* c = FromWidget(w)) return c;
  return nullptr;
}

namespace {
struct ImageDesc {
  QString file;
  QRect source;     // l,t,r,b in the picture; empty = whole
  QMargins corner;  // nine-slice
  QRect dest;       // l,t,r,b in the control; empty = whole rect
  bool hole = false;
  bool contain = false;  // keep the picture's proportions inside the rect
  int align = Qt::AlignCenter;
};

// Without an "=" the whole text is a file name. Otherwise values stand in single quotes, which
// lets a description sit inside a double-quoted skin attribute; unknown keys are ignored.
ImageDesc ParseImageDesc(const QString& desc) {
  ImageDesc d;
  if (!desc.contains(QLatin1Char('='))) {
    d.file = desc.trimmed();
    return d;
  }
  static const QRegularExpression re(QStringLiteral(R"RE((\w+)\s*=\s*'([^']*)')RE"));
  for (auto it = re.globalMatch(desc); it.hasNext();) {
    const auto m = it.next();
    const QString k = m.captured(1).toLower(), v = m.captured(2);
    if (k == QLatin1String("file"))
      d.file = v;
    else if (k == QLatin1String("source"))
      d.source = skinattr::ToRect(v);
    else if (k == QLatin1String("corner"))
      d.corner = skinattr::ToMargins(v);
    else if (k == QLatin1String("dest"))
      d.dest = skinattr::ToRect(v);
    else if (k == QLatin1String("hole"))
      d.hole = skinattr::ToBool(v);
    else if (k == QLatin1String("fit"))
      d.contain = v.compare(QLatin1String("contain"), Qt::CaseInsensitive) == 0;
    else if (k == QLatin1String("align"))
      d.align = skinattr::ToAlignment(v);
  }
  return d;
}
}  // namespace

// Settles the target rectangle, fetches the picture as tiles or as a pixmap, then draws it fitted,
// nine-sliced or stretched. "fit" set to contain is handled first, so a corner has no effect with
// it.
bool CControlUI::DrawImage(QPainter& painter, const QRect& rect, const QString& desc) {
  if (desc.isEmpty()) return false;
  const ImageDesc d = ParseImageDesc(desc);
  QRect target = rect;
  // dest is relative to rect: '10,10,50,30' in a rect at 5,5 gives a 40 by 20 target at 15,15.
  if (d.dest.isValid() && !d.dest.isEmpty())
    target = QRect(rect.left() + d.dest.left(), rect.top() + d.dest.top(), d.dest.width(),
                   d.dest.height());
  const bool part = d.source.isValid() && !d.source.isEmpty();
  // A large picture drawn whole may be kept as its tiles (a hall plan over the map's colour).
  const CSparsePicture* tiles =
      part || !d.corner.isNull() ? nullptr : CPictureCache::Instance().Sparse(d.file);
  QPixmap pm;
  // A source or a corner always leads here, because cutting and nine-slicing need a real pixmap;
  // the qDrawBorderPixmap call below relies on pm being loaded.
  if (tiles == nullptr) {
    pm = CPictureCache::Instance().Get(d.file);
    if (pm.isNull()) return false;
    // Cut before drawing, so the corner margins are measured on the cut piece and not on the whole
    // picture.
    if (part) pm = pm.copy(d.source);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const auto draw = [&](const QRect& to) {
    if (tiles != nullptr)
      tiles->Draw(painter, to);
    else
      painter.drawPixmap(to, pm);
  };
  if (d.contain) {
    const QSize logical = tiles != nullptr
                              ? (QSizeF(tiles->Size()) / tiles->DevicePixelRatio()).toSize()
                              : pm.deviceIndependentSize().toSize();
    // The largest size with the same proportions: a 200 by 100 picture in a 100 by 100 target
    // becomes 100 by 50 and, when centred, starts 25 below the top.
    const QSize s = logical.scaled(target.size(), Qt::KeepAspectRatio);
    const int h = d.align & Qt::AlignHorizontal_Mask, v = d.align & Qt::AlignVertical_Mask;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1: a 40 wide picture in a
    // target covering 0 to 99 starts at 60.
    const int x = h == Qt::AlignLeft    ? target.left()
                  : h == Qt::AlignRight ? target.right() - s.width() + 1
                                        : target.left() + (target.width() - s.width()) / 2;
    const int y = v == Qt::AlignTop      ? target.top()
                  : v == Qt::AlignBottom ? target.bottom() - s.height() + 1
                                         : target.top() + (target.height() - s.height()) / 2;
    draw(QRect(QPoint(x, y), s));
    return true;
  }
  if (!d.corner.isNull())
    qDrawBorderPixmap(&painter, target, d.corner, pm);
  else
    draw(target);
  return true;
}

// The result is ignored: a picture that is not available simply leaves the background unpainted.
void CControlUI::PaintBkImage(QPainter& painter) {
  if (!bkImage_.isEmpty()) DrawImage(painter, GetWidget()->rect(), bkImage_);
}

void CControlUI::PaintForeImage(QPainter& painter) {
  if (!foreImage_.isEmpty()) DrawImage(painter, GetWidget()->rect(), foreImage_);
}

namespace skinattr {
// Only "true" counts, in any case; "1" and "yes" are false.
bool ToBool(const QString& v) {
  return v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Base 0 follows the C prefixes, so "0x10" is 16 and "010" is 8. Trailing text such as "12px"
// fails and gives the fallback.
int ToInt(const QString& v, int fallback) {
  bool ok = false;
  const int n = v.trimmed().toInt(&ok, 0);
  return ok ? n : fallback;
}

// A single number applies to all four sides. With more, the missing ones are 0: "4" gives 4,4,4,4
// and "4,2" gives 4,2,0,0.
QMargins ToMargins(const QString& v) {
  const QStringList p = v.split(QLatin1Char(','));
  if (p.size() == 1 && !v.trimmed().isEmpty()) {
    const int a = ToInt(p[0]);
    return QMargins(a, a, a, a);
  }
  return QMargins(ToInt(p.value(0)), ToInt(p.value(1)), ToInt(p.value(2)), ToInt(p.value(3)));
}

// Right and bottom are exclusive in the skin but inclusive in QRect, hence the - 1: "10,20,110,50"
// is 100 wide and 30 high. Empty text gives an empty rectangle, which DrawImage treats as not
// given.
QRect ToRect(const QString& v) {
  const QStringList p = v.split(QLatin1Char(','));
  const int l = ToInt(p.value(0)), t = ToInt(p.value(1)), r = ToInt(p.value(2)),
            b = ToInt(p.value(3));
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

QSize ToSize(const QString& v) {
  const QStringList p = v.split(QLatin1Char(','));
  return QSize(ToInt(p.value(0)), ToInt(p.value(1)));
}

bool IsThemedColor(const QString& name, const QString& value) {
  return name.contains(QLatin1String("color"), Qt::CaseInsensitive) &&
         value.contains(QLatin1Char('@'));
}

// An invalid colour is the answer for text that cannot be read, and UpdateStyle treats it as not
// set.
QColor ToColor(const QString& v) {
  QString s = v.trimmed();
  // A palette colour by name, from the current theme.
  if (s.startsWith(QLatin1Char('@'))) return CToolkit::ThemeColor(s);
  // Both hexadecimal spellings continue as "#"; text without that sign, such as "red", is looked
  // up by QColor as a colour name.
  if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) s = QLatin1Char('#') + s.mid(2);
  if (!s.startsWith(QLatin1Char('#'))) return QColor(s);
  const QString hex = s.mid(1);
  bool ok = false;
  const uint n = hex.toUInt(&ok, 16);
  if (!ok) return QColor();
  // Eight digits have alpha first: 0x80FF0000 is red 255 with alpha 128. Other lengths are left to
  // QColor.
  if (hex.size() == 8) return QColor((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF, (n >> 24) & 0xFF);
  return QColor(s);
}

// Words may come in any order, and a later one replaces an earlier one on the same axis. "center"
// sets the horizontal axis only; the vertical default below makes it a full centre, while "top
// center" stays at the top.
int ToAlignment(const QString& v) {
  int h = 0, vert = 0;
  for (const QString& part :
       v.toLower().split(QRegularExpression(QStringLiteral("[\\s,|]+")), Qt::SkipEmptyParts)) {
    if (part == QLatin1String("left"))
      h = Qt::AlignLeft;
    else if (part == QLatin1String("right"))
      h = Qt::AlignRight;
    else if (part == QLatin1String("center"))
      h = Qt::AlignHCenter;
    else if (part == QLatin1String("top"))
      vert = Qt::AlignTop;
    else if (part == QLatin1String("bottom"))
      vert = Qt::AlignBottom;
    else if (part == QLatin1String("vcenter"))
      vert = Qt::AlignVCenter;
  }
  if (!h) h = Qt::AlignLeft;
  if (!vert) vert = Qt::AlignVCenter;
  return h | vert;
}
}  // namespace skinattr
