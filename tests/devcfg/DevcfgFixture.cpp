#include "DevcfgFixture.h"

#include <QDir>
#include <QTest>

#include "QtTestEnv.h"
#include "app/CWinImpComm.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

DevcfgFrame::DevcfgFrame(EmuConfig config) : unit(config) {
  skin = LoadMainSkin();
  EXPECT_TRUE(skin);
  OpenFreshDatabase();
  linked = true;  // commands go to the engine, opened or not
}

DevcfgFrame::~DevcfgFrame() {
  engine.Close();
  Drain();
}

bool DevcfgFrame::Connect() {
  if (!LinkTo(unit.Port())) return false;
  CopyCenter(unit.Core());
  CopyUnitStates(unit.Core());
  return true;
}

void DevcfgFrame::Prepare(CSkinWindow& window, int width, int height) {
  window.SetParentResource(skin);
  EXPECT_TRUE(window.Create(nullptr, QStringLiteral("DEVCFG"), WindowKind::Frame));
  window.resize(width, height);
  window.show();
  Drain();
}

std::vector<uint8_t> CenterOf(EmuCore& core) {
  const auto c = core.CenterCopy();
  return {c.begin(), c.end()};
}

std::vector<uint8_t> PayloadOf(const UnitFrame& f) {
  return f.size() >= 4 ? std::vector<uint8_t>(f.begin() + 3, f.end() - 1) : std::vector<uint8_t>{};
}

void TypeInto(CSkinWindow& window, const char* name, const QString& text, bool pressReturn) {
  auto* edit = window.FindControl<CEditUI>(QString::fromLatin1(name));
  ASSERT_NE(edit, nullptr) << name;
  edit->SetText({});
  QTest::keyClicks(edit, text);
  if (pressReturn) QTest::keyClick(edit, Qt::Key_Return);
}
