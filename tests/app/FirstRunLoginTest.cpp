// The first run's login values and the picture loaders the main window installs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/CConnectProcedure.h"
#include "app/FirstRunLogin.h"
#include "app/PictureLoaders.h"
#include "data/MeetRecords.h"

namespace {

// Checks how a typed address and port become four bytes and a 16-bit number, how these are laid
// over a stored login record, and how a table of callbacks is turned into two picture loaders.
// Parsing and applying share one convention: a bad address refuses the whole entry, while a
// missing or unusable port is passed on as 0, which applying takes as "keep the stored port". The
// loaders report failure just as quietly, with size 0 or a false read.
TEST(FirstRunLogin, AddressAndPortAreParsedOrRefused) {
  struct Case {
    const char* address;
    const char* port;
    bool taken;
    uint8_t ip[4];
    uint16_t port16;
  } cases[] = {
      {"127.0.0.1", "6000", true, {127, 0, 0, 1}, 6000},
      {"10.1.2.3", "", true, {10, 1, 2, 3}, 0},       // no port: the stored one stays
      {"10.1.2.3", "65536", true, {10, 1, 2, 3}, 0},  // out of range: ignored
      {"10.1.2.3", "0", true, {10, 1, 2, 3}, 0},
      {"10.1.2.3", "port", true, {10, 1, 2, 3}, 0},
      {"10.1.2", "6000", false, {}, 0},
      {"10.1.2.3.4", "6000", false, {}, 0},
      {"10.1.2.256", "6000", false, {}, 0},
      {"10.1.-2.3", "6000", false, {}, 0},
      {"10.1.x.3", "6000", false, {}, 0},
      {"", "6000", false, {}, 0},
  };
  for (const Case& c : cases) {
    const auto login =
        ParseFirstRunLogin(QString::fromLatin1(c.address), QString::fromLatin1(c.port));
    ASSERT_EQ(login.has_value(), c.taken) << c.address;
    // A refused entry has no value to look into.
    if (!login) continue;
    EXPECT_EQ(std::memcmp(login->ip, c.ip, 4), 0) << c.address;
    EXPECT_EQ(login->port, c.port16) << c.port;
  }
}

TEST(FirstRunLogin, AppliedAsTcpKeepingAStoredPortWhenNoneIsGiven) {
  auto par = std::make_unique<_tagPar>();
  ClearRecord(*par);
  EXPECT_TRUE(LoginIsBlank(*par));
  // A port alone, with the address still zero, is enough for the record to count as filled in.
  par->port = 5000;
  EXPECT_FALSE(LoginIsBlank(*par));

  // The empty port is parsed as 0, so the stored 5000 survives while the address and both
  // transport fields are set.
  ApplyFirstRunLogin(*ParseFirstRunLogin(QStringLiteral("192.168.0.9"), QString()), *par);
  EXPECT_EQ(par->ip[0], 192);
  EXPECT_EQ(par->ip[3], 9);
  EXPECT_EQ(par->port, 5000);
  EXPECT_EQ(par->interfaceIndex, kLoginTcp);
  EXPECT_EQ(par->interfaceText.Str(), std::u16string(u"TCP/IP"));

  ApplyFirstRunLogin(*ParseFirstRunLogin(QStringLiteral("192.168.0.9"), QStringLiteral("6001")),
                     *par);
  EXPECT_EQ(par->port, 6001);
}

TEST(PictureLoaders, SizesAndBytesComeFromTheTableWithinBounds) {
  PictureCallbacks table;
  table.size = [](const std::string& name) -> int64_t {
    if (name == "logo.png") return 3;
    // 2^30 bytes, a size the loader has to turn down although the table reports it as valid.
    if (name == "huge.png") return int64_t(1) << 30;
    return -1;
  };
  table.read = [](const std::string& name, void* buffer, std::size_t capacity) {
    // The capacity is checked before the copy, so too small a buffer ends in a failed read and not
    // in an overrun.
    if (name != "logo.png" || capacity < 3) return false;
    std::memcpy(buffer, "PNG", 3);
    return true;
  };
  const auto [size, read] = MakePictureLoaders(table);
  EXPECT_EQ(size(QStringLiteral("logo.png")), 3);
  // The table's -1 for an unknown name becomes 0, so callers see no negative size.
  EXPECT_EQ(size(QStringLiteral("missing.png")), 0);
  EXPECT_EQ(size(QStringLiteral("huge.png")), 0);
  QByteArray bytes;
  ASSERT_TRUE(read(QStringLiteral("logo.png"), bytes));
  EXPECT_EQ(bytes, QByteArray("PNG"));
  EXPECT_FALSE(read(QStringLiteral("huge.png"), bytes));
  EXPECT_FALSE(read(QStringLiteral("missing.png"), bytes));

  // With no callback set, the loaders have to answer by themselves, as for a missing picture.
  const auto [noSize, noRead] = MakePictureLoaders(PictureCallbacks{});
  EXPECT_EQ(noSize(QStringLiteral("logo.png")), 0);
  EXPECT_FALSE(noRead(QStringLiteral("logo.png"), bytes));
}

}  // namespace
