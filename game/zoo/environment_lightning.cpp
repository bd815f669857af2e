// Lightning: bolt pictures shown as billboards in front of the camera, each
// flashing the sky (the "LIGHTNING" light setting's scattering and a white
// screen) once, one bolt at a time.
#include <algorithm>
#include <cstdio>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/effects/billboard.h"
#include "engine/model/plane.h"
#include "engine/render/camera_state.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/view2d.h"
#include "game/data/environment_sys_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/environment.h"
#include "game/zoo/environment_constants.h"

namespace {

constexpr std::int16_t BOLT_SECTOR_KIND = -10;
constexpr std::uint32_t ALPHA_REFERENCE_128 = 0x100;
constexpr std::int32_t BOLT_VERTEX_TYPE = 5;
constexpr std::uint32_t FLASH_COLOUR = 0x96FFFFFFu;  // white, alpha 150
constexpr int BOLT_PICTURES = 4;

// A random size factor around 1: a spread of 0.6 gives 0.7 to 1.3. One factor per bolt scales its
// size, distance, height and times together.
float bolt_factor() {
  const float spread = environment_constants.bolt_spread;
  return util.random_float_range(1.0f - spread / 2, 1.0f + spread / 2);
}

Vector row(const Matrix& m, int r) { return {m(r, 0), m(r, 1), m(r, 2)}; }

// a + d k.
Vector along(const Vector& a, const Vector& d, float k) { return {a.x + d.x * k, a.y + d.y * k, a.z + d.z * k}; }

}  // namespace

// The billboard goes before the sector, because its release must be told whether a sector holds
// the plane. Each pointer is cleared, so the destructor can call this again after an explicit
// release.
void LightningBolt::release() {
  if (billboard != nullptr) {
    // The sector owns the plane and deletes it with itself.
    billboard->release(sector != nullptr);
    delete billboard;
    billboard = nullptr;
  }
  if (sector != nullptr) {
    // A sector that belongs to a scene leaves through that scene; one without a scene is deleted
    // directly.
    if (sector->scene != nullptr)
      sector->scene->remove_sector(sector);
    else
      delete sector;
    sector = nullptr;
  }
  if (light != nullptr) {
    light->release();
    light = nullptr;
  }
  start_time = end_time = flash_end_time = 0;
  flashing = 0;
}

LightningBolt* Environment::create_lightning_bolt(std::uint32_t start) {
  View3D* view = zoo_view.view;
  if (view == nullptr || scene_ == nullptr) return nullptr;
  std::int32_t n = 0;
  // Draws again until the picture differs from the last one. last_bolt_picture starts at 0, which
  // is no picture, so the first draw is free. With fewer than two pictures this loop would not
  // end.
  do n = util.random_range(1, BOLT_PICTURES);
  while (n == last_bolt_picture);
  last_bolt_picture = n;
  char texture_name[16];
  std::snprintf(texture_name, sizeof texture_name, "thunder%s%d", n < 10 ? "0" : "", n);

  float width = 0, height = 0;
  const float s = bolt_factor();
  // The texture is loaded here only for its size: 256 texels at factor 1.2 give a width of 153.6.
  // If it can't be loaded the size stays 0 and the bolt is still made.
  if (Texture* t = texture_manager.load(texture_name, TextureManager::LOAD_2D)) {
    width = static_cast<float>(t->width()) * s * 0.5f;
    height = static_cast<float>(t->height()) * s * 0.5f;
    Texture::release(t);
  }

  const EnvironmentConstants& c = environment_constants;
  CameraState state;
  view->get_camera_state(state);
  const Matrix& camera = view->camera_matrix();
  const Vector forward = row(camera, 2), right = row(camera, 0);
  const Vector focus{state.focus.x, state.focus.y, state.focus.z};
  // Going back from the focus by the camera distance gives the eye, so the bolt's distance counts
  // from the eye and not from the focus.
  const Vector eye = along(focus, forward, -state.distance);
  // With the default constants, factors 0.7 and 1.3 give distances of 3420 and 3780.
  Vector p = along(eye, forward, static_cast<float>(c.bolt_distance) + static_cast<float>(c.bolt_range) * s);
  const float side = static_cast<float>(util.random_range(1, c.bolt_range > 1 ? c.bolt_range : 1));
  p = along(p, right, util.random(2) == 0 ? side : -side);
  // Replaces the height that came from the view direction, so the camera's tilt doesn't lift or
  // sink the bolt. With the defaults, factor 1 gives 900 above the focus and factor 1.3 gives 990,
  // so bolt_max_height is no upper limit.
  p.z = static_cast<float>(c.bolt_min_height) + focus.z + static_cast<float>(c.bolt_max_height - c.bolt_min_height) * s;

  auto* bolt = new LightningBolt();
  bolt->billboard = new Billboard();
  Billboard::Settings settings;
  settings.position = p;
  settings.width = width;
  settings.height = height;
  settings.texture_name = texture_name;
  settings.mode = Billboard::LEVEL;
  settings.colour.set_argb(0xFFFFFFFFu);
  bolt->billboard->create(settings);
  if (Plane* plane = bolt->billboard->get_plane()) {
    if (plane->material_count > 0) plane->materials[0].side_mode = ALPHA_REFERENCE_128;
    plane->set_vertex_type(BOLT_VERTEX_TYPE);
    plane->mark_changed(Plane::CHANGED_ALL);
    bolt->sector = scene_->add_sector();
    BoundingBox box;
    // The box reaches one full width to each side of p and one full height above and below it.
    box.set_point(along(p, {width, width, height}, -1.0f));
    box.add_point(along(p, {width, width, height}, 1.0f));
    bolt->sector->init(box, BOLT_SECTOR_KIND);
    bolt->sector->set_plane(plane);
  }
  bolt->start_time = start;
  // Both times use the same factor, so the flash keeps its share of the bolt's life: at factor 1.2
  // the defaults give 240 ms and 180 ms.
  bolt->end_time = start + static_cast<std::uint32_t>(static_cast<float>(c.bolt_time) * s);
  bolt->flash_end_time = start + static_cast<std::uint32_t>(static_cast<float>(c.bolt_flash_time) * s);
  bolts.push_back(bolt);
  return bolt;
}

// Creates the bolts at once, placed for the camera as it stands now, with start times one after
// another. At factor 1 and the default constants, a bolt starting at 0 ends at 200 and the next
// starts at 8200. The first bolt that can't be made ends the series.
void Environment::strike_lightning(std::int32_t count) {
  std::uint32_t t = app.game_time_ms;
  for (std::int32_t i = 0; i < count; ++i) {
    LightningBolt* bolt = create_lightning_bolt(t);
    if (bolt == nullptr) return;
    t = bolt->end_time + static_cast<std::uint32_t>(bolt_factor() * static_cast<float>(environment_constants.bolt_interval));
  }
}

LightningBolt* Environment::flashing_bolt() const {
  for (auto it = bolts.rbegin(); it != bolts.rend(); ++it)
    if ((*it)->flashing != 0 || (*it)->light != nullptr) return *it;
  return nullptr;
}

void Environment::update_lightning() {
  const std::uint32_t now = app.game_time_ms;
  View3D* view = zoo_view.view;
  // Runs from the back, so erasing entry k doesn't shift the entries still to be visited.
  for (std::size_t k = bolts.size(); k-- > 0;) {
    LightningBolt* bolt = bolts[k];
    if (bolt->billboard != nullptr && bolt->start_time <= now) {
      if (view != nullptr) bolt->billboard->update(*view);
      // A flash starts only when no other bolt is flashing and its own flash time has not yet
      // passed; a bolt first reached after that time is shown without one.
      if (flashing_bolt() == nullptr && bolt->flashing == 0 && bolt->flash_end_time >= now) bolt->flashing = 1;
    }
    if (bolt->flashing != 0 && bolt->flash_end_time < now) bolt->flashing = 0;
    if (bolt->end_time < now) {
      bolts.erase(bolts.begin() + static_cast<std::ptrdiff_t>(k));
      delete bolt;
    }
  }
  if (flashing_bolt() == nullptr) return;
  // A missing "LIGHTNING" setting leaves the sky as the stages made it.
  if (const LightSetting* s = environment_sys_res.light_setting(environment_sys_res.find_light_setting("LIGHTNING")))
    scattering = s->scattering;
}

// flashing_bolt is asked again after each deletion, until it finds none. Bolts still waiting for
// their start time stay in the list.
void Environment::clear_lightning() {
  while (LightningBolt* bolt = flashing_bolt()) {
    bolts.erase(std::find(bolts.begin(), bolts.end(), bolt));
    delete bolt;
  }
}

void Environment::draw_lightning_flash() {
  if (flashing_bolt() == nullptr || app.running == 0) return;
  view_2d.draw_rect(0, 0, view_2d.screen_width() - 1, view_2d.screen_height() - 1, Color::from_argb(FLASH_COLOUR));
}
