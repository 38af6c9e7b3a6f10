/*
 * Stores three sign-in items and three vote items for the sample hall. SignItem and VoteItem fill
 * in the texts, colours and fonts that items share, and AddSampleSignVoteItems then sets what
 * makes each one different and saves it. The items are linked by serial: all of them name the
 * sample meeting as their seat source, and the budget vote names the roll call. The parameter
 * block is only read, so its seats must be placed beforehand.
 */
#include "tools/zel-samplehall/SampleSignVote.h"

#include <memory>

#include "data/CMeetDatabase.h"
#include "data/MeetRecords.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

// Colours are written as 0xRRGGBB.
constexpr uint32_t kWhite = 0xFFFFFFu, kNavy = 0x1F3A5Fu, kGreen = 0x1E9E5Au, kRed = 0xD64545u,
                   kGrey = 0x8A94A6u;

// Leaves text.bold alone, so the text font keeps the weight its record started with.
void Fonts(_tagFontSet& title, _tagFontSet& text) {
  title.face.SetUtf8("Noto Sans");
  title.size = 48;
  title.bold = 1;
  text.face.SetUtf8("Noto Sans");
  text.size = 32;
}

// The caller still has to say who is expected, either by marking seats or by a fixed total. The
// description also serves as the title on screen.
std::unique_ptr<_tagSignAgendar> SignItem(const char* serial, const char* description) {
  auto s = std::make_unique<_tagSignAgendar>();
  s->sn.SetUtf8(serial);
  s->seatSource.SetUtf8(samplehall::kMeetingSerial);
  s->description.SetUtf8(description);
  s->title.SetUtf8(description);
  s->backColour = kWhite;
  s->titleColour = kNavy;
  s->textColour = kNavy;
  Fonts(s->titleFont, s->textFont);
  s->expectedLabel.SetUtf8("Expected");
  s->signedLabel.SetUtf8("Signed in");
  s->absentLabel.SetUtf8("Not signed in");
  s->expectedColour = kNavy;
  s->signedColour = kGreen;
  s->absentColour = kRed;
  s->showType = kShowPie;
  s->state = kAgendaNotStarted;
  return s;
}

// Labels, colours and results go by slot: the first label gets the first colour. The caller adds
// the rules of the vote, such as threshold or candidates.
std::unique_ptr<_tagVoteAgendar> VoteItem(const char* serial, const char* name, uint8_t type,
                                          std::initializer_list<const char*> labels) {
  auto v = NewRecord<_tagVoteAgendar>();
  v->sn.SetUtf8(serial);
  v->seatSource.SetUtf8(samplehall::kMeetingSerial);
  v->name.SetUtf8(name);
  v->voteType = type;
  // Equals the default hall's 40 delegates plus 2 chairmen. It is a constant and does not follow
  // other seat counts.
  v->voterTotal = 42;
  v->votingTitle.SetUtf8(name);
  v->resultTitle.SetUtf8(std::string(name) + ": result");
  v->themeTitle.SetUtf8(name);
  v->votingBackColour = v->resultBackColour = v->themeBackColour = kWhite;
  v->votingTitleColour = v->resultTitleColour = v->themeTitleColour = kNavy;
  v->votingTextColour = v->resultTextColour = v->themeTextColour = kNavy;
  Fonts(v->votingTitleFont, v->votingTextFont);
  Fonts(v->resultTitleFont, v->resultTextFont);
  Fonts(v->themeTitleFont, v->themeTextFont);
  // Has to come after the Fonts call for the voting page, since it copies the finished text font.
  v->votingTipFont = v->votingTextFont;
  v->votingTipText.SetUtf8("Please vote now");
  v->expectedLabel.SetUtf8("Expected");
  v->votedLabel.SetUtf8("Voted");
  v->notVotedLabel.SetUtf8("Not voted");
  v->expectedColour = kNavy;
  v->votedColour = kGreen;
  v->notVotedColour = kRed;
  const uint32_t colours[kVoteResultSlots] = {kGreen,    kGrey,     kRed,     0xE0A030u,
                                              0x6A5ACDu, 0x20B2AAu, 0xB0B8C4u};
  int i = 0;
  // Nothing checks i, so a caller must not pass more labels than there are slots. With fewer, as
  // the four of V01, the remaining slots stay as NewRecord made them.
  for (const char* l : labels) v->resultLabels[i++].SetUtf8(l);
  for (int c = 0; c < kVoteResultSlots; ++c) v->resultColours[c] = colours[c];
  v->votingShowType = kShowText;
  // An election compares candidates in bars; the other types show shares in a pie.
  v->resultShowType = type == kVoteElection ? kShowBars : kShowPie;
  v->state = kAgendaNotStarted;
  return v;
}

}  // namespace

bool AddSampleSignVoteItems(CMeetDatabase& db, const _tagPar& par, std::string* error) {
  auto fail = [error](const char* what) {
    if (error) *error = what;
    return false;
  };
  // By key, every seat of the hall expected.
  auto all = SignItem("S01", "Roll call: all units");
  // The list is indexed by unit address, from 1; chairmen are included.
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    if (par.seats[a].IsPlaced() && par.seats[a].address != 0) all->expected[a] = 1;
  // By card, a fixed number expected (no seats chosen).
  auto card = SignItem("S02", "Card sign-in: 30 expected");
  // The total is used in place of a seat list, so no seat is marked here.
  card->fixedExpected = 1;
  card->expectedTotal = 30;
  // The front rows, meant for a 1-minute limit.
  auto front = SignItem("S03", "Front rows, 1-minute limit");
  // Addresses 1 to 20 are the first two rows of ten. In a hall of 15 delegates only those 15 are
  // marked, because the other seats are not placed.
  for (int a = 1; a <= 20 && a <= kMaxUnitAddress; ++a)
    if (par.seats[a].IsPlaced()) front->expected[a] = 1;
  // The list holds plain pointers because an initializer list cannot take unique_ptrs without
  // copying them; ownership stays with the variables above.
  for (const auto* s : {all.get(), card.get(), front.get()})
    if (!db.Signs().Save(*s)) return fail("cannot store the sample sign-in items");

  auto budget =
      VoteItem("V01", "Budget 2027", kVoteResolution, {"Agree", "Abstain", "Oppose", "Not voted"});
  budget->tickType = 1;  // the units signed in at the roll call vote
  // Must match the serial of the roll call item above.
  budget->signSource.SetUtf8("S01");
  budget->namedVote = 1;
  budget->liveCounts = 1;
  budget->passThreshold = 50.0;
  budget->passRule = 0;
  budget->themeText.SetUtf8("The budget for 2027 as presented by the finance committee.");
  auto board =
      VoteItem("V02", "Board election", kVoteElection,
               {"Anna Berg", "Li Wei", "Omar Haddad", "", "", "No candidate", "Not voted"});
  // Counts the names at the head of the label list. The theme text repeats this number and the
  // number of selections, so change them together.
  board->candidates = 3;
  board->selections = 2;
  board->passThreshold = 50.0;
  board->themeText.SetUtf8("Elect two of the three candidates (secret ballot).");
  auto rating =
      VoteItem("V03", "Rating of the annual report", kVoteRating,
               {"Very good", "Good", "Fair", "Poor", "Very poor", "No opinion", "Not voted"});
  rating->themeText.SetUtf8("How do you rate the annual report?");
  // A failed save stops here with the earlier items already stored; CreateSampleHallDatabase then
  // drops the whole file.
  for (const auto* v : {budget.get(), board.get(), rating.get()})
    if (!db.Votes().Save(*v)) return fail("cannot store the sample vote items");
  return true;
}
