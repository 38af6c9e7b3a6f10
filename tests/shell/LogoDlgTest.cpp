// The logo window: the dots of its message, its keys, and the results it ends with.
#include <gtest/gtest.h>

#include <QTest>
#include <thread>

#include "QtTestEnv.h"
#include "app/CLogoDlg.h"
#include "toolkit/CToolkit.h"

namespace {

// Each test drives its own logo window, created as a dialog and shown before the test body starts.
// Tick hands the window a timer notification directly, so the dot and limit cases need no real
// waiting; id 1 is sent as coming from LogoInfo, other ids from LogoProg. The last test instead
// runs the window modally and ends it from a second thread.
struct LogoFixture : ::testing::Test {
  void SetUp() override {
    CToolkit::SetSkinFolder(SourceSkinFolder());
    logo = std::make_unique<CLogoDlg>();
    ASSERT_TRUE(logo->Create(nullptr, {}, WindowKind::Dialog));
    logo->show();
    Drain();
  }
  void Tick(int id) {
    logo->SendNotify(logo->FindControl(id == 1 ? "LogoInfo" : "LogoProg"), "timer", uintptr_t(id));
  }
  std::unique_ptr<CLogoDlg> logo;
};

TEST_F(LogoFixture, TheMessageGrowsOneToSixDotsAndStartsAgain) {
  const QString base = logo->InfoText();
  ASSERT_FALSE(base.isEmpty());
  // The first tick already gives two dots, the fifth gives six, and the sixth wraps to one dot,
  // not to none.
  const int expected[] = {2, 3, 4, 5, 6, 1, 2};
  for (int dots : expected) {
    Tick(CLogoDlg::kDotTimer);
    EXPECT_EQ(logo->InfoText(), base + QString(dots, '.'));
  }
}

TEST_F(LogoFixture, EscapeIsSwallowedAndTheLimitOrTheCloseCommandEndWithOne) {
  QTest::keyClick(logo.get(), Qt::Key_Escape);
  Drain();
  EXPECT_FALSE(logo->IsClosed());
  logo->SendSysCommand(SysCommand::Close);
  EXPECT_TRUE(logo->IsClosed());
  EXPECT_EQ(logo->GetCloseCode(), CLogoDlg::kTimedOut);

  // The close command has ended the first window, so SetUp runs again by hand to put a new one in
  // its place.
  SetUp();
  Tick(CLogoDlg::kLimitTimer);
  EXPECT_EQ(logo->GetCloseCode(), CLogoDlg::kTimedOut);
}

TEST_F(LogoFixture, TheConnectionResultEndsTheModalRunFromAnotherThread) {
  std::thread worker([this] {
    logo->SetProgress(200);
    logo->Finish(-2);
  });
  const int result = logo->ShowModal();
  worker.join();
  EXPECT_EQ(result, -2);
  Drain();
  EXPECT_EQ(logo->Progress(), 200);
}

}  // namespace
