/*
 * Qt's date/time editor joined to the skin control base, with a flag that tells code changes from
 * the operator's.
 */
#pragma once
// Date/time field: "datetimechanged" when the operator changes it.
#include "toolkit/CControlUI.h"

#include <QDateTimeEdit>

class CDateTimeUI : public QDateTimeEdit, public CControlUI {
  Q_OBJECT
 public:
  explicit CDateTimeUI(QWidget* parent = nullptr);
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("DateTimeUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  QString GetText() const override { return text(); }
  QDateTime GetTime() const { return dateTime(); }
  void SetTime(const QDateTime& t);  // sends nothing

 private:
  // True only while SetTime runs; the dateTimeChanged handler stays silent while it is set.
  bool programmatic_ = false;
};
