#pragma once
// Pieces the units' saved records share: field-list helpers for values held
// in another form than stored (saved_image.h), and the small numbers stored
// as blocks of their own between the images.
#include <cstdint>
#include <type_traits>

#include "engine/core/byte_angle.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"

namespace saved_fields {

// A function pointer is stored like any pointer: present (1) or not (0).
template <class Io, class F>
void callback(Io& io, F& f) {
  if constexpr (std::is_same_v<Io, ImageReader>)
    io.pointer(f);
  else
    io.u32(f ? 1u : 0u);
}

// A compass angle by its raw byte.
template <class Io>
void angle(Io& io, ByteAngle& a) {
  std::uint8_t raw = a.raw();
  io.u8(raw);
  a.set_raw(raw);
}

inline bool write_i16(File& file, std::int16_t v) {
  std::uint8_t b[2];
  byte_order::put_i16(b, v);
  return file.write(b, 2);
}

inline bool write_i32(File& file, std::int32_t v) {
  std::uint8_t b[4];
  byte_order::put_i32(b, v);
  return file.write(b, 4);
}

inline bool read_i16(File& file, std::int16_t& v) {
  std::uint8_t b[2];
  if (!file.read(b, 2) || file.ended_early()) return false;
  v = byte_order::get_i16(b);
  return true;
}

inline bool read_i32(File& file, std::int32_t& v) {
  std::uint8_t b[4];
  if (!file.read(b, 4) || file.ended_early()) return false;
  v = byte_order::get_i32(b);
  return true;
}

}  // namespace saved_fields
