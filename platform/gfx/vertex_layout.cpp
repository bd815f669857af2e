/*
 * Turns a vertex-format code into a list of elements with byte offsets, and measures element types
 * and whole vertices. The fields are packed without padding in the order they are added, so that
 * order is the memory layout.
 */
#include "platform/gfx/vertex_layout.h"

namespace platform::gfx {

// A type without a case counts as 0 bytes, and the next element would then overlap it.
std::uint32_t decl_type_size(DeclType type) {
  switch (type) {
    case DeclType::Float1:
    case DeclType::Color:
    case DeclType::UByte4:
    case DeclType::Short2:
      return 4;
    case DeclType::Float2:
    case DeclType::Short4:
      return 8;
    case DeclType::Float3:
      return 12;
    case DeclType::Float4:
      return 16;
  }
  return 0;
}

int decl_type_components(DeclType type) {
  switch (type) {
    case DeclType::Float1:
      return 1;
    case DeclType::Float2:
    case DeclType::Short2:
      return 2;
    case DeclType::Float3:
      return 3;
    default:
      return 4;
  }
}

// For example, 0x152 (position, normal, diffuse, one texture set) gives offsets 0, 12, 24 and 28.
std::vector<VertexElement> declaration_from_fvf(std::uint32_t fvf) {
  std::vector<VertexElement> out;
  std::uint16_t offset = 0;
  auto add = [&](DeclType type, DeclUsage usage, std::uint8_t index = 0) {
    out.push_back({offset, type, usage, index});
    offset = static_cast<std::uint16_t>(offset + decl_type_size(type));
  };
  std::uint32_t position = fvf & FVF_POSITION_MASK;
  if (position == FVF_XYZRHW) {
    add(DeclType::Float4, DeclUsage::PositionT);
  } else if (position != 0) {
    add(DeclType::Float3, DeclUsage::Position);
    // FVF_XYZB3 gives (0xA - 0x6) / 2 + 1 = 3 weights.
    int weights = position == FVF_XYZ ? 0 : static_cast<int>((position - FVF_XYZB1) / 2 + 1);
    if (weights > 0)
      add(static_cast<DeclType>(static_cast<int>(DeclType::Float1) + (weights > 4 ? 3 : weights - 1)),
          DeclUsage::BlendWeight);
  }
  if (fvf & FVF_NORMAL) add(DeclType::Float3, DeclUsage::Normal);
  if (fvf & FVF_PSIZE) add(DeclType::Float1, DeclUsage::PSize);
  if (fvf & FVF_DIFFUSE) add(DeclType::Color, DeclUsage::Color, 0);
  if (fvf & FVF_SPECULAR) add(DeclType::Color, DeclUsage::Color, 1);
  std::uint32_t sets = (fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT;
  // Eight sets use up the size bits 16 to 31; a ninth would shift by 32.
  for (std::uint32_t i = 0; i < sets && i < 8; ++i) {
    static const DeclType sizes[4] = {DeclType::Float2, DeclType::Float3, DeclType::Float4, DeclType::Float1};
    add(sizes[(fvf >> (i * 2 + 16)) & 3], DeclUsage::TexCoord, static_cast<std::uint8_t>(i));
  }
  return out;
}

// The end of the last element: 28 + 8 = 36 for code 0x152.
std::uint32_t fvf_vertex_size(std::uint32_t fvf) {
  std::uint32_t size = 0;
  for (const auto& e : declaration_from_fvf(fvf)) size = e.offset + decl_type_size(e.type);
  return size;
}

}  // namespace platform::gfx
