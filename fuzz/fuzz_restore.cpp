// Stored blocks and the restore check: the input becomes a file offered for restore, and its
// bytes also become the stored parameter block of a database that is opened. Neither may crash,
// and a refused restore must leave the live database as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Ado/CAdoBase.h"
#include "Ado/CSettings.h"
#include "data/CMeetDatabase.h"
#include "fuzz/FuzzSeeds.h"

namespace {

std::string Folder() {
  static std::string folder = [] {
    char tmpl[] = "/tmp/zel-fuzz-restore-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    std::string f = made ? made : "/tmp";
    CSettings settings(CSettings::FileBeside(f + "/Zel.acs"));
    settings.SetValue(kSettingDatabasePassword, "");  // plain files: no key stretching per run
    settings.Save();
    return f;
  }();
  return folder;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Seeds: a real database as the program creates it, and a backup of it made by the program.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!fuzzseeds::Folder()) return 0;
  const std::string path = Folder() + "/seed.acs";
  const std::string backup = Folder() + "/seed.acsbak";
  {
    CMeetDatabase db;
    if (!db.Open(path)) return 0;
    db.SaveBlocks();
    db.Backup(backup);
    db.Close();
  }
  fuzzseeds::Write("database.acs", fuzzseeds::ReadFile(path));
  fuzzseeds::Write("backup.acsbak", fuzzseeds::ReadFile(backup));
  ::unlink(path.c_str());
  ::unlink(backup.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string live = Folder() + "/Zel.acs";
  const std::string offered = Folder() + "/offered.acsbak";
  static CMeetDatabase* db = [&] {
    auto* d = new CMeetDatabase;
    d->Open(live);
    return d;
  }();
  {
    std::ofstream out(offered, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  db->SaveBlocks();
  const std::string before = ReadAll(live);
  RestoreRefusal why = RestoreRefusal::None;
  if (db->Restore(offered, &why)) {
    // Accepted: it was one of ours. Start again from a fresh live database next time.
    db->Close();
    ::unlink(live.c_str());
    ::unlink((live + ".bak").c_str());
    db->Open(live);
  } else if (ReadAll(live) != before || !db->IsOpen()) {
    std::abort();
  }

  // The same bytes as a stored block of another database.
  const std::string other = Folder() + "/other.acs";
  ::unlink(other.c_str());
  {
    CAdoBase base;
    if (base.Connect(other)) {
      base.Execute("CREATE TABLE ZelPar(SN INTEGER PRIMARY KEY AUTOINCREMENT, Par BLOB)");
      base.Execute("INSERT INTO ZelPar(Par) VALUES(zeroblob(0))");
      if (base.Open("SELECT * FROM ZelPar") && base.MoveFirst()) {
        base.Recordset()->WriteBlob("Par", data, size);
        base.Recordset()->Update();
      }
    }
  }
  CMeetDatabase reopened;
  reopened.Open(other);
  reopened.Close();
  return 0;
}
