#include "platform/files/safe_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform {
namespace {

WriteStep armed = WriteStep::none;
int armed_skip = 0;

// True when the injected failure falls on this step.
bool injected_failure(WriteStep step) {
  if (armed != step) return false;
  if (armed_skip > 0) {
    --armed_skip;
    return false;
  }
  armed = WriteStep::none;
  errno = ENOSPC;
  return true;
}

std::string folder_of(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A rename is only durable once the folder that holds the name is synced.
// Some file systems cannot sync a folder; the rename has happened by then,
// so this is best effort.
void sync_folder(const std::string& path) {
  const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void fail_next_write_step(WriteStep step, int skip) {
  armed = step;
  armed_skip = skip > 0 ? skip : 0;
}

bool write_failure_pending() { return armed != WriteStep::none; }

bool rename_checked(const std::string& from, const std::string& to) {
  if (injected_failure(WriteStep::rename) || std::rename(from.c_str(), to.c_str()) != 0) return false;
  sync_folder(to);
  return true;
}

bool write_checked(std::FILE* file, const void* data, std::size_t n) {
  if (!file || injected_failure(WriteStep::write)) return false;
  return n == 0 || std::fwrite(data, 1, n, file) == n;
}

bool flush_checked(std::FILE* file) {
  return file && !injected_failure(WriteStep::flush) && std::fflush(file) == 0;
}

bool close_checked(std::FILE* file) {
  if (!file) return false;
  // A stream error seen earlier (a failed flush inside a seek) counts too.
  const bool ok = !std::ferror(file) && !injected_failure(WriteStep::close);
  return std::fclose(file) == 0 && ok;
}

bool SafeWrite::begin(const std::string& target) {
  abandon();
  target_ = target;
  temporary_ = target + ".TMP";
  failed_ = false;
  file_ = std::fopen(temporary_.c_str(), "wb");
  return file_ != nullptr;
}

bool SafeWrite::write(const void* data, std::size_t n) {
  if (failed_ || !write_checked(file_, data, n)) failed_ = true;
  return !failed_;
}

bool SafeWrite::commit() {
  if (!file_) return false;
  bool ok = !failed_ && !std::ferror(file_) && flush_checked(file_) && !injected_failure(WriteStep::sync) &&
            ::fsync(::fileno(file_)) == 0;
  ok = close_checked(file_) && ok;
  file_ = nullptr;
  ok = ok && rename_checked(temporary_, target_);
  if (!ok) std::remove(temporary_.c_str());
  return ok;
}

void SafeWrite::abandon() {
  if (!file_) return;
  std::fclose(file_);
  std::remove(temporary_.c_str());
  file_ = nullptr;
}

}  // namespace platform
