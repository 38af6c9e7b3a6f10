#pragma once
// The numbered steps that bring an older main database up to date, in one place. A file
// records the steps it has taken in "ZelSchema" (Step INTEGER PRIMARY KEY, Applied TEXT); a file
// without that table has taken none. Each step runs in a transaction of its own that records it,
// so a step is taken whole or not at all, and never twice.
//
// A new step gets the next number, a function of its own below and a test that runs it on a
// file of the step before. The seven tables of the first release are made before any step.
#include <span>

class CAdoBase;

struct SchemaStep {
  int number;
  const char* what;
  bool (*run)(CAdoBase& base);
};

// Every step, in order; the last one's number is the schema of this build.
std::span<const SchemaStep> SchemaSteps();
int LatestSchemaStep();

// The last step the open file has taken (0: none); -1 when it cannot be read.
int SchemaStepOf(CAdoBase& base);
// Takes the steps after the file's last one, up to and including upTo; false when one failed
// (the file then stays at the step before it).
bool UpgradeSchema(CAdoBase& base, int upTo);
inline bool UpgradeSchema(CAdoBase& base) { return UpgradeSchema(base, LatestSchemaStep()); }
