// The life values every frame and the animation condition they give. Terms
// with the elapsed game minutes follow game time; terms with the game speed
// are per frame.
#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/dates.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_names.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/messages/post_message.h"
#include "game/objects/item_animal_theater.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

// The game message that a theater animal has finished its training.
constexpr int MESSAGE_TRAINED = 11;

// up(98, 5) gives 100 and down(3, 5) gives 0, so a level stops at the end it moves towards.
float up(float value, float by) { return std::min(100.0f, value + by); }
float down(float value, float by) { return std::max(0.0f, value - by); }

// The animation conditions by name, looked up once.
struct Conditions {
  int sick, tired, run, angry, sleepy, scared, happy, fallback;
  Conditions()
      : sick(condition_code("COND_SICK")),
        tired(condition_code("COND_TIRED")),
        run(condition_code("COND_RUN")),
        angry(condition_code("COND_ANGRY")),
        sleepy(condition_code("COND_SLEEPY")),
        scared(condition_code("COND_SCARED")),
        happy(condition_code("COND_HAPPY")),
        fallback(condition_code("COND_DEFAULT")) {}
};

const Conditions& conditions() {
  // Built on the first call, so the condition names must be resolvable by then; the codes are not
  // looked up again.
  static const Conditions c;
  return c;
}

// Hunger does not grow in a cage whose food waits for a hungry animal.
bool food_waits(UnitAnimal& animal) {
  Zoo* zoo = animal.zoo();
  if (!zoo || !zoo->in_map(animal.tile_x2(), animal.tile_z2())) return false;
  const Cage* cage = zoo->cage_array.get(zoo->cell(animal.tile_x2(), animal.tile_z2())->area_id());
  return cage && cage->food_count != 0 && cage->has_hungry_animal();
}

}  // namespace

void UnitAnimal::update_needs() {
  const AnimalSettings& k = unit_constants.animal;
  const float now = unit_hooks().calendar_time();
  float minutes = now - last_update_time;
  // The clock starts again each month: with last_update_time 5 minutes before the month's end and
  // now at 3, the difference plus MONTH_MINUTES gives 8. Only one wrap can be made good.
  if (minutes < 0.0f) minutes += Calendar::MONTH_MINUTES;
  const float speed = app.game_speed;
  const Subspecies* s = subspecies_record();

  // In the theater only training changes; hunger, sleep and the rest stand still. The message goes
  // out on the one update that reaches 100, as the outer test fails after that.
  if (animal_theater()) {
    if (training_level < 100.0f) {
      const float r = util.random_float_range(k.tminrang, k.tmaxrang);
      training_level = up(training_level, std::min(100.0f, minutes * r * training_potential * k.traincon));
      if (training_level >= 100.0f) {
        Zoo* z = zoo();
        Firm* firm = z ? z->firm() : nullptr;
        if (firm) post_message_to(MESSAGE_TRAINED, id, firm->id(), {display_name()});
      }
    }
    // Every way out stores the time, or the next call would count the same minutes again.
    last_update_time = now;
    return;
  }
  training_level = down(training_level, minutes * k.tdeconst);
  if (!s) {
    last_update_time = now;
    return;
  }

  if (is_resting()) {
    sleepy_level = down(sleepy_level, minutes * s->sleep_loss_rate);
    // This gain is per frame, and a resting animal that is not running also gets the steady gain
    // at the end.
    stamina = up(stamina, strength * s->stamina_increment_multiplier * speed);
  } else {
    sleepy_level = up(sleepy_level, minutes * s->sleep_gain_rate);
    if (!food_waits(*this)) hungry_level = up(hungry_level, minutes * s->feeding_rate);
    thirsty_level = up(thirsty_level, minutes * s->drinking_rate);
  }

  if (!is_fighting()) {
    // Fiercer animals calm down more slowly: a maximum of 10, fierceness 60 and denominator 20
    // give 10 - 3 = 7 before the multiplier and speed.
    const float decrement =
        static_cast<float>(s->angry_decrease_max_decrement) -
        (s->angry_decrease_denominator != 0 ? fierceness / static_cast<float>(s->angry_decrease_denominator)
                                            : 0.0f);
    angry_level = down(angry_level, decrement * s->angry_decrease_multiplier * speed);
  }
  // The floor of 5 makes fear fade by at least 1 a minute: a product of 2 still gives 5 / 5 = 1,
  // while 10 gives 2.
  scared_level = down(scared_level, minutes * std::max(5.0f, fierceness * s->scared_max_decrement) / 5.0f);
  // An injury grows by itself once above 0; the floor of 1 keeps it growing even at strength 100.
  if (injured_level > 0.0f)
    injured_level =
        up(injured_level, std::max(1.0f, 100.0f - strength) * speed * info_constants.minutes_per_ms *
                              s->injured_max_increment_multiplier);

  if (is_adult) {
    const int month = dates.day_number_to_date(unit_hooks().calendar_date(), 'M');
    mating_desire = s->in_mating_season(month) ? up(mating_desire, minutes * s->mating_rate)
                                               : down(mating_desire, minutes * s->mating_rate);
  }

  if (is_running()) {
    stamina = down(stamina, (100.0f - strength) * s->stamina_decrement_multiplier * speed);
  } else {
    // Sickness ranks above tiredness in the condition, so a sick animal with low stamina does not
    // get the double gain.
    const float twice = animation_condition() == conditions().tired ? 2.0f : 1.0f;
    stamina = up(stamina, k.streccon * twice);
  }
  last_update_time = now;
}

// The first match wins: an animal both tired and angry gets the tired code. Happiness is worked
// out only when nothing before it applies.
std::int16_t UnitAnimal::animation_condition() {
  const AnimalSettings& k = unit_constants.animal;
  const Conditions& c = conditions();
  int code = c.fallback;
  if (health == HEALTH_SICK || health == HEALTH_VERY_SICK || injured_level > k.condsick)
    code = c.sick;
  else if (stamina < k.condstam)
    code = c.tired;
  else if (animal_flags & FLAG_RUNNING)
    code = c.run;
  else if (angry_level > k.condangr)
    code = c.angry;
  else if (sleepy_level > k.condslee)
    code = c.sleepy;
  else if (scared_level > k.condscar)
    code = c.scared;
  else if (happiness() > k.condhapp)
    code = c.happy;
  // A negative code is not passed on; it becomes 0.
  return static_cast<std::int16_t>(std::max(code, 0));
}
