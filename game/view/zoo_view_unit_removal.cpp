// Removing a unit from the select mode: the question (or the refusal) in the
// popup box, and the answer that sells the animal, dismisses the person or
// sends the visitor away.
#include <memory>

#include "engine/ui/font2d.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/people/unit_staff.h"
#include "game/units/unit_array.h"
#include "game/view/animal_remove_command.h"
#include "game/view/staff_remove_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {

// Handles the removal of one unit in two steps joined by the popup box. ask_unit_removal either
// shows why the unit cannot go or asks the question and stores the unit's id and serial. The
// answer comes back through a plain callback to confirm_unit_removal, which finds the unit again,
// repeats the check and removes it by its kind, with an undo command for staff and animals.
constexpr int ONE_BUTTON = 1, TWO_BUTTONS = 2;
constexpr Color BOX_TEXT{255, 255, 255, 255};

void answer_unit_removal(std::uint8_t answer) { zoo_view.confirm_unit_removal(answer); }

const char* subspecies_name(const UnitAnimal& animal) {
  const std::int16_t sub = animal.subspecies();
  return sub >= 1 && sub <= species_res.subspecies_count() ? species_res.subspecies(sub).name : "";
}

const char* human_type_name(const UnitStaff& person) {
  const std::int16_t type = person.human_type();
  return type >= 1 && type <= human_res.count() ? human_res.record(type).name : "";
}

void open_box(const char* text, int buttons, PopupBox::AnswerCallback answer) {
  popup_box.open(&font_verdana_10_bold, text, answer, buttons, 0, 0, BOX_TEXT);
}

}  // namespace

void ZooView::ask_unit_removal(Unit& unit) {
  Zoo* zoo = unit.zoo();
  if (!zoo) return;
  const std::uint8_t saved = in_handler;
  in_handler = 1;
  if (!zoo->can_remove_unit(unit, false)) {
    open_box(hint, ONE_BUTTON, nullptr);
    // The refusal has been handed to the box, so the hint is emptied and does not appear a second
    // time.
    hint[0] = '\0';
    in_handler = saved;
    return;
  }
  in_handler = saved;
  const char* question = "";
  if (UnitStaff* person = unit.as_staff())
    question = t_basic.zooview_1(human_type_name(*person), person->display_name());
  else if (UnitAnimal* animal = unit.as_animal())
    question = t_basic.zooview_2(subspecies_name(*animal), animal->display_name());
  open_box(question, TWO_BUTTONS, &answer_unit_removal);
  // Id and serial are kept instead of a pointer, because the unit may be gone by the time the box
  // is answered.
  removal_unit_id = unit.id;
  removal_unit_stamp = static_cast<std::uint32_t>(unit.serial);
}

int ZooView::confirm_unit_removal(std::uint8_t answer) {
  if (answer != PopupBox::OK) return 1;
  Unit* unit = unit_array.get(removal_unit_id);
  if (!unit || static_cast<std::uint32_t>(unit->serial) != removal_unit_stamp) return 1;
  Zoo* zoo = unit->zoo();
  // Removal is tested again because the zoo may have changed since the question was asked.
  if (!zoo || !zoo->can_remove_unit(*unit, false)) return 1;
  if (UnitStaff* person = unit->as_staff()) {
    // The command is built from the living person, so it has to come before the dismissal.
    set_undo_command(new StaffRemoveCommand(*person), UNDO_TAG_DISMISS_STAFF);
    if (Firm* firm = zoo->firm()) firm->fire(*person, false);
  } else if (UnitAnimal* animal = unit->as_animal()) {
    // The watch spans the removal, so when it ends the animals still listed show their mood,
    // without the one sold.
    AnimalHappinessWatch watch(*zoo);
    set_undo_command(new AnimalRemoveCommand(*animal), UNDO_TAG_SELL_ANIMAL);
    zoo->remove_unit(*animal, true, true);
  } else {
    // Other units, such as visitors, leave without an undo command.
    zoo->remove_unit(*unit, true, false);
  }
  return 1;
}
