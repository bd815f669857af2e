/*
 * Encodes bytes as runs marked by an escape byte and decodes them again, in memory, through a File
 * and from a ReadStream. Decoding returns the number of bytes produced, or -1 if the input ends
 * before its end mark or the output is too small.
 */
#include "engine/core/rle_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "tests/support/temp_root.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// encode is not told how much room it has, so the buffer relies on encoded_size giving the exact
// length; the check compares the two.
Bytes encode(const Bytes& data, std::uint8_t escape) {
  Bytes out(RleCodec::encoded_size(data.data(), data.size(), escape));
  EXPECT_EQ(RleCodec::encode(data.data(), data.size(), out.data(), escape), out.size());
  return out;
}

}  // namespace

TEST(RleCodec, EncodedForms) {
  struct Case {
    Bytes input;
    Bytes encoded;
  };
  // A run is the escape, a count and the value, and a count of 0 ends the data. Two equal bytes
  // stay plain, three or more become a run, and the escape byte is written as a run even when
  // single. Counts stop at 255, so 300 is split into 255 + 45.
  const Case cases[] = {
      {{0x41, 0x41, 0x42, 0x42, 0x42}, {0x41, 0x41, 0xFF, 0x03, 0x42, 0xFF, 0x00}},
      {{0xFF}, {0xFF, 0x01, 0xFF, 0xFF, 0x00}},
      {{}, {0xFF, 0x00}},
      {{1, 2, 2, 3}, {1, 2, 2, 3, 0xFF, 0x00}},
      {Bytes(300, 7), {0xFF, 255, 7, 0xFF, 45, 7, 0xFF, 0}},
      {Bytes(256, 7), {0xFF, 255, 7, 0xFF, 1, 7, 0xFF, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode(c.input, 0xFF), c.encoded);
    // The spare byte shows that the result is the decoded length and not the size of the buffer.
    Bytes back(c.input.size() + 1);
    EXPECT_EQ(RleCodec::decode(c.encoded.data(), c.encoded.size(), back.data(), back.size(), 0xFF),
              static_cast<std::int64_t>(c.input.size()));
    back.resize(c.input.size());
    EXPECT_EQ(back, c.input);
  }
}

TEST(RleCodec, DecodingRefusesShortInputAndSmallOutput) {
  const Bytes encoded = {0x41, 0xFF, 0x05, 0x42, 0xFF, 0x00};
  Bytes out(6);
  EXPECT_EQ(RleCodec::decode(encoded.data(), encoded.size(), out.data(), out.size(), 0xFF), 6);
  // One plain byte and a run of five need 6 bytes, so 5 are too few. The shorter inputs below stop
  // inside the end mark and inside the run.
  EXPECT_EQ(RleCodec::decode(encoded.data(), encoded.size(), out.data(), 5, 0xFF), -1);
  EXPECT_EQ(RleCodec::decode(encoded.data(), 5, out.data(), out.size(), 0xFF), -1);
  EXPECT_EQ(RleCodec::decode(encoded.data(), 3, out.data(), out.size(), 0xFF), -1);
}

TEST(RleCodec, ThroughFileAndStream) {
  TempRoot root;
  const Bytes data = {5, 5, 5, 5, 9, 0xFF, 1};
  {
    File file;
    ASSERT_TRUE(file.create("RUNS.BIN"));
    // Four 5s take 3 bytes, 9 takes 1, the escape value 3, 1 takes 1 and the end mark 2: 10 in
    // all.
    EXPECT_EQ(RleCodec::encode_to_file(data.data(), data.size(), file, 0xFF), 10);
  }
  Bytes out(16);
  File file;
  ASSERT_TRUE(file.open_read("RUNS.BIN", false));
  EXPECT_EQ(RleCodec::decode_from_file(file, out.data(), out.size(), 0xFF), 7);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 7), data);

  // The input stops after the count 4, before the value to repeat.
  const Bytes truncated = {5, 0xFF, 4};
  ReadStream stream;
  ASSERT_TRUE(stream.open_memory(truncated.data(), static_cast<std::uint32_t>(truncated.size())));
  EXPECT_EQ(RleCodec::decode_from_stream(stream, out.data(), out.size(), 0xFF), -1);
}
