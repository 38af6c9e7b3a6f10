#pragma once
// The part every skin control shares, whatever Qt widget it is: a name, a class name, interface
// lookup, skin attributes, layout hints for the containers, colours and pictures, notifications
// to the owning window and timers. A control is a QWidget subclass that also derives from this
// class (or from one of the toolkit controls) and answers GetWidget() with itself.
#include <QColor>
#include <QMargins>
#include <QRect>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

class QWidget;
class QObject;
class QPainter;
class QTimer;
class CSkinWindow;
class CSkinResource;

class CControlUI {
 public:
  CControlUI();
  virtual ~CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  // The widget this control is (always `return this;` in the widget subclass).
  virtual QWidget* GetWidget() = 0;
  const QWidget* GetWidget() const { return const_cast<CControlUI*>(this)->GetWidget(); }
  // The control a widget is, or null for a plain widget.
  static CControlUI* FromWidget(QObject* widget);

  // Identity: the class name ("ButtonUI") and the interfaces a control answers ("Button").
  virtual QString GetClass() const;
  virtual void* GetInterface(const QString& name);

  QString GetName() const;
  void SetName(const QString& name);
  virtual QString GetText() const;
  virtual void SetText(const QString& text);
  QString GetToolTip() const;
  void SetToolTip(const QString& text);
  // The name screen readers announce when the control's own text says nothing (an icon-only
  // button, a slider): the skin's "accname", else the text of its label ("labelledby" /
  // "for"), else the tooltip. Buttons and check boxes with a text keep their text; a label is
  // named by its own text (its tooltip is its description).
  QString GetAccName() const { return accName_; }
  void SetAccName(const QString& name);
  // "labelledby" on a control names its label; "for" on a label names its control.
  QString GetLabelledBy() const { return labelledBy_; }
  QString GetLabelFor() const { return labelFor_; }
  // The label's text as the fallback name (set once the window is built).
  void SetLabelName(const QString& text);
  void RefreshAccessibleName();
  QString GetUserData() const { return userData_; }
  void SetUserData(const QString& data) { userData_ = data; }
  uintptr_t GetTag() const { return tag_; }
  void SetTag(uintptr_t tag) { tag_ = tag; }

  bool IsVisible() const;  // visible to its parent (not hidden itself)
  virtual void SetVisible(bool visible);
  bool IsEnabled() const;
  virtual void SetEnabled(bool enabled);
  void SetFocus();

  // "autowidth": the fixed width follows the text (at least the skin's "width"), so a longer
  // word in another language is not cut. Controls call FitWidthToText when text, font or style
  // change.
  bool IsAutoWidth() const { return autoWidth_; }
  void FitWidthToText();

  // Layout hints read by the containers (0 = not fixed).
  int GetFixedWidth() const { return fixedWidth_; }
  void SetFixedWidth(int width);
  int GetFixedHeight() const { return fixedHeight_; }
  void SetFixedHeight(int height);
  int GetMinWidth() const { return minWidth_; }
  int GetMinHeight() const { return minHeight_; }
  int GetMaxWidth() const { return maxWidth_; }
  int GetMaxHeight() const { return maxHeight_; }
  void SetMinWidth(int v);
  void SetMinHeight(int v);
  void SetMaxWidth(int v);
  void SetMaxHeight(int v);
  QMargins GetPadding() const { return padding_; }
  void SetPadding(const QMargins& padding);
  bool IsFloat() const { return float_; }
  void SetFloat(bool on);
  // Position of a floating control in its parent: left, top, right, bottom (right/bottom 0 =
  // use the fixed width/height).
  QRect GetFloatPos() const { return floatPos_; }
  void SetFloatPos(const QRect& pos);
  // Asks the parent container to lay its children out again.
  void NeedParentUpdate();
  CControlUI* GetParent() const;

  // Look.
  void SetRole(const QString& role);  // Qt property zelRole, for the stylesheet
  QString GetRole() const;
  QColor GetBkColor() const { return bkColor_; }
  void SetBkColor(const QColor& c);
  QColor GetTextColor() const { return textColor_; }
  void SetTextColor(const QColor& c);
  QString GetBkImage() const { return bkImage_; }
  void SetBkImage(const QString& desc);
  QString GetForeImage() const { return foreImage_; }
  void SetForeImage(const QString& desc);
  void SetFontId(int id);
  int GetFontId() const { return fontId_; }
  void Invalidate();

  // Skin attributes; true when the name was understood. Subclasses handle their own names
  // first and pass the rest on.
  virtual bool SetAttribute(const QString& name, const QString& value);
  // `name="value" other="value"` lists, as in Style defaults.
  void ApplyAttributeList(const QString& list);
  // Children written inside the control in the skin; the default refuses them.
  virtual bool AddChild(CControlUI* child);
  // Called once after the whole window is built.
  virtual void DoInit() {}

  // The owning window: the one given with SetManager, else the nearest window among the parents.
  CSkinWindow* GetWindow() const;
  void SetManager(CSkinWindow* window) { manager_ = window; }
  // Delivers a notification to the owning window (dropped when there is none yet).
  void SendNotify(const QString& type, uintptr_t wParam = 0, intptr_t lParam = 0);
  // Timers: every tick is a "timer" notification with wParam = id. Restarting an id replaces it.
  bool SetTimer(int id, int intervalMs);
  void KillTimer(int id);
  void KillAllTimers();
  bool HasTimer(int id) const;
  // A language text through the owning window; null when none defines the key.
  QString LangText(const QString& key) const;

  // Finds a control by name in this control's subtree (itself included).
  CControlUI* FindSubControl(const QString& name);

  // Draws a picture description ("file.png" or "file='x' source='l,t,r,b' corner='l,t,r,b'")
  // into rect; false when the picture is not available.
  static bool DrawImage(QPainter& painter, const QRect& rect, const QString& desc);

  // A colour attribute that names a palette colour ("bkcolor" = "@panel") is remembered and set
  // again from the new palette at every theme switch.
  void RememberThemedAttribute(const QString& name, const QString& value);
  void ReapplyThemedAttributes();

  // Text attributes written with language keys ("@key", "@a|@b") are remembered as written, so
  // that a language switch shows them anew. ReapplyTexts resolves them again through the
  // resource and leaves alone a text that code has changed since (it is the code's to refresh).
  void RememberTextAttribute(const QString& name, const QString& raw, const QString& shown);
  QString RememberedTextAttribute(const QString& name) const;  // as written; empty when none
  virtual void ReapplyTexts(const CSkinResource& resource);

  // While a window is built, stylesheet updates are collected and applied once at the end.
  static void BeginStyleBatch();
  static void EndStyleBatch();

 protected:
  // Paints bkimage (call first in paintEvent) and foreimage (call last).
  void PaintBkImage(QPainter& painter);
  void PaintForeImage(QPainter& painter);
  // The value a text attribute shows now; null when the control cannot tell (then a language
  // switch sets it unasked).
  virtual QString TextAttributeValue(const QString& name) const;
  // Extra stylesheet declarations of a subclass, merged into the control's own rule.
  virtual QString ExtraStyle() const { return {}; }
  // Extra complete rules of a subclass; "%1" stands for the control's own selector.
  virtual QString ExtraStyleRules() const { return {}; }
  void UpdateStyle();

  QColor bkColor_, bkColor2_, textColor_, disabledTextColor_, hotTextColor_;
  QColor hotBkColor_, pushedBkColor_, borderColor_;
  int borderSize_ = 0;
  QSize borderRound_;
  QString bkImage_, foreImage_;
  int fontId_ = -1;

 private:
  int fixedWidth_ = 0, fixedHeight_ = 0;
  bool autoWidth_ = false;
  int skinWidth_ = 0;  // the skin's width: the least an automatic width takes
  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
  QMargins padding_;
  bool float_ = false;
  QRect floatPos_;
  QString userData_;
  QString accName_, labelledBy_, labelFor_, labelName_;
  uintptr_t tag_ = 0;
  CSkinWindow* manager_ = nullptr;
  std::map<int, QTimer*> timers_;
  int styleId_ = 0;
  std::map<QString, QString> themedAttributes_;
  struct TextAttribute {
    QString raw, shown;
  };
  std::map<QString, TextAttribute> textAttributes_;  // by lower-case attribute name
  bool wantVisible_ = true;
  bool hadStyle_ = false;
  friend class CContainerUI;
  friend class CListUI;
};

// Parsing helpers shared by the controls.
namespace skinattr {
bool ToBool(const QString& v);
int ToInt(const QString& v, int fallback = 0);
QMargins ToMargins(const QString& v);  // "l,t,r,b"
QRect ToRect(const QString& v);        // "l,t,r,b" as left/top/right/bottom
QSize ToSize(const QString& v);        // "w,h"
QColor ToColor(const QString& v);      // #RRGGBB, #AARRGGBB, 0xAARRGGBB, @name (palette colour)
// A colour attribute whose value names a palette colour.
bool IsThemedColor(const QString& name, const QString& value);
int ToAlignment(const QString& v);  // "left vcenter", "center", ...
}  // namespace skinattr
