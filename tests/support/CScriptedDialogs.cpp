#include "tests/support/CScriptedDialogs.h"

int CScriptedDialogs::MessageBox(QWidget*, const QString& text, const QString& caption,
                                 MsgButtons buttons, MsgIcon icon) {
  calls.push_back({QStringLiteral("message"), text, caption, buttons, icon, {}});
  if (messageAnswers.empty()) return defaultAnswer;
  const int a = messageAnswers.front();
  messageAnswers.pop_front();
  return a;
}

QString CScriptedDialogs::GetOpenFileName(QWidget*, const FileDialogOptions& o) {
  calls.push_back({QStringLiteral("open"), {}, o.title, MsgButtons::Ok, MsgIcon::None, o});
  if (fileAnswers.empty()) return {};
  QString a = fileAnswers.front();
  fileAnswers.pop_front();
  return a;
}

QString CScriptedDialogs::GetSaveFileName(QWidget*, const FileDialogOptions& o) {
  calls.push_back({QStringLiteral("save"), {}, o.title, MsgButtons::Ok, MsgIcon::None, o});
  if (fileAnswers.empty()) return {};
  QString a = fileAnswers.front();
  fileAnswers.pop_front();
  return a;
}

std::optional<QColor> CScriptedDialogs::GetColor(QWidget*, const QColor&, const QString& title) {
  calls.push_back({QStringLiteral("color"), {}, title, MsgButtons::Ok, MsgIcon::None, {}});
  if (colorAnswers.empty()) return std::nullopt;
  auto a = colorAnswers.front();
  colorAnswers.pop_front();
  return a;
}

std::optional<QFont> CScriptedDialogs::GetFont(QWidget*, const QFont&, const QString& title) {
  calls.push_back({QStringLiteral("font"), {}, title, MsgButtons::Ok, MsgIcon::None, {}});
  if (fontAnswers.empty()) return std::nullopt;
  auto a = fontAnswers.front();
  fontAnswers.pop_front();
  return a;
}

int CScriptedDialogs::CountOf(const QString& kind) const {
  int n = 0;
  for (const Call& c : calls) n += c.kind == kind;
  return n;
}

const CScriptedDialogs::Call* CScriptedDialogs::Last(const QString& kind) const {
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
