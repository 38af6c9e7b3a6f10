// The report's spreadsheet export of a 512-row vote detail list (the rows built from a named
// resolution over a hall of 512 placed seats), against writing the same cells with
// libxlsxwriter in a loop of its own. Goal: at most 1.5 times the plain loop.
//
//   report_bench [folder]    (default: a fresh folder under /tmp)
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "report/CTableExport.h"
#include "report/ReportRows.h"
#include "app/XlsxLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(const std::function<bool()>& f) {
  const auto start = Clock::now();
  if (!f()) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

ExportTable VoteDetail() {
  auto agenda = NewRecord<_tagMeetAgendar>();
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->voteType = kVoteResolution;
  vote->namedVote = 1;
  const char* labels[] = {"赞成", "弃权", "反对", "未按键"};
  for (int i = 0; i < 4; ++i) vote->resultLabels[i].SetUtf8(labels[i]);
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    _tagUnitSlot& slot = agenda->slots[a];
    slot.seat.label.SetUtf8(std::to_string(a));
    slot.seat.address = uint16_t(a);
    slot.member.number.SetUtf8(std::to_string(a));
    slot.member.name.SetUtf8("代表 " + std::to_string(a));
    slot.member.delegation.SetUtf8(a % 2 ? "North Region" : "南方代表团");
    vote->finalKey[a] = 1 + a % 4;
  }
  ExportTable t;
  t.caption = QStringLiteral("Vote details");
  t.header =
      QStringList{QStringLiteral("Unit"), QStringLiteral("Member no."), QStringLiteral("Name"),
                  QStringLiteral("Delegation"), QStringLiteral("Choice")};
  for (const auto& row : reportrows::VoteDetailRows(*vote, *agenda)) t.rows.push_back(row.cells);
  return t;
}

// The same cells, written straight: a header row, every cell a string with one format.
bool PlainLoop(const XlsxLibrary& x, const QString& path, const ExportTable& t) {
  const QByteArray name = QFile::encodeName(path);
  lxw_workbook* book = x.workbookNew(name.constData());
  if (book == nullptr) return false;
  lxw_worksheet* sheet = x.addWorksheet(book, nullptr);
  lxw_format* centre = x.addFormat(book);
  x.setAlign(centre, LXW_ALIGN_CENTER);
  for (int c = 0; c < t.header.size(); ++c)
    x.writeString(sheet, 0, lxw_col_t(c), t.header[c].toUtf8().constData(), centre);
  for (std::size_t r = 0; r < t.rows.size(); ++r)
    for (int c = 0; c < t.rows[r].size(); ++c)
      x.writeString(sheet, lxw_row_t(r + 1), lxw_col_t(c), t.rows[r][c].toUtf8().constData(),
                    centre);
  return x.close(book) == LXW_NO_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QTemporaryDir temp;
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
  const XlsxLibrary* x = XlsxLibrary::Get();
  if (x == nullptr) {
    std::fprintf(stderr, "libxlsxwriter cannot be loaded\n");
    return 1;
  }
  const ExportTable table = VoteDetail();
  const QString ours = QDir(folder).filePath(QStringLiteral("report.xlsx"));
  const QString plain = QDir(folder).filePath(QStringLiteral("plain.xlsx"));
  constexpr int kRuns = 61;
  // One of each first: the library's start-up and the font cache stay out of the timings.
  CTableExport::WriteXlsx(ours, table);
  PlainLoop(*x, plain, table);
  // Taken in turns, so a busy moment of the machine falls on both alike.
  std::vector<double> exportRuns, plainRuns;
  for (int i = 0; i < kRuns; ++i) {
    exportRuns.push_back(Ms([&] { return CTableExport::WriteXlsx(ours, table); }));
    plainRuns.push_back(Ms([&] { return PlainLoop(*x, plain, table); }));
  }
  const double exportMs = Median(exportRuns), plainMs = Median(plainRuns);
  if (*std::min_element(exportRuns.begin(), exportRuns.end()) < 0 || plainMs <= 0) {
    std::fprintf(stderr, "a workbook could not be written\n");
    return 1;
  }
  const double ratio = exportMs / plainMs;
  std::printf("vote detail, %zu rows x %lld columns to .xlsx (median of %d)\n", table.rows.size(),
              static_cast<long long>(table.header.size()), kRuns);
  std::printf("  report export     %8.2f ms\n", exportMs);
  std::printf("  libxlsxwriter loop %7.2f ms\n", plainMs);
  std::printf("  ratio             %8.2f   (goal <= 1.50: %s)\n", ratio,
              ratio <= 1.5 ? "met" : "missed");
  return ratio <= 1.5 ? 0 : 2;
}
