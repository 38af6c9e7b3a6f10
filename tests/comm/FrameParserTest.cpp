// Finding frames in a byte stream, and framing a command.
#include <gtest/gtest.h>

#include <vector>

#include "comm/CCommCmdAll.h"
#include "comm/FrameParser.h"

namespace {
// One row of the parser table. The bytes are raw wire data, marks and garbage included, while the
// expected frames start at the length byte and carry no marks.
struct ParseCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::vector<std::vector<uint8_t>> frames;  // decoded frames expected, in order
};

// Takes at most one frame per input byte and never calls Drain or Flush, so it suits only streams
// where no byte completes more than one frame. Each frame is copied out because the next one
// reuses buf.
std::vector<std::vector<uint8_t>> ParseAll(CFrameParser& p, const std::vector<uint8_t>& in) {
  std::vector<std::vector<uint8_t>> out;
  // Room for the longest accepted frame: the length byte plus 43 payload bytes.
  uint8_t buf[44];
  for (uint8_t b : in) {
    int n = p.ParseByte(buf, b);
    if (n) out.emplace_back(buf, buf + n);
  }
  return out;
}
}  // namespace

TEST(FrameParser, Cases) {
  // The longest accepted length: 46 bytes on the wire, 44 once decoded. The payload counts from 0
  // to 42 and so contains 30, which is 0x1E; an end mark value inside the payload must not end the
  // frame.
  std::vector<uint8_t> len43{0xE1, 43};
  for (int i = 0; i < 43; ++i) len43.push_back(uint8_t(i));
  len43.push_back(0x1E);
  std::vector<uint8_t> len43Decoded{43};
  for (int i = 0; i < 43; ++i) len43Decoded.push_back(uint8_t(i));

  const ParseCase cases[] = {
      {"status reply", {0xE1, 0x02, 0x3B, 0x80, 0x1E}, {{0x02, 0x3B, 0x80}}},
      {"leading garbage and report id",
       {0x00, 0x17, 0x1E, 0xE1, 0x01, 0x3B, 0x1E, 0, 0},
       {{0x01, 0x3B}}},
      {"marks inside the payload",
       {0xE1, 0x03, 0x21, 0xE1, 0x1E, 0x1E},
       {{0x03, 0x21, 0xE1, 0x1E}}},
      {"length 44 drops back to waiting",
       {0xE1, 0x2C, 0x3B, 0x1E, 0xE1, 0x01, 0x3B, 0x1E},
       {{0x01, 0x3B}}},
      {"length 43 is accepted", len43, {len43Decoded}},
      {"length 0 is no frame", {0xE1, 0x00, 0x1E, 0xE1, 0x01, 0x04, 0x1E}, {{0x01, 0x04}}},
      {"wrong end mark, then a new frame",
       {0xE1, 0x01, 0x3B, 0x55, 0xE1, 0x01, 0x07, 0x1E},
       {{0x01, 0x07}}},
      {"two frames back to back",
       {0xE1, 0x01, 0x04, 0x1E, 0xE1, 0x01, 0x07, 0x1E},
       {{0x01, 0x04}, {0x01, 0x07}}},
  };
  for (const auto& c : cases) {
    // A new parser for each row, so a half frame left by one cannot affect the next.
    CFrameParser p;
    EXPECT_EQ(ParseAll(p, c.bytes), c.frames) << c.name;
  }
}

// A failed candidate costs only its own start mark: the search resumes at the byte after it.
// ended: the input stops after the bytes (a datagram is over), so an open candidate is given up.
TEST(FrameParser, ResumesAfterTheStartOfAFailedCandidate) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ended;
    std::vector<std::vector<uint8_t>> frames;
  };
  // In the swallowing row, length 5 claims E1 02 3B 80 1E as payload, and the next frame's E1
  // stands where the end mark belongs. The candidate fails, the search resumes at 05 and finds 02
  // 3B 80, and that same E1 then opens the second frame.
  const Case cases[] = {
      {"stray start before a frame", {0xE1, 0xE1, 0x01, 0x3B, 0x1E}, false, {{0x01, 0x3B}}},
      {"stray start and a length that swallows the frame, then the next frame",
       {0xE1, 0x05, 0xE1, 0x02, 0x3B, 0x80, 0x1E, 0xE1, 0x01, 0x07, 0x1E},
       false,
       {{0x02, 0x3B, 0x80}, {0x01, 0x07}}},
      {"the swallowing length reaches past the end of a datagram",
       {0x33, 0xE1, 0x20, 0x00, 0xE1, 0x02, 0x3F, 0x00, 0x1E},
       true,
       {{0x02, 0x3F, 0x00}}},
      {"...and the same on a stream that has not ended yet",
       {0x33, 0xE1, 0x20, 0x00, 0xE1, 0x02, 0x3F, 0x00, 0x1E},
       false,
       {}},
      {"two stray starts in a row",
       {0xE1, 0x03, 0xE1, 0x04, 0xE1, 0x01, 0x12, 0x1E, 0x00, 0x00},
       true,
       {{0x01, 0x12}}},
      {"a frame inside a candidate with a wrong end mark",
       {0xE1, 0x06, 0x00, 0xE1, 0x01, 0x04, 0x1E, 0x00, 0x55},
       false,
       {{0x01, 0x04}}},
      {"a valid frame is never searched inside",
       {0xE1, 0x05, 0x21, 0xE1, 0x01, 0x07, 0x1E, 0x1E},
       true,
       {{0x05, 0x21, 0xE1, 0x01, 0x07, 0x1E}}},
      {"length 0 after a stray start", {0xE1, 0x00, 0xE1, 0x01, 0x3B, 0x1E}, false, {{0x01, 0x3B}}},
      {"nothing but starts", {0xE1, 0xE1, 0xE1, 0xE1}, true, {}},
  };
  for (const auto& c : cases) {
    CFrameParser p;
    std::vector<std::vector<uint8_t>> got;
    uint8_t buf[44];
    for (uint8_t b : c.bytes) {
      // One byte can fail a candidate and so release several frames held inside it. ParseByte
      // returns the first, and Drain is called until it returns 0 before the next byte goes in.
      for (int n = p.ParseByte(buf, b); n > 0; n = p.Drain(buf)) got.emplace_back(buf, buf + n);
    }
    if (c.ended) {
      // Flush gives up the open candidate and searches the bytes behind its start mark. With
      // length 0x20 only 6 of 32 payload bytes arrived, and the frame 02 3F 00 among them is still
      // found.
      for (int n = p.Flush(buf); n > 0; n = p.Flush(buf)) got.emplace_back(buf, buf + n);
      EXPECT_FALSE(p.Busy()) << c.name;
    }
    EXPECT_EQ(got, c.frames) << c.name;
  }
}

TEST(FrameParser, CompletesOnTheLastByteOnly) {
  CFrameParser p;
  const uint8_t bytes[] = {0xE1, 0x02, 0x3B, 0x80, 0x1E};
  uint8_t out[44] = {};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.ParseByte(out, bytes[i]), 0);
  // The result counts the length byte and the payload but not the marks: 1 + 2 = 3.
  EXPECT_EQ(p.ParseByte(out, bytes[4]), 3);
  EXPECT_EQ(out[0], 0x02);
  EXPECT_EQ(out[1], 0x3B);
  EXPECT_EQ(out[2], 0x80);
}

TEST(FrameParser, EngineCloseResetsAHalfFrame) {
  CCommCmdAll engine;
  uint8_t out[44];
  for (uint8_t b : {0xE1, 0x05, 0x21}) EXPECT_EQ(engine.ParseByte(out, b), 0);
  // Without the reset, 21 E1 01 3B 1E would fill the five announced payload bytes and the last
  // ParseByte would return 0, still waiting for an end mark.
  engine.Close();
  for (uint8_t b : {0xE1, 0x01, 0x3B}) EXPECT_EQ(engine.ParseByte(out, b), 0);
  EXPECT_EQ(engine.ParseByte(out, 0x1E), 2);
  // Start mark and length byte are enough to know the whole size: 5 + 3 = 8.
  EXPECT_EQ(engine.FrameLength(std::vector<uint8_t>{0xE1, 0x05}.data()), 8);
}

TEST(MakeFrame, MarksAndRefusals) {
  // The caller puts the payload at index 2 and leaves two bytes free in front. MakeFrame fills in
  // the start mark and length there and the end mark behind the payload, here at index 5.
  uint8_t f[64] = {0, 0, 0x21, 3, 9};
  EXPECT_EQ(MakeFrame(f, 3), 6);
  EXPECT_EQ(f[0], 0xE1);
  EXPECT_EQ(f[1], 3);
  EXPECT_EQ(f[5], 0x1E);
  EXPECT_EQ(MakeFrame(nullptr, 3), 0);
  EXPECT_EQ(MakeFrame(f, 0), 0);
  // 57 payload bytes plus 3 make 60. Sending thus allows longer frames than the 43 payload bytes
  // the parser accepts.
  EXPECT_EQ(MakeFrame(f, 57), 60);  // the longest frame that may be sent
  EXPECT_EQ(MakeFrame(f, 58), 0);
}
