/*
 * Provides the main frame behind the meeting tests, built on a sample hall that is prepared once
 * per process. The first call of Env() copies the cached database, opens it, loads the skin,
 * registers the controls and keeps pristine copies of both parameter blocks. A new frame then
 * starts from those copies, while the database itself stays shared. The meeting window and the
 * popup are created on first request, and the destructor takes them down again after closing the
 * connection.
 */
#include "MeetingFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include "QtTestEnv.h"
#include "data/PictureCallbacks.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/MeetingControls.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

// Owns what outlives a single frame. The two blocks are the untouched originals that frames copy
// from.
struct Shared {
  QTemporaryDir dir;
  CMeetDatabase db;
  std::unique_ptr<_tagPar> par = NewRecord<_tagPar>();
  std::unique_ptr<_tagNpar> npar = NewRecord<_tagNpar>();
  std::shared_ptr<CSkinResource> mainSkin;
  PictureCallbacks pictures;
};

Shared* g_shared = nullptr;

// The shared hall lives for the whole test process (windows keep pointers into it), but its
// database copy is removed at the end: every test runs in a process of its own, and each copy
// left behind took 14 MB of the temporary folder.
class SharedCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    // Stays null in a process whose tests never asked for the hall; there is nothing to remove
    // then.
    if (g_shared == nullptr) return;
    // The database is closed first because an open file can keep its folder from being deleted on
    // some platforms.
    g_shared->db.Close();
    g_shared->dir.remove();
  }
};
// Registered while statics are initialised, before the tests run. GoogleTest takes ownership and
// deletes the object.
[[maybe_unused]] ::testing::Environment* const g_cleanup =
    ::testing::AddGlobalTestEnvironment(new SharedCleanup);

Shared& Env() {
  static Shared* shared = [] {
    auto* s = new Shared;
    g_shared = s;
    const std::string path = QDir(s->dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString();
    // Every test runs in a process of its own: the sample hall is made once per test binary
    // (under a lock) and copied.
    const QString cacheDir =
        QDir(QStringLiteral(ZEL_MEETING_TEST_CACHE)).filePath(QStringLiteral("samplehall"));
    QDir().mkpath(cacheDir);
    // The name carries the test binary's modification time, so a rebuilt binary makes a new sample
    // hall instead of reusing one from older code.
    const QString stamp = QString::number(
        QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toSecsSinceEpoch());
    const QString cached = QDir(cacheDir).filePath(QStringLiteral("Zel-%1.acs").arg(stamp));
    {
      QLockFile lock(QDir(cacheDir).filePath(QStringLiteral("lock")));
      lock.setStaleLockTime(60000);
      EXPECT_TRUE(lock.lock());
      if (!QFileInfo::exists(cached)) {
        // Built under another name and renamed afterwards, so a process that dies midway leaves a
        // ".part" file, which the next one deletes, and no half-made hall under the final name.
        const QString building = cached + QStringLiteral(".part");
        QFile::remove(building);
        std::string message;
        EXPECT_EQ(CreateSampleHallDatabase(building.toStdString(), SampleHallOptions{}, &message),
                  0)
            << message;
        QFile::rename(building, cached);
      }
    }
    EXPECT_TRUE(QFile::copy(cached, QString::fromStdString(path)));
    s->db.Open(path);
    EXPECT_TRUE(s->db.IsOpen());
    *s->par = s->db.Par();
    *s->npar = s->db.Npar();
    s->mainSkin = LoadMainSkin();
    EXPECT_TRUE(s->mainSkin);
    RegisterMeetingControls();
    s->pictures = MakePictureCallbacks(s->db);
    // The loaders keep the pointer s, which stays valid because the shared object is not deleted.
    CPictureCache::Instance().SetLoaders(
        [s](const QString& name) {
          return int(std::max<int64_t>(0, s->pictures.size(name.toStdString())));
        },
        [s](const QString& name, QByteArray& data) {
          const int64_t n = s->pictures.size(name.toStdString());
          if (n <= 0) return false;
          data.resize(qsizetype(n));
          return s->pictures.read(name.toStdString(), data.data(), std::size_t(n));
        });
    return s;
  }();
  return *shared;
}

}  // namespace

QString SampleDatabasePath() { return QString::fromStdString(Env().db.Path()); }

TestMainFrame::TestMainFrame() : CFakeMainFrame(&Env().db) {
  Shared& s = Env();
  // Assigned by value, so whatever a test changes in its blocks is gone with its frame.
  Par() = *s.par;
  Npar() = *s.npar;
  skin = s.mainSkin;
  info[1] = 20;  // version
  SetAllPresent();
}

TestMainFrame::~TestMainFrame() {
  // The engine lets go before the server it talks to stops, and the popup goes before the meeting
  // window it was created for.
  engine.Close();
  if (server_) server_->Stop();
  if (popup_) {
    popup_->Destroy();
    delete popup_.data();
  }
  if (meet_) {
    meet_->Destroy();
    delete meet_.data();
  }
  Drain();
}

CWinImpComm* TestMainFrame::UnitPopup() { return popup_.data(); }

INotifyTarget* TestMainFrame::Window(WorkSlot slot) {
  return slot == WorkSlot::Meet && meet_ ? static_cast<INotifyTarget*>(meet_.data()) : nullptr;
}

INotifyTarget* TestMainFrame::UnitPopupTarget() {
  return popup_ ? static_cast<INotifyTarget*>(popup_.data()) : nullptr;
}

bool TestMainFrame::ConnectEmulator(EmuConfig config) {
  core_ = std::make_unique<EmuCore>(config);
  server_ = std::make_unique<EmuUdpServer>(*core_);
  // Port 0 lets the system pick a free port, so parallel test processes do not collide; the link
  // is tried only once the server is up.
  if (!server_->Start("127.0.0.1", 0) || !LinkTo(server_->Port())) return false;
  CopyUnitStates(*core_);
  CopyCenter(*core_);
  SetLists({}, {});
  return true;
}

void TestMainFrame::SetPresent(std::initializer_list<int> addresses, bool present) {
  for (int a : addresses) {
    // Two bytes per unit: unit 12 has its pair at offsets 24 and 25 from kUnitState.
    const std::size_t off = NparOffsets::kUnitState + 2 * std::size_t(a);
    Npar().bytes[off] = present ? 1 : 0;
    Npar().bytes[off + 1] = present ? 1 : 0;
  }
}

void TestMainFrame::SetAllPresent() {
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const bool on = a <= 40 || (a >= 501 && a <= 502);
    SetPresent({a}, on);
  }
}

void TestMainFrame::SetLists(std::initializer_list<int> a, std::initializer_list<int> b) {
  _tagPar& par = Par();
  // Entries beyond the new counts keep their old values, so the counts decide where the lists end.
  par.unitListACount = int32_t(a.size());
  par.unitListBCount = int32_t(b.size());
  int i = 0;
  for (int x : a) par.unitListA[i++] = uint16_t(x);
  i = 0;
  for (int x : b) par.unitListB[i++] = uint16_t(x);
  // As the event pump stores them: the session's discussion reads them at once.
  Session()->Discussion().ListsChanged();
}

CMeetControl* TestMainFrame::Meet() {
  if (meet_) return meet_.data();
  auto* w = new CMeetControl;
  // The skin is handed over before Create, which builds the window from it.
  w->SetParentResource(Env().mainSkin);
  EXPECT_TRUE(w->Create(nullptr, QStringLiteral("MEETCONTROL"), WindowKind::Frame));
  w->resize(1600, 940);
  meet_ = w;
  EXPECT_TRUE(WaitFor([w] { return w->SeatMap() != nullptr; }));
  Drain();
  return w;
}

CAgendarUnitCont* TestMainFrame::Popup() {
  if (popup_) return popup_.data();
  // Calls Meet() and so creates the meeting window too if no test has done so yet.
  CAgendarUnitCont* p = CAgendarUnitCont::CreateFor(Meet());
  popup_ = p;
  Drain();
  return p;
}

void MeetingTest::SetUp() { frame = std::make_unique<TestMainFrame>(); }
void MeetingTest::TearDown() { frame.reset(); }
