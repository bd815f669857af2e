// The free-game setup's 3-D scene: the chosen entrance with its four
// turnstile pieces, two wall segments with their posts on each side and the
// chosen ground, in a scene and view of their own drawn after the panels.
// On the special tab the chosen map's picture covers it.
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/material.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/bounding_box.h"
#include "engine/render/camera_state.h"
#include "engine/render/light.h"
#include "engine/render/screen_layout.h"
#include "engine/render/sector.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "engine/ui/view2d.h"
#include "game/data/terrain_res.h"
#include "game/objects/game_object.h"
#include "game/objects/item_res.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/kit/preview_quads.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/setup/free_game_places.h"
#include "game/zoo/ground_tiles.h"

namespace {

// World units along one side of a cell. Footprints and ground repeats are counted in cells and
// multiplied by this to get positions.
constexpr float CELL = 32.0f;
constexpr float WALL_CELLS = 8.0f;  // an eight-cell segment
constexpr float NEAR_PLANE = 8.0f, FAR_PLANE = 16392.0f;
constexpr float SUN_HEADING = 0.0872665f, SUN_PITCH = 0.4363323f;  // 5 and 25 degrees
constexpr std::uint32_t GROUND_COLOUR = 0xFFF0F0F0u;              // (240, 240, 240), opaque
constexpr std::int32_t QUARTER_TURN = 2;                           // compass direction 2
constexpr int PIECES = 4;
constexpr float PIECE_STEP = 64.0f;

// The box starts as one corner point and is grown to take in the opposite one. The scene and its
// sector are both given this same box.
BoundingBox preview_bounds() {
  BoundingBox box;
  box.set_point({-10.0f, -10.0f, -1000.0f});
  box.add_point({50000.0f, 50000.0f, 3000.0f});
  return box;
}

// Returns the light before invalidate() has been called on it: the caller first sets whatever else
// it needs, such as heading and pitch, and then calls invalidate() itself.
Light* add_white_light(Scene& scene, std::int32_t type) {
  Light* light = scene.add_light();
  light->set_type(type);
  light->intensity = 1.0f;
  light->colour.set_rgb(255, 255, 255);
  light->colour.a = 255;
  return light;
}

// Type numbers run from 1 to item_res.count() inclusive, so 0 and negative numbers count as no
// type.
bool valid_type(std::int32_t type) { return type >= 1 && type <= item_res.count(); }

// The larger side of the entrance's footprint in cells; 0 without an entrance.
float entrance_cells(std::int32_t type) {
  // The 0 is a usable answer: update_wall_preview() then lays out the two sides as if the entrance
  // had no width.
  if (!valid_type(type)) return 0.0f;
  const ItemType& t = item_res[static_cast<int>(type)];
  return static_cast<float>(t.width > t.depth ? t.width : t.depth);
}

// A bare object whose actor shows the model, in the preview's sector; null without a model.
GameObject* new_preview_object(Scene& scene, Sector* sector, Model* model, std::int32_t kind, int entry) {
  if (!model) return nullptr;
  auto* object = new GameObject;
  object->init();
  ActorDesc desc;
  desc.clear();
  desc.object = object;
  desc.owner = object;
  desc.sector = sector;
  desc.scene = &scene;
  desc.model = model;
  desc.kind = kind;
  object->actor = actor_pool.create_actor(desc);
  // Callers use object->actor unchecked once they have an object, so an object that got no actor
  // is deleted here and reported as null.
  if (!object->actor) {
    delete object;
    return nullptr;
  }
  paint_plain_materials(object->actor->plane);
  if (!model->is_static()) play_preview_idle(*object->actor, entry);
  object->actor->set_casts_shadow(true);
  return object;
}

// Takes the pointer by reference and nulls it, so a second release of the same slot does nothing.
// The visuals are released while the object still exists.
void release_object(GameObject*& object) {
  if (!object) return;
  object->release_visuals();
  delete object;
  object = nullptr;
}

// The post of a wall segment type: its name with the last "8" turned to "P".
int post_type_of(const ItemType& wall) {
  std::string name = wall.name;
  const std::size_t at = name.rfind('8');
  // Without an "8" in the name there is no post, and 0 tells update_wall_preview() to place the
  // segments alone. Only the last "8" changes: "A8B8" would look up "A8BP".
  if (at == std::string::npos) return 0;
  name[at] = 'P';
  return item_res.find(name.c_str());
}

}  // namespace

void FreeGamePanel::create_preview_view() {
  preview_scene.reset();
  // A view made again (a screen set up twice) lets go of its old camera first.
  if (preview_view)
    preview_view->release();
  else
    preview_view = new (std::nothrow) View3D;
  if (!preview_view) error_reporter.out_of_memory();
  View3D& view = *preview_view;
  view.init();
  view.set_clear(false, true, View3D::OPAQUE_BLACK);
  // The rectangle is that of the display mode in force now; the view keeps it until this method
  // runs again.
  const FreeGameRect& r = free_game_places().preview;
  view.set_viewport(&back_buffer_surface, &depth_surface, r.x1, r.y1, r.x2, r.y2);
  view.set_projection(NEAR_PLANE, FAR_PLANE, FAR_PLANE);
  view.set_scene(&preview_scene);
  CameraState camera;
  camera.mode = 0;
  camera.focus = {464.755f, 173.572f, 0.0f};
  camera.heading = 0.432914f;
  camera.pitch = 0.277534f;
  camera.roll = 0.0f;
  camera.distance = 1136.8f;
  camera.lens = 1.0f;
  camera.ortho_scale = 1.0f;
  view.set_camera_state(camera);
}

// Each call clears the scene and adds both lights anew, but the sector is made only when there is
// none. It has to run before the update methods, which put their actors and the ground into that
// sector.
void FreeGamePanel::build_preview_scene() {
  const BoundingBox bounds = preview_bounds();
  preview_scene.clear(&bounds);
  preview_scene.set_shadows_enabled(true);
  add_white_light(preview_scene, Light::AMBIENT)->invalidate();
  Light* sun = add_white_light(preview_scene, Light::DIRECTIONAL);
  sun->heading = SUN_HEADING;
  sun->pitch = SUN_PITCH;
  sun->set_casts_shadows(true);
  sun->invalidate();
  if (!preview_sector) {
    preview_sector = preview_scene.add_sector();
    preview_sector->init(bounds, 0);
  }
}

// Goes from the contents outwards: first the objects whose actors were created in the sector, then
// the sector, then the scene. Nulling preview_sector makes build_preview_scene() add a new one
// next time.
void FreeGamePanel::clear_preview() {
  release_entrance_preview();
  release_wall_preview();
  if (preview_sector) {
    preview_scene.remove_sector(preview_sector);
    preview_sector = nullptr;
  }
  preview_scene.clear(nullptr);
}

void FreeGamePanel::release_entrance_preview() {
  release_object(entrance_object);
  for (GameObject*& piece : entrance_pieces) release_object(piece);
}

void FreeGamePanel::release_wall_preview() {
  for (int i = 0; i < wall_object_count; ++i) release_object(wall_objects[i]);
  wall_object_count = 0;
}

// Rebuilds the entrance from nothing, so a closed panel or an invalid type leaves it empty. The
// walls are spaced by the entrance's size but are not moved here; update_wall_preview() has to
// follow a change of entrance.
void FreeGamePanel::update_entrance_preview() {
  release_entrance_preview();
  if (!is_open() || !valid_type(settings.entrance_type)) return;
  ItemType& type = item_res[settings.entrance_type];
  entrance_object = new_preview_object(preview_scene, preview_sector, type.preview_model(), Actor::KIND_PREVIEW,
                                       type.model);
  if (entrance_object) entrance_object->actor->set_position(0, 0, 0);
  const int piece_type = item_res.find("EntranceM");
  if (piece_type == 0) return;
  ItemType& piece = item_res[piece_type];
  const float w = entrance_cells(settings.entrance_type);
  for (int i = 0; i < PIECES; ++i) {
    entrance_pieces[i] =
        new_preview_object(preview_scene, preview_sector, piece.preview_model(), Actor::KIND_PREVIEW, piece.model);
    // The pieces stand along y, two cells apart, shifted by half the entrance's size less two
    // cells. For an 8-cell entrance the shift is (4 - 2) * 32 = 64, giving y = -64, 0, 64 and 128.
    if (entrance_pieces[i])
      entrance_pieces[i]->actor->set_position(0, static_cast<float>(i) * PIECE_STEP - (w * 0.5f - 2.0f) * CELL, 0);
  }
}

// Returns null when the array is full or the object could not be made, so callers must test the
// result. A slot is taken only on success, which keeps the first wall_object_count entries filled
// without gaps.
GameObject* FreeGamePanel::add_preview_object(ItemType& type) {
  if (wall_object_count >= MAX_WALL_OBJECTS) return nullptr;
  GameObject* object = new_preview_object(preview_scene, preview_sector, type.preview_model(),
                                          Actor::KIND_SETUP_PREVIEW, type.model);
  if (object) wall_objects[wall_object_count++] = object;
  return object;
}

void FreeGamePanel::update_wall_preview() {
  release_wall_preview();
  if (!is_open() || !valid_type(settings.wall_type)) return;
  ItemType& wall = item_res[settings.wall_type];
  // Outwards from the entrance each side has a post cell, an eight-cell segment, a post, a segment
  // and a post. With a 6-cell entrance half is 3: posts are centred at 3.5, 12.5 and 21.5 cells (g
  // = 112, m = 400, o = 688) and segments at 8 and 17 cells (a = 256, b = 544). The negative
  // values mirror them.
  const float half = entrance_cells(settings.entrance_type) / 2.0f, l = WALL_CELLS;
  const float g = (half + 0.5f) * CELL, m = (half + 1 + l + 0.5f) * CELL, o = (half + 1 + l + 1 + l + 0.5f) * CELL;
  const float a = (half + 1 + l / 2) * CELL, b = (half + 1 + l + 1 + l / 2) * CELL;
  const int post = post_type_of(wall);
  if (post != 0)
    for (const float y : {g, -g, m, -m, o, -o})
      if (GameObject* object = add_preview_object(item_res[post])) object->actor->set_position(0, y, 0);
  for (const float y : {-a, a, -b, b})
    if (GameObject* object = add_preview_object(wall)) {
      object->actor->set_position(0, y, 0);
      // The segments are turned to lie along y, the line on which they are placed; the posts keep
      // the heading they were created with.
      object->actor->set_heading(QUARTER_TURN);
    }
}

void FreeGamePanel::update_terrain_preview() {
  if (!preview_sector) return;
  const std::int16_t terrain = static_cast<std::int16_t>(settings.terrain);
  if (terrain < 1 || terrain > terrain_res.count()) {
    // A ground number outside the table removes the plane, so no earlier choice stays on show.
    preview_sector->set_plane(nullptr);
    return;
  }
  auto* plane = new Plane(Vertex1::TYPE, false);
  plane->create(0, 0, 0, 1);
  const std::int32_t material = plane->add_materials(1);
  const Tile tile = ground_tile(terrain);
  // A ground whose picture is missing stays bare; the setup raises no error.
  set_preview_texture(plane->materials[static_cast<std::size_t>(material)], tile.texture, nullptr);
  const float tx = static_cast<float>(repeat_x(terrain_res[terrain])) * CELL;
  const float ty = static_cast<float>(repeat_y(terrain_res[terrain])) * CELL;
  // With a repeat of 4 cells tx is 128 and e is 512. Both loops include their end value, so x
  // takes nine steps and the quads reach from -512 to 640. The steps must be above 0 for the loops
  // to end.
  const float e = 4.0f * static_cast<float>(repeat_x(terrain_res[terrain])) * CELL;
  // The near edges take the remainder as it is, the far edges 1 for a whole tile.
  const auto near_coord = [e](float p, float t) { return std::fmod(p / t + e, 1.0f); };
  // Adding e keeps the sum from going below 0, where fmod would give a negative remainder. For x =
  // -512 and tx = 128 the near edge is -4 + 512 = 508, which leaves 0, and the far edge is 509,
  // which gives 1 instead of 0.
  const auto far_coord = [e](float p, float t) { return fraction_or_one(p / t + e); };
  for (float x = -e; x <= e; x += tx)
    for (float y = -e; y <= e; y += ty) {
      const float u0 = tile.place(near_coord(x, tx), true), u1 = tile.place(far_coord(x + tx, tx), true);
      const float v0 = tile.place(near_coord(y, ty), false), v1 = tile.place(far_coord(y + ty, ty), false);
      const QuadCorner corners[4] = {{{x, y, 0}, {u0, v0}},
                                     {{x + tx, y, 0}, {u1, v0}},
                                     {{x, y + ty, 0}, {u0, v1}},
                                     {{x + tx, y + ty, 0}, {u1, v1}}};
      add_preview_quad(*plane, material, corners, {0, 0, 1}, GROUND_COLOUR);
    }
  // Runs once, after the last quad has been added and before the sector gets the plane.
  finish_preview_plane(*plane);
  plane->set_receives_shadows(true);
  preview_sector->set_plane(plane);
}

void FreeGamePanel::render_preview() {
  if (!is_open() || !preview_view) return;
  if (preview_view->is_ready()) preview_view->render();
}

void FreeGamePanel::draw_special_map_picture() {
  if (!is_open() || current_page != 2 || !special_tab) return;
  int m = 0;
  while (m < SPECIAL_MAPS && !special_map_choices[m].pressed) ++m;
  // With no special map chosen nothing is drawn, and the 3-D scene stays visible.
  if (m == SPECIAL_MAPS) return;
  char name[12];
  special_picture_name(special_map_number[m], screen_layout.mode() != 1, name);
  Texture* picture = texture_manager.load(name, TextureManager::LOAD_2D);
  if (!picture) return;
  const FreeGameRect& r = free_game_places().preview;
  view_2d.draw_texture(r.x1, r.y1, picture, OPAQUE_WHITE_COLOUR);
  // The picture is loaded and released within the same call, so the panel holds no texture between
  // frames.
  texture_manager.release(picture);
}
