// Rain and snow: scheduled once a day, falling as a particle effect around
// the camera, tinting the light towards a light setting of their own and
// telling the zoo's items and units when they start and stop. And crows.
#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/render/light.h"
#include "engine/render/view3d.h"
#include "engine/sound/sound_man.h"
#include "game/data/environment_sys_res.h"
#include "game/flow/calendar.h"
#include "game/data/model_res.h"
#include "game/objects/item.h"
#include "game/units/unit.h"
#include "game/screens/setup/ending_screen.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/scenario_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/environment.h"
#include "game/zoo/environment_blend.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int RAIN_CHANNEL = 1;
constexpr int CROW_CHANNEL = 3;
constexpr const char* RAIN_SOUND = "E_RAIN1";
constexpr const char* CROW_SOUND = "E_CROW1";
constexpr std::int32_t WEATHER_ACTOR_KIND = 1;
// Bit mask tested against an item's flags after the rain's end has been posted to the items.
constexpr std::uint8_t ITEM_REVALIDATE = 1;

// Returns a pointer into e itself, so it is good only as long as the record is, and a null record
// gives null. A slot other than RAIN reads the snow setting.
const WeatherSetting* weather_setting(const EnvironmentSetting* e, int slot) {
  if (e == nullptr) return nullptr;
  return slot == Environment::RAIN ? &e->rain : &e->snow;
}

// Removes what is seen of the weather and leaves the slot's start time, duration and flags alone.
void drop_visuals(GameObject& object) {
  object.detach_actor(false);
  object.free_effects();
}

// Posts the event to every unit of the zoo, the last first.
void post_to_units(Zoo* zoo, std::int32_t code, double argument) {
  // Counting down keeps the indexes still to visit valid if a handler takes its own unit out of
  // the list.
  if (zoo == nullptr) return;
  for (std::int32_t n = zoo->unit_count(); n >= 1; --n)
    if (Unit* unit = zoo->unit(n)) post_game_object_event(unit, code, argument);
}

// Posts the end of the rain to the items of both main lists, the last first;
// true when one of them is marked for revalidation afterwards.
bool post_stop_rain_to_items(Zoo& zoo, double duration) {
  for (const bool list : {false, true})
    for (std::int32_t n = zoo.item_count(list); n >= 1; --n)
      if (Item* item = zoo.item(n, list)) post_game_object_event(item, GO_EVENT_STOP_RAIN, duration);
  // The flags are read in a second pass, once each item has had its event, so a mark set late on
  // an item already passed still counts. One marked item is enough, as revalidate_items takes no
  // item.
  for (const bool list : {false, true})
    for (std::int32_t n = zoo.item_count(list); n >= 1; --n)
      if (Item* item = zoo.item(n, list); item != nullptr && (item->flags & ITEM_REVALIDATE) != 0) return true;
  return false;
}

}  // namespace

void Environment::reset_weather() {
  for (WeatherSlot& slot : weather) {
    // Only running weather is cut off here. An effect whose weather has ended but still has
    // particles is left to update_weather, which drops it when none remain.
    if (slot.running()) drop_visuals(slot.object);
    slot.start_time = 0;
    slot.duration = 0;
    slot.flags = 0;
  }
  const EnvironmentSetting* e = setting_record();
  if (e == nullptr) return;
  for (int i = RAIN; i <= SNOW; ++i) {
    // Rain is rolled first and a hit returns, so snow gets its roll only when rain missed and at
    // most one of them is scheduled. With a rain probability of 30, a roll of 30 schedules rain
    // and 31 goes on to snow.
    const float r = static_cast<float>(util.random_range(1, 100));
    if (r <= weather_setting(e, i)->probability) {
      weather[i].start_time = WEATHER_START;
      return;
    }
  }
}

// Each slot goes from scheduled (start_time set) to running (flag set) and back to idle
// (start_time 0). The effect can outlive the running state, so it is updated before the schedule
// is looked at.
void Environment::update_weather() {
  const EnvironmentSetting* e = setting_record();
  const float now = calendar.minutes;
  for (int i = RAIN; i <= SNOW; ++i) {
    WeatherSlot& slot = weather[i];
    GameObject& object = slot.object;
    if (object.effect != nullptr) {
      if (object.actor != nullptr) object.update_effect_position();
      object.update_effect_time(zoo_view.view);
    }
    // Second half of the shutdown begun at the end of the loop: the stopped effect is kept until
    // its last particle is gone, then actor and effect go together.
    if (!slot.running() && object.effect != nullptr && object.effect->particle_count() == 0) drop_visuals(object);
    if (slot.start_time == 0 || now < slot.start_time) continue;

    // The flag makes this block run once per weather, so the length is drawn once and the start is
    // announced once. A draw of 60 gives a duration of 460.
    if (!slot.running()) {
      slot.duration = 400.0f + static_cast<float>(util.random_range(0, 180));
      slot.flags |= WeatherSlot::RUNNING;
      start_weather_effect(i);
      if (i == RAIN) {
        post_to_units(zoo_, GO_EVENT_START_RAIN, 0.0);
        sound_man.play_channel(RAIN_CHANNEL, RAIN_SOUND);
      } else {
        post_to_units(zoo_, GO_EVENT_START_SNOW, 0.0);
      }
    }

    const WeatherSetting* w = weather_setting(e, i);
    const LightSetting* light = w != nullptr ? environment_sys_res.light_setting(w->light_setting) : nullptr;
    // Runs on each update while the weather lasts, with or without a visible effect. A percentage
    // of 40 becomes a weight of 0.4, and without a setting record the light is left alone but the
    // weather still ends on time.
    if (light != nullptr) blend_weather_light(*light, w->percentage / 100.0f);

    if (calendar.minutes_since(slot.start_time) > slot.duration) {
      if (i == RAIN) {
        const double duration = slot.duration;
        // Items get the event before the units do, and are revalidated in between, so units react
        // to items that are already up to date.
        if (zoo_ != nullptr && post_stop_rain_to_items(*zoo_, duration)) zoo_->revalidate_items();
        post_to_units(zoo_, GO_EVENT_STOP_RAIN, duration);
        sound_man.stop_channel(RAIN_CHANNEL);
      }
      // A start_time of 0 means nothing is scheduled, which keeps the slot idle until
      // reset_weather sets a new one.
      slot.start_time = 0;
      slot.duration = 0;
      slot.flags &= static_cast<std::uint8_t>(~WeatherSlot::RUNNING);
      if (object.effect != nullptr) object.effect->stop();
    }
  }
}

// Mixes the weight w of the weather's light setting into the lights, the
// scattering and the fog colour the stages gave this frame. A light slot the
// weather's setting lacks keeps the stage's light.
void Environment::blend_weather_light(const LightSetting& w, float weight) {
  for (int j = 0; j < LightSetting::LIGHT_SLOTS; ++j) {
    if (lights[j] == nullptr || w.lights[j].present == 0) continue;
    Light& light = *lights[j];
    // A copy of the light as it stands, taken before blend_light changes it.
    const StageLight current{static_cast<std::uint8_t>(light.type), 1, float(light.colour.r), float(light.colour.g),
                             float(light.colour.b), float(light.colour.a), light.pitch, light.heading};
    blend_light(light, current, w.lights[j], weight);
    // A directional light that follows the camera is left out of this heading blend.
    if (!(light.type == Light::DIRECTIONAL && follows_camera()))
      light.heading = angle_lerp(w.lights[j].horizontal_direction, light.heading, weight);
    light.invalidate();
  }
  blend_scattering(scattering, scattering, w.scattering, weight);
  // Mixed in place, so it must run once per frame on fresh values. With weight 0.4, a fog value of
  // 100 and a weather value of 200 give 140, and a second run would push that to 164.
  for (int k = 0; k < 4; ++k) fog_colour.v[k] = (1.0f - weight) * fog_colour.v[k] + weight * w.fog_colour[k];
}

// Gives the slot a particle effect and an actor to carry it. Each failure just returns, and the
// weather then runs without that visual part.
void Environment::start_weather_effect(int i) {
  GameObject& object = weather[i].object;
  if (object.effect != nullptr) return;
  const WeatherSetting* w = weather_setting(setting_record(), i);
  if (w == nullptr || !object.attach_particle_script(w->effect, 1, 0, false)) return;
  View3D* view = zoo_view.view;
  ActorDesc desc;
  desc.clear();
  desc.object = &object;
  desc.owner = &object;
  desc.kind = WEATHER_ACTOR_KIND;
  // Without a view, or with a view that has no scene, the actor goes into the environment's own
  // scene.
  desc.scene = view != nullptr && view->scene != nullptr ? view->scene : scene_;
  if (const std::int16_t n = model_res.find("NULL", 0)) desc.model = model_res[n].model();
  // The effect is already attached here. Without an actor, update_weather still advances its time
  // but not its position.
  if (desc.scene == nullptr || desc.model == nullptr) return;
  Actor* actor = actor_pool.create_actor(desc);
  if (actor == nullptr) return;
  object.actor = actor;
  // As a child of the camera the actor moves with it, which keeps the particles around the viewer.
  if (view != nullptr) actor->get_transform()->set_parent(view->get_camera());
  actor->get_transform()->invalidate();
}

// Parents existing weather actors to the current view's camera, or to nothing when there is no
// view. Needed for an actor that was created without a view or has been detached.
void Environment::attach_weather_to_camera() {
  View3D* view = zoo_view.view;
  for (WeatherSlot& slot : weather) {
    if (slot.object.actor == nullptr) continue;
    slot.object.actor->get_transform()->set_parent(view != nullptr ? view->get_camera() : nullptr);
    slot.object.actor->get_transform()->invalidate();
  }
}

// Clears the parent so the transforms no longer refer to the camera. Actors and effects stay,
// ready for attach_weather_to_camera.
void Environment::detach_weather_from_camera() {
  for (WeatherSlot& slot : weather) {
    if (slot.object.actor == nullptr) continue;
    slot.object.actor->get_transform()->set_parent(nullptr);
    slot.object.actor->get_transform()->invalidate();
  }
}

void Environment::update_crows() {
  // The setup screens and the ending screen keep the crows quiet.
  if (free_game_panel.is_open() || scenario_panel.is_open() || ending_screen.is_open()) return;
  // One value out of about a thousand triggers the sound, so how often crows are heard depends on
  // how often this is called.
  if (util.random_range(0, 1000) == 4) sound_man.play_channel(CROW_CHANNEL, CROW_SOUND);
}
