// The system settings window against the emulator over loopback UDP: what is typed, moved and
// chosen reaches the central unit and the program's copy of its parameter block; what is out of
// range is refused where it is typed; the parameter block goes to a file and back.
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstring>

#include "DevcfgFixture.h"
#include "QtTestEnv.h"
#include "app/RangeInput.h"
#include "data/MeetRecords.h"
#include "devcfg/CSystemSetting.h"
#include "devcfg/CenterInfoText.h"
#include "devcfg/DevcfgRestart.h"
#include "devcfg/MtdatFile.h"
#include "devcfg/SettingsLayout.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CSliderUI.h"

namespace {

using rangeinput::Verdict;

TEST(CenterInfoText, VersionBuildAndEdition) {
  uint8_t info[28] = {};
  for (int i = 0; i < 12; ++i) info[i] = uint8_t(i + 1);
  // Stored low byte first: 0x10 + 0x27 * 256 = 16 + 9984 = 10000.
  info[16] = 0x10, info[17] = 0x27;  // 10000 builds
  // The year takes two bytes, low byte first: 0xEA + 7 * 256 = 2026. Month and day print without a
  // leading zero, the time with two digits each, hence 2026/3/9 07:05:00.
  info[20] = 2026 & 0xFF, info[21] = 2026 >> 8, info[22] = 3, info[23] = 9, info[24] = 7,
  info[25] = 5, info[26] = 0;
  // An edition number without a letter, here 9, must print a question mark and leave the rest of
  // the text intact.
  const struct {
    uint8_t edition;
    const char* text;
  } cases[] = {{0, "1.2--3.4--8.7.6.5--10.9--11.12.B"},
               {1, "1.2--3.4--8.7.6.5--10.9--11.12.A"},
               {4, "1.2--3.4--8.7.6.5--10.9--11.12.E"},
               {9, "1.2--3.4--8.7.6.5--10.9--11.12.?"}};
  for (const auto& c : cases) {
    info[27] = c.edition;
    EXPECT_EQ(devcfg::VersionText(info), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(devcfg::BuildDateText(info), QStringLiteral("2026/3/9 07:05:00"));
  EXPECT_EQ(devcfg::BuildCountText(info), QStringLiteral("10000"));
}

// The same text is judged twice, while it is typed and once it is finished. Typing refuses only
// what further digits cannot repair, since a number only grows: 65536 is refused at once, but 6
// may still become 6000. Finishing turns such a number that is still too small into a refusal,
// while an empty field stays incomplete in both.
TEST(RangeInput, RefusesWhatCannotBeRightAndWaitsForWhatMayGrow) {
  using rangeinput::kHexOctet;
  using rangeinput::kOctet;
  using rangeinput::kUnitPort;
  // 5999 waits while typing because a fifth digit could still bring it into range. The
  // eleven-digit number does not fit 32 bits and must be refused all the same. 1A appears under
  // both octet ranges to show that the range decides which digits count.
  const struct {
    const char* text;
    rangeinput::Range range;
    Verdict typing, finished;
  } cases[] = {
      {"300", kOctet, Verdict::Refused, Verdict::Refused},
      {"255", kOctet, Verdict::Valid, Verdict::Valid},
      {"0", kOctet, Verdict::Valid, Verdict::Valid},
      {"", kOctet, Verdict::Incomplete, Verdict::Incomplete},
      {"12a", kOctet, Verdict::Refused, Verdict::Refused},
      {"5999", kUnitPort, Verdict::Incomplete, Verdict::Refused},
      {"6", kUnitPort, Verdict::Incomplete, Verdict::Refused},
      {"6000", kUnitPort, Verdict::Valid, Verdict::Valid},
      {"65535", kUnitPort, Verdict::Valid, Verdict::Valid},
      {"65536", kUnitPort, Verdict::Refused, Verdict::Refused},
      {"99999999999", kUnitPort, Verdict::Refused, Verdict::Refused},
      {"1A", kHexOctet, Verdict::Valid, Verdict::Valid},
      {"ff", kHexOctet, Verdict::Valid, Verdict::Valid},
      {"0", kHexOctet, Verdict::Valid, Verdict::Valid},
      {"G1", kHexOctet, Verdict::Refused, Verdict::Refused},
      {"100", kHexOctet, Verdict::Refused, Verdict::Refused},  // 256
      {"1A", kOctet, Verdict::Refused, Verdict::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rangeinput::WhileTyping(QString::fromLatin1(c.text), c.range), c.typing);
    EXPECT_EQ(rangeinput::WhenFinished(QString::fromLatin1(c.text), c.range), c.finished);
  }
  // The range in words, and a MAC byte as its two hexadecimal digits.
  EXPECT_EQ(rangeinput::RangeText(kUnitPort), QStringLiteral("Enter a number from 6000 to 65535"));
  EXPECT_EQ(rangeinput::RangeText(kHexOctet),
            QStringLiteral("Enter two hexadecimal digits, 00 to FF"));
  // The same value 10 is written in the base of its range: padded to two digits as 0A in
  // hexadecimal, plain 10 in decimal.
  EXPECT_EQ(rangeinput::Format(kHexOctet, 10), QStringLiteral("0A"));
  EXPECT_EQ(rangeinput::Format(kOctet, 10), QStringLiteral("10"));
}

// Gives each test a connected program frame, an emulated central unit with six delegates and two
// chairmen, and an open settings window. Restart requests are counted instead of carried out.
class SystemSettingTest : public ::testing::Test {
 protected:
  // The order matters: the window fills from the blocks that the connection has read, so the frame
  // must be connected before the window is opened.
  void SetUp() override {
    EmuConfig config;
    config.delegates = 6;
    config.chairmen = 2;
    // The tests for filling and for ports expect this value as the stored port at the start.
    config.udpPort = 6100;
    frame = std::make_unique<DevcfgFrame>(config);
    ASSERT_TRUE(frame->Connect());
    // Replaces the real restart, so a test can import or load a group and go on running.
    devcfg::SetRestartHandler([this] { ++restarts; });
    window = frame->Open<CSystemSetting>();
  }
  // The window goes first because it works on the frame's data and link. The handler is cleared
  // because it captures this fixture and would otherwise be left pointing to a destroyed object.
  void TearDown() override {
    window.reset();
    devcfg::SetRestartHandler({});
    frame.reset();
  }
  template <class T>
  T* Find(const char* name) {
    return window->FindControl<T>(QString::fromLatin1(name));
  }
  // Entry 0 means all units, 1 to 6 are the delegates and 7 and 8 the chairmen. Draining the event
  // queue lets the window react to the choice before the test goes on.
  void SelectUnit(int entry) {
    Find<CComboUI>("syt_cob_unit_sel")->SelectItem(entry);
    Drain();
  }
  // The assertion leaves only this helper, not the calling test, as it does in any function that
  // returns nothing.
  void MoveSlider(const char* name, int value) {
    auto* s = Find<CSliderUI>(name);
    ASSERT_NE(s, nullptr);
    s->setValue(value);  // as the operator's drag: "valuechanged"
    Drain();
  }
  // Frames the emulator has received with this command since the last ClearReceived, oldest first,
  // so back() is the latest.
  std::vector<UnitFrame> Sent(uint8_t command) { return frame->unit.Frames(command); }

  std::unique_ptr<DevcfgFrame> frame;
  std::unique_ptr<CSystemSetting> window;
  int restarts = 0;
};

// Checks what the window shows before anything is touched, then that choosing a single unit
// changes both the program's state and the controls that depend on it.
TEST_F(SystemSettingTest, FillsFromTheBlocksAndTheInformation) {
  EXPECT_EQ(Find<CLabelUI>("syt_lab_ver_info")->GetText(), devcfg::VersionText(frame->info));
  auto* units = Find<CComboUI>("syt_cob_unit_sel");
  // One entry for all units, then six delegates and two chairmen, 9 in total; the last index, 8,
  // is therefore the second chairman.
  ASSERT_EQ(units->GetCount(), 1 + 6 + 2);
  EXPECT_EQ(units->GetItemText(1), QStringLiteral("(D001)"));
  EXPECT_EQ(units->GetItemText(8), QStringLiteral("(C002)"));
  EXPECT_EQ(units->GetCurSel(), 0);
  EXPECT_FALSE(Find<CControlUI>("syt_btn_open_mic")->IsEnabled())
      << "all units: no single microphone";
  EXPECT_EQ(Find<CEditUI>("syt_edt_upd_port")->GetText(), QStringLiteral("6100"));
  EXPECT_EQ(Find<CEditUI>("syt_edt_net_ip0")->GetText(), QStringLiteral("192"));
  // This list is indexed by group number, so its entry 3 loads group 3. The save list starts at
  // group 1, so its entry 2 saves group 3.
  EXPECT_EQ(Find<CComboUI>("syt_cob_load_group")->GetCount(), 6);
  EXPECT_EQ(Find<CComboUI>("syt_cob_save_group")->GetItemText(0), QStringLiteral("1"));
  EXPECT_FALSE(Find<CControlUI>("syt_stwinitem_contcen")->IsVisible());
  SelectUnit(8);
  // The selection is kept as a unit number, not as a list position: entry 8 becomes 502, the
  // second chairman.
  EXPECT_EQ(frame->Par().settingsUnit, 502);
  EXPECT_TRUE(Find<CControlUI>("syt_btn_open_mic")->IsEnabled());
}

// A refused byte must leave three things untouched: the field, the program's copy and the link.
// The valid byte afterwards shows that the refusal does not block the field.
TEST_F(SystemSettingTest, AnAddressByteAbove255IsRefusedWhereItIsTyped) {
  TypeInto(*window, "syt_edt_net_ip2", QStringLiteral("300"));
  EXPECT_EQ(frame->Messages(QStringLiteral("Enter a number from 0 to 255")), 1);
  EXPECT_EQ(frame->dialogs.Last(QStringLiteral("message"))->caption,
            frame->Text("main_txt_msg_err"));
  EXPECT_EQ(Find<CEditUI>("syt_edt_net_ip2")->GetText(), QStringLiteral("1"))
      << "the stored byte comes back";
  EXPECT_EQ(frame->Par().center.bytes[devcfg::kIpAddress + 2], 1);
  EXPECT_EQ(frame->unit.Received(0x2D), 0) << "nothing is sent";

  TypeInto(*window, "syt_edt_net_ip2", QStringLiteral("7"));
  ASSERT_EQ(Sent(0x2D).size(), 1u);
  // Sub-command 0 carries all four address bytes, although only the third was typed; the others
  // come from the stored block.
  EXPECT_EQ(PayloadOf(Sent(0x2D)[0]), std::vector<uint8_t>({0, 192, 168, 7, 254}));
  // Read from the emulator itself, so this shows that the unit stored the byte, not just that it
  // was sent.
  EXPECT_EQ(CenterOf(frame->unit.Core())[devcfg::kIpAddress + 2], 7);
}

// The cases build on each other: a refused port must leave the value that the case before it
// stored. So 65536 falls back to 65535, and 5999 to the 6100 from the set-up.
TEST_F(SystemSettingTest, PortsOutsideTheRangeAreRefusedAndValidOnesSent) {
  const struct {
    const char* typed;
    bool refused;
    uint16_t kept;
  } cases[] = {
      {"5999", true, 6100}, {"6000", false, 6000}, {"65535", false, 65535}, {"65536", true, 65535}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Messages and frames are counted per case, so both records start empty each time.
    frame->unit.ClearReceived();
    frame->dialogs.calls.clear();
    TypeInto(*window, "syt_edt_upd_port", QString::fromLatin1(c.typed));
    EXPECT_EQ(frame->Messages(QStringLiteral("Enter a number from 6000 to 65535")),
              c.refused ? 1 : 0);
    EXPECT_EQ(Find<CEditUI>("syt_edt_upd_port")->GetText(), QString::number(c.kept));
    EXPECT_EQ(frame->Par().center.U16(CenterParOffsets::kUdpPort), c.kept);
    EXPECT_EQ(frame->unit.Received(0x2D), c.refused ? 0 : 1);
    const auto center = CenterOf(frame->unit.Core());
    // The unit keeps the port low byte first at these two positions; it must match the program's
    // copy in every case, including the refused ones.
    EXPECT_EQ(center[4718] | (center[4719] << 8), c.kept);
  }
  // 6000 went out as sub-command 5 with 70 17.
  frame->unit.ClearReceived();
  // The loop left the port at 65535, so 6000 is a real change here and is sent again.
  TypeInto(*window, "syt_edt_upd_port", QStringLiteral("6000"));
  ASSERT_EQ(Sent(0x2D).size(), 1u);
  // 0x17 * 256 + 0x70 = 5888 + 112 = 6000, low byte first.
  EXPECT_EQ(PayloadOf(Sent(0x2D)[0]), std::vector<uint8_t>({5, 0x70, 0x17}));
}

// The limit is applied while the text is entered, and the tip names it. The rest of the test
// follows the shortened key to the central unit and checks both answers to a change of password.
TEST_F(SystemSettingTest, ASeventhPasswordCharacterIsCutAfterTheTip) {
  TypeInto(*window, "syt_edt_net_pass1", QStringLiteral("abcdefg"), false);
  EXPECT_EQ(frame->Messages(frame->Text("strPassLenTips") + QStringLiteral(" 6")), 1);
  EXPECT_EQ(Find<CEditUI>("syt_edt_net_pass1")->GetText(), QStringLiteral("abcdef"));

  // The change reaches the central unit: the next network login needs the new key.
  EXPECT_TRUE(window->ChangePassword(2));
  ASSERT_EQ(Sent(0x0A).size(), 1u);
  // Thirteen bytes: the number given to ChangePassword, six bytes for the old password and six for
  // the new one. The limit of six characters in the field matches this width.
  EXPECT_EQ(PayloadOf(Sent(0x0A)[0]),
            std::vector<uint8_t>({2, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f'}));
  EXPECT_EQ(frame->Messages(frame->Text("main_txt_exec_ok")), 1);
  // A wrong old password is refused by the central unit and reported as such.
  TypeInto(*window, "syt_edt_net_pass0", QStringLiteral("nope"), false);
  TypeInto(*window, "syt_edt_net_pass1", QStringLiteral("xyz"), false);
  // The window sends the old password on and leaves the check to the unit, so the refusal shows up
  // as the result of the command.
  EXPECT_FALSE(window->ChangePassword(2));
  EXPECT_EQ(frame->dialogs.Last(QStringLiteral("message"))->text,
            frame->Text("main_txt_exec_fail"));
  EXPECT_EQ(frame->dialogs.Last(QStringLiteral("message"))->caption,
            frame->Text("main_txt_msg_err"));
}

// Covers showing and typing. One digit is padded (e becomes 0E) and lower case is raised (1a
// becomes 1A), while the block holds the plain byte value.
TEST_F(SystemSettingTest, TheMacAddressIsShownAndTypedAsHexadecimalPairs) {
  // Points into the program's own block, so the later checks of mac[5] see what each entry stored
  // there.
  const uint8_t* mac = frame->Par().center.bytes + CenterParOffsets::kMac;
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Find<CEditUI>(QStringLiteral("syt_edt_mac_addr%1").arg(i).toLatin1().constData())
                  ->GetText(),
              QStringLiteral("%1").arg(mac[i], 2, 16, QLatin1Char('0')).toUpper());
  TypeInto(*window, "syt_edt_mac_addr5", QStringLiteral("e"));
  EXPECT_EQ(Find<CEditUI>("syt_edt_mac_addr5")->GetText(), QStringLiteral("0E"));
  EXPECT_EQ(mac[5], 0x0E);
  TypeInto(*window, "syt_edt_mac_addr5", QStringLiteral("1a"));
  EXPECT_EQ(Find<CEditUI>("syt_edt_mac_addr5")->GetText(), QStringLiteral("1A"));
  EXPECT_EQ(mac[5], 0x1A);
  EXPECT_EQ(frame->Messages(frame->Text("main_txt_exec_fail")), 0) << "the unit took both";
}

// The same slider has two scopes, set by the unit list. With all units chosen it fills the whole
// table and sends a single command; with one unit it must leave the neighbours alone.
TEST_F(SystemSettingTest, VolumeForAllUnitsWritesEveryEntryAndForOneUnitOnlyItsOwn) {
  // A known value other than 17 in each entry, so an entry that the slider misses is noticed
  // below.
  for (auto& entry : frame->Par().audio) entry[0] = 3;
  MoveSlider("syt_sld_vol_mic", 17);
  for (int a = 0; a < kUnitTableEntries; ++a) ASSERT_EQ(frame->Par().audio[a][0], 17) << a;
  ASSERT_EQ(Sent(0x32).size(), 1u);
  // The first two bytes are the unit, low byte first, with 0 for all units. The third tells the
  // sliders apart, 0 for the microphone and 1 for the phone, and the last is the volume.
  EXPECT_EQ(PayloadOf(Sent(0x32)[0]), std::vector<uint8_t>({0, 0, 0, 17}));
  EXPECT_EQ(Find<CLabelUI>("syt_lab_vol_mic")->GetText(), QStringLiteral("17"));
  EXPECT_EQ(CenterOf(frame->unit.Core())[520], 17);

  SelectUnit(3);  // (D003)
  MoveSlider("syt_sld_vol_phone", 9);
  EXPECT_EQ(frame->Par().audio[3][1], 9);
  // Entry 4 is the next unit; a 9 here would mean that the change spread beyond the chosen one.
  EXPECT_NE(frame->Par().audio[4][1], 9);
  EXPECT_EQ(PayloadOf(Sent(0x32).back()), std::vector<uint8_t>({3, 0, 1, 9}));
}

// A refusal must undo the change in the control and in the program's copy alike, or the window
// would show a setting that the unit does not have. It is tried on a typed field and on a list.
TEST_F(SystemSettingTest, WhatTheCentralUnitRefusesGoesBackToWhatItHas) {
  // A MAC address with the multicast bit cannot be a unit's own: the emulator refuses it.
  TypeInto(*window, "syt_edt_mac_addr0", QStringLiteral("1"));
  EXPECT_EQ(frame->Messages(frame->Text("main_txt_exec_fail")), 1);
  EXPECT_EQ(Find<CEditUI>("syt_edt_mac_addr0")->GetText(), QStringLiteral("00"));
  EXPECT_EQ(frame->Par().center.bytes[CenterParOffsets::kMac], 0);
  // A list entry the central unit does not take.
  frame->unit.Core().Faults().wrongStatus = 0x40;
  // Limits the false status to the language command, so the rest of the link keeps working as
  // usual.
  frame->unit.Core().Faults().onlyCommand = 0x1F;
  Find<CComboUI>("syt_cob_main_lang")->SelectItem(2);
  Drain();
  EXPECT_EQ(Find<CComboUI>("syt_cob_main_lang")->GetCurSel(), 0);
  EXPECT_EQ(frame->Par().center.bytes[CenterParOffsets::kCenterLanguage], 0);
  // The count includes the refused MAC byte above, so the list adds exactly one message.
  EXPECT_EQ(frame->Messages(frame->Text("main_txt_exec_fail")), 2);
  // A second frame would mean that putting the old entry back was handled like a choice by the
  // operator.
  EXPECT_EQ(frame->unit.Received(0x1F), 1) << "putting the entry back sends nothing";
}

// Goes through the other kinds of control and checks the unit's block as well as the exact
// payloads.
TEST_F(SystemSettingTest, ListsChecksAndButtonsSendTheirCommands) {
  Find<CComboUI>("syt_cob_main_lang")->SelectItem(2);
  Find<CComboUI>("syt_cob_main_date_format")->SelectItem(1);
  Find<CComboUI>("syt_cob_unit_lcd_backtm")->SelectItem(3);
  Find<CCheckBoxUI>("syt_chk_dhcp")->SetCheck(true);
  Find<CCheckBoxUI>("syt_chk_mic_lock")->SetCheck(true);
  Drain();
  const auto center = CenterOf(frame->unit.Core());
  EXPECT_EQ(center[CenterParOffsets::kCenterLanguage], 2);
  EXPECT_EQ(center[CenterParOffsets::kDateFormat], 1);
  EXPECT_EQ(center[CenterParOffsets::kUnitBacklight], 3);
  EXPECT_EQ(center[CenterParOffsets::kDhcp], 1);
  // Other bits may share this byte, so only the bit of the microphone lock is compared.
  EXPECT_EQ(center[devcfg::kUnitLocks] & devcfg::kMicLockBit, devcfg::kMicLockBit);
  EXPECT_EQ(frame->Par().center.bytes[CenterParOffsets::kCenterLanguage], 2);
  // On the link, sub-command 6 says on with 0xAA, while the block stores the same setting as 1.
  EXPECT_EQ(PayloadOf(Sent(0x2D).back()), std::vector<uint8_t>({6, 0xAA}));

  // Switching a microphone needs one unit; with all units chosen its button is disabled.
  SelectUnit(2);
  EXPECT_TRUE(window->SwitchMicrophone(true));
  // 0xAA again means on, followed by the unit number 2, low byte first.
  EXPECT_EQ(PayloadOf(Sent(0x45).back()), std::vector<uint8_t>({0xAA, 2, 0}));
  EXPECT_TRUE(window->SyncClock());
  EXPECT_EQ(Sent(0x1D).size(), 1u);
  // Group 3 stored; loading it asks first and restarts the program.
  Find<CComboUI>("syt_cob_save_group")->SelectItem(2);
  // Entry 2 is group 3, because this list starts at 1.
  EXPECT_TRUE(window->SaveGroup());
  EXPECT_EQ(PayloadOf(Sent(0x53).back()), std::vector<uint8_t>({3}));
  Find<CComboUI>("syt_cob_load_group")->SelectItem(3);
  // One scripted answer, used up by the first LoadGroup. The second call finds none left and goes
  // through.
  frame->dialogs.messageAnswers = {IDCANCEL};
  EXPECT_FALSE(window->LoadGroup());
  EXPECT_EQ(frame->unit.Received(0x52), 0);
  EXPECT_TRUE(window->LoadGroup());
  EXPECT_EQ(PayloadOf(Sent(0x52).back()), std::vector<uint8_t>({3, 0}));
  EXPECT_EQ(restarts, 1);
}

// --- .mtdat files ---------------------------------------------------------------------------

class MtdatTest : public SystemSettingTest {
 protected:
  // Places the file in the frame's own folder, apart from the files of other tests.
  QString PathOf(const char* name) {
    return QDir(frame->dir.path()).filePath(QString::fromLatin1(name));
  }
  // A file that cannot be opened gives an empty array, so the size check in the caller fails.
  QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Opening for writing alone empties an existing file, so one name can serve several cases. The
  // file is flushed and closed when f goes out of scope.
  void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

// The file is the raw parameter block without a header, so it can be compared byte for byte with
// the program's copy and the unit's. The import has to bring all of them back to the exported
// state.
TEST_F(MtdatTest, ExportChangeImportRestoresTheExportedBlock) {
  frame->dialogs.fileAnswers = {PathOf("hall")};  // the suffix is added
  ASSERT_TRUE(window->ExportParameters());
  const QByteArray exported = ReadAll(PathOf("hall.mtdat"));
  ASSERT_EQ(exported.size(), 5072);
  EXPECT_EQ(0, std::memcmp(exported.constData(), frame->Par().center.bytes, 5072));

  MoveSlider("syt_sld_vol_mic", 5);
  Find<CComboUI>("syt_cob_main_lang")->SelectItem(1);
  Drain();
  // Makes sure the changes have reached the unit; otherwise the comparison after the import would
  // prove nothing.
  ASSERT_NE(CenterOf(frame->unit.Core()), std::vector<uint8_t>(exported.begin(), exported.end()));

  // Drops the frames of the two changes, so the slices counted below belong to the import.
  frame->unit.ClearReceived();
  frame->dialogs.fileAnswers = {PathOf("hall.mtdat")};
  // The result is 0 when the whole block was taken, 1 when the link failed part way and 2 when the
  // file was refused.
  EXPECT_EQ(window->ImportParameters(), 0);
  EXPECT_EQ(CenterOf(frame->unit.Core()), std::vector<uint8_t>(exported.begin(), exported.end()));
  EXPECT_EQ(0, std::memcmp(frame->Par().center.bytes, exported.constData(), 5072));
  const auto slices = Sent(0x40);
  // The block travels 40 bytes at a time: 126 full slices make 5040 bytes, and the last one
  // carries the remaining 32 of 5072.
  ASSERT_EQ(slices.size(), 127u);
  // A slice starts with its offset, low byte first, followed by its length.
  EXPECT_EQ(PayloadOf(slices.back())[0] | (PayloadOf(slices.back())[1] << 8), 5040);
  EXPECT_EQ(PayloadOf(slices.back())[2], 32);
  EXPECT_EQ(frame->unit.Received(0x05), 1) << "the central unit is told to take the block";
  EXPECT_EQ(restarts, 1);
}

// The size has to match exactly: one byte less, one byte more and nothing at all are each refused.
// The last case has the right size, so only the look at its content can catch it.
TEST_F(MtdatTest, AFileThatIsNotOneParameterBlockIsRefusedBeforeAnythingIsSent) {
  QByteArray good(reinterpret_cast<const char*>(frame->Par().center.bytes), 5072);
  QByteArray foreign = good;
  // Only the first byte differs from a valid block.
  foreign[0] = 0x00;
  const struct {
    const char* what;
    QByteArray bytes;
    const char* key;
  } cases[] = {
      {"truncated", good.left(5071), "strMtdatWrongSize"},
      {"longer", good + QByteArray(1, '\0'), "strMtdatWrongSize"},
      {"empty", QByteArray(), "strMtdatWrongSize"},
      {"foreign", foreign, "strMtdatNotParameters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(PathOf("bad.mtdat"), c.bytes);
    frame->dialogs.calls.clear();
    frame->dialogs.fileAnswers = {PathOf("bad.mtdat")};
    // The message depends on the reason, but the result is 2 for both kinds of refusal.
    EXPECT_EQ(window->ImportParameters(), 2);
    EXPECT_EQ(frame->Messages(window->GetText(QString::fromLatin1(c.key))), 1);
    EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1)
        << "no question: the file is refused first";
    EXPECT_EQ(frame->unit.Received(0x40), 0);
  }
  EXPECT_EQ(restarts, 0);
}

// After a broken import the program's copy must match neither the file nor the old block, but the
// mixture that the unit has confirmed. Nothing is activated and the program does not restart.
TEST_F(MtdatTest, ALinkThatFailsPartWaySaysHowFarAndKeepsWhatTheUnitHolds) {
  QByteArray block(reinterpret_cast<const char*>(frame->Par().center.bytes), 5072);
  // A running pattern from byte 1000 on, so the slices up to byte 2000 already change what the
  // unit holds.
  for (int i = 1000; i < 5072; ++i) block[i] = char(i & 0x7F);
  // Written after the pattern, which also covers these two bytes: 6200 is 0x1838, stored as 38 18.
  block[4718] = char(6200 & 0xFF), block[4719] = char(6200 >> 8);
  Write(PathOf("new.mtdat"), block);
  const auto before = CenterOf(frame->unit.Core());
  // The link breaks after 50 slices (2000 bytes): no answer to anything written after that.
  frame->unit.SetTamper(
      [this](UnitFrame& f) { return CommandOf(f) != 0x40 || frame->unit.Received(0x40) <= 50; });
  frame->dialogs.fileAnswers = {PathOf("new.mtdat")};
  EXPECT_EQ(window->ImportParameters(), 1);
  frame->unit.SetTamper({});
  // Taken from the emulator directly, so it works although the link is lost.
  const auto held = CenterOf(frame->unit.Core());
  EXPECT_NE(held, before);
  // Two unanswered commands in a row make the link lost, so the block cannot be read back: the
  // copy then takes exactly the slices the unit confirmed, and the reconnect reads it anew.
  QByteArray confirmed(reinterpret_cast<const char*>(before.data()), 5072);
  // 50 slices of 40 bytes are 2000 bytes: up to there the file's content, after that what the unit
  // held before.
  confirmed.replace(0, 2000, block.left(2000));
  EXPECT_EQ(0, std::memcmp(frame->Par().center.bytes, confirmed.constData(), 5072))
      << "only what the unit confirmed";
  EXPECT_EQ(frame->unit.Received(0x05), 0) << "a half-written block is not taken";
  EXPECT_EQ(restarts, 0);
  const auto* box = frame->dialogs.Last(QStringLiteral("message"));
  ASSERT_NE(box, nullptr);
  // The operator is told how many bytes were taken.
  EXPECT_TRUE(box->text.contains(QStringLiteral("2000"))) << box->text.toStdString();
  EXPECT_EQ(box->caption, frame->Text("main_txt_msg_err"));
}

}  // namespace
