// The animal view's actions: stepping through the animals, following one,
// renaming, the consultant, the distribution map, the theatre, taking an
// animal into the animal profile and removing it, and which of them the
// animal, the game and the scenario allow.
#include "engine/core/dyn_array.h"
#include "engine/ui/font2d.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_array.h"
#include "game/units/unit_array.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/animal_remove_command.h"
#include "game/view/animal_to_profile_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int ONE_BUTTON = 1, TWO_BUTTONS = 2;
constexpr std::uint8_t TUTORIAL_PAGES = 4;
constexpr std::uint8_t TUTORIAL_PAGE_BIT = 0x01;

void animal_panel_actions_enable(Button& b, bool on) { b.enabled = on ? 1 : 0; }
// animal_panel_actions_enable changes the flag alone, so a tooltip set here stays with the button
// until another call replaces it.
void disable_with(Button& b, const char* tooltip) {
  b.enabled = 0;
  b.set_disabled_tooltip(tooltip);
}

void ask(const char* text, PopupBox::AnswerCallback answer, int buttons) {
  popup_box.open(&font_verdana_10, text, answer, buttons, 0, 0, OPAQUE_WHITE_COLOUR);
}

const char* subspecies_name(const UnitAnimal& animal) {
  const std::int16_t sub = animal.subspecies();
  return sub >= 1 && sub <= species_res.subspecies_count() ? species_res.subspecies(sub).name : "";
}

// A nonzero inside_item is not enough: the id must still resolve to an item, or the animal counts
// as being outside and can be stepped to or sent to the theatre.
bool inside_existing_item(const UnitAnimal& animal) {
  return animal.inside_item != 0 && item_array.get(animal.inside_item) != nullptr;
}

}  // namespace

// ---- availability ----

std::int8_t AnimalPanel::theatre_availability() const {
  // The tests run in a fixed order and the first that fails names the reason, so an adult in poor
  // health with a training potential of 0 gets -1, not -2. 1 means the theatre is allowed and 0
  // that no animal is shown; the negative codes pick the text in theatre_disabled_tooltip.
  UnitAnimal* animal = shown_animal();
  if (!animal) return 0;
  if (!animal->is_adult) return -5;
  if (animal->training_potential <= 0.0f) return -1;
  if (animal->health != UnitAnimal::HEALTH_EXCELLENT && animal->health != UnitAnimal::HEALTH_GOOD) return -2;
  Zoo* zoo = current_zoo();
  if (!zoo || zoo->count_items_of_type(0, AnimalTheatrePanel::ITEM_KIND_ANIMAL_THEATER, 0, true) <= 0) return -3;
  if (inside_existing_item(*animal)) return -4;
  return 1;
}

const char* AnimalPanel::theatre_disabled_tooltip(std::int8_t code) {
  switch (code) {
    case -5:
      return "SendThD5";
    case -1:
      return "SendThD1";
    case -2:
      return "SendThD2";
    case -3:
      return "SendThD3";
    case -4:
      return "SendThD4";
    default:
      return "SendThD0";
  }
}

// Sets the starting state from the shown animal and the scenario number. It enables buttons that
// apply_scenario_limits disables, so the limits must be applied after this or they are lost.
// theatre_button is not touched here.
void AnimalPanel::set_animal_view_states() {
  animal_panel_actions_enable(previous_sort, false);
  animal_panel_actions_enable(next_sort, false);
  for (Button* b : {&list_button, &page_buttons[0], &page_buttons[1], &page_buttons[2], &science_button,
                    &remove_button, &previous_animal, &next_animal, &rename_button, &first_person_button,
                    &third_person_button})
    animal_panel_actions_enable(*b, true);
  UnitAnimal* animal = shown_animal();
  animal_panel_actions_enable(consult_button, true);
  if (animal) {
    DynArray advice(sizeof(AdviceEntry), advice_res.count() + 1);
    advice_res.collect_advice(advice, animal, 0, true);
    if (advice.count() == 0) disable_with(consult_button, "AConsulN");
  }
  if (game.scenario_number != 0 && animal)
    animal_panel_actions_enable(profile_button, true);
  else
    disable_with(profile_button, "AProfDF");
  const auto current = static_cast<std::uint32_t>(current_animal);
  // The pressed looks are read back from the rename panel and the zoo view, so a follow that ended
  // elsewhere also releases its button. The test for 0 matters because 0 is the id passed to stop
  // following; without it an empty selection could look followed.
  rename_button.set_pressed(rename_panel.is_open());
  first_person_button.set_pressed(current != 0 && zoo_view.close_view_unit == current);
  third_person_button.set_pressed(current != 0 && zoo_view.followed_unit == current);
}

// Narrows what set_animal_view_states allowed and enables nothing. Scenarios 2 to 4 lose the
// theatre and the profile, 5 just the profile; a number outside 1 to 5 keeps its buttons and
// merely gets tooltips for the two camera buttons.
void AnimalPanel::apply_scenario_limits() {
  switch (game.scenario_number) {
    case 1:
      disable_with(rename_button, "Anim1S1D");
      disable_with(consult_button, "Anim2S1D");
      disable_with(science_button, "Anim3S1D");
      disable_with(theatre_button, "Anim4S1D");
      for (Button* b : {&profile_button, &remove_button, &first_person_button, &third_person_button})
        disable_with(*b, "Anim5S1D");
      break;
    case 2:
    case 3:
    case 4:
      disable_with(theatre_button, "Anim4S1D");
      disable_with(profile_button, "Anim5S1D");
      break;
    case 5:
      disable_with(profile_button, "Anim5S1D");
      break;
    default:
      first_person_button.set_disabled_tooltip("AniFirsD");
      third_person_button.set_disabled_tooltip("AniThirD");
      break;
  }
  if (scenario_panel.is_open()) animal_panel_actions_enable(theatre_button, false);
}

// ---- stepping ----

void AnimalPanel::step_animal(std::int8_t direction) {
  // Walks the zoo's animal places in a circle, starting beside list_position, and stops at the
  // first animal that is not inside an item. With 5 places, stepping +1 from 5 gives 6, which
  // wraps to 1; stepping -1 from 1 gives 0, which wraps to 5. Empty places are passed over.
  Zoo* zoo = current_zoo();
  const std::int32_t n = zoo ? zoo->animal_count() : 0;
  if (n == 0) return;
  std::int32_t b = list_position + direction, counted = 0, examined = 0;
  bool found = false;
  // At most n + 1 places: from place 0, or among non-animals, the start is never met.
  while (b != list_position && examined <= n) {
    if (b < 1) b = n;
    if (b > n) b = 1;
    ++examined;
    UnitAnimal* animal = zoo->animal(b);
    if (animal) {
      if (counted == n) break;
      ++counted;
      if (!inside_existing_item(*animal)) {
        found = true;
        break;
      }
    }
    b += direction;
  }
  if (!found) return;
  UnitAnimal* animal = zoo->animal(b);
  // list_position is the place in the zoo's animal list and current_animal the unit's id. Both
  // must change together, since the next step starts from the first while the windows and the
  // camera work with the second.
  list_position = static_cast<std::int16_t>(b);
  current_animal = static_cast<std::int16_t>(animal->id);
  consult_window.subject_unit = current_animal;
  rename_panel.subject_id = current_animal;
  const auto id = static_cast<std::uint32_t>(current_animal);
  // The camera passes to the new animal in the mode that is pressed. An id of 0 ends a mode, so
  // with neither button pressed both are cleared; with first person pressed set_follow is not
  // called at all.
  zoo_view.follow_unit(first_person_button.pressed ? id : 0);
  if (third_person_button.pressed)
    zoo_view.set_follow(id, FOLLOW_DISTANCE, FOLLOW_PITCH);
  else if (!first_person_button.pressed)
    zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
  if (distribution.is_open()) distribution.subspecies = animal->subspecies();
  refresh_preview();
}

// ---- the animal view's input ----

bool AnimalPanel::process_animal_input() {
  if (view != ANIMAL_VIEW) return false;
  UnitAnimal* animal = shown_animal();
  const auto id = static_cast<std::uint32_t>(current_animal);
  if (previous_animal.process_input()) {
    step_animal(-1);
    return true;
  }
  if (next_animal.process_input()) {
    step_animal(+1);
    return true;
  }
  if (profile_button.process_input()) {
    profile_action();
    return true;
  }
  if (remove_button.process_input()) {
    remove_action();
    return true;
  }
  if (first_person_button.process_input()) {
    // A second click on the same animal turns the view off: the toggle compares the unit that the
    // zoo view holds, not the button's pressed look. The unit must still exist before its id is
    // handed over.
    if (id != 0 && unit_array.get(current_animal)) zoo_view.follow_unit(zoo_view.close_view_unit == id ? 0 : id);
    return true;
  }
  if (third_person_button.process_input()) {
    if (id != 0 && unit_array.get(current_animal))
      zoo_view.set_follow(zoo_view.followed_unit == id ? 0 : id, FOLLOW_DISTANCE, FOLLOW_PITCH);
    return true;
  }
  if (rename_button.process_input()) {
    if (!animal) return true;
    // pressed is read after process_input has handled the click, so it says whether the panel
    // should now be open.
    if (rename_button.pressed) {
      consult_window.hide();
      distribution.hide();
      theatre.hide();
      rename_panel.open(RenamePanel::ANIMAL, current_animal);
    } else {
      rename_panel.hide();
    }
    return true;
  }
  if (theatre_button.process_input()) {
    if (theatre.is_open())
      theatre.hide();
    else
      theatre.show();
    if (theatre.is_open()) close_member_windows();
    return true;
  }
  if (list_button.process_input()) {
    view = ANIMAL_LIST_VIEW;
    remove_button.set_pressed(0);
    for (Button* b : {&list_button, &previous_animal, &next_animal}) animal_panel_actions_enable(*b, false);
    rebuild_list();
    close_member_windows();
    // Each camera mode is ended only if it is bound to the animal being left; a view that follows
    // another unit goes on.
    if (id != 0 && zoo_view.close_view_unit == id) zoo_view.follow_unit(0);
    if (id != 0 && zoo_view.followed_unit == id) zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
    return true;
  }
  if (consult_button.process_input()) {
    if (consult_window.is_open()) {
      consult_window.hide();
    } else {
      theatre.hide();
      distribution.hide();
      rename_panel.hide();
      consult_window.show(current_animal, 0);
    }
    return true;
  }
  if (consult_window.process_input(false)) return true;
  if (science_button.process_input()) {
    if (distribution.is_open()) {
      distribution.hide();
    } else {
      theatre.hide();
      consult_window.hide();
      rename_panel.hide();
      if (animal) distribution.show_subspecies(animal->subspecies());
    }
    return true;
  }
  for (std::uint8_t p = 0; p < 3; ++p) {
    if (!page_buttons[p].process_input()) continue;
    // Each page button leads to the page after its own number: 0 to page 1, 1 to page 2 and 2 back
    // to page 0. The tutorial bit is set for the first two, so returning to page 0 does not count
    // for it.
    page = static_cast<std::uint8_t>((p + 1) % 3);
    if (p < 2 && tutorial_state.running_tutorial() == TUTORIAL_PAGES) tutorial_panel.action_flags3 |= TUTORIAL_PAGE_BIT;
    return true;
  }
  if ((page == 2 ? page_bar_b : page_bar_a).process_input()) return true;
  if (page == 2 && note_button.process_input()) {
    if (animal) note_preference_panel.show(0, current_animal);
    return true;
  }
  return false;
}

// ---- profile and removal ----

void AnimalPanel::profile_action() {
  UnitAnimal* animal = shown_animal();
  if (!animal) return;
  // While the scenario panel is open the animal is taken at once, with no question and no
  // can_remove_unit check, and the list and stepping buttons are greyed.
  if (scenario_panel.is_open()) {
    for (Button* b : {&list_button, &previous_animal, &next_animal}) animal_panel_actions_enable(*b, false);
    take_into_profile(*animal);
    return;
  }
  Zoo* zoo = animal->zoo();
  if (zoo && zoo->can_remove_unit(*animal, false)) {
    // The box answers later through a static callback. Id and serial are kept instead of a
    // pointer, so that the callback can look the same animal up again and stop if it is gone.
    question_animal = current_animal;
    question_stamp = animal->serial;
    ask(t_animal.text_95(), &AnimalPanel::on_profile_answer, TWO_BUTTONS);
  } else {
    ask(t_animal.text_155(), nullptr, ONE_BUTTON);
  }
}

// The animal leaves the map for the profile list; its value leaves the
// books of its firm and of the firm's group alike (the undo puts both back).
void AnimalPanel::take_into_profile(UnitAnimal& animal) {
  Zoo* zoo = animal.zoo();
  // A refusal by the profile, a return of 0, must come before anything changes. The undo command
  // is then built and the price read while the animal is still in the zoo; after remove_unit the
  // reference is not used again.
  if (!zoo || animal_profile.add(static_cast<std::int16_t>(animal.id)) == 0) return;
  zoo_view.set_undo_command(new AnimalToProfileCommand(animal), UNDO_TAG_ANIMAL_TO_PROFILE);
  const float price = animal.price();
  zoo->remove_unit(animal, true, false);
  if (Firm* firm = zoo->firm()) firm->add_to_balance(ACCOUNT_ASSETS, -price);
  if (Group* group = zoo->group()) group->add_to_balance(ACCOUNT_ASSETS, -price);
}

void AnimalPanel::on_profile_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  // The zoo may have changed while the box was open, so both the animal and the permission to
  // remove it are checked a second time.
  UnitAnimal* animal = animal_again(animal_panel.question_animal, animal_panel.question_stamp);
  Zoo* zoo = animal ? animal->zoo() : nullptr;
  if (!zoo || !zoo->can_remove_unit(*animal, false)) return;
  animal_panel.take_into_profile(*animal);
}

void AnimalPanel::remove_action() {
  UnitAnimal* animal = shown_animal();
  Zoo* zoo = current_zoo();
  if (!animal || !zoo) return;
  // Refusals land in the zoo view's hint, which the box then shows.
  const std::uint8_t saved = zoo_view.in_handler;
  // in_handler is set around can_remove_unit so that a refusal leaves its reason in the hint. The
  // old value is put back at the end, rather than 0, in case this ran within another handler.
  zoo_view.in_handler = 1;
  if (zoo->can_remove_unit(*animal, false)) {
    question_animal = current_animal;
    question_stamp = animal->serial;
    ask(t_basic.zooview_2(subspecies_name(*animal), animal->display_name()), &AnimalPanel::on_remove_answer,
        TWO_BUTTONS);
  } else {
    ask(zoo_view.hint, nullptr, ONE_BUTTON);
    zoo_view.set_hint("");
  }
  zoo_view.in_handler = saved;
}

void AnimalPanel::on_remove_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  UnitAnimal* animal = animal_again(animal_panel.question_animal, animal_panel.question_stamp);
  Zoo* zoo = animal ? animal->zoo() : nullptr;
  if (!zoo || !zoo->can_remove_unit(*animal, false)) return;
  // The watch is created before the removal and lives to the end of the function, so it spans the
  // change. The undo command is likewise built while the animal is still there. Unlike
  // take_into_profile, no balance is booked here and remove_unit gets true as its last argument.
  AnimalHappinessWatch watch(*zoo);
  zoo_view.set_undo_command(new AnimalRemoveCommand(*animal), UNDO_TAG_SELL_ANIMAL);
  zoo->remove_unit(*animal, true, true);
  animal_panel.view = ANIMAL_LIST_VIEW;
}
