#pragma once
// The main window ("ZEL", skin "Main.xml"): it owns the link engine, the connection thread and
// every work window, runs the login loop, pumps the central unit's events, routes the windows'
// private messages, backs the database up and restores it, and shuts everything down in order.
//
// Work windows plug in through factories: MainFrame::SetWindowFactory(WorkSlot::Meet,
// [] { return new CMeetControl; }). A slot without a factory stays empty and its navigation
// button does nothing.
#include <QByteArray>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "app/CCallerWaitPump.h"
#include "app/CConnectProcedure.h"
#include "app/CDbMessageReporter.h"
#include "app/CEventPump.h"
#include "app/CMessageRouter.h"
#include "app/CPresenceRefresh.h"
#include "app/CWinImpComm.h"
#include "app/IMainFrame.h"
#include "app/IMainService.h"
#include "app/IWorkWindows.h"
#include "comm/CCommCmdAll.h"
#include "comm/CThread.h"
#include "comm/UsbDeviceMatch.h"
#include "data/CMeetDatabase.h"
#include "session/CLiveSession.h"

class CHelpWindow;
class CLoginDlg;
class CWindowAids;
class QTimer;
class CLogoDlg;
class QMenu;

// The settings-file key of the operator's theme ("light", "dark", "contrast").
constexpr char kSettingTheme[] = "Interface/Theme";
// The settings-file key of the interface language ("en", "zh", "de", "fr", "es", "ar"); without
// it the desktop's language is used.
constexpr char kSettingLanguage[] = "Interface/Language";
struct _tagSignAgendar;
struct _tagProjAgendar;

// The projection window shows the item marked to play at start through this interface.
class IStartProjection {
 public:
  virtual ~IStartProjection() = default;
  virtual void ShowStartItem(const _tagProjAgendar& item, const QByteArray& picture,
                             const std::string& richText) = 0;
};

class MainFrame : public CWinImpComm, public IMainFrame, public IWorkWindows {
  Q_OBJECT
 public:
  using WindowFactory = std::function<CWinImpComm*()>;

  // Exit codes of the login loop and the process.
  static constexpr int kLoginOk = 0;
  static constexpr int kLoginNotCreated = 101;
  static constexpr int kLoginCancelled = 102;

  // Opens the database (dbPath empty: DefaultDatabasePath()), names the default agenda,
  // installs the picture callbacks and fills the USB identity.
  explicit MainFrame(const QString& dbPath = {});
  ~MainFrame() override;
  QString GetWindowClassName() const override { return QStringLiteral("TXGuiFoundation"); }

  // "Zel.acs" beside the executable, or $XDG_DATA_HOME/zel/Zel.acs when that folder is not
  // writable.
  static QString DefaultDatabasePath();

  // --- Work windows.
  static void SetWindowFactory(WorkSlot slot, WindowFactory factory);
  static void SetUnitPopupFactory(WindowFactory factory);
  // The service made once the first login succeeded (see app/IMainService.h).
  using ServiceFactory = std::function<std::unique_ptr<IMainService>(MainFrame&)>;
  static void SetServiceFactory(ServiceFactory factory);
  IMainService* Service() const { return service_.get(); }
  static QString SlotTitle(WorkSlot slot);  // "MEETCONTROL", ...
  // Shows the slot's window, creating it on first use; false when the slot has no window.
  bool OpenWorkWindow(WorkSlot slot, bool show = true);
  bool OpenWorkWindow(WorkSlot slot, const QString& title, bool show);
  CWinImpComm* WorkWindow(WorkSlot slot) const { return slots_[size_t(slot)]; }

  // --- The link and the login.
  int RunLogin();
  bool IsLoginRunning() const { return loginRunning_; }
  bool ReopenLink();
  // Ends the program in order from outside (a termination signal): a running login is cancelled,
  // otherwise the main window closes without the question.
  void RequestExit();
  // From any thread (the termination signal's watcher): a command the window waits for ends at
  // once, so the exit request is seen within moments whatever the link does.
  void CancelLinkWaits() { engine_.CancelWaits(); }
  CCommCmdAll& Engine() { return engine_; }
  // What runs on this window's thread while one of its commands waits.
  const CCallerWaitPump& WaitPump() const { return waitPump_; }
  // The engine's notices; pending-event notices are merged (one pump waits at a time).
  void post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  const UsbDeviceMatch& UsbIdentity() const { return usbIdentity_; }
  // The device-change notice while on USB: probe, then log in again when the central unit left.
  void OnDeviceRemoved();

  // --- Operations other windows use.
  bool SendSignedUnits(const _tagSignAgendar& record);
  void ShowStartProjection();
  void Restart();
  bool BackupDatabase();   // btn_backdata
  bool RestoreDatabase();  // btn_restoredata
  // Language keys of the list texts (see data/AgendaText.h).
  QString StateText(int state) const;
  QString VoteTypeText(int type) const;
  QString ShowTypeText(int type) const;
  static QString FormatDate(const SystemTime& time);

  // --- IMainFrame.
  int SendCommand(const uint8_t* frame, int len, uint8_t* reply, int* replyLen, int timeoutMs,
                  bool wait) override;
  int SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy = nullptr,
                  int timeoutMs = -1) override;
  QString GetText(const QString& key) const override { return CWinImpComm::GetText(key); }
  _tagPar& Par() override { return db_.Par(); }
  _tagNpar& Npar() override { return db_.Npar(); }
  CMeetDatabase& Database() override { return db_; }
  uint8_t UnitFlag(int address) const override { return pump_.UnitFlag(address); }
  const uint8_t* CenterInfo() const override { return centerInfo_.data(); }
  void PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    PostMessage(this, message, wParam, lParam);
  }
  QWidget* MainWidget() override { return this; }
  CWinImpComm* UnitPopup() override { return unitPopup_; }
  IProjection* Projection() override;
  CLiveSession* Session() override { return &session_; }

  // --- IWorkWindows.
  INotifyTarget* Window(WorkSlot slot) override { return WorkWindow(slot); }
  bool IsSender(WorkSlot slot, uintptr_t sender) override;
  INotifyTarget* UnitPopupTarget() override { return unitPopup_; }
  bool MainHidden() override { return !isVisible(); }
  ISignInEntries* SignInEntries() override;
  IVoteEntries* VoteEntries() override;

  CEventPump& Pump() { return pump_; }
  CPresenceRefresh& Presence() { return presence_; }
  CMessageRouter& Router() { return router_; }

  // --- Process exit: the first code asked for wins (QCoreApplication::exit by default).
  void SetQuitHandler(std::function<void(int)> handler) { quit_ = std::move(handler); }
  int ExitCode() const { return exitCode_; }
  bool QuitRequested() const { return quitRequested_; }

  // --- Observation points for tests and tools: called after each login / logo window is
  // created, before its modal run (answer it from a timer or by closing it).
  void SetLoginObserver(std::function<void(CLoginDlg&)> fn) { loginObserver_ = std::move(fn); }
  void SetLogoObserver(std::function<void(CLogoDlg&)> fn) { logoObserver_ = std::move(fn); }
  void SetRestartHandler(std::function<bool()> fn) { restart_ = std::move(fn); }
  CConnectProcedure& Procedure() { return procedure_; }

  // Sends the shutdown notice, destroys the work windows in order, writes the blocks, closes
  // the database and the link. Runs once (also from the destructor).
  void Shutdown();

  // The main window's close: asks "main_txt_SureExecQu"; OK closes with code 1.
  void AskClose();
  // The operator menu (btn_user): the theme entries, the current one checked, and the
  // remote-control service's entry.
  QMenu* ShowOperatorMenu();
  // Switches every open window to a theme and remembers it in the settings file; false for a
  // theme that does not exist (nothing changes).
  bool ApplyTheme(const QString& theme);
  // Switches the interface language (login window, Operator → Language) and remembers it;
  // false for a language ZEL does not speak. Windows follow at once with their skin texts;
  // when work windows are open (they wrote texts of their own in the former language) the
  // operator is offered a restart, unless a login is running.
  bool ApplyLanguage(const QString& language);
  // The work windows that were opened and keep texts of the former language (the projection,
  // which writes its texts with every page, is not one).
  bool HasWindowsKeepingTexts() const;
  // The operator's guide at a section (F1, Operator → Help, Operator → Keyboard shortcuts).
  void ShowHelp(const QString& section);
  // Operator → About: the version and the result seals' public key with its fingerprint.
  QString AboutText() const;
  CHelpWindow* HelpWindow() const;
  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void OnSysCommand(SysCommand cmd) override;
  bool ResponseDefaultKeyEvent(int key) override;
  void OnFinalMessage() override;
  void OnDestroy() override;
  void OnLanguageChanged() override;

 private:
  void OnWindowInit();
  void RegisterPictures();
  void AdjustNavigationToModel();
  // The overview cards of the main window: link, units, work mode.
  void UpdateOverview();
  // The overview card of the running sign-in or vote (UM_SIGN_ITEM_STATE / UM_VOTE_ITEM_STATE).
  void ShowRunningItem(uint32_t message, intptr_t lParam);
  void CloseMain(int code);
  void Quit(int code);
  void DestroyWorkWindows();
  // One merged pending-event notice: pumps unless the link is lost or the last pump failed
  // and the link has not answered since (then the events are fetched once it does).
  void OnEventsPending();
  // While the link is lost a window's command is refused at once; true then (and says why).
  // From any thread: the status is written on the user-interface thread.
  bool RefusedWhileLost();
  void ShowNoAnswerStatus();
  // An operator action failed: said in the status line, without a box to answer.
  void ShowActionFailed(const QString& text);
  // UM_LINK_STATE: the title bar's status, the control windows, and the reconnect.
  void OnLinkState(uintptr_t state, intptr_t finished);
  void StartReconnect();
  void StopConnectionThread(bool abandon = false);
  void FinishReconnect();
  void UpdateLinkStatus();
  // Logs in again through the login windows (the unit left, or no longer takes the key).
  void LoginAgain();
  ConnectRequest LoginRequest(const QString& netPassword) const;

  CDbMessageReporter dbReporter_;  // before the database: it reports the database's failures
  CMeetDatabase db_;
  CCallerWaitPump waitPump_;  // before the engine: installed in it
  CCommCmdAll engine_;
  CThread logoThread_{"logo"};
  CConnectProcedure procedure_{engine_, this};
  CEventPump pump_{*this, *this};
  CLiveSession session_{*this};  // after the engine: its jobs end before the link closes
  CMessageRouter router_{*this, *this};
  CPresenceRefresh presence_{*this};
  std::array<CWinImpComm*, kWorkSlotCount> slots_{};
  CWindowAids* aids_ = nullptr;  // a child: the keys, the guide, the windows' places
  CWinImpComm* unitPopup_ = nullptr;
  std::unique_ptr<IMainService> service_;
  UsbDeviceMatch usbIdentity_{};
  std::array<uint8_t, zelcmd::kCenterInfoBytes> centerInfo_{};
  QByteArray pictureBuffer_;
  bool loginRunning_ = false;
  bool frameDestroyed_ = false;
  bool shutDown_ = false;
  bool quitRequested_ = false;
  bool restartPending_ = false;
  bool exitRequested_ = false;
  std::atomic<bool> pumpQueued_{false};
  bool pumpRunning_ = false;  // a fetch is on the link's worker
  bool pumpAgain_ = false;    // a notice came meanwhile
  bool eventsMissed_ = false;
  bool pumpFailed_ = false;
  uint64_t validRepliesAtFailure_ = 0;
  bool reconnectRunning_ = false;
  std::unique_ptr<ConnectScratch> reconnectScratch_;
  std::atomic<int> reconnectResult_{0};
  QTimer* linkStatusTimer_ = nullptr;  // counts the seconds since the loss
  CLoginDlg* currentLogin_ = nullptr;
  CLogoDlg* currentLogo_ = nullptr;
  int exitCode_ = 0;
  std::function<void(int)> quit_;
  std::function<void(CLoginDlg&)> loginObserver_;
  std::function<void(CLogoDlg&)> logoObserver_;
  std::function<bool()> restart_;
  bool privateNotice_ = false;    // the database had to be made owner-only at this start
  bool sealNotice_ = false;       // a stored result did not match its seal at this start
  bool noSealKeyNotice_ = false;  // the sealing key could not be read or made
};
