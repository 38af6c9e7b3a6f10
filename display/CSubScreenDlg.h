#pragma once
// The projection window ("UISubScreen", skin "SubScreen.xml"): a borderless window on the
// hall's projector, normally the second monitor, with six pages: photo, rich text, tip text,
// sign-in, vote and the current speaker. The sign-in, vote and agenda windows project through
// IProjection; the main window shows the item marked to play at start through IStartProjection.
//
// Placement: with two or more monitors the window covers the target monitor's full rectangle
// (default: the second one). With one monitor it is an ordinary window beside the others, with a
// bar that offers full screen and closing; full screen covers the monitor without help from a
// window manager, and Escape or the bar's close button leave it. Counts that arrive while the run
// goes on change the page only: they never show a window the operator put away, raise it or take
// the keyboard.
#include <QPointer>

#include "app/CWinImpComm.h"
#include "app/IProjection.h"
#include "app/MainFrame.h"
#include "display/CSpeakerPage.h"
#include "display/ProjectionRecord.h"

class CCountPieUI;
class CCountPileUI;
class CContainerUI;
class CLabelUI;
class CRichEditUI;
class CTabLayoutUI;

class CSubScreenDlg : public CWinImpComm, public IProjection, public IStartProjection {
  Q_OBJECT
 public:
  // Pages of subscr_sw.
  enum Page {
    kPagePhoto = 0,
    kPageRich = 1,
    kPageTip = 2,
    kPageSignIn = 3,
    kPageVote = 4,
    kPageSpeaker = 5
  };
  // The result page's bars grow for 1600 ms in 200 ms steps.
  static constexpr int kResultAnimationMs = 1600;
  static constexpr int kResultStepMs = 200;
  static constexpr int kDefaultMonitor = 1;
  // The window beside the others with one monitor: this percentage of the screen's width, 16:9.
  static constexpr int kWindowPercent = 60;
  static constexpr int kWindowMargin = 24;

  CSubScreenDlg();
  ~CSubScreenDlg() override;
  QString GetWindowClassName() const override { return QStringLiteral("UISubScreen"); }

  // --- IProjection.
  void ShowProjection(bool visible) override;
  void PlaceOnMonitor(int monitorIndex) override;
  int TargetMonitor() const override { return target_; }
  bool IsProjectionShown() const override { return isVisible(); }
  int MonitorCount() const override;
  void ProjectItem(const _tagProjAgendar& item, const QByteArray& picture,
                   const std::string& richText) override;
  void ProjectSignIn(const _tagSignAgendar& item, int expected, int signedIn, int notSigned,
                     bool showPage) override;
  bool ProjectVote(const _tagVoteAgendar& item, VotePageKind kind, const VoteResultSlots& data,
                   bool showPage) override;
  void ProjectSpeaker(const SpeakerCard& card, bool showPage) override;
  bool SaveSnapshot(const std::string& path) override;
  void SetProjectionFullScreen(bool on) override;
  bool IsProjectionFullScreen() const override { return isVisible() && fullScreen_; }
  void ProjectStartItem() override;

  // --- IStartProjection.
  void ShowStartItem(const _tagProjAgendar& item, const QByteArray& picture,
                     const std::string& richText) override {
    ProjectItem(item, picture, richText);
  }

  // Draws a record on the sign-in page (vote = false) or the vote page.
  void Render(const ProjectionRecord& record, bool vote, bool showPage);
  int CurrentPage() const;
  // Full screen over the desktop of the only monitor.
  bool CoversSingleMonitor() const { return isVisible() && fullScreen_; }

  void Notify(TNotifyUI& msg) override;

 protected:
  void OnSysCommand(SysCommand cmd) override;
  bool ResponseDefaultKeyEvent(int key) override;
  void OnDestroy() override;

 private:
  void OnInit();
  void Place();
  // Shows the window as the monitors ask. A page update (byOperator false) on one monitor shows
  // only a window that was never put away, and never raises or activates one that is shown.
  void Present(bool byOperator);
  void PresentSingle();
  void HideProjection();
  // Escape, close and the bar's close button on one monitor: full screen goes back to the window,
  // the window is put away.
  void Leave(bool escape);
  void UpdateBar();
  void SetValueColumns(int pageWidth);
  void LoadItem(const _tagProjAgendar& item, const QByteArray& picture,
                const std::string& richText);
  QString TextOr(const QString& value, const char* key, const QString& fallback) const;
  QString DefaultResultLabel(int voteType, int slot) const;
  void SetLabel(CLabelUI* label, const QString& text, const QFont& font, const QColor& colour);
  bool eventFilter(QObject* watched, QEvent* event) override;

  int target_ = kDefaultMonitor;
  bool fullScreen_ = false;  // one monitor: the operator asked for full screen
  bool putAway_ = false;     // one monitor: the operator closed it; updates leave it closed
  // One monitor: shown full screen by this window. The window system may drop its own full
  // screen state meanwhile (no window manager to keep it), so that alone does not tell whether
  // the geometry is the window's own.
  bool shownFull_ = false;
  bool ShownWindowed() const { return isVisible() && !shownFull_ && !isFullScreen(); }
  QRect windowRect_;  // one monitor: where the window was last
  CControlUI* bar_ = nullptr;
  CControlUI* fullButton_ = nullptr;
  CTabLayoutUI* switch_ = nullptr;
  CContainerUI* photo_ = nullptr;
  CRichEditUI* rich_ = nullptr;
  CLabelUI* tip_ = nullptr;
  CLabelUI* barHint_ = nullptr;
  struct PageControls {
    CContainerUI* titleArea = nullptr;
    CControlUI* upSpare = nullptr;
    CControlUI* downSpare = nullptr;
    CLabelUI* title = nullptr;
    CTabLayoutUI* content = nullptr;
    CTabLayoutUI* chartSwitch = nullptr;
    CCountPieUI* pie = nullptr;
    CCountPileUI* pile = nullptr;
    CLabelUI* names = nullptr;
    CLabelUI* values = nullptr;
    CContainerUI* valuesColumn = nullptr;
    CLabelUI* theme = nullptr;  // vote only
    QFont titleFont;            // the record's; the label may show it smaller
    QSize titleBox;             // the box it was fitted to
  };
  PageControls sign_, vote_;
  // The title's font, made smaller until its lines fit the label's box.
  static void FitTitle(PageControls& p, const QSize& box);
  CSpeakerPage speaker_;
  QString photoName_;
};
