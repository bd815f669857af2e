/*
 * Places an item in a zoo and runs it from then on. place() sets type and cells first, since the
 * effect, server figure, room for units and height are all derived from them. process() then
 * advances the orders, whose callbacks record an animation and face for the actor to show. Ground,
 * rain and wear change height and damage, and an item that may not stay is only marked with
 * ITEM_MARKED_FOR_REMOVAL, not deleted. The item owns its figure, repair effect, name and arrays,
 * and release() frees them.
 */
#include "game/objects/item.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/byte_angle.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/actor.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/order_res.h"
#include "game/objects/item_hooks.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/objects/item_settings.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/repair_effect.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr float WATER_LEVEL_Z = -16.0f;

}  // namespace

// Virtual calls made in a destructor stop at the class being destroyed, so this runs
// Item::release() even for a derived item. A derived class has to free its own additions itself.
Item::~Item() { release(); }

ItemTypeCodes Item::type_codes() const {
  const ItemType& t = item_res[type];
  return {t.item_class, t.kind, t.id, item_res.kind_info(t.kind).flags, t.group_count};
}

ItemType& Item::item_type() const { return item_res[type]; }
ItemKind& Item::kind_info() const { return item_res.kind_info(item_type().kind); }

Zoo* Item::zoo() { return zoo_array.get(zoo_id); }

// Model numbers start at 1. The result 0 means no group, and animate_actor() then plays nothing
// from the group table.
std::int16_t Item::animation_group() {
  const std::int16_t model = item_type().model;
  if (model < 1 || model > model_res.count()) return 0;
  return model_res[model].animation_group;
}

void Item::place(std::int16_t zoo, std::int16_t new_type, std::uint8_t new_direction, std::int16_t x, std::int16_t z) {
  init();
  zoo_id = zoo;
  type = new_type;
  direction = new_direction;
  const ItemType& t = item_type();
  x1 = x;
  z1 = z;
  // Both corners are inclusive, hence the -1: x = 10 with a width of 3 gives x2 = 12. The
  // direction must be set before this because width and depth depend on it.
  x2 = static_cast<std::int16_t>(x + t.width_for(direction) - 1);
  z2 = static_cast<std::int16_t>(z + t.depth_for(direction) - 1);
  placed_time = static_cast<std::int32_t>(app.game_time_ms);
  if (t.particle_effect[0]) {
    attach_particle_script(t.particle_effect, 2, 1, false);
    // The effect's first running period is counted from the moment of placing.
    effect_switch_time = item_hooks().calendar_time();
  }
  if (t.server_point) create_server_figure();
  allocate_inside(t.max_live_inside);
  // The mark has to be cleared before update_footprint(), which sets it again when the ground does
  // not suit the item.
  flags &= static_cast<std::uint8_t>(~ITEM_MARKED_FOR_REMOVAL);
  update_footprint();
  ensure_orders();
  order_count = 0;
  animation_start = static_cast<std::int32_t>(app.game_time_ms);
  animation_flags = 1;
  animation = 0;
  delete repair_effect;
  repair_effect = nullptr;
  clear_name();
}

void Item::create_server_figure() {
  const ItemType& t = item_type();
  // A name's first letter picks the figure: odd character codes kind 120.
  const int kind = (static_cast<unsigned char>(t.name[0]) & 1) ? ITEM_KIND_SERVER_A : ITEM_KIND_SERVER_B;
  ItemType* figure_type = item_res.random_of_kind(kind);
  // Without a type of that kind the item stands unattended.
  if (!figure_type || item_res.types.empty()) return;
  // The table index is recovered by pointer distance, so figure_type must point into
  // item_res.types itself and not at a copy.
  const auto index = static_cast<std::int16_t>(figure_type - item_res.types.data());
  auto* figure = new ItemStandardServer;
  // The cell 0, 0 is only a filler: the figure stands where the attachment below puts it, relative
  // to this item.
  figure->place(zoo_id, index, 0, 0, 0);
  ByteAngle angle;
  angle.set_direction8(t.server_point->direction);
  const float* p = t.server_point->position;
  figure->attach_to_owner(this, 0, Vector{p[0], p[1], p[2]}, Vector{angle.radians(), 0.0f, 0.0f});
  server_figure = figure;
}

// Whatever was inside is forgotten, not moved over. A room of zero or less leaves no array and
// inside_room 0, so add_unit() refuses everyone.
void Item::allocate_inside(std::int32_t room) {
  delete[] inside;
  inside = room > 0 ? new std::int16_t[static_cast<std::size_t>(room)]() : nullptr;
  inside_room = std::max(room, 0);
  inside_count = 0;
}

// The array always has MAX_ORDERS records and is kept when the orders are cleared; order_count
// alone says how many are in use.
void Item::ensure_orders() {
  if (!orders) orders = new OrderRun[MAX_ORDERS];
}

// Each pointer is nulled after its delete, so the destructor's call after an earlier release()
// finds nothing left to free.
void Item::release() {
  if (server_figure) {
    server_figure->release();
    delete server_figure;
    server_figure = nullptr;
  }
  delete repair_effect;
  repair_effect = nullptr;
  delete[] inside;
  inside = nullptr;
  inside_room = 0;
  inside_count = 0;
  delete[] orders;
  orders = nullptr;
  order_count = 0;
  clear_name();
  release_visuals();
}

void Item::remove_from_scene(bool fade) {
  if (server_figure) server_figure->remove_from_scene(fade);
  if (repair_effect) repair_effect->detach_actor(fade);
  detach_actor(fade);
}

const char* Item::display_name() { return custom_name ? custom_name : item_type().display_name; }

// The old buffer is reused when the current name is at least as long: "Ape" over "Lion" copies 4
// bytes into 5. An empty text still counts as a custom name, so display_name() returns it;
// clear_name() brings back the type's name.
void Item::set_name(const char* text) {
  const std::size_t n = std::strlen(text);
  if (!custom_name || std::strlen(custom_name) < n) {
    delete[] custom_name;
    custom_name = new char[n + 1];
  }
  std::memcpy(custom_name, text, n + 1);
}

void Item::clear_name() {
  delete[] custom_name;
  custom_name = nullptr;
}

void Item::set_height_offset(float offset) {
  if (offset == height_offset) return;
  height_offset = offset;
  update_footprint();
}

// --- per tick ---

void Item::process() {
  step_orders();
  // The figure's orders are advanced from here through step_orders(), not process(), so its own
  // effect cycle does not run on this path.
  if (server_figure) {
    if (ItemStandardServer* s = server_figure->as_standard_server()) s->turn_step();
    server_figure->step_orders();
  }
  cycle_effect();
}

// Only orders[0] runs. Result 1 drops it and starts the next in line, 2 drops the whole queue, and
// anything else leaves it running for the next tick.
void Item::step_orders() {
  if (order_count == 0) return;
  const int result = orders[0].step();
  if (result == 1) {
    remove_order(1);
    if (order_count > 0) orders[0].start();
  } else if (result == 2) {
    order_count = 0;
  }
}

void Item::cycle_effect() {
  // Most items have no effect: their type is not looked up.
  if (!effect) return;
  const ItemType& t = item_type();
  if (!t.particle_effect[0] || effect->sequence_count() == 0) return;
  // The effect runs for particle_values[0] minutes and pauses for particle_values[1]. With 10 and
  // 5 it stops once more than 10 minutes have passed and restarts once more than 5 have.
  const float since = item_hooks().minutes_since(effect_switch_time);
  if (effect_stopped && since > t.particle_values[1]) {
    effect->start();
    effect_stopped = false;
  } else if (!effect_stopped && since > t.particle_values[0]) {
    effect->stop();
    effect_stopped = true;
  } else {
    return;
  }
  // Reached only after a switch, so that the next period is measured from it.
  effect_switch_time = item_hooks().calendar_time();
}

// --- height and validity ---

void Item::update_footprint() {
  const ItemType& t = item_type();
  const ItemKind& k = kind_info();
  Zoo* z = zoo();
  // Boat rides and kind 31 have fixed heights and ignore both the ground and height_offset. Other
  // items take the average corner height, or 0 without a zoo, plus the offset.
  if (as_boat_ride())
    height = 0.0f;
  else if (t.kind == 31)
    height = WATER_LEVEL_Z;
  else
    height = (z ? z->average_corner_z(x1, z1, x2, z2) : 0.0f) + height_offset;
  // Kinds with ITEM_KIND_LIST are exempt from the type's height limits.
  bool may_stay = (k.flags & ITEM_KIND_LIST) != 0 || (height >= t.lowest_height && height <= t.highest_height);
  if (may_stay && (t.kind == 53 || t.kind == 54) && z) {
    // Kinds 53 and 54 must stand at the water's edge: their own lowest corner above -16, and the
    // lowest corner of the rectangle widened by one cell below it. Own -10 with widened -20 may
    // stay, -10 with -15 may not. The widened rectangle is cut to the map.
    const int gx1 = std::max(0, x1 - 1), gz1 = std::max(0, z1 - 1);
    const int gx2 = std::min(z->width - 1, x2 + 1), gz2 = std::min(z->height - 1, z2 + 1);
    may_stay = z->min_corner_z(x1, z1, x2, z2) > WATER_LEVEL_Z && z->min_corner_z(gx1, gz1, gx2, gz2) < WATER_LEVEL_Z;
  }
  // This only ever sets the mark; ground that becomes suitable again does not take it back.
  if (!may_stay)
    flags |= ITEM_MARKED_FOR_REMOVAL;
  else if (actor)
    zoo_view.reposition_actor(*this);
}

// --- damage ---

void Item::set_damage(float percent) {
  // NaN would pass through the clamp and make every later comparison of damage false.
  if (std::isnan(percent)) return;
  const float old = damage;
  damage = std::clamp(percent, 0.0f, 100.0f);
  const ItemKind& k = kind_info();
  const std::uint8_t effect_kind = k.breakdown_effect();
  if (effect_kind > ITEM_BREAKDOWN_DELETE) return;
  // Breaking is the step across 100, so going from 95 to 100 acts once and further damage at 100
  // does nothing more.
  if (old < 100.0f && damage >= 100.0f) {
    if (effect_kind == ITEM_BREAKDOWN_DELETE) flags |= ITEM_MARKED_FOR_REMOVAL;
    if ((k.flags & ITEM_KIND_REPAIR) && !repair_effect) {
      repair_effect = new RepairEffect;
      repair_effect->set_item(static_cast<std::int16_t>(item_id));
    }
  } else if (old >= 100.0f && damage < 100.0f && effect_kind != ITEM_BREAKDOWN_DELETE) {
    delete repair_effect;
    repair_effect = nullptr;
  }
}

void Item::update_wear() {
  // The pace runs from 0.9 to just under 1.1 by item number, with 1.0 for number 50, so equal
  // items placed together do not all break at the same moment.
  const float pace = 0.9f + static_cast<float>(item_id % 100) / 100.0f * 0.2f;
  // Resistance is a percentage: at 100 there is no wear, at 80 a fifth of the full rate.
  set_damage(damage + (100.0f - item_type().air_resistance) * item_settings.broke_air * 30.0f * pace);
}

void Item::add_rain_damage(float minutes) {
  set_damage(damage + (100.0f - item_type().water_resistance) * item_settings.broke_h2o * minutes);
}

// Resistance is subtracted from strength here. Against a resistance of 50, a strength of 70 counts
// as 20 and one of 30 as 0; without the floor at 0 a weak push would repair the item.
void Item::add_physical_damage(float strength) {
  set_damage(damage + std::max(0.0f, strength - item_type().physical_resistance) * item_settings.broke_phy);
}

std::int32_t Item::darken_level() const {
  const ItemSettings& s = item_settings;
  // 255 means not darkened. The second test also keeps the division below from having a zero
  // divisor.
  if (damage < s.dark_min_bl || s.dark_min_bl >= 100.0f) return 255;
  const float t = (damage - s.dark_min_bl) / (100.0f - s.dark_min_bl);
  const float base = s.dark_min_cv + (1.0f - t) * (s.dark_max_cv - s.dark_min_cv);
  const float speed = s.dark_min_sc + t * (s.dark_max_sc - s.dark_min_sc);
  // The item number shifts the phase, so damaged items do not pulse in step.
  const float wave = std::sin(static_cast<float>(app.real_time_ms) * speed + static_cast<float>(item_id) * 20.0f);
  // The wave is brought to 0..1 and swings the level between base and 255: a base of 155 with wave
  // 0 gives 205.
  const float level = base + (wave + 1.0f) * 0.5f * (255.0f - base);
  return static_cast<std::int32_t>(std::clamp(level, 0.0f, 255.0f));
}

float Item::current_value() const {
  const ItemType& t = item_type();
  const float p = t.price, r = t.resale_deduction, w = item_settings.write_off;
  // Blends linearly from p - r when undamaged to p - w * r at full damage. A price of 1000,
  // deduction 200, write-off 2 and damage 50 give 400 + 300 = 700.
  return (p - r) * (100.0f - damage) / 100.0f + (p - w * r) * damage / 100.0f;
}

// --- use points and units inside ---

std::int16_t Item::use_point_user(int n) const {
  // A positive n asks for that group alone; 0 or less asks for the first user found in the groups
  // the type has.
  if (n > 0) return n <= USE_GROUPS ? use_point_users[n - 1] : 0;
  const int groups = std::min<int>(item_type().group_count, USE_GROUPS);
  for (int g = 0; g < groups; ++g)
    if (use_point_users[g]) return use_point_users[g];
  return 0;
}

// Freeing ignores unit_id and empties the group whoever holds it.
void Item::set_use_point_user(int group, std::int16_t unit_id, bool occupy) {
  if (group < 1 || group > USE_GROUPS) return;
  use_point_users[group - 1] = occupy ? unit_id : 0;
}

std::int32_t Item::use_point_users_count() const {
  return static_cast<std::int32_t>(std::count_if(std::begin(use_point_users), std::end(use_point_users),
                                                 [](std::int16_t u) { return u != 0; }));
}

void Item::add_unit(std::int16_t unit_id) {
  // Callers respect capacity; a full array keeps what it has.
  if (inside_count >= inside_room || inside_count == 255) return;
  inside[inside_count++] = unit_id;
}

// Removes the first match and closes the gap, so the others keep their order; an unknown id
// changes nothing.
void Item::remove_unit(std::int16_t unit_id) {
  for (int i = 0; i < inside_count; ++i) {
    if (inside[i] != unit_id) continue;
    std::copy(inside + i + 1, inside + inside_count, inside + i);
    --inside_count;
    return;
  }
}

std::int32_t Item::capacity() const { return item_type().max_live_inside; }

// --- orders ---

bool Item::issue_order(const char* name, std::int16_t p1, std::int16_t p2, std::int16_t p3) {
  // A running order without the INTERRUPTIBLE flag refuses the new one, and this is the only case
  // that returns false.
  if (order_count > 0 && orders[0].definition &&
      !(orders[0].definition->flags & OrderDefinition::INTERRUPTIBLE))
    return false;
  // The queue is emptied before the name is looked up, so an unknown name still ends the current
  // order and returns true.
  order_count = 0;
  const std::int16_t id = order_res.find(name);
  if (id == 0) return true;
  if (OrderRun* run = insert_order(id, 1, p1, p2, p3)) run->start();
  return true;
}

OrderRun* Item::insert_order(std::int16_t order_id, int position, std::int16_t p1, std::int16_t p2,
                             std::int16_t p3) {
  if (order_count >= MAX_ORDERS || order_id < 1 || order_id > order_res.count()) return nullptr;
  ensure_orders();
  // Positions start at 1 and are clamped to the end of the queue: with one order present, position
  // 9 becomes index 1. The new order is not started here; issue_order() does that, or
  // step_orders() when its turn comes.
  const int at = std::clamp(position, 1, order_count + 1) - 1;
  for (int i = order_count; i > at; --i) orders[i] = orders[i - 1];
  ++order_count;
  OrderRun& run = orders[at];
  // After the shift this record still holds the order that was moved up, so it is cleared before
  // being set up.
  run.clear();
  run.setup(&performer, &order_res.record(order_id), 0, 0, item_id, p1, p2, p3, on_sub_order_begin,
            on_sub_order_end, sub_order_done, nullptr);
  return &run;
}

void Item::remove_order(int n) {
  if (n < 1 || n > order_count) return;
  for (int i = n; i < order_count; ++i) orders[i - 1] = orders[i];
  --order_count;
}

// The cast holds because setup() is given the item's own performer.
Item& Item::of(OrderRun& run) { return static_cast<Performer*>(run.performer)->item; }

void Item::on_sub_order_begin(OrderRun& run, const SubOrder& s) {
  Item& item = of(run);
  item.set_animation(s.action, s.looping());
  // Replaces the time set_animation() just stored, so the animation counts from the same start as
  // sub_order_done().
  item.animation_start = static_cast<std::int32_t>(run.start_time);
}

void Item::on_sub_order_end(OrderRun& run, const SubOrder& /*s*/) {
  // The figure's target, face and animation are reset only after the last sub-order: of three,
  // those ending with current at 1 or 2 return here.
  if (!run.definition || run.current < run.definition->sub_order_count) return;
  Item& item = of(run);
  if (ItemStandardServer* figure = item.as_standard_server()) figure->set_target(0.0f, 0.0f, 0.0f);
  item.face = 0;
  item.apply_face(item.actor);
  item.set_animation(0, true);
}

// Returns 1 when the item has nothing more to wait for, 0 to keep waiting, and sets the face that
// goes with the order on the way. A run without an animation entry counts as done at once.
int Item::sub_order_done(OrderRun& run, const SubOrder& s) {
  Item& item = of(run);
  const bool done = run.entry == nullptr ||
                    static_cast<float>(app.game_time_ms - run.start_time) >= run.animation_length();
  const char* order = run.definition ? run.definition->name : "";
  const bool kind_b = item.item_type().kind == ITEM_KIND_SERVER_B;
  const char* normal = kind_b ? "DSF_face" : "face";
  const char* face_name = nullptr;
  if (std::strcmp(order, "ORDER_STDSVR_STEAL") == 0) {
    // In this order the face changes only when the animation is over; until then the previous one
    // stays.
    if (!done) return 0;
    const char* action = s.action >= 0 && s.action < ACTION_COUNT ? action_name(s.action) : "";
    if (std::strcmp(action, "STDSVR_STEAL1") == 0)
      face_name = kind_b ? "DS_Angry" : "face_Angry";
    else if (std::strcmp(action, "STDSVR_STEAL2") == 0)
      face_name = kind_b ? "DS_sad" : "face_sad";
    else if (std::strcmp(action, "STDSVR_STEAL3") == 0)
      face_name = normal;
  } else if (std::strcmp(order, "ORDER_STDSVR_GORILLA_STEAL") == 0 || std::strcmp(order, "ORDER_STDSVR_FRIGHTEN") == 0 ||
             std::strcmp(order, "ORDER_STDSVR_PBEAR_STEAL_COLA") == 0) {
    // These orders show fear while the animation runs and the normal face once it is done.
    face_name = done ? normal : (kind_b ? "DS_fear" : "face_Fear");
  } else {
    return 1;
  }
  item.face = face_name ? item.face_number(face_name) : 0;
  item.apply_face(item.actor);
  return done ? 1 : 0;
}

// --- animation and faces ---

void Item::set_animation(std::int16_t action, bool loop) {
  animation = action;
  animation_start = static_cast<std::int32_t>(app.game_time_ms);
  animation_flags = loop ? 1 : 0;
}

void Item::animate_actor(Actor* target) {
  if (!target || target->model_is_static()) return;
  const bool loop = (animation_flags & 1) != 0;
  const std::int16_t model = item_type().model;
  const ModelEntry* entry = model >= 1 && model <= model_res.count() ? &model_res[model] : nullptr;
  // A model with its own animation file plays the action by name, without blending; the others go
  // through the group table, which also depends on the item's condition.
  if (entry && entry->animation_file > 0 && entry->animation_file <= animation_res.file_count()) {
    target->play_action(animation_res.file_entry(entry->animation_file)->set.get(), action_name(animation),
                        static_cast<std::uint32_t>(animation_start), loop, false, 0.0f);
    return;
  }
  const std::int16_t group = animation_group();
  if (group == 0) return;
  if (AnimationEntry* e = animation_res.find_entry(group, animation, animation_condition()))
    target->play_action(e->animation(), e->anim_name, static_cast<std::uint32_t>(animation_start), loop,
                        e->blend_time > 0, static_cast<float>(e->blend_time));
}

void Item::apply_face(Actor* target) { apply_item_face(target, type, face); }

std::int16_t Item::face_number(const char* face_name) const {
  const ItemType& t = item_type();
  for (std::size_t i = 0; i < t.faces.size(); ++i)
    if (std::strcmp(t.faces[i].name, face_name) == 0) return static_cast<std::int16_t>(i + 1);
  return 0;
}

// --- flocks ---

void Item::add_flock() {
  const ItemType& t = item_type();
  if (kind_info().item_class != 3 || !t.flock_script[0]) return;
  const ModelEntry* model = t.model >= 1 && t.model <= model_res.count() ? &model_res[t.model] : nullptr;
  const float size = model ? model->scale : 1.0f;
  Util random;
  // Seeding from the cells makes the draws repeatable: the same place gives the same results each
  // time.
  random.set_seed(x1 * 3 + z1 * 4);
  const int n = random.random_range(1, 5);
  // The values are thrown away, but they move the generator on, so dropping the loop would change
  // the draw that decides about the flock below.
  for (int i = 0; i < n + 1; ++i) random.random_range(0, x1);
  ItemHooks& hooks = item_hooks();
  if (random.random_range(0, 10) == 0) hooks.add_flock(zoo_id, t.flock_script, x1, z1, x2, z2, size);
  // This is independent of the draw above, so both flocks can be added. DEFAULT is added only
  // where grow_flock_at() returns false.
  if (hooks.item_class_has_flock(t.kind) && !hooks.grow_flock_at(zoo_id, x1, z1))
    hooks.add_flock(zoo_id, "DEFAULT", x1, z1, x2, z2, size);
}

// --- events ---

std::int32_t Item::handle_event(std::int32_t code, std::va_list args) {
  if (code == GO_EVENT_RECALC_Z) {
    // Separate declarators are evaluated left to right; as arguments of a single call the va_arg
    // reads would have no fixed order.
    const int rx1 = va_arg(args, int), rz1 = va_arg(args, int), rx2 = va_arg(args, int), rz2 = va_arg(args, int);
    if (!Util::rects_overlap(rx1, rz1, rx2, rz2, x1, z1, x2, z2)) return 0;
    update_footprint();
    return 1;
  }
  if (code == GO_EVENT_STOP_RAIN) {
    // A float passed through variable arguments arrives as a double, so it has to be read as one.
    const double minutes = va_arg(args, double);
    add_rain_damage(static_cast<float>(minutes));
    return (flags & ITEM_MARKED_FOR_REMOVAL) ? 1 : 0;
  }
  return GameObject::handle_event(code, args);
}
