/*
 * Runs a small 3-D scene inside a panel: its view and camera, lights, preview objects, ground
 * patch and flat fence ring. create_view ties the scene to a view, set_lights fills in the
 * lighting, and the add functions then supply the contents. Ground and ring share one plane owned
 * by the scene, each with its own material. Each frame turn moves the camera and effects, and
 * render draws if the panel's state allows. The preview owns its objects and view and frees them
 * in its destructor.
 */
#include "game/screens/kit/panel_preview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <set>
#include <string>

#include "engine/app/app.h"
#include "engine/core/error_reporter.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/material.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/bounding_box.h"
#include "engine/render/light.h"
#include "engine/render/sector.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/objects/game_object.h"
#include "game/screens/kit/fence_pen.h"
#include "game/screens/kit/preview_quads.h"
#include "game/view/zoo_view.h"
#include "game/zoo/ground_tiles.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float CELL = 32.0f;
constexpr std::int32_t GROUND_BLOCK = 32;  // cells per ground quad at most
constexpr std::int16_t GROUND_CLASS = 3;
constexpr std::uint32_t FENCE_SIDE_MODE = 0x102;
constexpr float KEY_ANGLE = PI / 4;
// Radians: 135 and 55 degrees.
constexpr float PORTRAIT_HEADING = 2.3561945f, PORTRAIT_PITCH = 0.9599311f;

// The scene box every preview lights.
BoundingBox scene_box() {
  BoundingBox box;
  box.set_point({-10, -10, -1000});
  box.add_point({50000, 50000, 3000});
  return box;
}

Light* add_light(Scene& scene, std::int32_t type, std::uint8_t grey) {
  Light* light = scene.add_light();
  light->set_type(type);
  light->intensity = 1.0f;
  light->colour.set_rgb(grey, grey, grey);
  light->colour.a = grey;
  // The fields above are written directly, so the light is told of the change afterwards; callers
  // that set more fields must do the same again.
  light->invalidate();
  return light;
}

}  // namespace

// Starts the looping idle animation of a model record, numbered from 1. An entry outside the table
// or without animation leaves the actor as it is.
void play_preview_idle(Actor& actor, int entry) {
  if (entry < 1 || entry > model_res.count()) return;
  const ModelEntry& record = model_res[entry];
  // A valid animation file decides the matter: if it yields no set, the function still returns
  // without trying the animation group.
  if (record.animation_file > 0 && record.animation_file <= animation_res.file_count()) {
    if (AnimationSet* set = animation_res.file_entry(record.animation_file)->animation())
      actor.play_action(set, "idle", app.game_time_ms, true, false, 0);
    return;
  }
  if (record.animation_group == 0) return;
  AnimationEntry* idle = animation_res.find_entry(record.animation_group, 0, 0);
  if (AnimationSet* set = idle ? idle->animation() : nullptr)
    actor.play_action(set, idle->anim_name, app.game_time_ms, true, false, static_cast<float>(idle->blend_time));
}

// Scales the stored camera to the figure's height, taken as the top of its bounding sphere. With
// the centre at height 1 and radius 1 the top is 2, so the distance becomes 1.32 and the focus
// height 1.72.
CameraState frame_portrait(const CameraState& stored, const Model& model) {
  // Fractions of the figure's height: the focus just under the chin, and a
  // distance that shows the head with the shoulders below it.
  constexpr float FOCUS_HEIGHT = 0.86f, DISTANCE = 0.66f;
  const Sphere* bounds = model.content ? &model.content->bounds : nullptr;
  const float top = bounds ? bounds->center.z + bounds->radius : 0.0f;
  // Written as negated comparisons so that NaN is caught too; it also keeps the divisions below
  // from a zero distance.
  if (!(top > 0.0f) || !(stored.distance > 0.0f)) return stored;
  CameraState framed = stored;
  framed.distance = DISTANCE * top;
  // The sideways focus shrinks with the distance, so the figure keeps its place across the
  // picture: 0.5 at distance 2 becomes 0.33 at 1.32.
  framed.focus.x = stored.focus.x * framed.distance / stored.distance;
  framed.focus.y = stored.focus.y * framed.distance / stored.distance;
  framed.focus.z = FOCUS_HEIGHT * top;
  return framed;
}

// Takes the first terrain of the wanted class, else terrain 1, and 0 when the table is empty.
std::int16_t preview_ground_terrain() {
  for (std::int16_t i = 1; i <= terrain_res.count(); ++i)
    if (terrain_res[i].terrain_class == GROUND_CLASS) return i;
  return terrain_res.count() > 0 ? 1 : 0;
}

PreviewGround dress_preview_ground(Material& material, const char* what) {
  PreviewGround ground;
  const std::int16_t terrain = preview_ground_terrain();
  // The material is left undressed and the default ground returned.
  if (terrain == 0) return ground;
  ground.tile = ground_tile(terrain);
  set_preview_texture(material, ground.tile.texture, what);
  ground.rep_x = static_cast<float>(repeat_x(terrain_res[terrain]));
  ground.rep_y = static_cast<float>(repeat_y(terrain_res[terrain]));
  return ground;
}

void paint_plain_materials(Plane* plane) {
  if (!plane) return;
  // Goes by the plane's own count, and changes the materials of the plane it is given in place.
  for (std::int32_t m = 0; m < plane->material_count; ++m) {
    Material& material = plane->materials[static_cast<std::size_t>(m)];
    material.ambient = 0xFFFFFFFFu;
    material.specular = 0;
    material.power = 0;
  }
}

// Objects go first, while the scene their actors stand in still exists; the view and the scene
// follow.
PanelPreview::~PanelPreview() {
  clear_models();
  release_model();
  release_view();
}

// Can be called again for the same preview: the existing view is released and set up afresh rather
// than allocated twice.
void PanelPreview::create_view(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float distance,
                               float target_height) {
  scene.reset();
  // A view made again (a screen set up twice) lets go of its old camera first.
  if (view)
    view->release();
  else
    view = new View3D;
  view->init();
  view->set_clear(false, true, View3D::OPAQUE_BLACK);
  const View3D* zoo = zoo_view.view;
  // Draws into the zoo view's target and depth surface when it has them, each chosen on its own,
  // else into the back buffer and the common depth surface.
  view->set_viewport(zoo && zoo->target ? zoo->target : &back_buffer_surface,
                     zoo && zoo->depth ? zoo->depth : &depth_surface, x1, y1, x2, y2);
  view->set_projection(NEAR_PLANE, FAR_PLANE, FAR_PLANE);
  view->set_scene(&scene);
  CameraState state;
  state.pitch = PITCH;
  state.heading += PI;
  state.distance = distance;
  // NO_HEIGHT means the caller gave no height, and the default focus stays.
  if (target_height != NO_HEIGHT) state.focus.z = target_height;
  // Kept so that camera() still has an answer when there is no view.
  saved_camera = state;
  view->set_camera_state(state);
}

void PanelPreview::release_view() {
  if (view) {
    // The view is released before the scene it was given, and the pointer is cleared so that a
    // second call skips this part.
    view->release();
    delete view;
    view = nullptr;
  }
  scene.release();
}

void PanelPreview::set_lights(Lights variant) {
  const BoundingBox box = scene_box();
  // The clear comes before the new lights, which are added to the emptied scene.
  scene.clear(&box);
  switch (variant) {
    case KEY_AND_FILL: {
      Light* key = add_light(scene, Light::DIRECTIONAL, 255);
      key->heading = KEY_ANGLE;
      key->pitch = KEY_ANGLE;
      // add_light reported its change before the direction was set, so the light needs telling
      // again.
      key->invalidate();
      add_light(scene, Light::AMBIENT, 170);
      break;
    }
    case AMBIENT_ONLY:
      add_light(scene, Light::AMBIENT, 255);
      break;
    case PORTRAIT: {
      Light* key = add_light(scene, Light::DIRECTIONAL, 255);
      key->heading = PORTRAIT_HEADING;
      key->pitch = PORTRAIT_PITCH;
      key->position = {25, 0, 0};
      key->set_casts_shadows(true);
      key->invalidate();
      add_light(scene, Light::AMBIENT, 255);
      // The portrait is the variant whose key light casts shadows, and it makes sure of a sector
      // covering the box; one already there is kept.
      if (scene.sector_count() == 0) scene.add_sector()->init(box, 0);
      break;
    }
  }
}

GameObject* PanelPreview::add_model(int item_type) {
  ItemType& type = item_res[item_type];
  // The item's model number goes along with the model because the idle animation is looked up by
  // it.
  return add_model(type.preview_model(), type.model);
}

// Makes an object and its actor, with the object set both as the actor's object and as its owner.
// When no actor can be made the object is deleted and null returned; otherwise the caller must
// release its visuals and delete it.
GameObject* new_preview_object(Scene& scene, Model* model, std::int32_t kind) {
  auto* object = new GameObject;
  object->init();
  ActorDesc desc;
  desc.clear();
  desc.object = object;
  desc.scene = &scene;
  desc.model = model;
  desc.kind = kind;
  desc.owner = object;
  object->actor = actor_pool.create_actor(desc);
  if (!object->actor) {
    delete object;
    return nullptr;
  }
  return object;
}

// Returns null without a model, when the list is full or when no actor can be made. The preview
// keeps ownership of the object it returns.
GameObject* PanelPreview::add_model(Model* shown, int entry) {
  if (!shown || count >= MAX_OBJECTS) return nullptr;
  GameObject* object = new_preview_object(scene, shown, Actor::KIND_PREVIEW);
  if (!object) return nullptr;
  // The count rises only after success, so slots 0 to count - 1 hold real objects, which turn and
  // clear_models rely on without testing.
  objects[count++] = object;
  paint_plain_materials(object->actor->plane);
  // A static model has no idle to play.
  if (!shown->is_static()) play_preview_idle(*object->actor, entry);
  return object;
}

void PanelPreview::clear_models() {
  for (int i = 0; i < count; ++i) {
    // Visuals are released before the object is deleted, since the actor is reached through it.
    objects[i]->release_visuals();
    delete objects[i];
    objects[i] = nullptr;
  }
  count = 0;
  // Ground and ring were built for these objects, so their shared plane goes too; own_plane makes
  // a new one when next asked.
  scene.release_own_plane();
}

// Handles the separately held model object, which is not in the list that clear_models empties.
void PanelPreview::release_model() {
  if (!model) return;
  model->release_visuals();
  delete model;
  model = nullptr;
  scene.clear(nullptr);
}

// Made on first use and handed to the scene, so ground and ring can be added in either order and
// end up in one plane.
Plane& PanelPreview::own_plane() {
  if (!scene.terrain_plane()) {
    auto* plane = new Plane(Vertex1::TYPE, false);
    plane->create(0, 0, 0, 1);
    plane->kind = Plane::KIND_TERRAIN;
    scene.set_own_plane(plane);
  }
  return *scene.terrain_plane();
}

// Lays a square patch under a model shifted by its negated sphere centre, reaching 1.4 radii to
// each side. A radius of 100 gives a side of 280 and 9 cells of about 31 units.
void PanelPreview::add_ground(const Sphere& sphere) {
  Plane& plane = own_plane();
  const std::int32_t material = plane.add_materials(1);
  if (material < 0) return;
  const PreviewGround ground = dress_preview_ground(plane.materials[static_cast<std::size_t>(material)], "terrain");
  const Tile& tile = ground.tile;
  const float rep_x = ground.rep_x, rep_y = ground.rep_y;
  const float half = 1.4f * sphere.radius;
  std::int32_t cells = static_cast<std::int32_t>(std::lround(2 * half / CELL));
  // Fewer than 3 cells become 2, which also keeps a zero radius from dividing by zero on the next
  // line.
  if (cells < 3) cells = 2;
  const float cell = 2 * half / static_cast<float>(cells);
  const float left = -sphere.center.x - half, top = -sphere.center.y - half, z = -sphere.center.z;
  for (std::int32_t by = 0; by < cells; by += GROUND_BLOCK)
    for (std::int32_t bx = 0; bx < cells; bx += GROUND_BLOCK) {
      // The last block is cut at the edge: 40 cells give blocks of 32 and 8.
      const std::int32_t ex = std::min(bx + GROUND_BLOCK, cells), ey = std::min(by + GROUND_BLOCK, cells);
      // Starts each block inside one repeat while carrying the pattern on. With a repeat of 5
      // cells, cell 32 is at 6.4 repeats and starts at 0.4; 8 cells further it ends at 2.0.
      const float u0 = std::fmod(static_cast<float>(by) / rep_y, 1.0f), v0 = std::fmod(static_cast<float>(bx) / rep_x, 1.0f);
      const float u1 = u0 + static_cast<float>(ey - by) / rep_y, v1 = v0 + static_cast<float>(ex - bx) / rep_x;
      const float x0 = left + bx * cell, x1 = left + ex * cell, y0 = top + by * cell, y1 = top + ey * cell;
      // First coordinate along y, second along x; each placed in the bank tile.
      const QuadCorner corners[4] = {{{x0, y0, z}, {tile.place(u0, true), tile.place(v0, false)}},
                                     {{x1, y0, z}, {tile.place(u0, true), tile.place(v1, false)}},
                                     {{x0, y1, z}, {tile.place(u1, true), tile.place(v0, false)}},
                                     {{x1, y1, z}, {tile.place(u1, true), tile.place(v1, false)}}};
      add_preview_quad(plane, material, corners, {0, 0, 1});
    }
  finish_preview_plane(plane);
}

// Builds the flat fence as upright quads along the outer post row, for segments without a model of
// their own.
void PanelPreview::add_fence_ring(int item_type, int variant) {
  ItemType& type = item_res[item_type];
  const std::int32_t n = std::max(type.width, type.depth);
  Plane& plane = own_plane();
  const std::int32_t material = plane.add_materials(1);
  if (material < 0) return;
  Material& m = plane.materials[static_cast<std::size_t>(material)];
  std::string picture;
  // Without a picture the material stays untextured, but the walls are still built.
  if (fence_panel_picture(item_type, variant, picture)) set_preview_texture(m, picture.c_str(), nullptr);
  m.side_mode = FENCE_SIDE_MODE;
  m.blend_mode = TextureMode{1};
  m.stage_mode = BlendMode{1};
  m.filter_mode = 3;
  m.alpha_mode = 1;
  float zmin = 0, zmax = 0;
  // The walls stand between the type's lowest and highest model heights.
  type.model_extent(zmin, zmax);
  const FencePen pen = fence_pen_sizes(n);
  const float a = pen.near, b = pen.far;
  struct Wall {
    float x0, y0, x1, y1, u;
  };
  // The side at +b is split in two, leaving the gap from -a to a for the piece. The last number is
  // the picture's repeats: a full side is 2b long, three times the b - a of a short wall, so the
  // picture keeps one scale all round.
  const Wall walls[5] = {{b, -a, b, -b, 1}, {b, -b, -b, -b, 3}, {-b, -b, -b, b, 3}, {-b, b, b, b, 3}, {b, b, b, a, 1}};
  for (const Wall& w : walls) {
    const QuadCorner corners[4] = {{{w.x0, w.y0, zmax}, {0, 0}},
                                   {{w.x0, w.y0, zmin}, {0, 1}},
                                   {{w.x1, w.y1, zmax}, {w.u, 0}},
                                   {{w.x1, w.y1, zmin}, {w.u, 1}}};
    // A wall with equal x ends runs along y and so faces along x; the others face along y.
    add_preview_quad(plane, material, corners, w.x0 == w.x1 ? Vector{1, 0, 0} : Vector{0, 1, 0});
  }
  finish_preview_plane(plane);
}

// The camera circles while the models stand still, by an angle that grows with the elapsed time,
// so the speed does not depend on the frame rate.
void PanelPreview::turn(std::uint32_t elapsed_ms) {
  if (!view) return;
  CameraState state;
  view->get_camera_state(state);
  state.heading -= TURN_PER_MS * static_cast<float>(elapsed_ms);
  view->set_camera_state(state);
  for (int i = 0; i < count; ++i)
    if (objects[i]->effect && objects[i]->actor) {
      // Done after the camera has moved, because the effect's update is given the view.
      objects[i]->update_effect_position();
      objects[i]->update_effect_time(view);
    }
}

void PanelPreview::render(bool open, bool sliding, bool while_sliding) {
  // While the panel slides, the scene is drawn only if the caller asks for it.
  if (!view || !open || (sliding && !while_sliding)) return;
  if (view->is_ready()) view->render();
}

// Falls back on the saved camera, which create_view fills with its starting state.
CameraState PanelPreview::camera() const { return view ? view->camera_state : saved_camera; }

void PanelPreview::set_camera(const CameraState& state) {
  // Without a view the state is dropped; the saved camera does not change.
  if (view) view->set_camera_state(state);
}
