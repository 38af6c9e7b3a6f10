// ZEL: the control program of the conference system.
//
// Start: the toolkit, the main window (database, pictures, USB identity), the login loop on its
// window initialisation, then the message loop until the main window closes. Exit codes: 0 after
// a normal close, 1 when the main window could not be built, 3 when another ZEL holds the
// database, 101 when the login window could not be created, 102 when the operator cancelled the
// login.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/CLoginDlg.h"
#include "app/MainFrame.h"
#include "data/CDatabaseLock.h"
#include "program/WorkWindows.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"
#include "ZelVersion.h"

namespace {
// ZEL_SCREENSHOT=<file.png>: saves the screen after ZEL_SCREENSHOT_DELAY_MS (default 5000), for
// machines without a display of their own (the demo script runs ZEL on a virtual X display).
void ArmScreenshot() {
  const QString file = qEnvironmentVariable("ZEL_SCREENSHOT");
  if (file.isEmpty()) return;
  bool ok = false;
  int delay = qEnvironmentVariableIntValue("ZEL_SCREENSHOT_DELAY_MS", &ok);
  if (!ok || delay <= 0) delay = 5000;
  QTimer::singleShot(delay, qApp, [file] {
    if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(0).save(file);
  });
}

// SIGTERM and SIGINT end the program as its close button would (blocks written, link closed),
// through a socket pair: the handler only writes a byte. A watcher thread reads it, releases
// whatever command the window waits for (so the request is not held up by a silent unit) and
// hands the exit to the window's event loop.
int g_signalPipe[2] = {-1, -1};
void OnSignal(int) {
  const char b = 1;
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[0], &b, 1);
}
class SignalWatcher {
 public:
  explicit SignalWatcher(MainFrame* frame) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    thread_ = std::thread([frame] {
      char b = 0;
      while (::read(g_signalPipe[1], &b, 1) == 1 && b == 1) {
        frame->CancelLinkWaits();
        QMetaObject::invokeMethod(
            frame, [frame] { frame->RequestExit(); }, Qt::QueuedConnection);
      }
    });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
  }
  ~SignalWatcher() {
    if (!thread_.joinable()) return;
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    const char stop = 0;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[0], &stop, 1);
    thread_.join();
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
  }

 private:
  std::thread thread_;
};

// ZEL_BENCH_PAINTED=<class>: benchmarks time the real program up to the first paint of a
// window of that class (CLoginDlg, MainFrame, ...) and all its controls; the program then prints
// its peak memory and ends at once. ZEL_BENCH_CLICK=<button> clicks that button of the main window
// when it first paints, as the operator would (btn_meet_cont: the meeting window).
class FirstPaintProbe : public QObject {
 public:
  FirstPaintProbe(QByteArray className, QString click)
      : className_(std::move(className)), click_(std::move(click)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (!window) return false;
    if (!click_.isEmpty() && window->inherits("MainFrame")) {
      if (auto* button = window->findChild<QAbstractButton*>(click_)) {
        click_.clear();
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
      }
    }
    if (reported_ || !window->inherits(className_.constData())) return false;
    // The window itself paints first, its controls after it in the same pass: the figures are
    // taken once the whole pass is done.
    reported_ = true;
    QTimer::singleShot(0, this, [this] {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      std::printf("painted %s peak-kb %ld\n", className_.constData(), usage.ru_maxrss);
      std::fflush(stdout);
      std::_Exit(0);
    });
    return false;
  }

 private:
  QByteArray className_;
  QString click_;
  bool reported_ = false;
};

void ArmFirstPaintProbe() {
  const QByteArray className = qgetenv("ZEL_BENCH_PAINTED");
  if (!className.isEmpty())
    qApp->installEventFilter(
        new FirstPaintProbe(className, qEnvironmentVariable("ZEL_BENCH_CLICK")));
}

// Another program has this database open: it is said on the terminal and, where someone can
// see it, in a box (the main window's texts are read from its skin; no window exists yet).
void ReportAlreadyRunning(long holder) {
  std::fprintf(stderr, "ZEL is already running with this database (process %ld)\n", holder);
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  const auto skin = CSkinResource::Load(
      QDir(CToolkit::SkinFolder()).filePath(QStringLiteral("Main.xml")), nullptr);
  if (!skin) return;
  CToolkit::Dialogs().MessageBox(
      nullptr, skin->GetText(QStringLiteral("strAlreadyRunning")).arg(holder),
      skin->GetText(QStringLiteral("main_txt_msg_err")), MsgButtons::Ok, MsgIcon::Error);
}

// --version and --help answer without a display; -1 means "run the program".
int AnswerInformationOptions(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("zel %s\n", ZEL_VERSION_STRING);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "usage: zel [--version] [--help]\n"
          "The control program of the conference system: log in to the central unit (USB, UDP,\n"
          "or simulation) and run the meeting. Environment: ZEL_DATABASE=<file> another\n"
          "database, ZEL_LANG=zh Chinese texts, ZEL_LOGIN_AUTO=1 log in without a click,\n"
          "ZEL_LOGIN_ADDRESS/ZEL_LOGIN_PORT first-run login settings, ZEL_SCREENSHOT=<file.png>\n"
          "save the screen after ZEL_SCREENSHOT_DELAY_MS (default 5000). See zel(1).\n");
      return 0;
    }
  }
  return -1;
}
}  // namespace

int main(int argc, char* argv[]) {
  if (const int answered = AnswerInformationOptions(argc, argv); answered >= 0) return answered;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZEL"));
  CToolkit::Init();

  RegisterWorkWindows();
  ArmScreenshot();
  ArmFirstPaintProbe();
  CLoginDlg::SetAutoLoginForRun(qEnvironmentVariable("ZEL_LOGIN_AUTO") == QLatin1String("1"));

  // ZEL_DATABASE names another database file (tests, a second hall); default: beside the program.
  const QString database = qEnvironmentVariable("ZEL_DATABASE");
  // One program per database: a second one would keep its own copy of the blocks, and the
  // last to write them would silently win. The lock is held until the process ends.
  CDatabaseLock instance;
  long holder = 0;
  const QString lockedPath = database.isEmpty() ? MainFrame::DefaultDatabasePath() : database;
  if (instance.Acquire(QFile::encodeName(lockedPath).toStdString(), &holder) ==
      CDatabaseLock::Result::HeldByOther) {
    ReportAlreadyRunning(holder);
    return 3;
  }
  auto frame = std::make_unique<MainFrame>(database);
  // The restarted program (after a restore) takes the lock this one lets go of.
  frame->SetRestartHandler([&instance] {
    instance.Release();
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
  });
  if (!frame->Create(nullptr, QStringLiteral("ZEL"), WindowKind::Frame)) return 1;
  auto signals = std::make_unique<SignalWatcher>(frame.get());
  frame->resize(600, 800);
  frame->CenterWindow();
  // Shown maximised once the login succeeded; "windowinit" runs the login loop.
  const int loopCode = app.exec();
  frame->Shutdown();
  const int code = frame->QuitRequested() ? frame->ExitCode() : loopCode;
  signals.reset();  // before the window it reports to
  frame.reset();
  return code;
}
