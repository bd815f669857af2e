#include "engine/core/lzw_codec.h"

#include <algorithm>

#include "engine/core/bit_buffer.h"

void LzwCodec::allocate() {
  if (!nodes_) nodes_ = std::make_unique<Node[]>(TABLE_SIZE);
  if (!work_) work_ = std::make_unique<std::uint8_t[]>(TABLE_SIZE);
}

void LzwCodec::reset() {
  for (std::size_t i = 0; i < TABLE_SIZE; ++i) nodes_[i].code = EMPTY;
  next_code_ = FIRST_STRING;
  width_ = FIRST_WIDTH;
  limit_ = 511;
}

void LzwCodec::start_encoding_dictionary() {
  if (!strings_ || ++generation_ >= (std::uint64_t{1} << (64 - GENERATION_SHIFT))) {
    if (!strings_) strings_ = std::make_unique<std::uint64_t[]>(ENCODE_SLOTS);
    std::fill(strings_.get(), strings_.get() + ENCODE_SLOTS, 0);
    generation_ = 1;  // 0 marks a slot never taken
  }
  next_code_ = FIRST_STRING;
  width_ = FIRST_WIDTH;
  limit_ = 511;
}

std::uint64_t LzwCodec::encode(const std::uint8_t* data, std::size_t n, BitCounter& sink) {
  constexpr std::uint64_t KEY_MASK = (std::uint64_t{1} << CODE_SHIFT) - 1;
  start_encoding_dictionary();
  std::uint32_t prefix = n == 0 ? CODE_END : data[0];
  for (std::size_t i = 1; i < n; ++i) {
    const std::uint8_t c = data[i];
    const std::uint32_t key = prefix << 8 | c;
    std::size_t slot = (key * 0x9E3779B1u) >> (32 - 16);
    std::uint64_t entry = strings_[slot];
    while ((entry >> GENERATION_SHIFT) == generation_ && (entry & KEY_MASK) != key) {
      slot = (slot + 1) & (ENCODE_SLOTS - 1);
      entry = strings_[slot];
    }
    if ((entry >> GENERATION_SHIFT) == generation_) {  // the string goes on
      prefix = static_cast<std::uint32_t>(entry >> CODE_SHIFT) & 0x7FFF;
      continue;
    }
    strings_[slot] = generation_ << GENERATION_SHIFT | std::uint64_t{next_code_++} << CODE_SHIFT | key;
    emit(sink, prefix);
    if (next_code_ > LAST_STRING) {
      emit(sink, CODE_RESET);
      start_encoding_dictionary();
    } else if (next_code_ > limit_) {
      emit(sink, CODE_WIDEN);
      ++width_;
      limit_ = limit_ * 2 + 1;
    }
    prefix = c;
  }
  emit(sink, prefix);
  emit(sink, CODE_END);
  return sink.total;
}

std::uint64_t LzwCodec::compressed_size(const std::uint8_t* data, std::size_t n) {
  BitCounter counter;
  return encode(data, n, counter);
}

std::uint64_t LzwCodec::compress(const std::uint8_t* data, std::size_t n, std::uint8_t* output,
                                 std::size_t capacity) {
  BitBuffer buffer(output, capacity);
  const std::uint64_t bits = encode(data, n, buffer);
  return buffer.failed() ? 0 : bits;
}

// Spells the string of `code` backwards into the work buffer; returns its
// length, or -1 when the chain does not end in a literal within the buffer.
std::int64_t LzwCodec::unwind(std::uint32_t code) const {
  std::size_t length = 0;
  while (code > 255) {
    if (code < FIRST_STRING || code >= next_code_ || length >= TABLE_SIZE) return -1;
    work_[length++] = nodes_[code].byte;
    code = nodes_[code].prefix;
  }
  if (length >= TABLE_SIZE) return -1;
  work_[length++] = static_cast<std::uint8_t>(code);
  return static_cast<std::int64_t>(length);
}

// The length of the string of `code`, or -1 when it is not entered; the
// same test as unwind's, without spelling the string.
std::int64_t LzwCodec::string_length(std::uint32_t code) const {
  if (code <= 255) return 1;
  if (code < FIRST_STRING || code >= next_code_) return -1;
  return nodes_[code].length;
}

std::int64_t LzwCodec::decode(BitCounter& input, std::uint8_t* output, std::size_t capacity) {
  allocate();
  std::size_t produced = 0;
  auto put = [&](std::uint8_t byte) {
    if (output) {
      if (produced >= capacity) return false;
      output[produced] = byte;
    } else if (capacity != 0 && produced >= capacity) {
      return false;
    }
    ++produced;
    return true;
  };
  for (;;) {
    // A fresh dictionary: the first code is a literal or the end.
    reset();
    std::uint32_t code = input.read_code(width_);
    if (input.failed()) return -1;
    if (code == CODE_END) return static_cast<std::int64_t>(produced);
    if (code > 255 || !put(static_cast<std::uint8_t>(code))) return -1;
    std::uint32_t old = code;
    std::uint8_t first = static_cast<std::uint8_t>(code);
    for (;;) {
      code = input.read_code(width_);
      if (input.failed()) return -1;
      if (code == CODE_END) return static_cast<std::int64_t>(produced);
      if (code == CODE_RESET) break;
      if (code == CODE_WIDEN) {
        if (++width_ > MAX_WIDTH) return -1;
        continue;
      }
      // A code not yet entered may only be the one about to be entered.
      if (code > next_code_ || next_code_ > LAST_STRING) return -1;
      const std::int64_t old_length = string_length(old);
      if (!output) {
        // Counting only: a string's length is its prefix's plus one, so a
        // stream that claims gigabytes is counted in one step per code.
        const std::int64_t length = code == next_code_ ? old_length + 1 : string_length(code);
        if (length < 0 || old_length < 0) return -1;
        produced += static_cast<std::size_t>(length);
        if (capacity != 0 && produced > capacity) return -1;
        nodes_[next_code_] = {static_cast<std::uint16_t>(next_code_), static_cast<std::uint16_t>(old), 0,
                              static_cast<std::uint16_t>(old_length + 1)};
        ++next_code_;
        old = code;
        continue;
      }
      std::int64_t length;
      std::size_t last_extra = 0;  // the string of old + first, when code is next code
      if (code == next_code_) {
        length = unwind(old);
        if (length < 0) return -1;
        last_extra = 1;
      } else {
        length = unwind(code);
        if (length < 0) return -1;
      }
      for (std::int64_t i = length - 1; i >= 0; --i)
        if (!put(work_[i])) return -1;
      const std::uint8_t head = work_[length - 1];
      if (last_extra && !put(first)) return -1;
      first = head;
      nodes_[next_code_] = {static_cast<std::uint16_t>(next_code_), static_cast<std::uint16_t>(old), first,
                            static_cast<std::uint16_t>(old_length + 1)};
      ++next_code_;
      old = code;
    }
  }
}

std::int64_t LzwCodec::decompress(const std::uint8_t* stream, std::size_t size, std::uint8_t* output,
                                  std::size_t capacity) {
  BitBuffer buffer(stream, size);
  return decode(buffer, output, capacity);
}
