/*
 * Two text inputs that pass the operator's changes to the skin layer as "textchanged"
 * notifications, plus "return" from the one-line edit. Skin attributes arrive by name in
 * SetAttribute, which maps them to Qt setters or hands unknown names to CControlUI. Both classes
 * share one rule: SetText raises programmatic_ around the Qt call, and the textChanged handler,
 * which Qt runs inside that call, stays silent while it is up.
 */
#include "toolkit/CEditUI.h"

#include <QRegularExpressionValidator>

CEditUI::CEditUI(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
    typed_ = true;  // the textChanged that follows is this edit
    SendNotify(QStringLiteral("textchanged"));
  });
  // A value a screen reader sets (its value or editable-text interface) reaches the edit as a
  // setText, which Qt does not count as an edit: it is the operator's input all the same. The
  // toolkit's own SetText (also one made by a handler of the typed text) and clear() are not.
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
    // Tested before typed_ on purpose. If a "textchanged" handler calls SetText while a keystroke
    // is being reported, the nested signal must leave typed_ alone, because the keystroke's own
    // textChanged still follows and has to find it set; otherwise that one edit would be notified
    // twice.
    if (programmatic_) return;
    if (typed_) {
      typed_ = false;
      return;
    }
    // setText resets Qt's modified flag, while clear() counts as a change and leaves it set, which
    // is how the two are told apart here.
    if (!isModified()) SendNotify(QStringLiteral("textchanged"));
  });
  connect(this, &QLineEdit::returnPressed, this, [this] { SendNotify(QStringLiteral("return")); });
}

void* CEditUI::GetInterface(const QString& name) {
  // The void* holds a CEditUI*, so a caller must cast it back to exactly that type; with two
  // bases, a CControlUI* may have another address.
  if (name == QLatin1String("Edit")) return this;
  return CControlUI::GetInterface(name);
}

bool CEditUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("numberonly"))
    SetNumberOnly(skinattr::ToBool(value));
  else if (n == QLatin1String("maxchar"))
    SetMaxChar(skinattr::ToInt(value));
  else if (n == QLatin1String("password"))
    SetPasswordMode(skinattr::ToBool(value));
  else if (n == QLatin1String("readonly"))
    SetReadOnly(skinattr::ToBool(value));
  else if (n == QLatin1String("prompttext") || n == QLatin1String("tiptext"))
    setPlaceholderText(value);
  else if (n == QLatin1String("align"))
    setAlignment(Qt::Alignment(skinattr::ToAlignment(value)));
  else if (n == QLatin1String("textpadding"))
    setTextMargins(skinattr::ToMargins(value));
  else
    return CControlUI::SetAttribute(name, value);
  return true;
}

void CEditUI::SetText(const QString& t) {
  programmatic_ = true;
  setText(t);
  programmatic_ = false;
}

void CEditUI::SetNumberOnly(bool on) {
  numberOnly_ = on;
  if (on) {
    // The star lets an empty field pass, so the operator can delete the last digit.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    setValidator(new QRegularExpressionValidator(digits, this));
  } else {
    setValidator(nullptr);
  }
}

CRichEditUI::CRichEditUI(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setTabChangesFocus(true);
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (programmatic_) return;
    if (maxChar_ > 0 && toPlainText().size() > maxChar_) {
      // The deletion emits textChanged again; the flag stops that nested signal from re-entering
      // this handler, so the edit is notified once, below.
      programmatic_ = true;
      QTextCursor c = textCursor();
      c.deletePreviousChar();
      programmatic_ = false;
    }
    SendNotify(QStringLiteral("textchanged"));
  });
}

void* CRichEditUI::GetInterface(const QString& name) {
  if (name == QLatin1String("RichEdit")) return this;
  return CControlUI::GetInterface(name);
}

bool CRichEditUI::SetAttribute(const QString& name, const QString& value) {
  // "wantreturn" and "wanttab" are accepted without effect, so they count as handled and do not
  // reach CControlUI.
  const QString n = name.toLower();
  if (n == QLatin1String("readonly"))
    setReadOnly(skinattr::ToBool(value));
  else if (n == QLatin1String("rich"))
    SetRich(skinattr::ToBool(value));
  else if (n == QLatin1String("multiline"))
    setLineWrapMode(skinattr::ToBool(value) ? WidgetWidth : NoWrap);
  else if (n == QLatin1String("wantreturn") || n == QLatin1String("wanttab")) {
  } else if (n == QLatin1String("maxchar"))
    SetMaxChar(skinattr::ToInt(value));
  else if (n == QLatin1String("prompttext") || n == QLatin1String("tiptext"))
    setPlaceholderText(value);
  else if (n == QLatin1String("vscrollbar"))
    setVerticalScrollBarPolicy(skinattr::ToBool(value) ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOff);
  else if (n == QLatin1String("hscrollbar"))
    setHorizontalScrollBarPolicy(skinattr::ToBool(value) ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOff);
  else
    return CControlUI::SetAttribute(name, value);
  return true;
}

void CRichEditUI::SetText(const QString& t) {
  programmatic_ = true;
  setPlainText(t);
  programmatic_ = false;
}
