/*
 * Reads a file in one blocking pass into the caller's buffer or one the request owns. set_path()
 * comes first, since read() opens the stored path; read() then settles the buffer, measures the
 * file if no size was given, and leaves the outcome in status and bytes_read. The callback is
 * stored but not called here.
 */
#include "engine/core/file_request.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/error_reporter.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"

bool FileRequest::set_path(std::string_view p) {
  const std::size_t n = std::min(p.size(), sizeof path - 1);
  std::memcpy(path, p.data(), n);
  path[n] = 0;
  platform::FileEntry entry;
  if (platform::stat_game_path(path, entry) && !entry.is_folder) {
    skip = 0;
    return true;
  }
  error_reporter.fatal("Cannot open %s", path);
  return false;
}

void FileRequest::reserve(std::int32_t n) {
  free_buffer();
  own = std::make_unique<std::uint8_t[]>(std::size_t(n > 0 ? n : 0));
  buffer = own.get();
  buffer_capacity = n > 0 ? n : 0;
  owns_buffer = 1;
}

// A caller's buffer is not freed and its pointer stays; only an owned block is released.
void FileRequest::free_buffer() {
  if (owns_buffer) {
    own.reset();
    buffer = nullptr;
    buffer_capacity = 0;
  }
  owns_buffer = 0;
}

void FileRequest::finish(Status s) {
  status = s;
  done = 1;
}

void FileRequest::read(void* caller_buffer, bool empty_error, std::int32_t wanted, Callback cb,
                       std::int32_t user, std::int32_t capacity) {
  if (caller_buffer) {
    free_buffer();
    buffer = caller_buffer;
    buffer_capacity = capacity > 0 ? capacity : (wanted > 0 ? wanted : 0);
  } else if (wanted >= 0) {
    reserve(wanted);
  }
  empty_is_error = empty_error;
  size = wanted;
  callback = cb;
  user_value = user;
  done = 0;
  // READ is also the value before any result, so status means something only once done is 1.
  status = READ;
  bytes_read = 0;
  priority = 100;
  if (skip) return;

  const platform::ResolvedPath resolved = platform::resolve_path(path);
  std::FILE* f = resolved.ok ? std::fopen(resolved.path.c_str(), "rb") : nullptr;
  if (!f) return finish(errno == ENOENT || !resolved.ok ? NOT_FOUND : FAILED);
  // A negative size asks for the whole file, so an owned buffer can be reserved only after
  // measuring.
  if (size < 0) {
    long end = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) end = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (end < 0 || end > INT32_MAX) {
      std::fclose(f);
      return finish(FAILED);
    }
    size = std::int32_t(end);
    if (!caller_buffer) reserve(size);
  }
  // Never more than the buffer holds, whatever the caller asked for.
  if (size > buffer_capacity) {
    std::fclose(f);
    return finish(FAILED);
  }
  // A short read still succeeds: asking for 100 bytes of a 60-byte file gives bytes_read 60.
  const std::size_t got = size > 0 ? std::fread(buffer, 1, std::size_t(size), f) : 0;
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || (got == 0 && empty_is_error)) return finish(FAILED);
  bytes_read = std::int32_t(got);
  finish(READ);
}
