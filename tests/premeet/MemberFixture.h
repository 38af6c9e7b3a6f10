#pragma once
// A main frame for the member window over a fresh database of its own: the main window's skin
// texts, the picture cache reading the database's photo table, dialogs answered by script and
// every message posted to the main window recorded.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/IMainFrame.h"
#include "data/CMeetDatabase.h"
#include "data/PictureCallbacks.h"
#include "toolkit/CScriptedDialogs.h"

class CPremeetMember;
class CPreMtMemberPage1;

class MemberFrame : public IMainFrame {
 public:
  MemberFrame();
  ~MemberFrame() override;

  int SendCommand(const uint8_t*, int, uint8_t*, int*, int, bool) override { return 0; }
  int SendChecked(const uint8_t*, int, uint8_t*, int) override { return 0; }
  QString GetText(const QString& key) const override;
  _tagPar& Par() override { return db.Par(); }
  _tagNpar& Npar() override { return db.Npar(); }
  CMeetDatabase& Database() override { return db; }
  uint8_t UnitFlag(int) const override { return 0; }
  const uint8_t* CenterInfo() const override { return info_; }
  void PostToMain(uint32_t message, uintptr_t, intptr_t) override { posted.push_back(message); }
  QWidget* MainWidget() override { return nullptr; }
  CWinImpComm* UnitPopup() override { return nullptr; }

  // The member window, made on first use and initialised.
  CPremeetMember* Window();
  CPreMtMemberPage1* Page();
  int CountPosted(uint32_t message) const;
  // A member straight into the table (number, name, delegation).
  void PutMember(int n, const QString& name, const QString& delegation = {});
  void SetList(int which, const QStringList& entries);
  // Texts of the message boxes shown, in order.
  QStringList Messages() const;

  QTemporaryDir dir;
  CMeetDatabase db;
  CScriptedDialogs dialogs;
  std::vector<uint32_t> posted;

 private:
  PictureCallbacks pictures_;
  uint8_t info_[28] = {};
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
