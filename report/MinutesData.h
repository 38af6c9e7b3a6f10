#pragma once
// What the minutes of one meeting say, gathered from the stored records and the speaker log
// before any text is written: counts, names and times as they were stored, no language texts
// (the item's own labels aside). CMinutesSource fills it, CMinutesBuilder words it.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "data/CSpeakerLog.h"
#include "signvote/VoteResults.h"

struct MinutesMember {
  int address = 0;
  QString seat;  // the seat's label
  QString number, name, delegation;
};

struct MinutesSignIn {
  QString serial, description;
  int expected = 0, signedIn = 0, absent = 0;  // at the end of the last run
  // The operator typed the total instead of choosing seats: no one is named absent.
  bool fixedTotal = false;
  int requiredTotal = 0;                 // the item's expected total; 0: none set
  std::vector<MinutesMember> absentees;  // expected units not signed in, by address
};

struct MinutesSpeech {
  int64_t startMs = 0, endMs = 0, durationMs = 0;  // wall clock; endMs 0 while open
  int address = 0;
  QString seat, number, name;
  SpeechCloser closedBy = SpeechCloser::Open;
  bool sinceConnect = false;
};

struct MinutesResult {
  QString label;  // the item's own label of the slot (may be empty)
  int slot = 0;
  uint32_t count = 0;
  QString share;  // "12 (40.00%)" as the report's result cells give it
};

struct MinutesChoice {
  MinutesMember member;
  QString choice;  // the item's label of the member's choice
};

struct MinutesVote {
  QString serial, name, title, question;
  int type = kVoteResolution;
  bool named = false;
  int candidates = 0;
  int expected = 0, voted = 0;  // of the last run
  std::vector<MinutesResult> results;
  bool hasVerdict = false;  // resolutions only
  voteresult::Verdict verdict;
  std::vector<MinutesChoice> choices;  // named votes: every placed seat
};

struct MinutesTotal {
  QString number, name, seat;
  int speeches = 0;
  int64_t totalMs = 0;
};

struct MinutesData {
  QString serial, name, title, place, participants;
  // First and last recorded event (the speeches); without any, the scheduled times.
  int64_t startMs = 0, endMs = 0;
  bool scheduledTimes = false;  // start and end come from the meeting information
  std::vector<MinutesMember> chairmen;
  std::vector<bool> chairmanAbsent;    // by chairman: not signed in at a sign-in that expected them
  std::vector<MinutesSignIn> signIns;  // finished, in table order
  QStringList signInsNotHeld;          // their descriptions (serials when empty)
  std::vector<MinutesSpeech> speeches;  // by start
  std::vector<MinutesVote> votes;       // finished, in table order
  QStringList votesNotHeld;
  std::vector<MinutesTotal> totals;  // in order of each member's first speech
  int64_t totalSpeakingMs = 0;
};
