/*
 * Shows the laid-out minutes as a column of white sheets on a grey ground inside a scroll area.
 * The outer control holds the shared pages and works out the scale; the inner strip takes both
 * from it to size itself and to paint the sheets near the exposed area. New pages or a new control
 * size must be followed by Relayout, because painting relies on the pixel page size it stores.
 */
#include "report/CMinutesPreviewUI.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "report/CMinutesPdf.h"

namespace {
constexpr int kGap = 16;            // between pages and around them, in pixels
constexpr double kMaxScale = 1.5;   // pixels per point: a little over actual size on a desk
constexpr double kMinScale = 0.35;  // narrower than this scrolls sideways
}  // namespace

// The pages themselves, as tall as all of them.
class CMinutesPreviewUI::Strip : public QWidget {
 public:
  explicit Strip(CMinutesPreviewUI* owner) : QWidget(owner), owner_(owner) {
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void Relayout() {
    const CMinutesPdf* pages = owner_->pages_.get();
    const double scale = owner_->Scale();
    const QSizeF page = CMinutesPdf::PageSize() * scale;
    pageSize_ = QSize(int(page.width()), int(page.height()));
    const int count = pages ? pages->PageCount() : 0;
    setFixedSize(
        std::max(owner_->viewport()->width(), pageSize_.width() + 2 * kGap),
        std::max(owner_->viewport()->height(), count * (pageSize_.height() + kGap) + kGap));
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.fillRect(e->rect(), QColor(0xD5, 0xDA, 0xE1));
    const CMinutesPdf* pages = owner_->pages_.get();
    if (pages == nullptr) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int left = (width() - pageSize_.width()) / 2;
    const int step = pageSize_.height() + kGap;
    // With sheets 842 pixels high, step is 858. An exposed area from 1000 to 1700 gives (1000 -
    // 16) / 858 = 1 and 1700 / 858 = 1, so only sheet 1 is painted.
    const int first = std::max(0, (e->rect().top() - kGap) / step);
    const int last = std::min(pages->PageCount() - 1, e->rect().bottom() / step);
    for (int i = first; i <= last; ++i) {
      const QRect r(left, kGap + i * step, pageSize_.width(), pageSize_.height());
      p.fillRect(r.translated(2, 2), QColor(0, 0, 0, 40));
      p.fillRect(r, Qt::white);
      p.save();
      p.setClipRect(r);
      p.translate(r.topLeft());
      p.scale(owner_->Scale(), owner_->Scale());
      pages->PaintPage(p, i);
      p.restore();
    }
  }

 private:
  CMinutesPreviewUI* owner_;
  QSize pageSize_;
};

// strip_ is initialised before pages_, so Strip's constructor may only keep the owner pointer;
// Relayout reads pages_ and waits for the body.
CMinutesPreviewUI::CMinutesPreviewUI() : strip_(new Strip(this)) {
  setWidget(strip_);
  setWidgetResizable(false);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);  // arrows and Page Up/Down scroll it
  verticalScrollBar()->setSingleStep(40);
  strip_->Relayout();
}

CMinutesPreviewUI::~CMinutesPreviewUI() = default;

double CMinutesPreviewUI::Scale() const {
  // A viewport 200 pixels wide gives 168 / 595, about 0.28, which is raised to 0.35.
  const double fit = (viewport()->width() - 2 * kGap) / CMinutesPdf::PageSize().width();
  return std::clamp(fit, kMinScale, kMaxScale);
}

void CMinutesPreviewUI::SetPages(std::shared_ptr<const CMinutesPdf> pages) {
  pages_ = std::move(pages);
  strip_->Relayout();
  verticalScrollBar()->setValue(0);
}

void CMinutesPreviewUI::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  strip_->Relayout();
}
