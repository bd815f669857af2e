#pragma once
// Whether files can be created in a folder, found by creating one: the
// permission bits alone do not tell (a read-only file system, or a user the
// bits do not bind).
#include <string>

namespace platform {

// Creates and removes a probe file in `folder` (a real path); true when that
// worked.
bool folder_can_be_written(const std::string& folder);

}  // namespace platform
