#include "AgendaFixture.h"

#include <QDir>

#include "QtTestEnv.h"
#include "data/HallSnapshot.h"
#include "app/CWinImpComm.h"
#include "premeet/CPreMtFrmPageComm.h"
#include "premeet/CPremeetFrame.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"
#include "toolkit/TNotifyUI.h"

namespace {
std::shared_ptr<CSkinResource> AgendaMainSkin() {
  static std::shared_ptr<CSkinResource> skin = [] {
    CToolkit::SetSkinFolder(SourceSkinFolder());
    QString error;
    auto s =
        CSkinResource::Load(QDir(SourceSkinFolder()).filePath(QStringLiteral("Main.xml")), &error);
    EXPECT_TRUE(s) << error.toStdString();
    CWinImpComm::SetMainResource(s);
    return s;
  }();
  return skin;
}
}  // namespace

AgendaFrame::AgendaFrame() {
  AgendaMainSkin();
  EXPECT_TRUE(dir.isValid());
  db.Open(QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString());
  EXPECT_TRUE(db.IsOpen());
  info_[1] = 20;
  db.Npar().SetU8(NparOffsets::kModel, 2);  // a model with sign-in and voting
  CToolkit::SetDialogs(&dialogs);
  SetMainFrame(this);
  CPremeetFrame::SetOpener([](const QString&) { return true; });
}

AgendaFrame::~AgendaFrame() {
  if (window_) {
    window_->Destroy();
    delete window_.data();
  }
  Drain();
  SetMainFrame(nullptr);
  CToolkit::SetDialogs(nullptr);
}

QString AgendaFrame::GetText(const QString& key) const { return AgendaMainSkin()->GetText(key); }

QString AgendaFrame::Text(const char* key) const {
  return window_ ? window_->GetText(QString::fromLatin1(key)) : GetText(QString::fromLatin1(key));
}

CPremeetFrame* AgendaFrame::Window() {
  if (window_) return window_.data();
  auto* w = new CPremeetFrame;
  w->SetParentResource(AgendaMainSkin());
  EXPECT_TRUE(w->Create(nullptr, QStringLiteral("PREMEET"), WindowKind::Frame));
  w->resize(1360, 860);
  window_ = w;
  EXPECT_TRUE(WaitFor([w] { return w->IsInitialized(); }));
  Drain();
  return w;
}

int AgendaFrame::CountPosted(uint32_t message) const {
  return int(std::count_if(posted.begin(), posted.end(),
                           [message](const PostedMessage& p) { return p.message == message; }));
}

const PostedMessage* AgendaFrame::LastPosted(uint32_t message) const {
  for (auto it = posted.rbegin(); it != posted.rend(); ++it)
    if (it->message == message) return &*it;
  return nullptr;
}

void AgendaFrame::PlaceSeats(int n) {
  for (int a = 1; a <= n; ++a) {
    _tagSeatProp& seat = Par().seats[a];
    ClearRecord(seat);
    seat.address = uint16_t(a);
    seat.label.Set(QString::number(a).toStdU16String());
    Par().center.bytes[7 + a] |= 2;
    Npar().bytes[NparOffsets::kUnitFlags + a] |= 2;
    Npar().bytes[NparOffsets::kUnitState + 2 * a] = 1;  // present
    Npar().bytes[NparOffsets::kUnitState + 2 * a + 1] = 1;
  }
}

QStringList AgendaFrame::Messages() const {
  QStringList texts;
  for (const auto& call : dialogs.calls)
    if (call.kind == QLatin1String("message")) texts << call.text;
  return texts;
}

void AgendaFrame::PutMeeting(const char* sn, const char* name, int state) {
  auto m = NewRecord<_tagMeetAgendar>();
  m->sn.SetUtf8(sn);
  m->name.SetUtf8(name);
  m->state = state;
  SnapshotHall(Par(), *m);
  EXPECT_TRUE(db.Meetings().Save(*m));
}

void AgendaTest::SetUp() { frame = std::make_unique<AgendaFrame>(); }
void AgendaTest::TearDown() { frame.reset(); }

void ClickButton(CPremeetFrame& w, const char* name) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  ASSERT_NE(c, nullptr) << name;
  TNotifyUI msg;
  msg.sType = QStringLiteral("click");
  msg.pSender = c;
  msg.sSenderName = QString::fromLatin1(name);
  w.Notify(msg);
}

void TypeInto(CPremeetFrame& w, const char* name, const QString& text) {
  auto* e = w.FindControl<CEditUI>(QString::fromLatin1(name));
  ASSERT_NE(e, nullptr) << name;
  e->setText(text);
  e->textEdited(text);  // as the operator types
}

bool IsEnabled(CPremeetFrame& w, const char* name) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  return c && c->IsEnabled();
}
