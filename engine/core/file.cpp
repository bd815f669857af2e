/*
 * Wraps a stdio stream with path resolution, failure reports and optional length headers in front
 * of blocks. The named open functions lead to open, which resets the state and picks the stdio
 * mode; reads pass through read_with_retry and writes through write_raw. The first failed write is
 * remembered and blocks later ones until the next open. A file opened for replacing takes effect
 * only through commit, while close discards it.
 */
#include "engine/core/file.h"

#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/byte_order.h"
#include "engine/core/error_reporter.h"
#include "platform/files/path_resolver.h"
#include "platform/files/stream_size.h"

namespace {

// The size of the last file whose size was asked while it was only read:
// sized readers ask before every array, and asking the system each time cost
// more than the reading. Kept for one open file (its File and its stream);
// dropped when that file closes or is written. Files are read on more than
// one thread, hence the lock.
struct ReadSizeCache {
  std::mutex lock;
  const void* file = nullptr;
  const std::FILE* stream = nullptr;
  std::int64_t size = -1;
};
ReadSizeCache read_size_cache;

// Clearing the owner is enough, since size() checks it before it uses the cached number.
void forget_read_size(const void* file) {
  std::lock_guard<std::mutex> guard(read_size_cache.lock);
  if (read_size_cache.file == file) read_size_cache.file = nullptr;
}

}  // namespace

// The fatal report returns when a box is already open, so callers must still hand back a failure.
void File::report_failure(const char* format) {
  if (use == FileUse::quiet) return;
  if (use == FileUse::player)
    error_reporter.warning(format, path_.c_str());
  else
    error_reporter.fatal(format, path_.c_str());
}

std::FILE* File::open_handle(const std::string& real_path, Mode mode) {
  switch (mode) {
    case Mode::read:
      return std::fopen(real_path.c_str(), "rb");
    case Mode::create:
      return std::fopen(real_path.c_str(), "wb");
    // Needs an existing file and keeps its contents, whereas create empties it.
    case Mode::read_write:
      return std::fopen(real_path.c_str(), "r+b");
    case Mode::append: {  // create when missing, then go to the end
      // Not opened with "ab", which would force each write to the end even after a seek.
      std::FILE* f = std::fopen(real_path.c_str(), "r+b");
      if (!f) f = std::fopen(real_path.c_str(), "w+b");
      if (f) std::fseek(f, 0, SEEK_END);
      return f;
    }
    case Mode::replace:
      // The stream stays owned by `replacing`, so the handle must be ended by its abandon or
      // commit and not closed directly.
      return replacing.begin(real_path) ? replacing.stream() : nullptr;
  }
  return nullptr;
}

bool File::open(std::string_view path, Mode mode, bool report, bool sized, FileUse file_use,
                const char* failure_text) {
  // Comes before the new settings, so a failure while closing is reported with the old path and
  // use.
  close();
  // Governs read retries and write failures only; a failed open is reported according to file_use
  // alone.
  report_errors = report;
  sized_blocks = sized;
  use = file_use;
  hit_end = io_error = failed_write = wrote = false;
  last_io = 0;
  if (path.size() > platform::MAX_GAME_PATH) {
    path_.clear();
    report_failure("File : file name is too long.");
    return false;
  }
  path_ = std::string(path);

  platform::ResolvedPath resolved = platform::resolve_path(path);
  if (resolved.ok) {
    handle = open_handle(resolved.path, mode);
    // stdio opens folders for reading on Linux; they are not files.
    if (handle && std::filesystem::is_directory(resolved.path)) close();
  }
  if (!handle) report_failure(failure_text);
  // A first seek lets stdio know its place in the file: until then every
  // ftell (a sized array's check of the bytes left makes one) is a system call.
  if (handle && (mode == Mode::read || mode == Mode::read_write)) std::fseek(handle, 0, SEEK_SET);
  return handle != nullptr;
}

bool File::open_read(std::string_view path, bool report, bool sized, FileUse file_use) {
  return open(path, Mode::read, report, sized, file_use, "Error opening file %s.");
}

bool File::create(std::string_view path, bool report, bool sized, FileUse file_use) {
  return open(path, Mode::create, report, sized, file_use, "Error creating file %s");
}

bool File::create_replacing(std::string_view path, bool report, bool sized, FileUse file_use) {
  return open(path, Mode::replace, report, sized, file_use, "Error creating file %s");
}

bool File::open_append(std::string_view path, bool report, bool sized, FileUse file_use) {
  return open(path, Mode::append, report, sized, file_use, "Error appending file %s.");
}

bool File::open_read_write(std::string_view path, bool report, bool sized, FileUse file_use) {
  return open(path, Mode::read_write, report, sized, file_use, "Error opening file %s.");
}

// Shared by writes, close and commit, so one broken file gives one report. For FileUse::player the
// report comes even when report_errors is off.
void File::note_write_failure() {
  if (failed_write) return;  // told once
  failed_write = true;
  // Thrown away before the report, which may end the program.
  if (replacing.is_open()) {
    replacing.abandon();
    forget_read_size(this);
    // Abandoning ended the stream, so the pointer must go too; a later commit then returns false.
    handle = nullptr;
  }
  if (report_errors || use == FileUse::player) report_failure("Error writing file %s");
}

// Returns true when nothing is open. A replacing file that was not committed also closes with
// true, so only commit tells whether the new contents were kept.
bool File::close() {
  if (!handle) return true;
  bool ok = true;
  if (replacing.is_open())
    replacing.abandon();  // never committed: the old file stays
  else if (!platform::close_checked(handle) && wrote)
    ok = false;
  forget_read_size(this);
  handle = nullptr;
  if (!ok) note_write_failure();
  return ok;
}

bool File::commit() {
  if (!handle || !replacing.is_open()) return false;
  forget_read_size(this);
  // Cleared before the commit because `replacing` ends the stream, and a later close must not
  // touch it.
  handle = nullptr;
  if (replacing.commit()) return true;
  note_write_failure();
  return false;
}

// C requires a repositioning between reading and writing on one update stream; a seek by 0 from
// the current place satisfies that. last_io is 0 after an open or seek, 1 after a read and 2 after
// a write.
void File::before_io(bool writing) {
  const int now = writing ? 2 : 1;
  if (last_io != 0 && last_io != now) std::fseek(handle, 0, SEEK_CUR);
  last_io = now;
}

bool File::source_read(void* buffer, std::uint64_t n) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::uint64_t got = 0;
  if (n == 0) return true;
  if (handle) {
    before_io(false);
    got = std::fread(out, 1, n, handle);
  }
  if (got == n) return true;
  // A short read leaves no stale bytes: asking for 8 with 5 left gives 5 bytes, 3 zeros and
  // hit_end.
  std::memset(out + got, 0, n - got);
  if (!handle || std::ferror(handle)) {
    io_error = true;
    // stdio keeps its error flag set; left alone, it would make a later plain end of file look
    // like a device error.
    if (handle) std::clearerr(handle);
  } else {
    hit_end = true;
  }
  return false;
}

bool File::source_skip(std::uint64_t n) {
  // Checked beforehand because fseek can move past the end without failing.
  if (n > source_remaining()) {
    hit_end = true;
    return false;
  }
  return seek(static_cast<std::int64_t>(n), 1) >= 0;
}

std::uint64_t File::source_remaining() {
  const std::int64_t here = tell(), end = size();
  return here >= 0 && end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

// Runs the given read until it succeeds, fails for a reason other than the device, or the user
// declines.
template <class Read>
bool File::read_with_retry(Read read) {
  const std::int64_t start = tell();
  for (;;) {
    io_error = false;
    if (read()) return true;
    // Only a failing device is worth a retry; a file that ends early stays short.
    if (!io_error || !report_errors) return false;
    std::string question = "Error reading file " + path_ + ", Retry ?";
    if (!ask_yes_no(question.c_str())) return false;
    // Goes back to where the first attempt began, because the failed one may have consumed a
    // length header or part of the data.
    seek(start, 0);
  }
}

bool File::read(void* buffer, std::uint32_t n) {
  return read_with_retry([&] { return read_block(*this, sized_blocks, buffer, n); });
}

bool File::read_array(void* buffer, std::uint32_t count, std::uint32_t size) {
  return read_with_retry([&] { return ::read_array(*this, sized_blocks, buffer, count, size); });
}

// A missing handle counts as a write failure, but zero bytes succeed even without one.
bool File::write_raw(const void* data, std::uint64_t n) {
  if (failed_write) return false;
  if (n == 0) return true;
  bool ok = handle != nullptr;
  if (ok) {
    before_io(true);
    // Must happen before the first write: from then on size() measures the stream instead of
    // asking the disk.
    if (!wrote) forget_read_size(this);
    wrote = true;
    ok = platform::write_checked(handle, data, n);
  }
  if (!ok) note_write_failure();
  return ok;
}

bool File::write(const void* data, std::uint32_t n) {
  if (sized_blocks) {
    std::uint8_t header[2];
    // A length above MAX_SIZED_LENGTH does not fit this header and is stored as 0; the data still
    // follows in full.
    byte_order::put_u16(header, n > MAX_SIZED_LENGTH ? 0 : static_cast<std::uint16_t>(n));
    if (!write_raw(header, 2)) return false;
  }
  return write_raw(data, n);
}

bool File::write_array(const void* data, std::uint32_t count, std::uint32_t size) {
  if (sized_blocks) {
    std::uint8_t header[12] = {};
    std::size_t header_size = 4;
    // The short header holds count and size in 2 bytes each. Four zero bytes mark the long form,
    // with 32-bit values after them, so an array with count 0 and size 0 must take the long form
    // and not be mistaken for that mark.
    if (count <= MAX_SIZED_LENGTH && size <= MAX_SIZED_LENGTH && (count | size) != 0) {
      byte_order::put_u16(header, static_cast<std::uint16_t>(count));
      byte_order::put_u16(header + 2, static_cast<std::uint16_t>(size));
    } else {
      byte_order::put_u32(header + 4, count);
      byte_order::put_u32(header + 8, size);
      header_size = 12;
    }
    if (!write_raw(header, header_size)) return false;
  }
  // Multiplied in 64 bits: 70000 elements of 70000 bytes make 4.9 billion, more than 32 bits hold.
  return write_raw(data, std::uint64_t{count} * size);
}

// Single numbers get no length header, even in a file with sized blocks.
bool File::write_u16(std::uint16_t value) {
  std::uint8_t bytes[2];
  byte_order::put_u16(bytes, value);
  return write_raw(bytes, 2);
}

bool File::write_u32(std::uint32_t value) {
  std::uint8_t bytes[4];
  byte_order::put_u32(bytes, value);
  return write_raw(bytes, 4);
}

std::uint16_t File::read_u16() {
  std::uint16_t value = 0;
  io_error = false;
  // Only a device error is reported, without a retry; a file that ends early stays silent here.
  if (!::read_u16(*this, value) && io_error && report_errors) report_failure("Error reading file %s");
  return value;
}

std::uint32_t File::read_u32() {
  std::uint32_t value = 0;
  io_error = false;
  if (!::read_u32(*this, value) && io_error && report_errors) report_failure("Error reading file %s");
  return value;
}

// Origin 1 is the current place, 2 the end and other values the start. Returns the new position,
// or -1 on failure.
std::int64_t File::seek(std::int64_t distance, int origin) {
  if (!handle) return -1;
  const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  if (std::fseek(handle, static_cast<long>(distance), whence) != 0) return -1;
  // The seek itself already separates reading from writing, so before_io need not add another.
  last_io = 0;
  return tell();
}

std::int64_t File::tell() { return handle ? std::ftell(handle) : -1; }

std::int64_t File::size() {
  if (!handle) return 0;
  // Nothing written since the open: the disk's size is the file's. Seeking
  // to the end and back would throw stdio's buffer away at every sized array
  // a reader checks.
  if (!wrote) {
    {
      std::lock_guard<std::mutex> guard(read_size_cache.lock);
      // The stream is compared as well as the File, because one File can be reopened on another
      // stream.
      if (read_size_cache.file == this && read_size_cache.stream == handle) return read_size_cache.size;
    }
    // Asked without holding the lock, so a slow system call does not hold up other threads.
    const std::int64_t on_disk = platform::stream_file_size(handle);
    if (on_disk >= 0) {
      std::lock_guard<std::mutex> guard(read_size_cache.lock);
      read_size_cache.file = this;
      read_size_cache.stream = handle;
      read_size_cache.size = on_disk;
      return on_disk;
    }
  }
  // Reached after a write or when the disk gives no size. Measuring through the stream counts
  // bytes still in its buffer, and the old position is restored afterwards.
  const long here = std::ftell(handle);
  std::fseek(handle, 0, SEEK_END);
  const long end = std::ftell(handle);
  std::fseek(handle, here, SEEK_SET);
  last_io = 0;
  return end;
}

// False also when the file does not exist, since std::remove fails then.
bool delete_file(std::string_view path) {
  if (path.size() > platform::MAX_GAME_PATH) return false;
  platform::ResolvedPath resolved = platform::resolve_path(path);
  return resolved.ok && std::remove(resolved.path.c_str()) == 0;
}

// Both names must resolve before the disk is touched.
bool rename_file(std::string_view from, std::string_view to) {
  if (from.size() > platform::MAX_GAME_PATH || to.size() > platform::MAX_GAME_PATH) return false;
  const platform::ResolvedPath source = platform::resolve_path(from), target = platform::resolve_path(to);
  return source.ok && target.ok && platform::rename_checked(source.path, target.path);
}
