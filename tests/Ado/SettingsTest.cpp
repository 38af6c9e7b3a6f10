/*
 * Checks that settings written to an ini file come back unchanged, and that a file typed by hand
 * is read sensibly. Each test works in its own temporary folder. The first saves through one
 * CSettings and loads through a second, so the values must have passed through the file rather
 * than memory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Ado/CSettings.h"
#include "tests/Ado/TestSupport.h"

namespace {

TEST(Settings, ValuesSurviveSaveAndLoad) {
  TempDir dir;
  const std::string path = dir.file("Zel.ini");
  CSettings s(path);
  ASSERT_TRUE(s.Load());  // a missing file is simply empty
  // The second argument is returned because the key is not there yet.
  EXPECT_EQ(s.Value(kSettingDatabasePassword, "rbtpW3$!%"), "rbtpW3$!%");
  const std::pair<const char*, const char*> values[] = {
      {kSettingDatabasePassword, "p;a#s\"s\\w=rd"},
      {"Language", "zh_CN"},
      {"SerialPorts/COM3", "/dev/ttyUSB0"},
      {"Spaces", "  padded  "},
      {"Chinese", "会议"},
      {"Empty", ""},
  };
  for (const auto& [k, v] : values) s.SetValue(k, v);
  ASSERT_TRUE(s.Save());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits; only the owner may read or write the file, which holds the
  // database password.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  CSettings back(path);
  ASSERT_TRUE(back.Load());
  // The "?" fallback tells a stored empty string from a lost key: "Empty" must give "", not "?".
  for (const auto& [k, v] : values) EXPECT_EQ(back.Value(k, "?"), v) << k;
  // A key without a section belongs to General.
  EXPECT_TRUE(back.Contains("General/Language"));
  back.Remove("Language");
  EXPECT_EQ(back.Value("Language", "en"), "en");
}

TEST(Settings, ReadsHandWrittenFiles) {
  TempDir dir;
  const std::string path = dir.file("Zel.ini");
  WriteFileBytes(path,
                 "; comment\n[General]\n DatabasePassword = secret \nbroken "
                 "line\n[SerialPorts]\nCOM1=/dev/ttyS0\n");
  CSettings s(path);
  ASSERT_TRUE(s.Load());
  // Blanks around an unquoted key and value are trimmed, and the line without "=" is skipped.
  EXPECT_EQ(s.Value(kSettingDatabasePassword), "secret");
  EXPECT_EQ(s.Value("SerialPorts/COM1"), "/dev/ttyS0");
  EXPECT_EQ(CSettings::FileBeside("/opt/zel/Zel.acs"), "/opt/zel/Zel.ini");
  EXPECT_EQ(CSettings::FileBeside("Zel.acs"), "Zel.ini");
}

}  // namespace
