/*
 * Lets an operator show, hide and place the projection from a control window's buttons and monitor
 * combo. Attach has to come first, since it finds the controls and stores the provider. The
 * provider is asked again whenever the projection is needed, so no pointer to it is kept, and
 * while it gives none the controls are disabled or hidden. The handlers act on the projection and
 * then call Refresh, which writes its present state back into the controls.
 */
#include "meeting/CProjectionSwitch.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

#include "app/IProjection.h"
#include "app/ShowMessage.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CSkinWindow.h"

void CProjectionSwitch::Attach(CSkinWindow* window, const QString& buttonName,
                               const QString& comboName, Provider projection) {
  window_ = window;
  projection_ = std::move(projection);
  button_ = window ? window->FindControl<CButtonUI>(buttonName) : nullptr;
  combo_ = window ? window->FindControl<CComboUI>(comboName) : nullptr;
  fullButton_ =
      window ? window->FindControl<CButtonUI>(buttonName + QStringLiteral("Full")) : nullptr;
  Refresh();
}

QString CProjectionSwitch::Text(const char* key, const char* fallback) const {
  const QString t = window_ ? LookupText(window_, QString::fromLatin1(key)) : QString();
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

void CProjectionSwitch::Refresh() {
  IProjection* p = projection_ ? projection_() : nullptr;
  if (button_) {
    button_->SetEnabled(p != nullptr);
    button_->SetText(p && p->IsProjectionShown() ? Text("mt_projection_hide", "Hide projection")
                                                 : Text("mt_projection_show", "Show projection"));
  }
  if (fullButton_) {
    fullButton_->SetVisible(p != nullptr && p->MonitorCount() <= 1);
    fullButton_->SetText(p && p->IsProjectionFullScreen()
                             ? Text("mt_projection_window", "Leave full screen")
                             : Text("mt_projection_full", "Full screen"));
  }
  if (!combo_) return;
  // While this is set, OnItemSelect swallows the combo's selection notices, so refilling the list
  // cannot move a projection on screen or run Refresh again from within itself.
  filling_ = true;
  combo_->RemoveAll();
  const QList<QScreen*> screens = QGuiApplication::screens();
  int widest = 0;
  for (int i = 0; i < screens.size(); ++i) {
    const QRect r = screens[i]->geometry();
    const QString entry =
        Text("mt_txt_monitor", "Monitor %1 (%2 x %3)").arg(i + 1).arg(r.width()).arg(r.height());
    combo_->AddString(entry);
    widest = std::max(widest, combo_->fontMetrics().horizontalAdvance(entry));
  }
  // The entry is read whole: the box grows with it (the arrow and the paddings beside it).
  constexpr int kArrowAndPadding = 48;
  // The box grows but never shrinks here: a widest entry of 200 pixels needs 248, so a box of 180
  // becomes 248 and one of 300 stays.
  if (widest + kArrowAndPadding > combo_->GetFixedWidth())
    combo_->SetFixedWidth(widest + kArrowAndPadding);
  // Without a projection the second monitor (index 1) is preselected. A target outside the list
  // falls back to the last entry: with one screen, 1 is out of range and entry 0 is chosen.
  const int target = p ? p->TargetMonitor() : 1;
  combo_->SelectItem(target >= 0 && target < screens.size() ? target : int(screens.size()) - 1);
  combo_->SetEnabled(p != nullptr && screens.size() > 1);
  filling_ = false;
}

bool CProjectionSwitch::OnClick(const QString& sender) {
  if (fullButton_ && sender == fullButton_->GetName()) {
    IProjection* p = projection_ ? projection_() : nullptr;
    if (p && p->IsProjectionFullScreen()) {
      p->SetProjectionFullScreen(false);
    } else if (p) {
      ShowMessage(window_, QStringLiteral("mt_txt_projection_single"));
      p->SetProjectionFullScreen(true);
    }
    Refresh();
    return true;
  }
  if (!button_ || sender != button_->GetName()) return false;
  IProjection* p = projection_ ? projection_() : nullptr;
  // The click was still for this switch, so it counts as handled although there is nothing to
  // show.
  if (!p) return true;
  if (p->IsProjectionShown()) {
    p->ShowProjection(false);
  } else if (p->MonitorCount() <= 1) {
    p->ShowProjection(true);  // a window beside this one
  } else {
    // Refresh adds the entries in screen order, so the combo's index serves as the monitor index;
    // with nothing selected (-1) the projection's own target is used.
    const int chosen = combo_ ? combo_->GetCurSel() : p->TargetMonitor();
    p->PlaceOnMonitor(chosen >= 0 ? chosen : p->TargetMonitor());
  }
  Refresh();
  return true;
}

bool CProjectionSwitch::OnItemSelect(const QString& sender) {
  if (!combo_ || sender != combo_->GetName()) return false;
  if (filling_) return true;
  IProjection* p = projection_ ? projection_() : nullptr;
  // A new monitor moves a projection on screen at once; a hidden one goes there when shown.
  if (p && p->IsProjectionShown() && combo_->GetCurSel() >= 0) {
    p->PlaceOnMonitor(combo_->GetCurSel());
    Refresh();
  }
  return true;
}
