// bench_display [rounds]
// 1. A 16-item pie chart and a 16-item bar chart painted at 1920x1080 into their pixmaps,
//    against a pixmap of the same size filled with the same number of QPainter primitives of
//    the same kinds (the floor: what the drawing costs without the charts' layout);
// 2. the result page's bar animation (1600 ms in 200 ms steps) while the window handles a
//    stream of sign-in updates, as it does while vote data keeps arriving: the step intervals.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchReport.h"
#include "app/CControlFactory.h"
#include "data/MeetRecords.h"
#include "display/CCountPieUI.h"
#include "display/CCountPileUI.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "display/ProjectionRecord.h"
#include "toolkit/CToolkit.h"

namespace {
constexpr int kItems = 16;
constexpr QSize kSize(1920, 1080);

template <class Fn>
double MedianMs(int rounds, Fn fn) {
  std::vector<double> t;
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer e;
    e.start();
    fn();
    t.push_back(e.nsecsElapsed() / 1e6);
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

void Fill(CCountCommUI& c) {
  QFont legend;
  legend.setFamilies({QStringLiteral("Noto Sans CJK SC")});
  legend.setPixelSize(32);
  c.SetTextFont(CCountCommUI::kLegendStyle, legend);
  c.SetTextFont(CCountCommUI::kLabelStyle, legend);
  for (int i = 0; i < kItems; ++i)
    c.AddItem(projection_look::DefaultItemColour(i).rgb() & 0xFFFFFF, uint32_t(10 + 7 * i),
              QStringLiteral("候选人 %1").arg(i + 1), i + 1 == kItems);
}

// The primitives a pie paint issues (with its antialiasing): depth + 1 layers of 16 slices, 16
// leader lines and value texts, 16 legend boxes and 32 legend texts.
void PiePrimitives(QPixmap& pm, const QFont& font) {
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font);
  for (int layer = 0; layer <= CCountPieUI::kDefaultDepth; ++layer) {
    // The same antialiasing as the chart: the lowest layer and the top face.
    p.setRenderHint(QPainter::Antialiasing, layer == 0 || layer == CCountPieUI::kDefaultDepth);
    for (int i = 0; i < kItems; ++i) {
      p.setBrush(projection_look::DefaultItemColour(i));
      p.drawPie(QRect(300, 120 + layer, 900, 700), i * 360, 360);
    }
  }
  for (int i = 0; i < kItems; ++i) {
    p.drawLine(750, 470, 750 + i * 20, 100 + i * 40);
    p.drawText(QRect(760 + i * 20, 90 + i * 40, 200, 40), Qt::AlignCenter,
               QStringLiteral("17(5.00%)"));
    p.drawRect(1500, 100 + i * 48, 30, 44);
    p.drawText(QRect(1540, 100 + i * 48, 180, 44), Qt::AlignLeft, QStringLiteral("候选人 1"));
    p.drawText(QRect(1730, 100 + i * 48, 180, 44), Qt::AlignLeft, QStringLiteral("17(5.00%)"));
  }
}

// The primitives a bar paint issues: wall, floor, frame, 21 labels and 38 grid lines, 16 bars of
// a rectangle and two polygons with two texts, the legend.
void BarPrimitives(QPixmap& pm, const QFont& font) {
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setFont(font);
  p.drawPolygon(QPolygon{QPoint(100, 80), QPoint(100, 900), QPoint(79, 921), QPoint(79, 101)});
  p.drawPolygon(QPolygon{QPoint(100, 900), QPoint(1400, 900), QPoint(1379, 921), QPoint(79, 921)});
  p.drawRect(100, 80, 1300, 820);
  for (int i = 0; i < 21; ++i) {
    p.drawText(QRect(0, 80 + i * 41, 70, 30), Qt::AlignRight, QStringLiteral("0.95"));
    if (i > 0 && i < 20) {
      p.drawLine(79, 101 + i * 41, 100, 80 + i * 41);
      p.drawLine(100, 80 + i * 41, 1400, 80 + i * 41);
    }
  }
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < kItems; ++i) {
    const int x = 150 + i * 78, top = 400 + i * 20;
    p.setBrush(projection_look::DefaultItemColour(i));
    p.drawRect(QRect(x, top, 40, 921 - top));
    p.drawPolygon(QPolygon{QPoint(x, top), QPoint(x + 40, top), QPoint(x + 61, top - 21),
                           QPoint(x + 21, top - 21)});
    p.drawPolygon(QPolygon{QPoint(x + 40, top), QPoint(x + 40, 921), QPoint(x + 61, 900),
                           QPoint(x + 61, top - 21)});
    p.drawText(QRect(x, top - 60, 60, 36), Qt::AlignCenter, QStringLiteral("17"));
    p.drawText(QRect(x, 925, 60, 36), Qt::AlignCenter, QStringLiteral("候选人"));
    p.drawRect(1500, 140 + i * 48, 30, 44);
    p.drawText(QRect(1540, 140 + i * 48, 180, 44), Qt::AlignLeft, QStringLiteral("候选人 1"));
    p.drawText(QRect(1730, 140 + i * 48, 180, 44), Qt::AlignLeft, QStringLiteral("17"));
  }
}

// Posted work items: each one re-projects the sign-in counts (without switching the page), as
// the windows do for every batch of entries the central unit reports.
class Busy : public QObject {
 public:
  Busy(CSubScreenDlg& dlg, CCountPileUI& pile)
      : dlg_(dlg), pile_(pile), sign_(NewRecord<_tagSignAgendar>()) {
    sign_->showType = kShowText;
  }
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++handled;
    dlg_.ProjectSignIn(*sign_, 512, handled % 512, 512 - handled % 512, false);
    if (pile_.ElapsedMs() != lastElapsed) {
      lastElapsed = pile_.ElapsedMs();
      stepTimes.push_back(clock.nsecsElapsed() / 1e6);
    }
    if (pile_.IsAnimating() || stepTimes.size() < 8)
      QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    return true;
  }
  int handled = 0;
  int lastElapsed = 0;
  QElapsedTimer clock;
  std::vector<double> stepTimes;

 private:
  CSubScreenDlg& dlg_;
  CCountPileUI& pile_;
  std::unique_ptr<_tagSignAgendar> sign_;
};
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 30;
  CToolkit::SetSkinFolder(QStringLiteral(ZEL_SKIN_SOURCE));
  CToolkit::Init();

  CCountPieUI pie;
  CCountPileUI pile;
  pie.resize(kSize);
  pile.resize(kSize);
  Fill(pie);
  Fill(pile);
  pie.Render();
  pile.Render();
  QPixmap floor(kSize);
  const QFont font = pie.TextFont(CCountCommUI::kLegendStyle);
  const double pieMs = MedianMs(rounds, [&] { pie.Render(); });
  const double pieFloor = MedianMs(rounds, [&] { PiePrimitives(floor, font); });
  const double barMs = MedianMs(rounds, [&] { pile.Render(); });
  const double barFloor = MedianMs(rounds, [&] { BarPrimitives(floor, font); });
  ReportFigure("chart: pie, 16 items, 1920x1080", pieMs, "ms", "the same primitives", pieFloor, "");
  std::printf("  (pixmaps made: %d)\n", pie.PixmapCreations());
  ReportFigure("chart: bars, 16 items, 1920x1080", barMs, "ms", "the same primitives", barFloor,
               "");
  std::printf("  (pixmaps made: %d)\n", pile.PixmapCreations());

  // The animation while the window is busy.
  RegisterDisplayControls(CControlFactory::Instance());
  CSubScreenDlg dlg;
  if (!dlg.Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame)) return 1;
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  dlg.resize(kSize);
  dlg.show();
  auto* vtPile = dlg.FindControl<CCountPileUI>(QStringLiteral("subscr_vt_count_pile"));
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->voteType = kVoteElection;
  vote->candidates = 5;
  vote->resultShowType = kShowBars;
  Busy busy(dlg, *vtPile);
  busy.clock.start();
  dlg.ProjectVote(*vote, VotePageKind::Result, {30, 25, 20, 15, 10, 5, 3}, true);
  QCoreApplication::postEvent(&busy, new QEvent(QEvent::User));
  QElapsedTimer limit;
  limit.start();
  while ((vtPile->IsAnimating() || busy.stepTimes.size() < 8) && limit.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  double worst = 0, sum = 0;
  for (size_t i = 0; i < busy.stepTimes.size(); ++i) {
    const double gap = busy.stepTimes[i] - (i ? busy.stepTimes[i - 1] : 0.0);
    worst = std::max(worst, std::abs(gap - CSubScreenDlg::kResultStepMs));
    sum += gap;
  }
  const size_t steps = busy.stepTimes.size();
  std::printf(
      "bar animation while busy: %zu steps (8 due), mean step %.1f ms (200 due), worst deviation "
      "%.1f ms, "
      "%d updates handled meanwhile, finished: %s\n",
      steps, steps ? sum / double(steps) : 0.0, worst, busy.handled,
      vtPile->IsAnimating() ? "no" : "yes");
  dlg.Destroy();
  return steps == 8 && !vtPile->IsAnimating() ? 0 : 2;
}
