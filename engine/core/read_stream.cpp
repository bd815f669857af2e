/*
 * Gives sequential reads over a memory block, or passes them on to an attached File. A load copies
 * bytes out of a source, puts the source back where it was and remembers it; closing then moves
 * the source on by what was consumed. The source must therefore outlive the stream or its close.
 * In block mode the cursor never passes the block's size, and the subtractions throughout rely on
 * that; in attached mode the cursor stays 0 and the File keeps the position.
 */
#include "engine/core/read_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/file.h"

namespace {

// A stream's block is addressed with 32 bits.
constexpr std::uint64_t MAX_BLOCK = std::numeric_limits<std::uint32_t>::max();

// A negative n asks for everything left. The result is capped by what remains and by 32 bits: n =
// 100 with 40 bytes left gives 40.
std::uint64_t wanted_bytes(std::int64_t n, std::uint64_t remaining) {
  const std::uint64_t left = std::min(remaining, MAX_BLOCK);
  return n < 0 ? left : std::min<std::uint64_t>(static_cast<std::uint64_t>(n), left);
}

}  // namespace

void ReadStream::close() {
  const std::uint32_t consumed = cursor;
  // An attached file has moved with each read, so only a copy's source still has to be advanced.
  if (!attached && source_file) source_file->seek(consumed, 1);
  if (source_stream) source_stream->seek(consumed, 1);
  owned.clear();
  owned.shrink_to_fit();
  data = nullptr;
  block_size = cursor = 0;
  source_file = nullptr;
  source_stream = nullptr;
  attached = hit_end = false;
  path_.clear();
}

// The data pointer looks into the owned vector, so both must be replaced or cleared together.
void ReadStream::take_copy(std::vector<std::uint8_t>&& bytes) {
  owned = std::move(bytes);
  data = owned.data();
  block_size = static_cast<std::uint32_t>(owned.size());
}

bool ReadStream::open_file(std::string_view path, bool report, bool sized) {
  close();
  File file;
  // Unreported opens are the caller's to handle: a missing optional file
  // (a sky mesh, a player's design) must not end the program.
  if (!file.open_read(path, report, false, report ? FileUse::game : FileUse::quiet)) return false;
  const bool ok = load_from_file(file, -1);
  source_file = nullptr;  // the file is gone; nothing to move on close
  // Set after the load, which takes both flags from the file.
  report_errors = report;
  sized_blocks = sized;
  return ok;
}

bool ReadStream::open_memory(const void* block, std::uint32_t size, bool report, bool sized) {
  close();
  data = static_cast<const std::uint8_t*>(block);
  block_size = block ? size : 0;
  report_errors = report;
  sized_blocks = sized;
  return true;
}

bool ReadStream::load_from_file(File& file, std::int64_t n) {
  // Closing comes first: if this stream still holds a copy from the same file, the file moves past
  // the consumed bytes and the new copy starts there.
  close();
  std::vector<std::uint8_t> bytes(wanted_bytes(n, file.source_remaining()));
  const std::int64_t start = file.tell();
  const bool saved_sized = file.sized_blocks;
  // Switched off for the raw copy and restored before the stream takes over the setting below.
  file.sized_blocks = false;
  const bool ok = file.source_read(bytes.data(), bytes.size());
  file.sized_blocks = saved_sized;
  // Back to where the copy began, because close advances from here: copying 50 bytes at 100 and
  // reading 20 of them leaves the file at 120.
  file.seek(start, 0);
  take_copy(std::move(bytes));
  path_ = file.path();
  report_errors = file.report_errors;
  sized_blocks = file.sized_blocks;
  source_file = &file;
  return ok;
}

bool ReadStream::load_from_stream(ReadStream& stream, std::int64_t n) {
  // Loading from itself would lose the data, as the close below drops the block before it is
  // copied.
  if (&stream == this) return false;
  close();
  std::vector<std::uint8_t> bytes(wanted_bytes(n, stream.source_remaining()));
  const std::int64_t start = stream.tell();
  const bool ok = stream.source_read(bytes.data(), bytes.size());
  stream.seek(start, 0);
  take_copy(std::move(bytes));
  path_ = stream.path();
  report_errors = stream.report_errors;
  sized_blocks = stream.sized_blocks;
  source_stream = &stream;
  return ok;
}

bool ReadStream::attach_file(File& file) {
  close();
  source_file = &file;
  attached = true;
  path_ = file.path();
  report_errors = file.report_errors;
  sized_blocks = file.sized_blocks;
  block_size =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::int64_t>(file.size(), 0), MAX_BLOCK));
  return true;
}

std::int64_t ReadStream::size() { return attached ? source_file->size() : block_size; }

std::int64_t ReadStream::tell() { return attached ? source_file->tell() : cursor; }

std::int64_t ReadStream::seek(std::int64_t distance, int origin) {
  if (attached) return source_file->seek(distance, origin);
  // An origin other than 1 or 2 counts from the start. In a block of 10 with the cursor at 4,
  // moving by -6 from the cursor gives -2, clamped to 0.
  const std::int64_t base = origin == 1 ? cursor : origin == 2 ? block_size : 0;
  cursor = static_cast<std::uint32_t>(std::clamp<std::int64_t>(base + distance, 0, block_size));
  return cursor;
}

bool ReadStream::source_read(void* buffer, std::uint64_t n) {
  if (attached) {
    const bool ok = source_file->source_read(buffer, n);
    hit_end = hit_end || source_file->ended_early();
    return ok;
  }
  // A short read still delivers what is there: with 3 bytes left and 4 wanted, 3 are copied, the
  // last becomes 0, the cursor stops at the end and the result is false.
  const std::uint64_t got = std::min<std::uint64_t>(n, block_size - cursor);
  if (got > 0) std::memcpy(buffer, data + cursor, got);
  cursor += static_cast<std::uint32_t>(got);
  if (got == n) return true;
  if (buffer) std::memset(static_cast<std::uint8_t*>(buffer) + got, 0, n - got);
  hit_end = true;
  return false;
}

bool ReadStream::source_skip(std::uint64_t n) {
  if (attached) return source_file->source_skip(n);
  // Unlike a short read, a skip that is too long leaves the cursor where it was.
  if (n > block_size - cursor) {
    hit_end = true;
    return false;
  }
  cursor += static_cast<std::uint32_t>(n);
  return true;
}

std::uint64_t ReadStream::source_remaining() {
  return attached ? source_file->source_remaining() : block_size - cursor;
}

bool ReadStream::read(void* buffer, std::uint32_t n) {
  if (attached) return source_file->read(buffer, n);
  return read_block(*this, sized_blocks, buffer, n);
}

bool ReadStream::read_array(void* buffer, std::uint32_t count, std::uint32_t size) {
  if (attached) return source_file->read_array(buffer, count, size);
  // The leading colons reach the free function, which the member of the same name would otherwise
  // hide.
  return ::read_array(*this, sized_blocks, buffer, count, size);
}

std::uint16_t ReadStream::read_u16_at_edge() {
  if (attached) return source_file->read_u16();
  std::uint16_t value = 0;
  ::read_u16(*this, value);
  return value;
}

std::uint32_t ReadStream::read_u32_at_edge() {
  if (attached) return source_file->read_u32();
  std::uint32_t value = 0;
  ::read_u32(*this, value);
  return value;
}

std::uint32_t ReadStream::read_raw(void* buffer, std::uint32_t n) {
  if (attached) {
    const auto take = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, source_remaining()));
    source_file->source_read(buffer, take);
    return take;
  }
  // Asking for too much is no error here: the rest of the buffer is left untouched and the end
  // flag is not set.
  const std::uint32_t take = std::min(n, block_size - cursor);
  if (take > 0) std::memcpy(buffer, data + cursor, take);
  cursor += take;
  return take;
}
