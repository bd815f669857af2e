// The adoption catalogue: the sex choice, the grid of researched animal
// models with their skins, the price and the tick that starts placing.
#include <strings.h>

#include <algorithm>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_fit_probe.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/animal/adopt_animal_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color CONFIRM_LABEL{232, 216, 78, 255};
constexpr Color CONFIRM_LABEL_2{255, 204, 0, 255};
constexpr Color TILE_PRESSED{255, 0, 0, 255};
constexpr Color TILE_OVER{0, 255, 0, 255};
constexpr Color TILE_UP{0, 0, 255, 255};
// A subspecies whose research progress is below this figure does not appear in the catalogue.
constexpr float ADOPT_CONFIRM_RESEARCHED = 100.0f;
constexpr int RESEARCH_OF_SUBSPECIES = 0;
constexpr std::int32_t LESSON_ADOPTION = 2;

// One row per button. init_derived, relayout and deinit_derived all walk this table, so a button
// listed here is created, moved and released together with the others. x and y are offsets from
// the panel's top left corner.
struct ConfirmButtonSpec {
  // A pointer to member, so one static table serves the panel; the code applies it with this->*.
  Button AdoptConfirmPanel::*button;
  const char* stem;
  std::int16_t x, y;
  bool on_release;
  const char* tooltip;
};

const ConfirmButtonSpec CONFIRM_BUTTONS[] = {
    {&AdoptConfirmPanel::male_button, "male", 37, 49, false, "AdoptM"},
    {&AdoptConfirmPanel::female_button, "female", 86, 49, false, "AdoptF"},
    {&AdoptConfirmPanel::tick_button, "tick", 448, 42, true, "ADConfir"},
};

// Any letter other than F or f counts as not female, so such a record appears in the male list.
bool is_female(char gender) { return gender == 'F' || gender == 'f'; }

// Subspecies are numbered from 1. Zero, negative numbers and numbers past the count give null,
// which callers must test.
const Subspecies* subspecies_or_null(std::int16_t n) {
  return n >= 1 && n <= species_res.subspecies_count() ? &species_res.subspecies(n) : nullptr;
}

// Same numbering rule as for the subspecies: record 0 means no record.
const ModelSpeciesRecord* record_or_null(std::int16_t n) {
  return n >= 1 && n <= model_species_res.count() ? &model_species_res.record(n) : nullptr;
}

constexpr std::int32_t NAME_INSET_X = 4, NAME_INSET_Y = 1;

// Falls back to an empty string when the record or its subspecies does not exist, so sorting and
// drawing can use the result without a null test.
const char* entry_name(const AdoptionEntry& e) {
  const ModelSpeciesRecord* r = record_or_null(e.record);
  const Subspecies* s = r ? subspecies_or_null(r->subspecies) : nullptr;
  return s ? s->name : "";
}

// The refusal popup needs no follow-up, so its answer is dropped.
void accept_answer(std::uint8_t) {}

// A catalogue tile: the model's picture in its frame, or a box in the
// state's colour naming the subspecies when there is no picture.
int draw_adoption_tile(Button& button) {
  Texture* icon = nullptr;
  // A leading underscore marks a caption that is also a texture name. When loading fails the mark
  // becomes '+', so later draws go straight to the coloured box instead of trying to load again on
  // each frame.
  if (button.caption[0] == '_') {
    icon = texture_manager.load(button.caption, TextureManager::LOAD_2D);
    if (!icon) button.caption[0] = '+';
  }
  const std::int32_t x = button.x1, y = button.y1;
  const bool over = input.mouse_in_rect(button.x1, button.y1, button.x2, button.y2);
  // Pressed wins over hovered, and hovered over idle. The colour is used only by the box without a
  // picture, while the frame below is drawn over both kinds of tile.
  const Color colour = button.pressed ? TILE_PRESSED : over ? TILE_OVER : TILE_UP;
  const char* frame = button.pressed ? "frameD" : over ? "frameO" : nullptr;
  const std::int32_t offset = button.pressed ? 3 : 2;
  view_2d.draw_frame(button.x1, button.y1, button.x2, button.y2, "PreBg", layout_adoptin);
  if (text_fit_probe)
    text_fit_probe->tile_drawn(button.x1, button.y1, button.x2, button.y2, icon ? button.caption : nullptr);
  if (icon) {
    // The picture starts outside the tile's corner, 14 pixels left and 23 up; this one model is
    // drawn one pixel higher than the rest.
    const bool deer = strcasecmp(button.caption, "_RedDeerM") == 0;
    view_2d.draw_texture(x - 14, y - (deer ? 24 : 23), icon, OPAQUE_WHITE_COLOUR);
  } else {
    view_2d.draw_rect(button.x1 + 3, button.y1 + 3, button.x2 - 3, button.y2 - 3, colour);
    // The cast holds because rebuild_list gives this draw function only to AdoptionEntry tiles.
    font_verdana_10.draw_text_box(button.x1 + 3, button.y1 + 3, button.x2 - 3, button.y2 - 3,
                                  entry_name(static_cast<AdoptionEntry&>(button)));
  }
  if (frame) view_2d.draw_part(x + offset, y + offset, frame, layout_adoptin);
  // Pairs with the load above, which runs on each draw; it has to stay after the last use of the
  // icon.
  if (icon) texture_manager.release(icon);
  return 1;
}

}  // namespace

// Places the panel, creates its widgets and leaves the catalogue empty; the tiles are made by
// rebuild_list when show runs.
int AdoptConfirmPanel::init_derived() {
  x1 = home_x = rest_x = X;
  y1 = home_y = rest_y = Y;
  width = WIDTH;
  height = HEIGHT;
  // The right and bottom edges are inclusive: 279 + 489 - 1 gives 767, and 31 + 351 - 1 gives 381.
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  slide_mode = 1;
  map_shown = 0;
  sex = MALE;
  top_entry = selected_entry = 0;
  layout = &layout_adoptin;
  texture = nullptr;
  fact_sheet.init_embedded();
  for (const ConfirmButtonSpec& s : CONFIRM_BUTTONS) {
    const std::string stem = s.stem;
    Button& b = this->*s.button;
    // The part names are the stem plus a state suffix, so "male" yields maleU, maleD, maleO and
    // maleDi.
    b.create(static_cast<std::int16_t>(x1 + s.x), static_cast<std::int16_t>(y1 + s.y), &layout_adoptin,
             (stem + "U").c_str(), (stem + "D").c_str(), (stem + "O").c_str(), (stem + "Di").c_str(),
             s.on_release ? 1 : 0, s.button == &AdoptConfirmPanel::male_button ? 1 : 0, 0, 1, 1);
    b.set_tooltip(s.tooltip);
  }
  list_bar.create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
  list_bar.set_range(0, 0, 0);
  list_bar.enable_wheel(1);
  // The scroll bar was created with an empty rectangle and gets its real place here. top_entry is
  // still 0, so layout_tiles inside this call touches no tile.
  relayout();
  entries.clear();
  return 1;
}

// Widgets hold absolute coordinates, so each of them must be moved again from x1 and y1 when the
// panel moves.
void AdoptConfirmPanel::relayout() {
  for (const ConfirmButtonSpec& s : CONFIRM_BUTTONS)
    (this->*s.button).move(static_cast<std::int16_t>(x1 + s.x), static_cast<std::int16_t>(y1 + s.y), -1, -1, false);
  list_bar.move(static_cast<std::int16_t>(x1 + 471), static_cast<std::int16_t>(y1 + 90),
                static_cast<std::int16_t>(x1 + 480), static_cast<std::int16_t>(y1 + 313));
  // These bounds match the "choseBg" frame in draw_derived, so they cover the whole tile area and
  // not just the narrow bar.
  list_bar.set_bounds(static_cast<std::int16_t>(x1 + 32), static_cast<std::int16_t>(y1 + 84),
                      static_cast<std::int16_t>(x1 + 485), static_cast<std::int16_t>(y1 + 324));
  layout_tiles();
}

int AdoptConfirmPanel::deinit_derived() {
  // The texture is loaded on the first draw, so it is still null if the panel was never drawn.
  if (texture) {
    texture_manager.release(texture);
    texture = nullptr;
  }
  fact_sheet.deinit();
  for (const ConfirmButtonSpec& s : CONFIRM_BUTTONS) (this->*s.button).release();
  list_bar.release();
  clear_list();
  return 1;
}

void AdoptConfirmPanel::show() {
  if (is_open()) return;
  // Rebuilding on each opening picks up research completed while the catalogue was closed.
  rebuild_list();
  slide_state = 0;  // a slide-out still running is abandoned
  Panel::show();
}

void AdoptConfirmPanel::hide() {
  if (!is_open()) return;
  fact_sheet.hide();
  Panel::hide();
}

// Entry numbers start at 1 while the vector starts at 0, so entry(1) is entries[0]. Zero or a
// number past the end gives null, which lets selected_entry use 0 for no selection.
AdoptionEntry* AdoptConfirmPanel::entry(std::int32_t n) const {
  return n >= 1 && n <= count() ? entries[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

void AdoptConfirmPanel::clear_list() {
  while (!entries.empty()) {
    // Each tile is released as a button before its object is destroyed.
    entries.back()->release();
    entries.pop_back();
  }
  entries.shrink_to_fit();
}

// Tiles of the same subspecies compare equal, whatever their model or skin.
int AdoptConfirmPanel::compare_adoption_entries(const AdoptionEntry& a, const AdoptionEntry& b) {
  const int c = strcasecmp(entry_name(a), entry_name(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void AdoptConfirmPanel::rebuild_list() {
  // What was selected, to select it again.
  const AdoptionEntry* old = entry(selected_entry);
  // Copied as values because clear_list destroys the tile that old points to.
  const std::int16_t old_record = old ? old->record : 0, old_skin = old ? old->skin : 0;
  selected_entry = 0;
  clear_list();
  Zoo* zoo = zoo_view.current_zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  for (std::int16_t i = 1; i <= model_species_res.count(); ++i) {
    const ModelSpeciesRecord& r = model_species_res.record(i);
    if ((sex == MALE && is_female(r.gender)) || (sex == FEMALE && !is_female(r.gender))) continue;
    // Without a current zoo or a firm nothing counts as researched, and the list stays empty.
    if (!firm || firm->research_progress(RESEARCH_OF_SUBSPECIES, r.subspecies) < ADOPT_CONFIRM_RESEARCHED)
      continue;
    if (r.age_group == 'B') continue;
    // The bound is inclusive because skin 0 is the model's own: a record with two extra skins
    // gives three tiles, 0, 1 and 2.
    for (std::int16_t j = 0; j <= r.skin_count(); ++j) {
      auto tile = std::make_unique<AdoptionEntry>();
      // The empty rectangle is filled in by layout_tiles once the tile becomes visible.
      tile->create_custom(0, 0, 0, 0, draw_adoption_tile, 0, 0, 0, 1, 1);
      tile->set_push_sound("I_BUTPUS");
      tile->set_release_sound("I_BUTPOP");
      tile->record = i;
      tile->skin = j;
      // The underscore tells draw_adoption_tile to look for a picture of this name.
      const std::string caption = std::string("_") + r.model_name;
      std::snprintf(tile->caption, sizeof tile->caption, "%s", caption.c_str());
      entries.push_back(std::move(tile));
    }
  }
  // The stable sort keeps tiles with the same name in record order and, within a record, in skin
  // order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return compare_adoption_entries(*a, *b) < 0;
  });
  selected_entry = count() > 0 ? 1 : 0;
  // The first pass wants the same subspecies, age group and skin, the second accepts any skin.
  // Gender is not compared, so switching the sex lands on the counterpart of the animal chosen
  // before. The search runs backwards and the last match wins: if tiles 5, 6 and 7 carry skins 0,
  // 1 and 2, old skin 1 finds 6 and old skin 4 finds 7.
  if (const ModelSpeciesRecord* was = record_or_null(old_record)) {
    std::int16_t found = 0;
    for (int pass = 0; pass < 2 && found == 0; ++pass)
      for (std::int32_t n = count(); n >= 1 && found == 0; --n) {
        const AdoptionEntry& e = *entry(n);
        const ModelSpeciesRecord& r = model_species_res.record(e.record);
        if (r.subspecies == was->subspecies && r.age_group == was->age_group && (pass == 1 || e.skin == old_skin))
          found = static_cast<std::int16_t>(n);
      }
    if (found != 0) selected_entry = found;
  }
  if (count() > 0) {
    select_entry(selected_entry);
    adopt_animal_panel.update_preview();
  } else {
    // Zero means no model, so the left panel does not keep a choice that has left the list.
    adopt_animal_panel.selected_model = 0;
    adopt_animal_panel.selected_skin = 0;
  }
  // The scroll position survives a rebuild unless it was never set or now lies past the end.
  if (top_entry == 0 || top_entry > count()) top_entry = selected_entry;
  // The bar counts rows from 0. Nine tiles make (9 + 3) / 4 - 1 = 2, so the last row can be
  // scrolled to the top; an empty list is held at 0.
  list_bar.set_range(0, std::max<std::int32_t>(0, (count() + COLUMNS - 1) / COLUMNS - 1), list_bar.value);
  layout_tiles();
}

// The single place that keeps the pressed tile, selected_entry and the left panel's model and skin
// in step. A number outside the list changes nothing.
void AdoptConfirmPanel::select_entry(std::int32_t n) {
  AdoptionEntry* e = entry(n);
  if (!e) return;
  // The old tile is released before selected_entry is overwritten, since afterwards it could no
  // longer be found.
  if (AdoptionEntry* old = entry(selected_entry); old && old != e) old->set_pressed(0);
  selected_entry = static_cast<std::int16_t>(n);
  e->set_pressed(1);
  adopt_animal_panel.selected_model = e->record;
  adopt_animal_panel.selected_skin = e->skin;
}

// Only visible tiles are moved; the others keep stale positions. Drawing and click handling must
// therefore walk the same range, from top_entry to at most seven further.
void AdoptConfirmPanel::layout_tiles() {
  const std::int32_t last = std::min<std::int32_t>(top_entry + VISIBLE - 1, count());
  std::int32_t k = 0;
  for (std::int32_t n = top_entry; n >= 1 && n <= last; ++n, ++k) {
    // k is the place on screen, not the entry number: k = 5 is column 1, row 1, which lies 109
    // pixels right of and 117 below the first tile.
    const auto x = static_cast<std::int16_t>(x1 + 37 + (k % COLUMNS) * (TILE_W + GAP_X));
    const auto y = static_cast<std::int16_t>(y1 + 89 + (k / COLUMNS) * (TILE_H + GAP_Y));
    const auto right = static_cast<std::int16_t>(x + TILE_W - 1), foot = static_cast<std::int16_t>(y + TILE_H - 1);
    entry(n)->move(x, y, right, foot, false);
    entry(n)->set_hit_rect(x, y, right, foot, false);
  }
}

// ---- tutorial lesson 2 ----

std::uint8_t AdoptConfirmPanel::check_tutorial_choice(std::int16_t subspecies) const {
  if (tutorial_state.running_tutorial() != LESSON_ADOPTION) return 1;
  const std::int8_t step = tutorial_state.step();
  // Step 3 admits only subspecies 14 and step 12 only subspecies 12. In any other step of the
  // lesson every choice is answered with 0.
  const std::int16_t allowed = step == 3 ? 14 : step == 12 ? 12 : 0;
  if (allowed == 0 || subspecies != allowed) return 0;
  std::int32_t males = 0, females = 0;
  if (Zoo* zoo = zoo_view.current_zoo())
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
      UnitAnimal* a = zoo->animal(n);
      // Counts by the animal's class, so giraffes or elephants of any subspecies use up the
      // lesson's allowance. Empty slots are skipped.
      if (!a || (step == 3 ? a->as_giraffe() == nullptr : a->as_elephant() == nullptr)) continue;
      (a->sex() == 'M' ? males : females) += 1;
    }
  const std::int32_t most_females = step == 3 ? 2 : 1;
  // Tests the sex the catalogue is showing: one male is the limit in both steps, with two females
  // in step 3 and one in step 12.
  if ((sex == MALE && males >= 1) || (sex == FEMALE && females >= most_females)) return 2;
  return 1;
}

// Result 2 names the subspecies in its message; the other refusal uses a fixed text.
void AdoptConfirmPanel::tile_refused(std::uint8_t result, std::int16_t subspecies) {
  const Subspecies* s = subspecies_or_null(subspecies);
  const char* text = result == 2 ? t_animal.text_105(s ? s->name : "") : t_animal.text_104();
  popup_box.open(&font_verdana_10, text, accept_answer, 1, 0, 0, OPAQUE_WHITE_COLOUR);
}

bool AdoptConfirmPanel::handle_list_click() {
  const std::int32_t last = std::min<std::int32_t>(top_entry + VISIBLE - 1, count());
  for (std::int32_t n = top_entry; n >= 1 && n <= last; ++n) {
    AdoptionEntry& e = *entry(n);
    // The double click is tested first, and when it is found the tile's ordinary input is not
    // read.
    const bool twice = e.process_click() != 0;
    if (!twice && e.process_input() == 0) continue;
    const std::int16_t sub = model_species_res.record(e.record).subspecies;
    const std::uint8_t result = check_tutorial_choice(sub);
    // A refused tile is popped up again, and the selection stays as it was.
    if (result != 1) {
      tile_refused(result, sub);
      e.set_pressed(0);
    } else {
      if (map_shown) fact_sheet.show_subspecies(sub);
      select_entry(n);
      // A double click does the same as selecting the tile and then pressing the tick.
      if (twice) {
        adopt_animal_panel.copy_choice_to_zoo_view();
        zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ANIMAL, true);
      }
    }
    adopt_animal_panel.update_preview();
    return true;
  }
  return false;
}

void AdoptConfirmPanel::confirm() {
  // The choice is copied before the mode changes, so placement starts with the record and skin now
  // selected.
  adopt_animal_panel.copy_choice_to_zoo_view();
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ANIMAL, true);
}

// ---- per tick and input ----

void AdoptConfirmPanel::process_derived() {
  // Runs even while the catalogue is closed, because the fact sheet frees its map textures some
  // time after closing.
  fact_sheet.process();
  if (!is_open()) return;
  // Setting both buttons from sex on each tick makes them act as a pair in which exactly one is
  // down.
  male_button.set_pressed(sex == MALE);
  female_button.set_pressed(sex == FEMALE);
}

int AdoptConfirmPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // The fact sheet gets the input first; whatever it uses does not reach the catalogue.
  if (fact_sheet.process_input(false)) return 1;
  if (male_button.process_input()) {
    sex = MALE;
    rebuild_list();
    return 1;
  }
  if (female_button.process_input()) {
    sex = FEMALE;
    rebuild_list();
    return 1;
  }
  if (tick_button.process_input()) {
    confirm();
    return 1;
  }
  if (list_bar.process_input()) {
    // Turns the bar's row into the number of its first tile: row 2 starts at entry 9.
    top_entry = static_cast<std::int16_t>(list_bar.value * COLUMNS + 1);
    layout_tiles();
    return 1;
  }
  if (handle_list_click()) return 1;
  // The lesson check sits in handle_list_click, which these keys do not pass through, so they work
  // only while no tutorial is running. They also leave the input reported as unused.
  if (tutorial_state.running_tutorial() == 0) {
    if (input.key_pressed('[')) adopt_animal_panel.step_selection(-1);
    if (input.key_pressed(']')) adopt_animal_panel.step_selection(+1);
  }
  return 0;
}

// ---- drawing ----

void AdoptConfirmPanel::draw_background() {
  // With the fact sheet the longer pieces reach down over it too.
  const bool tall = map_shown != 0;
  const std::int32_t foot = tall ? y1 + 671 : y2;
  const char* const PARTS[5][2] = {{"bg0", "1024bg0"}, {"bg1", "1024bg1"}, {"bg2", "1024bg2"},
                                   {"bg3", "1024bg3"}, {"bg4", "1024bg4"}};
  // The five pieces adjoin without gaps and end at 488, the panel's last column. The second and
  // fourth are stretched to fill; with the fact sheet open all five are stretched down to the
  // lower foot.
  const std::int32_t LEFT[5] = {0, 41, 292, 337, 475}, RIGHT[5] = {40, 291, 336, 474, 488};
  const bool STRETCHED[5] = {false, true, false, true, false};
  for (int k = 0; k < 5; ++k) {
    const bool stretch = STRETCHED[k] || tall;
    view_2d.draw_part(x1 + LEFT[k], y1, PARTS[k][tall ? 1 : 0], layout_adoptin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1,
                      -1, -1, 0, stretch ? x1 + RIGHT[k] : -1, stretch ? foot : -1);
  }
}

int AdoptConfirmPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("ADOPTIN", TextureManager::LOAD_2D);
  draw_background();
  view_2d.draw_part(x1 + 27, y1 + 31, "leaf01", layout_adoptin);
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_animal.text_73(), OPAQUE_WHITE_COLOUR, -1, 0, 1, 2, 0, 1.0f,
                                        1.0f, -1, 0, 0, CONFIRM_LABEL_2);
  view_2d.draw_part(x1 + 133, y1 + 37, "ChoseABg", layout_adoptin);
  view_2d.draw_frame(x1 + 173, y1 + 61, x1 + 299, y1 + 79, "TextBg", layout_adoptin);
  view_2d.draw_frame(x1 + 32, y1 + 84, x1 + 485, y1 + 324, "choseBg", layout_adoptin);
  // Its four lines end above the list's frame.
  font_verdana_10.draw_text_wrapped(x1 + 329, y1 + 38, x1 + 449, y1 + 83, t_animal.text_27(),
                                    OPAQUE_WHITE_COLOUR);
  font_verdana_10.draw_text(x1 + 183, y1 + 64, t_animal.text_74(), CONFIRM_LABEL, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0,
                            CONFIRM_LABEL_2);
  // With no selection or an unknown subspecies the price field stays empty.
  if (const AdoptionEntry* e = entry(selected_entry)) {
    const ModelSpeciesRecord& r = model_species_res.record(e->record);
    if (const Subspecies* s = subspecies_or_null(r.subspecies))
      font_verdana_10.draw_text_right(x1 + 289, y1 + 64, Util::format_int(static_cast<std::int32_t>(s->price), 2));
  }
  male_button.draw();
  female_button.draw();
  tick_button.draw();
  list_bar.draw();
  draw_rows();
  if (map_shown) {
    // Positioned again on each draw so that the sheet follows the catalogue when it moves.
    fact_sheet.set_position(x1, static_cast<std::int16_t>(y1 + 316));
    fact_sheet.flags |= Panel::OPEN;
    // Taken from the selection on each draw, so the sheet also follows changes made without a
    // click on a tile.
    if (const AdoptionEntry* e = entry(selected_entry))
      fact_sheet.subspecies = model_species_res.record(e->record).subspecies;
    // Must be cleared before drawing: the sheet then leaves out its own background and close
    // button.
    fact_sheet.stand_alone = 0;
    fact_sheet.draw();
  } else {
    // Without the open flag the sheet ignores input.
    fact_sheet.flags &= ~Panel::OPEN;
  }
  return 1;
}

void AdoptConfirmPanel::draw_rows() {
  const std::int32_t last = std::min<std::int32_t>(top_entry + VISIBLE - 1, count());
  for (std::int32_t n = top_entry; n >= 1 && n <= last; ++n) {
    AdoptionEntry& e = *entry(n);
    e.draw();
    // The name plate begins 87 pixels down, just below the 85 pixel tile, and ends at 113. Rows
    // are 117 apart, which leaves three pixels before the next tile.
    view_2d.draw_frame(e.x1, e.y1 + 87, e.x1 + 103, e.y1 + 113, "txtbg2_", layout_adoptin);
    // Inside the frame's rim, so a long name wraps within the tile.
    font_verdana_10.draw_text_box(e.x1 + NAME_INSET_X, e.y1 + 87 + NAME_INSET_Y, e.x1 + 103 - NAME_INSET_X,
                                  e.y1 + 113 - NAME_INSET_Y, entry_name(e));
  }
}
