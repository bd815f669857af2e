// The developer commands that switch the ratings' overrides and the debug
// switches, and that set values of every visitor, animal or staff member.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/file.h"
#include "engine/ui/font2d.h"
#include "game/animals/unit_animal.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/people/unit_staff.h"
#include "game/people/unit_visitor.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_edit_prompts.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace prompts = zoo_edit_prompts;

namespace {

// The first two are bits of grid_options; the third is a bit of rating_override_flags[0], just
// below the bits that override_bit() hands out in that byte.
constexpr std::uint8_t DEBUG_RESEARCH = 0x40, MORALE_HELD = 0x80, IMMORTAL_ANIMALS = 0x04;

// The tooltip describes what the next click will do, so the on_ texts, used while the override is
// on, speak of turning it off, and the off_ texts of turning it on.
struct Override {
  const char* on_title;
  const char* on_text;
  const char* off_title;
  const char* off_text;
  const char* prompt;
};

// In the order of the view's override values.
constexpr Override OVERRIDES[9] = {
    {"Custom Animal Happiness Off", "Turn off custom value for animal happiness.", "Custom Animal Happiness On",
     "Set custom value for animal happiness.", "Enter animal happiness"},
    {"Custom Animal Rating Off", "Turn off custom value for animal rating.", "Custom Animal Rating On",
     "Set custom value for animal rating.", "Enter animal rating"},
    {"Custom Varieties Rating Off", "Turn off custom value for varieties rating.", "Custom Varieties Rating On",
     "Set custom value for varieties rating.", "Enter varieties rating"},
    {"Custom Varieties Decoration Rating Off", "Turn off custom value for facility varieties rating.",
     "Custom Facility Varieties On", "Set custom value for facility varieties rating.",
     "Enter facility varieties rating"},
    {"Custom Facility Decoration Rating Off", "Turn off custom value for facility decoration rating.",
     "Custom Facility Decoration On", "Set custom value for facility decoration rating.",
     "Enter facility decoration rating"},
    {"Custom Hygiene Level Off", "Turn off custom value for hygiene level.", "Custom Hygiene Level On",
     "Set custom value for hygiene level.", "Enter hygiene level"},
    {"Custom Admission Fee Rating Off", "Turn off custom value for admission fee rating.",
     "Custom Admission Fee Rating On", "Set custom value for admission fee rating.", "Enter admission fee rating"},
    {"Custom Visitor Satisfaction Off", "Turn off custom value for visitor satisfaction.",
     "Custom Visitor Satisfaciton On", "Set custom value for visitor satisfaction.", "Enter visitor satisfaction"},
    {"Custom Visitor Criticism Off", "Turn off custom value for visitor criticism.", "Custom Visitor Criticism On",
     "Set custom value for visitor criticism.", "Enter visitor criticism"},
};

// Flips the override's bit in the view first, then sets the tooltip for the new state and, if now
// on, asks for the value. n indexes the tables unchecked here and must be 0 to 8.
void flip_override(PopupMenu& entry, int n) {
  std::uint8_t& flags = zoo_view.rating_override_flags[ZooView::override_byte(n)];
  flags ^= ZooView::override_bit(n);
  const Override& o = OVERRIDES[n];
  // Switching off leaves the number in rating_overrides, so it is offered again the next time the
  // override is switched on.
  if (!zoo_view.rating_override_on(n)) {
    entry.set_tooltip_text(o.off_title, o.off_text);
    return;
  }
  entry.set_tooltip_text(o.on_title, o.on_text);
  char offered[64];
  std::snprintf(offered, sizeof offered, "%.2f", static_cast<double>(zoo_view.rating_overrides[n]));
  float value = 0.0f;
  // A cancelled question keeps the override on with its earlier value. The answer is stored as
  // entered, without the 0 to 100 limit of ask_percent().
  if (prompts::ask_float(o.prompt, offered, value)) zoo_view.rating_overrides[n] = value;
}

// Offers 100 and limits the answer to the range: 150 becomes 100 and -5 becomes 0. On false the
// caller must not use the value.
bool ask_percent(const char* prompt, float& value) {
  if (!prompts::ask_float(prompt, "100", value)) return false;
  value = std::clamp(value, 0.0f, 100.0f);
  return true;
}

}  // namespace

// ---- the view's side of the overrides ----

int ZooView::override_byte(int n) { return n < 5 ? 0 : 1; }

// Overrides 0 to 4 take bits 0x08 to 0x80 of byte 0, and 5 to 8 take 0x01 to 0x08 of byte 1. So n
// = 2 gives 0x20 in byte 0, and n = 6 gives 0x02 in byte 1. This must stay in step with
// override_byte(), which splits at the same number.
std::uint8_t ZooView::override_bit(int n) {
  return static_cast<std::uint8_t>(n < 5 ? 0x08 << n : 0x01 << (n - 5));
}

// A number outside 0 to 8 counts as off, which also keeps rating_or_override() from reading past
// its array.
bool ZooView::rating_override_on(int n) const {
  if (n < 0 || n >= 9) return false;
  return (rating_override_flags[override_byte(n)] & override_bit(n)) != 0;
}

// The computed rating passes through unchanged unless the override is on, so a caller can wrap its
// result without testing the switch itself.
float ZooView::rating_or_override(int n, float computed) const {
  return rating_override_on(n) ? rating_overrides[n] : computed;
}

bool ZooView::animals_immortal() const { return (rating_override_flags[0] & IMMORTAL_ANIMALS) != 0; }

bool ZooView::debug_research() const { return (grid_options & DEBUG_RESEARCH) != 0; }

// ---- the commands ----

void ZooEditMenu::custom_animal_happiness(PopupMenu& entry) { flip_override(entry, 0); }
// The number passed by these commands picks the row of OVERRIDES, the entry of rating_overrides
// and the flag bit at once, so a new order has to be made in all three.
void ZooEditMenu::custom_animal_rating(PopupMenu& entry) { flip_override(entry, 1); }
void ZooEditMenu::custom_varieties_rating(PopupMenu& entry) { flip_override(entry, 2); }
void ZooEditMenu::custom_facility_varieties(PopupMenu& entry) { flip_override(entry, 3); }
void ZooEditMenu::custom_facility_decoration(PopupMenu& entry) { flip_override(entry, 4); }
void ZooEditMenu::custom_hygiene(PopupMenu& entry) { flip_override(entry, 5); }
void ZooEditMenu::custom_admission_fee(PopupMenu& entry) { flip_override(entry, 6); }
void ZooEditMenu::custom_visitor_satisfaction(PopupMenu& entry) { flip_override(entry, 7); }
void ZooEditMenu::custom_visitor_criticism(PopupMenu& entry) { flip_override(entry, 8); }

void ZooEditMenu::toggle_debug_research(PopupMenu& entry) {
  zoo_view.grid_options ^= DEBUG_RESEARCH;
  // Read back after the flip, so caption and tooltip name the action that the next click performs.
  // The command itself touches no research progress, only the bit behind debug_research().
  const bool on = zoo_view.debug_research();
  entry.set_caption(on ? "Debug Research Off" : "Debug Research On", &font_verdana_10, Color{255, 255, 255, 255}, 1,
                    2, 0, 2, 2);
  if (on)
    entry.set_tooltip_text("Turn off Debug Research", "Set all research progress back to normal.");
  else
    entry.set_tooltip_text("Turn on Debug Research", "Set all research progress to 100.");
}

// The bit has a reversed sense: set means that morale processing is held, hence "turned off" for a
// set bit.
void ZooEditMenu::toggle_process_morale(PopupMenu&) {
  zoo_view.grid_options ^= MORALE_HELD;
  prompts::report(zoo_view.grid_options & MORALE_HELD ? "process_morale() turned off." : "process_morale() turned on.");
}

void ZooEditMenu::toggle_immortal_animals(PopupMenu&) {
  // Shares its byte with overrides 0 to 4; the exclusive or leaves their bits as they are.
  zoo_view.rating_override_flags[0] ^= IMMORTAL_ANIMALS;
  prompts::report(zoo_view.animals_immortal() ? "Animals will NEVER die." : "Animals can die.");
}

void ZooEditMenu::set_staff_morale(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  float morale = 0.0f;
  // The zoo is tested first, so no question appears without one, and a cancelled question changes
  // nobody.
  if (!zoo || !ask_percent("Enter new morale (0-100)", morale)) return;
  // Writes the current and the target morale together, so the two agree after the command.
  for (std::int32_t n = 1; n <= zoo->staff_count(); ++n)
    if (UnitStaff* staff = zoo->staff(n)) staff->morale = staff->target_morale = morale;
}

void ZooEditMenu::toggle_target_visitors(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // Any non-zero switch becomes 0, and 0 becomes 1.
  zoo->debug_target_switch = zoo->debug_target_switch ? 0 : 1;
  if (zoo->debug_target_switch) {
    std::int32_t value = 0;
    // The answer goes into a local first, so cancelling keeps the earlier target value while the
    // switch stays on.
    if (prompts::ask_int("Enter Zoo::target_num_visitor", zoo->debug_target_value, value))
      zoo->debug_target_value = value;
  }
  char text[80];
  // Composed after the question, so the report shows the value now in force, whether it was just
  // entered or kept.
  if (zoo->debug_target_switch)
    std::snprintf(text, sizeof text, "debug_target_num_visitor ENABLED. Value = %d", zoo->debug_target_value);
  else
    std::snprintf(text, sizeof text, "debug_target_num_visitor DISABLED.");
  prompts::report(text);
}

// Writes the text lines of group 1 to a chosen file, each ended by a carriage return and line
// feed. With no such group, a cancelled question or a file that cannot be created, it ends without
// a report.
void ZooEditMenu::dump_animal_report(PopupMenu&) {
  const Group* group = group_array.get(1);
  std::string path;
  if (!group || !prompts::ask_file("(^_^) Dump Animal Report (^_^)", "", "txt", path)) return;
  File file;
  if (!file.create(path, true)) return;
  for (int i = 0; i < group->text_line_count(); ++i) {
    const char* line = group->text_line(i);
    // Bounded by the line's size, so a line that fills its buffer with no terminating zero is not
    // read past its end.
    const std::size_t n = strnlen(line, Group::TEXT_LINE_SIZE);
    file.write(line, static_cast<std::uint32_t>(n));
    file.write("\r\n", 2);
  }
  file.close();
}

void ZooEditMenu::set_visitor_value(PopupMenu& entry) {
  // The entry ids of the six values, in the order the visitor keeps them.
  static constexpr std::int32_t IDS[6] = {6, 1, 2, 5, 3, 4};
  // The position found in IDS, not the id itself, selects the value: id 5 is at position 3 and so
  // sets natural_call_level, and id 6 at position 0 sets visiting_desire. Any other id gives the
  // end, and the command stops before asking.
  const std::int32_t* at = std::find(std::begin(IDS), std::end(IDS), entry.id);
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || at == std::end(IDS)) return;
  char prompt[300];
  std::snprintf(prompt, sizeof prompt, "Enter %s (0-100)", entry.caption);
  float value = 0.0f;
  if (!ask_percent(prompt, value)) return;
  // Visitors are numbered from 1, and a null one is passed over. The pointer table is made anew
  // for each visitor and must keep the order of IDS.
  for (std::int32_t n = 1; n <= zoo->visitor_count(); ++n) {
    UnitVisitor* v = zoo->visitor(n);
    if (!v) continue;
    float* values[6] = {&v->visiting_desire, &v->hungry_level,  &v->thirsty_level,
                        &v->natural_call_level, &v->tired_level, &v->shopping_desire};
    *values[at - IDS] = value;
  }
}

// Here the entry ids follow the order of the needs table directly, so id 4 sets needs[3],
// angry_level. The test for 1 to 8 keeps the index inside the table, and the same limited answer
// goes to every animal found.
void ZooEditMenu::set_animal_need(PopupMenu& entry) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || entry.id < 1 || entry.id > 8) return;
  char prompt[300];
  std::snprintf(prompt, sizeof prompt, "Enter %s (0-100)", entry.caption);
  float value = 0.0f;
  if (!ask_percent(prompt, value)) return;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
    UnitAnimal* a = zoo->animal(n);
    if (!a) continue;
    float* needs[8] = {&a->hungry_level, &a->thirsty_level, &a->sleepy_level, &a->angry_level,
                       &a->injured_level, &a->scared_level, &a->mating_desire, &a->stamina};
    *needs[entry.id - 1] = value;
  }
}
