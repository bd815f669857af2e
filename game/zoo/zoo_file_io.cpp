/*
 * Turns the stream of a zoo map into numbers and text, and pads names for writing. The number,
 * text and skip reads all end in ZooFileIn::raw, which zero-fills its output on failure, so a
 * caller may read a whole record and test for damage once afterwards.
 */
#include "game/zoo/zoo_file_io.h"

#include <algorithm>
#include <cmath>

#include "engine/core/read_stream.h"

void ZooFileOut::name(const char* text, int width) {
  // At least one padding zero always remains: a width of 25 keeps at most 24 characters.
  const std::size_t n = text ? std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(width - 1)) : 0;
  raw(text, n);
  bytes.insert(bytes.end(), static_cast<std::size_t>(width) - n, 0);
}

void ZooFileIn::raw(void* out, std::uint32_t n) {
  if (damaged() || in.source_remaining() < n) {
    std::memset(out, 0, n);
    if (!damaged()) fail("the file ends inside a section");
    return;
  }
  in.read_raw(out, n);
}

void ZooFileIn::skip(std::uint32_t n) {
  std::uint8_t dropped[64];
  while (n > 0 && !damaged()) {
    const std::uint32_t part = std::min<std::uint32_t>(n, sizeof dropped);
    raw(dropped, part);
    n -= part;
  }
}

std::uint8_t ZooFileIn::u8() {
  std::uint8_t b = 0;
  raw(&b, 1);
  return b;
}

std::uint16_t ZooFileIn::u16() {
  std::uint8_t b[2];
  raw(b, 2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ZooFileIn::u32() {
  std::uint8_t b[4];
  raw(b, 4);
  return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

float ZooFileIn::f32() {
  const std::uint32_t bits = u32();
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

void ZooFileIn::name_into(char* out, std::size_t room, int width) {
  char field[256] = {};
  // The whole field is consumed even when out is smaller, so the next read starts at the next
  // field. The width must not exceed the 256 bytes here.
  raw(field, static_cast<std::uint32_t>(width));
  const std::size_t limit = std::min<std::size_t>(room - 1, static_cast<std::size_t>(width));
  std::size_t n = 0;
  while (n < limit && field[n]) ++n;
  std::memcpy(out, field, n);
  out[n] = '\0';
}

std::uint64_t ZooFileIn::remaining() const { return damaged() ? 0 : in.source_remaining(); }

bool ZooFileIn::need(std::uint64_t count, std::uint64_t size) {
  if (damaged()) return false;
  // Dividing avoids the overflow that count * size could have: 100 bytes left at size 9 allow 11
  // records.
  if (size != 0 && count > in.source_remaining() / size) {
    fail("a count is larger than the file");
    return false;
  }
  return true;
}

void ZooFileIn::fail(const char* why) {
  if (problem.empty()) problem = why;
}

void ZooFileIn::note_unknown(const char* what, const char* name) {
  if (unknown.empty()) unknown = std::string(what) + " \"" + name + "\"";
  ++unknown_names;
}

void StoredNames::read(ZooFileIn& in, std::int32_t count, int width) {
  names.clear();
  char text[64];
  // Damage ends the loop early, so count() can be below the stored count.
  for (std::int32_t i = 0; i < count && !in.damaged(); ++i) {
    in.name_into(text, sizeof text, width);
    names.emplace_back(text);
  }
}

const char* StoredNames::at(std::int32_t position) const {
  if (position < 1 || position > count()) return nullptr;
  return names[static_cast<std::size_t>(position - 1)].c_str();
}
