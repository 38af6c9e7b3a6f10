// Timings of the main database's heavy operations, each beside the same bytes written to (or
// read from) plain files in the same run, and the peak memory of each step:
//  - save blocks with a few fields changed, against writing those fields' bytes in place and
//    one fsync (goal <= 3);
//  - save blocks with the hall and members rewritten, against writing that range in place and
//    one fsync (goal <= 2), as the mean of a series of saves: the log is copied into the file
//    after every few of them;
//  - one agenda loaded and saved;
//  - the member refresh over 50 stored agendas of which 5 show the changed member, against
//    rewriting those 5 agendas as plain files (goal <= 2).
//
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "data/CMeetDatabase.h"
#include "data/HallSnapshot.h"
#include "data/RecordDefaults.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& f) {
  const auto t = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Mean of runs, in milliseconds: for work whose cost comes partly in some runs only (the
// database's write-ahead log is copied into the file after every few saves).
double MeanMs(int runs, const std::function<void()>& f) {
  double total = 0;
  for (int i = 0; i < runs; ++i) total += Seconds(f) * 1000.0;
  return total / runs;
}

// Median of runs, in milliseconds.
double MedianMs(int runs, const std::function<void()>& f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) t.push_back(Seconds(f) * 1000.0);
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// Peak resident memory since the last reset, in MiB.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

void WritePlain(const std::string& path, const void* bytes, size_t n) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  if (::write(fd, bytes, n) != ssize_t(n)) std::perror("write");
  ::fsync(fd);
  ::close(fd);
}

void ReadPlain(const std::string& path, void* bytes, size_t n) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  if (::read(fd, bytes, n) != ssize_t(n)) std::perror("read");
  ::close(fd);
}

// "encrypted" or "plain": the database of the lines printed now.
const char* g_kind = "";

void Report(const char* what, double dbMs, const char* floorName, double plainMs, double peak,
            const char* goal = "") {
  ReportFigure(std::string("save/load: ") + g_kind + " database, " + what, dbMs, "ms", floorName,
               plainMs, goal);
  std::printf("  peak %.1f MiB\n", peak);
}

// The same bytes as a few changed fields: each range written in place, then one fsync.
void WritePlainRanges(const std::string& path, const unsigned char* block,
                      const std::vector<std::pair<size_t, size_t>>& ranges) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
  if (fd < 0) return;
  for (const auto& [at, n] : ranges)
    if (::pwrite(fd, block + at, n, off_t(at)) != ssize_t(n)) std::perror("pwrite");
  ::fsync(fd);
  ::close(fd);
}

void Touch(_tagPar& par, int round) {
  // A settings change: a few fields, as the settings windows save them.
  par.port = uint16_t(6000 + round);
  par.members[round % 512 + 1].name.Set(u"Changed name");
  par.center.SetU8(CenterParOffsets::kMicVolume, uint8_t(round % 31));
}

void Scramble(void* p, size_t n, uint32_t seed) {
  auto* b = static_cast<unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    b[i] = uint8_t(seed >> 24);
  }
}

void Run(const std::string& dir, const std::string& password, int runs) {
  const std::string db = dir + "/Zel.acs";
  const std::string plain = dir + "/plain.bin";
  std::remove(db.c_str());
  {
    CSettings s(CSettings::FileBeside(db));
    s.SetValue(kSettingDatabasePassword, password);
    s.Save();
  }
  g_kind = password.empty() ? "plain" : "encrypted";
  std::printf("\n%s database\n", g_kind);

  CMeetDatabase meet;
  double openMs = Seconds([&] { meet.Open(db); }) * 1000;
  std::printf("%-44s %9.1f ms\n", "open a new database (writes the default block)", openMs);
  const size_t blockBytes = sizeof(_tagPar) + sizeof(_tagNpar);
  auto plainBlock = std::make_unique<unsigned char[]>(blockBytes);
  std::memcpy(plainBlock.get(), &meet.Par(), sizeof(_tagPar));

  int round = 0;
  ResetPeak();
  double dbMs = MedianMs(runs, [&] {
    Touch(meet.Par(), ++round);
    meet.SaveBlocks();
  });
  double peak = PeakMiB();
  // The plain file gets the bytes of the fields Touch changes, where they are in the block.
  const auto* parBytes = reinterpret_cast<const unsigned char*>(&meet.Par());
  const auto offsetOf = [&](const void* field) {
    return size_t(static_cast<const unsigned char*>(field) - parBytes);
  };
  WritePlain(plain, plainBlock.get(), blockBytes);
  double plainMs = MedianMs(runs, [&] {
    ++round;
    WritePlainRanges(
        plain, parBytes,
        {{offsetOf(&meet.Par().port), sizeof meet.Par().port},
         {offsetOf(&meet.Par().members[round % 512 + 1].name), sizeof(meet.Par().members[1].name)},
         {offsetOf(&meet.Par().center.bytes[CenterParOffsets::kMicVolume]), 1}});
  });
  Report("save blocks, a few fields changed", dbMs, "the fields in place + fsync", plainMs, peak,
         "<= 3");

  ResetPeak();
  const int saves = std::max(6, runs * 2);
  dbMs = MeanMs(saves, [&] {
    Scramble(meet.Par().seats, sizeof(meet.Par().seats) + sizeof(meet.Par().members),
             uint32_t(++round));
    meet.SaveBlocks();
  });
  peak = PeakMiB();
  const double wholeMs = MeanMs(saves, [&] { WritePlain(plain, plainBlock.get(), blockBytes); });
  const double rangeMs = MeanMs(saves, [&] {
    WritePlainRanges(
        plain, parBytes,
        {{offsetOf(meet.Par().seats), sizeof(meet.Par().seats) + sizeof(meet.Par().members)}});
  });
  Report("save blocks, hall and members all new", dbMs, "that range in place + fsync", rangeMs,
         peak, "<= 2");
  // For comparison only: the whole blocks written anew.
  std::printf("  (the whole blocks truncated, written and synced: %.2f ms)\n", wholeMs);

  // One meeting agenda.
  auto agenda = NewRecord<_tagMeetAgendar>();
  agenda->sn.Set(u"1");
  SnapshotHall(meet.Par(), *agenda);
  meet.Meetings().Save(*agenda);
  ResetPeak();
  dbMs = MedianMs(runs, [&] { meet.Meetings().Load(u"1", *agenda); });
  peak = PeakMiB();
  WritePlain(plain, agenda.get(), sizeof *agenda);
  plainMs = MedianMs(runs, [&] { ReadPlain(plain, agenda.get(), sizeof *agenda); });
  Report("load one meeting agenda", dbMs, "read from a plain file", plainMs, peak);

  ResetPeak();
  dbMs = MedianMs(runs, [&] {
    agenda->slots[round % 512 + 1].member.name.Set(u"Edited");
    agenda->state = ++round;
    meet.Meetings().Save(*agenda);
  });
  peak = PeakMiB();
  plainMs = MedianMs(runs, [&] { WritePlain(plain, agenda.get(), sizeof *agenda); });
  Report("save one meeting agenda, one slot edited", dbMs, "written whole + fsync", plainMs, peak);

  // Member refresh: 50 stored agendas, 5 of them show member 7.
  for (int i = 1; i <= 50; ++i) {
    agenda->sn.Set(std::u16string(u"agenda ") + char16_t(u'A' + i % 26) + char16_t(u'0' + i / 26));
    for (int a = 1; a <= 512; ++a) ClearRecord(agenda->slots[a].member);
    if (i % 10 == 0) {
      agenda->slots[7].member.number.Set(u"7");
      agenda->slots[7].member.name.Set(u"old");
    }
    meet.Meetings().Save(*agenda);
  }
  meet.Par().members[7].number.Set(u"7");
  std::vector<std::string> files;
  for (int i = 0; i < 5; ++i) files.push_back(dir + "/agenda" + std::to_string(i) + ".bin");
  int written = 0;
  ResetPeak();
  dbMs = MedianMs(std::max(3, runs / 2), [&] {
    meet.Par().members[7].name.Set(round++ % 2 ? u"Name one" : u"Name two");
    written = RefreshMemberSnapshots(meet, std::vector<int>{7});
  });
  peak = PeakMiB();
  plainMs = MedianMs(std::max(3, runs / 2), [&] {
    for (const std::string& f : files) WritePlain(f, agenda.get(), sizeof *agenda);
  });
  char label[64];
  std::snprintf(label, sizeof label, "member refresh, 50 agendas, %d written", written);
  Report(label, dbMs, "those agendas written + fsync", plainMs, peak, "<= 2");

  struct stat st {};
  ::stat(db.c_str(), &st);
  std::printf("database file: %.1f MiB\n", double(st.st_size) / (1024.0 * 1024.0));
  meet.Close();
  for (const auto& f : files) std::remove(f.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
  std::string dir;
  if (argc > 2) {
    dir = argv[2];
  } else {
    char tmpl[] = "/tmp/zel-data-bench-XXXXXX";
    dir = ::mkdtemp(tmpl);
  }
  Run(dir, kDefaultDatabasePassword, runs);
  Run(dir, "", runs);
  std::printf("\nprocess peak: %.1f MiB\n", PeakMiB());
  if (argc <= 2) std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
