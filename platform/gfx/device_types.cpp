/*
 * Small stateless helpers for the device records: texts for results, vertex counts for draws and
 * the matrix product.
 */
#include "platform/gfx/device_types.h"

namespace platform::gfx {

const char* result_text(Result r) {
  switch (r) {
    case Result::Ok:
      return "No error";
    case Result::Fail:
      return "The call failed";
    case Result::InvalidCall:
      return "Invalid call";
    case Result::NotAvailable:
      return "Not available";
    case Result::OutOfVideoMemory:
      return "Out of video memory";
    case Result::DeviceLost:
      return "Device lost";
    case Result::DeviceNotReset:
      return "Device not reset";
    case Result::WasStillDrawing:
      return "Was still drawing";
  }
  return "Unknown Error";
}

// Strips and fans reuse vertices: 4 triangles take 12 as a list but 6 as a strip. Zero is answered
// first because the strip formulas would give 1 or 2.
std::uint32_t primitive_vertex_count(PrimitiveType type, std::uint32_t count) {
  if (count == 0) return 0;
  switch (type) {
    case PrimitiveType::PointList:
      return count;
    case PrimitiveType::LineList:
      return count * 2;
    case PrimitiveType::LineStrip:
      return count + 1;
    case PrimitiveType::TriangleList:
      return count * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
      return count + 2;
  }
  return 0;
}

// The sums go into a fresh matrix, so the result may be assigned back to either operand.
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
      r.at(i, j) = s;
    }
  return r;
}

}  // namespace platform::gfx
