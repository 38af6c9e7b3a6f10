// The whole program with the control API enabled: the main window logs in to the emulator, its
// service serves the API, and the Python client in tools/ drives a microphone and a vote.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include "ShellHarness.h"
#include "api/ApiToken.h"
#include "api/CApiServer.h"
#include "api/CApiService.h"
#include "api/CApiSettingsDlg.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CEditUI.h"
#include "program/WorkWindows.h"
#include "session/CLiveSession.h"
#include "signvote/CVoteControl.h"
#include "toolkit/CControlUI.h"

namespace {

struct ClientRun {
  int code = -1;
  QString out;
};

// Runs tools/zel-api-client.py while this thread serves the API.
ClientRun RunClient(quint16 port, const QString& token, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZEL_API_TOKEN"), token);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("python3"),
          QStringList{QStringLiteral(ZEL_TEST_SOURCE_DIR "/tools/zel-api-client.py"),
                      QStringLiteral("--port"), QString::number(port)} +
              args);
  if (!p.waitForStarted(10000)) return {};
  WaitFor([&p] { return p.state() == QProcess::NotRunning; }, 30000);
  return {p.exitStatus() == QProcess::NormalExit && p.state() == QProcess::NotRunning ? p.exitCode()
                                                                                      : -1,
          QString::fromUtf8(p.readAll())};
}

// Runs `step` from the event loop until it returns true (modal loops included), at most `tries`
// times.
void Repeat(std::function<bool()> step, int tries = 500) {
  if (step() || tries <= 0) return;
  QTimer::singleShot(10, qApp, [step, tries] { Repeat(step, tries - 1); });
}

}  // namespace

TEST(ProgramApi, TheOperatorMenuOpensTheSettingsPageAndSavingStartsTheServer) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  MainFrame& f = *h.frame;
  auto* service = dynamic_cast<CApiService*>(f.Service());
  ASSERT_NE(service, nullptr);
  quint16 freePort = 0;
  {
    QTcpServer probe;  // a port that was free a moment ago (the page takes no 0)
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    freePort = probe.serverPort();
  }
  bool menuSeen = false, pageSeen = false;
  // The settings page is modal: it is answered from the event loop it runs.
  Repeat([&] {
    auto* page = dynamic_cast<CApiSettingsDlg*>(QApplication::activeModalWidget());
    if (page == nullptr) return false;
    auto* enabled = page->FindControl<CCheckBoxUI>(QStringLiteral("api_chk_enabled"));
    if (enabled == nullptr) return false;
    pageSeen = true;
    enabled->SetCheck(true);
    if (const QString dir = ShotDir(); !dir.isEmpty()) {
      page->grab().save(QDir(dir).filePath(QStringLiteral("api_settings_program.png")));
    }
    page->FindControl<CEditUI>(QStringLiteral("api_edt_port"))->SetText(QString::number(freePort));
    page->SendNotify(page->FindControl(QStringLiteral("api_btn_save")), QStringLiteral("click"));
    return true;
  });
  // "Operator" on the rail opens its menu; the remote-control entry opens the page.
  QMenu* menu = f.ShowOperatorMenu();
  ASSERT_NE(menu, nullptr);
  QAction* entry = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == f.GetText(QStringLiteral("main_menu_api"))) entry = a;
  menuSeen = entry != nullptr && entry->isEnabled();
  if (const QString dir = ShotDir(); !dir.isEmpty()) {
    menu->grab().save(QDir(dir).filePath(QStringLiteral("api_operator_menu.png")));
  }
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_TRUE(menuSeen);
  EXPECT_TRUE(pageSeen);
  ASSERT_NE(service->Server(), nullptr);
  EXPECT_EQ(service->Server()->Port(), freePort);
  EXPECT_FALSE(service->Settings().tokenHash.isEmpty());
  // Kept for the next start: the settings file has it.
  const ApiSettings stored = ApiSettings::Load(f.Database().Settings());
  EXPECT_TRUE(stored.enabled);
  EXPECT_EQ(stored.port, freePort);
  EXPECT_EQ(stored.tokenHash, service->Settings().tokenHash);
}

TEST(ProgramApi, ThePythonClientDrivesAMicrophoneAndAVote) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  MainFrame& f = *h.frame;
  auto* service = dynamic_cast<CApiService*>(f.Service());
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Server(), nullptr);  // off by default
  EXPECT_FALSE(service->Settings().enabled);

  const QString token = api::NewToken();
  ApiSettings s = service->Settings();
  s.enabled = true;
  s.port = 0;  // any free port (the settings page takes 1..65535)
  s.tokenHash = api::HashToken(token);
  ASSERT_TRUE(service->Apply(s));
  ASSERT_NE(service->Server(), nullptr);
  const quint16 port = service->Server()->Port();

  ClientRun run = RunClient(
      port, token,
      {QStringLiteral("microphone"), QStringLiteral("unit=3"), QStringLiteral("open=true")});
  EXPECT_EQ(run.code, 0) << run.out.toStdString();
  EXPECT_TRUE(WaitFor([&] {
    const auto a = h.unit.Core().ListA();
    return std::find(a.begin(), a.end(), 3) != a.end();
  }));
  // The meeting window was made for the call, hidden, as the navigation would make it.
  ASSERT_NE(f.WorkWindow(WorkSlot::Meet), nullptr);
  EXPECT_FALSE(f.WorkWindow(WorkSlot::Meet)->isVisible());

  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("V1");
  vote->name.SetUtf8("Budget");
  vote->voteType = kVoteResolution;
  vote->voterTotal = 3;
  vote->liveCounts = 1;
  vote->state = kAgendaNotStarted;
  ASSERT_TRUE(f.Database().Votes().Save(*vote));
  run = RunClient(port, token, {QStringLiteral("vote.start"), QStringLiteral("item=V1")});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.out.contains(QStringLiteral("confirmation_required"))) << run.out.toStdString();
  run = RunClient(
      port, token,
      {QStringLiteral("vote.start"), QStringLiteral("item=V1"), QStringLiteral("confirm=true")});
  ASSERT_EQ(run.code, 0) << run.out.toStdString();
  EXPECT_EQ(h.unit.Core().WorkMode(), 4);
  // The main window's overview follows, as after the operator's start.
  EXPECT_TRUE(WaitFor([&] {
    return f.FindControl(QStringLiteral("main_info_mode"))->GetText() ==
           f.GetText(QStringLiteral("main_mode_4"));
  }));
  EXPECT_TRUE(h.unit.Core().Vote(1, kEmuAgree));
  EXPECT_TRUE(h.unit.Core().Vote(2, kEmuOppose));
  // The vote runs in the live session: no window was ever opened for it.
  EXPECT_EQ(f.WorkWindow(WorkSlot::Vote), nullptr);
  const CVoteRun* v = &f.Session()->Vote();
  ASSERT_TRUE(WaitFor([v] { return v->Received() == 2; }));
  run = RunClient(port, token, {});
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.out.contains(QStringLiteral("vote V1: 2 of 3 voted, 1 missing")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("speaking:   3\n"))) << run.out.toStdString();
  // This hall has no seats laid out: the present units are reported all the same.
  EXPECT_TRUE(run.out.contains(QStringLiteral("units: 42 (42 present)"))) << run.out.toStdString();
  run = RunClient(port, token, {QStringLiteral("vote.stop"), QStringLiteral("confirm=true")});
  EXPECT_EQ(run.code, 0) << run.out.toStdString();
  EXPECT_EQ(v->Item().state, kAgendaFinished);
  EXPECT_EQ(h.unit.Core().WorkMode(), 0);

  run = RunClient(port, QStringLiteral("wrong"), {});
  EXPECT_NE(run.code, 0);
  EXPECT_TRUE(run.out.contains(QStringLiteral("wrong token"))) << run.out.toStdString();
}
