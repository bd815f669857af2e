/*
 * Carries a decoration from placement to removal and keeps the live ones in decor_array under slot
 * ids. init settles the kind, cell and model, set_action stamps an action's start on the game
 * clock, and update_animation later works out both the animation and the wave's fade from that
 * stamp. Ground changes come in through handle_event, which passes those covering the cell to
 * recalc_z. The saved form puts the model's name behind the object's image; read takes the parts
 * in the order write left them, then turns the name back into a table number.
 */
#include "game/objects/decor.h"

#include <cmath>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
#include "engine/model/actor.h"
#include "engine/model/animation_set.h"
#include "engine/model/plane.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/objects/decor_res.h"
#include "game/objects/saved_blocks.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

DecorArray decor_array;

namespace {

using namespace byte_order;

// A wave rises over the first 70 % of its cycle and sinks over the rest.
constexpr float WAVE_RISE = 0.7f;

bool valid_model(std::int32_t i) { return i >= 1 && i <= model_res.count(); }

}  // namespace

// --- life and height ---

void Decor::init(std::int16_t zoo, std::int16_t new_kind, std::int16_t model_index, std::int16_t x, std::int16_t y,
                 const Vector& new_position, float new_heading) {
  GameObject::init();
  zoo_id = zoo;
  kind = new_kind;
  cell_x = x;
  cell_y = y;
  position = new_position;
  heading = new_heading;
  // The kind's own model wins, even when it is 0; model_index counts only for a kind outside the
  // table, such as 0.
  model = decor_res.valid(kind) ? decor_res[kind].model : model_index;
  flags = static_cast<std::uint8_t>(flags & ~FLAG_FINISHED);
}

void Decor::set_action(std::int16_t action_code, bool new_loop) {
  action = action_code;
  action_start = static_cast<std::int32_t>(app.game_time_ms);
  loop = new_loop ? 1 : 0;
}

Zoo* Decor::zoo() { return zoo_array.get(zoo_id); }

std::int16_t Decor::decor_class() const { return decor_res.class_of(kind); }

ModelEntry* Decor::model_record() const { return valid_model(model) ? &model_res[model] : nullptr; }

std::int16_t Decor::animation_group() {
  const ModelEntry* m = model_record();
  return m ? m->animation_group : std::int16_t{0};
}

void Decor::recalc_z() {
  Zoo* z = zoo();
  if (!z || !z->in_map(cell_x, cell_y)) return;
  switch (decor_class()) {
    case DECOR_CLASS_WATER_WAVE:
      // The mark stays once set: a cell that becomes shore again does not clear it here. The
      // wave's height is left alone.
      if (!z->is_shore_cell(cell_x, cell_y)) flags |= FLAG_FINISHED;
      break;
    case DECOR_CLASS_ROAD:
      break;
    default:
      position.z = z->average_corner_z(cell_x, cell_y, cell_x, cell_y);
      if (actor) actor->placed = 0;
  }
}

std::int32_t Decor::handle_event(std::int32_t code, std::va_list args) {
  if (code == GO_EVENT_RECALC_Z) {
    const int x1 = va_arg(args, int), y1 = va_arg(args, int), x2 = va_arg(args, int), y2 = va_arg(args, int);
    // Both corners belong to the area, so a change from 5,5 to 5,5 still reaches a decoration on
    // cell 5,5. The four values are already taken from args, so the event ends here instead of
    // going on to the base.
    if (cell_x < x1 || cell_x > x2 || cell_y < y1 || cell_y > y2) return 0;
    recalc_z();
    return 1;
  }
  return GameObject::handle_event(code, args);
}

// --- animation ---

std::uint8_t Decor::wave_alpha(std::uint32_t now, std::uint32_t start, float duration) {
  // A zero, negative or NaN duration has no cycle, so the wave is fully opaque; this also keeps a
  // zero divisor out of the steps below.
  if (!(duration > 0.0f)) return 255;
  const float elapsed = static_cast<float>(now - start);
  const float t = std::fmod(elapsed, duration) / duration;
  // With a duration of 1000, 350 elapsed gives t = 0.35, half the rise and alpha 127; 850 gives t
  // = 0.85, half the fall and 127 again.
  const float a = t <= WAVE_RISE ? t / WAVE_RISE * 255.0f : (1.0f - (t - WAVE_RISE) / (1.0f - WAVE_RISE)) * 255.0f;
  return static_cast<std::uint8_t>(a < 0.0f ? 0.0f : (a > 255.0f ? 255.0f : a));
}

void Decor::update_animation(Actor* target) {
  if (!target || target->model_is_static()) return;
  const ModelEntry* m = model_record();
  if (!m) return;
  const auto start = static_cast<std::uint32_t>(action_start);
  // A valid animation file takes precedence; the animation group is tried only when the file
  // number is outside the table.
  if (m->animation_file >= 1 && m->animation_file <= animation_res.file_count()) {
    AnimationSet* set = animation_res.file_entry(m->animation_file)->animation();
    if (!set || action < 0 || action >= ACTION_COUNT) return;
    target->play_action(set, action_name(action), start, loop != 0, false, 0.0f);
    if (decor_class() != DECOR_CLASS_WATER_WAVE || set->action_count < 1 || !target->plane) return;
    // The fade counts from the same start as the action played above, which keeps the two in step.
    const std::uint8_t alpha = wave_alpha(app.game_time_ms, start, set->get_action(1)->duration());
    Color colour = target->plane->get_color();
    colour.a = alpha;
    target->set_translucent(true);
    target->set_color(colour);
    return;
  }
  if (m->animation_group == 0) return;
  if (AnimationEntry* e = animation_res.find_entry(m->animation_group, action, 0))
    target->play_action(e->animation(), e->anim_name, start, loop != 0, e->blend_time > 0,
                        static_cast<float>(e->blend_time));
}

// --- saved form ---

// The model goes by kind and name: table numbers change between runs.
bool Decor::write(File& file) {
  if (!GameObject::write(file) || !write_image(file, *this, SAVED_SIZE)) return false;
  const ModelEntry* m = model_record();
  // The image has already recorded that there is no model, and read stops at the same point, so
  // nothing may follow.
  if (!m) return true;
  char name[SAVED_MODEL_NAME_SIZE] = {};
  std::memcpy(name, m->name, std::strlen(m->name));
  return write_u8_block(file, m->kind) && file.write(name, SAVED_MODEL_NAME_SIZE);
}

namespace {

// What a stored decoration holds, and why (its floats are finite already).
const SavedRule<Decor> DECOR_RULES[] = {
    {"kind", [](const Decor& d) { return d.kind >= 0 && d.kind <= decor_res.count; },
     "the decoration table is indexed by it"},
    {"place",
     [](const Decor& d) {
       return near_a_map(d.position.x, d.position.y, d.position.z) && saved_range::angle(d.heading);
     },
     "its actor stands there, turned by the heading, and a bus stop's road is laid from it"},
};

}  // namespace

bool Decor::read(File& file) {
  StoredImage image;
  if (!GameObject::read(file) || !image.read(file, *this, SAVED_SIZE)) return false;
  // This check must stay ahead of the fallback below, which looks the kind up in the table.
  if (broken_rule(*this, DECOR_RULES)) return false;
  if (action < 0 || action >= ACTION_COUNT) action = 0;
  // A stored value of 1 becomes 3: the old bit stays and the current one is added, the only one
  // check_finished looks at.
  if (flags & FLAG_STORED_FINISHED) flags |= FLAG_FINISHED;
  const bool had_model = image.had(&stored_model);
  stored_model = nullptr;
  model = 0;
  if (!had_model) return true;
  std::uint8_t model_kind = 0;
  // One byte longer than the stored block, so a name that fills all 300 bytes still ends in a
  // zero.
  char name[SAVED_MODEL_NAME_SIZE + 1] = {};
  if (!read_u8_block(file, model_kind) || !file.read(name, SAVED_MODEL_NAME_SIZE) || file.ended_early()) return false;
  model = model_res.find(name, model_kind);
  // A model gone from the table falls back to the decoration type's own.
  if (model == 0 && kind != 0 && decor_res.valid(kind)) model = decor_res[kind].model;
  return valid_model(model);
}

// --- the array ---

std::int32_t DecorArray::add(std::int16_t zoo, std::int16_t kind, std::int16_t model_index, std::int16_t x,
                             std::int16_t y, const Vector& position, float heading) {
  auto* decor = new Decor;
  decor->init(zoo, kind, model_index, x, y, position, heading);
  return add(decor);
}

std::int32_t DecorArray::add(Decor* decor) {
  // The slot decides the id, so one that came with a saved decoration is overwritten. From here on
  // the array owns the object, and remove deletes it.
  decor->decor_id = slots.add(decor);
  return decor->decor_id;
}

void DecorArray::remove(std::int32_t id) {
  Decor* decor = slots.get(id);
  if (!decor) return;
  // The destructor calls this again and then finds the actor and effect pointers already null.
  decor->release_visuals();
  slots.remove(id);
  delete decor;
}

void DecorArray::clear() {
  for (std::int32_t id = slots.size(); id >= 1; --id) remove(id);
  slots.clear();
}
