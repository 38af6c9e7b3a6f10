#include "hall/CPremeetHallPage2.h"

#include "app/IMainFrame.h"
#include "data/MeetRecords.h"
#include "hall/CPremeetHall.h"
#include "hall/CPremeetHallContainerUI.h"
#include "meeting/SeatText.h"

void CPremeetHallPage2::OnInit() {
  container_ = hall_.FindControl<CPremeetHallContainerUI>(QStringLiteral("mthl_hor_seat_hall"));
  if (IMainFrame* f = GetMainFrame()) {
    OnHallSize(f->Par().hallWidth, f->Par().hallHeight);
    OnHallBackground(RecordQString(f->Par().hallBackground));
  }
}

void CPremeetHallPage2::OnHallSize(int width, int height) {
  if (container_ == nullptr) return;
  container_->SetFixedWidth(width);
  container_->SetFixedHeight(height);
}

void CPremeetHallPage2::OnHallBackground(const QString& picture) {
  if (container_) container_->SetBkImage(picture);
}
