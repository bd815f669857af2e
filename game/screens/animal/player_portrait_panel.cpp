/*
 * Shows the player's character in a small 3D preview and brings it to life with blinking and a
 * head that turns to the mouse. show() opens the panel, sets the lights and then calls build(),
 * which needs the sector that set_lights() fetched. build() picks the model, aims the camera,
 * creates the actor and, for some screens, adds a floor that receives its shadow. Each frame
 * process_derived updates the blink, the look angles and the eye picture, which share eyes_closed,
 * and pose_head hands the angles out. The panel owns preview.model and deletes it in
 * release_character().
 */
#include "game/screens/animal/player_portrait_panel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/screen_layout.h"
#include "engine/render/sector.h"
#include "engine/render/sphere.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/flow/player_profile.h"
#include "game/objects/game_object.h"
#include "game/people/unit_human.h"
#include "game/screens/setup/character_creation_panel.h"
#include "game/screens/kit/person_preview.h"
#include "game/screens/kit/preview_quads.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/scenario_path_panel.h"

namespace {

constexpr std::int16_t MODEL_KIND_PERSON = 1;
constexpr std::uint32_t FLOOR_SIDE_MODE = 0x200;
constexpr std::int32_t FLOOR_STAGE_FIRST = 0x20011, FLOOR_STAGE_SECOND = 1;

// True when the text ends in `tail`, without case.
bool ends_with_nocase(const char* text, const char* tail) {
  const std::size_t n = std::strlen(text), m = std::strlen(tail);
  // The length is tested first, because for a text shorter than the tail the pointer would lie
  // before its start.
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

}  // namespace

// ---- start-up and release ----

int PlayerPortraitPanel::init_derived() {
  // The view is set 2 pixels inside the panel on every side.
  preview.create_view(x1 + 2, y1 + 2, x2 - 2, y2 - 2, DISTANCE, TARGET_HEIGHT);
  saved_camera = preview.saved_camera;
  preview.model = nullptr;
  sector = nullptr;
  shadow_floor = nullptr;
  return 1;
}

int PlayerPortraitPanel::deinit_derived() {
  release_character();
  preview.release_view();
  return 1;
}

// ---- opening and closing ----

void PlayerPortraitPanel::show() {
  Panel::show();
  // The lights come before build(), which puts the actor and the shadow floor into the sector
  // found here.
  set_lights();
  build();
}

void PlayerPortraitPanel::hide() {
  release_character();
  release_scene();
  Panel::hide();
}

void PlayerPortraitPanel::set_lights() {
  preview.set_lights(PanelPreview::PORTRAIT);
  // Sectors count from 1, so this takes the last one in the scene once the preview's lights are
  // set.
  sector = preview.scene.get_sector(preview.scene.sector_count());
  shadow_floor = nullptr;
}

void PlayerPortraitPanel::release_scene() {
  // The character goes before the sector it stands in. After hide() has already released it, this
  // call finds no model and does nothing.
  release_character();
  if (sector) preview.scene.remove_sector(sector);
  sector = nullptr;
  // The floor was handed to the sector, so only the pointer is dropped here.
  shadow_floor = nullptr;
  preview.scene.clear(nullptr);
}

void PlayerPortraitPanel::render_preview() { preview.render(is_open(), slide_state != 0, false); }

void PlayerPortraitPanel::release_character() {
  if (!preview.model) return;
  preview.model->release_visuals();
  delete preview.model;
  // Cleared so that repeated calls are harmless; build(), hide() and release_scene() all rely on
  // that.
  preview.model = nullptr;
}

// ---- the character ----

Model* PlayerPortraitPanel::facial_model(const HumanModelRecord& record) const {
  const std::int16_t entry = model_res.find(record.gender == 'M' ? "FacialPlayerCharacter" : "FacialPlayerCharacterF",
                                            MODEL_KIND_PERSON);
  // Entries count from 1, and an index outside the table gives null, on which build() keeps the
  // person model.
  return entry >= 1 && entry <= model_res.count() ? model_res[entry].model() : nullptr;
}

bool PlayerPortraitPanel::wants_shadow_floor() {
  return character_creation_panel.is_open() || scenario_path_panel.is_open() ||
         scenario_panel.page == SHADOW_STATE_A || scenario_panel.page == SHADOW_STATE_B;
}

void PlayerPortraitPanel::build() {
  // The old character is removed first, so build() can be called again at any time. The early
  // returns below then leave the preview empty.
  release_character();
  if (!is_open()) return;
  HumanModelRecord* record = model_human_res.pick(appearance, gender, 0, true, 1, 1);
  if (!record) return;
  const int levels = record->body_count();
  // The body level follows the reputation within the bodies the record has: with 5 bodies,
  // reputation 7 gives 5 and reputation 0 gives 1. A record without bodies gives 0.
  const int level = levels < 1 ? 0 : std::clamp(player_profile.reputation_level(), 1, levels);
  Model* model = record->model();
  const Sphere sphere = person_model_sphere(model);
  CameraState camera;
  // The distance grows with the radius of the person model, so large and small figures fill the
  // view alike. It is worked out before the facial model may take over.
  camera.distance = DISTANCE_PER_RADIUS * sphere.radius;
  camera.pitch = CAMERA_PITCH;
  camera.heading = CAMERA_HEADING + (frame_head ? FACE_TURN : 0.0f);
  preview.set_camera(camera);
  // The scenario screen shows the facial model; until the data has one the
  // person model stands in, so the portrait is never empty there.
  if (scenario_panel.is_open())
    if (Model* facial = facial_model(*record)) model = facial;
  if (!model) return;
  if (frame_head) {
    // The figure stands lowered by its centre's height (below), so the
    // framing's focus comes down with it.
    CameraState framed = frame_portrait(camera, *model);
    framed.focus.z -= person_model_sphere(model).center.z;
    preview.set_camera(framed);
  }
  const std::int32_t action = scenario_path_panel.is_open() ? ACTION_IDLE : ACTION_BIG_HEAD_IDLE;
  // In the portrait's sector: only a sector's actors cast its key light's shadow onto the floor.
  Actor* actor = show_person_model(preview, *record, action, model, sector);
  if (!actor) return;
  // Lowers the figure so that the centre of its sphere lies at height 0.
  actor->set_position(0.0f, 0.0f, -person_model_sphere(model).center.z);
  apply_human_skin(actor, record->number, 0, static_cast<std::int16_t>(level));
  if (!wants_shadow_floor()) return;
  preview.scene.set_shadows_enabled(true);
  actor->set_casts_shadow(true);
  add_shadow_floor(person_model_sphere(model));
}

void PlayerPortraitPanel::add_shadow_floor(const Sphere& sphere) {
  // Without a sector there is nothing to attach the floor to, so none is created.
  if (!sector) return;
  auto* floor = new Plane(Vertex1::TYPE, false);
  floor->create(0, 0, 0, 1);
  const std::int32_t material = floor->add_materials(1);
  Material& m = floor->materials[static_cast<std::size_t>(material)];
  m.side_mode = FLOOR_SIDE_MODE;
  m.blend_mode = TextureMode{FLOOR_STAGE_FIRST};
  m.stage_mode = BlendMode{FLOOR_STAGE_SECOND};
  // Half the floor's side: the corners lie f to each side of (-cx, -cy), which makes a square of
  // side 2f that grows with the figure.
  const float f = FLOOR_PER_RADIUS * sphere.radius;
  // The figure was lowered by center.z, so the floor at -center.z lies at the height of the
  // model's own origin.
  const float cx = sphere.center.x, cy = sphere.center.y, z = -sphere.center.z;
  const QuadCorner corners[4] = {{{-cx - f, -cy - f, z}, {0, 0}},
                                 {{f - cx, -cy - f, z}, {1, 0}},
                                 {{-cx - f, f - cy, z}, {0, 1}},
                                 {{f - cx, f - cy, z}, {1, 1}}};
  add_preview_quad(*floor, material, corners, {0, 0, 1});
  finish_preview_plane(*floor);
  floor->set_receives_shadows(true);
  sector->set_plane(floor);
  shadow_floor = floor;
}

// ---- the frame ----

void PlayerPortraitPanel::process_derived() {
  if (!is_open()) return;
  // The order matters: the blink and the head look may both change eyes_closed, and the eye
  // picture is chosen last so that it shows this frame's state.
  step_blink(app.real_time_ms);
  if (scenario_path_panel.is_open()) step_head_look(input.mouse_x, input.mouse_y, app.frame_elapsed_ms);
  if (scenario_panel.is_open()) step_eye_picture();
}

void PlayerPortraitPanel::step_blink(std::uint32_t now) {
  // next_blink is the time after which the eyes change over; each change draws a new random wait
  // from the range for the state just entered.
  if (now <= next_blink) return;
  eyes_closed = eyes_closed ? 0 : 1;
  next_blink = now + static_cast<std::uint32_t>(eyes_closed ? util.random_range(CLOSED_MIN_MS, CLOSED_MAX_MS)
                                                            : util.random_range(OPEN_MIN_MS, OPEN_MAX_MS));
}

// Each angle is the arc tangent of the mouse's offset from the head over the head's distance from
// the screen's centre line. With a 1024 x 768 screen and the head at (884, 167), across is 372; a
// mouse at y = 539 gives atan(1) = 0.785 times LOOK_B_SPAN. A mouse level with the head gives 0,
// and so does a head on the centre line, which avoids dividing by 0.
void PlayerPortraitPanel::head_angles(std::int32_t mx, std::int32_t my, std::int32_t hx, std::int32_t hy,
                                      std::int32_t w, std::int32_t h, float& a, float& b) {
  const float across = static_cast<float>(hx) - static_cast<float>(w) / 2.0f;
  const float down = static_cast<float>(h) / 2.0f - static_cast<float>(hy);
  b = across == 0.0f ? 0.0f : std::atan(static_cast<float>(my - hy) / across) * LOOK_B_SPAN;
  a = down == 0.0f ? 0.0f : std::atan(static_cast<float>(mx - hx) / down) * LOOK_A_SPAN;
}

void PlayerPortraitPanel::step_head_look(std::int32_t mx, std::int32_t my, std::uint32_t elapsed_ms) {
  const bool small = screen_layout.mode() == 0;
  const std::int32_t hx = small ? x2 - 45 : x2 - 140, hy = small ? y1 + 127 : y1 + 167;
  // Kept before head_angles overwrites both through its references; the speed below needs the
  // difference.
  const float old_a = look_a, old_b = look_b;
  head_angles(mx, my, hx, hy, screen_layout.width(), screen_layout.height(), look_a, look_b);
  // No time has passed, so no speed can be worked out; the new angles stay in force.
  if (elapsed_ms == 0) return;
  // The change of both angles together, per second: 0.1 within 50 ms gives 2.
  const float speed = (std::fabs(old_a - look_a) + std::fabs(old_b - look_b)) / (static_cast<float>(elapsed_ms) / 1000.0f);
  if (speed > QUICK_TURN) {
    eyes_closed = 1;  // a one-frame blink on a quick turn
    // With 0 the next step_blink opens the eyes at once. If the head is still turning fast, this
    // step closes them again before the picture is chosen, so they stay shut until the turn slows.
    next_blink = 0;
  }
}

void PlayerPortraitPanel::step_eye_picture() {
  Actor* actor = preview.model ? preview.model->actor : nullptr;
  Plane* mesh = actor ? actor->plane : nullptr;
  if (!mesh) return;
  for (std::size_t i = 0; i < mesh->materials.size(); ++i) {
    Material& m = mesh->materials[i];
    Texture* current = m.textures[0];
    if (!current) continue;
    const bool open_picture = ends_with_nocase(current->name(), "head");
    // A name ending in "head2" doesn't end in "head", so at most one of the two tests holds.
    // Materials with other pictures are passed over.
    const bool closed_picture = ends_with_nocase(current->name(), "head2");
    if (!open_picture && !closed_picture) continue;
    if (closed_picture == (eyes_closed != 0)) return;  // already shows the state
    std::string name = gender == 'M' ? "MaleHead" : "Female_head";
    if (eyes_closed) name += "2";
    TextureManager& manager = current->manager ? *current->manager : texture_manager;
    Texture* picture = manager.load(name.c_str(), current->kind());
    // If the load fails the present picture stays, and the next frame tries again.
    if (!picture) return;
    m.set_texture(0, picture);
    // The hold gained by the load is given back only after the material has been given the
    // picture.
    Texture::release(picture);
    mesh->mark_changed(1);
    return;
  }
}

bool PlayerPortraitPanel::pose_head(Vector& turn) const {
  // With false the caller's vector is left untouched. The angles are kept up to date only while
  // this screen is open, so they would be stale otherwise.
  if (!scenario_path_panel.is_open()) return false;
  turn = Vector{look_b, 0.0f, look_a};
  return true;
}
