/*
 * Converts number arrays to and from byte blocks through one pair of templates, which pass every
 * element through a put or get function, so the saved bytes do not depend on the machine's byte
 * order. All block reads end in read_bytes_block, which treats running out of data as a failure.
 * Lists go through a DynArray instead, whose image brings its own count.
 */
#include "game/flow/saved_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/byte_order.h"
#include "engine/core/dyn_array.h"
#include "engine/core/file.h"

using namespace byte_order;

namespace {

template <class T, class Put>
bool write_block(File& file, const T* v, std::size_t n, Put put) {
  const std::size_t bytes = n * sizeof(T);
  if (bytes > UINT32_MAX) return false;
  // At least one byte is allocated, so data() is a real pointer even when n is 0; the length
  // written is still 0.
  std::vector<std::uint8_t> b(std::max<std::size_t>(bytes, 1));
  for (std::size_t i = 0; i < n; ++i) put(b.data() + i * sizeof(T), v[i]);
  return file.write(b.data(), static_cast<std::uint32_t>(bytes));
}

template <class T, class Get>
bool read_block(File& file, T* v, std::size_t n, Get get) {
  const std::size_t bytes = n * sizeof(T);
  if (bytes > UINT32_MAX) return false;
  std::vector<std::uint8_t> b(std::max<std::size_t>(bytes, 1));
  // v is untouched until the whole block has been read.
  if (!read_bytes_block(file, b.data(), bytes)) return false;
  for (std::size_t i = 0; i < n; ++i) v[i] = get(b.data() + i * sizeof(T));
  return true;
}

}  // namespace

bool write_f32_block(File& file, const float* v, std::size_t n) { return write_block(file, v, n, put_f32); }
// Money and advertising: no running game holds an infinity or not a number.
bool read_f32_block(File& file, float* v, std::size_t n) {
  // The finite check runs after v has been filled, so after false v may hold rejected values.
  return read_block(file, v, n, get_f32) && std::all_of(v, v + n, [](float x) { return std::isfinite(x); });
}
bool write_i32_block(File& file, const std::int32_t* v, std::size_t n) {
  return write_block(file, v, n, put_i32);
}
bool read_i32_block(File& file, std::int32_t* v, std::size_t n) { return read_block(file, v, n, get_i32); }
bool write_i16_block(File& file, const std::int16_t* v, std::size_t n) {
  return write_block(file, v, n, put_i16);
}
bool read_i16_block(File& file, std::int16_t* v, std::size_t n) { return read_block(file, v, n, get_i16); }

bool read_bytes_block(File& file, void* out, std::size_t n) {
  if (n > UINT32_MAX) return false;
  std::uint8_t none = 0;
  // An empty block reads into a local byte, so out is not used when n is 0.
  return file.read(n > 0 ? out : &none, static_cast<std::uint32_t>(n)) && !file.ended_early();
}

bool write_i16_list(File& file, const std::vector<std::int16_t>& list, std::int32_t grow_step) {
  DynArray array(2, grow_step);
  for (const std::int16_t n : list) {
    std::uint8_t b[2];
    put_i16(b, n);
    array.add(b);
  }
  return array.write(file);
}

bool read_i16_list(File& file, std::vector<std::int16_t>& list) {
  DynArray array(2, 1);
  if (!array.read(file) || file.ended_early()) return false;
  list.resize(static_cast<std::size_t>(array.count()));
  // DynArray items count from 1, the vector's from 0.
  for (std::int32_t i = 1; i <= array.count(); ++i)
    list[static_cast<std::size_t>(i - 1)] = get_i16(static_cast<const std::uint8_t*>(array.item(i)));
  return true;
}
