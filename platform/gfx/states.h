/*
 * Defines the vocabulary of pipeline state: three enums that say which state is meant, and value
 * enums that say what it is set to. Every value fits one 32-bit word, including floats, which pass
 * through float_bits and bits_float. The state enums count from 0 without gaps and end in Count,
 * because states.cpp uses them as table indices. The value enums have fixed numbers instead, many
 * starting at 1, so 0 is not a valid value for those.
 */
#pragma once
// Pipeline states the renderer sets. State names are our own; the value
// enums keep the numbers that data files and material modes carry (blend
// factors, texture operations and arguments, address modes).
#include <cstdint>

namespace platform::gfx {

// The numbers are positions in the table of render_state_name, so adding, moving or removing a
// state means the same change there.
enum class RenderState : std::uint32_t {
  ZEnable,
  ZWriteEnable,
  ZFunc,
  FillMode,
  CullMode,
  AlphaTestEnable,
  AlphaRef,
  AlphaFunc,
  AlphaBlendEnable,
  SrcBlend,
  DestBlend,
  BlendOp,
  ColorWriteEnable,
  FogEnable,
  FogColor,
  FogTableMode,
  FogVertexMode,
  FogStart,  // float bits
  FogEnd,    // float bits
  // Float bits as well: its default is float_bits(1.0f).
  FogDensity,
  RangeFogEnable,
  SpecularEnable,
  StencilEnable,
  StencilFail,
  StencilZFail,
  StencilPass,
  StencilFunc,
  StencilRef,
  StencilMask,
  StencilWriteMask,
  TwoSidedStencilMode,
  CcwStencilFail,
  CcwStencilZFail,
  CcwStencilPass,
  CcwStencilFunc,
  TextureFactor,
  Lighting,
  Ambient,
  ColorVertex,
  LocalViewer,
  NormalizeNormals,
  DiffuseMaterialSource,
  SpecularMaterialSource,
  AmbientMaterialSource,
  EmissiveMaterialSource,
  VertexBlend,
  ClipPlaneEnable,
  PointSize,  // float bits
  // The point size limits and PointScaleA are float bits too, with defaults 1.0f, 64.0f and 1.0f.
  PointSizeMin,
  PointSizeMax,
  PointSpriteEnable,
  PointScaleEnable,
  PointScaleA,
  PointScaleB,
  PointScaleC,
  DepthBias,  // float bits
  SlopeScaleDepthBias,
  ShadeMode,
  Dithering,
  // Not a state but the number of states; it must stay last.
  Count
};

// One set of these belongs to each texture stage, and the defaults of some differ by stage.
enum class TextureStageState : std::uint32_t {
  ColorOp,
  ColorArg1,
  ColorArg2,
  AlphaOp,
  AlphaArg1,
  AlphaArg2,
  BumpEnvMat00,  // float bits
  BumpEnvMat01,
  BumpEnvMat10,
  BumpEnvMat11,
  BumpEnvLScale,
  BumpEnvLOffset,
  TexCoordIndex,  // low 16 bits: set, high bits: TexCoordSource
  TextureTransformFlags,
  ColorArg0,
  AlphaArg0,
  ResultArg,
  Count
};

enum class SamplerState : std::uint32_t {
  AddressU,
  AddressV,
  AddressW,
  BorderColor,
  MagFilter,
  MinFilter,
  MipFilter,
  MipLodBias,
  MaxMipLevel,
  MaxAnisotropy,
  Count
};

enum Cull : std::uint32_t { CULL_NONE = 1, CULL_CLOCKWISE = 2, CULL_COUNTER_CLOCKWISE = 3 };

// Counts on from 1, so CMP_LESS_EQUAL is 4 and CMP_ALWAYS is 8.
enum Compare : std::uint32_t {
  CMP_NEVER = 1,
  CMP_LESS,
  CMP_EQUAL,
  CMP_LESS_EQUAL,
  CMP_GREATER,
  CMP_NOT_EQUAL,
  CMP_GREATER_EQUAL,
  CMP_ALWAYS
};

// Inserting a factor in the middle would renumber those after it and change the meaning of stored
// data; BLEND_SRC_ALPHA, for one, must stay 5 and BLEND_INV_FACTOR 15.
enum Blend : std::uint32_t {
  BLEND_ZERO = 1,
  BLEND_ONE,
  BLEND_SRC_COLOR,
  BLEND_INV_SRC_COLOR,
  BLEND_SRC_ALPHA,
  BLEND_INV_SRC_ALPHA,
  BLEND_DEST_ALPHA,
  BLEND_INV_DEST_ALPHA,
  BLEND_DEST_COLOR,
  BLEND_INV_DEST_COLOR,
  BLEND_SRC_ALPHA_SAT,
  BLEND_BOTH_SRC_ALPHA,
  BLEND_BOTH_INV_SRC_ALPHA,
  BLEND_FACTOR,
  BLEND_INV_FACTOR
};

enum BlendOp : std::uint32_t {
  BLENDOP_ADD = 1,
  BLENDOP_SUBTRACT,
  BLENDOP_REV_SUBTRACT,
  BLENDOP_MIN,
  BLENDOP_MAX
};

enum StencilOp : std::uint32_t {
  STENCIL_KEEP = 1,
  STENCIL_ZERO,
  STENCIL_REPLACE,
  STENCIL_INCR_SAT,
  STENCIL_DECR_SAT,
  STENCIL_INVERT,
  STENCIL_INCR,
  STENCIL_DECR
};

enum FogMode : std::uint32_t { FOG_NONE = 0, FOG_EXP, FOG_EXP2, FOG_LINEAR };

enum MaterialSource : std::uint32_t { MCS_MATERIAL = 0, MCS_COLOR1, MCS_COLOR2 };

// The order fixes the numbers here too: TOP_MODULATE is 4, TOP_DOT_PRODUCT3 is 24 and TOP_LERP is
// 26.
enum TextureOp : std::uint32_t {
  TOP_DISABLE = 1,
  TOP_SELECT_ARG1,
  TOP_SELECT_ARG2,
  TOP_MODULATE,
  TOP_MODULATE_2X,
  TOP_MODULATE_4X,
  TOP_ADD,
  TOP_ADD_SIGNED,
  TOP_ADD_SIGNED_2X,
  TOP_SUBTRACT,
  TOP_ADD_SMOOTH,
  TOP_BLEND_DIFFUSE_ALPHA,
  TOP_BLEND_TEXTURE_ALPHA,
  TOP_BLEND_FACTOR_ALPHA,
  TOP_BLEND_TEXTURE_ALPHA_PM,
  TOP_BLEND_CURRENT_ALPHA,
  TOP_PREMODULATE,
  TOP_MODULATE_ALPHA_ADD_COLOR,
  TOP_MODULATE_COLOR_ADD_ALPHA,
  TOP_MODULATE_INV_ALPHA_ADD_COLOR,
  TOP_MODULATE_INV_COLOR_ADD_ALPHA,
  TOP_BUMP_ENV_MAP,
  TOP_BUMP_ENV_MAP_LUMINANCE,
  TOP_DOT_PRODUCT3,
  TOP_MULTIPLY_ADD,
  TOP_LERP
};

// Texture-stage arguments: a source in the low bits, modifiers above.
enum TextureArg : std::uint32_t {
  TA_DIFFUSE = 0,
  TA_CURRENT = 1,
  TA_TEXTURE = 2,
  TA_TFACTOR = 3,
  TA_SPECULAR = 4,
  TA_TEMP = 5,
  TA_CONSTANT = 6,
  // Separates the source from its modifiers: TA_TEXTURE | TA_COMPLEMENT is 0x12, and 0x12 & 0xF
  // gives back 2, TA_TEXTURE.
  TA_SOURCE_MASK = 0xF,
  TA_COMPLEMENT = 0x10,
  TA_ALPHA_REPLICATE = 0x20
};

// Texture-coordinate sources, or'ed into TexCoordIndex.
enum TexCoordSource : std::uint32_t {
  TCI_PASSTHRU = 0,
  // The sources are numbers in the high half, not separate bits: 0x30000 is the reflection vector,
  // not normal and position together. Compare the whole high half; 0x10001 means the camera-space
  // normal with set 1.
  TCI_CAMERA_SPACE_NORMAL = 0x10000,
  TCI_CAMERA_SPACE_POSITION = 0x20000,
  TCI_CAMERA_SPACE_REFLECTION_VECTOR = 0x30000,
  TCI_SPHERE_MAP = 0x40000
};

enum TextureTransformFlags : std::uint32_t {
  TTF_DISABLE = 0,
  TTF_COUNT1 = 1,
  TTF_COUNT2 = 2,
  TTF_COUNT3 = 3,
  TTF_COUNT4 = 4,
  // A bit of its own above the counts, so TTF_COUNT3 | TTF_PROJECTED is 259 and carries both.
  TTF_PROJECTED = 256
};

enum TextureAddress : std::uint32_t {
  ADDRESS_WRAP = 1,
  ADDRESS_MIRROR,
  ADDRESS_CLAMP,
  ADDRESS_BORDER,
  ADDRESS_MIRROR_ONCE
};

// Unlike the address modes, this starts at 0, the default of MipFilter.
enum TextureFilter : std::uint32_t { FILTER_NONE = 0, FILTER_POINT, FILTER_LINEAR, FILTER_ANISOTROPIC };

// Bits of ColorWriteEnable.
enum ColorWrite : std::uint32_t { WRITE_RED = 1, WRITE_GREEN = 2, WRITE_BLUE = 4, WRITE_ALPHA = 8 };

// The value a state holds after device creation or reset.
std::uint32_t default_render_state(RenderState state);
// `stage` counts from 0.
std::uint32_t default_texture_stage_state(int stage, TextureStageState state);
std::uint32_t default_sampler_state(SamplerState state);

// The name functions return "?" for a number outside the enum, never null.
const char* render_state_name(RenderState state);
const char* texture_stage_state_name(TextureStageState state);
const char* sampler_state_name(SamplerState state);

// Floats travel through the state calls as their bits.
std::uint32_t float_bits(float value);
// The exact inverse of float_bits.
float bits_float(std::uint32_t bits);

}  // namespace platform::gfx
