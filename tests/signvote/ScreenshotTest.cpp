// Renders the sign-in and vote windows in the middle of a run, in English and Chinese, to PNG
// files when ZEL_SHOT_DIR names a folder (skipped otherwise).
#include <QDir>
#include <QPixmap>

#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "SignVoteFixture.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"
#include "toolkit/CToolkit.h"

using SignVoteScreenshot = SignVoteTest;

// Each pass takes one language through the whole course: a running sign-in, an end that fails, the
// finished item, then a running vote, its result and an election. Later pictures build on the
// state left by earlier ones, so the order matters.
TEST_F(SignVoteScreenshot, SignInAndVoteWindows) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    // make_unique builds the new frame before the assignment releases the old one, so without this
    // reset two frames would exist at once. It matters on the first pass, where SetUp has already
    // made a frame.
    frame.reset();
    frame = std::make_unique<SignVoteFrame>();
    frame->SetPresent({22, 40}, false);
    frame->Par().signIsLimit = 1;
    frame->Par().signLimitMinutes = 5;
    CSigninControl* s = frame->Sign();
    s->resize(1600, 900);
    s->show();
    ASSERT_TRUE(s->SelectItem(QStringLiteral("S01")));
    ASSERT_TRUE(s->StartSignIn(false));
    const uint16_t signedIn[] = {1,  2,  3,  5,  8,  13, 21, 34, 501,
                                 11, 12, 14, 15, 16, 17, 18, 19, 20};
    // The entries go straight into the window and the posted message announces them; no emulator
    // is connected here.
    s->AppendSignEntries(signedIn, int(std::size(signedIn)));
    s->post(UM_SIGN_DATA, 0, 0);
    // Five minutes start at 04:59, so 75 ticks leave about 03:44, a time that is clearly in
    // mid-run.
    for (int i = 0; i < 75; ++i) s->CountdownTick();
    Drain();
    s->grab().save(QDir(dir).filePath(QStringLiteral("signin_running_%1.png").arg(lang)));
    // The countdown's end that the central unit never takes: the card says so.
    frame->replyOk = false;
    // About 224 seconds are left, so 300 ticks run past zero and the automatic end is tried while
    // replies fail.
    for (int i = 0; i < 300; ++i) s->CountdownTick();
    Drain();
    s->grab().save(QDir(dir).filePath(QStringLiteral("signin_end_failed_%1.png").arg(lang)));
    // Replies must succeed again first, since a refused end leaves the item running.
    frame->replyOk = true;
    ASSERT_TRUE(s->EndSignIn(true));
    frame->Par().signShowNotSigned = 1;
    // The option was set in the parameter block directly and not through its check box, so the
    // window is told to load again before the picture.
    s->ReloadMeeting(0);
    Drain();
    s->grab().save(QDir(dir).filePath(QStringLiteral("signin_finished_%1.png").arg(lang)));
    s->hide();

    CVoteControl* v = frame->Vote();
    v->resize(1600, 900);
    v->show();
    ASSERT_TRUE(v->SelectItem(QStringLiteral("V01")));
    ASSERT_TRUE(v->StartVote());
    frame->Npar().bytes[NparOffsets::kWorkParams + 4] = kVoteResolution;
    // Six different units: four share the second value 2, and the other two have 4 and 6, so the
    // picture shows unequal counts.
    const zelcmd::VoteEntry keys[] = {{1, 2}, {2, 2}, {3, 4}, {5, 6}, {8, 2}, {13, 2}};
    v->AppendVoteEntries(keys, int(std::size(keys)));
    v->post(UM_VOTE_DATA, 0, 0);
    Drain();
    v->grab().save(QDir(dir).filePath(QStringLiteral("vote_running_%1.png").arg(lang)));
    ASSERT_TRUE(v->EndVote(true));
    Drain();
    v->grab().save(QDir(dir).filePath(QStringLiteral("vote_finished_%1.png").arg(lang)));
    // The smallest screen the window is made for: the verdict is not cut.
    v->resize(1280, 720);
    Drain();
    v->grab().save(QDir(dir).filePath(QStringLiteral("vote_finished_720_%1.png").arg(lang)));
    // Back to the large size, so that the election picture is not taken at 1280 by 720.
    v->resize(1600, 900);
    ASSERT_TRUE(v->SelectItem(QStringLiteral("V02")));
    Drain();
    v->grab().save(QDir(dir).filePath(QStringLiteral("vote_election_%1.png").arg(lang)));
    // The windows go before the next pass changes the language, and before it is set back after
    // the loop.
    frame.reset();
  }
  // The language belongs to the whole process, so it is set back for the tests that run
  // afterwards.
  CToolkit::SetLanguage(QStringLiteral("en"));
}
