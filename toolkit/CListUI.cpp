/*
 * Draws and runs a skinned list: a header of resizable columns over a scrolled body of text, label
 * or container rows. CListUI keeps the rows in rows_ and the current one in curSel_, and Reindex
 * copies each position into its row, which uses it for painting, text callbacks and selection.
 * Clicks on rows and keys on the list both end in SelectItem, which updates the rows, scrolls,
 * informs screen readers and notifies the skin. Arrange is the one place that computes geometry;
 * text rows take their cell positions from the header items when they paint.
 */
#include "toolkit/CListUI.h"

#include "toolkit/BidiText.h"
#include "toolkit/CToolkit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "toolkit/AccessibleWindow.h"
#include "toolkit/CListAccessible.h"
#include "toolkit/ReleaseChild.h"

#include <QAccessible>

namespace {
// Right to left, numbers keep their order ("12 / 40").
QString Shown(const QPainter& p, const QString& text) {
  return p.layoutDirection() == Qt::RightToLeft ? bidi::KeepNumbersLeftToRight(text) : text;
}
// Right to left, a cell's text reads in its own direction (a Latin name keeps its full stop and
// its ellipsis at its end) at the column's mirrored alignment.
int Flags(const QPainter& p, int align, const QString& text) {
  if (p.layoutDirection() != Qt::RightToLeft) return align;
  // visualAlignment swaps left and right, and AlignAbsolute keeps drawText from swapping them
  // back: AlignLeft becomes AlignRight | AlignAbsolute.
  return int(QStyle::visualAlignment(Qt::RightToLeft, Qt::Alignment(align))) | Qt::AlignAbsolute |
         (text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
}
}  // namespace

namespace {
// Rows came or went: a screen reader reads the table again.
void NotifyRows(CListUI* list, QAccessibleTableModelChangeEvent::ModelChangeType type, int first,
                int last) {
  if (!accessible::EventsWanted()) return;
  QAccessibleTableModelChangeEvent event(list, type);
  event.setFirstRow(first);
  event.setLastRow(last);
  accessible::Send(event);
}
}  // namespace

// Returns true only on a real change, which the overriding rows use to decide whether to repaint.
bool IListItemUI::Select(bool selected) {
  if (selected_ == selected) return false;
  selected_ = selected;
  return true;
}

// ---------------------------------------------------------------- header item

CListHeaderItemUI::CListHeaderItemUI(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void* CListHeaderItemUI::GetInterface(const QString& name) {
  if (name == QLatin1String("ListHeaderItem")) return this;
  return CControlUI::GetInterface(name);
}

bool CListHeaderItemUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("align"))
    SetTextAlign(skinattr::ToAlignment(value));
  else if (n == QLatin1String("sepwidth"))
    SetSepWidth(skinattr::ToInt(value));
  else if (n == QLatin1String("dragable"))
    dragable_ = skinattr::ToBool(value);
  else if (n == QLatin1String("textpadding")) {
    textPadding_ = skinattr::ToMargins(value);
    update();
  } else
    return CControlUI::SetAttribute(name, value);
  return true;
}

// The sign of sepWidth_ picks the edge. In an item 100 wide, 4 gives x 96 to 99 at the right, -4
// gives x 0 to 3 at the left, and 0 gives no grip.
QRect CListHeaderItemUI::GetSeparatorRect() const {
  if (sepWidth_ == 0) return {};
  const int w = std::abs(sepWidth_);
  return sepWidth_ > 0 ? QRect(width() - w, 0, w, height()) : QRect(0, 0, w, height());
}

CListHeaderUI* CListHeaderItemUI::GetHeader() const {
  // Climbs the whole parent chain, so an item nested deeper in the header still finds it; outside
  // a header the result is null and GetIndex gives -1.
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* h = dynamic_cast<CListHeaderUI*>(p)) return h;
  return nullptr;
}

int CListHeaderItemUI::GetIndex() const {
  CListHeaderUI* h = GetHeader();
  return h ? h->GetItemIndex(const_cast<CListHeaderItemUI*>(this)) : -1;
}

CListUI* CListHeaderItemUI::GetOwnerList() const {
  CListHeaderUI* h = GetHeader();
  return h ? h->GetOwnerList() : nullptr;
}

void CListHeaderItemUI::PaintBackground(QPainter& p) {
  QStyleOption opt;
  opt.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
  PaintBkImage(p);
  if (pushed_) p.fillRect(rect(), QColor(0, 0, 0, 18));
  CListHeaderUI* h = GetHeader();
  const QColor sep = h ? h->SeparatorColor() : QColor(0xD5, 0xDA, 0xE3);
  // The line is inset by 6 pixels at both ends: at height 34 it runs 22 pixels from y 6. The max
  // keeps a very low item from giving a negative height.
  p.fillRect(QRect(width() - 1, 6, 1, std::max(0, height() - 12)), sep);
}

void CListHeaderItemUI::PaintText(QPainter& p) {
  CListHeaderUI* h = GetHeader();
  // The item's own colour wins, then the header's, then a fixed default for an item without a
  // header.
  p.setPen(textColor_.isValid() ? textColor_ : h ? h->HeaderTextColor() : QColor(0x6B, 0x76, 0x89));
  QFont f = font();
  f.setWeight(QFont::DemiBold);
  p.setFont(f);
  const QRect r = rect().marginsRemoved(textPadding_);
  p.drawText(r, Flags(p, align_, text_),
             QFontMetrics(f).elidedText(Shown(p, text_), Qt::ElideRight, r.width()));
}

bool CListHeaderItemUI::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    // Measured in the same demi-bold font and padding that PaintText uses; with the plain font, a
    // caption that is drawn elided could go without its tooltip.
    QFont f = font();
    f.setWeight(QFont::DemiBold);
    if (QFontMetrics(f).horizontalAdvance(text_) > rect().marginsRemoved(textPadding_).width()) {
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text_, this);
      return true;
    }
  }
  return QWidget::event(e);
}

void CListHeaderItemUI::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(p);
  PaintText(p);
  PaintForeImage(p);
}

// The click is reported on the press, not the release; the release only clears the pushed look.
void CListHeaderItemUI::OnHeaderPress(const QPoint&) {
  pushed_ = true;
  update();
  SendNotify(QStringLiteral("headerclick"));
}

void CListHeaderItemUI::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) return;
  const QPoint pos = e->position().toPoint();
  // The grip is widened by 2 pixels on each side to make it easier to hit. A press on it starts a
  // resize and returns, so it sends no "headerclick".
  if (dragable_ && GetSeparatorRect().adjusted(-2, 0, 2, 0).contains(pos)) {
    resizing_ = true;
    // Kept in global coordinates, because the item's own may shift while it is being resized.
    resizeStartX_ = int(e->globalPosition().x());
    resizeStartW_ = width();
    return;
  }
  OnHeaderPress(pos);
}

// Qt delivers the second press of a quick pair as a double click; passing it on makes two fast
// clicks count as two header clicks.
void CListHeaderItemUI::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void CListHeaderItemUI::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (resizing_) {
    // Computed from the width at the press rather than step by step, so rounding does not build
    // up. An item 120 wide dragged 130 pixels to the left would get -10 and stops at 16. As a
    // fixed width, it is what CListUI::Arrange adds up.
    SetFixedWidth(std::max(16, resizeStartW_ + int(e->globalPosition().x()) - resizeStartX_));
    if (CListHeaderUI* h = GetHeader()) h->Arrange();
    if (CListUI* l = GetOwnerList()) l->Arrange();
    return;
  }
  // Reached without a pressed button because the constructor turns mouse tracking on.
  setCursor(dragable_ && GetSeparatorRect().adjusted(-2, 0, 2, 0).contains(pos) ? Qt::SplitHCursor
                                                                                : Qt::ArrowCursor);
}

void CListHeaderItemUI::mouseReleaseEvent(QMouseEvent*) {
  resizing_ = false;
  if (pushed_) {
    pushed_ = false;
    update();
  }
}

// ---------------------------------------------------------------- header

CListHeaderUI::CListHeaderUI(QWidget* parent) : CHorizontalLayoutUI(parent) { SetFixedHeight(34); }

void* CListHeaderUI::GetInterface(const QString& name) {
  if (name == QLatin1String("ListHeader")) return this;
  return CHorizontalLayoutUI::GetInterface(name);
}

CListHeaderItemUI* CListHeaderUI::GetHeaderItem(int index) const {
  // A child of the header that is not a header item gives null, so callers have to test the
  // result.
  return dynamic_cast<CListHeaderItemUI*>(GetItemAt(index));
}

void CListHeaderUI::paintEvent(QPaintEvent* e) {
  {
    // The braces end this painter before the base class paints, since a widget can have only one
    // active painter at a time.
    QPainter p(this);
    p.fillRect(rect(), headerBk_);
    p.fillRect(QRect(0, height() - 1, width(), 1), separator_);
  }
  CHorizontalLayoutUI::paintEvent(e);
}

// ---------------------------------------------------------------- rows

CListElementUI::CListElementUI(QWidget* parent) : QWidget(parent) {
  // Rows take no keyboard focus; the list holds it and moves the selection itself.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

void* CListElementUI::GetInterface(const QString& name) {
  // Cast to IListItemUI first, because the void* loses its type: a caller that casts it back to
  // IListItemUI* needs the address of that base, not of the whole row.
  if (name == QLatin1String("ListItem")) return static_cast<IListItemUI*>(this);
  return CControlUI::GetInterface(name);
}

bool CListElementUI::SetAttribute(const QString& name, const QString& value) {
  if (name.compare(QLatin1String("selected"), Qt::CaseInsensitive) == 0) {
    // Only remembered here, as the row may not be in a list yet; CListUI::AddAt does the selecting
    // once the row has an index and an owner.
    selectedInSkin_ = skinattr::ToBool(value);
    return true;
  }
  return CControlUI::SetAttribute(name, value);
}

bool CListElementUI::Select(bool selected) {
  if (!IListItemUI::Select(selected)) return false;
  update();
  return true;
}

QColor CListElementUI::ItemTextColor() const {
  const TListInfoUI* info = owner_ ? owner_->GetListInfo() : nullptr;
  // The first match decides: disabled, the row's own colour, selected, the list's colour, then a
  // default. A row with its own colour therefore keeps it while selected.
  if (!isEnabled())
    return info && info->disabledTextColor.isValid() ? info->disabledTextColor
                                                     : QColor(0x9A, 0xA3, 0xB2);
  if (textColor_.isValid()) return textColor_;
  if (selected_ && info && info->selectedTextColor.isValid()) return info->selectedTextColor;
  return info && info->textColor.isValid() ? info->textColor : QColor(0x1B, 0x22, 0x30);
}

void CListElementUI::DrawItemBk(QPainter& p) {
  const TListInfoUI* info = owner_ ? owner_->GetListInfo() : nullptr;
  // Later assignments win, so the order is the priority: base, alternate, hot, selected. Row 3 of
  // an alternating list starts with the alternate colour, turns to the hot colour under the mouse,
  // and shows the selected colour once it is current, each where that colour is valid.
  QColor bk = bkColor_.isValid() ? bkColor_ : info ? info->bkColor : QColor(Qt::white);
  if (info && info->alternate && (index_ % 2) == 1 && info->altBkColor.isValid())
    bk = info->altBkColor;
  if (hot_ && info && info->hotBkColor.isValid()) bk = info->hotBkColor;
  if (selected_ && info && info->selectedBkColor.isValid()) bk = info->selectedBkColor;
  if (bk.isValid()) p.fillRect(rect(), bk);
  PaintBkImage(p);
  if (info && info->showRowLine && info->lineColor.isValid())
    p.fillRect(QRect(0, height() - 1, width(), 1), info->lineColor);
  // The accent bar comes after the background, image and row line, so none of them covers it.
  if (selected_)
    p.fillRect(QRect(0, 0, 3, height()),
               CToolkit::ThemeColor(QStringLiteral("accent"), QColor(0x2F, 0x6F, 0xED)));
}

void CListElementUI::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawItemBk(p);
  // The DrawItemText overrides set no pen of their own and depend on this one.
  p.setPen(ItemTextColor());
  DrawItemText(p);
  PaintForeImage(p);
}

void CListElementUI::mousePressEvent(QMouseEvent* e) {
  if (!isEnabled()) return;
  if (owner_) {
    owner_->setFocus(Qt::MouseFocusReason);
    // Selected before the notification goes out, so a handler of "itemclick" or "menu" already
    // finds this row current; a right click selects as well.
    owner_->SelectItem(index_);
  }
  if (e->button() == Qt::LeftButton)
    SendNotify(QStringLiteral("itemclick"));
  else if (e->button() == Qt::RightButton)
    SendNotify(QStringLiteral("menu"));
}

void CListElementUI::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!isEnabled()) return;
  // Qt sends the first press of the pair to mousePressEvent, so the row has been selected and
  // "itemclick" sent before "itemactivate".
  if (e->button() == Qt::LeftButton) SendNotify(QStringLiteral("itemactivate"));
}

void CListElementUI::enterEvent(QEnterEvent*) {
  hot_ = true;
  update();
}
void CListElementUI::leaveEvent(QEvent*) {
  hot_ = false;
  update();
}

void CListElementUI::keyPressEvent(QKeyEvent* e) {
  // Key handling lives in the list alone, so a key that reaches a row is passed on to it.
  if (owner_) QCoreApplication::sendEvent(owner_, e);
}

void* CListLabelElementUI::GetInterface(const QString& name) {
  if (name == QLatin1String("ListLabelElement")) return this;
  return CListElementUI::GetInterface(name);
}

void CListLabelElementUI::DrawItemText(QPainter& p) {
  const TListInfoUI* info = owner_ ? owner_->GetListInfo() : nullptr;
  // Rows outside a list have no shared settings and fall back to 8 pixels at the left and right.
  const QRect r = rect().marginsRemoved(info ? info->textPadding : QMargins(8, 0, 8, 0));
  p.drawText(r, Flags(p, info ? info->align : int(Qt::AlignLeft | Qt::AlignVCenter), text_),
             fontMetrics().elidedText(Shown(p, text_), Qt::ElideRight, r.width()));
}

void* CListTextElementUI::GetInterface(const QString& name) {
  if (name == QLatin1String("ListTextElement")) return this;
  return CListElementUI::GetInterface(name);
}

bool CListTextElementUI::SetAttribute(const QString& name, const QString& value) {
  if (name.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0) {
    texts_.clear();
    // One text per column, with empty parts kept: "13||Zhang Min" leaves column 1 blank and puts
    // the name in column 2.
    for (const QString& t : value.split(QLatin1Char('|'))) texts_.push_back(t);
    update();
    return true;
  }
  return CListElementUI::SetAttribute(name, value);
}

QString CListTextElementUI::GetText(int column) const {
  // A callback takes precedence over the stored texts, so with one installed SetText does not
  // change what the row shows. It is asked on each paint and tooltip check and should answer
  // quickly.
  if (owner_ && owner_->GetTextCallback())
    return owner_->GetTextCallback()->GetItemText(const_cast<CListTextElementUI*>(this), index_,
                                                  column);
  return column >= 0 && column < int(texts_.size()) ? texts_[size_t(column)] : QString();
}

void CListTextElementUI::SetText(int column, const QString& text) {
  if (column < 0) return;
  // Grows the row as needed: setting column 3 of a row with one text makes four, with columns 1
  // and 2 empty.
  if (column >= int(texts_.size())) texts_.resize(size_t(column) + 1);
  if (texts_[size_t(column)] == text) return;
  texts_[size_t(column)] = text;
  update();
  accessible::Notify(this, QAccessible::NameChanged);
}

bool CListTextElementUI::IsCellElided(int column) const {
  const TListInfoUI* info = owner_ ? owner_->GetListInfo() : nullptr;
  // Uses the padding of DrawItemText, so the tooltip test measures the same space the text is
  // drawn in.
  const QRect r =
      GetCellRect(column).marginsRemoved(info ? info->textPadding : QMargins(8, 0, 8, 0));
  return fontMetrics().horizontalAdvance(GetText(column)) > r.width();
}

bool CListTextElementUI::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    const auto* help = static_cast<QHelpEvent*>(e);
    // Counts at least one column, as DrawItemText does, so a list without header items still
    // treats the whole row as one cell.
    const int columns = owner_ ? std::max(1, owner_->GetColumnCount()) : 1;
    for (int c = 0; c < columns; ++c)
      if (GetCellRect(c).contains(help->pos()) && IsCellElided(c)) {
        QToolTip::showText(help->globalPos(), GetText(c), this);
        return true;
      }
  }
  return CListElementUI::event(e);
}

QRect CListTextElementUI::GetCellRect(int column) const {
  if (!owner_) return column == 0 ? rect() : QRect();
  // Header and rows get the same content width in Arrange and scroll sideways together, so an x in
  // the header is valid in the row too.
  const QRect c = owner_->GetColumnRect(column);
  // A null rectangle has two meanings: with no columns at all, cell 0 fills the row; with columns
  // present, this one is hidden or does not exist and gets no space.
  if (c.isNull()) return column == 0 && owner_->GetColumnCount() == 0 ? rect() : QRect();
  return QRect(c.x(), 0, c.width(), height());
}

void CListTextElementUI::DrawItemText(QPainter& p) {
  const TListInfoUI* info = owner_ ? owner_->GetListInfo() : nullptr;
  const QMargins pad = info ? info->textPadding : QMargins(8, 0, 8, 0);
  const int align = info ? info->align : int(Qt::AlignLeft | Qt::AlignVCenter);
  const int columns = owner_ ? std::max(1, owner_->GetColumnCount()) : 1;
  for (int c = 0; c < columns; ++c) {
    const QRect cell = GetCellRect(c);
    // Hidden columns are skipped here but keep their number, so the texts after them stay under
    // the right header.
    if (cell.isEmpty()) continue;
    const QRect r = cell.marginsRemoved(pad);
    // The column's header item sets the horizontal alignment, always with vertical centring; the
    // list's item alignment serves where there is no header item.
    const int colAlign =
        owner_ && owner_->GetHeaderItem(c)
            ? (owner_->GetHeaderItem(c)->GetTextAlign() & Qt::AlignHorizontal_Mask) |
                  Qt::AlignVCenter
            : align;
    p.drawText(r, Flags(p, colAlign, GetText(c)),
               fontMetrics().elidedText(Shown(p, GetText(c)), Qt::ElideRight, r.width()));
    if (info && info->showColumnLine && info->lineColor.isValid())
      p.fillRect(QRect(cell.right(), 0, 1, height()), info->lineColor);
  }
}

CListContainerElementUI::CListContainerElementUI(QWidget* parent) : CHorizontalLayoutUI(parent) {}

void* CListContainerElementUI::GetInterface(const QString& name) {
  // The same rule as in CListElementUI: "ListItem" hands out the IListItemUI base, not the object
  // itself.
  if (name == QLatin1String("ListItem")) return static_cast<IListItemUI*>(this);
  if (name == QLatin1String("ListContainerElement")) return this;
  return CHorizontalLayoutUI::GetInterface(name);
}

bool CListContainerElementUI::Select(bool selected) {
  if (!IListItemUI::Select(selected)) return false;
  update();
  return true;
}

void CListContainerElementUI::paintEvent(QPaintEvent* e) {
  {
    // This painter has to end before the layout's paintEvent below starts its own.
    QPainter p(this);
    const TListInfoUI* info = owner_ ? owner_->GetListInfo() : nullptr;
    QColor bk = info ? info->bkColor : QColor(Qt::white);
    if (info && info->alternate && (index_ % 2) == 1 && info->altBkColor.isValid())
      bk = info->altBkColor;
    if (selected_ && info) bk = info->selectedBkColor;
    if (bk.isValid()) p.fillRect(rect(), bk);
    if (info && info->showRowLine) p.fillRect(QRect(0, height() - 1, width(), 1), info->lineColor);
  }
  CHorizontalLayoutUI::paintEvent(e);
}

void CListContainerElementUI::mousePressEvent(QMouseEvent* e) {
  // Presses that a child control accepts stay with that control. The others select the row first,
  // so an "itemclick" handler finds it current.
  if (owner_) owner_->SelectItem(index_);
  if (e->button() == Qt::LeftButton) SendNotify(QStringLiteral("itemclick"));
}

void CListContainerElementUI::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) SendNotify(QStringLiteral("itemactivate"));
}

// ---------------------------------------------------------------- list

namespace {
// The focus ring of a list, over its header and rows; the mouse goes through it.
class CListFocusFrame : public QWidget {
 public:
  explicit CListFocusFrame(CListUI* list) : QWidget(list), list_(list) {
    // The frame covers the whole list, so without this it would take the clicks meant for the
    // header and rows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(list_->focusRingColor(), 2));
    p.setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 pixel to either side of its path, so the path is inset by 1 to keep
    // the ring inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
  }

 private:
  CListUI* list_;
};
}  // namespace

CListUI::CListUI(QWidget* parent) : QWidget(parent) {
  InstallListAccessibility();
  // A plain QWidget subclass does not draw a style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  setFocusPolicy(Qt::StrongFocus);
  info_.bkColor = QColor(Qt::white);
  info_.altBkColor = QColor(0xF8, 0xF9, 0xFB);
  info_.hotBkColor = QColor(0xEE, 0xF3, 0xFD);
  info_.selectedBkColor = QColor(0xDC, 0xE7, 0xFD);
  info_.textColor = QColor(0x1B, 0x22, 0x30);
  info_.selectedTextColor = QColor(0x1B, 0x22, 0x30);
  info_.disabledTextColor = QColor(0x9A, 0xA3, 0xB2);
  info_.lineColor = QColor(0xE8, 0xEB, 0xF0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Arrange sizes the body itself; a resizable scroll area would stretch it to the viewport and
  // defeat sideways scrolling.
  scroll_->setWidgetResizable(false);
  scroll_->setFocusPolicy(Qt::NoFocus);
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("listbody"));
  scroll_->setWidget(body_);
  // The header lies outside the scroll area, so it has to be moved by hand whenever the body
  // scrolls sideways.
  connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int) { Arrange(); });
  // Must follow the creation of scroll_ and body_, because SetHeader runs Arrange, which uses
  // both. The focus frame comes after it, so it starts out stacked above the header.
  SetHeader(new CListHeaderUI);
  focusFrame_ = new CListFocusFrame(this);
}

CListUI::~CListUI() {
  // The row widgets are destroyed later, by the QWidget base, when the CListUI part is already
  // gone; without its filter the list gets no more events from them.
  for (CControlUI* r : rows_) r->GetWidget()->removeEventFilter(this);
}

void* CListUI::GetInterface(const QString& name) {
  if (name == QLatin1String("List") || name == QLatin1String("IList")) return this;
  return CControlUI::GetInterface(name);
}

bool CListUI::SetAttribute(const QString& name, const QString& value) {
  using namespace skinattr;
  const QString n = name.toLower();
  if (n == QLatin1String("header")) {
    // Anything but "hidden" or "false" shows the header, an empty value included.
    headerVisible_ = value.compare(QLatin1String("hidden"), Qt::CaseInsensitive) != 0 &&
                     value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    Arrange();
  } else if (n == QLatin1String("itemheight"))
    info_.itemHeight = std::max(8, ToInt(value, 32));
  else if (n == QLatin1String("itemtextpadding"))
    info_.textPadding = ToMargins(value);
  else if (n == QLatin1String("itemalign"))
    info_.align = ToAlignment(value);
  else if (n == QLatin1String("itemfont"))
    info_.fontId = ToInt(value, -1);
  else if (n == QLatin1String("itemtextcolor"))
    info_.textColor = ToColor(value);
  else if (n == QLatin1String("itemselectedtextcolor"))
    info_.selectedTextColor = ToColor(value);
  else if (n == QLatin1String("itemdisabledtextcolor"))
    info_.disabledTextColor = ToColor(value);
  else if (n == QLatin1String("itembkcolor"))
    info_.bkColor = ToColor(value);
  else if (n == QLatin1String("itemaltbk") || n == QLatin1String("alternate"))
    info_.alternate = ToBool(value);
  else if (n == QLatin1String("itemaltbkcolor"))
    info_.altBkColor = ToColor(value);
  else if (n == QLatin1String("itemhotbkcolor"))
    info_.hotBkColor = ToColor(value);
  else if (n == QLatin1String("itemselectedbkcolor"))
    info_.selectedBkColor = ToColor(value);
  else if (n == QLatin1String("itemlinecolor"))
    info_.lineColor = ToColor(value);
  else if (n == QLatin1String("itemshowhtml"))
    info_.showHtml = ToBool(value);
  else if (n == QLatin1String("rowline"))
    info_.showRowLine = ToBool(value);
  else if (n == QLatin1String("columnline"))
    info_.showColumnLine = ToBool(value);
  else if (n == QLatin1String("vscrollbar"))
    scroll_->setVerticalScrollBarPolicy(ToBool(value) ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
  else if (n == QLatin1String("hscrollbar"))
    scroll_->setHorizontalScrollBarPolicy(ToBool(value) ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
  else
    return CControlUI::SetAttribute(name, value);
  update();
  return true;
}

void CListUI::SetHeader(CListHeaderUI* header) {
  if (header_ == header) return;
  // Deleted later rather than at once, so a header can be replaced from within one of its own
  // event handlers. The list takes over the new one, which must not be null.
  if (header_) header_->deleteLater();
  header_ = header;
  header_->setParent(this);
  header_->SetOwnerList(this);
  // setParent hides a widget, so it has to be shown again.
  header_->show();
  header_->raise();
  Arrange();
}

int CListUI::GetColumnCount() const { return header_ ? header_->GetCount() : 0; }

CListHeaderItemUI* CListUI::GetHeaderItem(int column) const {
  return header_ ? header_->GetHeaderItem(column) : nullptr;
}

QRect CListUI::GetColumnRect(int column) const {
  CListHeaderItemUI* item = GetHeaderItem(column);
  // A hidden column gives the same null rectangle as a missing one, which GetCellRect relies on.
  if (!item || item->isHidden()) return {};
  return QRect(item->x(), 0, item->width(), header_->height());
}

bool CListUI::Add(CControlUI* row) {
  // A header in the skin comes in through the same call as the rows; it replaces the current
  // header and does not count as a row.
  if (row && row->GetInterface(QStringLiteral("ListHeader"))) {
    SetHeader(static_cast<CListHeaderUI*>(row->GetInterface(QStringLiteral("ListHeader"))));
    return true;
  }
  return AddAt(row, GetCount());
}

bool CListUI::AddAt(CControlUI* row, int index) {
  // An index equal to the count is valid and appends.
  if (!row || index < 0 || index > GetCount()) return false;
  if (row->GetInterface(QStringLiteral("ListHeader"))) return Add(row);
  QWidget* w = row->GetWidget();
  w->setParent(body_);
  w->installEventFilter(this);
  // The setParent above hid the widget; this brings back the visibility the control asked for.
  w->setVisible(row->wantVisible_);
  rows_.insert(rows_.begin() + index, row);
  // Keeps the selection on the same row: with row 2 current, an insert at 1 or at 2 makes it 3.
  // With no selection, -1 is below any valid index and stays.
  if (curSel_ >= index) ++curSel_;
  Reindex();
  NotifyRows(this, QAccessibleTableModelChangeEvent::RowsInserted, index, index);
  if (auto* li = dynamic_cast<IListItemUI*>(row)) {
    // The owner is set before a skin selection is applied, since the row takes its colours from
    // the owner's settings.
    li->SetOwner(this);
    if (auto* e = dynamic_cast<CListElementUI*>(row); e && e->IsSelectedInSkin())
      SelectItem(index, false);
  }
  // Queued, so a height or visibility set on the row right after adding it is counted. With the
  // list as context object, the call is dropped if the list is deleted first.
  QMetaObject::invokeMethod(
      this, [this] { Arrange(); }, Qt::QueuedConnection);
  return true;
}

bool CListUI::Remove(CControlUI* row, bool destroy) {
  auto it = std::find(rows_.begin(), rows_.end(), row);
  if (it == rows_.end()) return false;
  // Taken before the erase, which makes the iterator invalid.
  const int index = int(it - rows_.begin());
  rows_.erase(it);
  if (auto* li = dynamic_cast<IListItemUI*>(row)) li->SetOwner(nullptr);
  // With destroy set, the row may be gone after this, so the code below works with the index only.
  ReleaseChildWidget(row->GetWidget(), this, destroy);
  // Removing the current row clears the selection without an "itemselect"; removing an earlier one
  // shifts it, so with row 4 current, removing row 2 gives 3.
  if (curSel_ == index)
    curSel_ = -1;
  else if (curSel_ > index)
    --curSel_;
  Reindex();
  NotifyRows(this, QAccessibleTableModelChangeEvent::RowsRemoved, index, index);
  Arrange();
  return true;
}

bool CListUI::RemoveAt(int index, bool destroy) {
  CControlUI* r = GetItemAt(index);
  return r && Remove(r, destroy);
}

void CListUI::RemoveAll() {
  // Moved out first, so code that runs while the rows are being released sees an empty list and no
  // half-destroyed rows.
  auto rows = std::move(rows_);
  rows_.clear();
  for (CControlUI* r : rows) {
    if (auto* li = dynamic_cast<IListItemUI*>(r)) li->SetOwner(nullptr);
    ReleaseChildWidget(r->GetWidget(), this, true);
  }
  curSel_ = -1;
  NotifyRows(this, QAccessibleTableModelChangeEvent::ModelReset, -1, -1);
  Arrange();
}

int CListUI::GetCount() const { return int(rows_.size()); }

CControlUI* CListUI::GetItemAt(int index) const {
  // Out-of-range values, -1 included, give null, so callers can pass curSel_ without checking for
  // a selection.
  return index >= 0 && index < GetCount() ? rows_[size_t(index)] : nullptr;
}

int CListUI::GetItemIndex(CControlUI* row) const {
  auto it = std::find(rows_.begin(), rows_.end(), row);
  return it == rows_.end() ? -1 : int(it - rows_.begin());
}

void CListUI::SortItems(const std::function<bool(CControlUI*, CControlUI*)>& less) {
  // The selection is held by row, not by position, through the sort: if the current row moves from
  // 0 to 5, curSel_ becomes 5 and no "itemselect" is sent. less must be a strict ordering; rows it
  // calls equal keep their order.
  CControlUI* sel = GetItemAt(curSel_);
  std::stable_sort(rows_.begin(), rows_.end(), less);
  Reindex();
  curSel_ = sel ? GetItemIndex(sel) : -1;
  Arrange();
  body_->update();
}

bool CListUI::SelectItem(int index, bool notify) {
  // -1 is allowed and clears the selection. Choosing the current row again returns true but
  // neither scrolls nor notifies.
  if (index < -1 || index >= GetCount()) return false;
  const int old = curSel_;
  if (index == old) return true;
  if (auto* li = dynamic_cast<IListItemUI*>(GetItemAt(old))) li->Select(false);
  // Set before the events below, so whoever reacts to them reads the new selection.
  curSel_ = index;
  if (auto* li = dynamic_cast<IListItemUI*>(GetItemAt(index))) li->Select(true);
  if (index >= 0) EnsureVisible(index);
  if (CControlUI* row = GetItemAt(index)) {
    accessible::Notify(row->GetWidget(), QAccessible::Selection);
    // Sent only while the list has the focus; otherwise a selection made by the program would pull
    // a screen reader away from where the operator is working.
    if (hasFocus()) accessible::Notify(row->GetWidget(), QAccessible::Focus);
  }
  // Last, since a handler may change the selection or the rows again. A cleared selection travels
  // as -1 converted to unsigned, so the receiver has to convert it back to a signed value.
  if (notify) SendNotify(QStringLiteral("itemselect"), uintptr_t(index), intptr_t(old));
  return true;
}

void CListUI::EnsureVisible(int index) {
  CControlUI* r = GetItemAt(index);
  if (!r) return;
  const QRect g = r->GetWidget()->geometry();
  // Centre plus half the height covers the whole row: a row at y 64, 32 high, has its centre at 79
  // and a margin of 17, which asks for 62 to 96.
  scroll_->ensureVisible(g.center().x(), g.center().y(), 0, g.height() / 2 + 1);
}

void CListUI::Reindex() {
  // Has to run after each change to the order of rows_: a stale index would select the wrong row
  // on a click, ask the callback for another row's text and break the alternate colours.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (auto* li = dynamic_cast<IListItemUI*>(rows_[i])) li->SetIndex(int(i));
}

void CListUI::Arrange() {
  // The order matters: the header height fixes the viewport, the total row height decides on the
  // vertical scroll bar, that gives the usable width, and only then can columns and rows be
  // placed.
  const int headerH =
      header_ && headerVisible_ ? (header_->GetFixedHeight() ? header_->GetFixedHeight() : 34) : 0;
  scroll_->setGeometry(0, headerH, width(), std::max(0, height() - headerH));
  int totalH = 0;
  for (CControlUI* r : rows_)
    if (!r->GetWidget()->isHidden())
      totalH += r->GetFixedHeight() ? r->GetFixedHeight() : info_.itemHeight;
  int viewW = scroll_->width();
  // Makes room for the scroll bar before it appears: 20 rows of 32 need 640, so in a view 400 high
  // its width is taken off and the last column is not covered.
  if (totalH > scroll_->height() && scroll_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    viewW -= scroll_->verticalScrollBar()->sizeHint().width();
  int needW = 0;
  bool shared = false;
  if (header_) {
    for (int i = 0; i < header_->GetCount(); ++i) {
      CControlUI* item = header_->GetItemAt(i);
      if (item->GetWidget()->isHidden()) continue;
      // Fixed columns count in full, the others with at least 40. Two fixed at 120 and 80 plus a
      // free one without a minimum need 240: a view of 300 gives a content width of 300, while one
      // of 200 gives 240 and scrolls sideways.
      if (item->GetFixedWidth())
        needW += item->GetFixedWidth();
      else
        shared = true, needW += std::max(40, item->GetMinWidth());
    }
  }
  const int contentW = std::max(viewW, needW);
  (void)shared;
  if (header_) {
    header_->setVisible(headerVisible_);
    // Shifted left by the scroll position, which keeps the captions above their columns.
    header_->setGeometry(-scroll_->horizontalScrollBar()->value(), 0, contentW, headerH);
    header_->Arrange();
  }
  int y = 0;
  for (CControlUI* r : rows_) {
    QWidget* w = r->GetWidget();
    if (w->isHidden()) continue;
    const int h = r->GetFixedHeight() ? r->GetFixedHeight() : info_.itemHeight;
    w->setGeometry(0, y, contentW, h);
    y += h;
  }
  body_->resize(contentW, std::max(y, 1));
  body_->update();
  if (focusFrame_ && focusFrame_->isVisible()) {
    focusFrame_->setGeometry(rect());
    // Raised again, because SetHeader puts a new header on top of its siblings.
    focusFrame_->raise();
  }
}

void CListUI::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Arrange();
}

bool CListUI::eventFilter(QObject* watched, QEvent* e) {
  // These two arrive when a row is explicitly shown or hidden, even inside a hidden list. The
  // layout is queued so that it runs after Qt has finished the change, and the event still goes on
  // to the row.
  if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
    QMetaObject::invokeMethod(
        this, [this] { Arrange(); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, e);
}

void CListUI::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  focusFrame_->setGeometry(rect());
  focusFrame_->raise();
  focusFrame_->show();
  // A screen reader hears the current row, not only "table".
  if (CControlUI* row = GetItemAt(curSel_))
    accessible::Notify(row->GetWidget(), QAccessible::Focus);
}

void CListUI::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  focusFrame_->hide();
}

void CListUI::setFocusRingColor(const QColor& c) {
  focusRing_ = c;
  focusFrame_->update();
}

void CListUI::keyPressEvent(QKeyEvent* e) {
  // Targets are clamped to the list. With 25 rows and row 20 current, Page Down gives min(24, 30)
  // = 24; with no selection, Up and Down both give row 0. At either end the target equals the
  // current row, so SelectItem sends nothing.
  int target = curSel_;
  switch (e->key()) {
    case Qt::Key_Up:
      target = std::max(0, curSel_ - 1);
      break;
    case Qt::Key_Down:
      target = std::min(GetCount() - 1, curSel_ + 1);
      break;
    case Qt::Key_Home:
      target = 0;
      break;
    case Qt::Key_End:
      target = GetCount() - 1;
      break;
    case Qt::Key_PageUp:
      target = std::max(0, curSel_ - 10);
      break;
    case Qt::Key_PageDown:
      target = std::min(GetCount() - 1, curSel_ + 10);
      break;
    default:
      // Other keys go to QWidget, which leaves them unaccepted so that a parent can handle them.
      QWidget::keyPressEvent(e);
      return;
  }
  // In an empty list Down and End yield -1; the test keeps such targets away from SelectItem, and
  // the key still counts as handled.
  if (GetCount() > 0) SelectItem(target);
  e->accept();
}
