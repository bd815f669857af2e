#pragma once
// Builds FLIC animations chunk by chunk for tests and fuzz seeds: a 128-byte
// header (FLC magic, size, depth) and top-level chunks whose sizes and the
// frame count are filled in as they are added.
#include <cstdint>
#include <initializer_list>
#include <vector>

class FlicBuilder {
 public:
  using Bytes = std::vector<std::uint8_t>;
  struct Sub {
    std::uint16_t type;
    Bytes data;
  };

  FlicBuilder(std::uint16_t width, std::uint16_t height, std::uint16_t depth = 8) : bytes_(128, 0) {
    put16(4, 0xAF12);
    put16(8, width);
    put16(10, height);
    put16(12, depth);
    put16(16, 70);  // ms a frame; not read by the decoder
  }

  // A frame chunk of sub-chunks.
  FlicBuilder& frame(std::initializer_list<Sub> subs) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + 16, 0);
    put16(at + 4, 0xF1FA);
    put16(at + 6, static_cast<std::uint16_t>(subs.size()));
    for (const Sub& s : subs) {
      const std::size_t sub = bytes_.size();
      bytes_.resize(sub + 6, 0);
      put32(sub, static_cast<std::uint32_t>(6 + s.data.size()));
      put16(sub + 4, s.type);
      bytes_.insert(bytes_.end(), s.data.begin(), s.data.end());
    }
    return end_chunk(at);
  }
  // Any other top-level chunk (the FLC prefix chunk is 0xF100).
  FlicBuilder& chunk(std::uint16_t type, const Bytes& data) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + 6, 0);
    put16(at + 4, type);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return end_chunk(at);
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  FlicBuilder& end_chunk(std::size_t at) {
    put32(at, static_cast<std::uint32_t>(bytes_.size() - at));
    put32(0, static_cast<std::uint32_t>(bytes_.size()));
    put16(6, ++frames_);
    return *this;
  }
  void put16(std::size_t at, std::uint16_t v) {
    bytes_[at] = static_cast<std::uint8_t>(v);
    bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  void put32(std::size_t at, std::uint32_t v) {
    put16(at, static_cast<std::uint16_t>(v));
    put16(at + 2, static_cast<std::uint16_t>(v >> 16));
  }

  Bytes bytes_;
  std::uint16_t frames_ = 0;
};

// One animation with a prefix chunk and every sub-chunk kind the decoder
// knows, 6 x 4 pixels: the tests' fixture and the fuzz target's seed.
inline FlicBuilder every_chunk_flic() {
  FlicBuilder b(6, 4);
  b.chunk(0xF100, {0, 0, 0, 0});
  // Palette 0-1 in 8-bit form, then a run-length picture: each line one run
  // of 4 and a copy of 2.
  b.frame({{4, {1, 0, 0, 2, 252, 128, 4, 8, 16, 32}},
           {15, {2, 4, 1, 0xFE, 5, 6, 2, 4, 2, 0xFE, 7, 8, 2, 4, 3, 0xFE, 9, 10, 2, 4, 4, 0xFE, 11, 12}}});
  // Entry 2 in 6-bit form; lines 1-2 changed by byte packets: line 1 copies
  // 7, 8 at column 1; line 2 repeats 9 three times from column 0.
  b.frame({{11, {1, 0, 2, 1, 10, 20, 30}}, {12, {1, 0, 2, 0, 1, 1, 2, 7, 8, 1, 0, 0xFD, 9}}});
  // Word packets: line 0 skipped, line 1 gets the word 5, 6 at column 2, line
  // 2 the word 3, 4 twice from column 0.
  b.frame({{7, {2, 0, 0xFF, 0xFF, 1, 0, 2, 1, 5, 6, 1, 0, 0, 0xFE, 3, 4}}});
  b.frame({{13, {}}});
  FlicBuilder::Bytes copy(24);
  for (std::size_t i = 0; i < copy.size(); ++i) copy[i] = static_cast<std::uint8_t>(100 + i);
  b.frame({{16, copy}, {99, {1, 2, 3}}});
  return b;
}
