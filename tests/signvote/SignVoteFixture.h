#pragma once
// The meeting windows' test main frame with the sign-in and vote windows in their slots (so
// the event pump feeds them) and a projection that records what it is handed.
#include <QPointer>

#include "../meeting/MeetingFixture.h"
#include "app/IProjection.h"
#include "data/MeetRecords.h"

class CSigninControl;
class CVoteControl;

class RecordingProjection : public IProjection {
 public:
  struct SignPage {
    std::u16string serial;
    int expected, signedIn, notSigned;
  };
  struct VotePage {
    std::u16string serial;
    VotePageKind kind;
    VoteResultSlots data;
  };
  std::vector<SignPage> signPages;
  std::vector<VotePage> votePages;
  std::vector<std::string> snapshots;
  int monitors = 1;
  bool shown = false;

  void ShowProjection(bool show) override { shown = show; }
  void PlaceOnMonitor(int) override { shown = true; }
  int TargetMonitor() const override { return monitors - 1; }
  int MonitorCount() const override { return monitors; }
  void ProjectItem(const _tagProjAgendar&, const QByteArray&, const std::string&) override {}
  void ProjectSignIn(const _tagSignAgendar& item, int expected, int signedIn, int notSigned,
                     bool show) override {
    signPages.push_back({item.sn.Str(), expected, signedIn, notSigned});
    shown = shown || show;
  }
  bool ProjectVote(const _tagVoteAgendar& item, VotePageKind kind, const VoteResultSlots& data,
                   bool show) override {
    votePages.push_back({item.sn.Str(), kind, data});
    shown = shown || show;
    return true;
  }
  bool SaveSnapshot(const std::string& path) override {
    snapshots.push_back(path);
    return true;
  }
};

class SignVoteFrame : public TestMainFrame {
 public:
  ~SignVoteFrame() override;
  IProjection* Projection() override { return withProjection ? &projection : nullptr; }
  INotifyTarget* Window(WorkSlot slot) override;
  ISignInEntries* SignInEntries() override;
  IVoteEntries* VoteEntries() override;

  CSigninControl* Sign();
  CVoteControl* Vote();
  // Message texts shown so far, as language texts of their keys.
  bool Shown(const char* key) const;

  RecordingProjection projection;
  bool withProjection = true;

 private:
  QPointer<CSigninControl> sign_;
  QPointer<CVoteControl> vote_;
};

class SignVoteTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<SignVoteFrame> frame;
};

// A sign-in item over the sample meeting: expected addresses as given.
std::unique_ptr<_tagSignAgendar> MakeSignItem(const char* serial,
                                              std::initializer_list<int> expected);
