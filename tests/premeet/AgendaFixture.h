#pragma once
// A main frame for the agenda window over a fresh database of its own: the main window's skin
// texts, dialogs answered by script, every posted message recorded (with its parameters) and a
// projection window that records what it was asked to show.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/IMainFrame.h"
#include "app/IProjection.h"
#include "data/CMeetDatabase.h"
#include "toolkit/CScriptedDialogs.h"

class CPremeetFrame;

struct PostedMessage {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

class RecordingProjection : public IProjection {
 public:
  void ShowProjection(bool show) override { shown = show; }
  void PlaceOnMonitor(int index) override { monitor = index; }
  int TargetMonitor() const override { return monitor; }
  int MonitorCount() const override { return 1; }
  void ProjectItem(const _tagProjAgendar&, const QByteArray& picture,
                   const std::string& rich) override {
    ++items;
    lastPicture = picture;
    lastRich = rich;
  }
  void ProjectSignIn(const _tagSignAgendar&, int expected, int signedIn, int notSigned,
                     bool) override {
    signIn = {expected, signedIn, notSigned};
  }
  bool ProjectVote(const _tagVoteAgendar&, VotePageKind kind, const VoteResultSlots& data,
                   bool) override {
    votePages.push_back(kind);
    voteData = data;
    return true;
  }
  bool SaveSnapshot(const std::string&) override { return false; }

  bool shown = false;
  int monitor = -1;
  int items = 0;
  QByteArray lastPicture;
  std::string lastRich;
  std::array<int, 3> signIn{-1, -1, -1};
  std::vector<VotePageKind> votePages;
  VoteResultSlots voteData{};
};

class AgendaFrame : public IMainFrame {
 public:
  AgendaFrame();
  ~AgendaFrame() override;

  int SendCommand(const uint8_t*, int, uint8_t*, int*, int, bool) override { return 0; }
  int SendChecked(const uint8_t*, int, uint8_t*, int) override { return 0; }
  QString GetText(const QString& key) const override;
  _tagPar& Par() override { return db.Par(); }
  _tagNpar& Npar() override { return db.Npar(); }
  CMeetDatabase& Database() override { return db; }
  uint8_t UnitFlag(int) const override { return 0; }
  const uint8_t* CenterInfo() const override { return info_; }
  void PostToMain(uint32_t message, uintptr_t w, intptr_t l) override {
    posted.push_back({message, w, l});
  }
  QWidget* MainWidget() override { return nullptr; }
  CWinImpComm* UnitPopup() override { return nullptr; }
  IProjection* Projection() override { return &projection; }

  // The agenda window, made on first use and initialised.
  CPremeetFrame* Window();
  int CountPosted(uint32_t message) const;
  const PostedMessage* LastPosted(uint32_t message) const;
  // Places seats 1..n in the hall (label = address) and marks their units available.
  void PlaceSeats(int n);
  // A meeting agenda straight into its table, with the hall's seats.
  void PutMeeting(const char* sn, const char* name, int state);
  // Texts of the message boxes shown, in order.
  QStringList Messages() const;
  // A language text of the skins.
  QString Text(const char* key) const;

  QTemporaryDir dir;
  CMeetDatabase db;
  CScriptedDialogs dialogs;
  RecordingProjection projection;
  std::vector<PostedMessage> posted;

 private:
  uint8_t info_[28] = {};
  QPointer<CPremeetFrame> window_;
};

class AgendaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<AgendaFrame> frame;
};

// Clicks a named button of a window (through its notification, as the toolkit sends it).
void ClickButton(CPremeetFrame& w, const char* name);
// Types into an edit as the operator does (with its "textchanged").
void TypeInto(CPremeetFrame& w, const char* name, const QString& text);
bool IsEnabled(CPremeetFrame& w, const char* name);
