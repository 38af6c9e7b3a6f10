#pragma once
// A menu written in a window's skin: Menu with MenuElement children (nested elements make
// sub-menus). It takes no room in the layout; the window opens it at a screen point and a chosen
// entry without sub-entries reaches the window as "itemclick" with the entry as sender.
#include "toolkit/CControlUI.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class CPopupMenuElementUI;

class CPopupMenuUI : public QWidget, public CControlUI {
  Q_OBJECT
 public:
  explicit CPopupMenuUI(QWidget* parent = nullptr);
  ~CPopupMenuUI() override;
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("PopupMenuUI"); }
  void* GetInterface(const QString& name) override;
  bool AddChild(CControlUI* child) override;
  void SetVisible(bool) override {}  // never shown in place

  int GetCount() const;
  CPopupMenuElementUI* GetItemAt(int index) const;
  // Opens the menu at a global point; entries notify `owner` (the control's window when null).
  // Returns the QMenu shown (owned by this control until the next call).
  QMenu* ShowAt(const QPoint& globalPos, class CSkinWindow* owner = nullptr);
  QMenu* GetOpenMenu() const { return menu_; }
  // Builds the QMenu without showing it (tests, tools).
  QMenu* BuildMenu(class CSkinWindow* owner);

 private:
  // Owned by the owner window it was opened for, which may go first.
  QPointer<QMenu> menu_;
};

class CPopupMenuElementUI : public QWidget, public CControlUI {
  Q_OBJECT
 public:
  explicit CPopupMenuElementUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("PopupMenuElementUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  bool AddChild(CControlUI* child) override;
  void SetVisible(bool) override {}
  QString GetText() const override { return text_; }
  void SetText(const QString& t) override { text_ = t; }
  bool IsLine() const { return line_; }
  QString GetIcon() const { return icon_; }
  bool IsCheckable() const { return checkable_; }
  bool IsChecked() const { return checked_; }
  void SetChecked(bool on) { checked_ = on; }
  int GetCount() const;
  CPopupMenuElementUI* GetItemAt(int index) const;
  bool IsEntryEnabled() const { return entryEnabled_; }
  void SetEntryEnabled(bool on) { entryEnabled_ = on; }

 private:
  QString text_, icon_;
  bool line_ = false, checkable_ = false, checked_ = false, entryEnabled_ = true;
};
