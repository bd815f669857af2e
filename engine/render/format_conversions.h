#pragma once
// Device formats and the engine's pixel-format numbers (see pixel_format.h).
#include <cstdint>

#include "platform/gfx/format.h"

// 0 for the formats software drawing never touches.
std::int32_t d3d_format_bytes_per_pixel(platform::gfx::Format format);
// -1 for formats without an engine number.
std::int32_t pixel_format_from_d3d_format(platform::gfx::Format format);
// Unknown for numbers without a device format.
platform::gfx::Format d3d_format_from_pixel_format(std::int32_t number);
bool is_32bit_rgb_format(platform::gfx::Format format);
