#pragma once
// Replacing a file safely: the new bytes go to a temporary file beside the
// target, reach the disk (every write, the flush, the sync and the close
// checked) and only then are renamed over the old file. On any failure the old
// file stays as it was and the temporary file is removed.
#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

class SafeWrite {
 public:
  SafeWrite() = default;
  ~SafeWrite() { abandon(); }
  SafeWrite(const SafeWrite&) = delete;
  SafeWrite& operator=(const SafeWrite&) = delete;

  // Creates the temporary file for `target` (a real path); false when it
  // cannot be created.
  bool begin(const std::string& target);
  bool is_open() const { return file_ != nullptr; }
  // The open temporary file, for writers that use stdio themselves; their
  // writes go through write_checked.
  std::FILE* stream() const { return file_; }
  bool write(const void* data, std::size_t n);
  // Flushes, syncs and closes the temporary file, renames it over the target
  // and syncs the folder. False (old file kept, temporary removed) on failure
  // or after any failed write.
  bool commit();
  // Closes and removes the temporary file; the target is left alone.
  void abandon();

  const std::string& temporary() const { return temporary_; }

 private:
  std::string target_, temporary_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// The checked stdio steps every writer of the game uses.
bool write_checked(std::FILE* file, const void* data, std::size_t n);
bool flush_checked(std::FILE* file);
// Closes the file whatever happens; false when the close reported an error
// (bytes still buffered could not be written).
bool close_checked(std::FILE* file);

// Test hook: the next step of this kind fails as on a full disk; `none`
// turns the injection off. With `skip`, that many steps of the kind pass
// first, so a test can fail each step of a long write in turn.
enum class WriteStep { none, write, flush, sync, close, rename };
void fail_next_write_step(WriteStep step, int skip = 0);
// True while an injected failure has not fallen yet.
bool write_failure_pending();
// The rename of a finished file over another, with the injected failure of
// the rename step; the folder is synced afterwards.
bool rename_checked(const std::string& from, const std::string& to);

}  // namespace platform
