#pragma once
// A main frame for the member window over a fresh database of its own: the main window's skin
// texts, the picture cache reading the database's photo table, dialogs answered by script and
// every message posted to the main window recorded.
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "data/PictureCallbacks.h"
#include "tests/support/CFakeMainFrame.h"

class CPremeetMember;
class CPreMtMemberPage1;

class MemberFrame : public CFakeMainFrame {
 public:
  MemberFrame();
  ~MemberFrame() override;

  // The member window, made on first use and initialised.
  using CFakeMainFrame::Window;
  CPremeetMember* Window();
  CPreMtMemberPage1* Page();
  // A member straight into the table (number, name, delegation).
  void PutMember(int n, const QString& name, const QString& delegation = {});
  void SetList(int which, const QStringList& entries);

 private:
  PictureCallbacks pictures_;
  QPointer<CPremeetMember> window_;
};

class MemberTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<MemberFrame> frame;
};

// The fixtures folder of this suite.
QString FixturePath(const QString& name);
// Text of a language key of a skin (for comparing with message boxes).
QString SkinText(const QString& skin, const QString& key);
// Writes a small PNG picture; returns its path.
QString WritePicture(const QString& path, const QColor& colour);
