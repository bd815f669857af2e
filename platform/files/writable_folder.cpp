/*
 * Lets mkstemp create a uniquely named hidden file, then closes and unlinks it; an empty folder
 * name stands for the current directory.
 */
#include "platform/files/writable_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace platform {

bool folder_can_be_written(const std::string& folder) {
  std::string pattern = (folder.empty() ? std::string(".") : folder) + "/.write-probe-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  close(fd);
  unlink(name.data());
  return true;
}

}  // namespace platform
