#pragma once
// A meeting with everything the minutes tell, written into a database: members at delegate
// seats and a chairman, a finished roll call with absentees, a named resolution and a secret
// election, and speeches in the speaker log. The counts the minutes must show are computed
// here from the same records, so a test compares the document with the database.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

class CMeetDatabase;

namespace minutesfixture {

struct Meeting {
  QString serial = QStringLiteral("M1");
  QString name = QStringLiteral("Plenary");
  QString title = QStringLiteral("Annual assembly");
  QString place = QStringLiteral("Hall A");
  int members = 12;                  // delegates at addresses 1..members
  bool chairman = true;              // a member at chairman seat 501
  bool chairmanSignsIn = true;       // at the roll call
  bool chinese = false;              // Chinese names, title and labels
  std::vector<int> absent = {3, 4};  // addresses that do not sign in
  bool signIn = true;
  bool votes = true;
  int speeches = 3;
};

// Local time of the first speech: 16 March 2026, 10:00.
int64_t StartMs();
QString MemberName(const Meeting& m, int address);
QString ChairmanName(const Meeting& m);
// Final key of each address in the named resolution (1 for, 2 against, 3 abstain, 0 none) and
// the election's mask.
int ResolutionKey(int address);
int ElectionMask(int address);
QStringList ResolutionLabels(const Meeting& m);  // for, abstain, against, not voted
QStringList CandidateNames(const Meeting& m);    // three candidates

// Writes the meeting; false when a record could not be saved.
bool Write(CMeetDatabase& db, const Meeting& m);

}  // namespace minutesfixture
