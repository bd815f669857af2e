// What the draw distance and the sky make of the view: the clip distances
// and the fog at the far plane, in the sky's colour.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/app/config.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/view/sky_fog_colour.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float LOWEST_DRAW_DISTANCE = 2049.0f, DRAW_DISTANCE_RANGE = 6144.0f;
// The path the in-scattered light gathers over.
constexpr float SCATTER_PATH = 2000.0f;
constexpr float RAYLEIGH_PHASE = 5.968310f;  // 100 x 3 / (16 pi)
constexpr float MIE_PHASE = 7.957747f;       // 100 x 1 / (4 pi)

// Above 255 gives 255, below 0 (or no number at all) 0, else truncated.
std::uint8_t byte_of(float v) {
  if (v >= 255.0f) return 255;
  return v > 0.0f ? static_cast<std::uint8_t>(v) : 0;
}

Color zoo_fog_colour(const Zoo& zoo) {
  const float* c = zoo.environment.fog_colour.v;
  return Color{byte_of(c[0]), byte_of(c[1]), byte_of(c[2]), byte_of(c[3])};
}

bool sky_is_scattered(const Plane& sky) {
  return sky.material_count > 0 && sky.materials[0].blend_mode == Material::SCATTERING_SKY;
}

}  // namespace

Color scattered_fog_colour(const ScatteringConstants& k) {
  const float c = k.sun_direction[0];  // the view looks along (1, 0, 0)
  const float g = k.henyey_greenstein_g;
  const float mie_phase = (1.0f - g * g) / std::pow(1.0f + g + 2.0f * g * c, 1.5f);
  float channel[3];
  for (int i = 0; i < 3; ++i) {
    const float extinction = ((k.mie[i] + k.second_mie[i]) * k.mie_multiplier * 100.0f +
                              k.rayleigh[i] * k.rayleigh_multiplier * 100.0f) *
                             k.extinction_scale;
    const float rayleigh = k.rayleigh[i] * (RAYLEIGH_PHASE * k.rayleigh_multiplier);
    const float mie = k.mie[i] * (MIE_PHASE * k.mie_multiplier);
    const float inscatter = rayleigh * (1.0f + c * c) + mie * mie_phase;
    // (1 - e^(-e s)) / e, which tends to s as the extinction e goes to 0.
    const float gathered =
        extinction != 0.0f ? -std::expm1(-extinction * SCATTER_PATH) / extinction : SCATTER_PATH;
    channel[i] = k.sun_colour[i] * inscatter * gathered * k.inscattering_multiplier * k.sun_colour[3];
  }
  return Color{byte_of(channel[0] * 255.0f), byte_of(channel[1] * 255.0f), byte_of(channel[2] * 255.0f), 255};
}

void ZooView::set_view_clip() {
  if (!view) return;
  const CameraSettings::Clip& k = camera_settings.clip();
  const float t = (static_cast<float>(config.draw_distance) - LOWEST_DRAW_DISTANCE) / DRAW_DISTANCE_RANGE;
  const float far = (1.0f - t) * k.min_far + t * k.max_far;
  view->set_projection(k.near, far, far);
}

void ZooView::update_fog() {
  if (!view || !view->fog) return;
  CameraState camera;
  view->get_camera_state(camera);
  const float far = camera.mode == 1 ? view->far_orthographic : view->far_perspective;
  view->set_fog_range(std::max(far - switch_fog_distance, 0.0f), far);
  const Zoo* zoo = current_zoo();
  if (!zoo) return;
  const Plane* sky = zoo->scene ? zoo->scene->sky_plane : nullptr;
  if (sky && sky_is_scattered(*sky)) {
    const ScatteringConstants& k = mode == ZOOVIEW_MODE_SKY_TUNER ? scattering : zoo->environment.scattering;
    view->set_fog_color(scattered_fog_colour(k));
    return;
  }
  const Color colour = zoo_fog_colour(*zoo);
  view->set_fog_color(colour);
  // With no sky in front of it, the clear colour is the fog's, so the far edge melts away.
  if (!sky) view->set_clear(true, view->clear_depth != 0, colour.to_argb());
}
