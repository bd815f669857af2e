// The render-state cache: materials describe themselves with a few mode
// numbers and only a difference from what was last applied reaches the device.
#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_effect_res.h"

namespace gfx = platform::gfx;
using RS = gfx::RenderState;
using TSS = gfx::TextureStageState;
using SS = gfx::SamplerState;

namespace {

// Turns requested drawing modes into device state and picks the vertex processing to match. The
// setters store a request and mark it pending; apply_state then tidies the request, works out
// which texture stage carries fog or tint, compares the result with the applied values and has the
// blend, texture, filter and face methods send what differs. Those methods record their mode as
// applied, which the next comparison relies on. After a device reset the cache must be primed
// again, because the applied values no longer describe the device.
constexpr std::int32_t PRIMED_BLEND = 0xF2, PRIMED_TEXTURE = 0x2000002, PRIMED_FILTER = 5;
// Multiplying by all ones changes nothing, so this tint colour stands for no tint.
constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
constexpr std::int32_t SKIP = -1;  // an argument a mode leaves as it is

constexpr std::uint32_t T = gfx::TA_TEXTURE, D = gfx::TA_DIFFUSE, C = gfx::TA_CURRENT, S = gfx::TA_SPECULAR,
                        F = gfx::TA_TFACTOR;

// Feature flags.
constexpr std::int32_t FEATURE_DOT_PRODUCT = 0x01, FEATURE_DEVICE_FOG = 0x02, FEATURE_TEXTURE_FOG = 0x0C,
                       FEATURE_REFLECTION = 0x20, FEATURE_MATERIAL = 0x40, FEATURE_TINT = 0x80;

}  // namespace

// --- setters ---

void Renderer::set_vertex_type(std::uint8_t type) {
  if (type == requested_vertex_type) return;
  requested_vertex_type = type;
  pending_state = 1;
}

namespace {
void request(std::int32_t value, std::int32_t& requested, std::int32_t applied, std::int32_t& pending) {
  // The pending mark is raised here but not lowered. Going from an applied 0 to 1 and back to 0
  // leaves it set, and the comparison in apply_state then finds no difference in this mode.
  if (value == requested) return;
  requested = value;
  if (value != applied) pending = 1;
}
}  // namespace

void Renderer::set_blend_mode(std::int32_t mode) {
  request(mode, requested_blend, applied_blend, pending_state);
}
void Renderer::set_texture_mode(std::int32_t mode) {
  request(mode, requested_texture, applied_texture, pending_state);
}
void Renderer::set_filter_mode(std::int32_t mode) {
  request(mode, requested_filter, applied_filter, pending_state);
}
void Renderer::set_feature_flags(std::int32_t flags) {
  request(flags, requested_features, applied_features, pending_state);
}
void Renderer::set_face_mode(std::int32_t mode) {
  request(mode, requested_face, applied_face, pending_state);
}

void Renderer::set_tint_colour(std::uint32_t argb) {
  if (argb == applied_tint) return;
  requested_tint = argb;
  pending_state = 1;
}

void Renderer::set_front_face_flip(std::int32_t flag) {
  if (flag == front_face_flip) return;
  front_face_flip = flag;
  // A flip leaves the face mode itself unchanged, so with nothing pending the cull mode is sent
  // again here from applied_face.
  if (!pending_state && device) send_cull_mode(applied_face);
}

void Renderer::prime_state_cache() {
  // 0xF2 is no row of BLEND_MODES and 5 is no filter mode from 0 to 3, so the next comparison
  // differs from the requests set below and both groups are sent in full.
  applied_blend = PRIMED_BLEND;
  applied_texture = PRIMED_TEXTURE;
  applied_filter = PRIMED_FILTER;
  applied_face = -1;
  applied_features = 0;
  applied_tint = requested_tint = OPAQUE_WHITE;  // the device's own texture factor
  applied_fog_stage = applied_tint_stage = NO_STAGE;
  requested_blend = 0;
  requested_texture = 1;
  requested_filter = 0;
  pending_state = 1;
}

void Renderer::prime_state_cache_after_reset() {
  // The applied values are copied first because priming overwrites them. They come back as
  // requests, so the next apply_state rebuilds the last state the device had; mode requests that
  // were not yet applied are replaced.
  const std::int32_t blend = applied_blend, texture = applied_texture, filter = applied_filter,
                     face = applied_face, features = applied_features;
  const std::uint32_t tint = applied_tint;
  prime_state_cache();
  applied_tint = OPAQUE_WHITE;
  requested_blend = blend;
  requested_texture = texture;
  requested_filter = filter;
  requested_face = face;
  requested_features = features;
  requested_tint = tint;
}

// --- apply_state ---

void Renderer::normalise_request() {
  std::int32_t& f = requested_features;
  const std::int32_t t = requested_texture;
  // Later rules depend on earlier ones, so the order matters. With features 0x60, texture mode 13
  // and blend mode 14, the material flag survives and strips the reflection flag, and blend mode
  // 14 without reflection then falls back to 0.
  if ((f & FEATURE_MATERIAL) && t != 13 && t != 14) f &= ~FEATURE_MATERIAL;
  if (t == 13 || t == 14 || requested_blend == 2 || requested_blend == 3)
    f &= ~(FEATURE_DEVICE_FOG | FEATURE_TEXTURE_FOG);
  if (f & FEATURE_MATERIAL) f = FEATURE_MATERIAL;
  // Blend mode 14 and the reflection flag go together: the flag is dropped under another blend
  // mode, and the blend mode is replaced when the flag is absent.
  if (requested_blend != 14)
    f &= ~FEATURE_REFLECTION;
  else if (!(f & FEATURE_REFLECTION))
    requested_blend = 0;
  if (requested_tint == OPAQUE_WHITE) f &= ~FEATURE_TINT;
}

void Renderer::derive_stages() {
  const std::int32_t t = requested_texture;
  // Starts from the fog stage of the previous request, which projected modes and combination modes
  // without a deciding bit carry on.
  std::int32_t stage = requested_fog_stage;
  if (is_texture_effect(t)) {
    stage = t & 0xFFFF;
  } else if (is_projected_mode(t)) {
    // keeps the stage it had
  } else if (is_combination_mode(t)) {
    if ((t & 0x10000) || requested_blend == 4)
      stage = NO_STAGE;
    else if (t & 0x20000)
      stage = 1;
  } else {
    // The stage that fog or tint takes for plain modes 0 to 11. In modes 1 to 4 it follows the
    // last texture: mode 2 fills stages 0 and 1, so the extra step goes into stage 2. Plain modes
    // from 12 up get no such stage.
    static const std::int32_t PLAIN[12] = {0, 1, 2, 3, 4, 2, 2, -1, 2, -1, -1, 1};
    stage = t >= 0 && t < 12 ? PLAIN[t] : NO_STAGE;
  }
  std::int32_t& f = requested_features;
  // Both bits of the pair must be set. A lone 0x04 masks to 0x04, not 0x0C, so it gives no fog
  // stage and is cleared below.
  requested_fog_stage = (f & FEATURE_TEXTURE_FOG) == FEATURE_TEXTURE_FOG ? stage : NO_STAGE;
  // Fog samples a texture, so its stage must be one that can hold a texture: stage 2 needs three,
  // and on a device with two the fog is dropped. Tint reads only a constant and is limited by
  // blend stages instead.
  if (requested_fog_stage + 1 > static_cast<std::int32_t>(caps.max_simultaneous_textures))
    requested_fog_stage = NO_STAGE;
  // The flag is cleared with the stage because the features take part in the comparison and in the
  // choice of shader variant.
  if (requested_fog_stage == NO_STAGE) f &= ~FEATURE_TEXTURE_FOG;
  requested_tint_stage = (f & FEATURE_TINT) ? stage : NO_STAGE;
  // A stage beyond the device (an effect's number can be anything) is
  // brought to its last stage.
  const auto stages = static_cast<std::int32_t>(std::max(1u, caps.max_texture_blend_stages));
  if (requested_tint_stage >= stages) requested_tint_stage = stages - 1;
  if (requested_tint_stage == NO_STAGE) f &= ~FEATURE_TINT;
}

// Returns the shader variant that was bound, or null when fixed-function vertex processing is in
// use. Requests are rewritten in place, so after the call the requested fields hold the tidied
// values, not necessarily what the setters were given.
const ShaderVariant* Renderer::apply_state(bool keep_texture_transforms) {
  if (pending_state) {
    normalise_request();
    // Texture effects can leave coordinate transforms switched on for their stages. They are
    // switched off here unless the caller asks to keep them.
    if (is_texture_effect(applied_texture) && !keep_texture_transforms)
      for (std::uint32_t s = 0; s < 4; ++s) device->set_texture_stage_state(s, TSS::TextureTransformFlags, 0);
    if (applied_texture == 14) device->set_texture_stage_state(0, TSS::TextureTransformFlags, 0);
    // Blend modes 7 and 8 and texture mode 9 are second names for 0, 1 and 1. They are replaced
    // before the stages are derived and the comparison is made, so switching between two names of
    // one mode does not count as a change.
    if (requested_blend == 7) requested_blend = 0;
    if (requested_blend == 8) requested_blend = 1;
    if (requested_texture == 9) requested_texture = 1;
    requested_features &= ~FEATURE_DOT_PRODUCT;
    derive_stages();
    // Comparing after the tidying means that different requests which come to the same state send
    // nothing and are not counted as a state change.
    const bool same = requested_vertex_type == applied_vertex_type && requested_blend == applied_blend &&
                      requested_texture == applied_texture && requested_filter == applied_filter &&
                      requested_features == applied_features && requested_fog_stage == applied_fog_stage &&
                      requested_tint_stage == applied_tint_stage && requested_tint == applied_tint &&
                      requested_face == applied_face;
    if (!same) {
      // Blend goes before texture because both can write the addressing of sampler 0; a projected
      // or effect mode applied afterwards has the last word.
      if (requested_blend != applied_blend) apply_blend_mode();
      // Called without a test of its own, since a change of tint or fog stage alone also needs it;
      // the method decides for itself how much to send.
      apply_texture_mode();
      if (requested_filter != applied_filter) apply_filter_mode();
      if (requested_face != applied_face) apply_face_mode();
      pending_state = 0;
      ++this_frame.state_changes;
    }
  }
  // Runs even when nothing was pending, so the constants of the current variant are sent on every
  // call.
  return bind_vertex_processing();
}

const ShaderVariant* Renderer::bind_vertex_processing() {
  // Vertex type and features have no apply method, so they are recorded here, before the lookup
  // that uses them. The blend and texture modes in the lookup are already the applied ones.
  applied_vertex_type = requested_vertex_type;
  applied_features = requested_features;
  const ShaderVariant* variant = shader_variants
                                     ? shader_variants->get_variant(applied_vertex_type, applied_blend,
                                                                    applied_texture, applied_features)
                                     : nullptr;
  if (variant) {
    device->set_vertex_shader(variant->shader);
    device->set_vertex_declaration(variant->declaration);
    shader_variants->send_constants(*variant);
    vertex_shader_active = 1;
    return variant;
  }
  // Without a variant the device goes back to fixed-function processing and needs a vertex format
  // code in place of a declaration. In Direct3D 9 the two replace each other, so each path sets
  // its own.
  device->set_vertex_shader(nullptr);
  const VertexFormat* format = vertex_format_info(applied_vertex_type);
  device->set_fvf(format ? format->fvf : 0);
  vertex_shader_active = 0;
  return nullptr;
}

// --- blend modes ---

namespace {

struct BlendRow {
  std::int32_t mode;
  std::uint8_t lighting, z_test, z_write;
  std::int8_t src, dest;                          // 0 blending off, -1 not set
  std::int8_t alpha_test, local_viewer_specular;  // -1 not set
  std::int8_t address;                            // 0 not set, else for sampler 0 (mode 9: 0 and 1)
};

constexpr std::int8_t SA = gfx::BLEND_SRC_ALPHA, ISA = gfx::BLEND_INV_SRC_ALPHA, ONE = gfx::BLEND_ONE,
                      ZERO = gfx::BLEND_ZERO, SC = gfx::BLEND_SRC_COLOR, WRAP = gfx::ADDRESS_WRAP,
                      CLAMP = gfx::ADDRESS_CLAMP;

// Reading the row for mode 1: lighting, depth test and depth write on, blending by source alpha
// and its inverse, alpha test on, local viewer and specular off, sampler 0 wrapped. A mode without
// a row changes no device state.
constexpr BlendRow BLEND_MODES[] = {
    {0, 1, 1, 1, 0, 0, 0, 1, WRAP},      {1, 1, 1, 1, SA, ISA, 1, 0, WRAP},
    {2, 0, 0, 0, 0, 0, 0, 0, WRAP},      {3, 0, 0, 0, 0, 0, 0, 0, CLAMP},
    {4, 0, 0, 0, SA, ISA, 0, 0, CLAMP},  {5, 0, 1, 1, 0, 0, 0, 0, WRAP},
    {6, 0, 1, 1, SA, ISA, 1, 0, WRAP},   {9, 1, 1, 1, SA, ZERO, -1, -1, WRAP},
    {10, 0, 0, 0, SA, ONE, 1, 0, WRAP},  {11, 0, 1, 0, SA, ISA, 0, 0, 0},
    {12, 0, 1, 0, -1, -1, 0, 0, 0},      {13, 0, 1, 0, SA, ISA, 0, 0, 0},
    {14, 1, 1, 1, SC, ZERO, 0, 0, WRAP}, {15, 1, 1, 0, SA, ISA, 1, 0, WRAP},
    {16, 0, 0, 0, SA, ONE, 1, 0, WRAP},  {17, 0, 1, 0, SA, ISA, 1, 0, WRAP},
    {18, 1, 1, 1, SA, ISA, 0, 0, WRAP},
};

}  // namespace

void Renderer::apply_blend_mode() {
  const std::int32_t mode = requested_blend;
  BlendRow row{};
  // Modes 0x10000 to 0x100FF carry their own blend factors: the low four bits are the source and
  // the next four the destination. 0x10065 gives source 5 and destination 6, with depth test on
  // and lighting, depth write and alpha test off. A source of 0 turns blending off.
  if ((mode & ~0xFF) == 0x10000) {
    row = {mode, 0, 1, 0, static_cast<std::int8_t>(mode & 15), static_cast<std::int8_t>((mode >> 4) & 15),
           0,    0, 0};
  } else {
    auto it = std::find_if(std::begin(BLEND_MODES), std::end(BLEND_MODES),
                           [&](const BlendRow& r) { return r.mode == mode; });
    if (it == std::end(BLEND_MODES)) {
      // An unknown mode is still recorded, so it is not looked up again at each call; drawing goes
      // on with the blend state already set.
      applied_blend = mode;
      return;
    }
    row = *it;
    // Without colour-write masks the stencil pass keeps the colour by blending.
    if (mode == 12 && !(caps.primitive_misc_caps & gfx::PMISCCAP_COLOR_WRITE_ENABLE))
      row.src = ZERO, row.dest = ONE;
  }
  device->set_render_state(RS::Lighting, row.lighting);
  device->set_render_state(RS::ZEnable, row.z_test);
  device->set_render_state(RS::ZWriteEnable, row.z_write);
  // A source of -1 takes neither branch, so the blending set before stays in force.
  if (row.src == 0) {
    device->set_render_state(RS::AlphaBlendEnable, 0);
  } else if (row.src > 0) {
    device->set_render_state(RS::AlphaBlendEnable, 1);
    device->set_render_state(RS::SrcBlend, static_cast<std::uint32_t>(row.src));
    device->set_render_state(RS::DestBlend, static_cast<std::uint32_t>(row.dest));
  }
  if (row.alpha_test >= 0)
    device->set_render_state(RS::AlphaTestEnable, static_cast<std::uint32_t>(row.alpha_test));
  if (row.local_viewer_specular >= 0) {
    device->set_render_state(RS::LocalViewer, static_cast<std::uint32_t>(row.local_viewer_specular));
    device->set_render_state(RS::SpecularEnable, static_cast<std::uint32_t>(row.local_viewer_specular));
  }
  if (row.address) {
    for (std::uint32_t s = 0; s < (mode == 9 ? 2u : 1u); ++s) {
      device->set_sampler_state(s, SS::AddressU, static_cast<std::uint32_t>(row.address));
      device->set_sampler_state(s, SS::AddressV, static_cast<std::uint32_t>(row.address));
    }
  }
  applied_blend = mode;
}

// --- texture modes ---

namespace {

// The operation is sent each time, the arguments only when they are not SKIP. They are 64 bits
// wide so that -1 cannot be confused with an unsigned argument value.
void colour(gfx::Device& d, std::uint32_t s, std::uint32_t op, std::int64_t a1, std::int64_t a2) {
  d.set_texture_stage_state(s, TSS::ColorOp, op);
  if (a1 != SKIP) d.set_texture_stage_state(s, TSS::ColorArg1, static_cast<std::uint32_t>(a1));
  if (a2 != SKIP) d.set_texture_stage_state(s, TSS::ColorArg2, static_cast<std::uint32_t>(a2));
}
void alpha(gfx::Device& d, std::uint32_t s, std::uint32_t op, std::int64_t a1, std::int64_t a2) {
  d.set_texture_stage_state(s, TSS::AlphaOp, op);
  if (a1 != SKIP) d.set_texture_stage_state(s, TSS::AlphaArg1, static_cast<std::uint32_t>(a1));
  if (a2 != SKIP) d.set_texture_stage_state(s, TSS::AlphaArg2, static_cast<std::uint32_t>(a2));
}
// In Direct3D a disabled colour operation ends the chain of texture stages, so switching off the
// first unused stage is enough to silence those after it.
void off(gfx::Device& d, std::uint32_t s) {
  d.set_texture_stage_state(s, TSS::ColorOp, gfx::TOP_DISABLE);
  d.set_texture_stage_state(s, TSS::AlphaOp, gfx::TOP_DISABLE);
}
void address(gfx::Device& d, std::uint32_t s, std::uint32_t mode) {
  d.set_sampler_state(s, SS::AddressU, mode);
  d.set_sampler_state(s, SS::AddressV, mode);
}
// The low bits choose a coordinate set of the vertex, and the TCI flags replace it with generated
// coordinates such as a reflection vector.
void coordinates(gfx::Device& d, std::uint32_t s, std::uint32_t index) {
  d.set_texture_stage_state(s, TSS::TexCoordIndex, index);
}
void transform_flags(gfx::Device& d, std::uint32_t s, std::uint32_t flags) {
  d.set_texture_stage_state(s, TSS::TextureTransformFlags, flags);
}

// The view's rotation as seen from the reflection cube's axes.
gfx::Matrix reflection_matrix(const gfx::Matrix& view) {
  gfx::Matrix m = view;
  // The translation is removed first because a transpose inverts a matrix only when it is a pure
  // rotation. The transpose then turns camera-space directions back towards the world, and the
  // last product exchanges the axes.
  m.at(3, 0) = m.at(3, 1) = m.at(3, 2) = 0;
  gfx::Matrix transposed;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) transposed.at(r, c) = m.at(c, r);
  gfx::Matrix axes;
  axes.m = {0, 0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  return gfx::multiply(transposed, axes);
}

}  // namespace

void Renderer::apply_texture_mode() {
  gfx::Device& d = *device;
  // A new tint colour needs just this constant, so it is sent before the early return below and
  // does not rebuild the stages.
  if (requested_tint_stage != NO_STAGE && requested_tint != applied_tint) {
    d.set_render_state(RS::TextureFactor, requested_tint);
    applied_tint = requested_tint;
  }
  // With no stage to use it, a requested tint is dropped back to the applied one; otherwise the
  // leftover difference would make later comparisons fail.
  if (requested_tint_stage == NO_STAGE) requested_tint = applied_tint;
  if (requested_texture == applied_texture && requested_fog_stage == applied_fog_stage &&
      requested_tint_stage == applied_tint_stage)
    return;
  // Clean-up must come before the new mode, because it writes default coordinates and addressing
  // that the new mode may then replace.
  clean_up_texture_mode(applied_texture);
  const std::int32_t mode = requested_texture;
  if (is_texture_effect(mode))
    apply_texture_effect(mode);
  else if (is_projected_mode(mode))
    apply_projected_mode(mode & 0xFFFF);
  else if (is_combination_mode(mode))
    apply_combination_mode(mode);
  else
    apply_plain_texture_mode(mode);

  const std::uint32_t stages = caps.max_texture_blend_stages;
  // Fog is added after the mode has set its stages. For mode 2 with fog in stage 2, the mode
  // switched stage 2 off; here it is switched on again and stage 3 becomes the end of the chain.
  if (requested_fog_stage != NO_STAGE) {
    auto f = static_cast<std::uint32_t>(requested_fog_stage);
    // Mode 0 samples no texture, so the fog texture can take stage 0 and be multiplied with the
    // diffuse colour. In the other modes it is blended over the result so far by its own alpha.
    if (mode == 0) {
      colour(d, 0, gfx::TOP_MODULATE, T, D);
      alpha(d, 0, gfx::TOP_MODULATE, T, D);
    } else {
      colour(d, f, gfx::TOP_BLEND_TEXTURE_ALPHA, T, C);
      alpha(d, f, gfx::TOP_SELECT_ARG1, T, SKIP);
    }
    const std::uint32_t sampler = mode == 0 ? 0 : f;
    // The fog texture is read without mipmaps and clamped, so coordinates past its edge repeat the
    // edge value instead of starting over.
    d.set_sampler_state(sampler, SS::MipFilter, gfx::FILTER_NONE);
    address(d, sampler, gfx::ADDRESS_CLAMP);
    if (f + 1 < stages) off(d, f + 1);
  }
  if (requested_tint_stage != NO_STAGE) {
    auto t = static_cast<std::uint32_t>(requested_tint_stage);
    if (mode == 0) {
      colour(d, 0, gfx::TOP_MODULATE, F, D);
      alpha(d, 0, gfx::TOP_MODULATE, F, D);
    } else {
      // Multiplies the finished colour and alpha by the constant tint, so the tint's alpha also
      // fades the result.
      colour(d, t, gfx::TOP_MODULATE, F, C);
      alpha(d, t, gfx::TOP_MODULATE, F, C);
      if (t + 1 < stages) off(d, t + 1);
    }
  }
  applied_texture = mode;
  applied_fog_stage = requested_fog_stage;
  applied_tint_stage = requested_tint_stage;
}

// Restores the coordinate sets, addressing and transforms that the old mode changed, since most
// new modes set just the stage operations and rely on defaults: stage n reads coordinate set n,
// wraps, and has no transform.
void Renderer::clean_up_texture_mode(std::int32_t old) {
  gfx::Device& d = *device;
  if (old == 15) {
    coordinates(d, 1, 1);
  } else if (old == 17) {
    for (std::uint32_t s = 0; s < 3; ++s) coordinates(d, s, s);
    address(d, 2, gfx::ADDRESS_WRAP);
  } else if (old == 16) {
    address(d, 1, gfx::ADDRESS_WRAP);
  } else if (is_texture_effect(old) || old == 10) {
    // Effects can touch these settings on several stages, so stages 0 to 3 are all reset without
    // asking which ones were used.
    for (std::uint32_t s = 0; s < 4; ++s) address(d, s, gfx::ADDRESS_WRAP);
    d.set_transform(gfx::TransformKind::Texture0, gfx::Matrix{});
    d.set_transform(gfx::TransformKind::Texture1, gfx::Matrix{});
    for (std::uint32_t s = 0; s < 4; ++s) {
      transform_flags(d, s, gfx::TTF_DISABLE);
      coordinates(d, s, s);
    }
  } else if (old == 12) {
    coordinates(d, 0, 0);
    coordinates(d, 1, 1);
    // Switching the transform off is enough here; the matrix may stay, as it is not read while the
    // flag is disabled.
    transform_flags(d, 1, gfx::TTF_DISABLE);
  } else if (old == 11) {
    coordinates(d, 0, 0);
    coordinates(d, 1, 1);
  } else if (is_projected_mode(old)) {
    // The same limit as in apply_projected_mode, so exactly the stages that it changed are reset.
    const std::uint32_t n = std::min<std::uint32_t>(old & 0xFFFF, caps.max_simultaneous_textures);
    for (std::uint32_t s = 0; s < n; ++s) {
      address(d, s, gfx::ADDRESS_WRAP);
      transform_flags(d, s, gfx::TTF_DISABLE);
      coordinates(d, s, s);
    }
  }
}

void Renderer::apply_plain_texture_mode(std::int32_t mode) {
  using namespace gfx;
  Device& d = *device;
  // A mode without a case leaves the stages as they are, yet apply_texture_mode still records it
  // as applied.
  switch (mode) {
    case 0:
      colour(d, 0, TOP_SELECT_ARG2, SKIP, D);
      alpha(d, 0, TOP_SELECT_ARG2, SKIP, D);
      off(d, 1);
      break;
    case 1:
    case 2:
    case 3:
    case 4: {
      // The mode number is the number of layers, limited by what the device can sample: mode 4
      // with two textures gives n = 2. The inner maximum keeps the upper bound at 1 or more, as
      // std::clamp needs bounds in order.
      const std::uint32_t n = std::clamp<std::uint32_t>(static_cast<std::uint32_t>(mode), 1,
                                                        std::max(1u, caps.max_simultaneous_textures));
      colour(d, 0, TOP_MODULATE, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, T, SKIP);
      // Each further layer covers the ones below by its own alpha. Smooth addition, a + b - a * b,
      // keeps the combined alpha from passing 1: two layers of 0.5 give 0.75.
      for (std::uint32_t s = 1; s < n; ++s) {
        colour(d, s, TOP_BLEND_TEXTURE_ALPHA, T, C);
        alpha(d, s, TOP_ADD_SMOOTH, T, C);
      }
      if (n < caps.max_texture_blend_stages) off(d, n);
      break;
    }
    case 5:
      colour(d, 0, TOP_MODULATE, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, D, SKIP);
      colour(d, 1, TOP_MODULATE, T, C);
      alpha(d, 1, TOP_SELECT_ARG1, D, SKIP);
      off(d, 2);
      break;
    // Colour comes from the first texture and alpha from the second, so stage 1 passes the colour
    // on unchanged and multiplies only the alpha.
    case 6:
      colour(d, 0, TOP_MODULATE, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, D, SKIP);
      colour(d, 1, TOP_SELECT_ARG1, C, SKIP);
      alpha(d, 1, TOP_MODULATE, T, D);
      d.set_texture_stage_state(2, TSS::ColorOp, TOP_DISABLE);
      break;
    // The multipliers leave room to brighten as well as darken: a diffuse value of 0.5 keeps the
    // first texture as it is, and 0.25 in the second keeps the result of stage 0.
    case 7:
      colour(d, 0, TOP_MODULATE_2X, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, D, SKIP);
      colour(d, 1, TOP_MODULATE_4X, T, C);
      alpha(d, 1, TOP_SELECT_ARG1, C, SKIP);
      off(d, 2);
      break;
    // The diffuse alpha is the blend weight here: at 1 the second texture shows, at 0 the lit
    // first one.
    case 8:
      colour(d, 0, TOP_MODULATE, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, D, SKIP);
      colour(d, 1, TOP_BLEND_DIFFUSE_ALPHA, T, C);
      alpha(d, 1, TOP_SELECT_ARG1, T, SKIP);
      off(d, 2);
      break;
    case 10:
      // Texture stage states take 32-bit integers, so floating-point values are passed as their
      // bit patterns.
      d.set_texture_stage_state(0, TSS::BumpEnvMat00, float_bits(1.0f));
      d.set_texture_stage_state(0, TSS::BumpEnvMat01, float_bits(0.0f));
      d.set_texture_stage_state(0, TSS::BumpEnvMat10, float_bits(1.0f));
      d.set_texture_stage_state(0, TSS::BumpEnvMat11, float_bits(0.0f));
      d.set_texture_stage_state(0, TSS::BumpEnvLScale, float_bits(1.0f));
      d.set_texture_stage_state(0, TSS::BumpEnvLOffset, float_bits(0.0f));
      colour(d, 0, TOP_BUMP_ENV_MAP, T, D);
      alpha(d, 0, TOP_SELECT_ARG2, T, D);
      transform_flags(d, 0, TTF_DISABLE);
      address(d, 0, ADDRESS_WRAP);
      d.set_render_state(RenderState::LocalViewer, 1);
      // A reflection vector has three components, so all three must pass through the transform to
      // look up the environment texture.
      transform_flags(d, 1, TTF_COUNT3);
      coordinates(d, 1, 1 | TCI_CAMERA_SPACE_REFLECTION_VECTOR);
      colour(d, 1, TOP_MODULATE, T, C);
      alpha(d, 1, TOP_SELECT_ARG2, D, C);
      address(d, 1, ADDRESS_WRAP);
      off(d, 2);
      break;
    // Both stages read coordinate set 0 and the second changes only alpha. Signed addition
    // subtracts 0.5, so the result is current alpha + (1 - texture alpha) - 0.5, and a texture
    // alpha of 0.5 leaves it unchanged.
    case 11:
      coordinates(d, 0, 0);
      colour(d, 0, TOP_MODULATE, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, T, SKIP);
      coordinates(d, 1, 0);
      colour(d, 1, TOP_SELECT_ARG2, T, C);
      alpha(d, 1, TOP_ADD_SIGNED, T | TA_COMPLEMENT, C);
      break;
    case 12:
      coordinates(d, 0, 0);
      colour(d, 0, TOP_SELECT_ARG2, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, D, SKIP);
      colour(d, 1, TOP_MODULATE, T, C);
      alpha(d, 1, TOP_SELECT_ARG1, D, SKIP);
      d.set_render_state(RenderState::LocalViewer, 1);
      // The matrix is built from the view transform held by the device, so the view must be set
      // before this mode is applied.
      d.set_transform(TransformKind::Texture1, reflection_matrix(d.transform(TransformKind::View)));
      coordinates(d, 1, TCI_CAMERA_SPACE_REFLECTION_VECTOR);
      transform_flags(d, 1, TTF_COUNT3);
      off(d, 2);
      break;
    // Modes 13 and 14 take their lighting from the specular colour and ignore diffuse. They are
    // also the two modes under which normalise_request keeps the material flag.
    case 13:
      colour(d, 0, TOP_SELECT_ARG1, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, T, SKIP);
      colour(d, 1, TOP_MODULATE, C, S);
      alpha(d, 1, TOP_SELECT_ARG1, C, SKIP);
      off(d, 2);
      break;
    case 14:
      colour(d, 0, TOP_MODULATE, T, S);
      alpha(d, 0, TOP_SELECT_ARG1, T, SKIP);
      colour(d, 1, TOP_ADD_SMOOTH, C, S);
      alpha(d, 1, TOP_SELECT_ARG1, T, SKIP);
      off(d, 2);
      break;
    // The two textures are mixed by diffuse alpha first and lit in stage 2 afterwards, so the
    // light falls on both alike. Stage 1 reads coordinate set 0, which clean_up_texture_mode has
    // to undo.
    case 15:
      colour(d, 0, TOP_SELECT_ARG1, T, SKIP);
      alpha(d, 0, TOP_SELECT_ARG1, T, SKIP);
      coordinates(d, 1, 0);
      colour(d, 1, TOP_BLEND_DIFFUSE_ALPHA, T, C);
      alpha(d, 1, TOP_SELECT_ARG1, T, SKIP);
      colour(d, 2, TOP_MODULATE, C, D);
      alpha(d, 2, TOP_SELECT_ARG1, C, SKIP);
      off(d, 3);
      break;
    case 16:
      colour(d, 0, TOP_MODULATE, T, D);
      alpha(d, 0, TOP_SELECT_ARG1, T, SKIP);
      colour(d, 1, TOP_MODULATE, C, T);
      alpha(d, 1, TOP_SELECT_ARG1, C, SKIP);
      address(d, 1, ADDRESS_CLAMP);
      off(d, 2);
      break;
    // The mix of mode 15 with one more texture multiplied in before the lighting. That texture
    // reads coordinate set 1 and is clamped, so the mode needs four stages.
    case 17:
      colour(d, 0, TOP_SELECT_ARG1, T, SKIP);
      alpha(d, 0, TOP_SELECT_ARG1, T, SKIP);
      coordinates(d, 1, 0);
      colour(d, 1, TOP_BLEND_DIFFUSE_ALPHA, T, C);
      alpha(d, 1, TOP_SELECT_ARG1, T, SKIP);
      coordinates(d, 2, 1);
      colour(d, 2, TOP_MODULATE, T, C);
      alpha(d, 2, TOP_SELECT_ARG1, C, SKIP);
      address(d, 2, ADDRESS_CLAMP);
      colour(d, 3, TOP_MODULATE, C, D);
      alpha(d, 3, TOP_SELECT_ARG1, C, SKIP);
      off(d, 4);
      break;
    default:
      break;
  }
}

void Renderer::apply_combination_mode(std::int32_t mode) {
  using namespace gfx;
  Device& d = *device;
  struct Choice {
    std::uint32_t op;
    std::int64_t a1, a2;
  };
  static const Choice CHOICES[5] = {{TOP_MODULATE, T, D},
                                    {TOP_SELECT_ARG2, SKIP, D},
                                    {TOP_SELECT_ARG1, T, SKIP},
                                    {TOP_MODULATE_2X, T, D},
                                    {TOP_MODULATE_4X, T, D}};
  // Colour and alpha are chosen separately from the same table. Low bits 0x12 without the wide bit
  // pick entry 2 for colour, the texture alone, and entry 1 for alpha, the diffuse alone. The wide
  // bit also opens entries 3 and 4, the brightened products.
  const bool wide = (mode & 0x10000) != 0;
  const std::int32_t c = wide ? mode & 0xF : mode & 0x3;
  const std::int32_t a = wide ? (mode >> 4) & 0xF : (mode >> 4) & 0x3;
  const std::int32_t limit = wide ? 5 : 3;
  // A choice outside the limit leaves that half of stage 0 as it was.
  if (c < limit) colour(d, 0, CHOICES[c].op, CHOICES[c].a1, CHOICES[c].a2);
  if (a < limit) alpha(d, 0, CHOICES[a].op, CHOICES[a].a1, CHOICES[a].a2);
  off(d, 1);
}

void Renderer::apply_projected_mode(std::int32_t stages) {
  using namespace gfx;
  Device& d = *device;
  const std::uint32_t n =
      std::min<std::uint32_t>(static_cast<std::uint32_t>(stages), caps.max_simultaneous_textures);
  // The first texture is taken as it is; later ones multiply the colour and add to the alpha.
  // Coordinates come from the camera-space position, so the texture matrices, which are not set
  // here, decide where each texture falls.
  for (std::uint32_t s = 0; s < n; ++s) {
    if (s == 0) {
      colour(d, 0, TOP_SELECT_ARG1, T, SKIP);
      alpha(d, 0, TOP_SELECT_ARG1, T, SKIP);
    } else {
      colour(d, s, TOP_MODULATE, T, C);
      alpha(d, s, TOP_ADD, T, C);
    }
    address(d, s, ADDRESS_BORDER);
    // Outside its image a projected texture gives transparent black instead of repeating.
    d.set_sampler_state(s, SS::BorderColor, 0);
    transform_flags(d, s, TTF_COUNT3);
    coordinates(d, s, TCI_CAMERA_SPACE_POSITION);
  }
  // With a count of 0 the loop does nothing and stage 0 itself is switched off.
  if (n < caps.max_texture_blend_stages) off(d, n);
}

void Renderer::apply_texture_effect(std::int32_t mode) {
  using namespace gfx;
  Device& d = *device;
  // The low 16 bits are the effect number and the next 8 the level: low bits 0x020005 mean effect
  // 5 at level 2.
  const std::int32_t number = mode & 0xFFFF;
  const std::int32_t level = (mode >> 16) & 0xFF;
  // A material whose effect or level does not exist draws nothing from textures.
  if (!texture_effect_res.valid_number(number) || level >= texture_effect_res.get(number).level_count) {
    off(d, 0);
    return;
  }
  const TextureEffect& e = texture_effect_res.get(number);
  // The effect takes over the texture factor: white with its own alpha, so 128 gives 0x80FFFFFF.
  // Requested and applied tint are set together to keep the cache in step with the device.
  requested_tint = applied_tint =
      0x00FFFFFFu | (static_cast<std::uint32_t>(e.tint_alpha[level] & 0xFF) << 24);
  d.set_render_state(RenderState::TextureFactor, applied_tint);
  const int stages = std::min<int>(e.stage_count[level], static_cast<int>(caps.max_texture_blend_stages));
  for (int i = 0; i < stages; ++i) {
    const auto s = static_cast<std::uint32_t>(i);
    // A stage takes just one of these roles, tested in this order, even if several are marked. A
    // stage with none of them reads coordinate set 0, whatever its number.
    if (e.bump[level][i]) {
      d.set_texture_stage_state(s, TSS::BumpEnvMat00, float_bits(e.bump_00[level][i]));
      d.set_texture_stage_state(s, TSS::BumpEnvMat01, float_bits(e.bump_01[level][i]));
      d.set_texture_stage_state(s, TSS::BumpEnvMat10, float_bits(e.bump_10[level][i]));
      d.set_texture_stage_state(s, TSS::BumpEnvMat11, float_bits(e.bump_11[level][i]));
      d.set_texture_stage_state(s, TSS::BumpEnvLScale, float_bits(e.bump_luminance_scale[level][i]));
      d.set_texture_stage_state(s, TSS::BumpEnvLOffset, float_bits(e.bump_luminance_offset[level][i]));
    } else if (e.environment[level][i]) {
      d.set_render_state(RenderState::LocalViewer, 1);
      transform_flags(d, s, TTF_COUNT3);
      coordinates(d, s, s | TCI_CAMERA_SPACE_REFLECTION_VECTOR);
    } else if (e.projection[level][i]) {
      // The fourth component is the divisor of the projection, hence four components and the
      // projected flag.
      transform_flags(d, s, TTF_COUNT4 | TTF_PROJECTED);
      coordinates(d, s, s | TCI_CAMERA_SPACE_POSITION);
    } else {
      coordinates(d, s, 0);
    }
    d.set_texture_stage_state(s, TSS::AlphaOp, static_cast<std::uint32_t>(e.alpha_op[level][i]));
    d.set_texture_stage_state(s, TSS::AlphaArg1, static_cast<std::uint32_t>(e.alpha_arg1[level][i]));
    d.set_texture_stage_state(s, TSS::AlphaArg2, static_cast<std::uint32_t>(e.alpha_arg2[level][i]));
    d.set_texture_stage_state(s, TSS::ColorOp, static_cast<std::uint32_t>(e.colour_op[level][i]));
    d.set_texture_stage_state(s, TSS::ColorArg1, static_cast<std::uint32_t>(e.colour_arg1[level][i]));
    d.set_texture_stage_state(s, TSS::ColorArg2, static_cast<std::uint32_t>(e.colour_arg2[level][i]));
    // Must follow the role set-up above, because a moving or scaled stage replaces the transform
    // flags chosen there.
    animate_effect_stage(i, e, level);
    d.set_sampler_state(s, SS::AddressU, static_cast<std::uint32_t>(e.address_u[level][i]));
    d.set_sampler_state(s, SS::AddressV, static_cast<std::uint32_t>(e.address_v[level][i]));
  }
  if (stages < static_cast<int>(caps.max_texture_blend_stages)) off(d, static_cast<std::uint32_t>(stages));
}

namespace {
// Scroll position within one period of the speed (texture widths per second).
float scroll_phase(float speed, std::uint32_t clock_ms) {
  // A zero speed is handled first, since the period is found by dividing by it.
  if (speed == 0) return 0;
  const float period = 1000.0f / speed;
  // Speeds above 1000 or below 0 have no whole period; they stand still.
  if (!(period >= 1.0f) || period > 4.0e9f) return 0;
  // Taking the remainder while the clock is still an integer keeps precision however long the game
  // runs. At speed 2 the period is 500 ms, so a clock of 1250 leaves 250 and a phase of 0.5.
  return static_cast<float>(clock_ms % static_cast<std::uint32_t>(period)) * speed / 1000.0f;
}
}  // namespace

void Renderer::animate_effect_stage(int i, const TextureEffect& e, int l) {
  gfx::Device& d = *device;
  const auto s = static_cast<std::uint32_t>(i);
  // With no movement and unit scale a matrix is not needed. Environment and projection stages keep
  // the flags they were just given, and for the others the transform is switched off.
  if (e.scroll_u[l][i] == 0 && e.scroll_v[l][i] == 0 && e.offset_u[l][i] == 0 && e.offset_v[l][i] == 0 &&
      e.scale_u[l][i] == 1.0f && e.scale_v[l][i] == 1.0f) {
    if (!e.environment[l][i] && !e.projection[l][i]) transform_flags(d, s, gfx::TTF_DISABLE);
    return;
  }
  gfx::Matrix m;
  m.at(0, 0) = e.scale_u[l][i];
  m.at(1, 1) = e.scale_v[l][i];
  // Two-component coordinates are extended with a 1 in third place, so the third row acts as the
  // translation. An offset of 0.25 and a phase of 0.5 shift the texture by 0.75.
  m.at(2, 0) = e.offset_u[l][i] + scroll_phase(e.scroll_u[l][i], app.game_time_ms);
  m.at(2, 1) = e.offset_v[l][i] + scroll_phase(e.scroll_v[l][i], app.game_time_ms);
  d.set_transform(gfx::texture_transform(i), m);
  transform_flags(d, s, gfx::TTF_COUNT2);
}

// --- filter and face modes ---

void Renderer::apply_filter_mode() {
  using namespace gfx;
  const std::int32_t mode = requested_filter;
  // Numbers outside 0 to 3 are recorded without a device call, so the samplers keep their filters.
  if (mode < 0 || mode > 3) {
    applied_filter = mode;
    return;
  }
  const std::uint32_t mip = config.mip_filter ? FILTER_LINEAR : FILTER_POINT;
  for (std::uint32_t s = 0; s < caps.max_simultaneous_textures; ++s) {
    // Linear filtering is the default, and the modes are exceptions to it: mode 1 makes sampler 0
    // use points, mode 2 makes sampler 1 use points without mipmaps, and mode 3 turns mipmaps off
    // on every sampler.
    std::uint32_t mag = FILTER_LINEAR, min = FILTER_LINEAR, mp = mode == 3 ? FILTER_NONE : mip;
    if (mode == 1 && s == 0) mag = min = mp = FILTER_POINT;
    if (mode == 2 && s == 1) mag = min = FILTER_POINT, mp = FILTER_NONE;
    device->set_sampler_state(s, SS::MagFilter, mag);
    device->set_sampler_state(s, SS::MinFilter, min);
    device->set_sampler_state(s, SS::MipFilter, mp);
  }
  applied_filter = mode;
}

void Renderer::send_cull_mode(std::int32_t face_mode) {
  // Only the low four bits choose culling. Values above 2, including the 15 that a primed face
  // mode of -1 gives, leave the device's cull mode alone.
  const std::int32_t cull = face_mode & 0xF;
  std::uint32_t value = 0;
  // A flip reverses the winding that counts as front, so it exchanges the two culling directions;
  // mode 2 culls nothing and is not affected.
  if (cull == 0) value = front_face_flip ? gfx::CULL_COUNTER_CLOCKWISE : gfx::CULL_CLOCKWISE;
  if (cull == 1) value = front_face_flip ? gfx::CULL_CLOCKWISE : gfx::CULL_COUNTER_CLOCKWISE;
  if (cull == 2) value = gfx::CULL_NONE;
  if (value) device->set_render_state(RS::CullMode, value);
}

void Renderer::apply_face_mode() {
  const std::int32_t mode = requested_face;
  send_cull_mode(mode);
  // The bits above the low four choose the alpha-test reference: 0x102 means no culling and a
  // reference of 128. Whether the test runs at all is up to the blend mode, and other values keep
  // the reference already set.
  switch (mode & ~0xF) {
    case 0:
      device->set_render_state(RS::AlphaRef, 8);
      break;
    case 0x100:
      device->set_render_state(RS::AlphaRef, 128);
      break;
    case 0x200:
      device->set_render_state(RS::AlphaRef, 0);
      break;
    default:
      break;
  }
  applied_face = mode;
}
