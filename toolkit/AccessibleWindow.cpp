/*
 * Names the controls of a built window for screen readers, chains their Tab order and passes
 * accessible events on. PrepareWindow, RelabelWindow and OrderTabs each collect the controls
 * afresh by the same depth-first walk, so controls added since are seen. PrepareWindow fills in
 * frame button names and then runs the other two. Send and Notify do nothing unless EventsWanted
 * holds, which depends on the one observer shared here or on Qt's accessibility being active.
 */
#include "toolkit/AccessibleWindow.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <vector>

#include "toolkit/CControlUI.h"
#include "toolkit/CSkinWindow.h"

namespace accessible {
namespace {
std::function<void(const QAccessibleEvent&)> g_observer;

// Frame buttons every window has; their names come from the main skin when a skin gives none.
struct FrameButtonKey {
  const char* name;
  const char* key;
};
constexpr FrameButtonKey kFrameButtons[] = {{"minbtn", "main_tip_min"},
                                            {"maxbtn", "main_tip_max"},
                                            {"restorebtn", "main_tip_restore"},
                                            {"closebtn", "main_tip_close"},
                                            {"btn_return", "main_tip_return"}};

// A parent comes before its children, and siblings keep Qt's child order. Plain widgets that are
// no controls are not listed but still searched; child windows are left out with all they hold.
void CollectControls(QWidget* w, std::vector<CControlUI*>& out) {
  for (QObject* o : w->children()) {
    auto* child = qobject_cast<QWidget*>(o);
    if (child == nullptr || child->isWindow()) continue;
    if (CControlUI* c = CControlUI::FromWidget(child)) out.push_back(c);
    CollectControls(child, out);
  }
}

// " Name : " becomes "Name": the second trim removes the space that stood before the colon. U+FF1A
// is the full-width colon.
QString LabelName(QString text) {
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text.trimmed();
}

// The label names the control: its text becomes the name, and as the control's buddy it is
// also the accessible label relation (which Qt reports between siblings).
void Label(QLabel* label, CControlUI* control) {
  label->setBuddy(control->GetWidget());
  control->SetLabelName(LabelName(label->text()));
}
}  // namespace

bool EventsWanted() { return g_observer != nullptr || QAccessible::isActive(); }
void SetEventObserver(std::function<void(const QAccessibleEvent&)> observer) {
  g_observer = std::move(observer);
}

void Send(QAccessibleEvent& event) {
  if (!EventsWanted()) return;
  if (g_observer) g_observer(event);
  QAccessible::updateAccessibility(&event);
}

void Notify(QWidget* object, int eventType) {
  if (object == nullptr || !EventsWanted()) return;
  QAccessibleEvent event(object, QAccessible::Event(eventType));
  Send(event);
}

void PrepareWindow(CSkinWindow& window) {
  std::vector<CControlUI*> controls;
  CollectControls(&window, controls);
  for (CControlUI* c : controls) {
    QWidget* w = c->GetWidget();
    for (const FrameButtonKey& f : kFrameButtons) {
      // A button that already has a name, tooltip or text of its own keeps it.
      if (w->objectName() != QLatin1String(f.name) || !c->GetAccName().isEmpty() ||
          !c->GetToolTip().isEmpty() || !c->GetText().isEmpty())
        continue;
      const QString name = window.GetText(QString::fromLatin1(f.key));
      c->SetAccName(name);
      // Remembered as "@key", the form in which skin texts follow a language switch.
      c->RememberTextAttribute(QStringLiteral("accname"), QLatin1Char('@') + QLatin1String(f.key),
                               name);
    }
  }
  RelabelWindow(window);
  OrderTabs(window);
}

void RelabelWindow(CSkinWindow& window) {
  std::vector<CControlUI*> controls;
  CollectControls(&window, controls);
  for (CControlUI* c : controls) {
    QWidget* w = c->GetWidget();
    // The link may be written at either end: the control names its label, or the label names its
    // control. A name that finds nothing is skipped.
    if (!c->GetLabelledBy().isEmpty())
      if (auto* label = window.FindControl<QLabel>(c->GetLabelledBy())) Label(label, c);
    if (!c->GetLabelFor().isEmpty())
      if (auto* label = qobject_cast<QLabel*>(w))
        if (CControlUI* target = window.FindControl(c->GetLabelFor())) Label(label, target);
  }
}

void OrderTabs(QWidget& window) {
  std::vector<CControlUI*> controls;
  CollectControls(&window, controls);
  QWidget* previous = nullptr;
  for (CControlUI* c : controls) {
    QWidget* w = c->GetWidget();
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace accessible
