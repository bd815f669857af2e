#pragma once
// How each device format lives in OpenGL: internal format, upload format
// and type, a channel swizzle, and the block size of compressed formats.
#include <cstdint>

#include "platform/gfx/format.h"

namespace platform::gfx {

struct GlFormat {
  bool supported = false;
  unsigned internal_format = 0;
  unsigned upload_format = 0;  // 0 for compressed formats
  unsigned upload_type = 0;
  int swizzle[4] = {0, 0, 0, 0};  // GL swizzle enums; 0 keeps the default
  int block_bytes = 0;            // compressed: bytes per 4 x 4 block
};

GlFormat gl_format(Format format);

}  // namespace platform::gfx
