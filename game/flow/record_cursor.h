/*
 * Two pairs of classes turn fields into little-endian bytes and back through byte_order.
 * RecordWriter and RecordReader step a bare pointer over memory the caller has sized, and chain
 * because each call returns the object itself. BlockWriter grows a vector as it goes, and
 * BlockReader checks each read against the size it was given. Nothing in the bytes names a field,
 * so a reader must ask for the same fields in the same order and widths as the writer put them.
 */
#pragma once
// Field-by-field packing of the firm's and group's saved records: a cursor
// over a fixed record, and an appending writer and a bounds-checked reader
// for the owned blocks that follow it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/dyn_array.h"

class RecordWriter {
 public:
  // The buffer must have room for every field to come, as the cursor holds no end. After the last
  // field, position() minus the start is the length written.
  explicit RecordWriter(std::uint8_t* out) : p_(out) {}
  RecordWriter& u8(std::uint8_t v) { return put(v, 1, byte_order::put_u8); }
  RecordWriter& i16(std::int16_t v) { return put(v, 2, byte_order::put_i16); }
  RecordWriter& i32(std::int32_t v) { return put(v, 4, byte_order::put_i32); }
  RecordWriter& u32(std::uint32_t v) { return put(v, 4, byte_order::put_u32); }
  RecordWriter& f32(float v) { return put(v, 4, byte_order::put_f32); }
  RecordWriter& bytes(const void* v, std::size_t n) {
    std::memcpy(p_, v, n);
    p_ += n;
    return *this;
  }
  template <std::size_t N>
  RecordWriter& f32s(const float (&v)[N]) {
    for (const float x : v) f32(x);
    return *this;
  }
  template <std::size_t N>
  RecordWriter& i16s(const std::int16_t (&v)[N]) {
    for (const std::int16_t x : v) i16(x);
    return *this;
  }
  std::uint8_t* position() const { return p_; }

 private:
  // The width n must equal the number of bytes f stores, or the fields after this one shift.
  template <class T>
  RecordWriter& put(T v, int n, void (*f)(std::uint8_t*, T)) {
    f(p_, v);
    p_ += n;
    return *this;
  }
  std::uint8_t* p_;
};

class RecordReader {
 public:
  // The caller must make sure beforehand that the whole record is present; the cursor knows no
  // length.
  explicit RecordReader(const std::uint8_t* in) : p_(in) {}
  RecordReader& u8(std::uint8_t& v) {
    v = *p_++;
    return *this;
  }
  RecordReader& i16(std::int16_t& v) { return get(v, 2, byte_order::get_i16); }
  RecordReader& i32(std::int32_t& v) { return get(v, 4, byte_order::get_i32); }
  RecordReader& u32(std::uint32_t& v) { return get(v, 4, byte_order::get_u32); }
  RecordReader& f32(float& v) { return get(v, 4, byte_order::get_f32); }
  RecordReader& bytes(void* v, std::size_t n) {
    std::memcpy(v, p_, n);
    p_ += n;
    return *this;
  }
  template <std::size_t N>
  RecordReader& f32s(float (&v)[N]) {
    for (float& x : v) f32(x);
    return *this;
  }
  template <std::size_t N>
  RecordReader& i16s(std::int16_t (&v)[N]) {
    for (std::int16_t& x : v) i16(x);
    return *this;
  }
  const std::uint8_t* position() const { return p_; }

 private:
  template <class T>
  RecordReader& get(T& v, int n, T (*f)(const std::uint8_t*)) {
    v = f(p_);
    p_ += n;
    return *this;
  }
  const std::uint8_t* p_;
};

class BlockWriter {
 public:
  // Keeps a reference to the vector, which must outlive the writer; bytes already in it stay in
  // front.
  explicit BlockWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void i16(std::int16_t v) {
    put(2, [v](std::uint8_t* p) { byte_order::put_i16(p, v); });
  }
  void i32(std::int32_t v) {
    put(4, [v](std::uint8_t* p) { byte_order::put_i32(p, v); });
  }
  void u32(std::uint32_t v) {
    put(4, [v](std::uint8_t* p) { byte_order::put_u32(p, v); });
  }
  void f32(float v) {
    put(4, [v](std::uint8_t* p) { byte_order::put_f32(p, v); });
  }
  // A list of 16-bit numbers framed as a DynArray: its 29-byte header, then
  // the elements.
  void i16_list(const std::vector<std::int16_t>& list, std::int32_t grow_step) {
    // The header is six 32-bit numbers, one byte and one more 32-bit number: 24 + 1 + 4 = 29
    // bytes. Three elements with a grow step of 10 give 3, 10, 1, 3, 2, -1, then the zeros, then 6
    // bytes of elements. The grow step must be from 1 to MAX_GROW_STEP, or BlockReader::i16_list
    // refuses the list.
    const auto count = static_cast<std::int32_t>(list.size());
    for (const std::int32_t v : {count, grow_step, count > 0 ? 1 : 0, count, 2, -1}) i32(v);
    out_.push_back(0);
    u32(0);
    for (const std::int16_t n : list) i16(n);
  }

 private:
  template <class F>
  void put(std::size_t n, F f) {
    // The vector grows before the pointer is taken, since resizing may move its storage. With 10
    // bytes held and n = 4, f writes at offset 10.
    out_.resize(out_.size() + n);
    f(out_.data() + out_.size() - n);
  }
  std::vector<std::uint8_t>& out_;
};

// Reads past the end give zeros and clear ok().
class BlockReader {
 public:
  BlockReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // take() has already moved the position on, so the value lies 2 bytes behind it.
  void i16(std::int16_t& v) { v = take(2) ? byte_order::get_i16(data_ + pos_ - 2) : 0; }
  void i32(std::int32_t& v) { v = take(4) ? byte_order::get_i32(data_ + pos_ - 4) : 0; }
  void u32(std::uint32_t& v) { v = take(4) ? byte_order::get_u32(data_ + pos_ - 4) : 0; }
  void f32(float& v) { v = take(4) ? byte_order::get_f32(data_ + pos_ - 4) : 0.0f; }
  // A DynArray of 16-bit numbers; false on a header that does not fit.
  bool i16_list(std::vector<std::int16_t>& list) {
    std::int32_t capacity, grow, cursor, count, element_size, key;
    for (std::int32_t* v : {&capacity, &grow, &cursor, &count, &element_size, &key}) i32(*v);
    // take(5) skips the header's last byte and number, and also fails if one of the six reads
    // before it did. A refused header marks the whole reader failed, though its bytes were there.
    if (!take(5) || element_size != 2 || count < 0 || capacity < count || grow < 1 || grow > MAX_GROW_STEP)
      return ok_ = false;
    // Checked before the resize, so a damaged count cannot ask for more memory than the data could
    // fill.
    if (static_cast<std::size_t>(count) * 2 > size_ - pos_) return ok_ = false;
    list.resize(static_cast<std::size_t>(count));
    for (std::int16_t& n : list) i16(n);
    return ok_;
  }
  bool ok() const { return ok_; }
  std::size_t used() const { return pos_; }

 private:
  bool take(std::size_t n) {
    if (!ok_ || n > size_ - pos_) return ok_ = false;
    pos_ += n;
    return true;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};
