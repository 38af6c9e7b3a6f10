#pragma once
// The report window's preview of the minutes: the laid-out pages one under the other, as wide
// as the control allows (at most a little over actual size), scrolled with the wheel and the
// keys. Only the pages in view are painted, so a long meeting's minutes scroll as fast as a
// short one's.
#include <QScrollArea>
#include <memory>

#include "toolkit/CControlUI.h"

class CMinutesPdf;

class CMinutesPreviewUI : public QScrollArea, public CControlUI {
  Q_OBJECT
 public:
  CMinutesPreviewUI();
  ~CMinutesPreviewUI() override;
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("MinutesPreviewUI"); }

  // The pages to show (null: none); the view goes back to the first page.
  void SetPages(std::shared_ptr<const CMinutesPdf> pages);
  const CMinutesPdf* Pages() const { return pages_.get(); }
  // The scale of the pages on the screen (pixels per point).
  double Scale() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  class Strip;
  Strip* strip_;
  std::shared_ptr<const CMinutesPdf> pages_;
};
