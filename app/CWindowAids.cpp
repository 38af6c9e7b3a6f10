#include "app/CWindowAids.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>

#include "Ado/CSettings.h"
#include "app/CHelpWindow.h"
#include "app/MainFrame.h"
#include "app/WindowPlacement.h"
#include "app/WorkKeys.h"
#include "toolkit/CControlUI.h"

namespace {
constexpr char kSlotProperty[] = "zelWorkSlot";
}  // namespace

CWindowAids::CWindowAids(MainFrame& frame, CSettings& settings)
    : QObject(&frame), frame_(frame), settings_(settings) {}

CWindowAids::~CWindowAids() { delete help_.data(); }

void CWindowAids::InstallRail(CSkinWindow& window) {
  const auto& rail = workkeys::Rail();
  for (int i = 0; i < int(rail.size()); ++i) {
    auto* key = new QShortcut(workkeys::RailKeys(i), &window);
    const char* button = rail[size_t(i)].button;
    connect(key, &QShortcut::activated, this, [this, button] {
      // Through the rail's button: a window this central unit has no use for stays shut.
      CControlUI* b = frame_.FindControl(QString::fromLatin1(button));
      if (b && b->IsVisible() && b->IsEnabled()) frame_.SendNotify(b, QStringLiteral("click"));
    });
  }
}

void CWindowAids::InstallMain() {
  InstallRail(frame_);
  auto* help = new QShortcut(QKeySequence::HelpContents, &frame_);
  connect(help, &QShortcut::activated, this,
          [this] { ShowHelp(QString::fromLatin1(workkeys::kGuideMain)); });
}

void CWindowAids::InstallWork(CSkinWindow& window, WorkSlot slot) {
  InstallRail(window);
  QPointer<CSkinWindow> w(&window);
  for (const workkeys::RoleKey& k : workkeys::RoleKeys()) {
    if (k.role == workkeys::Role::Delete) continue;  // see eventFilter
    auto* key = new QShortcut(k.keys, &window);
    const workkeys::Role role = k.role;
    connect(key, &QShortcut::activated, this, [w, role] {
      if (w) workkeys::ClickRole(*w, role);
    });
  }
  auto* help = new QShortcut(QKeySequence::HelpContents, &window);
  connect(help, &QShortcut::activated, this,
          [this, slot] { ShowHelp(workkeys::GuideSection(slot)); });
  window.setProperty(kSlotProperty, int(slot));
  window.installEventFilter(this);
}

void CWindowAids::ShowFirst(CSkinWindow& window, WorkSlot slot) {
  shown_[size_t(slot)] = &window;
  if (!windowplacement::Restore(settings_, window, MainFrame::SlotTitle(slot)))
    window.ShowMaximizedOnScreen();
}

bool CWindowAids::Remember(CSkinWindow& window, WorkSlot slot) {
  if (shown_[size_t(slot)] != &window || window.isMinimized()) return false;
  windowplacement::Remember(settings_, window, MainFrame::SlotTitle(slot));
  return true;
}

void CWindowAids::RememberAll() {
  bool any = false;  // no file is written for windows never shown
  for (int s = 0; s < kWorkSlotCount; ++s)
    if (CSkinWindow* w = shown_[size_t(s)]; w && w->isVisible()) any |= Remember(*w, WorkSlot(s));
  if (any && !settings_.Save()) qWarning("Window places: the settings file cannot be written");
}

bool CWindowAids::eventFilter(QObject* watched, QEvent* event) {
  // Delete reaches the window only when the control with the focus had no use for it: an edit
  // deletes a character and the hall's seat map its seats, as before.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* window = qobject_cast<CSkinWindow*>(watched);
    if (window && key->key() == Qt::Key_Delete &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        workkeys::ClickRole(*window, workkeys::Role::Delete))
      return true;
  }
  // Put away: its place is kept at once, so a program that ends abruptly still has it.
  if (event->type() == QEvent::Hide) {
    auto* window = qobject_cast<CSkinWindow*>(watched);
    const QVariant slot = watched->property(kSlotProperty);
    if (window && slot.isValid() && !window->IsDestroying() &&
        Remember(*window, WorkSlot(slot.toInt()))) {
      if (!settings_.Save()) qWarning("Window places: the settings file cannot be written");
    }
  }
  return QObject::eventFilter(watched, event);
}

void CWindowAids::ShowHelp(const QString& section) {
  if (!help_) help_ = new CHelpWindow(&frame_);
  help_->ShowSection(section);
}
