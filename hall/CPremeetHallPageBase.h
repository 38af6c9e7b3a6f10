#pragma once
// A page of the hall window. The window hands each page the notifications of the controls in
// the page's part of the skin (the toolkit's "virtual windows" page1 and page2) and the hall's
// size and background changes.
#include <QObject>
#include <QString>

#include "toolkit/TNotifyUI.h"

class CPremeetHall;
class CControlUI;

class CPremeetHallPageBase : public QObject {
  Q_OBJECT
 public:
  CPremeetHallPageBase(CPremeetHall& hall, const QString& virtualWindow)
      : hall_(hall), name_(virtualWindow) {}
  ~CPremeetHallPageBase() override = default;

  QString VirtualWindow() const { return name_; }
  // After the skin was built ("windowinit").
  virtual void OnInit() {}
  // True when the page handled it.
  virtual bool Notify(TNotifyUI& msg) = 0;
  virtual void OnHallSize(int width, int height) {
    (void)width;
    (void)height;
  }
  virtual void OnHallBackground(const QString& picture) { (void)picture; }

 protected:
  CPremeetHall& hall_;
  QString name_;
};
