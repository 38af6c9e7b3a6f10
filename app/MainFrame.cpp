#include "app/MainFrame.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstring>

#include "app/CLoginDlg.h"
#include "app/CLogoDlg.h"
#include "app/CHelpWindow.h"
#include "app/CWindowAids.h"
#include "app/FirstRunLogin.h"
#include "app/IProjection.h"
#include "app/PictureLoaders.h"
#include "app/ProgramPaths.h"
#include "app/ShowMessage.h"
#include "app/UnitLists.h"
#include "app/WorkKeys.h"
#include "comm/CmdBuilder.h"
#include "comm/SendChecked.h"
#include "comm/WindowMessages.h"
#include "data/AgendaText.h"
#include "data/CentralModel.h"
#include "data/PictureCallbacks.h"
#include "data/SealCrypto.h"
#include "ZelVersion.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/FontList.h"
#include "toolkit/CPopupMenuUI.h"
#include "toolkit/CToolkit.h"

namespace {

// Runs a job once, on the event loop's turn after the watched widget first painted.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget* widget, std::function<void()> job)
      : QObject(widget), widget_(widget), job_(std::move(job)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint && job_) {
      widget_->removeEventFilter(this);
      QTimer::singleShot(0, widget_, std::move(job_));
      job_ = nullptr;
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* widget_;
  std::function<void()> job_;
};
// Set on a work window once it has been shown.
constexpr char kShownOnce[] = "zelShownOnce";

std::array<MainFrame::WindowFactory, kWorkSlotCount>& Factories() {
  static std::array<MainFrame::WindowFactory, kWorkSlotCount> factories;
  return factories;
}
MainFrame::WindowFactory& PopupFactory() {
  static MainFrame::WindowFactory factory;
  return factory;
}
MainFrame::ServiceFactory& ServiceFactoryOf() {
  static MainFrame::ServiceFactory factory;
  return factory;
}

constexpr int kShutdownTimeoutMs = 2000;
constexpr int kRemovalProbeTimeoutMs = 1500;
constexpr int kRemovalProbes = 3;
constexpr int kLogoStopGraceMs = 1000;

const char* const kSeatPictures[] = {
    "Pic_Chief.bmp",
    "Pic_Chief_Active.bmp",
    "Pic_Chief_Disabled.bmp",
    "Pic_Chief_Normal.bmp",
    "Pic_Chief_Request.bmp",
    "Pic_Chief_Speak.bmp",
    "Pic_Dragoman.bmp",
    "Pic_Dragoman_Active.bmp",
    "Pic_Dragoman_Disabled.bmp",
    "Pic_Dragoman_Normal.bmp",
    "Pic_Dragoman_Request.bmp",
    "Pic_Dragoman_Speak.bmp",
    "Pic_Mem.bmp",
    "Pic_Mem_Active.bmp",
    "Pic_Mem_Disabled.bmp",
    "Pic_Mem_Normal.bmp",
    "Pic_Mem_Request.bmp",
    "Pic_Mem_Speak.bmp",
};

bool IsControlWindow(WorkSlot slot) {
  return slot == WorkSlot::SignIn || slot == WorkSlot::Meet || slot == WorkSlot::Vote;
}

}  // namespace

// --- Construction -------------------------------------------------------------------------

QString MainFrame::DefaultDatabasePath() { return ProgramPaths::DefaultDatabase(); }

MainFrame::MainFrame(const QString& dbPath) : CWinImpComm(QStringLiteral("Main.xml")) {
  dbReporter_.SetOwner(this);
  SetDbErrorReporter(&dbReporter_);
  const QString path = dbPath.isEmpty() ? DefaultDatabasePath() : dbPath;
  if (dbPath.isEmpty())
    db_.SetSettingsPath(QFile::encodeName(ProgramPaths::DefaultSettings()).toStdString());
  const bool firstRun = !QFileInfo::exists(path);
  db_.Open(QFile::encodeName(path).toStdString());  // also makes the file and its logs 0600
  // An existing database that others could read is told about once, after the login.
  privateNotice_ = !firstRun && db_.PermissionsTightened();
  // A result changed, removed or a chain broken behind the program's back is said after the
  // login; results from before sealing, or of another installation, show on their items only.
  for (const SealFinding& f : db_.Seals().LastReport().findings)
    sealNotice_ |= f.status == SealStatus::Changed || f.status == SealStatus::Missing;
  for (const ChainProblem& p : db_.Seals().LastReport().chain)
    sealNotice_ |= p.fault != ChainFault::UntrustedKey;
  noSealKeyNotice_ = db_.IsOpen() && !db_.Seals().Key().Loaded();
  Par().defaultAgenda.name.Set(kDefaultAgendaName);
  // The operator's theme, before the first window shows (an unknown name keeps the light one).
  const std::string theme = db_.Settings().Value(kSettingTheme);
  if (!theme.empty()) CToolkit::SetTheme(QString::fromStdString(theme));
  // The operator's language; $ZEL_LANG (tools, screenshots) and, on the first start, the
  // desktop's language are the toolkit's default.
  const std::string language = db_.Settings().Value(kSettingLanguage);
  if (!language.empty() && qEnvironmentVariableIsEmpty("ZEL_LANG"))
    CToolkit::SetLanguage(QString::fromStdString(language));

  if (firstRun || LoginIsBlank(Par())) {
    if (const auto login = FirstRunLoginFromEnvironment()) {
      ApplyFirstRunLogin(*login, Par());
      if (db_.IsOpen()) db_.SaveBlocks();  // kept even if this run ends abruptly
    }
  }
  InstallPictureLoaders(db_);
  usbIdentity_ = CentralUnitUsbMatch();
  SetMainFrame(this);
  CWorkWindow::SetMainWindow(this);
  engine_.SetCallerWait(&waitPump_);
  connect(&session_, &CLiveSession::ActionFailed, this,
          [this](const QString& text) { ShowActionFailed(text); });
  aids_ = new CWindowAids(*this, db_.Settings());
  aids_->InstallMain();
}

MainFrame::~MainFrame() {
  Shutdown();
  engine_.SetCallerWait(nullptr);
  if (GetMainFrame() == this) SetMainFrame(nullptr);
  if (CWorkWindow::MainWindow() == this) CWorkWindow::SetMainWindow(nullptr);
  // Texts of a main window that is gone are no texts of the next one.
  if (GetResource() && CWinImpComm::MainResource() == GetResource())
    CWinImpComm::SetMainResource(nullptr);
  CPictureCache::Instance().SetLoaders({}, {});
  if (&DbErrorReporter() == &dbReporter_) SetDbErrorReporter(nullptr);
}

// --- Work windows -------------------------------------------------------------------------

void MainFrame::SetWindowFactory(WorkSlot slot, WindowFactory factory) {
  if (slot >= WorkSlot::Premeet && slot < WorkSlot::Count)
    Factories()[size_t(slot)] = std::move(factory);
}

void MainFrame::SetUnitPopupFactory(WindowFactory factory) { PopupFactory() = std::move(factory); }
void MainFrame::SetServiceFactory(ServiceFactory factory) {
  ServiceFactoryOf() = std::move(factory);
}

QString MainFrame::SlotTitle(WorkSlot slot) {
  switch (slot) {
    case WorkSlot::Premeet:
      return QStringLiteral("PREMEET");
    case WorkSlot::Hall:
      return QStringLiteral("PREMEETHALL");
    case WorkSlot::Member:
      return QStringLiteral("PREMEETMEMBER");
    case WorkSlot::Report:
      return QStringLiteral("REPORTCOUNT");
    case WorkSlot::SignIn:
      return QStringLiteral("SIGNCONTROL");
    case WorkSlot::Vote:
      return QStringLiteral("VOTECONTROL");
    case WorkSlot::Meet:
      return QStringLiteral("MEETCONTROL");
    case WorkSlot::SystemSetting:
      return QStringLiteral("SYSTEMSETTING");
    case WorkSlot::ConfigAddr:
      return QStringLiteral("CONFIGADDR");
    case WorkSlot::SubScreen:
      return QStringLiteral("SUBSCREEN");
    default:
      return {};
  }
}

bool MainFrame::OpenWorkWindow(WorkSlot slot, bool show) {
  return OpenWorkWindow(slot, SlotTitle(slot), show);
}

bool MainFrame::OpenWorkWindow(WorkSlot slot, const QString& title, bool show) {
  if (slot < WorkSlot::Premeet || slot >= WorkSlot::Count) return false;
  CWinImpComm*& held = slots_[size_t(slot)];
  if (held) {
    // Already there: only to the front, its state stays as it was. A window made hidden at the
    // login (the meeting window) opens the first time as any other does, filling the screen:
    // its skin size may be larger than a small monitor.
    if (held->isMinimized())
      held->showNormal();
    else if (!held->property(kShownOnce).toBool())
      aids_->ShowFirst(*held, slot);
    else
      held->show();
    held->setProperty(kShownOnce, true);
    held->raise();
    held->activateWindow();
    return true;
  }
  const WindowFactory& factory = Factories()[size_t(slot)];
  if (!factory) return false;  // this window is not part of the program (yet)
  CWinImpComm* window = factory();
  if (!window) return false;
  window->SetParentResource(GetResource());
  if (!window->Create(nullptr, title, WindowKind::Frame)) {
    delete window;
    return false;
  }
  held = window;
  if (slot != WorkSlot::SubScreen) aids_->InstallWork(*window, slot);
  if (slot == WorkSlot::SubScreen) {
    // Its place is the second monitor; with one monitor it stays hidden.
    if (QGuiApplication::screens().size() <= 1) window->hide();
    return true;
  }
  window->CenterWindow();
  if (IsControlWindow(slot) && !unitPopup_ && PopupFactory()) {
    if (CWinImpComm* popup = PopupFactory()()) {
      popup->SetParentResource(GetResource());
      if (popup->Create(window, QStringLiteral("AGENDARUNITCONT"), WindowKind::Popup))
        unitPopup_ = popup;
      else
        delete popup;
    }
  }
  if (show) {
    aids_->ShowFirst(*window, slot);
    window->setProperty(kShownOnce, true);
  } else {
    window->hide();
  }
  return true;
}

bool MainFrame::IsSender(WorkSlot slot, uintptr_t sender) {
  CWinImpComm* w = WorkWindow(slot);
  if (!w || sender == 0) return false;
  // Windows name themselves by their object address; any of its base addresses counts.
  return sender == reinterpret_cast<uintptr_t>(w) ||
         sender == reinterpret_cast<uintptr_t>(static_cast<QWidget*>(w)) ||
         sender == reinterpret_cast<uintptr_t>(static_cast<CSkinWindow*>(w)) ||
         sender == reinterpret_cast<uintptr_t>(static_cast<INotifyTarget*>(w));
}

IProjection* MainFrame::Projection() {
  return dynamic_cast<IProjection*>(WorkWindow(WorkSlot::SubScreen));
}
ISignInEntries* MainFrame::SignInEntries() { return &session_.SignIn(); }
IVoteEntries* MainFrame::VoteEntries() { return &session_.Vote(); }

// --- Window initialisation ----------------------------------------------------------------

void MainFrame::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    OnWindowInit();
    return;
  }
  if (msg.sType == QLatin1String("itemclick") &&
      msg.sSenderName.startsWith(QLatin1String("main_menu_theme_"))) {
    ApplyTheme(msg.sSenderName.mid(int(qstrlen("main_menu_theme_"))));
    return;
  }
  if (msg.sType == QLatin1String("itemclick") &&
      msg.sSenderName.startsWith(QLatin1String("main_menu_lang_"))) {
    ApplyLanguage(msg.sSenderName.mid(int(qstrlen("main_menu_lang_"))));
    return;
  }
  if (msg.sType == QLatin1String("itemclick") &&
      msg.sSenderName == QLatin1String("main_menu_help")) {
    ShowHelp(QString::fromLatin1(workkeys::kGuideMain));
    return;
  }
  if (msg.sType == QLatin1String("itemclick") &&
      msg.sSenderName == QLatin1String("main_menu_keys")) {
    ShowHelp(QString::fromLatin1(workkeys::kGuideKeys));
    return;
  }
  if (msg.sType == QLatin1String("itemclick") &&
      msg.sSenderName == QLatin1String("main_menu_about")) {
    CToolkit::Dialogs().MessageBox(this, AboutText(), GetText(QStringLiteral("about_txt_title")),
                                   MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  if (msg.sType == QLatin1String("itemclick") &&
      msg.sSenderName == QLatin1String("main_menu_api")) {
    if (service_) service_->OnOperatorMenu();
    return;
  }
  CWinImpComm::Notify(msg);
}

QMenu* MainFrame::ShowOperatorMenu() {
  auto* menu = FindControl<CPopupMenuUI>(QStringLiteral("main_menu_user"));
  CControlUI* button = FindControl(QStringLiteral("btn_user"));
  if (menu == nullptr || button == nullptr) return nullptr;
  for (CPopupMenuElementUI* e : menu->findChildren<CPopupMenuElementUI*>()) {
    if (e->GetName().startsWith(QLatin1String("main_menu_theme_")))
      e->SetChecked(e->GetName().mid(int(qstrlen("main_menu_theme_"))) == CToolkit::Theme());
    if (e->GetName().startsWith(QLatin1String("main_menu_lang_")))
      e->SetChecked(e->GetName().mid(int(qstrlen("main_menu_lang_"))) == CToolkit::Language());
    // The remote-control entry works only with the service that answers it.
    if (e->GetName() == QLatin1String("main_menu_api"))
      e->SetEntryEnabled(service_ != nullptr && !service_->OperatorMenuTextKey().isEmpty());
  }
  QWidget* w = button->GetWidget();
  QMenu* shown = menu->ShowAt(w->mapToGlobal(QPoint(w->width(), 0)), this);
  // One theme and one language at a time: the entries are radio items.
  for (QAction* entry : shown->actions())
    if (QMenu* sub = entry->menu()) {
      auto* group = new QActionGroup(sub);
      for (QAction* a : sub->actions()) group->addAction(a);
    }
  return shown;
}

bool MainFrame::ApplyTheme(const QString& theme) {
  if (!CToolkit::SetTheme(theme)) return false;
  db_.Settings().SetValue(kSettingTheme, CToolkit::Theme().toStdString());
  if (!db_.Settings().Save()) qWarning("Theme: the settings file cannot be written");
  return true;
}

bool MainFrame::ApplyLanguage(const QString& language) {
  const QString l = CToolkit::MatchLanguage(language);
  if (l.isEmpty()) return false;
  const bool changed = l != CToolkit::Language();
  CToolkit::SetLanguage(l);
  db_.Settings().SetValue(kSettingLanguage, l.toStdString());
  if (!db_.Settings().Save()) qWarning("Language: the settings file cannot be written");
  if (changed && !loginRunning_ && HasWindowsKeepingTexts() &&
      ShowMessage(this, QStringLiteral("main_txt_lang_restart"), QString::fromLatin1(msgkey::kTips),
                  MsgButtons::OkCancel, MsgIcon::Question) == IDOK)
    Restart();
  return true;
}

bool MainFrame::HasWindowsKeepingTexts() const {
  for (int s = 0; s < kWorkSlotCount; ++s)
    if (WorkSlot(s) != WorkSlot::SubScreen && slots_[size_t(s)] != nullptr) return true;
  return unitPopup_ != nullptr;
}

void MainFrame::OnLanguageChanged() {
  // What the main window writes itself: the overview cards and the link's state.
  UpdateOverview();
}

void MainFrame::RegisterPictures() {
  QSet<QString> names;
  auto add = [&names](const QString& name) {
    if (!name.isEmpty()) names.insert(name);
  };
  _tagPar& par = Par();
  // The hall background and the card background are the database's own pictures, shown only
  // by the seat maps and cards after the login: a full hall's background alone took a third
  // of the start to the login window to decode. Dropped here, they are read when first painted.
  for (const auto& stored : {par.hallBackground.Str(), par.memberCardBackground.Str()})
    if (!stored.empty()) CPictureCache::Instance().Invalidate(QString::fromStdU16String(stored));
  for (const char* p : kSeatPictures) add(QString::fromLatin1(p));
  add(QStringLiteral("waitdlg_blk.bmp"));
  add(QStringLiteral("Men.png"));
  add(QStringLiteral("Women.png"));
  // Member photos and the seats' own state pictures are read when a card or seat first shows
  // them: decoding every photo of a full hall at start cost seconds and well over 100 MiB.
  for (const QString& name : names) CPictureCache::Instance().Register(name);
}

void MainFrame::AdjustNavigationToModel() {
  const uint8_t model = Npar().U8(NparOffsets::kModel);
  if (zelmodel::HasSignInAndVoting(model)) return;
  // No sign-in and voting on this model.
  CControlUI* signin = FindControl(QStringLiteral("btn_signin_cont"));
  CControlUI* vote = FindControl(QStringLiteral("btn_agenda_cont"));
  CControlUI* meet = FindControl(QStringLiteral("btn_meet_cont"));
  if (signin && meet) {
    auto* parent = dynamic_cast<CContainerUI*>(signin->GetParent());
    if (parent && parent == dynamic_cast<CContainerUI*>(meet->GetParent())) {
      parent->SetItemIndex(meet, parent->GetItemIndex(signin));
    } else if (signin->IsFloat() && meet->IsFloat()) {
      meet->SetFloatPos(signin->GetFloatPos());
    }
  }
  if (signin) signin->SetVisible(false);
  if (vote) vote->SetVisible(false);
}

void MainFrame::OnWindowInit() {
  CWinImpComm::SetMainResource(GetResource());
  RegisterPictures();
  OpenWorkWindow(WorkSlot::SubScreen, SlotTitle(WorkSlot::SubScreen), false);

  const int login = RunLogin();
  if (login != kLoginOk) {
    CloseMain(1);
    Quit(login);
    return;
  }
  AdjustNavigationToModel();
  // The meeting window is made hidden as soon as the main window is on the screen, so it shows
  // the live discussion when first opened; its 512 seats take longer than the main window, and
  // the operator sees the login end first. A click that comes sooner makes it at once.
  new AfterFirstPaint(this, [this] {
    if (!slots_[size_t(WorkSlot::Meet)])
      OpenWorkWindow(WorkSlot::Meet, SlotTitle(WorkSlot::Meet), false);
  });
  UpdateOverview();
  InstalledFontFaces();  // read once, before the first editor needs it
  ShowMaximizedOnScreen();
  raise();
  activateWindow();
  PostMessage(this, UM_WORK_MODE, 0, 0);
  presence_.Start();
  ShowStartProjection();
  if (!service_ && ServiceFactoryOf()) service_ = ServiceFactoryOf()(*this);
  if (privateNotice_) {
    privateNotice_ = false;
    std::fprintf(stderr, "ZEL made the database and its logs readable by their owner only\n");
    ShowMessage(this, QStringLiteral("strDbMadePrivate"), QString::fromLatin1(msgkey::kTips),
                MsgButtons::Ok, MsgIcon::Information);
  }
  if (noSealKeyNotice_) {
    noSealKeyNotice_ = false;
    std::fprintf(stderr, "ZEL: no key to seal results with; results are stored unsealed\n");
    ShowMessage(this, QStringLiteral("seal_txt_no_key"), QString::fromLatin1(msgkey::kWarn),
                MsgButtons::Ok, MsgIcon::Warning);
  }
  if (sealNotice_) {
    sealNotice_ = false;
    std::fprintf(stderr, "ZEL: stored results do not match their seals\n");
    ShowMessage(this, QStringLiteral("seal_txt_start"), QString::fromLatin1(msgkey::kWarn),
                MsgButtons::Ok, MsgIcon::Warning);
  }
}

QString MainFrame::AboutText() const {
  const CSealKey& key = db_.Seals().Key();
  const QString version = QStringLiteral(ZEL_VERSION_STRING);
  if (!key.Loaded()) return GetText(QStringLiteral("about_txt_nokey")).arg(version);
  return GetText(QStringLiteral("about_txt_body"))
      .arg(version, QString::fromStdString(sealcrypto::Base64(key.Public())),
           QString::fromStdString(sealcrypto::Fingerprint(key.Public())));
}

void MainFrame::UpdateOverview() {
  auto setText = [this](const char* name, const QString& text) {
    if (CControlUI* c = FindControl(QString::fromLatin1(name))) c->SetText(text);
  };
  const int kind = engine_.Kind();
  const bool linked = kind == kLinkUsb || kind == kLinkNet || kind == kLinkSerial;
  QString link;
  if (kind == kLinkSim) {
    link = GetText(QStringLiteral("login_txt_simulation"));
    if (link.isEmpty()) link = QStringLiteral("Simulation");
  } else if (linked) {
    link = QString::fromStdU16String(Par().interfaceText.Str());
    QString where = link;
    if (kind == kLinkNet)
      where += QStringLiteral("  %1.%2.%3.%4:%5")
                   .arg(Par().ip[0])
                   .arg(Par().ip[1])
                   .arg(Par().ip[2])
                   .arg(Par().ip[3])
                   .arg(Par().port);
    link += QStringLiteral("  v%1").arg(centerInfo_[1]);
    setText("main_status", where + QStringLiteral("  v%1").arg(centerInfo_[1]));
    if (CControlUI* status = FindControl(QStringLiteral("main_status"))) status->SetRole(QString());
  } else {
    link = GetText(QStringLiteral("main_txt_not_connected"));
  }
  setText("main_info_link", link);
  UpdateLinkStatus();
  const int delegates = Par().center.U16(CenterParOffsets::kDelegateCount);
  const int chairmen = Par().center.U8(CenterParOffsets::kChairmanCount);
  if (delegates + chairmen > 0)
    setText("main_info_units", QStringLiteral("%1 + %2").arg(delegates).arg(chairmen));
  const QString mode =
      GetText(QStringLiteral("main_mode_%1").arg(Npar().U8(NparOffsets::kWorkMode)));
  if (!mode.isEmpty()) setText("main_info_mode", mode);
}

// --- Login --------------------------------------------------------------------------------

ConnectRequest MainFrame::LoginRequest(const QString& netPassword) const {
  ConnectRequest request;
  const _tagPar& par = const_cast<MainFrame*>(this)->db_.Par();
  request.interfaceIndex = par.interfaceIndex;
  std::memcpy(request.ip, par.ip, 4);
  request.port = par.port;
  request.netPassword = netPassword.toStdString();
  request.usb = usbIdentity_;
  return request;
}

int MainFrame::RunLogin() {
  loginRunning_ = true;
  int result = kLoginCancelled;
  // After an automatic login failed, the next login window waits for the operator: the same
  // settings would only fail again, with no way out but holding Control.
  bool autoLoginAllowed = true;
  for (;;) {
    if (exitRequested_) break;  // asked to end while a message of this loop was shown
    auto login = std::make_unique<CLoginDlg>(Par(), &db_);
    login->SetParentResource(GetResource());
    login->SetAutoLoginAllowed(autoLoginAllowed);
    login->SetLanguageHandler([this](const QString& l) { ApplyLanguage(l); });
    if (!login->Create(this, QString(), WindowKind::Dialog)) {
      login.reset();
      result = kLoginNotCreated;
      break;
    }
    login->CenterWindow();
    hide();
    if (loginObserver_) loginObserver_(*login);
    currentLogin_ = login.get();
    const int confirmed = login->ShowModal();
    currentLogin_ = nullptr;
    if (confirmed != CLoginDlg::kConfirmed || exitRequested_) {
      result = kLoginCancelled;
      break;
    }
    const QString netPassword = login->NetPassword();
    if (login->LoggedInAutomatically())
      autoLoginAllowed = false;  // for the windows after a failure

    auto logo = std::make_unique<CLogoDlg>(QString(), false);
    logo->SetParentResource(GetResource());
    if (!logo->Create(this, QString(), WindowKind::Dialog)) {
      result = kLoginCancelled;
      break;
    }
    const ConnectRequest request = LoginRequest(netPassword);
    const ConnectTargets targets{centerInfo_.data(), &Par().center, &Npar(), &Par()};
    CLogoDlg* logoWindow = logo.get();
    StopConnectionThread();
    if (!logoThread_.Start([this, request, logoWindow, targets] {
          procedure_.Run(request, logoWindow, targets, &logoThread_.RunningFlag());
        })) {
#ifndef NDEBUG
      std::fprintf(stderr, "Begin ThreadLogo failed!\n");
#endif
      result = kLoginCancelled;
      break;
    }
    logo->CenterWindow();
    if (logoObserver_) logoObserver_(*logo);
    currentLogo_ = logo.get();
    const int connected = logo->ShowModal();
    currentLogo_ = nullptr;
    // The thread reports to the logo window: it ends before the window goes (at once when the
    // time limit or an exit request ended the window while it still connects).
    StopConnectionThread(connected == CLogoDlg::kTimedOut || exitRequested_);
    logo.reset();
    if (exitRequested_) {
      engine_.Close();
      result = kLoginCancelled;
      break;
    }
    if (connected == CConnectProcedure::kConnected) {
      engine_.StartHeartbeat(1000);
      session_.Discussion().LinkRestored();  // microphones open now are speeches "since connect"
      result = kLoginOk;
      break;
    }
    if (connected == CConnectProcedure::kOpenFailed)
      CToolkit::Dialogs().MessageBox(this, QStringLiteral("Error par"), QStringLiteral("Error:"),
                                     MsgButtons::Ok, MsgIcon::Error);
    // Any other result: a new login window.
  }
  loginRunning_ = false;
  StopConnectionThread();
  return result;
}

void MainFrame::RequestExit() {
  exitRequested_ = true;
  if (currentLogo_) currentLogo_->Close(CLogoDlg::kTimedOut);
  if (currentLogin_) currentLogin_->Cancel();
  if (!loginRunning_) {
    CloseMain(1);
    return;
  }
  // A message box of the login loop ("Error par", a wrong password) runs its own loop on top
  // and would hold the exit until somebody answers it.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != currentLogin_ && modal != currentLogo_) modal->close();
}

bool MainFrame::ReopenLink() {
  if (!ReopenEngine(engine_, this)) return false;
  engine_.StartHeartbeat(1000);
  return true;
}

void MainFrame::OnDeviceRemoved() {
  if (loginRunning_ || engine_.Kind() != kLinkUsb) return;
  uint8_t frame[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildLinkCheck(frame);
  for (int i = 0; i < kRemovalProbes; ++i) {
    uint8_t reply[zelproto::kParseBufferBytes] = {};
    int replyLen = 0;
    const int got = engine_.SendCmd(frame, len, reply, &replyLen, kRemovalProbeTimeoutMs, true);
    if (zelcmd::IsLinkCheckReply(reply, got)) return;  // another device left
  }
  if (loginRunning_) return;
  engine_.Close();
  LoginAgain();
}

// --- Messages -----------------------------------------------------------------------------

bool MainFrame::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (shutDown_) return true;  // the windows are gone and the database is closed
  if (waitPump_.Active()) {
    // The unit's notices come while a command of this thread waits: handled once it is over,
    // in their order, so that their commands are not sent from inside that wait. The title's
    // link status shows at once (it sends nothing).
    if (message == UM_LINK_STATE && lParam != kLinkReconnectFinished) UpdateLinkStatus();
    waitPump_.AfterWait(
        this, [this, message, wParam, lParam] { PostMessage(this, message, wParam, lParam); });
    return true;
  }
  if (service_) service_->OnMessage(message, wParam, lParam);  // it looks once this one is handled
  if (message == UM_EVENTS_PENDING) {
    pumpQueued_ = false;                    // a notice arriving from now on asks for another pump
    if (!loginRunning_) OnEventsPending();  // else fetched after the login
    return true;
  }
  if (message == UM_DEVICE_CHANGE) {
    if (wParam == kDeviceRemoval) OnDeviceRemoved();
    return true;
  }
  if (message == UM_LINK_STATE) {
    OnLinkState(wParam, lParam);
    return true;
  }
  if (message == UM_WORK_MODE) UpdateOverview();
  if ((message == UM_SIGN_ITEM_STATE || message == UM_VOTE_ITEM_STATE) && lParam != 0)
    ShowRunningItem(message, lParam);
  if (router_.Route(message, wParam, lParam)) return true;
  return CWinImpComm::HandleCustomMessage(message, wParam, lParam);
}

void MainFrame::post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // However many notices arrive (an event frame with every reply, a poll flag that stays set),
  // one pump is pending at a time.
  if (message == UM_EVENTS_PENDING && pumpQueued_.exchange(true)) return;
  CWinImpComm::post(message, wParam, lParam);
}

void MainFrame::OnEventsPending() {
  const bool answeredSince = engine_.ValidReplies() != validRepliesAtFailure_;
  if (engine_.GetLinkState() == LinkState::Lost || (pumpFailed_ && !answeredSince)) {
    eventsMissed_ = true;
    return;
  }
  eventsMissed_ = false;
  // The fetch is a job behind the operator's actions; one at a time, and a notice that comes
  // meanwhile fetches once more after it.
  if (pumpRunning_) {
    pumpAgain_ = true;
    return;
  }
  pumpRunning_ = true;
  auto batch = std::make_shared<std::shared_ptr<CEventPump::Batch>>();
  session_.Jobs().Post(
      QString(), [this, batch] { return (*batch = pump_.Collect()) && !(*batch)->fetchFailed; },
      [this, batch](bool) {
        pumpRunning_ = false;
        if (shutDown_ || !*batch) return;
        pump_.Apply(**batch);
        pumpFailed_ = pump_.FetchFailed();
        if (pumpFailed_) validRepliesAtFailure_ = engine_.ValidReplies();
        if (pumpAgain_) {
          pumpAgain_ = false;
          OnEventsPending();
        }
      });
}

// --- The link's health ----------------------------------------------------------------------

void MainFrame::OnLinkState(uintptr_t state, intptr_t finished) {
  if (finished == kLinkReconnectFinished) {
    FinishReconnect();
    return;
  }
  UpdateLinkStatus();
  // The control windows show the hall as not known and their link buttons off while lost.
  for (WorkSlot slot : {WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote})
    if (CWinImpComm* w = WorkWindow(slot)) PostMessage(w, UM_LINK_STATE, state, 0);
  if (unitPopup_) PostMessage(unitPopup_, UM_LINK_STATE, state, 0);
  // Speeches open at the loss end with it; once back, the lists just read are the hall.
  if (LinkState(state) == LinkState::Lost) session_.Discussion().LinkLost();
  if (LinkState(state) == LinkState::Connected) session_.Discussion().LinkRestored();
  if (LinkState(state) == LinkState::Reconnecting && !loginRunning_) StartReconnect();
  if (LinkState(state) == LinkState::Connected && eventsMissed_)
    post(UM_EVENTS_PENDING, zelproto::kCmdStatusPoll, 0);
}

void MainFrame::StopConnectionThread(bool abandon) {
  // A handshake under way would hold the window for its attempts: its waits end at once, and
  // the attempt sees its running flag cleared before its next step.
  if (abandon && logoThread_.IsRunning()) engine_.CancelWaits();
  logoThread_.Stop(kLogoStopGraceMs);
}

void MainFrame::StartReconnect() {
  if (reconnectRunning_) return;
  reconnectRunning_ = true;
  reconnectScratch_ = std::make_unique<ConnectScratch>();
  ConnectScratch* scratch = reconnectScratch_.get();
  StopConnectionThread();
  const bool started = logoThread_.Start([this, scratch] {
    reconnectResult_ = procedure_.Refresh(*scratch, &logoThread_.RunningFlag());
    PostMessage(this, UM_LINK_STATE, uintptr_t(LinkState::Reconnecting), kLinkReconnectFinished);
  });
  if (!started) {
    reconnectRunning_ = false;
    engine_.LinkReconnectDone(false);
  }
}

void MainFrame::FinishReconnect() {
  StopConnectionThread();
  reconnectRunning_ = false;
  std::unique_ptr<ConnectScratch> scratch = std::move(reconnectScratch_);
  const int result = reconnectResult_.load();
  if (shutDown_ || !scratch) return;
  if (result == CConnectProcedure::kKeyRefused) {
    // The unit's network password was changed meanwhile: the operator logs in again.
    engine_.Close();
    ShowMessage(this, QStringLiteral("strLoginPassError"), QString::fromLatin1(msgkey::kError),
                MsgButtons::Ok, MsgIcon::Error);
    LoginAgain();
    return;
  }
  if (result != CConnectProcedure::kConnected) {
    engine_.LinkReconnectDone(false);
    return;
  }
  // Everything was read: the hall as it is now replaces what the program had, as at a login.
  std::memcpy(centerInfo_.data(), scratch->info, zelcmd::kCenterInfoBytes);
  std::memcpy(Par().center.bytes, scratch->center, sizeof scratch->center);
  std::memcpy(Npar().bytes, scratch->state, sizeof scratch->state);
  if (scratch->listsRead) {
    StoreListA(Par(), scratch->listA);
    StoreListB(Par(), scratch->listB);
  }
  pump_.ClearUnitFlags();
  engine_.LinkReconnectDone(true);
  UpdateOverview();
  for (WorkSlot slot : {WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote})
    if (CWinImpComm* w = WorkWindow(slot)) PostMessage(w, UM_UNIT_LISTS, 0, 0);
  if (unitPopup_) PostMessage(unitPopup_, UM_UNIT_LISTS, 0, 0);
  PostMessage(this, UM_WORK_MODE, 0, 0);
}

void MainFrame::UpdateLinkStatus() {
  CControlUI* label = FindControl(QStringLiteral("main_link_state"));
  if (!label) return;
  const int kind = engine_.Kind();
  QString where = QString::fromStdU16String(Par().interfaceText.Str());
  if (kind == kLinkNet)
    where += QStringLiteral(" %1.%2.%3.%4:%5")
                 .arg(Par().ip[0])
                 .arg(Par().ip[1])
                 .arg(Par().ip[2])
                 .arg(Par().ip[3])
                 .arg(Par().port);
  const bool linked = kind == kLinkUsb || kind == kLinkNet || kind == kLinkSerial;
  const LinkState state = linked ? engine_.GetLinkState() : LinkState::Simulation;
  QString text, role = QStringLiteral("success");
  switch (state) {
    case LinkState::Lost: {
      const int64_t seconds =
          std::max<int64_t>(0, (CCommCmdBase::NowMs() - engine_.LinkLostSinceMs()) / 1000);
      text = GetText(QStringLiteral("main_txt_link_lost")).arg(seconds);
      role = QStringLiteral("error");
      break;
    }
    case LinkState::Reconnecting:
      text = GetText(QStringLiteral("main_txt_link_reconnecting"));
      role = QStringLiteral("warning");
      break;
    case LinkState::Connected:
      text = GetText(QStringLiteral("main_txt_connected"));
      break;
    case LinkState::Simulation:
      text = GetText(
          QString::fromLatin1(kind == kLinkSim ? "main_txt_connected" : "main_txt_not_connected"));
      role = QString::fromLatin1(kind == kLinkSim ? "success" : "warning");
      break;
  }
  label->SetText(text);
  label->SetRole(role);
  // Read by screen readers as the description of the state words: the interface it is about.
  label->SetToolTip(linked || !where.trimmed().isEmpty() ? where : text);
  // While lost, the seconds since the loss count up.
  if (!linkStatusTimer_) {
    linkStatusTimer_ = new QTimer(this);
    connect(linkStatusTimer_, &QTimer::timeout, this, [this] { UpdateLinkStatus(); });
  }
  if (state == LinkState::Lost && !linkStatusTimer_->isActive()) linkStatusTimer_->start(1000);
  if (state != LinkState::Lost) linkStatusTimer_->stop();
}

void MainFrame::LoginAgain() {
  int result;
  do {
    result = RunLogin();
    if (result == kLoginCancelled || result == kLoginNotCreated) {
      CloseMain(1);
      Quit(result);
      return;
    }
  } while (result != kLoginOk);
  UpdateOverview();
  ShowMaximizedOnScreen();
  raise();
  for (WorkSlot slot : {WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote})
    if (CWinImpComm* w = WorkWindow(slot)) PostMessage(w, UM_UNIT_LISTS, 0, 0);
}

void MainFrame::ShowRunningItem(uint32_t message, intptr_t lParam) {
  // The "Current meeting" card names the sign-in or vote while it runs.
  CControlUI* card = FindControl(QStringLiteral("main_info_meeting"));
  if (card == nullptr) return;
  const bool sign = message == UM_SIGN_ITEM_STATE;
  const auto* s = reinterpret_cast<const _tagSignAgendar*>(lParam);
  const auto* v = reinterpret_cast<const _tagVoteAgendar*>(lParam);
  const bool running = (sign ? s->state : v->state) == kAgendaRunning;
  const QString name = QString::fromStdU16String(sign ? s->description.Str() : v->name.Str());
  card->SetText(running ? name : GetText(QStringLiteral("main_txt_none")));
}

// --- Navigation ---------------------------------------------------------------------------

void MainFrame::AskClose() {
  if (ShowMessage(this, QString::fromLatin1(msgkey::kSureExec), QString::fromLatin1(msgkey::kTips),
                  MsgButtons::OkCancel, MsgIcon::Question) == IDOK)
    CloseMain(1);
}

void MainFrame::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("closebtn") || n == QLatin1String("btn_quit")) return AskClose();
  if (n == QLatin1String("minbtn")) return OnSysCommand(SysCommand::Minimize);
  if (n == QLatin1String("maxbtn")) return OnSysCommand(SysCommand::Maximize);
  if (n == QLatin1String("restorebtn")) return OnSysCommand(SysCommand::Restore);
  if (n == QLatin1String("btn_backdata")) {
    BackupDatabase();
    return;
  }
  if (n == QLatin1String("btn_restoredata")) {
    RestoreDatabase();
    return;
  }
  for (const workkeys::RailEntry& e : workkeys::Rail())
    if (n == QLatin1String(e.button)) {
      OpenWorkWindow(e.slot, SlotTitle(e.slot), true);
      return;
    }
  if (n == QLatin1String("btn_user")) {
    ShowOperatorMenu();
    return;
  }
  // anything else: no action.
}

void MainFrame::OnSysCommand(SysCommand cmd) {
  if (cmd == SysCommand::Close) return AskClose();
  if (frameDestroyed_) return;
  CWinImpComm::OnSysCommand(cmd);
}

bool MainFrame::ResponseDefaultKeyEvent(int key) {
  return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;  // nothing
}

// --- Commands -----------------------------------------------------------------------------

bool MainFrame::RefusedWhileLost() {
  if (engine_.GetLinkState() != LinkState::Lost) return false;
  if (QThread::currentThread() == thread())
    ShowNoAnswerStatus();
  else
    QMetaObject::invokeMethod(
        this, [this] { ShowNoAnswerStatus(); }, Qt::QueuedConnection);
  return true;
}

void MainFrame::ShowNoAnswerStatus() {
  // Said where the operator looks, without a box to answer: the program reconnects by itself.
  if (CControlUI* status = FindControl(QStringLiteral("main_status"))) {
    status->SetText(GetText(QStringLiteral("main_txt_link_no_answer")));
    status->SetRole(QStringLiteral("error"));
  }
}

void MainFrame::ShowActionFailed(const QString& text) {
  if (CControlUI* status = FindControl(QStringLiteral("main_status"))) {
    status->SetText(text);
    status->SetRole(QStringLiteral("error"));
  }
}

int MainFrame::SendCommand(const uint8_t* frame, int len, uint8_t* reply, int* replyLen,
                           int timeoutMs, bool wait) {
  if (wait && RefusedWhileLost()) return 0;
  return engine_.SendCmd(frame, len, reply, replyLen, timeoutMs, wait);
}

int MainFrame::SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy, int timeoutMs) {
  if (RefusedWhileLost()) return 0;
  return ::SendChecked(&engine_, frame, len, timeoutMs, true, true, replyCopy);
}

bool MainFrame::SendSignedUnits(const _tagSignAgendar& record) {
  uint16_t addresses[kMaxUnitAddress];
  int count = 0;
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    if (record.expected[a] != 0 && record.finalSigned[a] != 0) addresses[count++] = uint16_t(a);
  for (int first = 0; first < count; first += zelcmd::kMaxSignedUnitsPerFrame) {
    const int n = std::min(zelcmd::kMaxSignedUnitsPerFrame, count - first);
    uint8_t frame[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildSendSignedUnits(frame, uint16_t(first), addresses + first, n);
    if (len == 0 || SendChecked(frame, len) == 0) return false;
  }
  return true;
}

void MainFrame::ShowStartProjection() {
  if (QGuiApplication::screens().size() <= 1) return;
  auto* projection = dynamic_cast<IStartProjection*>(WorkWindow(WorkSlot::SubScreen));
  if (!projection || !db_.IsOpen()) return;
  auto item = NewRecord<_tagProjAgendar>();
  std::string richText;
  if (!db_.Projections().LoadPlayAtStart(*item, &richText)) return;
  pictureBuffer_.clear();
  if (item->isPhoto) {
    const std::string name = "ProjectionImage" + item->sn.Utf8();
    const int64_t n = db_.Photos().Size(name);
    if (n > 0 && n < (int64_t(1) << 30)) {
      pictureBuffer_.resize(qsizetype(n));
      if (!db_.Photos().Read(name, pictureBuffer_.data(), size_t(n))) pictureBuffer_.clear();
    }
  }
  projection->ShowStartItem(*item, pictureBuffer_, richText);
}

// --- Texts --------------------------------------------------------------------------------

QString MainFrame::StateText(int state) const {
  return GetText(QString::fromLatin1(::StateText(state).data()));
}
QString MainFrame::VoteTypeText(int type) const {
  const std::string_view key = ::VoteTypeText(type);
  return key.empty() ? QString() : GetText(QString::fromLatin1(key.data(), qsizetype(key.size())));
}
QString MainFrame::ShowTypeText(int type) const {
  const std::string_view key = ::ShowTypeText(type);
  return key.empty() ? QString() : GetText(QString::fromLatin1(key.data(), qsizetype(key.size())));
}
QString MainFrame::FormatDate(const SystemTime& time) {
  return QString::fromStdString(::FormatDate(time));
}

// --- Backup, restore, restart ------------------------------------------------------------

bool MainFrame::BackupDatabase() {
  const QString filter =
      QStringLiteral("%1 (*.acsbak)").arg(LookupText(this, QStringLiteral("strAcsBackFile")));
  // The dialog adds the suffix itself, so its overwrite question is about the file written.
  const QString chosen = ShowSaveFileDialog(this, QString::fromLatin1(msgkey::kSave), filter,
                                            QStringLiteral("acsbak"));
  if (chosen.isEmpty()) return false;
  const std::string target = CMeetDatabase::BackupFileName(QFile::encodeName(chosen).toStdString());
  const bool ok = db_.IsOpen() && db_.Backup(target);  // writes the blocks first
  ShowExecResult(this, ok);
  return ok;
}

bool MainFrame::RestoreDatabase() {
  const QString filter =
      QStringLiteral("%1 (*.acsbak)").arg(LookupText(this, QStringLiteral("strAcsBackFile")));
  const QString chosen = ShowOpenFileDialog(this, QString::fromLatin1(msgkey::kOpen), filter);
  if (chosen.isEmpty()) return false;
  if (ShowMessage(this, QStringLiteral("strExecResetAck"), QString::fromLatin1(msgkey::kWarn),
                  MsgButtons::OkCancel, MsgIcon::Question) != IDOK)
    return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The chosen file must be a database of ours; otherwise "Zel.acs" stays as it was.
  RestoreRefusal why = RestoreRefusal::None;
  const bool ok = db_.Restore(QFile::encodeName(chosen).toStdString(), &why);
  QApplication::restoreOverrideCursor();
  if (ok) {
    ShowExecResult(this, true);
  } else {
    // The operator learns why the file was refused; the live database is as it was.
    ShowMessage(this, QString::fromLatin1(RestoreRefusalTextKey(why)),
                QString::fromLatin1(msgkey::kTips), MsgButtons::Ok, MsgIcon::Error);
  }
  Restart();
  return ok;
}

void MainFrame::Restart() {
  // The new process starts once this one has written its blocks (see Shutdown).
  restartPending_ = true;
  CloseMain(1);
}

// --- Shutdown -----------------------------------------------------------------------------

void MainFrame::CloseMain(int code) { Close(code); }

void MainFrame::Quit(int code) {
  if (quitRequested_) return;
  quitRequested_ = true;
  exitCode_ = code;
  if (quit_)
    quit_(code);
  else
    QCoreApplication::exit(code);
}

void MainFrame::OnFinalMessage() {
  // Not from inside a command's wait: the windows it ends may be the ones waiting.
  waitPump_.AfterWait(this, [this] { Shutdown(); });
}

void MainFrame::OnDestroy() { frameDestroyed_ = true; }

void MainFrame::ShowHelp(const QString& section) { aids_->ShowHelp(section); }
CHelpWindow* MainFrame::HelpWindow() const { return aids_->Help(); }

void MainFrame::DestroyWorkWindows() {
  aids_->RememberAll();
  if (unitPopup_) {
    unitPopup_->Destroy();
    delete unitPopup_;
    unitPopup_ = nullptr;
  }
  for (CWinImpComm*& window : slots_) {
    if (!window) continue;
    window->Destroy();
    delete window;
    window = nullptr;
  }
}

void MainFrame::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  service_.reset();  // no remote call reaches a window that is going
  frameDestroyed_ = true;
  presence_.Stop();
  session_.Stop();  // a job on its way ends first; the queued ones are dropped
  StopConnectionThread(true);
  if (engine_.IsOpen()) {
    uint8_t frame[zelproto::kMaxFrameBytes];
    uint8_t reply[zelproto::kParseBufferBytes] = {};
    int replyLen = 0;
    const int len = zelcmd::BuildShutdownNotice(frame, 20);
    // A unit that does not answer is told without waiting for it: the exit is not held up.
    const bool answering = engine_.GetLinkState() != LinkState::Lost && !exitRequested_;
    if (len > 0) engine_.SendCmd(frame, len, reply, &replyLen, kShutdownTimeoutMs, answering);
  }
  session_.Discussion().Shutdown();  // open speeches are logged before the database closes
  DestroyWorkWindows();
  if (db_.IsOpen()) db_.Close();  // writes _tagPar and _tagNpar first
  Quit(0);
  engine_.Close();
  if (restartPending_) {
    restartPending_ = false;
    if (restart_)
      restart_();
    else
      QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
  }
}
