/*
 * Answers each dialog request at once without showing anything: the request is added to `calls`,
 * then Next takes the front of the matching queue. Both kinds of message box share one queue, as
 * do the open and save dialogs, so a script must list its answers in the order in which the code
 * asks. CountOf, Last and MessageTexts read the same record back.
 */
#include "tests/support/CScriptedDialogs.h"

namespace {
// The next queued answer; the fallback once the queue is empty.
template <class T>
T Next(std::deque<T>& queue, T fallback = {}) {
  // Running out of answers is no error. Files, colours and fonts then get an empty value, which
  // stands for cancelled.
  if (queue.empty()) return fallback;
  T a = std::move(queue.front());
  queue.pop_front();
  return a;
}
}  // namespace

int CScriptedDialogs::MessageBox(QWidget*, const QString& text, const QString& caption,
                                 MsgButtons buttons, MsgIcon icon) {
  calls.push_back({QStringLiteral("message"), text, caption, buttons, icon, {}, {}});
  return Next(messageAnswers, defaultAnswer);
}

int CScriptedDialogs::MessageBoxNamed(QWidget*, const QString& text, const QString& caption,
                                      MsgButtons buttons, MsgIcon icon, const QString& okLabel) {
  // Recorded as "message" too, so it is counted with the plain boxes; okLabel tells them apart.
  calls.push_back({QStringLiteral("message"), text, caption, buttons, icon, {}, okLabel});
  return Next(messageAnswers, defaultAnswer);
}

QString CScriptedDialogs::GetOpenFileName(QWidget*, const FileDialogOptions& o) {
  calls.push_back({QStringLiteral("open"), {}, o.title, MsgButtons::Ok, MsgIcon::None, o, {}});
  return Next(fileAnswers);
}

QString CScriptedDialogs::GetSaveFileName(QWidget*, const FileDialogOptions& o) {
  calls.push_back({QStringLiteral("save"), {}, o.title, MsgButtons::Ok, MsgIcon::None, o, {}});
  return Next(fileAnswers);
}

std::optional<QColor> CScriptedDialogs::GetColor(QWidget*, const QColor&, const QString& title) {
  calls.push_back({QStringLiteral("color"), {}, title, MsgButtons::Ok, MsgIcon::None, {}, {}});
  return Next(colorAnswers);
}

std::optional<QFont> CScriptedDialogs::GetFont(QWidget*, const QFont&, const QString& title) {
  calls.push_back({QStringLiteral("font"), {}, title, MsgButtons::Ok, MsgIcon::None, {}, {}});
  return Next(fontAnswers);
}

int CScriptedDialogs::CountOf(const QString& kind) const {
  int n = 0;
  for (const Call& c : calls) n += c.kind == kind;
  return n;
}

const CScriptedDialogs::Call* CScriptedDialogs::Last(const QString& kind) const {
  // Newest first. The pointer holds until the next dialog is recorded.
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->kind == kind) return &*it;
  return nullptr;
}

QStringList CScriptedDialogs::MessageTexts() const {
  QStringList texts;
  for (const Call& c : calls)
    if (c.kind == QLatin1String("message")) texts << c.text;
  return texts;
}
