/*
 * Grows grass patches around the zoo view's camera and bends them in a simulated wind. The
 * process() pass drives it: a changed view or a pending count leads to rebuild_around(), which
 * keeps the patches still wanted, deletes the others and adds new ones. Then the wind moves one
 * shared sway vector, and each actor's bone takes it over. A pass for another zoo first lets go of
 * the old patches and sector.
 */
#include "game/zoo/dynamic_grass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/matrix_math.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/vector_math.h"
#include "engine/render/view3d.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

DynamicGrass dynamic_grass;

namespace {

// Cells are 32 units wide, so a patch of 3 spans 96 and its middle lies 48 from its first corner.
constexpr float PATCH_CENTRE = 48.0f;
// The patch's half diagonal is about 68 units, so this sphere covers the whole square with room to
// spare.
constexpr float VISIBLE_RADIUS = 96.0f;
constexpr float MAX_WIND_STEP = 0.05f;
constexpr float SWAY_LIMIT = 10.0f;
constexpr float DAMPING = -0.15f;
constexpr float SPRING = -4.38f;
// Below zero the gust timer measures the calm; once it falls under this value the next gust is
// drawn.
constexpr float GUST_REST = -10.0f;
// The grass sector's height range, world units.
constexpr float SECTOR_FLOOR = -40.0f;
constexpr float SECTOR_TOP = 496.0f;

}  // namespace

// --- switches ---

void DynamicGrass::reset() {
  set_density(config.grass_density);
  set_enabled(config.grass_on);
  // The grass starts fully bent, so the spring (10 * -4.38 = -43.8) sets it swinging before any
  // gust blows.
  sway = Vector{SWAY_LIMIT, 0.0f, 0.0f};
  sway_velocity = gust = Vector{};
  gust_timer = 0.0f;
}

void DynamicGrass::set_enabled(std::uint8_t on) {
  enabled = on;
  if (on == 1)
    bump_generation(1);
  else
    release_sector();
}

// --- patches and the sector ---

void DynamicGrass::create_sector() {
  Scene* scene = zoo ? zoo->scene : nullptr;
  if (scene == nullptr) return;
  BoundingBox box;
  box.min = Vector{0.0f, 0.0f, SECTOR_FLOOR};
  // Cells become world units here: a map 100 cells wide reaches to 3200.
  box.max = Vector{32.0f * static_cast<float>(zoo->width), 32.0f * static_cast<float>(zoo->height), SECTOR_TOP};
  sector = scene->add_sector();
  sector->init(box, 0);
}

void DynamicGrass::release_sector() {
  // The patches go first, because releasing them takes their actors out of the sector removed
  // next.
  remove_all_patches();
  if (sector && sector->scene) sector->scene->remove_sector(sector);
  sector = nullptr;
}

void DynamicGrass::remove_patch(std::int32_t i) {
  GrassPatch* p = patches.get(i);
  if (p == nullptr) return;
  // The destructor releases the patch's actors; the list holds plain pointers, so the slot is
  // emptied separately.
  delete p;
  patches.remove(i);
}

void DynamicGrass::remove_all_patches() {
  for (std::int32_t i = patches.size(); i >= 1; --i) remove_patch(i);
  patches.clear();
}

void DynamicGrass::remove_patches_in(int x1, int y1, int x2, int y2) {
  for (std::int32_t i = patches.size(); i >= 1; --i) {
    const GrassPatch* p = patches.get(i);
    // Both corners are cells of the patch: one at x = 3 spans cells 3 to 5.
    if (p && Util::rects_overlap(p->x, p->y, p->x + PATCH_CELLS - 1, p->y + PATCH_CELLS - 1, x1, y1, x2, y2))
      remove_patch(i);
  }
}

std::int32_t DynamicGrass::live_patch_count() const {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= patches.size(); ++i) n += patches.get(i) ? 1 : 0;
  return n;
}

// --- the pass ---

void DynamicGrass::process() {
  // Written as a negated comparison, the test also stops the pass for a NaN distance.
  if (!enabled || !(distance > 0.0f)) return;
  Zoo* shown = zoo_view.current_zoo();
  if (shown == nullptr) return;
  if (shown != zoo) {
    release_sector();
    zoo = shown;
    // The count is taken up a few lines below, so the new zoo gets its grass in this same pass.
    bump_generation(1);
  }
  View3D* view = zoo_view.view;
  bool rebuild = false;
  if (pending_rebuilds > 0) {
    --pending_rebuilds;
    rebuild = true;
  }
  if (view && view->changed) {
    view->changed = 0;
    rebuild = true;
  }
  Vector camera;
  if (view && view->camera) matrix_get_translation(camera, view->camera_matrix());
  if (rebuild) {
    // At a distance of 768 the grass goes once the camera is higher than 768 + 448 = 1216.
    if (camera.z - distance > MAX_CAMERA_HEIGHT) {
      remove_all_patches();
      return;
    }
    rebuild_around(camera);
  }
  // The step must be above zero because step_wind() divides by it; a tick without game time leaves
  // the wind as it stands. The cap keeps a slow frame from throwing the spring too far.
  if (app.game_elapsed_ms != 0)
    step_wind(std::min(static_cast<float>(app.game_elapsed_ms) * 0.001f, MAX_WIND_STEP));
  for (std::int32_t i = patches.size(); i >= 1; --i) {
    GrassPatch* p = patches.get(i);
    if (p == nullptr) continue;
    for (int a = 0; a < p->actor_count; ++a) {
      if (p->actors[a] == nullptr) continue;
      // Fading follows the rebuild, so patches added just now get their alpha in the same pass.
      if (rebuild) apply_fade(*p->actors[a], *p, camera);
      apply_sway(*p->actors[a]);
    }
  }
}

bool DynamicGrass::patch_visible(int x, int y, View3D* view) const {
  if (view == nullptr) return true;
  // A patch at cell 6 has its centre at 6 * 32 + 48 = 240.
  const Sphere s{Vector{32.0f * static_cast<float>(x) + PATCH_CENTRE, 32.0f * static_cast<float>(y) + PATCH_CENTRE,
                        zoo->max_corner_z(x, y, x, y)},
                 VISIBLE_RADIUS};
  return view->sphere_visible(s, 0.0f) != View3D::OUTSIDE;
}

// Compares a grid of wanted places with the listed patches. A patch on a place marked 1 stays and
// turns the mark to 2; a patch outside the grid, out of sight or on a place already taken is
// removed. The places still marked 1 are then built, so standing patches keep their actors.
void DynamicGrass::rebuild_around(const Vector& camera) {
  if (zoo == nullptr) return;
  View3D* view = zoo_view.view;
  // The candidate cells: multiples of 3 within the distance, inside the map.
  const auto first = [](float v) { return std::max(0, (static_cast<int>(v) + PATCH_CELLS - 1) / PATCH_CELLS); };
  // Rounds up to whole patches: camera 1000 less 768 is 232, cell 7, which gives column 3 and
  // first cell 9.
  const int x0 = first((camera.x - distance) / 32.0f), y0 = first((camera.y - distance) / 32.0f);
  // Rounds down, and the whole patch must fit: at width 100 the last column is 97 / 3 = 32, cells
  // 96 to 98.
  const int x1 = std::min(static_cast<int>((camera.x + distance) / 32.0f), zoo->width - PATCH_CELLS) / PATCH_CELLS;
  const int y1 = std::min(static_cast<int>((camera.y + distance) / 32.0f), zoo->height - PATCH_CELLS) / PATCH_CELLS;
  // Clamped at zero, since a camera far off the map puts the last column before the first.
  const int columns = std::max(0, x1 - x0 + 1), rows = std::max(0, y1 - y0 + 1);
  // 1 for a visible candidate, 2 once a listed patch holds it.
  std::vector<std::uint8_t> marks(std::size_t(columns) * std::size_t(rows), 0);
  bool any = false;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (patch_visible((x0 + c) * PATCH_CELLS, (y0 + r) * PATCH_CELLS, view)) {
        marks[std::size_t(r) * std::size_t(columns) + std::size_t(c)] = 1;
        any = true;
      }
  if (!any) {
    remove_all_patches();
    return;
  }
  for (std::int32_t i = patches.size(); i >= 1; --i) {
    const GrassPatch* p = patches.get(i);
    if (p == nullptr) continue;
    const int c = p->x / PATCH_CELLS - x0, r = p->y / PATCH_CELLS - y0;
    std::uint8_t* mark = c >= 0 && c < columns && r >= 0 && r < rows
                             ? &marks[std::size_t(r) * std::size_t(columns) + std::size_t(c)]
                             : nullptr;
    if (mark && *mark == 1)
      *mark = 2;
    else
      remove_patch(i);
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (marks[std::size_t(r) * std::size_t(columns) + std::size_t(c)] == 1)
        add_patch((x0 + c) * PATCH_CELLS, (y0 + r) * PATCH_CELLS);
}

// --- fade and wind ---

std::uint8_t DynamicGrass::fade_alpha(float d) const {
  // Alpha falls over the last quarter of the distance: with 768 the band runs from 576 to 768, and
  // 672 gives 127.
  const float near = 0.75f * distance, far = distance;
  if (!(far > near)) return 255;
  d = Util::clamp_float(d, near, far);
  return static_cast<std::uint8_t>((1.0f - (d - near) / (far - near)) * 255.0f);
}

void DynamicGrass::apply_fade(Actor& actor, const GrassPatch& p, const Vector& camera) {
  const float near = 0.75f * distance, far = distance;
  float d = actor.camera_distance;
  // Outside the band a stored distance already settles the alpha as 255 or 0, so only zero or a
  // value inside the band is measured again.
  if (d == 0.0f || (d > near && d < far)) {
    Vector from = actor.get_position();
    // A merged actor stands for the whole patch, so its distance is taken from the patch's middle
    // at ground height.
    if (p.flags & GrassPatch::MERGED) {
      const float cx = 32.0f * static_cast<float>(p.x) + PATCH_CENTRE;
      const float cy = 32.0f * static_cast<float>(p.y) + PATCH_CENTRE;
      from = Vector{cx, cy, zoo->ground_height(cx, cy)};
    }
    vector_subtract(from, from, camera);
    d = length(from);
  }
  const std::uint8_t alpha = fade_alpha(d);
  if (alpha == 255) {
    actor.set_translucent(false);
    actor.opaque = 1;
    return;
  }
  actor.set_translucent(true);
  actor.set_color(Color{255, 255, 255, alpha});
  actor.opaque = 0;
  if (actor.plane)
    for (std::int32_t m = 0; m < actor.plane->material_count; ++m)
      actor.plane->materials[std::size_t(m)].side_mode &= ~0xF00u;
}

void DynamicGrass::apply_sway(Actor& actor) {
  Transform* bone = actor.plane ? actor.plane->get_bone(1) : nullptr;
  if (bone == nullptr) return;
  // Sets the translation instead of adding to it, so repeated passes do not pile up the bend.
  matrix_set_translation(bone->local, sway);
  bone->invalidate();
}

// Moves the sway by the last step's velocity, then works out the new velocity from spring, damping
// and gust for the next step.
void DynamicGrass::step_wind(float dt) {
  vector_add_to(sway, Vector{sway_velocity.x * dt, sway_velocity.y * dt, sway_velocity.z * dt});
  // Only the length is cut and the direction stays: (12, 9) has length 15 and becomes (8, 6).
  if (length_sq(sway) > SWAY_LIMIT * SWAY_LIMIT) {
    vector_normalize(sway);
    vector_scale_by(sway, SWAY_LIMIT);
  }
  Vector acceleration;
  vector_scale(acceleration, sway_velocity, DAMPING);
  vector_add_to(acceleration, Vector{sway.x * SPRING, sway.y * SPRING, sway.z * SPRING});
  if (gust_timer > 0.0f) {
    const float s = std::min(gust_timer, dt);
    gust_timer -= s;
    // A gust ending within the step pushes only for its share: with 0.01 s left of a 0.05 s step,
    // a fifth.
    vector_add_to(acceleration, Vector{gust.x * (s / dt), gust.y * (s / dt), gust.z * (s / dt)});
  } else if (gust_timer >= GUST_REST) {
    // Falls by about 2.5 times the elapsed time on average, so a calm lasts roughly four seconds.
    gust_timer -= util.random_float_range(0.0f, dt + 0.001f) * 5.0f;
  } else {
    const bool strong = util.random(10) < 3;
    // Strong gusts push harder but blow for a shorter time than the others.
    const float m = strong ? util.random_float_range(20.0f, 30.0f) : util.random_float_range(15.0f, 25.0f);
    const float a = util.random_float_range(0.0f, 6.2831855f);
    gust = Vector{std::cos(a) * m, std::sin(a) * m, 0.0f};
    gust_timer = strong ? util.random_float_range(5.0f, 10.0f) : util.random_float_range(10.0f, 15.0f);
  }
  vector_add_to(sway_velocity, Vector{acceleration.x * dt, acceleration.y * dt, acceleration.z * dt});
}
