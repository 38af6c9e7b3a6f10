#pragma once
// The report window's part in the result seals: which sealed results a page shows (for the
// seal of its export) and the note above the list that says whether they match their seals.
#include <QString>
#include <functional>
#include <vector>

#include "data/CExportSeal.h"
#include "data/SealReport.h"

namespace reportseal {

enum class Shows { Nothing, OneSignIn, OneVote, AllSignIns, AllVotes };

// The results of a page: the item chosen on a detail page (its own result or an earlier run),
// or every item of a results page (as the check found them).
std::vector<CExportSeal::Shown> ShownResults(Shows shows, const QString& serial, int64_t earlierRun,
                                             const SealReport& report);

// The note: on a detail page the mark of its result (its seal's date when all is well); on a
// results page every result that does not match, or that all do; and a broken chain. Empty
// when the page shows no sealed result.
QString Note(Shows shows, const std::vector<CExportSeal::Shown>& shown, const SealReport& report,
             const std::function<QString(const char* key)>& text);

}  // namespace reportseal
