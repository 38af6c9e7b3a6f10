#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Ado/CSettings.h"
#include "tests/Ado/TestSupport.h"

namespace {

TEST(Settings, ValuesSurviveSaveAndLoad) {
  TempDir dir;
  const std::string path = dir.file("Zel.ini");
  CSettings s(path);
  ASSERT_TRUE(s.load());  // a missing file is simply empty
  EXPECT_EQ(s.value(kSettingDatabasePassword, "rbtpW3$!%"), "rbtpW3$!%");
  const std::pair<const char*, const char*> values[] = {
      {kSettingDatabasePassword, "p;a#s\"s\\w=rd"},
      {"Language", "zh_CN"},
      {"SerialPorts/COM3", "/dev/ttyUSB0"},
      {"Spaces", "  padded  "},
      {"Chinese", "会议"},
      {"Empty", ""},
  };
  for (const auto& [k, v] : values) s.setValue(k, v);
  ASSERT_TRUE(s.save());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  CSettings back(path);
  ASSERT_TRUE(back.load());
  for (const auto& [k, v] : values) EXPECT_EQ(back.value(k, "?"), v) << k;
  EXPECT_TRUE(back.contains("General/Language"));
  back.remove("Language");
  EXPECT_EQ(back.value("Language", "en"), "en");
}

TEST(Settings, ReadsHandWrittenFiles) {
  TempDir dir;
  const std::string path = dir.file("Zel.ini");
  WriteFileBytes(path,
                 "; comment\n[General]\n DatabasePassword = secret \nbroken "
                 "line\n[SerialPorts]\nCOM1=/dev/ttyS0\n");
  CSettings s(path);
  ASSERT_TRUE(s.load());
  EXPECT_EQ(s.value(kSettingDatabasePassword), "secret");
  EXPECT_EQ(s.value("SerialPorts/COM1"), "/dev/ttyS0");
  EXPECT_EQ(CSettings::FileBeside("/opt/zel/Zel.acs"), "/opt/zel/Zel.ini");
  EXPECT_EQ(CSettings::FileBeside("Zel.acs"), "Zel.ini");
}

}  // namespace
