/*
 * Runs the three pinned notes with one class, whose `kind` selects the scroll bar's place, the
 * input handling and the body that is drawn. show() sets the kind and subject, lays the widgets
 * out and opens the panel; then process_derived keeps the note on the screen,
 * process_input_derived handles the buttons and the bar, and draw_derived paints the frame and the
 * body. All of them work from the corner x1, y1 and the `enlarged` flag, so a change to either
 * must be followed by layout_widgets. The subject is kept as an id and looked up at each use.
 */
#include "game/screens/animal/note_panel.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/dyn_array.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/human_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/people/unit_staff.h"
#include "game/people/unit_visitor.h"
#include "game/screens/animal/consult_window.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/kit/list_bars.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

NotePanel note_preference_panel;
NotePanel note_consultant_panel;
NotePanel note_goal_panel;

namespace {

constexpr Color NOTE_WHITE{255, 255, 255, 255};
constexpr Color NOTE_LABEL{232, 216, 78, 255};
constexpr std::int32_t ICON_X = 26, ICON_Y = 42, ICON_X2 = 49, ICON_Y2 = 64;
constexpr std::int32_t HELD_SHORT_NAME = 8;
constexpr std::int16_t SUBSPECIES_SEXED_ICON = 10, SUBSPECIES_FEMALE_BABY = 22, SUBSPECIES_SEXED_BABY = 11;

struct BarPlace {
  std::int16_t x, y, right, bottom;
};
// The body's scroll bar by kind, from the note's corner.
constexpr BarPlace BARS[] = {{176, 73, 185, 256}, {176, 73, 185, 286}, {531, 75, 540, 224}};

}  // namespace

// The name is "_" plus at most 8 letters of the model name; a baby model's name of 8 letters or
// fewer loses its last letter instead. So "Crocodile" gives "_Crocodil", and a baby model "ZebraB"
// gives "_Zebra".
std::string NotePanel::animal_icon_name(const char* model_name, bool baby_model, std::int16_t subspecies, char sex,
                                        bool baby) {
  // This model doesn't follow the rule below, which would turn it into "_EPenguin".
  if (strcasecmp(model_name, "EPenguinBaby") == 0) return "EmperorP";
  std::string icon = std::string("_") + model_name;
  if (std::strlen(model_name) > HELD_SHORT_NAME)
    icon.resize(1 + HELD_SHORT_NAME);
  else if (baby_model && icon.size() > 1)
    icon.pop_back();
  if (subspecies == SUBSPECIES_SEXED_ICON) {
    // Room is made for the sex letter by cutting to 7 characters, underscore included: "_Crocodil"
    // becomes "_CrocodM" for a male. Any sex other than 'M' counts as female here.
    icon.resize(std::min<std::size_t>(icon.size(), 7));
    icon += sex == 'M' ? "M" : "F";
  } else if (subspecies == SUBSPECIES_FEMALE_BABY && baby && sex == 'F') {
    icon += "F";
  } else if (subspecies == SUBSPECIES_SEXED_BABY && baby) {
    icon += sex == 'M' ? "M" : "F";
  }
  return icon;
}

float NotePanel::time_share(std::int32_t start, std::int32_t today, std::int32_t deadline) {
  // Guards the division below. Otherwise start 100, today 130 and deadline 220 give 30 / 120 =
  // 0.25; a day past the deadline is held at 1 and one before the start at 0.
  if (deadline == start) return 0.0f;
  const float f = static_cast<float>(today - start) / static_cast<float>(deadline - start);
  return std::clamp(f, 0.0f, 1.0f);
}

int NotePanel::init_derived() {
  layout = &layout_notein;
  enlarged = 1;
  close_button.create(0, 0, &layout_notein, "CloseU", "CloseD", "CloseO", "CloseDi", 1, 0, 0, 1, 1);
  max_button.create(0, 0, &layout_notein, "MaxU", "MaxD", "MaxO", "MaxDi", 1, 0, 0, 1, 1);
  min_button.create(0, 0, &layout_notein, "MinU", "MinD", "MinO", "MinDi", 1, 0, 0, 1, 1);
  for (Button* b : {&close_button, &max_button, &min_button}) b->tooltip_kind = 0;
  for (Button& b : section_buttons) {
    b.create_custom(0, 0, 8, 8, draw_expand_arrow, 0, 0, 0, 1, 1);
    b.tooltip_kind = 0;  // the arrow registers its own
  }
  bar.create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
  bar.set_range(0, 0, 0);
  bar.enable_wheel(1);
  goal_list.clear();
  // The widgets were all created at 0, 0 and get their real places only here, so this has to come
  // after their creation.
  layout_widgets();
  return 1;
}

int NotePanel::deinit_derived() {
  if (extra_texture) texture_manager.release(extra_texture);
  // Cleared so that a later draw loads the picture again instead of using a released one.
  extra_texture = nullptr;
  goal_list.clear();
  close_button.release();
  max_button.release();
  min_button.release();
  for (Button& b : section_buttons) b.release();
  bar.release();
  return 1;
}

// Places every widget but the section arrows, which draw_goal_row moves with their headers. The
// enlarge and shrink buttons share one spot, as draw_derived shows just one of them at a time.
void NotePanel::layout_widgets() {
  const auto at = [](Button& b, std::int32_t x, std::int32_t y) {
    b.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, -1, false);
  };
  const std::int32_t y = enlarged ? 19 : 12;
  at(max_button, x2 - 50, y1 + y);
  at(min_button, x2 - 50, y1 + y);
  at(close_button, x2 - 31, y1 + y);
  // The kind is capped at GOAL so that it can't index past the end of BARS.
  const BarPlace& p = BARS[std::min<std::uint8_t>(kind, GOAL)];
  const auto s = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  bar.move(s(x1 + p.x), s(y1 + p.y), s(x1 + p.right), s(y1 + p.bottom));
  // The bounds reach left to x1 + 26, across the body's text, and so are wider than the bar
  // itself.
  bar.set_bounds(s(x1 + 26), s(y1 + p.y), s(x1 + p.right), s(y1 + p.bottom));
}

void NotePanel::show(std::uint8_t note_kind, std::int16_t subject_id) {
  kind = note_kind;
  subject = subject_id;
  // Only a shrunk note is enlarged, because enlarge() restores sizes that shrink() must have saved
  // first. The kind is set before the layout, which picks the bar's place by it.
  if (!enlarged) enlarge();
  layout_widgets();
  if (kind == GOAL) build_goal_list();
  Panel::show();
}

// Call it only on a shrunk note: saved_width and saved_height start at 0 and are filled by
// shrink() alone, so an earlier call would give the note no size.
void NotePanel::enlarge() {
  enlarged = 1;
  width = saved_width;
  height = saved_height;
  // x2 and y2 are inclusive: a note at x1 = 100 with width 209 ends at x2 = 308.
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  layout_widgets();
}

// Call it only on an enlarged note; a second call in a row would save the tile's size as the full
// size.
void NotePanel::shrink() {
  enlarged = 0;
  saved_width = width;
  saved_height = height;
  width = SHRUNK_WIDTH;
  height = SHRUNK_HEIGHT;
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  layout_widgets();
}

bool NotePanel::is_on_drag_area() {
  const auto over = [](const Button& b) {
    return b.visible && input.mouse_in_rect(b.x1, b.y1, b.x2, b.y2);
  };
  // A press on a button or on the bar must work that widget and not start a drag. Hidden buttons
  // are left out of the test.
  if (over(max_button) || over(min_button) || over(close_button)) return false;
  return !input.mouse_in_rect(bar.x1, bar.y1, bar.x2, bar.y2);
}

// Null when the subject is 0, and callers also allow for a lookup that finds nothing, so the
// result is tested before each use.
Unit* NotePanel::subject_unit() const { return subject != 0 ? unit_array.get(subject) : nullptr; }

int NotePanel::process_input_derived(bool handled) {
  if (handled) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  // Each size button is asked only in its own state, and the method returns right after a change.
  // Both lie on the same spot, so going on could let the other one see the same click.
  if (!enlarged && max_button.process_input() > 0) {
    enlarge();
    return 1;
  }
  if (enlarged && min_button.process_input() > 0) {
    shrink();
    return 1;
  }
  // A shrunk note has no body to work with: only its close and enlarge buttons take input.
  if (!enlarged) return 0;
  if (bar.process_input() != 0) return 1;
  if (kind != GOAL) {
    // The double click is used up even if the unit can no longer be found; the view then stays
    // where it is.
    if (input.double_clicked_in(x1 + ICON_X, y1 + ICON_Y, x1 + ICON_X2, y1 + ICON_Y2, 1)) {
      if (Unit* unit = subject_unit()) zoo_view.look_at_unit(*unit, true, false);
      return 1;
    }
    return 0;
  }
  for (Button& b : section_buttons)
    if (b.process_input() > 0) {  // the button toggles itself: pressed is collapsed
      build_goal_list();
      return 1;
    }
  return 0;
}

void NotePanel::process_derived() {
  if (is_open()) {
    // Held inside the screen, wherever it was dropped or the screen shrank.
    const std::int32_t sw = view_2d.screen_width(), sh = view_2d.screen_height();
    // The right and bottom edges are pulled in first and the left and top last, so on a screen
    // smaller than the note its upper left corner stays visible. A goal note 565 wide at x1 = 300
    // on an 800 pixel screen moves to 235.
    if (x1 + width > sw) x1 = static_cast<std::int16_t>(sw - width);
    if (y1 + height > sh) y1 = static_cast<std::int16_t>(sh - height);
    x1 = std::max<std::int16_t>(x1, 0);
    y1 = std::max<std::int16_t>(y1, 0);
    x2 = static_cast<std::int16_t>(x1 + width - 1);
    y2 = static_cast<std::int16_t>(y1 + height - 1);
    // The panel's home and rest places follow the corner, so the note stays where the player left
    // it.
    home_x = rest_x = x1;
    home_y = rest_y = y1;
    layout_widgets();
    return;
  }
  // A closed preference note keeps its picture for TEXTURE_KEEP_MS, so that opening it again soon
  // needs no new load. After that it is released, and the next draw loads it again.
  if (kind == PREFERENCE && extra_texture && closed_time != 0 &&
      app.real_time_ms - closed_time > TEXTURE_KEEP_MS) {
    texture_manager.release(extra_texture);
    extra_texture = nullptr;
  }
}

int NotePanel::draw_derived() {
  if (!texture) texture = texture_manager.load("NOTEIN", TextureManager::LOAD_2D);
  // The widgets' states are set anew in each draw from `enlarged`, so enlarge() and shrink()
  // needn't touch them.
  if (enlarged) {
    view_2d.draw_frame(x1, y1, x2, y2, "LPBg", layout_notein);
    bar.enable();
    bar.draw();
    min_button.enable();
    min_button.show();
    min_button.draw();
    max_button.disable();
    max_button.hide();
  } else {
    view_2d.draw_part(x1, y1, "SPBg", layout_notein);
    bar.disable();
    min_button.disable();
    min_button.hide();
    max_button.enable();
    max_button.show();
    max_button.draw();
  }
  close_button.draw();
  if (kind == PREFERENCE) draw_preference_note();
  if (kind == CONSULTANT) draw_consultant_note();
  if (kind == GOAL) draw_goal_note();
  return 1;
}

void NotePanel::draw_preference_note() {
  view_2d.draw_part(x1 + 4, y1 + 4, "APref", layout_notein);
  if (!enlarged) return;
  // The preference page's pictures come from the animal panel's picture.
  if (!extra_texture) extra_texture = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  draw_subject_header();
  draw_preference_page();
}

void NotePanel::draw_subject_header() {
  view_2d.draw_frame(x1 + 22, y1 + 39, x1 + 190, y1 + 69, "LPBar", layout_notein);
  view_2d.draw_part(x1 + ICON_X, y1 + ICON_Y, "box", layout_notein);
  // The frame and the icon box are already drawn, so the header keeps its shape when the unit is
  // gone.
  Unit* unit = subject_unit();
  if (!unit) return;
  const std::int32_t ix1 = x1 + ICON_X, iy1 = y1 + ICON_Y, ix2 = x1 + ICON_X2, iy2 = y1 + ICON_Y2;
  if (UnitAnimal* animal = unit->as_animal()) {
    const std::int16_t sub = animal->subspecies();
    const char sex = animal->sex();
    // The record is sought by subspecies, sex and age letter. 0 means none was found: the icon is
    // left out, but the name is still drawn.
    const std::int16_t m = model_species_res.find(sub, sex, animal->is_baby() ? 'B' : 'A');
    if (m != 0) {
      const ModelSpeciesRecord& r = model_species_res.record(m);
      const std::string icon = animal_icon_name(r.model_name, r.age_group == 'B', sub, sex, animal->is_baby());
      view_2d.draw_part(x1 + 28, y1 + 44, icon.c_str(), layout_animalin);
    }
    // Subspecies count from 1, and the range is tested before the record is read for its name.
    if (sub >= 1 && sub <= species_res.subspecies_count())
      help_text.hover_text(ix1, iy1, ix2, iy2, species_res.subspecies(sub).name, t_notein.text_4(1));
    font_verdana_10.draw_text_centred(x1 + 54, y1 + 39, x1 + 190, y1 + 69, animal->display_name(),
                                      NOTE_LABEL);
    return;
  }
  UnitHuman* person = unit->as_human();
  if (!person) return;
  const std::string picture = std::string("p") + Util::format_short(person->human_type(), 1);
  view_2d.draw_part(x1 + 28, y1 + 44, picture.c_str(), layout_notein);
  if (unit->as_staff()) {
    const std::int16_t type = person->human_type();
    const char* title = type >= 1 && type <= human_res.count() ? human_res.record(type).name : "";
    help_text.hover_text(ix1, iy1, ix2, iy2, title, t_notein.text_4(2));
  } else {
    help_text.hover_topic(ix1, iy1, ix2, iy2, "NoteVisi");
  }
  font_verdana_10.draw_text_box(x1 + 54, y1 + 39, x1 + 190, y1 + 69, person->display_name(), NOTE_LABEL, 0, 0,
                                1, 2, 0, 1.0f, 1.0f, 2);
}

void NotePanel::draw_consultant_note() {
  view_2d.draw_part(x1 + 4, y1 + 4, "Cons", layout_notein);
  if (!enlarged) return;
  draw_subject_header();
  font_verdana_10.draw_text_centred(x1, y1 + 18, x2, y1 + 34, t_notein.text_1(), NOTE_WHITE);
  Unit* unit = subject_unit();
  if (!unit) return;
  // The list is gathered again in every draw, so the advice follows the unit's present state. Its
  // items count from 1.
  DynArray list(sizeof(AdviceEntry), advice_res.count() + 1);
  advice_res.collect_advice(list, unit, 0, false);
  std::string text;
  std::int32_t total = 0;
  for (std::int32_t i = 1; i <= list.count(); ++i) {
    const auto& e = *static_cast<const AdviceEntry*>(list.item(i));
    const std::string entry = std::string("- ") + e.text;
    std::int32_t first = 0, lines = 0;
    // Measured in the same box that the text is drawn in below, so that the line count agrees with
    // the wrapping.
    font_verdana_10.measure_wrapped(x1 + 26, y1 + 73, x1 + 169, y1 + 291, entry.c_str(), 0, first, lines);
    // The extra 1 is the blank line after each entry: entries of 3 and 4 lines make 4 + 5 = 9.
    total += lines + 1;
    text += entry + "\n\n";
  }
  if (text.size() > ConsultWindow::TEXT_LIMIT) text.resize(ConsultWindow::TEXT_LIMIT);
  // 19 lines or fewer don't scroll; 30 lines give a maximum of 30 - 18 = 12.
  bar.set_range(0, consultant_scroll_maximum(total), bar.value);
  font_verdana_10.draw_text_wrapped(x1 + 26, y1 + 73, x1 + 169, y1 + 291, text.c_str(), NOTE_WHITE, 0,
                                    bar.value + 1);
}
