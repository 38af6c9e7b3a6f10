#pragma once
// Agenda management: the meeting information, the schedule, the projection items, the vote
// items and the sign-in items, one page each on a tab layout; the record buttons act on the
// page shown.
#include <array>
#include <functional>
#include <memory>

#include "app/CWinImpComm.h"

class CPreMtFrmPageComm;
class CPreMtFrmPage1;
class CPreMtFrmPage2;
class CPreMtFrmPage3;
class CPreMtFrmPage4;
class CPreMtFrmPage5;

class CPremeetFrame : public CWorkWindow {
  Q_OBJECT
 public:
  static constexpr int kPages = 5;
  // Opens a document the program wrote with the desktop's program for it (tests replace it).
  using Opener = std::function<bool(const QString& path)>;

  CPremeetFrame();
  ~CPremeetFrame() override;
  QString GetWindowClassName() const override { return QStringLiteral("TXPremeetFrame"); }
  ZEL_DECLARE_NOTIFY_MAP()

  void Notify(TNotifyUI& msg) override;
  // The page of a kind 1..5 (null before the window was initialised).
  CPreMtFrmPageComm* Page(int kind) const;
  CPreMtFrmPage1* InfoPage() const;
  CPreMtFrmPage2* SchedulePage() const;
  CPreMtFrmPage3* ProjectionPage() const;
  CPreMtFrmPage4* VotePage() const;
  CPreMtFrmPage5* SignInPage() const;
  int CurrentPage() const { return current_; }
  // Shows page index 0..4 (the tab order).
  void SwitchPage(int index);
  bool IsInitialized() const { return initialized_; }

  static void SetOpener(Opener opener);
  static Opener& CurrentOpener();

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  void Initialize();
  void OnRecordButton(const QString& name);

  std::array<std::unique_ptr<CPreMtFrmPageComm>, kPages> pages_;
  int current_ = 0;
  bool initialized_ = false;
};
