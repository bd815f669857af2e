/*
 * Supplies the starting values of the pipeline states, their printable names, and the conversion
 * between a float and the 32-bit word it travels in. Each default function is a plain switch over
 * a state enum, and states without a case share a final 0. Each name function indexes a constant
 * table by the enum's number, so the tables depend on the enum order in states.h. Nothing here
 * stores a current state: the functions have no changing shared data and can be called in any
 * order.
 */
#include "platform/gfx/states.h"

#include <bit>

namespace platform::gfx {

// Copies the bit pattern and does not convert the number: 1.0f becomes 0x3F800000, not 1. A float
// state set with a plain integer cast would therefore be read back as a tiny, wrong float.
std::uint32_t float_bits(float value) { return std::bit_cast<std::uint32_t>(value); }
float bits_float(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// The result is always a 32-bit word, whatever the state means: a switch, an enum value, a mask or
// the bits of a float. A state whose default is not 0 needs a case here, since a new enumerator
// otherwise falls through to 0.
std::uint32_t default_render_state(RenderState state) {
  switch (state) {
    case RenderState::ZEnable:
    case RenderState::ZWriteEnable:
    case RenderState::Lighting:
    case RenderState::ColorVertex:
    case RenderState::LocalViewer:
    case RenderState::Dithering:
      return 1;
    case RenderState::ZFunc:
      // Equal depth passes, so geometry drawn a second time at the same depth still shows.
      return CMP_LESS_EQUAL;
    case RenderState::FillMode:
      return 3;  // solid
    case RenderState::CullMode:
      return CULL_COUNTER_CLOCKWISE;
    case RenderState::AlphaFunc:
    case RenderState::StencilFunc:
    case RenderState::CcwStencilFunc:
      // With this comparison the alpha and stencil tests reject nothing, even once they are
      // enabled, until another function is set.
      return CMP_ALWAYS;
    case RenderState::SrcBlend:
      // Together with BLEND_ZERO for the destination and BLENDOP_ADD, this gives source * 1 +
      // destination * 0, so turning blending on alone leaves the picture as it was.
      return BLEND_ONE;
    case RenderState::DestBlend:
      return BLEND_ZERO;
    case RenderState::BlendOp:
      return BLENDOP_ADD;
    case RenderState::ColorWriteEnable:
      // All four ColorWrite bits: 1 + 2 + 4 + 8 = 15.
      return 0xF;
    case RenderState::FogEnd:
    case RenderState::FogDensity:
    case RenderState::PointSize:
    case RenderState::PointSizeMin:
    case RenderState::PointScaleA:
      // These states hold floats, so the default must go through float_bits; returning 1 would
      // mean a number close to zero.
      return float_bits(1.0f);
    case RenderState::PointSizeMax:
      return float_bits(64.0f);
    case RenderState::StencilFail:
    case RenderState::StencilZFail:
    case RenderState::StencilPass:
    case RenderState::CcwStencilFail:
    case RenderState::CcwStencilZFail:
    case RenderState::CcwStencilPass:
      return STENCIL_KEEP;
    case RenderState::StencilMask:
    case RenderState::StencilWriteMask:
    case RenderState::TextureFactor:
      // Every bit set: the stencil masks let all bits through, and the texture factor is full in
      // each channel.
      return 0xFFFFFFFFu;
    case RenderState::DiffuseMaterialSource:
      return MCS_COLOR1;
    case RenderState::SpecularMaterialSource:
      return MCS_COLOR2;
    case RenderState::ShadeMode:
      return 2;  // gouraud
    default:
      // Zero suits several kinds of state at once: switches are off, FOG_NONE and MCS_MATERIAL are
      // 0, and the bits of 0.0f are all zero, which covers FogStart and DepthBias.
      return 0;
  }
}

// The defaults depend on the stage: stage 0 works and later ones are disabled. `stage` counts from
// 0 and is not checked.
std::uint32_t default_texture_stage_state(int stage, TextureStageState state) {
  switch (state) {
    case TextureStageState::ColorOp:
      // With the default arguments below, stage 0 multiplies the texture's colour by the current
      // colour.
      return stage == 0 ? TOP_MODULATE : TOP_DISABLE;
    case TextureStageState::AlphaOp:
      // Alpha is not multiplied as colour is: stage 0 takes argument 1, the texture's alpha,
      // alone.
      return stage == 0 ? TOP_SELECT_ARG1 : TOP_DISABLE;
    case TextureStageState::ColorArg1:
    case TextureStageState::AlphaArg1:
      return TA_TEXTURE;
    case TextureStageState::ColorArg2:
    case TextureStageState::AlphaArg2:
      return TA_CURRENT;
    case TextureStageState::TexCoordIndex:
      // Each stage reads the coordinate set of its own number: stage 2 gives 2. The high bits stay
      // 0, which is TCI_PASSTHRU, so no coordinates are generated.
      return static_cast<std::uint32_t>(stage);
    default:
      return 0;
  }
}

// These defaults are the same for every sampler, so no sampler number is taken.
std::uint32_t default_sampler_state(SamplerState state) {
  switch (state) {
    case SamplerState::AddressU:
    case SamplerState::AddressV:
    case SamplerState::AddressW:
      return ADDRESS_WRAP;
    case SamplerState::MagFilter:
    case SamplerState::MinFilter:
      return FILTER_POINT;
    case SamplerState::MaxAnisotropy:
      return 1;
    default:
      // For MipFilter 0 is FILTER_NONE, and for MipLodBias it is the bits of 0.0f.
      return 0;
  }
}

// Returns a string literal, which the caller must not free and which stays valid for the whole
// run.
const char* render_state_name(RenderState state) {
  static const char* const names[] = {"ZEnable",
                                      "ZWriteEnable",
                                      "ZFunc",
                                      "FillMode",
                                      "CullMode",
                                      "AlphaTestEnable",
                                      "AlphaRef",
                                      "AlphaFunc",
                                      "AlphaBlendEnable",
                                      "SrcBlend",
                                      "DestBlend",
                                      "BlendOp",
                                      "ColorWriteEnable",
                                      "FogEnable",
                                      "FogColor",
                                      "FogTableMode",
                                      "FogVertexMode",
                                      "FogStart",
                                      "FogEnd",
                                      "FogDensity",
                                      "RangeFogEnable",
                                      "SpecularEnable",
                                      "StencilEnable",
                                      "StencilFail",
                                      "StencilZFail",
                                      "StencilPass",
                                      "StencilFunc",
                                      "StencilRef",
                                      "StencilMask",
                                      "StencilWriteMask",
                                      "TwoSidedStencilMode",
                                      "CcwStencilFail",
                                      "CcwStencilZFail",
                                      "CcwStencilPass",
                                      "CcwStencilFunc",
                                      "TextureFactor",
                                      "Lighting",
                                      "Ambient",
                                      "ColorVertex",
                                      "LocalViewer",
                                      "NormalizeNormals",
                                      "DiffuseMaterialSource",
                                      "SpecularMaterialSource",
                                      "AmbientMaterialSource",
                                      "EmissiveMaterialSource",
                                      "VertexBlend",
                                      "ClipPlaneEnable",
                                      "PointSize",
                                      "PointSizeMin",
                                      "PointSizeMax",
                                      "PointSpriteEnable",
                                      "PointScaleEnable",
                                      "PointScaleA",
                                      "PointScaleB",
                                      "PointScaleC",
                                      "DepthBias",
                                      "SlopeScaleDepthBias",
                                      "ShadeMode",
                                      "Dithering"};
  // Stops the build when a state is added to the enum without a name. It compares only the counts,
  // so a new name must also be put at the enumerator's own position, or the names after it shift.
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<std::size_t>(RenderState::Count));
  auto i = static_cast<std::size_t>(state);
  // Count itself and any number cast from outside the enum give "?" instead of reading past the
  // table. The enum is unsigned, so the one upper check is enough.
  return i < static_cast<std::size_t>(RenderState::Count) ? names[i] : "?";
}

// Works as render_state_name does; the table runs row by row, two names to a row, in enum order.
const char* texture_stage_state_name(TextureStageState state) {
  static const char* const names[] = {"ColorOp",       "ColorArg1",
                                      "ColorArg2",     "AlphaOp",
                                      "AlphaArg1",     "AlphaArg2",
                                      "BumpEnvMat00",  "BumpEnvMat01",
                                      "BumpEnvMat10",  "BumpEnvMat11",
                                      "BumpEnvLScale", "BumpEnvLOffset",
                                      "TexCoordIndex", "TextureTransformFlags",
                                      "ColorArg0",     "AlphaArg0",
                                      "ResultArg"};
  // Catches a missing or surplus name, not two names in exchanged places.
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<std::size_t>(TextureStageState::Count));
  auto i = static_cast<std::size_t>(state);
  return i < static_cast<std::size_t>(TextureStageState::Count) ? names[i] : "?";
}

const char* sampler_state_name(SamplerState state) {
  static const char* const names[] = {"AddressU",  "AddressV",  "AddressW",   "BorderColor", "MagFilter",
                                      "MinFilter", "MipFilter", "MipLodBias", "MaxMipLevel", "MaxAnisotropy"};
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<std::size_t>(SamplerState::Count));
  auto i = static_cast<std::size_t>(state);
  // The same bound as in the other name functions: the last valid index is Count - 1,
  // MaxAnisotropy.
  return i < static_cast<std::size_t>(SamplerState::Count) ? names[i] : "?";
}

}  // namespace platform::gfx
