// bench_hall [rounds]
// 512 seats of the hall editor, all selected, moved one pixel with an arrow key (alternately
// right and left) and the hall repainted, against 512 plain child widgets of the same size moved
// by one pixel and their parent repainted. Prints the medians and their ratio (goal: at most 2).
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchReport.h"
#include "data/RecordDefaults.h"
#include "hall/CPremeetHall.h"
#include "hall/CPremeetHallContainerUI.h"
#include "hall/CPremeetHallPage1.h"
#include "hall/HallControls.h"
#include "meeting/MeetingControls.h"
#include "meeting/SeatText.h"
#include "tests/support/CFakeMainFrame.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinResource.h"

namespace {

// The reference: a plain widget that draws what a seat draws (its picture, two caption lines,
// the selection frame), so the ratio is the editor's own cost of moving a selection.
class PlainSeat : public QWidget {
 public:
  explicit PlainSeat(QWidget* parent, QString line2) : QWidget(parent), line2_(std::move(line2)) {
    font_.setPixelSize(14);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(rect(), CPictureCache::Instance().Get(QStringLiteral("Pic_Mem_Normal.bmp")));
    p.setFont(font_);
    p.setPen(Qt::white);
    const int h = QFontMetrics(font_).height();
    p.drawText(QRect(3, height() - h - 1, width(), h + 1), Qt::AlignCenter | Qt::TextSingleLine,
               QStringLiteral("Delegate"));
    p.setPen(Qt::blue);
    p.drawText(QRect(4, 0, width() - 4, h + 4),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line2_);
    QPen pen(Qt::red);
    pen.setWidth(2);
    p.setPen(pen);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }

 private:
  QString line2_;
  QFont font_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 40;
  auto mainSkin = LoadMainSkin();
  RegisterMeetingControls();
  RegisterHallControls();
  CFakeMainFrame frame;  // no central unit: every command accepted, the database never opened
  frame.skin = mainSkin;
  InitNewPar(frame.Par());
  frame.Par().hallWidth = 2000;
  frame.Par().hallHeight = 1100;

  auto* hall = new CPremeetHall;
  hall->SetParentResource(mainSkin);
  hall->Create(nullptr, QStringLiteral("PREMEETHALL"), WindowKind::Frame);
  hall->resize(1920, 1040);
  hall->show();
  QElapsedTimer wait;
  wait.start();
  while (hall->Page1().Container() == nullptr && wait.elapsed() < 10000) app.processEvents();
  CPremeetHallPage1& page = hall->Page1();
  CPremeetHallContainerUI* container = page.Container();
  page.RunBatch({500, 32, 2, 2, kUnitDelegate});
  page.RunBatch({12, 32, 2, 2, kUnitChairman});
  page.SelectAll();
  app.processEvents();
  const auto seats = container->Seats();
  std::printf("seats: %zu, selected: %d\n", seats.size(), container->SelectedCount());
  if (seats.size() != 512) return 1;

  std::vector<double> editor;
  for (int i = 0; i < rounds; ++i) {
    QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
    QElapsedTimer t;
    t.start();
    QCoreApplication::sendEvent(seats.front(), &key);
    container->repaint();
    editor.push_back(t.nsecsElapsed() / 1e6);
  }
  const int leftAfter = seats.front()->Seat().rect[0];
  // Where the time goes: the key alone, and the repaint alone.
  std::vector<double> keyOnly, paintOnly;
  for (int i = 0; i < rounds; ++i) {
    QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
    QElapsedTimer t;
    t.start();
    QCoreApplication::sendEvent(seats.front(), &key);
    keyOnly.push_back(t.nsecsElapsed() / 1e6);
    t.restart();
    container->repaint();
    paintOnly.push_back(t.nsecsElapsed() / 1e6);
  }

  // The reference, in a window of the same size.
  QWidget plainWindow;
  plainWindow.resize(1920, 1040);
  auto* area = new QWidget(&plainWindow);
  area->setGeometry(300, 100, 1300, 900);
  std::vector<QWidget*> plain;
  for (CUnitMeetLayoutCanDrag* s : seats) {
    auto* w = new PlainSeat(
        area, QStringLiteral("%1:%2").arg(RecordQString(s->Seat().label)).arg(s->GetAddress()));
    w->setGeometry(s->geometry());
    plain.push_back(w);
  }
  plainWindow.show();
  app.processEvents();
  std::vector<double> reference;
  for (int i = 0; i < rounds; ++i) {
    const int dx = i % 2 ? -1 : 1;
    QElapsedTimer t;
    t.start();
    for (QWidget* w : plain) w->move(w->x() + dx, w->y());
    area->repaint();
    reference.push_back(t.nsecsElapsed() / 1e6);
  }

  const double e = Median(editor), r = Median(reference);
  std::printf(
      "editor: select all, arrow key, repaint of 512 seats: median %.3f ms (undo steps %d, seat at "
      "%d)\n",
      e, page.UndoStack().count(), leftAfter);
  std::printf("  of which the key %.3f ms, the repaint %.3f ms\n", Median(keyOnly),
              Median(paintOnly));
  std::printf("plain widgets: move 512 by one, repaint: median %.3f ms\n", r);
  ReportFigure("hall editor: select all, arrow key, repaint 512 seats", e, "ms",
               "plain widgets moved and repainted", r, "<= 2");
  hall->Destroy();
  delete hall;
  return 0;
}
