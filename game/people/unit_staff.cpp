// The staff base (unit_staff.h): pay, morale and its reactions, paid
// training, the player's orders and walking out.
#include "game/people/staff_kinds.h"

#include <algorithm>

#include "engine/app/screen_hooks.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/booking.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/people/human_tasks.h"
#include "game/units/unit_constants.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

// Length of one upkeep step. The per-minute rates below are multiplied by it, so it must equal the
// interval at which update_upkeep runs.
constexpr float UPKEEP_MINUTES = 30.0f;
constexpr std::int16_t NO_WALKING_OUT_SCENARIO = 1;
// The zoo view's grid option that holds staff morale still.
constexpr std::uint8_t GRID_HOLDS_MORALE = 0x80;

float clamp_percent(float v) { return std::clamp(v, 0.0f, 100.0f); }

// The main menu, the demo, the free-game setup or the scenario selection is
// on the screen: the zoo behind is only a background.
bool zoo_is_background() {
  ScreenHooks& screens = screen_hooks();
  return screens.is_open(Screen::main_menu) || screens.is_open(Screen::demo) ||
         screens.is_open(Screen::free_game) || screens.is_open(Screen::scenario_panel);
}

// Subspecies ids count from 1. An id outside the table gives null, and the morale reactions then
// do nothing.
const Subspecies* subspecies_of(const Unit& animal) {
  return animal.type >= 1 && animal.type <= species_res.subspecies_count() ? &species_res.subspecies(animal.type)
                                                                           : nullptr;
}

}  // namespace

void UnitStaff::init(std::int16_t zoo_id, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
                     std::uint8_t gender_letter, const HumanLook* human_look) {
  UnitHuman::init(zoo_id, x, z, type_of_person, gender_letter, human_look);
  pick_look(0);
  const StaffSettings& s = unit_constants.staff;
  const float r = util.random_float_range(s.morarmin, s.morarmax);
  // Example: r 0.9, rating 60 and a minimum of 40 give a target of 54; with a rating of 10 the
  // minimum counts and gives 36. Morale starts on its target, so it does not drift at first.
  target_morale = clamp_percent(r * std::max(s.moravmin, zoo_rating()));
  morale = target_morale;
  staff_flags &= static_cast<std::uint8_t>(~FLAG_LOW_MORALE);
}

// A running task returns early, so player_ordered holds until the ordered task's code is back to
// 0; only then do the rules choose again.
void UnitStaff::select_task() {
  if (task.code != 0) return;
  // The ordered task has ended.
  player_ordered = 0;
  UnitHuman::select_task();
}

float UnitStaff::zoo_rating() {
  Zoo* z = zoo();
  Firm* f = z ? z->firm() : nullptr;
  return f ? f->zoo_rating() : 0.0f;
}

void UnitStaff::add_target_morale(float by) { target_morale = clamp_percent(target_morale + by); }

void UnitStaff::update_upkeep() {
  const float minutes_a_month = static_cast<float>(info_constants.gm_gd) * 24.0f * 60.0f;
  // Example: with gm_gd 30 the divisor is 43200, so a salary of 1440 adds 1 each step. The test
  // above keeps a zero setting from dividing.
  if (minutes_a_month > 0.0f) salary_owed += salary * UPKEEP_MINUTES / minutes_a_month;
  if (!as_player_character()) process_morale();
}

// Moves the target by comparing the zoo's rating with the member's ability, lets morale follow it,
// then tests for walking out. Example: ability 50 with moraincm 1.2 and moradecm 0.8 raises the
// target for ratings above 60, lowers it below 40 and leaves it alone between.
void UnitStaff::process_morale() {
  // The zoo view's grid option holds every employee's morale where it is.
  if (zoo_view.grid_options & GRID_HOLDS_MORALE) return;
  const StaffSettings& s = unit_constants.staff;
  const float rating = zoo_rating();
  const float a = ability();
  if (a * s.moraincm < rating)
    target_morale = std::min(100.0f, target_morale + (rating - a * s.moraincm) * s.morainsk * UPKEEP_MINUTES);
  else if (a * s.moradecm > rating)
    target_morale = std::max(0.0f, target_morale - (a * s.moradecm - rating) * s.moradesk * UPKEEP_MINUTES);
  // Behind a menu only this step is skipped; the target above still moves. The min and max stop
  // morale exactly on the target instead of swinging around it.
  if (!zoo_is_background()) {
    const float step = s.moracons * UPKEEP_MINUTES;
    if (morale > target_morale)
      morale = std::max(target_morale, morale - step);
    else if (morale < target_morale)
      morale = std::min(target_morale, morale + step);
  }
  if (game.scenario_number != NO_WALKING_OUT_SCENARIO) {
    // The chance grows as morale falls below retiremm. Example: retiremm 20 and morale 15 leave
    // about one chance in four at each step; morale above 20 never leaves, and morale 0 always
    // does.
    const float x = util.random_float_range(0.0f, s.retiremm);
    if (x >= morale) {
      // Walking out: removed at the end of the frame, owing stays unpaid.
      mark_for_removal();
      return;
    }
  }
  staff_flags |= FLAG_LOW_MORALE;
  if (morale > s.retiremm) staff_flags &= static_cast<std::uint8_t>(~FLAG_LOW_MORALE);
}

void UnitStaff::process_extra() { pay_salary(); }

// Pays the whole debt or none of it. An unpaid debt stays in salary_owed and grows with the next
// upkeep steps, and each failed payment lowers the target again.
void UnitStaff::pay_salary() {
  Zoo* z = zoo();
  Group* g = z ? z->group() : nullptr;
  if (salary_owed == 0.0f || !g) return;
  if (g->cash() >= salary_owed) {
    const float amount = salary_owed;
    book_in_firm_and_group(z->firm(), g, [amount](auto& books) { books.add_expense(MONEY_SALARIES, amount); });
    salary_owed = 0.0f;
  } else {
    target_morale = std::max(0.0f, target_morale - unit_constants.staff.moredens);
  }
}

void UnitStaff::on_animal_birth(Unit& animal) {
  if (as_player_character()) return;
  if (const Subspecies* sp = subspecies_of(animal))
    add_target_morale(static_cast<float>(sp->rarity) * unit_constants.staff.morainab);
}

void UnitStaff::on_animal_death(Unit& animal) {
  if (as_player_character()) return;
  const Subspecies* sp = subspecies_of(animal);
  const UnitAnimal* a = animal.as_animal();
  if (!sp || !a) return;
  // Example: a maximum age of 20 and a death at 12 lose 8 years, which at rarity 2 weigh 16 x
  // moradead. An animal past its maximum age costs no morale.
  const float years_lost = std::max(0.0f, sp->max_age - a->age_in_years());
  add_target_morale(-years_lost * static_cast<float>(sp->rarity) * unit_constants.staff.moradead);
}

void UnitStaff::compare_with_newcomer(UnitStaff& newcomer) {
  if (as_player_character()) return;
  const float own = ability(), theirs = newcomer.ability();
  // Only a newcomer with more ability counts; an equal or weaker one leaves the target alone.
  if (theirs > own) add_target_morale((theirs - own) * unit_constants.staff.morainff);
}

void UnitStaff::on_colleague_fired(UnitStaff& fired) {
  if (as_player_character()) return;
  const StaffSettings& s = unit_constants.staff;
  // moradefv is the least difference that counts. Example: with moradefv 5, firing a colleague of
  // ability 60 while this one has 70 gives max(5, -10) = 5, so the target changes by -5 x
  // moradeff.
  add_target_morale(-std::max(s.moradefv, fired.ability() - ability()) * s.moradeff);
}

// The caller must set `cost` before the first skill, since it is only ever raised here: skills
// trained in the same hour cost as much as the dearest one, not their sum.
float UnitStaff::train_skill(float skill, float level, float rate, float& cost) const {
  if (level == 0.0f) return skill;
  const float gain = level / unit_constants.staff.trainmax * rate;
  // A gain of 0 moves nothing and costs nothing (no 0/0).
  if (!(gain > 0.0f)) return skill;
  const float trained = std::min(100.0f, skill + gain);
  // Only the part of the gain that fits below 100 is charged. Example: skill 98 with a gain of 4
  // ends at 100 and costs level x 0.5 / 24.
  cost = std::max(cost, level * ((trained - skill) / gain) / 24.0f);
  return trained;
}

bool UnitStaff::order_task(std::int32_t code) {
  // Tested before anything is cancelled, so a refused order leaves the current task running.
  if (!can_start_task(code)) return false;
  cancel_all();
  // Walking around is not marked as the player's order.
  if (code != UNIT_TASK_HUMAN_WALK_AROUND) player_ordered = 1;
  start_task(code, 0);
  return true;
}

void staff_see_animal_born(Zoo& zoo, Unit& animal) {
  for (std::int32_t n = zoo.staff_count(); n >= 1; --n)
    if (UnitStaff* s = zoo.staff(n)) s->on_animal_birth(animal);
}

void staff_see_animal_died(Zoo& zoo, Unit& animal) {
  for (std::int32_t n = zoo.staff_count(); n >= 1; --n)
    if (UnitStaff* s = zoo.staff(n)) s->on_animal_death(animal);
}
