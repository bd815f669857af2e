/*
 * Sets up and tears down the zoo view, and changes which zoo it shows. init takes the main view
 * and reads the camera, fog and draw settings; enter and leave bracket the time the view is in
 * use, and release leaves first if init has run. The zoo on show is held as an id and looked up
 * through current_zoo at each use, so the code tests for null instead of keeping a pointer.
 * cycle_zoo only chooses the next id and hands the switch to set_zoo, which moves the weather,
 * scene and fog over and ends any following.
 */
#include "game/view/zoo_view.h"

#include <algorithm>

#include "engine/app/config.h"
#include "engine/core/error_reporter.h"
#include "engine/model/model.h"
#include "engine/render/color.h"
#include "engine/render/light.h"
#include "engine/render/main_scene.h"
#include "game/data/game_play_res.h"
#include "game/data/model_human_res.h"
#include "game/messages/message_timer.h"
#include "game/objects/game_object.h"
#include "game/screens/report/message_panel.h"
#include "game/units/unit.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

ZooView zoo_view;

// These four are defined here because the header only forward-declares some types held by
// unique_ptr, such as GameObject and ExhibitDesign, and deleting them needs the full definitions.
ZooView::ZooView() = default;
ZooView::~ZooView() = default;
ZooView::ZooView(ZooView&&) noexcept = default;
ZooView& ZooView::operator=(ZooView&&) noexcept = default;

namespace {

constexpr std::int32_t GROUP_LIST_GROW = 30;
constexpr float SWITCH_FOLLOW_DISTANCE = 800.0f, SWITCH_FOLLOW_PITCH = 0.376f;
constexpr float RATING_OVERRIDE_DEFAULT = 100.0f;

CameraState default_camera_from_settings() {
  const GamePlayRes& g = game_play_res;
  CameraState c;
  c.mode = 0;
  c.focus = {g.get_float("DEF_CAM", "def_x"), g.get_float("DEF_CAM", "def_y"),
             g.get_float("DEF_CAM", "def_z")};
  c.heading = g.get_float("DEF_CAM", "def_hDir");
  c.pitch = g.get_float("DEF_CAM", "def_vDir");
  c.roll = 0.0f;
  c.distance = g.get_float("DEF_CAM", "cam_dist");
  c.lens = g.get_float("DEF_CAM", "perspfld");
  c.ortho_scale = 1.0f;
  return c;
}

// A zoo switch sets the fog afresh: white, from the fog distance short of the far plane.
void apply_switch_fog(View3D& view, float fog_distance) {
  // The camera is read first because its mode decides which far plane the fog ends at.
  CameraState camera;
  view.get_camera_state(camera);
  const float far = camera.mode == 1 ? view.far_orthographic : view.far_perspective;
  view.set_fog_mode(View3D::FOG_DEVICE);
  view.set_fog_color(Color{255, 255, 255, 255});
  // With a far plane of 1000 and a fog distance of 300 the fog runs from 700 to 1000; a distance
  // beyond the far plane starts it at 0.
  view.set_fog_range(std::max(far - fog_distance, 0.0f), far);
  view.set_fog_enabled(true);
}

// The first person model of the table, for the staff preview.
std::int16_t first_person_model() {
  // pick gives a record, not its number, so the loop finds the 1-based number by comparing
  // addresses. 0 means that no record was found.
  const HumanModelRecord* found = model_human_res.pick(0, 0, 0, false, 1, 1);
  for (int i = 1; found && i <= model_human_res.count(); ++i)
    if (&model_human_res.record(i) == found) return static_cast<std::int16_t>(i);
  return 0;
}

}  // namespace

void ZooView::init() {
  view = &main_view;
  view->enable_render_order(false);
  set_view_clip();
  close_view_draw_factor = game_play_res.get_float("FIRSTPER", "DRAWDIST");
  switch_fog_enabled = game_play_res.get_int("VIEW3D", "FOGENABL");
  switch_fog_distance = game_play_res.get_float("VIEW3D", "FOGDIST");
  transition = std::make_unique<CameraTransition>();
  transition->init();
  default_camera = std::make_unique<CameraState>(default_camera_from_settings());
  view->set_camera_state(*default_camera);
  mode = previous_mode = 0;
  std::fill(std::begin(rating_overrides), std::end(rating_overrides), RATING_OVERRIDE_DEFAULT);
  // The last override starts at 0, unlike the eight before it, so this must follow the fill.
  rating_overrides[8] = 0.0f;
  normal_length = 1.0f;
  place_type = 1;
  // Without a matching model the staff model and skins keep the values they had.
  if (const std::int16_t model = first_person_model(); model != 0) {
    staff_model = model;
    staff_skin[0] = staff_skin[1] = 1;
  }
  staff_type = staff_applicant = staff_firm = 0;
  decor_snap = 16.0f;
  for (auto& h : holders) h = std::make_unique<GameObject>();
  for (auto& list : group_lists) list = std::make_unique<DynArray>(2, GROUP_LIST_GROW);
}

void ZooView::release() {
  // leave has to run before the transition is reset, since initialised tests that pointer and
  // leave still works on the live view. A second release skips it.
  if (initialised()) leave();
  transition.reset();
  view = nullptr;
  default_camera.reset();
  for (auto& h : holders) {
    // The visuals go while the holder still exists; the reset after it destroys the object.
    if (h) h->release_visuals();
    h.reset();
  }
  for (auto& list : group_lists) list.reset();
}

void ZooView::enter() {
  if (Zoo* zoo = current_zoo()) zoo->environment.attach_weather_to_camera();
  message_timer.start();
  scattering.set_defaults();
  const float sun_direction[3] = {0.0f, 0.0f, 1.0f};
  std::copy(std::begin(sun_direction), std::end(sun_direction), scattering.sun_direction);
  std::fill(scattering.sun_colour, scattering.sun_colour + 3, 1.0f);
  scattering.rayleigh_multiplier = 1.0f;
  scattering.mie_multiplier = 1.0f;
  scattering.inscattering_multiplier = 0.2f;
  scattering.henyey_greenstein_g = 0.5f;
  scattering.extinction_scale = 1.0f;
}

void ZooView::leave() {
  if (Zoo* zoo = current_zoo()) zoo->environment.detach_weather_from_camera();
  message_timer.stop();
  set_mode(ZOOVIEW_MODE_SELECT, true);
  // A decision: the land grid is a view setting of the game it was switched
  // on in, so the next game, scenario or loaded save starts without it.
  view_options = static_cast<std::uint8_t>(view_options & ~LAND_GRID);
  set_terrain_undo_command(nullptr);
  set_undo_command(nullptr, 0);
}

// Ids count from 1 and 0 means no zoo. The result can also be null for a positive id, as cycle_zoo
// expects of empty slots.
Zoo* ZooView::current_zoo() const { return zoo_id > 0 ? zoo_array.get(zoo_id) : nullptr; }

Scene* ZooView::scene() const { return view ? view->scene : nullptr; }

void ZooView::set_zoo(std::int16_t id) {
  // The old zoo must be detached before zoo_id changes, because current_zoo reads that field.
  if (Zoo* old = current_zoo()) old->environment.detach_weather_from_camera();
  zoo_id = id;
  Zoo* zoo = current_zoo();
  // An id without a zoo leaves the view's scene and fog alone, but the group lists, message panel
  // and follow state below are still reset.
  if (view && zoo) {
    if (Scene* s = zoo->scene) view->set_scene(s);
    zoo->environment.attach_weather_to_camera();
    if (switch_fog_enabled != 0) apply_switch_fog(*view, switch_fog_distance);
  }
  if (view_options & GROUP_FLAG)
    for (auto& list : group_lists)
      if (list) list->clear();
  message_panel.list_changed = 1;
  set_follow(0, SWITCH_FOLLOW_DISTANCE, SWITCH_FOLLOW_PITCH);
}

void ZooView::cycle_zoo(std::int16_t step) {
  const std::int32_t slots = zoo_array.size();
  bool any = false;
  for (std::int32_t id = 1; id <= slots && !any; ++id) any = zoo_array.get(id) != nullptr;
  if (!any || step == 0) return;
  // One round of the slots at most: a step that is no divisor of the slot
  // count would otherwise never come back to the zoo on show.
  std::int32_t candidate = zoo_id + step;
  // Passing either end goes to the opposite end slot, without carrying the remainder: with 5
  // slots, zoo 4 and step 3, candidate 7 becomes 1, not 2. Empty slots are stepped over.
  for (std::int32_t tries = 0; tries < slots && candidate != zoo_id; ++tries) {
    if (candidate < 1) candidate = slots;
    if (candidate > slots) candidate = 1;
    if (zoo_array.get(candidate)) {
      set_zoo(static_cast<std::int16_t>(candidate));
      return;
    }
    candidate += step;
  }
}

std::int16_t ZooView::draw_distance() const {
  const std::int16_t distance = config.follow_distance;
  const Unit* unit = close_view_target();
  // Only a close-view unit that is not inside an item shortens the distance.
  if (!unit || unit->inside_item != 0) return distance;
  // The product is cut to a whole number: 801 with a factor of 0.5 gives 400.
  return static_cast<std::int16_t>(static_cast<float>(distance) * close_view_draw_factor);
}
