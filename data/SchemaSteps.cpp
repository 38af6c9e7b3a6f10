#include "data/SchemaSteps.h"

#include <memory>
#include <string>

#include "Ado/CAdoBase.h"
#include "data/CParPages.h"
#include "data/CSpeakerLog.h"

namespace {

// 1: the speaker log, one row per microphone opening, and its look-up by meeting.
bool AddSpeakerLog(CAdoBase& base) {
  return base.Execute(CSpeakerLog::kCreateLog) &&
         base.Execute(
             "CREATE INDEX IF NOT EXISTS ZelSpeakerLogByMeeting ON ZelSpeakerLog(sMeetSn)");
}

// 2: the speaking limits of each meeting.
bool AddSpeakLimits(CAdoBase& base) { return base.Execute(CSpeakerLog::kCreateRules); }

// 3: the parameter block out of ZelPar's one blob into pages of its own. A row whose blob is
// not a whole block stays as it is: the open then reports it and never writes over it; no row
// (or an empty one) gets the defaults when the file opens.
bool MoveParIntoPages(CAdoBase& base) {
  if (!base.Execute(CParPages::kCreate)) return false;
  if (!base.TableExists("ZelPar")) return true;
  CAdoRecordSet rows;
  rows.SetConnection(base.Connection());
  if (!rows.Open("SELECT SN, Par FROM ZelPar ORDER BY SN LIMIT 1")) return false;
  if (!rows.MoveFirst() || rows.IsEnd()) return true;
  if (rows.BlobSize("Par") != int64_t(sizeof(_tagPar))) return true;
  AdoValue sn;
  if (!rows.GetValue("SN", sn)) return false;
  auto block = std::make_unique<unsigned char[]>(sizeof(_tagPar));
  size_t copied = 0;
  if (!rows.ReadBlob("Par", block.get(), sizeof(_tagPar), &copied) || copied != sizeof(_tagPar))
    return false;
  rows.Close();
  return CParPages::WriteAll(base, block.get()) &&
         base.Execute("UPDATE ZelPar SET Par = CAST(? AS BLOB) WHERE SN = ?",
                      {AdoParam(std::string(CParPages::kMovedMark)), AdoParam(sn.i)});
}

constexpr SchemaStep kSteps[] = {
    {1, "speaker log", AddSpeakerLog},
    {2, "speaking limits", AddSpeakLimits},
    {3, "parameter block in pages", MoveParIntoPages},
};

constexpr char kCreateSchema[] =
    "CREATE TABLE IF NOT EXISTS ZelSchema(Step INTEGER PRIMARY KEY, Applied TEXT)";

}  // namespace

std::span<const SchemaStep> SchemaSteps() { return kSteps; }

int LatestSchemaStep() { return kSteps[std::size(kSteps) - 1].number; }

int SchemaStepOf(CAdoBase& base) {
  if (!base.IsConnected()) return -1;
  if (!base.TableExists("ZelSchema")) return 0;
  CAdoRecordSet rows;
  rows.SetConnection(base.Connection());
  if (!rows.Open("SELECT coalesce(max(Step), 0) AS n FROM ZelSchema") || !rows.MoveFirst() ||
      rows.IsEnd())
    return -1;
  AdoValue n;
  return rows.GetValue("n", n) ? int(n.i) : -1;
}

bool UpgradeSchema(CAdoBase& base, int upTo) {
  const int done = SchemaStepOf(base);
  if (done < 0) return false;
  for (const SchemaStep& step : kSteps) {
    if (step.number <= done || step.number > upTo) continue;
    const bool ok = base.BeginTrans() && base.Execute(kCreateSchema) && step.run(base) &&
                    base.Execute("INSERT INTO ZelSchema(Step, Applied) VALUES(?, datetime('now'))",
                                 {AdoParam(int64_t(step.number))}) &&
                    base.CommitTrans();
    if (!ok) {
      base.RollbackTrans();
      return false;
    }
  }
  return true;
}
