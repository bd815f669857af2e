#include "engine/core/lzw_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/bit_buffer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes compress(LzwCodec& codec, const Bytes& data) {
  const std::uint64_t bits = codec.compressed_size(data.data(), data.size());
  Bytes out((bits + 7) / 8 + 7, 0xAA);
  EXPECT_EQ(codec.compress(data.data(), data.size(), out.data(), out.size()), bits);
  out.resize((bits + 7) / 8);
  return out;
}

// Decompresses with the output sized exactly by a counting pass.
bool decompress(LzwCodec& codec, const Bytes& stream, Bytes& out) {
  const std::int64_t n = codec.decompress(stream.data(), stream.size(), nullptr, 0);
  if (n < 0) return false;
  out.assign(static_cast<std::size_t>(n), 0);
  return codec.decompress(stream.data(), stream.size(), out.data(), out.size()) == n;
}

// Records every code and its width as the encoder emits them.
struct CodeLog : BitCounter {
  void write_code(std::uint32_t code, std::int32_t n) override {
    codes.push_back(code);
    widths.push_back(n);
    BitCounter::write_code(code, n);
  }
  std::vector<std::uint32_t> codes;
  std::vector<std::int32_t> widths;
};

Bytes varied_input(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes data(n);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng() % 64 == 0 ? 'x' : rng());
  return data;
}

}  // namespace

TEST(LzwCodec, WorkedExamples) {
  struct Case {
    std::string input;
    std::vector<std::uint32_t> codes;
    Bytes stream;
  };
  LzwCodec codec;
  for (const Case& c :
       {Case{"", {256, 256}, {0x00, 0x01, 0x02}}, Case{"aaa", {97, 259, 256}, {0x61, 0x06, 0x02, 0x04}},
        Case{"abc", {97, 98, 99, 256}, {0x61, 0xC4, 0x8C, 0x01, 0x08}}}) {
    const Bytes input = bytes_of(c.input);
    CodeLog log;
    codec.encode(input.data(), input.size(), log);
    EXPECT_EQ(log.codes, c.codes) << c.input;
    EXPECT_EQ(compress(codec, input), c.stream) << c.input;
    Bytes back;
    ASSERT_TRUE(decompress(codec, c.stream, back));
    EXPECT_EQ(back, input);
  }
}

TEST(LzwCodec, WidensAfterCode511AndResetsAfter32767) {
  const Bytes input = varied_input(200000, 1);
  LzwCodec codec;
  CodeLog log;
  codec.encode(input.data(), input.size(), log);
  // Each emitted string code enters one entry, from 259 on: entry 511 comes with emission 253.
  ASSERT_GT(log.codes.size(), 254u);
  EXPECT_EQ(log.codes[253], LzwCodec::CODE_WIDEN);
  EXPECT_EQ(log.widths[252], 9);
  EXPECT_EQ(log.widths[254], 10);
  // Entry 32767 comes with string emission 32508, after the six widen codes.
  const std::size_t entering_32767 = (32767 - 259) + 6;
  ASSERT_GT(log.codes.size(), entering_32767 + 1);
  EXPECT_EQ(log.codes[entering_32767 + 1], LzwCodec::CODE_RESET);
  EXPECT_EQ(log.widths[entering_32767 + 1], 15);
  EXPECT_EQ(log.widths[entering_32767 + 2], 9);
  int resets = 0;
  for (std::uint32_t code : log.codes) resets += code == LzwCodec::CODE_RESET;
  EXPECT_GE(resets, 1);

  Bytes back;
  ASSERT_TRUE(decompress(codec, compress(codec, input), back));
  EXPECT_EQ(back, input);
}

TEST(LzwCodec, RoundTripsRepetitiveData) {
  Bytes input;
  for (int i = 0; i < 50000; ++i) input.push_back(static_cast<std::uint8_t>("zoo keeper "[i % 11]));
  LzwCodec codec;
  const Bytes stream = compress(codec, input);
  EXPECT_LT(stream.size(), input.size() / 10);
  Bytes back;
  ASSERT_TRUE(decompress(codec, stream, back));
  EXPECT_EQ(back, input);
}

TEST(LzwCodec, StreamStartingWithEndCodeIsEmpty) {
  LzwCodec codec;
  const Bytes stream = {0x00, 0x01};  // 256 in 9 bits
  EXPECT_EQ(codec.decompress(stream.data(), stream.size(), nullptr, 0), 0);
}

TEST(LzwCodec, CorruptStreamsAreRefused) {
  LzwCodec codec;
  auto stream_of = [](std::initializer_list<std::pair<std::uint32_t, int>> codes) {
    Bytes out(64, 0);
    BitBuffer b(out.data(), out.size());
    for (auto [code, width] : codes) b.write_code(code, width);
    out.resize((b.total + 7) / 8);
    return out;
  };
  const Bytes cases[] = {
      stream_of({{97, 9}, {261, 9}, {256, 9}}),  // code above the next code
      stream_of({{300, 9}, {256, 9}}),           // first code not a literal
      stream_of({{257, 9}, {256, 9}}),           // widen as the first code
      stream_of({{97, 9}, {98, 9}}),             // no end code
      stream_of({{97, 9},
                 {257, 9},
                 {257, 10},
                 {257, 11},
                 {257, 12},
                 {257, 13},
                 {257, 14},
                 {257, 15},
                 {256, 16}}),  // wider than 15 bits
      Bytes{},
  };
  for (const Bytes& stream : cases) EXPECT_EQ(codec.decompress(stream.data(), stream.size(), nullptr, 0), -1);

  // Output that does not fit the caller's buffer.
  const Bytes good = compress(codec, bytes_of("abcabcabc"));
  Bytes small(4);
  EXPECT_EQ(codec.decompress(good.data(), good.size(), small.data(), small.size()), -1);
}

TEST(LzwCodec, DictionaryPassingItsLastCodeWithoutResetIsRefused) {
  // Literal 0 over and over enters a string each time and never resets.
  struct Zeros : BitCounter {
    std::uint32_t read_code(std::int32_t n) override {
      BitCounter::read_code(n);
      return 0;
    }
  } zeros;
  LzwCodec codec;
  EXPECT_EQ(codec.decode(zeros, nullptr, 0), -1);
}

TEST(LzwCodec, RandomDamageNeverEscapesTheBuffers) {
  LzwCodec codec;
  const Bytes good = compress(codec, varied_input(5000, 2));
  std::mt19937 rng(3);
  for (int trial = 0; trial < 200; ++trial) {
    Bytes bad = good;
    for (int k = 0; k < 3; ++k) bad[rng() % bad.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    bad.resize(rng() % 2 ? bad.size() : rng() % bad.size());
    Bytes out(6000);
    const std::int64_t n = codec.decompress(bad.data(), bad.size(), out.data(), out.size());
    EXPECT_LE(n, 6000);
  }
}

// A count with a capacity stops there: a short stream can claim gigabytes.
TEST(LzwCodec, ACountingPassStopsAtItsBound) {
  LzwCodec codec;
  const Bytes stream = compress(codec, Bytes(10000, 0));
  EXPECT_EQ(codec.decompress(stream.data(), stream.size(), nullptr, 10000), 10000);
  EXPECT_EQ(codec.decompress(stream.data(), stream.size(), nullptr, 9999), -1);
  EXPECT_EQ(codec.decompress(stream.data(), stream.size(), nullptr, 0), 10000);  // 0: no bound
}

// Saved games are stored in this stream: the encoder's bytes for fixed inputs
// (crossing widens and resets) must never change, however its dictionary is
// searched. The sums were taken from the first encoder.
TEST(LzwCodec, TheStreamOfFixedInputsNeverChanges) {
  std::mt19937 rng(7);
  Bytes varied(300000);
  for (auto& b : varied) b = static_cast<std::uint8_t>(rng() % 64 == 0 ? 'x' : rng());
  Bytes ramps;
  for (int i = 0; i < 2000000; ++i)
    ramps.push_back(static_cast<std::uint8_t>((i * 7 / 13) % 97 + (i % 5000 == 0 ? rng() % 3 : 0)));
  struct Case {
    const Bytes* input;
    std::size_t stream_bytes;
    std::uint64_t sum;
  };
  LzwCodec codec;
  for (const Case& c : {Case{&varied, 433226, 0x4d35f417f15e0438ull}, Case{&ramps, 200913, 0x0c0c3d4022a98fe1ull}}) {
    const Bytes stream = compress(codec, *c.input);
    std::uint64_t sum = 1469598103934665603ull;  // FNV-1a
    for (std::uint8_t b : stream) sum = (sum ^ b) * 1099511628211ull;
    EXPECT_EQ(stream.size(), c.stream_bytes);
    EXPECT_EQ(sum, c.sum);
  }
}
