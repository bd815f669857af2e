#pragma once
// What the people's saved images share: a walk over a field list that finds
// a float no game value can be (not a number, or infinite), so a reader
// refuses it before the simulation meets it; the empty image of a class
// that adds no fields; and the checks of ids read from a file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"

class FiniteFloats {
 public:
  template <class T>
  FiniteFloats& u8(const T&) { return *this; }
  template <class T>
  FiniteFloats& i8(const T&) { return *this; }
  template <class T>
  FiniteFloats& u16(const T&) { return *this; }
  template <class T>
  FiniteFloats& i16(const T&) { return *this; }
  template <class T>
  FiniteFloats& u32(const T&) { return *this; }
  template <class T>
  FiniteFloats& i32(const T&) { return *this; }
  FiniteFloats& f32(float v) {
    ok_ = ok_ && std::isfinite(v);
    return *this;
  }
  template <class T>
  FiniteFloats& boolean(const T&) { return *this; }
  FiniteFloats& bytes(const void*, std::size_t) { return *this; }
  template <std::size_t N>
  FiniteFloats& text(const char (&)[N]) { return *this; }
  FiniteFloats& pointer(const void*) { return *this; }
  FiniteFloats& pad(std::size_t) { return *this; }
  template <class T, std::size_t N, class Each>
  FiniteFloats& each(T (&v)[N], Each each) {
    for (T& x : v) each(*this, x);
    return *this;
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
};

// Every float of the object's field list is a finite number.
template <class T>
bool floats_finite(T& object) {
  FiniteFloats check;
  object.image_fields(check);
  return check.ok();
}

// The image of a class that adds no fields: its length 0 alone.
inline bool write_empty_image(File& file) {
  const std::uint8_t none = 0;
  return file.write(&none, 0);
}
// A grown stored image (a later build's fields) has its bytes skipped.
inline bool read_empty_image(File& file) {
  std::uint8_t none = 0;
  return file.read(&none, 0) && !file.ended_early();
}

// An id of a slot array or a table record read from a file: 0 for none, or
// a slot number (what it names is looked up, and may be gone, when used).
inline bool id_field(std::int32_t id) { return id >= 0; }
// A record number of a table of `count` records, or 0 for none.
inline bool record_or_none(std::int32_t n, std::int32_t count) { return n == 0 || (n >= 1 && n <= count); }

// A list of fixed-size entries as one block of `size` bytes an entry; an
// empty list writes nothing (its presence value in the image is null).
template <class Entry>
bool write_entries(File& file, const std::vector<Entry>& list, std::size_t size) {
  if (list.empty()) return true;
  std::vector<std::uint8_t> bytes(list.size() * size);
  for (std::size_t i = 0; i < list.size(); ++i) list[i].write(bytes.data() + i * size);
  return file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// The list's block when the image named it (`listed`) with `count` entries,
// else an empty list. The count is an i16 of the image, so at most 32,767
// entries are allocated.
template <class Entry>
bool read_entries(File& file, bool listed, std::int16_t count, std::vector<Entry>& list, std::size_t size) {
  list.clear();
  if (count < 0 || (!listed && count > 0)) return false;
  if (!listed) return true;
  const std::size_t n = static_cast<std::size_t>(count) * size;
  std::vector<std::uint8_t> bytes(n + 1);
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(n)) || file.ended_early()) return false;
  list.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i].read(bytes.data() + i * size)) return false;
  return true;
}
