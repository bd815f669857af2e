#include "game/data/thought_bubble.h"

#include <cmath>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/rotation_math.h"
#include "game/data/thought_bubble_res.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"

BubbleArray bubble_array;

namespace {
BubbleHooks no_units;
BubbleHooks* current_hooks = &no_units;

// How far a bubble is pushed toward the camera, so the unit's model does not hide it.
constexpr float TOWARD_CAMERA = 30.0f;
// Above a unit without an actor, and above an actor's top or an item's model.
constexpr float ABOVE_UNIT = 128.0f;
constexpr float ABOVE_TOP = 60.0f;

float fifth_power(double x) { return static_cast<float>(x * x * x * x * x); }
}  // namespace

void set_bubble_hooks(BubbleHooks* hooks) { current_hooks = hooks ? hooks : &no_units; }
BubbleHooks& bubble_hooks() { return *current_hooks; }

float ThoughtBubble::size_at(std::uint32_t t) {
  const ThoughtBubbleSettings& s = thought_bubble_settings;
  const double time = t;
  if (time < s.fade_in) return fifth_power(time / s.fade_in) * s.size;
  if (time > static_cast<double>(s.fade_in) + s.stay) {
    // No fade-out time: the bubble is gone at once.
    if (s.fade_out <= 0) return 0.0f;
    return fifth_power((static_cast<double>(s.life()) - time) / s.fade_out) * s.size;
  }
  return s.size;
}

bool ThoughtBubble::update() {
  BubbleHooks& hooks = bubble_hooks();
  float ux = 0, uz = 0, uh = 0;
  if (hooks.unit_place(unit, ux, uz, uh)) {
    x = ux;
    z = uz;
    height = uh + ABOVE_UNIT;
    Vector bone;
    float top = 0;
    BubbleHooks::ItemPlace item;
    if (hooks.actor_anchor(unit, bone, top)) {
      x = bone.x;
      z = bone.y;
      height = top + ABOVE_TOP;
    } else if (hooks.item_place(unit, item)) {
      // The centre of the item's footprint, 32 world units to the cell.
      x = static_cast<float>(item.x1 + item.x2 + 1) * 16.0f;
      z = static_cast<float>(item.y1 + item.y2 + 1) * 16.0f;
      height = item.model_top + item.height + ABOVE_TOP;
    }
    x += jitter_x(unit);
    z += jitter_z(unit);
  }
  return app.game_time_ms - start_time >= thought_bubble_settings.life();
}

void ThoughtBubble::draw(View3D& view) {
  if (!actor) return;
  // Past its life the size would turn negative and mirror the quad: an empty quad draws nothing.
  const float size = std::fmax(size_at(app.game_time_ms - start_time), 0.0f);
  const std::uint8_t type = bubble_hooks().advice_bubble_type(advice);
  Billboard* billboard = nullptr;
  if (type >= 1 && type <= thought_bubble_res.type_count) {
    BubbleType& t = thought_bubble_res.record(type);
    if (picture >= 1 && picture <= t.picture_count) {
      BubblePicture& p = t.picture(picture);
      p.model();
      billboard = p.billboard.get();
    }
  }
  float heading = 0;
  if (billboard && actor->plane) {
    billboard->set_width(size);
    billboard->set_height(size);
    billboard->plane = actor->plane;
    billboard->update(view);
    billboard->plane = nullptr;
    float pitch = 0, roll = 0;
    matrix_to_euler(actor->plane->get_transform()->world_matrix(), heading, pitch, roll);
  }
  // The quad faces the camera along its own x axis, the direction of its heading.
  actor->set_position_vector({x + std::cos(heading) * TOWARD_CAMERA, z + std::sin(heading) * TOWARD_CAMERA, height});
}

ThoughtBubble* BubbleArray::create(std::int16_t advice, std::uint8_t picture, std::int16_t unit) {
  auto* bubble = new ThoughtBubble{};
  bubble->id = static_cast<std::int16_t>(slots_.add(bubble));
  bubble->advice = advice;
  bubble->picture = picture;
  bubble->unit = unit;
  bubble->start_time = app.game_time_ms;
  return bubble;
}

ThoughtBubble* BubbleArray::get(std::int32_t id) const { return slots_.get(id); }

void BubbleArray::remove(std::int32_t id) {
  ThoughtBubble* bubble = get(id);
  if (!bubble) return;
  delete bubble;
  slots_.remove(id);
}

void BubbleArray::update_all() {
  for (std::int32_t id = count(); id >= 1; --id) {
    ThoughtBubble* bubble = get(id);
    if (!bubble || !bubble->update()) continue;
    bubble_hooks().remove_unit_bubble(bubble->unit);
    // A bubble its unit did not remove (the unit is gone or forgot it) goes all the same.
    if (get(id) == bubble) remove(id);
  }
}

void BubbleArray::clear() {
  for (std::int32_t id = count(); id >= 1; --id) remove(id);
  slots_.clear();
}

// --- saved form ---

bool ThoughtBubble::write(File& file) { return GameObject::write(file) && write_image(file, *this, SAVED_SIZE); }

namespace {

// What a stored bubble holds, and why (its floats are finite already).
const SavedRule<ThoughtBubble> BUBBLE_RULES[] = {
    {"place", [](const ThoughtBubble& b) { return near_a_map(b.x, b.z, b.height); },
     "the bubble is drawn there, over its unit"},
};

}  // namespace

bool ThoughtBubble::read(File& file) {
  StoredImage image;
  if (!GameObject::read(file) || !image.read(file, *this, SAVED_SIZE)) return false;
  return !broken_rule(*this, BUBBLE_RULES);
}
