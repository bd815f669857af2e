/*
 * Asks fstat for the size behind the stream's descriptor; null streams, pipes and failed calls
 * give -1.
 */
#include "platform/files/stream_size.h"

#include <sys/stat.h>

namespace platform {

std::int64_t stream_file_size(std::FILE* stream) {
  struct stat info;
  if (!stream || ::fstat(::fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

}  // namespace platform
