#pragma once
// The byte level of zoo map files: little-endian numbers and fixed-width
// name fields. The writer collects the file in memory (the save writes it in
// one go); the reader checks every read against the bytes left and remembers
// the first problem, after which every read gives zeros.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ReadStream;

class ZooFileOut {
 public:
  void u8(std::uint8_t v) { bytes.push_back(v); }
  void u16(std::uint16_t v) { put(v, 2); }
  void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
  void u32(std::uint32_t v) { put(v, 4); }
  void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
  void f32(float v) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, 4);
    put(raw, 4);
  }
  void raw(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
  }
  // The text cut to width - 1 characters, zero-padded to width bytes.
  void name(const char* text, int width);

  std::vector<std::uint8_t> bytes;

 private:
  void put(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

class ZooFileIn {
 public:
  explicit ZooFileIn(ReadStream& stream) : in(stream) {}

  std::uint8_t u8();
  std::uint16_t u16();
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::uint32_t u32();
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  float f32();
  void raw(void* out, std::uint32_t n);
  // Bytes read and dropped.
  void skip(std::uint32_t n);
  // A field of `width` bytes; the text up to its first zero, always
  // terminated within the field.
  template <std::size_t N>
  void name(char (&out)[N], int width) {
    static_assert(N >= 2);
    name_into(out, N, width);
  }
  void name_into(char* out, std::size_t room, int width);
  // False, marking the file damaged, when fewer than count records of at
  // least `size` bytes are left; a guard before a loop over a stored count.
  bool need(std::uint64_t count, std::uint64_t size);
  std::uint64_t remaining() const;

  // The first problem found; reads after it give zeros.
  void fail(const char* why);
  bool damaged() const { return !problem.empty(); }
  const std::string& why() const { return problem; }

  // Names the tables did not know (each replaced or skipped as the format says).
  std::int32_t unknown_names = 0;
  void note_unknown(const char* what, const char* name);
  const std::string& first_unknown() const { return unknown; }

 private:
  ReadStream& in;
  std::string problem;
  std::string unknown;
};

// The stored names of a section's name list, 1-based.
class StoredNames {
 public:
  void read(ZooFileIn& in, std::int32_t count, int width);
  // Null for 0 and for positions past the list.
  const char* at(std::int32_t position) const;
  std::int32_t count() const { return static_cast<std::int32_t>(names.size()); }

 private:
  std::vector<std::string> names;
};
