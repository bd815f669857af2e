#include "engine/core/rle_codec.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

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
  EXPECT_EQ(RleCodec::decode(encoded.data(), encoded.size(), out.data(), 5, 0xFF), -1);
  EXPECT_EQ(RleCodec::decode(encoded.data(), 5, out.data(), out.size(), 0xFF), -1);
  EXPECT_EQ(RleCodec::decode(encoded.data(), 3, out.data(), out.size(), 0xFF), -1);
}
