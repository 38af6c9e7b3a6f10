/*
 * Gives every member window test a main frame with a database in its own temporary folder. The
 * constructor opens the database, points the shared picture cache at its photo table, and
 * registers the scripted dialogs and the frame itself globally; the destructor takes all of this
 * back. The window is made by the first call of Window() or Page(), so tests put their members
 * into the table before that. The main skin is loaded once and shared by all tests of the process.
 */
#include "MemberFixture.h"

#include <QDir>
#include <QImage>

#include "QtTestEnv.h"
#include "app/CWinImpComm.h"
#include "premeet/CPreMtMemberPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetMember.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

namespace {
std::shared_ptr<CSkinResource> MainSkin() {
  static std::shared_ptr<CSkinResource> skin = [] {
    CToolkit::SetSkinFolder(SourceSkinFolder());
    QString error;
    auto s =
        CSkinResource::Load(QDir(SourceSkinFolder()).filePath(QStringLiteral("Main.xml")), &error);
    // This runs once per process, so a failed load is reported only in the first test, while later
    // ones get the null pointer.
    EXPECT_TRUE(s) << error.toStdString();
    CWinImpComm::SetMainResource(s);
    return s;
  }();
  return skin;
}
}  // namespace

QString FixturePath(const QString& name) {
  return QDir(QStringLiteral(ZEL_PREMEET_FIXTURES)).filePath(name);
}

QString SkinText(const QString& skin, const QString& key) {
  QString error;
  auto s = CSkinResource::Load(QDir(SourceSkinFolder()).filePath(skin), &error);
  // A skin that does not load gives an empty text and no failure of its own.
  return s ? s->GetText(key) : QString();
}

QString WritePicture(const QString& path, const QColor& colour) {
  QImage image(24, 30, QImage::Format_RGB32);
  image.fill(colour);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

MemberFrame::MemberFrame() {
  MainSkin();
  EXPECT_TRUE(dir.isValid());
  db.Open(QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString());
  EXPECT_TRUE(db.IsOpen());
  info_[1] = 20;
  pictures_ = MakePictureCallbacks(db);
  // Each test has its own database: nothing of another test's pictures may stay cached.
  CPictureCache::Instance().Clear();
  CPictureCache::Instance().SetLoaders(
      [this](const QString& name) {
        // A negative size from the callback is passed on as 0.
        return int(std::max<int64_t>(0, pictures_.size(name.toStdString())));
      },
      [this](const QString& name, QByteArray& data) {
        const int64_t n = pictures_.size(name.toStdString());
        if (n <= 0) return false;
        data.resize(qsizetype(n));
        return pictures_.read(name.toStdString(), data.data(), std::size_t(n));
      });
  CToolkit::SetDialogs(&dialogs);
  SetMainFrame(this);
}

MemberFrame::~MemberFrame() {
  // The window goes first, while database, dialogs and main frame still exist. The loaders hold
  // this frame's pointer and must be dropped before it dies.
  if (window_) {
    window_->Destroy();
    delete window_.data();
  }
  Drain();
  CPictureCache::Instance().SetLoaders({}, {});
  CPictureCache::Instance().Clear();
  SetMainFrame(nullptr);
  CToolkit::SetDialogs(nullptr);
}

QString MemberFrame::GetText(const QString& key) const { return MainSkin()->GetText(key); }

CPremeetMember* MemberFrame::Window() {
  if (window_) return window_.data();
  auto* w = new CPremeetMember;
  w->SetParentResource(MainSkin());
  EXPECT_TRUE(w->Create(nullptr, QStringLiteral("PREMEETMEMBER"), WindowKind::Frame));
  w->resize(1360, 840);
  window_ = w;
  // The page gets its list only after Create has returned, so events must run before a test can
  // use it.
  EXPECT_TRUE(WaitFor([w] { return w->Page()->List() != nullptr; }));
  Drain();
  return w;
}

CPreMtMemberPage1* MemberFrame::Page() { return Window()->Page(); }

int MemberFrame::CountPosted(uint32_t message) const {
  return int(std::count(posted.begin(), posted.end(), message));
}

void MemberFrame::PutMember(int n, const QString& name, const QString& delegation) {
  // The number is also the index: member 3 is members[3]. The record is written directly, with no
  // message posted.
  _tagUnitMemberProp& m = Par().members[n];
  ClearRecord(m);
  SetMemberText(m.number, QString::number(n));
  SetMemberText(m.name, name);
  SetMemberText(m.delegation, delegation);
  m.seatNumber = uint16_t(n);
}

void MemberFrame::SetList(int which, const QStringList& entries) {
  _tagCustomList& list = Par().customLists[which];
  ClearRecord(list);
  for (const QString& e : entries) CPreMtMemberTable::Append(list, e);
}

QStringList MemberFrame::Messages() const {
  QStringList texts;
  // File dialogs are recorded in the same calls, so only message boxes are picked out.
  for (const auto& call : dialogs.calls)
    if (call.kind == QLatin1String("message")) texts << call.text;
  return texts;
}

void MemberTest::SetUp() { frame = std::make_unique<MemberFrame>(); }
void MemberTest::TearDown() { frame.reset(); }
