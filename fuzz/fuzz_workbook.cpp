// The workbook helper's sheet reading (zel-memberxlsx): any bytes as an .xlsx file. The helper
// is a program of its own; its source is compiled in here with its entry point renamed, so the
// very reader it runs is fuzzed. A refused workbook gives a reason, never a crash.
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#define main zel_memberxlsx_main
#include "premeet/xlsxread/MemberImportXlsxMain.cpp"
#undef main

namespace {
std::string Path() {
  static std::string path = [] {
    char tmpl[] = "/tmp/zel-fuzz-xlsx-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    return std::string(made ? made : "/tmp") + "/sheet.xlsx";
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_workbook";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  (void)app;
  {
    std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  std::vector<QStringList> rows;
  QString error;
  if (!ReadXlsxFile(QString::fromStdString(Path()), rows, &error) && error.isEmpty()) std::abort();
  if (rows.size() > size_t(kMaxRows) + 1) std::abort();
  return 0;
}
