// The port's request reader and the per-address lock-out, without a network.
#include <gtest/gtest.h>

#include "api/ApiHttp.h"
#include "api/CApiLockout.h"

namespace http = api::http;

TEST(ApiHttp, HeadsAreReadWithinTheCapAndMalformedOnesRefused) {
  struct Case {
    const char* name;
    QByteArray bytes;
    http::ScanStatus status;
  };
  const QByteArray filler = "X-Pad: " + QByteArray(http::kMaxHeadBytes, 'a') + "\r\n";
  const Case cases[] = {
      {"complete", "GET /hall.js?x=1 HTTP/1.1\r\nHost: a\r\n\r\n", http::ScanStatus::Complete},
      {"not yet", "GET / HTTP/1.1\r\nHost: a\r\n", http::ScanStatus::Incomplete},
      {"endless line", "GET / HTTP/1.1\r\n" + filler, http::ScanStatus::TooLarge},
      {"end past the cap", "GET / HTTP/1.1\r\n" + filler + "\r\n", http::ScanStatus::TooLarge},
      {"no version", "GET /\r\n\r\n", http::ScanStatus::Bad},
      {"not a path", "GET http://x/ HTTP/1.1\r\n\r\n", http::ScanStatus::Bad},
      {"bare LF", "GET / HTTP/1.1\r\nHost: a\n\r\n\r\n", http::ScanStatus::Bad},
      {"space before colon", "GET / HTTP/1.1\r\nHost : a\r\n\r\n", http::ScanStatus::Bad},
      {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
       http::ScanStatus::Bad},
      {"signed length", "POST / HTTP/1.1\r\nContent-Length: +5\r\n\r\n", http::ScanStatus::Bad},
  };
  for (const Case& c : cases) EXPECT_EQ(http::ScanHead(c.bytes).status, c.status) << c.name;

  const QByteArray head =
      "POST /hall.js?v=2 HTTP/1.1\r\nUpgrade: h2c, WebSocket\r\nContent-Length: 70000\r\n\r\n";
  const http::Scan s = http::ScanHead(head + "body");
  ASSERT_EQ(s.status, http::ScanStatus::Complete);
  EXPECT_EQ(s.head.path, QByteArray("/hall.js"));
  EXPECT_EQ(s.head.contentLength, 70000);
  EXPECT_TRUE(s.head.IsWebSocketUpgrade());
  EXPECT_EQ(s.headBytes, head.size());  // the body stays unread
}

TEST(ApiHttp, WrongTokensLockAnAddressOutForAMinuteAndOthersGoOn) {
  CApiLockout lockout;
  const QString a = QStringLiteral("192.0.2.1"), b = QStringLiteral("192.0.2.2");
  qint64 now = 1000;
  for (int i = 1; i < CApiLockout::kMaxWrong; ++i) EXPECT_FALSE(lockout.Wrong(a, now += 100));
  EXPECT_EQ(lockout.WaitMs(a, now), 0);
  EXPECT_TRUE(lockout.Wrong(a, now += 100));
  EXPECT_EQ(lockout.WaitMs(a, now), CApiLockout::kLockMs);
  EXPECT_EQ(lockout.WaitMs(b, now), 0);
  EXPECT_FALSE(lockout.Wrong(b, now));
  EXPECT_EQ(lockout.WaitMs(a, now + CApiLockout::kLockMs), 0);  // waited its minute

  // Wrong tokens spread wider than the window never lock out.
  CApiLockout slow;
  for (int i = 0; i < 3 * CApiLockout::kMaxWrong; ++i)
    EXPECT_FALSE(slow.Wrong(a, i * (CApiLockout::kWindowMs / (CApiLockout::kMaxWrong - 1) + 1)));

  // Many addresses: the memory stays bounded, and a locked address is not the one forgotten.
  CApiLockout many;
  for (int i = 0; i < CApiLockout::kMaxWrong; ++i) many.Wrong(a, 10);
  for (int i = 0; i < CApiLockout::kMaxAddresses + 100; ++i)
    many.Wrong(QStringLiteral("10.%1.%2.1").arg(i / 256).arg(i % 256), 20);
  EXPECT_LE(many.Addresses(), CApiLockout::kMaxAddresses);
  EXPECT_GT(many.WaitMs(a, 30), 0);
}

TEST(ApiHttp, ThePageSpeaksTheBrowsersLanguageItKnowsElseTheProgramsOwn) {
  struct Case {
    const char* accept;
    const char* program;
    const char* page;
  };
  const Case cases[] = {
      {"zh-CN,zh;q=0.9,en;q=0.8", "en", "zh"},
      {"en-GB,en;q=0.9", "zh", "en"},
      {"de-DE,de;q=0.9,zh-TW;q=0.5,en;q=0.4", "en", "zh"},  // the first the page knows, by weight
      {"en;q=0.3, zh;q=0.7", "en", "zh"},
      {"fr-FR", "zh", "zh"},  // none the page knows: the program's
      {"", "zh_CN", "zh"},
      {"", "en", "en"},
      {"zh;q=0, en;q=0", "zh", "zh"},  // refused both
      {"zh;q=abc, *;q=0.1", "en", "en"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(http::PageLanguage(c.accept, QString::fromLatin1(c.program)), QByteArray(c.page))
        << c.accept << " / " << c.program;
}
