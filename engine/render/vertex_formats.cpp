/*
 * Reads a vertex type's row by using the type as the table index, so rows must stay in type order,
 * and maps primitive numbers to the platform's enumeration.
 */
#include "engine/render/vertex_formats.h"

const VertexFormat* vertex_format_info(int type) {
  return type >= 0 && type < VERTEX_TYPE_COUNT ? &VERTEX_FORMATS[type] : nullptr;
}

platform::gfx::PrimitiveType primitive_type(int n) {
  using platform::gfx::PrimitiveType;
  switch (n) {
    case 1:
      return PrimitiveType::PointList;
    case 2:
      return PrimitiveType::LineList;
    case 3:
      return PrimitiveType::LineStrip;
    case 5:
      return PrimitiveType::TriangleStrip;
    case 6:
      return PrimitiveType::TriangleFan;
    default:
      return PrimitiveType::TriangleList;
  }
}
