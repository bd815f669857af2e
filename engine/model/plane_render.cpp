// Drawing a plane for a view in one pass: pass 1 the materials of alpha
// mode 1, pass 2 those of alpha mode 2, one run of elements per material.
// Static planes draw from their own buffers, dynamic ones through the
// renderer's dynamic buffers.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/error_reporter.h"
#include "engine/model/plane.h"
#include "engine/model/water_body.h"
#include "engine/render/fog.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/texture.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"

namespace gfx = platform::gfx;
using RS = gfx::RenderState;
using TSS = gfx::TextureStageState;

namespace {

gfx::Matrix device_matrix(const Matrix& m) {
  gfx::Matrix d;
  for (int i = 0; i < 16; ++i) d.m[std::size_t(i)] = m.m[i];
  return d;
}

bool device_blends_two_matrices() { return renderer.caps.max_vertex_blend_matrices >= 2; }

// Puts a texture into a material slot without stamping it as used this frame,
// and drops the reference the load took.
void put_loaded_texture(Material& material, int slot, Texture* texture) {
  const std::int32_t stamp = texture_manager.cache_stamp;
  // cache_stamp is one value for the whole manager, so it is lowered only around set_texture and
  // put back before anything else uses it.
  texture_manager.cache_stamp = -5000;
  material.set_texture(slot, texture);
  texture_manager.cache_stamp = stamp;
  texture_manager.release(texture);
}

// The decimal number after `base` inside `name` (0 when `base` is not in it).
std::int32_t frame_number_after(const char* name, const char* base) {
  // The search ignores case and tries each position, so a path may precede the base: base "Flame"
  // in "fx/flame12.dds" gives 12, as atoi stops at the first character that is not a digit. A base
  // with no digits after it also gives 0.
  const std::size_t n = std::strlen(base);
  for (const char* at = name; *at; ++at)
    if (strncasecmp(at, base, n) == 0) return std::atoi(at + n);
  return 0;
}

}  // namespace

// Returns the exclusive end of the stretch of elements from first that share its material; callers
// step from run to run with it. The argument must be below the element count, since its material
// is read before any check. A plane with at most one material is a single run, whatever numbers
// its elements hold.
std::int32_t Plane::material_run_end(std::int32_t first) const {
  const Plane& g = element_lists();
  const std::int32_t count = g.element_count;
  const std::uint16_t m = g.element_materials[std::size_t(first)];
  if (count <= 1 || material_count <= 1) return count;
  if (!g.run_ends.empty() && m < g.run_ends.size()) {
    // The table has one end per material, which fits only one run of it. For materials 0 0 1 1 0
    // with an end of 2 stored for material 0, the run at element 4 fails the check and the scan
    // finds 5.
    const std::int32_t end = g.run_ends[m];
    // A table that does not move forward would stall the walk; scan instead.
    if (end > first && end <= count) return end;
  }
  std::int32_t end = first + 1;
  while (end < count && g.element_materials[std::size_t(end)] == m) ++end;
  return end;
}

// Gives the lowest and highest vertex of the material's elements, both inclusive, from pairs in
// vertex_ranges: material 3 reads entries 6 and 7. Without a pair the whole vertex array is the
// range.
void Plane::material_run_range(std::uint16_t m, std::int32_t& low, std::int32_t& high) const {
  const Plane& g = element_lists();
  if (std::size_t(m) * 2 + 1 < g.vertex_ranges.size()) {
    low = g.vertex_ranges[std::size_t(m) * 2];
    high = g.vertex_ranges[std::size_t(m) * 2 + 1];
    return;
  }
  low = 0;
  high = g.vertex_count - 1;
}

void Plane::animate_texture(Material& material) {
  const std::int32_t mode = mode_value(material.blend_mode);
  // The low 16 bits are the effect's number and the next 8 its level: 0x00020005 is effect 5,
  // level 2.
  const std::int32_t number = mode & 0xFFFF, level = (mode >> 16) & 0xFF;
  if (!texture_effect_res.valid_number(number)) return;
  const TextureEffect& effect = texture_effect_res.get(number);
  if (level >= effect.level_count || level >= TextureEffect::LEVELS) return;
  const std::int32_t stages = std::min<std::int32_t>(effect.stage_count[level], TextureEffect::STAGES);
  const std::uint32_t now = app.game_time_ms;
  for (std::int32_t k = 0; k < stages; ++k) {
    const std::int32_t frames = effect.frame_count[level][k];
    if (frames < 2) continue;
    const char* base = effect.texture_name[level][k];
    const std::string first = std::string(base) + "1";
    // The texture's own name is the record of the current frame, so no frame counter is kept. An
    // empty slot counts as frame 1.
    const char* current = material.textures[k] ? material.textures[k]->name() : first.c_str();
    const float interval = effect.frame_interval[level][k];
    const float elapsed = float(now - material.frame_times[k]);
    if (elapsed < interval) continue;
    const std::int32_t n = frame_number_after(current, base);
    // Frames are numbered from 1. With four of them, 1, 2 and 3 lead to 2, 3 and 4, and 4 leads to
    // 5 % 4 = 1; without the first case 3 would give 4 % 4 = 0, a frame outside the numbering.
    const std::int32_t next = n + 1 == frames ? n + 1 : (n + 1) % frames;
    // A frame that is not loaded is held back for ten intervals, capped at 500 ms: an interval of
    // 20 ms makes it wait 200.
    const std::string name = std::string(base) + std::to_string(next);
    // A frame not loaded yet waits longer, so loading does not stall every frame.
    if (!texture_manager.find(name.c_str()) && elapsed < std::min(interval * 10.0f, 500.0f)) continue;
    const std::int32_t kind = texture_mode == TEXTURE_MODE_ANIMATED ? TextureManager::LOAD_BUMP
                                                                    : TextureManager::LOAD_2D;
    put_loaded_texture(material, k, texture_manager.load(name.c_str(), kind));
    material.frame_times[k] = now;
  }
}

// Loads a lake texture only when the water's current frame differs from the one last shown, which
// is remembered in the WaterBody and not in the material. The cast has no check of its own, so the
// owner must be a WaterBody; draw_material_run tests the plane's kind first.
void Plane::show_lake_frame(Material& material) {
  auto* water = static_cast<WaterBody*>(owner);
  if (water == nullptr || water->frame_count == 0) return;
  const std::uint16_t frame = water->frame_for_now();
  if (frame == water->shown_frame()) return;
  const std::string name = "lake" + std::to_string(frame);
  put_loaded_texture(material, 0, texture_manager.load(name.c_str(), TextureManager::LOAD_BUMP));
  water->shown = std::uint16_t(frame);
}

// Sends the bones' world matrices to the shader in batches, since rows has room for BATCH bones.
// Each bone takes three registers of four floats, so bone 10 starts at register offset 30. The
// last batch may be shorter.
void upload_bone_matrices(const ShaderVariant* variant, Transform* bones, std::int32_t count) {
  if (!variant || !renderer.shader || !bones || renderer.shader->bone_limit() == 0) return;
  constexpr std::int32_t BATCH = Shader::BONES_VS2;
  float rows[BATCH * 12];
  for (std::int32_t b = 0; b < count; b += BATCH) {
    const std::int32_t n = std::min(BATCH, count - b);
    for (std::int32_t i = 0; i < n; ++i) {
      // The fourth column is left out: it is 0, 0, 0, 1 in a matrix without projection.
      const Matrix& w = bones[b + i].world_matrix();
      // The first three rows of the transposed matrix: its first three columns.
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) rows[i * 12 + r * 4 + c] = w.m[c * 4 + r];
    }
    renderer.shader->set_constant(variant, Shader::HARDWARE_BONE_MATRIX, rows, std::uint32_t(n * 3),
                                  std::uint32_t(b * 3));
  }
}

void Plane::set_material_states(View3D& view, Material& material) {
  gfx::Device& device = *renderer.device;
  device.set_material(material.to_d3d_material());
  // Empty slots are set to null too, so that a texture of the previous material does not stay
  // bound.
  for (int s = 0; s < Material::TEXTURE_SLOTS; ++s) {
    Texture* t = material.textures[s];
    device.set_texture(std::uint32_t(s), t ? t->base_texture() : nullptr);
  }
  renderer.set_blend_mode(material.stage_mode);
  renderer.set_texture_mode(material.blend_mode);
  renderer.set_filter_mode(std::int32_t(material.filter_mode));
  if (translucent) {
    const Color tint = Color::from_argb(material.tint);
    // Each channel is a product scaled back to 0..255: 128 with 128 gives 16384 / 255 = 64, and
    // 255 leaves the other value unchanged.
    const Color mixed{std::uint8_t(color.r * tint.r / 255), std::uint8_t(color.g * tint.g / 255),
                      std::uint8_t(color.b * tint.b / 255), std::uint8_t(color.a * tint.a / 255)};
    renderer.set_tint_colour(mixed.to_argb());
  }
  renderer.set_feature_flags(std::int32_t(shader_flags() | view.fog_shader_flags()));
  renderer.set_face_mode(std::int32_t(material.side_mode));
  if (renderer.shader) renderer.shader->scattering.extinction_scale = 1.0f;
}

// Each element occupies three indices whatever its type, so element 4 starts at index 12 for
// triangles and lines alike.
void Plane::draw_run(std::int32_t first, std::int32_t end, std::int32_t low, std::int32_t high) {
  const Plane& g = geometry();
  const std::uint32_t length = std::uint32_t(end - first);
  if (!dynamic) {
    renderer.device->draw_indexed_primitive(gfx::PrimitiveType::TriangleList, 0, std::uint32_t(low),
                                            std::uint32_t(high - low + 1), std::uint32_t(first * 3), length);
    // The draw above goes to the device directly, so it is counted here; the other branches draw
    // through the renderer.
    renderer.count_draw(4, length);
    return;
  }
  if (!g.has_lines) {
    renderer.draw_indexed_primitive(4, std::uint32_t(first * 3), length);
    return;
  }
  std::int32_t e = first;
  while (e < end) {
    const std::int32_t type = element_primitive_type(g.elements.data(), e);
    std::int32_t group_end = e + 1;
    while (group_end < end && element_primitive_type(g.elements.data(), group_end) == type) ++group_end;
    if (type == 4) {
      renderer.draw_indexed_primitive(4, std::uint32_t(e * 3), std::uint32_t(group_end - e));
    } else if (type == 2) {
      // A line fills two of its three index places, so neighbouring lines do not form one
      // continuous list and are drawn singly.
      for (std::int32_t i = e; i < group_end; ++i) renderer.draw_indexed_primitive(2, std::uint32_t(i * 3), 1);
    } else {
      std::int32_t i = e;
      while (i < group_end) {
        // Points whose first indices rise by one share a draw: 5, 6, 7, 9 become three vertices
        // from 5 and one from 9.
        std::int32_t stretch = i + 1;
        while (stretch < group_end && g.element(stretch)[0] == g.element(stretch - 1)[0] + 1) ++stretch;
        renderer.draw_primitive(1, g.element(i)[0], std::uint32_t(stretch - i));
        i = stretch;
      }
    }
    e = group_end;
  }
}

// Makes the plane's vertices and indices current for draw_run; false means it cannot be drawn. A
// static plane's own buffers win over those of the plane whose geometry it uses. A dynamic plane
// is submitted whole, so it must fit the renderer's buffers and is refused before anything is
// sent.
bool Plane::bind_geometry() {
  Plane& g = geometry();
  if (!dynamic) {
    const auto& vb = vertex_buffer ? vertex_buffer : g.vertex_buffer;
    const auto& ib = index_buffer ? index_buffer : g.index_buffer;
    if (!vb || !ib) return false;
    gfx::Result r = renderer.device->set_stream_source(vb, 0, vertex_size());
    if (!gfx::succeeded(r)) error_reporter.fatal("Cannot set vertex buffer (%s)", Renderer::error_name(r));
    r = renderer.device->set_indices(ib);
    if (!gfx::succeeded(r)) error_reporter.fatal("Cannot set index buffer (%s)", Renderer::error_name(r));
    renderer.set_vertex_type(vertex_type);
    return true;
  }
  if (g.vertex_count > std::int32_t(Renderer::DYNAMIC_VERTICES) ||
      std::int64_t(g.element_count) * 3 > std::int64_t(Renderer::DYNAMIC_INDICES))
    return false;
  renderer.set_vertex_type(vertex_type);
  renderer.submit_dynamic_vertices(vertex_type, g.vertices.data(), std::uint32_t(g.vertex_count));
  renderer.submit_dynamic_indices(element_lists().elements.data(), std::uint32_t(g.element_count * 3), 0);
  return true;
}

// A particle system's plane and the like: dynamic, one level, nothing of
// pass 1 and something of pass 2. Preparing it in pass 1 would draw nothing,
// and pass 2 prepares it the same way (the steps done only in pass 1,
// tangents and emboss offsets, are not for such a plane).
bool Plane::only_second_pass() const {
  return dynamic && lod_count == 0 && !dot3_mode && texture_mode != TEXTURE_MODE_EMBOSS && material_count > 0 &&
         !has_pass(1) && has_pass(2);
}

// True means this plane is to be drawn itself. On false, a non-null lod_plane is to be drawn in
// its place, and null means nothing to draw in this pass. A level that yields no plane, or this
// one, falls back to drawing this plane.
bool Plane::prepare_render(View3D& view, std::int32_t pass, Plane*& lod_plane) {
  lod_plane = nullptr;
  if (pass == 2 && opaque_state == 1) return false;
  if (lod_count > 0) {
    std::int32_t level = lod_level_for_view(view);
    if (level > 0) {
      lod_plane = get_lod(level, true);
      if (lod_plane != nullptr && lod_plane != this) return false;
      lod_plane = nullptr;
    }
  }
  update_buffers();
  if (pass == 1 && dot3_mode && !tangents_done) {
    tangents_done = 1;
    compute_tangent_frames();
  }
  if (pass == 1 && texture_mode == TEXTURE_MODE_EMBOSS && view.scene) update_emboss_offsets(*view.scene);
  return has_pass(pass);
}

void Plane::render(View3D& view, std::int32_t pass) {
  if (!renderer.device) return;
  if (pass == 2 && opaque_state == 1) return;
  if (strips_in_use) {
    // Drawing uses the element list; the missing buffer is rebuilt from it.
    strips_in_use = 0;
    index_buffer.reset();
  }
  if (pass == 1 && only_second_pass()) return;
  Plane* lod_plane = nullptr;
  if (!prepare_render(view, pass, lod_plane)) {
    if (lod_plane) lod_plane->render(view, pass);
    return;
  }
  const Plane& g = geometry();
  if (g.element_count <= 0 || g.vertex_count <= 0) return;
  gfx::Device& device = *renderer.device;
  const bool blend = vertex_type == 9 && bone_count >= 2 && bones && device_blends_two_matrices();
  device.set_transform(gfx::TransformKind::World, device_matrix(world_matrix()));
  if (blend) {
    device.set_transform(gfx::TransformKind::World1, device_matrix(bones[1].world_matrix()));
    device.set_render_state(RS::VertexBlend, 1);
  }
  if (!bind_geometry()) return;
  // Shadow receivers are drawn with the highest stencil bit as reference: 8 bits give 1 << 7 =
  // 128. Other planes use 0.
  const std::int32_t shadow_level = renderer.stencil_bits;
  if (shadow_level >= 4 && view.scene && view.scene->shadows_enabled())
    device.set_render_state(RS::StencilRef, receives_shadows() ? 1u << (shadow_level - 1) : 0u);
  view.enable_clip_planes();

  // Elements may carry a material number beyond the list; they draw with one default material,
  // made only when first needed.
  std::optional<Material> fallback;
  const Plane& lists = element_lists();
  for (std::int32_t u = 0; u < g.element_count;) {
    const std::uint16_t m = lists.element_materials[std::size_t(u)];
    const std::int32_t end = material_run_end(u);
    Material* material = nullptr;
    if (m < material_count) {
      material = &materials[m];
    } else {
      if (!fallback) fallback.emplace();
      material = &*fallback;
    }
    if (material->alpha_mode == std::uint32_t(pass)) draw_material_run(view, *material, m, u, end);
    u = end;
  }
  if (blend) device.set_render_state(RS::VertexBlend, 0);
}

void Plane::draw_material_run(View3D& view, Material& material, std::uint16_t m, std::int32_t first,
                              std::int32_t end) {
  gfx::Device& device = *renderer.device;
  set_material_states(view, material);
  const std::int32_t mode = mode_value(material.blend_mode);
  const bool effect = Renderer::is_texture_effect(mode);
  if (effect)
    animate_texture(material);
  else if (kind == KIND_WATER)
    show_lake_frame(material);
  if (effect && texture_mode == TEXTURE_MODE_ANIMATED) {
    Vector p;
    point_transform(p, mode2_point, view.inverse_camera_matrix());
    renderer.mode2_point[0] = p.x;
    renderer.mode2_point[1] = -p.y;
    renderer.mode2_point[2] = p.z;
  }
  // Has to follow the state choices above and precede the fog and bone steps, which read its flags
  // and variant.
  const ShaderVariant* variant = renderer.apply_state(effect);
  if (renderer.applied_feature_flags() & 0xE)
    view.apply_fog(renderer.fog_stage());
  else if (view.fog)
    view.fog->disable();
  std::int32_t reflection_stage = -1;
  // reflection_stages is indexed by material number, so the default material, whose number is past
  // the end, never reflects.
  if (config.reflection_quality == 2 && material.reflection_amount > 0.0f && m < material_count)
    reflection_stage = reflection_stages[m];
  if (reflection_stage >= 0) {
    const auto s = std::uint32_t(reflection_stage);
    // The coordinates are the camera-space position sent through the material's matrix and then
    // divided by its third component, the form render_reflection_texture builds.
    if (s <= 7) device.set_transform(gfx::texture_transform(reflection_stage), device_matrix(reflection_matrices[m]));
    device.set_texture_stage_state(s, TSS::TextureTransformFlags, gfx::TTF_COUNT3 | gfx::TTF_PROJECTED);
    device.set_texture_stage_state(s, TSS::TexCoordIndex, s | gfx::TCI_CAMERA_SPACE_POSITION);
  }
  if (vertex_type == Shader::SKINNED_TYPE) upload_bone_matrices(variant, bones, bone_count);
  std::int32_t low = 0, high = 0;
  material_run_range(m, low, high);
  draw_run(first, end, low, high);
  if (reflection_stage >= 0) {
    const auto s = std::uint32_t(reflection_stage);
    // Put back to plain coordinates, or the next draw using this stage would inherit the
    // projection.
    device.set_texture_stage_state(s, TSS::TextureTransformFlags, gfx::TTF_DISABLE);
    device.set_texture_stage_state(s, TSS::TexCoordIndex, s);
  }
}
