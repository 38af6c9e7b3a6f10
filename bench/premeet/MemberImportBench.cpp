// Import of a 512-member XLSX sheet with a photo per member (read the sheet, build the preview,
// write every row in one transaction) against storing the same photos and records with the
// database layer directly, also in one transaction. Goal: the import takes at most twice as long.
//
//   bench_premeet [folder]    (default: a fresh folder under /tmp)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/BenchReport.h"
#include "data/CMeetDatabase.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/MemberExport.h"
#include "premeet/MemberImportColumns.h"
#include "premeet/MemberImportPlan.h"
#include "premeet/MemberImportReader.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMembers = 512;
constexpr int kRuns = 5;

// Median time of run alone: prepare goes before the clock starts, so resetting the database is not
// counted. With 5 runs the result is the third smallest.
double MedianMs(const std::function<void()>& prepare, const std::function<void()>& run) {
  std::vector<double> t;
  for (int i = 0; i < kRuns; ++i) {
    prepare();
    const auto start = Clock::now();
    run();
    t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// A photo of passport size as a camera export would give, different for every member.
QString WritePhoto(const QDir& dir, int n) {
  QImage image(240, 300, QImage::Format_RGB32);
  // The hue repeats after 360 members (361 gets the hue of 1), but the number drawn below still
  // keeps every picture different.
  image.fill(QColor::fromHsv((n * 37) % 360, 120, 220));
  QPainter p(&image);
  p.setBrush(Qt::white);
  p.drawEllipse(70, 40, 100, 110);
  p.drawRect(40, 170, 160, 130);
  p.drawText(10, 20, QString::number(n));
  // The painter has to let go of the image before it is saved.
  p.end();
  // The sheet's photo column names the same file as photos/<n>.jpg, so the two patterns must
  // change together.
  const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(n));
  image.save(path, "JPG", 85);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the application object exists, which reads it on construction. The application is
  // needed because the photos have text drawn on them.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir temp;
  // A folder given as argument keeps its files after the run; the temporary one is removed when
  // main returns.
  const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path());
  dir.mkpath(QStringLiteral("photos"));
  const QDir photos(dir.filePath(QStringLiteral("photos")));

  // The sheet: every column filled, a photo per member.
  std::vector<QStringList> rows;
  QStringList header;
  for (const MemberColumnInfo& c : MemberImportColumns::All())
    header << MemberImportColumns::Header(c.column, QStringLiteral("en"));
  rows.push_back(header);
  // Slot 0 stays empty, so that member n is at index n here, just as in rows, where index 0 is the
  // header.
  std::vector<QString> photoPaths(kMembers + 1);
  for (int n = 1; n <= kMembers; ++n) {
    photoPaths[std::size_t(n)] = WritePhoto(photos, n);
    // The cells must stand in column order: the direct run below reads r[c] as MemberColumn(c),
    // and the header was built from the column list. A cell put in the wrong place would shift
    // every value after it.
    rows.push_back({QString::number(n), QStringLiteral("Delegate Number %1").arg(n),
                    QStringLiteral("Delegate"), QStringLiteral("Delegation %1").arg(n % 40),
                    QStringLiteral("Nation %1").arg(n % 60),
                    QStringLiteral("Language %1").arg(n % 8),
                    QStringLiteral("Ministry of Example Affairs"),
                    QStringLiteral("delegate%1@example.org").arg(n),
                    QStringLiteral("%1 Example Street, Example City").arg(n),
                    QStringLiteral("+44 20 7946 %1").arg(n, 4, 10, QLatin1Char('0')),
                    QStringLiteral("EX%1 1AA").arg(n),
                    n % 2 ? QStringLiteral("female") : QStringLiteral("male"),
                    QStringLiteral("photos/%1.jpg").arg(n)});
  }
  const QString sheet = dir.filePath(QStringLiteral("members.xlsx"));
  QString error;
  if (!MemberExport::WriteXlsx(sheet, rows, &error)) {
    std::fprintf(stderr, "cannot write the sheet: %s\n", qPrintable(error));
    return 1;
  }

  CMeetDatabase db;
  db.Open(dir.filePath(QStringLiteral("Zel.acs")).toStdString());
  if (!db.IsOpen()) {
    std::fprintf(stderr, "cannot open the database\n");
    return 1;
  }
  // Takes back what a run has stored: pictures, member records and custom lists. Both measurements
  // use it as their preparation, so each run starts from the same state and none finds the entries
  // of the one before.
  auto clear = [&] {
    for (int n = 1; n <= kMembers; ++n) {
      db.Photos().Remove(CPreMtMemberTable::PictureName(n).toStdString());
      ClearRecord(db.Par().members[n]);
    }
    for (auto& list : db.Par().customLists) ClearRecord(list);
  };

  const double direct = MedianMs(clear, [&] {
    // One transaction round all 512 members, to match the import; one for each photo would make
    // the baseline slower and the ratio look better.
    db.Base().BeginTrans();
    for (int n = 1; n <= kMembers; ++n) {
      const QStringList& r = rows[std::size_t(n)];
      db.Photos().StoreFile(photoPaths[std::size_t(n)].toStdString(),
                            CPreMtMemberTable::PictureName(n).toStdString());
      _tagUnitMemberProp& m = db.Par().members[n];
      // Copies the columns that have a positive text limit and passes over the rest; number, photo
      // and sex are set one by one after the loop.
      for (int c = 0; c < kMemberColumns; ++c)
        if (MemberImportColumns::Limit(MemberColumn(c)) > 0)
          MemberImportColumns::SetText(m, MemberColumn(c), r[c]);
      SetMemberText(m.number, r[0]);
      // The record holds the name the picture was stored under a few lines above, not the path
      // from the sheet.
      SetMemberText(m.photo, CPreMtMemberTable::PictureName(n));
      // Agrees with the sheet, where odd members are female: member 1 gets 1, member 2 gets 0.
      m.sex = uint8_t(n % 2);
    }
    db.Base().CommitTrans();
  });

  // Starts at 0, so if no run gets as far as Apply, the check below reports 0 members together
  // with the error.
  int written = 0;
  const double imported = MedianMs(clear, [&] {
    // Rows and plan are new in every run, so reading the sheet and building the preview are timed
    // each time.
    SheetRows read;
    MemberImportPlan plan;
    // Build needs the rows Read has filled, and runs only if that succeeded. The folder is passed
    // along because the photo cells hold relative paths such as photos/1.jpg.
    if (!MemberImportReader::Read(sheet, read, &error) ||
        !plan.Build(read, dir.path(), db.Par(), &error))
      return;
    written = plan.Apply(db, db.Par(), nullptr, &error);
  });
  // Tested before any figure is printed: an import that left members out would look faster than it
  // is.
  if (written != kMembers) {
    std::fprintf(stderr, "the import wrote %d members: %s\n", written, qPrintable(error));
    return 1;
  }
  const double ratio = imported / direct;
  std::printf("members: %d with photos (%.0f KiB each on average)\n", kMembers,
              double(QFileInfo(photoPaths[1]).size()) / 1024.0);
  std::printf("database layer directly: %8.1f ms\n", direct);
  std::printf("import (read, preview, save): %8.1f ms\n", imported);
  (void)ratio;
  ReportFigure("member import, 512 with photos", imported, "ms", "database layer directly", direct,
               "<= 2");
  // Closed while the folder still exists; a temporary one goes when main returns.
  db.Close();
  return 0;
}
