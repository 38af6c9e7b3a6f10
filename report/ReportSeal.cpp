/*
 * Picks the results a report page shows and words the note on how they compare with their seals.
 * Both functions read the same SealReport and use kind 1 for sign-ins and 2 for votes. Detail
 * pages deal with one chosen result, results pages with the current runs of a whole kind.
 */
#include "report/ReportSeal.h"
#include <QStringList>

namespace reportseal {

namespace {

QString MarkText(const SealFinding& f, const std::function<QString(const char*)>& text) {
  const SealMark mark = MarkOf(f);
  if (mark.key == nullptr) return {};
  return text(mark.key).arg(QString::fromStdString(mark.arg));
}

}  // namespace

std::vector<CExportSeal::Shown> ShownResults(Shows shows, const QString& serial, int64_t earlierRun,
                                             const SealReport& report) {
  std::vector<CExportSeal::Shown> out;
  switch (shows) {
    case Shows::Nothing:
      break;
    case Shows::OneSignIn:
    case Shows::OneVote:
      // With no item chosen the list stays empty.
      if (!serial.isEmpty())
        out.push_back({shows == Shows::OneSignIn ? 1 : 2, serial.toStdString(), earlierRun});
      break;
    case Shows::AllSignIns:
    case Shows::AllVotes:
      // Current runs only. Missing results are left out here; Note adds them itself from the
      // findings.
      for (const SealFinding& f : report.findings)
        if (f.kind == (shows == Shows::AllSignIns ? 1 : 2) && f.earlierRun == 0 &&
            f.status != SealStatus::Missing)
          out.push_back({f.kind, f.serial, 0});
      break;
  }
  return out;
}

QString Note(Shows shows, const std::vector<CExportSeal::Shown>& shown, const SealReport& report,
             const std::function<QString(const char*)>& text) {
  if (shows == Shows::Nothing || !report.checked) return {};
  QStringList lines;
  const bool one = shows == Shows::OneSignIn || shows == Shows::OneVote;
  int sealed = 0;
  for (const CExportSeal::Shown& s : shown) {
    const SealFinding* f = report.Of(s.kind, s.serial, s.earlierRun);
    // A result without a finding, or not final yet, adds no line and does not count as sealed.
    if (f == nullptr || f->status == SealStatus::NotFinal) continue;
    if (f->status == SealStatus::Ok) {
      // A results page only counts its matching results, for the single summary line below; a
      // detail page shows the mark itself.
      ++sealed;
      if (one) lines << MarkText(*f, text);
      continue;
    }
    const QString mark = QStringLiteral("⚠ ") + MarkText(*f, text);
    lines << (one ? mark : text("seal_txt_item").arg(QString::fromStdString(f->serial), mark));
  }
  // A result sealed and gone is shown with the results of its kind.
  if (!one)
    for (const SealFinding& f : report.findings)
      if (f.status == SealStatus::Missing && f.kind == (shows == Shows::AllSignIns ? 1 : 2))
        lines << text("seal_txt_item")
                     .arg(QString::fromStdString(f.serial),
                          QStringLiteral("⚠ ") + MarkText(f, text));
  // Three matching results and no trouble give this one line; two matching and one faulty give
  // just the faulty one's line.
  if (!one && lines.isEmpty() && sealed > 0) lines << text("seal_txt_all_ok");
  // Only the first chain problem other than an untrusted key is told, on detail pages too. It
  // comes after the summary, so it can follow an "all ok" line.
  for (const ChainProblem& p : report.chain)
    if (p.fault != ChainFault::UntrustedKey) {
      lines << QStringLiteral("⚠ ") + (p.fault == ChainFault::Truncated
                                           ? text("seal_txt_truncated").arg(p.count).arg(p.seq)
                                           : text("seal_txt_chain").arg(p.seq));
      break;
    }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace reportseal
