#pragma once
// A main frame for the agenda window over a fresh database of its own: the main window's skin
// texts, dialogs answered by script, every posted message recorded (with its parameters) and a
// projection window that records what it was asked to show.
#include <gtest/gtest.h>

#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "app/IProjection.h"
#include "tests/support/CFakeMainFrame.h"

class CPremeetFrame;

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

class AgendaFrame : public CFakeMainFrame {
 public:
  AgendaFrame();
  ~AgendaFrame() override;

  IProjection* Projection() override { return &projection; }

  // The agenda window, made on first use and initialised; the slots' windows stay reachable.
  using CFakeMainFrame::Window;
  CPremeetFrame* Window();
  // Places seats 1..n in the hall (label = address) and marks their units available.
  void PlaceSeats(int n);
  // A meeting agenda straight into its table, with the hall's seats.
  void PutMeeting(const char* sn, const char* name, int state);
  // A language text of the skins.
  QString Text(const char* key) const;

  RecordingProjection projection;

 private:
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
