#pragma once
// Pieces of the companies' saved records (firms, their applicant pools,
// groups): image fields that stand for an owned part (its presence word, its
// count), arrays of numbers inside an image or as a block of their own, and
// lists of 16-bit numbers stored as DynArray images.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/saved_image.h"

class File;

// A field an image derives from an owned part (a u32 presence word or an
// i16 count): written from the part, read into `stored`, on which the
// record's reader then acts.
template <class Io, class T>
Io& derived(Io& io, std::type_identity_t<T> written, T& stored) {
  static_assert(std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int16_t>);
  T& field = std::is_same_v<Io, ImageReader> ? stored : written;
  if constexpr (std::is_same_v<T, std::uint32_t>)
    return io.u32(field);
  else
    return io.i16(field);
}

template <class Io, std::size_t N>
Io& f32s(Io& io, float (&v)[N]) {
  for (float& x : v) io.f32(x);
  return io;
}

template <class Io, std::size_t N>
Io& i16s(Io& io, std::int16_t (&v)[N]) {
  for (std::int16_t& x : v) io.i16(x);
  return io;
}

// One block of n numbers, little-endian. Reading zero-fills what a shorter
// block lacks and fails when the file ends first.
bool write_f32_block(File& file, const float* v, std::size_t n);
bool read_f32_block(File& file, float* v, std::size_t n);
bool write_i32_block(File& file, const std::int32_t* v, std::size_t n);
bool read_i32_block(File& file, std::int32_t* v, std::size_t n);
bool write_i16_block(File& file, const std::int16_t* v, std::size_t n);
bool read_i16_block(File& file, std::int16_t* v, std::size_t n);

// Raw bytes as one block; false on a failed read or one that ran past the end.
bool read_bytes_block(File& file, void* out, std::size_t n);

// A list of 16-bit numbers as the DynArray image of that list (grow step
// `grow_step`); reading takes the DynArray reader's checks.
bool write_i16_list(File& file, const std::vector<std::int16_t>& list, std::int32_t grow_step);
bool read_i16_list(File& file, std::vector<std::int16_t>& list);
