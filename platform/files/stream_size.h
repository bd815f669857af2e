#pragma once
// The size on the disk of the file under an open stdio stream, asked of the
// system without moving the stream (a seek to the end and back throws
// stdio's read buffer away). Bytes the stream still buffers for writing are
// not counted.
#include <cstdint>
#include <cstdio>

namespace platform {

// -1 when the stream is no regular file or the system cannot tell.
std::int64_t stream_file_size(std::FILE* stream);

}  // namespace platform
