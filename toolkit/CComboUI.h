#pragma once
// Combo box: entries from ListLabelElement children (text, userdata, selected); "itemselect"
// with wParam = new index, lParam = previous index whenever the selection changes.
#include "toolkit/CControlUI.h"

#include <QComboBox>

class CComboUI : public QComboBox, public CControlUI {
  Q_OBJECT
 public:
  explicit CComboUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("ComboUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  bool AddChild(CControlUI* child) override;
  QString GetText() const override { return currentText(); }

  int GetCount() const { return count(); }
  int GetCurSel() const { return currentIndex(); }
  bool SelectItem(int index);
  int AddString(const QString& text, const QString& userData = {});
  QString GetItemText(int index) const { return itemText(index); }
  QString GetItemUserData(int index) const;
  bool RemoveAt(int index);
  void RemoveAll() { clear(); }
  void SetDropHeight(int px);
  // Entries written in the skin with a language key follow a language switch.
  void ReapplyTexts(const CSkinResource& resource) override;

 private:
  int lastSel_ = -1;
};
