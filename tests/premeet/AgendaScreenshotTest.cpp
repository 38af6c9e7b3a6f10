// Renders every page of the agenda window to PNG files in English and Chinese when ZEL_SHOT_DIR
// names a folder.
#include <QDir>
#include <QPixmap>

#include "AgendaFixture.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "premeet/CPreMtFrmPage1.h"
#include "premeet/CPreMtFrmPage2.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "report/CListSearch.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CToolkit.h"

using AgendaScreenshotTest = AgendaTest;

namespace {
// Fills the frame's working data and its tables so that the pages have something to draw. Order
// matters. The seats come first because the agendas copy them. The agendas come before the sign-in
// item, and that before the votes, because the later items name the earlier ones by serial number.
void PrepareMeeting(AgendaFrame& f) {
  SetMemberText(f.Par().meetInfo.title, QString::fromUtf8("2027 年度代表大会 / Annual assembly"));
  SetMemberText(f.Par().meetInfo.place, QStringLiteral("Hall B"));
  SetMemberText(f.Par().meetInfo.participants, QStringLiteral("All delegates"));
  SetMemberText(f.Par().meetInfo.notes,
                QStringLiteral("Reports of the board, the budget and the election of the board."));
  // The loop below copies f.Par().seats into each agenda, so the twelve seats must already be
  // placed.
  f.PlaceSeats(12);
  for (int i = 1; i <= 2; ++i) {
    auto m = NewRecord<_tagMeetAgendar>();
    m->sn.SetUtf8(std::to_string(i));
    m->name.SetUtf8(i == 1 ? "Opening session" : "Closing session");
    m->state = i == 1 ? kAgendaFinished : kAgendaNotStarted;
    const char* names[] = {"Ada Lovelace", "Lin Wei",     "王芳",
                           "Omar Haddad",  "Marie Curie", "Jean Dupont"};
    // Slots and seats count from 1, and a % 6 picks the name. Seat 1 gets index 1 (Lin Wei), and
    // seats 6 and 12 get index 0 (Ada Lovelace), so twelve seats use the six names twice.
    for (int a = 1; a <= 12; ++a) {
      m->slots[a].seat = f.Par().seats[a];
      SetMemberText(m->slots[a].member.name, QString::fromUtf8(names[a % 6]));
    }
    f.db.Meetings().Save(*m);
  }
  // Unit 5 cannot sign in.
  f.Npar().bytes[NparOffsets::kUnitFlags + 5] = 0;
  auto s = NewRecord<_tagSignAgendar>();
  s->sn.SetUtf8("1");
  // Serial "1" is the first agenda saved in the loop above.
  s->seatSource.SetUtf8("1");
  s->description.SetUtf8("Roll call");
  s->title.SetUtf8("Attendance");
  s->expectedLabel.SetUtf8("Expected");
  s->signedLabel.SetUtf8("Present");
  s->absentLabel.SetUtf8("Absent");
  s->backColour = 0xFF1F2A44u;
  s->titleColour = 0xFFFFFFFFu;
  s->expectedColour = 0xFF2F6FEDu;
  s->signedColour = 0xFF2DA44Eu;
  s->absentColour = 0xFFD64545u;
  s->titleFont.size = 28;
  s->textFont.size = 18;
  // Everyone but unit 7 is expected, which is 12 - 1 = 11. The total below is a separate field set
  // by hand, so change both together.
  for (int a = 1; a <= 12; ++a) s->expected[a] = a != 7;
  s->expectedTotal = 11;
  s->state = kAgendaNotStarted;
  f.db.Signs().Save(*s);
  auto v = NewRecord<_tagVoteAgendar>();
  v->sn.SetUtf8("1");
  v->name.SetUtf8("Budget 2027");
  // The vote refers to the agenda for its seats and to the sign-in item for its attendance. Both
  // were saved above under serial "1".
  v->seatSource.SetUtf8("1");
  v->signSource.SetUtf8("1");
  v->tickType = 1;
  v->voteType = kVoteResolution;
  v->passThreshold = 50.0;
  v->votingTitle.SetUtf8("Vote on the budget");
  v->resultTitle.SetUtf8("Vote on the budget");
  v->expectedLabel.SetUtf8("Expected");
  v->votedLabel.SetUtf8("Voted");
  v->notVotedLabel.SetUtf8("Not voted");
  const char* labels[] = {"Agree", "Abstain", "Oppose", "Not pressed"};
  const uint32_t colours[] = {0xFF2DA44Eu, 0xFFE3A008u, 0xFFD64545u, 0xFF8A94A6u};
  // A resolution fills the first four result entries, with label i and colour i belonging
  // together.
  for (int i = 0; i < 4; ++i) {
    v->resultLabels[i].SetUtf8(labels[i]);
    v->resultColours[i] = colours[i];
  }
  v->votingBackColour = 0xFF1F2A44u;
  v->state = kAgendaNotStarted;
  f.db.Votes().Save(*v);
  // The same record becomes the second vote. A field that isn't assigned again, such as the two
  // sources and the colours, carries over from the first, and the new serial number stores it as
  // another item.
  v->sn.SetUtf8("2");
  v->name.SetUtf8("Board election");
  v->voteType = kVoteElection;
  v->candidates = 4;
  v->selections = 2;
  const char* people[] = {"Ada Lovelace", "Lin Wei",    "王芳", "Omar Haddad", "",
                          "Abstained",    "Not pressed"};
  // This overwrites the four labels of the resolution as well. Entries 0 to 3 are the people
  // standing, in line with candidates = 4.
  for (int i = 0; i < 7; ++i) v->resultLabels[i].SetUtf8(people[i]);
  f.db.Votes().Save(*v);
  const char* titles[] = {"Welcome", "Hall picture", "Order of the day"};
  for (int i = 0; i < 3; ++i) {
    _tagProjAgendar item{};
    item.sn.SetUtf8(std::to_string(i + 1));
    item.title.SetUtf8(titles[i]);
    // Only the second item is a picture. The first and third carry rich text, and the first is
    // also marked to play at the start.
    item.isPhoto = i == 1;
    item.playAtStart = i == 0;
    item.richBackColour = 0xFFFFF8E1u;
    if (i == 1) item.path.SetUtf8("welcome.bmp");
    const std::string rich =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Noto Sans;}}{\\colortbl;\\red31\\green42\\blue68;}"
        "\\pard\\qc{\\fs48\\b\\cf1 Annual assembly 2027}\\par\\pard\\qc{\\fs32 \\u27426?\\u36814? "
        "Welcome}\\par"
        "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}{\\pntext\\'b7\\tab}{\\fs28 Reports of the "
        "board}\\par"
        "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}{\\pntext\\'b7\\tab}{\\fs28\\i Budget 2027}}";
    // The picture item is saved with a null text pointer, the other two with the RTF above.
    f.db.Projections().Save(item, i == 1 ? nullptr : &rich);
  }
}
}  // namespace

// Makes one full set of pictures per language. Apart from the notice, it checks nothing about the
// result: the PNG files are there to be looked at. Every change to the window is followed by
// Drain() before the grab.
TEST_F(AgendaScreenshotTest, EveryPage) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    // The old frame is destroyed before the new one is built. Assigning make_unique directly would
    // construct the second while the first still existed.
    frame.reset();
    frame = std::make_unique<AgendaFrame>();
    PrepareMeeting(*frame);
    CPremeetFrame* w = frame->Window();
    w->show();
    Drain();
    for (int page = 0; page < CPremeetFrame::kPages; ++page) {
      w->SwitchPage(page);
      // SwitchPage counts from 0 and Page from 1, so page 3 here is Page(4). A page may have no
      // list or an empty one, hence the checks before the first row is selected.
      if (CPreMtFrmPageComm* p = w->Page(page + 1); p && p->List() && p->List()->GetCount() > 0)
        p->List()->SelectItem(0);
      Drain();
      w->grab().save(
          QDir(dir).filePath(QStringLiteral("agenda_page%1_%2.png").arg(page + 1).arg(lang)));
      if (page == 3) {  // the election's result labels
        // Row 1 is the second stored vote, the election, whose labels differ from those of the
        // resolution grabbed just before.
        w->Page(4)->List()->SelectItem(1);
        Drain();
        w->grab().save(
            QDir(dir).filePath(QStringLiteral("agenda_page4_election_%1.png").arg(lang)));
      }
    }
    // The schedule with a search, an undo note and the reason beside Save, at 1280 x 720 and
    // 1920 x 1080; the vote page with its reason.
    w->SwitchPage(1);
    CPreMtFrmPageComm* schedule = w->Page(CPreMtFrmPageComm::kSchedule);
    const int last = schedule->List()->GetCount() - 1;
    schedule->Row(last)->SetCheck(0, true);
    schedule->RowClicked();
    // DeleteTicked asks for confirmation, so the answer has to be in place before the call.
    frame->dialogs.messageAnswers = {IDYES};
    schedule->DeleteTicked();
    // The search is typed after the delete so that the undo note and the filtered list appear in
    // the same picture.
    schedule->Search()->Edit()->setText(QStringLiteral("M"));
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
      w->resize(size);
      Drain();
      w->grab().save(QDir(dir).filePath(
          QStringLiteral("agenda_search_%1_%2.png").arg(size.width()).arg(lang)));
    }
    w->SwitchPage(3);
    w->Page(CPreMtFrmPageComm::kVote)->Add();
    // The loop above left the window at 1920 x 1080.
    w->resize(1280, 720);
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("agenda_vote_reason_%1.png").arg(lang)));
    // The new vote was needed only for its picture and is dropped before the notice is printed.
    w->Page(CPreMtFrmPageComm::kVote)->Discard();
    // The notice as the word processor gets it (.odt) and as PDF.
    const QString notices = QDir(dir).filePath(QStringLiteral("notice_") + lang);
    // The path has no extension, for example notice_en. EXPECT rather than ASSERT lets the test go
    // on to restore the language if printing fails.
    EXPECT_TRUE(w->InfoPage()->PrintNotice(notices));
    // The language is set through a static call and outlives the frame, so it goes back to English
    // for the tests that run afterwards.
    CToolkit::SetLanguage(QStringLiteral("en"));
  }
}
