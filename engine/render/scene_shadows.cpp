// Two-pass stencil shadows: each shadow-casting light's volumes count into
// the stencil buffer (front faces up, back faces down), then one screen
// quad darkens the receiving pixels whose count shows them inside a volume.
#include <cmath>
#include <cstring>

#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/render/fog.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/sector.h"
#include "engine/render/transform.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"

namespace gfx = platform::gfx;

namespace {

constexpr int TRIANGLE_LIST = 4;
constexpr std::int32_t CULL_CLOCKWISE_FACE = 0x10;
constexpr std::int32_t CULL_COUNTER_CLOCKWISE_FACE = 0x11;
constexpr float POSED_SHADOW_RANGE = 1000.0f;
constexpr float PREBUILT_SHADOW_RANGE = 4096.0f;

void set_state(gfx::RenderState state, std::uint32_t value) {
  renderer.device->set_render_state(state, value);
}

bool can_mask_colour() {
  return (renderer.device->caps().primitive_misc_caps & gfx::PMISCCAP_COLOR_WRITE_ENABLE) != 0;
}

gfx::Matrix device_matrix(const Matrix& m) {
  gfx::Matrix out;
  std::memcpy(out.m.data(), m.m, sizeof m.m);
  return out;
}

Vector translation(const Matrix& m) { return Vector{m(3, 0), m(3, 1), m(3, 2)}; }

float distance(const Vector& a, const Vector& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The two triangles cover the viewport; counter-clockwise on the screen.
void fill_quad(const View3D& view, std::uint32_t colour, Vertex0 (&quad)[6]) {
  const auto x0 = static_cast<float>(view.x0), y0 = static_cast<float>(view.y0);
  // x1 and y1 are the last pixels inside the view, so the far edges lie one further: a view from 0
  // to 799 gives a quad from 0 to 800.
  const auto x1 = static_cast<float>(view.x1 + 1), y1 = static_cast<float>(view.y1 + 1);
  const float corners[6][2] = {{x0, y0}, {x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}, {x1, y1}};
  for (int i = 0; i < 6; ++i) quad[i] = Vertex0{corners[i][0], corners[i][1], 1.0f, 1.0f, colour, 0, 0};
}

bool sector_may_shadow(View3D* view, Sector* sector) {
  return sector->is_renderable() && view->classify_box(sector->box) != View3D::OUTSIDE &&
         view->box_range_margin(sector->box, 2) != 0.0f;
}

// One light: count its volumes into the stencil buffer, then darken what lies inside.
void shadow_one_light(View3D* view, Light* light, Sector** list, std::int32_t count, std::int32_t base,
                      std::uint32_t quad_colour) {
  // The quad of the light before leaves its own comparison and replace operations behind, so the
  // states are set again for counting. StencilPass is set by each volume draw.
  set_state(gfx::RenderState::StencilFunc, gfx::CMP_ALWAYS);
  set_state(gfx::RenderState::StencilZFail, gfx::STENCIL_KEEP);
  set_state(gfx::RenderState::StencilFail, gfx::STENCIL_KEEP);
  set_state(gfx::RenderState::StencilRef, 1);
  set_state(gfx::RenderState::StencilMask, 0xFFFFFFFFu);
  set_state(gfx::RenderState::StencilWriteMask, 0xFFFFFFFFu);
  const bool masked = can_mask_colour();
  if (masked) set_state(gfx::RenderState::ColorWriteEnable, 0);

  // Counts the volumes that hold the eye; the front faces between the viewer and the scene are
  // missing for those, so they add nothing to the stencil.
  std::int32_t inside = 0;
  bool drawn = false;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!sector_may_shadow(view, list[i])) continue;
    std::int32_t k = 0;
    if (list[i]->draw_shadow_volumes(view, light, k)) {
      drawn = true;
      inside += k;
    }
  }
  if (masked) set_state(gfx::RenderState::ColorWriteEnable, 0xF);
  if (!drawn) return;

  Vertex0 quad[6];
  fill_quad(*view, quad_colour, quad);
  renderer.set_blend_mode(13);
  renderer.set_texture_mode(0x20011);
  renderer.set_face_mode(CULL_CLOCKWISE_FACE);  // alpha reference 8
  renderer.set_feature_flags(0);
  renderer.submit_dynamic_vertices(quad, 6);
  renderer.apply_state(false);
  // Trace with base 128: a pixel inside one volume passes its front face only and holds 129, one
  // behind it passes both and holds 128, and only 129 exceeds the reference 128. With the eye
  // inside, the front face is missed: the pixel inside holds 128 and the one behind 127, so the
  // reference drops to 127.
  set_state(gfx::RenderState::StencilRef, static_cast<std::uint32_t>(base - inside));
  set_state(gfx::RenderState::StencilFunc, gfx::CMP_LESS);
  set_state(gfx::RenderState::StencilPass, gfx::STENCIL_REPLACE);
  set_state(gfx::RenderState::StencilFail, gfx::STENCIL_REPLACE);
  set_state(gfx::RenderState::StencilZFail, gfx::STENCIL_REPLACE);
  // The quad lies at depth 1: only pixels where geometry was drawn pass.
  set_state(gfx::RenderState::ZFunc, gfx::CMP_GREATER);
  // Fog would tint the quad; the device's setting is read so that it can be put back as it was.
  const std::uint32_t fog = renderer.device->render_state(gfx::RenderState::FogEnable);
  set_state(gfx::RenderState::FogEnable, 0);
  renderer.draw_primitive(TRIANGLE_LIST, 0, 2);
  set_state(gfx::RenderState::FogEnable, fog);
  set_state(gfx::RenderState::ZFunc, gfx::CMP_LESS_EQUAL);
}

// Steps shared by the scene's and a sector's shadow pass.
std::uint32_t begin_shadow_pass(View3D* view) {
  set_state(gfx::RenderState::StencilEnable, 1);
  for (std::uint32_t stage = 0; stage < 4; ++stage) renderer.device->set_texture(stage, nullptr);
  const std::uint32_t fog_was = view->fog_enabled_;
  view->fog_enabled_ = 0;
  if (view->fog) view->fog->disable();
  return fog_was;
}

void end_shadow_pass(View3D* view, std::uint32_t fog_was) {
  view->fog_enabled_ = fog_was;
  set_state(gfx::RenderState::StencilEnable, 0);
}

// Length of the colour vector: white at 1, 1, 1 gives about 1.73, which draw_light_shadows rounds
// to 2.
float magnitude(const Light& light) {
  const float r = light.colour.r, g = light.colour.g, b = light.colour.b;
  return std::sqrt(r * r + g * g + b * b);
}

bool is_ambient(const Light& light) { return light.type == Light::AMBIENT; }

// Draws the volumes of the posed plane for the light, front then back faces.
bool draw_dynamic_volume(View3D* view, Light* light, Plane& posed, Transform* placement,
                         std::int32_t& inside) {
  // The builder draws in the placement's world matrix, or in the posed
  // plane's own when it took the light into the plane's space.
  Matrix world = placement ? placement->world_matrix() : IDENTITY_MATRIX;
  ShadowVolume volume;
  if (!scene_model_hooks().build_shadow_volume(posed, *view, *light, volume, world)) return false;
  // An empty volume reports false and is not counted in inside, so a light with nothing else to
  // draw skips the quad.
  if (!volume.vertices || !volume.vertex_count || !volume.indices || !volume.triangle_count) return false;
  if (volume.eye_inside) ++inside;
  renderer.set_blend_mode(12);
  renderer.set_texture_mode(1);
  renderer.set_vertex_type(1);
  renderer.apply_state(false);
  renderer.device->set_transform(gfx::TransformKind::World, device_matrix(world));
  // Front faces add one where they pass the depth test, then the same buffers are drawn again with
  // the opposite culling and back faces take one away. Both saturate: with 8 bits and base 128
  // there is room for 127 steps up and 128 down.
  set_state(gfx::RenderState::CullMode, gfx::CULL_CLOCKWISE);
  set_state(gfx::RenderState::StencilPass, gfx::STENCIL_INCR_SAT);
  renderer.submit_dynamic_vertices(1, volume.vertices, volume.vertex_count);
  renderer.submit_dynamic_indices(volume.indices, 3 * volume.triangle_count, 0);
  renderer.draw_indexed_primitive(TRIANGLE_LIST, 0, volume.triangle_count);
  set_state(gfx::RenderState::CullMode, gfx::CULL_COUNTER_CLOCKWISE);
  set_state(gfx::RenderState::StencilPass, gfx::STENCIL_DECR_SAT);
  renderer.draw_indexed_primitive(TRIANGLE_LIST, 0, volume.triangle_count);
  return true;
}

// The model's own volume plane drawn at the actor, front then back faces.
bool draw_prebuilt_volume(View3D* view, Actor& actor) {
  SceneModelHooks& models = scene_model_hooks();
  // The volume plane is only borrowed: unplace_shadow_volume_plane must follow once it is drawn,
  // and the face mode is set before each of the two draws.
  Plane* volume = models.place_shadow_volume_plane(actor);
  if (!volume) return false;
  models.set_plane_face_modes(*volume, CULL_CLOCKWISE_FACE);
  set_state(gfx::RenderState::StencilPass, gfx::STENCIL_INCR_SAT);
  models.render_plane(*volume, *view, 1);
  models.set_plane_face_modes(*volume, CULL_COUNTER_CLOCKWISE_FACE);
  set_state(gfx::RenderState::StencilPass, gfx::STENCIL_DECR_SAT);
  models.render_plane(*volume, *view, 1);
  models.unplace_shadow_volume_plane(actor, *volume);
  return true;
}

}  // namespace

void Scene::draw_shadows(View3D* view, Sector** list, std::int32_t count, std::int32_t stencil_bits) {
  // The middle of the stencil range, 128 for 8 bits and 8 for 4, so that counts can fall as well
  // as rise.
  const std::int32_t base = 1 << (stencil_bits - 1);
  const std::uint32_t fog_was = begin_shadow_pass(view);
  for (std::int32_t i = 0; i < lights_count; ++i) {
    Light* light = lights[i];
    // Scene lights darken with a fixed alpha of 0x80, about half; sector lights get a computed
    // one.
    if (light->casts_shadows() && !is_ambient(*light))
      shadow_one_light(view, light, list, count, base, 0x80000000u);
  }
  // draw_light_shadows begins and ends a pass of its own, so this one closes first.
  end_shadow_pass(view, fog_was);
  for (std::int32_t i = 0; i < count; ++i)
    if (sector_may_shadow(view, list[i]))
      list[i]->draw_light_shadows(view, lights, lights_count, stencil_bits);
}

bool Sector::draw_shadow_volumes(View3D* view, Light* light, std::int32_t& inside) {
  inside = 0;
  if (is_ambient(*light)) return false;
  SceneModelHooks& models = scene_model_hooks();
  const Vector eye = translation(view->camera_matrix());
  const std::uint8_t level = config.shadow_level;
  bool drawn = false;
  for (Actor* a = first_actor_; a; a = a->next_in_sector()) {
    if (!models.actor_may_cast_shadow(*a) || scene_game_hooks().actor_casts_no_shadow(*a)) continue;
    const Sphere sphere = models.actor_bounding_sphere(*a, true);
    // The margin of three radii keeps actors just outside the view, whose shadows may still fall
    // into it.
    if (view->sphere_visible(sphere, 3.0f * sphere.radius) == View3D::OUTSIDE) continue;
    const float d = distance(translation(models.actor_world_matrix(*a)), eye);
    Plane* posed = nullptr;
    Transform* placement = nullptr;
    // At level 2 an actor at distance 800 is posed, one at 1500 falls back to the prebuilt volume
    // and one at 5000 casts none. Levels 3 and 4 ask for the pose at any distance; other levels
    // use the prebuilt volume. A pose without a plane also falls back.
    if ((level == 2 && d <= POSED_SHADOW_RANGE) || level == 3 || level == 4)
      models.pose_actor(*a, &posed, &placement);
    if (posed) {
      if (draw_dynamic_volume(view, light, *posed, placement, inside)) drawn = true;
    } else if (d <= PREBUILT_SHADOW_RANGE && draw_prebuilt_volume(view, *a)) {
      drawn = true;
    }
  }
  // The back-face draws leave the opposite culling set.
  set_state(gfx::RenderState::CullMode, gfx::CULL_CLOCKWISE);
  return drawn;
}

void Sector::draw_light_shadows(View3D* view, Light** scene_lights, std::int32_t scene_light_count,
                                std::int32_t stencil_bits) {
  const std::int32_t base = 1 << (stencil_bits - 1);
  // Sums of colour magnitudes, rounded as they accumulate.
  std::int32_t lit = 0, ambient = 0;
  // Each magnitude is rounded before it is added, so three lights of 0.4 add nothing. Every scene
  // light counts here, casting or not; below, only this sector's casting lights do, at full weight
  // instead of half.
  for (std::int32_t i = 0; i < scene_light_count; ++i)
    (is_ambient(*scene_lights[i]) ? ambient : lit) +=
        static_cast<std::int32_t>(std::lround(magnitude(*scene_lights[i])));
  lit /= 2;
  ambient /= 2;
  for (std::int32_t i = 0; i < light_count; ++i)
    if (lights[i]->casts_shadows())
      (is_ambient(*lights[i]) ? ambient : lit) +=
          static_cast<std::int32_t>(std::lround(magnitude(*lights[i])));

  const std::uint32_t fog_was = begin_shadow_pass(view);
  Sector* self = this;
  for (std::int32_t i = 0; i < light_count; ++i) {
    Light* light = lights[i];
    // lit is the divisor below, so a sum of zero skips the light here.
    if (!light->casts_shadows() || is_ambient(*light) || lit <= 0) continue;
    // Each light counts afresh: the clear removes what the scene's lights or the previous one
    // left.
    renderer.device->clear(gfx::CLEAR_STENCIL, 0, 1.0f, static_cast<std::uint32_t>(base));
    const float s = static_cast<float>(lit), a = static_cast<float>(ambient);
    // The light's share of lit, weakened by the ambient part: magnitude 2 with lit 4 and ambient 4
    // gives 255 * 0.5 * 0.5 + 0.5, cut to 64. Rounding can push the share past 1, as with
    // magnitude 1.4 and lit 1, hence the cap at 255.
    const auto alpha =
        static_cast<std::uint32_t>(255.0f * magnitude(*light) / s * (1.0f - a / (a + s)) + 0.5f);
    shadow_one_light(view, light, &self, 1, base, (alpha > 255 ? 255u : alpha) << 24);
  }
  if (can_mask_colour()) set_state(gfx::RenderState::ColorWriteEnable, 0xF);
  end_shadow_pass(view, fog_was);
}

namespace {

// Stencil bits read from the depth-stencil format itself.
std::int32_t stencil_bits_of_depth_format() {
  if (renderer.depth_format == platform::gfx::Format::D24S8) return 8;
  if (renderer.depth_format == platform::gfx::Format::D24X4S4) return 4;
  // Any other format counts as having no stencil, which switches the shadows off in
  // render_with_shadows.
  return 0;
}

// Receiving pixels are marked with B while the planes draw.
void mark_receivers(std::int32_t base) {
  set_state(gfx::RenderState::StencilEnable, 1);
  set_state(gfx::RenderState::StencilFunc, gfx::CMP_ALWAYS);
  set_state(gfx::RenderState::StencilPass, gfx::STENCIL_REPLACE);
  set_state(gfx::RenderState::StencilZFail, gfx::STENCIL_KEEP);
  set_state(gfx::RenderState::StencilFail, gfx::STENCIL_KEEP);
  set_state(gfx::RenderState::StencilRef, static_cast<std::uint32_t>(base));
  set_state(gfx::RenderState::StencilMask, 0xFFFFFFFFu);
  set_state(gfx::RenderState::StencilWriteMask, 0xFFFFFFFFu);
}

}  // namespace

void Scene::render_with_shadows(View3D* view, Sector** list, std::int32_t count) {
  if (!renderer.device) return;
  const std::int32_t bits = stencil_bits_of_depth_format();
  const bool shadows = shadows_enabled() && bits > 3;
  if (shadows) {
    // Pixels no plane covers start at 0, below the base that mark_receivers writes.
    renderer.device->clear(gfx::CLEAR_STENCIL, 0, 1.0f, 0);
    mark_receivers(1 << (bits - 1));
  }
  for (std::int32_t i = 0; i < count; ++i) list[i]->render_lit_planes(view);
  // Needs all planes drawn first, for their marks and depths. It also turns off the stencil test
  // that mark_receivers turned on.
  if (shadows) draw_shadows(view, list, count, bits);
}

void Sector::render_lit_planes(View3D* view) {
  for (std::int32_t i = 0; i < light_count; ++i)
    if (lights[i]->is_active()) lights[i]->turn_on();
  // With a render order the plane is left to that order and not drawn here.
  if (!view->render_order && plane && scene_model_hooks().plane_has_geometry(*plane))
    scene_model_hooks().render_plane(*plane, *view, 1);
  for (std::int32_t i = light_count - 1; i >= 0; --i)
    if (lights[i]->is_active()) lights[i]->turn_off();
}

void Sector::draw_planes_with_shadows(View3D* view, Plane* drawn) {
  // The scene supplies the lights whose sums weigh the shadow's alpha, so a sector outside a scene
  // draws nothing, not even the plane.
  if (!renderer.device || !scene) return;
  const std::int32_t bits = renderer.stencil_bits;
  // With 3 bits or fewer the plane still draws, only without shadows.
  if (bits > 3) mark_receivers(1 << (bits - 1));
  if (drawn && scene_model_hooks().plane_has_geometry(*drawn)) scene_model_hooks().render_plane(*drawn, *view, 1);
  if (bits > 3) draw_light_shadows(view, scene->lights, scene->lights_count, bits);
}
