#pragma once
// One field list per saved class drives its stored image, its reader and the
// size check. A class lists its fields once, in file order:
//
//   template <class Io> void image_fields(Io& io) { io.i32(id).i16(zoo_id).pointer(name); }
//
// and ImageWriter, ImageReader and ImageSize walk that list. Integers and
// floats are little-endian and fixed-width; a pointer field is stored as a
// 4-byte presence value (1 set, 0 null), never as an address, and reading
// leaves the pointer alone and only notes whether one was stored.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/byte_order.h"

// One number of a stored image: where its bytes lie and what they hold
// ('f' a float, 'i' a signed and 'u' an unsigned integer, 'p' a pointer's
// presence word).
struct SavedField {
  std::int64_t at = 0;
  std::uint8_t width = 0;
  char kind = 0;
};

// While set, every image written through write_image adds its numbers here,
// placed in the file: a tool that changes one stored field of a real save
// (the saved game's play fuzz target) picks among them.
inline std::vector<SavedField>* saved_field_log = nullptr;

class ImageWriter {
 public:
  ImageWriter(std::uint8_t* out, std::size_t size) : p_(out), size_(size) {}
  ImageWriter& u8(std::uint8_t v) {
    return put('u', 1, [v](std::uint8_t* p) { *p = v; });
  }
  ImageWriter& i8(std::int8_t v) {
    return put('i', 1, [v](std::uint8_t* p) { *p = static_cast<std::uint8_t>(v); });
  }
  ImageWriter& u16(std::uint16_t v) {
    return put('u', 2, [v](std::uint8_t* p) { byte_order::put_u16(p, v); });
  }
  ImageWriter& i16(std::int16_t v) {
    return put('i', 2, [v](std::uint8_t* p) { byte_order::put_i16(p, v); });
  }
  ImageWriter& u32(std::uint32_t v) {
    return put('u', 4, [v](std::uint8_t* p) { byte_order::put_u32(p, v); });
  }
  ImageWriter& i32(std::int32_t v) {
    return put('i', 4, [v](std::uint8_t* p) { byte_order::put_i32(p, v); });
  }
  ImageWriter& f32(float v) {
    return put('f', 4, [v](std::uint8_t* p) { byte_order::put_f32(p, v); });
  }
  ImageWriter& boolean(bool v) { return u8(v ? 1 : 0); }
  ImageWriter& bytes(const void* v, std::size_t n) {
    return put(0, n, [v, n](std::uint8_t* p) { std::memcpy(p, v, n); });
  }
  // Fixed text fields: the bytes as held, the last one always 0.
  template <std::size_t N>
  ImageWriter& text(const char (&v)[N]) {
    return put(0, N, [&v](std::uint8_t* p) {
      std::memcpy(p, v, N);
      p[N - 1] = 0;
    });
  }
  ImageWriter& pointer(const void* v) {
    return put('p', 4, [v](std::uint8_t* p) { byte_order::put_u32(p, v ? 1u : 0u); });
  }
  // Bytes without meaning to this build (kept zero).
  ImageWriter& pad(std::size_t n) {
    return put(0, n, [n](std::uint8_t* p) { std::memset(p, 0, n); });
  }
  template <class T, std::size_t N, class Each>
  ImageWriter& each(T (&v)[N], Each each) {
    for (T& x : v) each(*this, x);
    return *this;
  }
  std::size_t used() const { return used_; }
  // True when the list filled the image exactly.
  bool complete() const { return ok_ && used_ == size_; }
  // Notes each number's place in the image and its kind from here on.
  void list_fields(std::vector<SavedField>& out) { listed_ = &out; }

 private:
  // `kind` 0 for bytes that are no number.
  template <class Put>
  ImageWriter& put(char kind, std::size_t n, Put f) {
    if (!ok_ || n > size_ - used_) {
      ok_ = false;
      return *this;
    }
    f(p_ + used_);
    if (listed_ && kind)
      listed_->push_back({static_cast<std::int64_t>(used_), static_cast<std::uint8_t>(n), kind});
    used_ += n;
    return *this;
  }
  std::uint8_t* p_;
  std::size_t size_;
  std::size_t used_ = 0;
  bool ok_ = true;
  std::vector<SavedField>* listed_ = nullptr;
};

class ImageReader {
 public:
  ImageReader(const std::uint8_t* in, std::size_t size) : p_(in), size_(size) {}
  ImageReader& u8(std::uint8_t& v) { return get(1, [&v](const std::uint8_t* p) { v = *p; }); }
  ImageReader& i8(std::int8_t& v) {
    return get(1, [&v](const std::uint8_t* p) { v = static_cast<std::int8_t>(*p); });
  }
  ImageReader& u16(std::uint16_t& v) { return get(2, [&v](const std::uint8_t* p) { v = byte_order::get_u16(p); }); }
  ImageReader& i16(std::int16_t& v) { return get(2, [&v](const std::uint8_t* p) { v = byte_order::get_i16(p); }); }
  ImageReader& u32(std::uint32_t& v) { return get(4, [&v](const std::uint8_t* p) { v = byte_order::get_u32(p); }); }
  ImageReader& i32(std::int32_t& v) { return get(4, [&v](const std::uint8_t* p) { v = byte_order::get_i32(p); }); }
  ImageReader& f32(float& v) {
    return get(4, [this, &v](const std::uint8_t* p) {
      v = byte_order::get_f32(p);
      finite_ = finite_ && std::isfinite(v);
      if (std::fabs(v) > largest_) largest_ = std::fabs(v);
    });
  }
  ImageReader& boolean(bool& v) { return get(1, [&v](const std::uint8_t* p) { v = *p != 0; }); }
  ImageReader& bytes(void* v, std::size_t n) {
    return get(n, [v, n](const std::uint8_t* p) { std::memcpy(v, p, n); });
  }
  template <std::size_t N>
  ImageReader& text(char (&v)[N]) {
    return get(N, [&v](const std::uint8_t* p) {
      std::memcpy(v, p, N);
      v[N - 1] = 0;
    });
  }
  // The pointer itself is left as it is: the reader of the class replaces
  // it from what follows the image, or clears it. had() tells what was stored.
  template <class T>
  ImageReader& pointer(T* const& v) {
    return get(4, [this, &v](const std::uint8_t* p) {
      present_.emplace_back(static_cast<const void*>(&v), byte_order::get_u32(p) != 0);
    });
  }
  ImageReader& pad(std::size_t n) {
    return get(n, [](const std::uint8_t*) {});
  }
  template <class T, std::size_t N, class Each>
  ImageReader& each(T (&v)[N], Each each) {
    for (T& x : v) each(*this, x);
    return *this;
  }
  // Whether the image held a non-null value for this pointer field.
  bool had(const void* field) const {
    for (const auto& [at, set] : present_)
      if (at == field) return set;
    return false;
  }
  std::size_t used() const { return used_; }
  bool complete() const { return ok_ && used_ == size_; }
  // No float read was an infinity or not a number: no running game holds one.
  bool floats_finite() const { return finite_; }
  // The largest size of a float read (NaNs aside).
  float largest_float() const { return largest_; }

 private:
  template <class Get>
  ImageReader& get(std::size_t n, Get f) {
    if (!ok_ || n > size_ - used_) {
      ok_ = false;
      return *this;
    }
    f(p_ + used_);
    used_ += n;
    return *this;
  }
  const std::uint8_t* p_;
  std::size_t size_;
  std::size_t used_ = 0;
  bool ok_ = true;
  bool finite_ = true;
  float largest_ = 0.0f;
  std::vector<std::pair<const void*, bool>> present_;
};

// Counts the bytes of a field list, for the size checks of tests.
class ImageSize {
 public:
  template <class T>
  ImageSize& u8(const T&) { return add(1); }
  template <class T>
  ImageSize& i8(const T&) { return add(1); }
  template <class T>
  ImageSize& u16(const T&) { return add(2); }
  template <class T>
  ImageSize& i16(const T&) { return add(2); }
  template <class T>
  ImageSize& u32(const T&) { return add(4); }
  template <class T>
  ImageSize& i32(const T&) { return add(4); }
  template <class T>
  ImageSize& f32(const T&) { return add(4); }
  template <class T>
  ImageSize& boolean(const T&) { return add(1); }
  ImageSize& bytes(const void*, std::size_t n) { return add(n); }
  template <std::size_t N>
  ImageSize& text(const char (&)[N]) { return add(N); }
  ImageSize& pointer(const void*) { return add(4); }
  ImageSize& pad(std::size_t n) { return add(n); }
  template <class T, std::size_t N, class Each>
  ImageSize& each(T (&v)[N], Each each) {
    for (T& x : v) each(*this, x);
    return *this;
  }
  std::size_t used() const { return used_; }

 private:
  ImageSize& add(std::size_t n) {
    used_ += n;
    return *this;
  }
  std::size_t used_ = 0;
};

// Writes `object`'s field list as one block of exactly `size` bytes; false
// when the list does not fill it (a fault of the list) or the write failed.
template <class File, class T>
bool write_image(File& file, T& object, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  ImageWriter w(bytes.data(), size);
  std::vector<SavedField> listed;
  if (saved_field_log) w.list_fields(listed);
  object.image_fields(w);
  if (!w.complete()) return false;
  if (saved_field_log) {
    // The block's bytes follow its u16 length.
    const std::int64_t at = file.tell() + 2;
    for (SavedField f : listed) saved_field_log->push_back({at + f.at, f.width, f.kind});
  }
  return file.write(bytes.data(), static_cast<std::uint32_t>(size));
}

// A stored image read back: the block's bytes run through the field list,
// and which pointer fields were stored as set; an image with a float that is
// not finite is refused. A grown stored image has had
// its surplus skipped and a shorter one zero-filled by the file's block rule.
class StoredImage {
 public:
  template <class File, class T>
  bool read(File& file, T& object, std::size_t size) {
    bytes_.assign(size, 0);
    if (!file.read(bytes_.data(), static_cast<std::uint32_t>(size)) || file.ended_early()) return false;
    reader_ = ImageReader(bytes_.data(), size);
    object.image_fields(reader_);
    return reader_.complete() && reader_.floats_finite();
  }
  bool had(const void* field) const { return reader_.had(field); }
  float largest_float() const { return reader_.largest_float(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  ImageReader reader_{nullptr, 0};
};

// The bytes of a field list; tests compare it with the stored size.
template <class T>
std::size_t image_size(T& object) {
  ImageSize n;
  object.image_fields(n);
  return n.used();
}
