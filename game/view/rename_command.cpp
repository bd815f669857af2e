/*
 * Checks a rename request against the subject's shown name and stores the new one where that kind
 * of subject keeps it. rename_subject_name proves that the subject exists, and apply_rename relies
 * on this for its later lookups. Chosen name ids win over the typed text.
 */
#include "game/view/rename_command.h"

#include <strings.h>

#include <cstdio>

#include "game/animals/unit_animal.h"
#include "game/flow/player_profile.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/people/unit_human.h"
#include "game/units/unit_array.h"
#include "game/units/unit_name_res.h"

namespace {

constexpr std::int8_t ITEM_KIND = 3;

// The unit of a unit kind, null when gone or not of the kind.
Unit* subject_unit(std::int8_t kind, std::int16_t id) {
  // The kind is tested first, so an item number is never looked up among the units.
  if (kind < 0 || kind >= ITEM_KIND || unit_array.is_free(id)) return nullptr;
  Unit* unit = unit_array.get(id);
  if (!unit) return nullptr;
  if (kind == 0 && !unit->as_animal()) return nullptr;
  if (kind != 0 && !unit->as_human()) return nullptr;
  return unit;
}

// A player character's name lives in the player profile.
void name_person(Unit& unit, const RenameRequest& r) {
  const bool player = unit.as_player_character() != nullptr;
  // Both ids are needed. With only one chosen, the typed text is used instead.
  if (r.first_name != 0 && r.last_name != 0) {
    if (player) {
      char joined[64];
      // snprintf cuts a longer name to 63 characters and always ends it with a zero.
      std::snprintf(joined, sizeof joined, "%s %s", unit_name_res.name_text(r.first_name),
                    unit_name_res.name_text(r.last_name));
      player_profile.set_name(joined);
      return;
    }
    UnitHuman* person = unit.as_human();
    person->first_name = r.first_name;
    person->last_name = r.last_name;
    unit.free_name();
    return;
  }
  if (player)
    player_profile.set_name(r.text);
  else
    unit.set_name(r.text);
}

}  // namespace

const char* rename_subject_name(std::int8_t kind, std::int16_t id) {
  if (kind == ITEM_KIND) {
    if (item_array.is_free(id)) return nullptr;
    Item* item = item_array.get(id);
    return item ? item->display_name() : nullptr;
  }
  Unit* unit = subject_unit(kind, id);
  return unit ? unit->display_name() : nullptr;
}

bool apply_rename(const RenameRequest& r) {
  const char* shown = rename_subject_name(r.kind, r.id);
  // Null is ruled out before strcasecmp, which needs two real strings. Changing "Leo" to "LEO"
  // counts as no change.
  if (!shown || !r.text || strcasecmp(shown, r.text) == 0) return false;
  if (r.kind == ITEM_KIND) {
    item_array.get(r.id)->set_name(r.text);
    return true;
  }
  // Not null here, because the shown name was found through the same lookup.
  Unit* unit = subject_unit(r.kind, r.id);
  if (r.animal_name != 0 && unit->as_animal()) {
    unit->as_animal()->name_id = r.animal_name;
    unit->free_name();
    return true;
  }
  if (unit->as_human()) {
    name_person(*unit, r);
    return true;
  }
  unit->set_name(r.text);
  return true;
}
