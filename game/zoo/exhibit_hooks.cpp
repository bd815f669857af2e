/*
 * Answers through one current hooks object, the built-in defaults until another is set; that
 * object is not owned here and must outlive its use.
 */
#include "game/zoo/exhibit_hooks.h"

#include <ctime>

#include "platform/files/find_files.h"

namespace {
ExhibitHooks defaults;
ExhibitHooks* current = &defaults;
}  // namespace

std::uint64_t ExhibitHooks::now_utc() {
  timespec now{};
  timespec_get(&now, TIME_UTC);
  return platform::file_time_from_unix(now.tv_sec, now.tv_nsec);
}

// The local clock's offset from UTC added, as the system's conversion does.
std::uint64_t ExhibitHooks::now_local() {
  timespec now{};
  timespec_get(&now, TIME_UTC);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  // For a zone one hour ahead tm_gmtoff is 3600, so the result lies 3600 seconds after UTC.
  return platform::file_time_from_unix(now.tv_sec + local.tm_gmtoff, now.tv_nsec);
}

void set_exhibit_hooks(ExhibitHooks* hooks) { current = hooks ? hooks : &defaults; }
ExhibitHooks& exhibit_hooks() { return *current; }
