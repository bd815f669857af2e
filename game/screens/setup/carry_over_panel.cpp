/*
 * Asks the carry-over questions and shows the unlock notices, one at a time, for the scenario
 * screen. show() stores the page in kind, and the tooltips, buttons, message and input handling
 * then branch on it. A notice steps notice_index through a list of the player's company, while a
 * question either acts through scenario_panel or opens the animal panel or photo album and keeps
 * it in sub_screen. Both go on through scenario_panel.show(), except that staying in the zoo hides
 * both panels instead.
 */
#include "game/screens/setup/carry_over_panel.h"

#include <algorithm>
#include <cstring>

#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/species_res.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/kit/unlocked_map_number.h"
#include "game/screens/photo/photo_album.h"
#include "game/screens/scenario_panel.h"

namespace {

constexpr std::int16_t QUESTION_GROUP = 1;  // the player's company
// Black words on the light card; opaque, as the font's alpha follows this colour's.
constexpr Color QUESTION_TEXT{0, 0, 0, 255};

// Links the number in a map's name to its text in T_FREEG. The numbers have gaps, so the table is
// searched rather than indexed: 10 gives text 30, while 6 has no row and so no name.
struct MapName {
  int number;
  std::int16_t text;  // T_FREEG
};
constexpr MapName MAP_NAMES[] = {{5, 22},  {9, 23},  {10, 30}, {11, 24}, {12, 26},
                                 {15, 28}, {17, 29}, {19, 25}, {20, 27}};

// Notice pages offer a single button and walk through a list; the other pages are questions with
// an answer to choose.
bool notice_page(std::uint8_t page) {
  return page == CarryOverPanel::PAGE_EXHIBITS || page == CarryOverPanel::PAGE_MAPS ||
         page == CarryOverPanel::PAGE_RARE_SPECIES;
}

// Subspecies are numbered from 1 up to and including subspecies_count(), so 0, negative and too
// large numbers give no name instead of reading outside the table.
std::string carry_over_subspecies_name(std::int16_t subspecies) {
  return subspecies >= 1 && subspecies <= species_res.subspecies_count() ? species_res.subspecies(subspecies).name
                                                                         : "";
}

void set_button(Button& button, bool enabled, std::int16_t x, const CarryOverPanel& panel) {
  button.enabled = enabled ? 1 : 0;
  place_button(panel, button, x, CarryOverPanel::BUTTON_Y);
}

}  // namespace

// ---- start-up and release ----

int CarryOverPanel::init_derived() {
  slide_mode = 0;
  layout = &layout_scenfmin;
  all_yes_button.create(0, 0, &layout_scenfmin, "allyesU", "allyesD", "allyesO", "allyesDi", 1, 0, 0, 1, 1);
  yes_button.create(0, 0, &layout_scenfmin, "yesU", "yesD", "yesO", "yesDi", 1, 0, 0, 1, 1);
  no_button.create(0, 0, &layout_scenfmin, "noU", "noD", "noO", "noDi", 1, 0, 0, 1, 1);
  sub_screen = nullptr;
  // One before the first entry, so that next_notice() gives 0 for a list that is not empty.
  notice_index = -1;
  relayout();
  return 1;
}

void CarryOverPanel::relayout() {
  place_button(*this, all_yes_button, ALL_YES_X, BUTTON_Y);
  place_button(*this, yes_button, YES_X, BUTTON_Y);
  place_button(*this, no_button, NO_X, BUTTON_Y);
}

int CarryOverPanel::deinit_derived() {
  sub_screen = nullptr;
  no_button.release();
  yes_button.release();
  all_yes_button.release();
  return 1;
}

// ---- opening and closing ----

void CarryOverPanel::show(std::uint8_t page) {
  // The page goes in first, because the tooltips, the button places and next_notice() below read
  // kind.
  kind = page;
  set_tooltips();
  arrange_buttons();
  if (notice_page(kind)) notice_index = next_notice();
  Panel::show();
}

void CarryOverPanel::hide() {
  sub_screen = nullptr;
  Panel::hide();
}

void CarryOverPanel::set_tooltips() {
  switch (kind) {
    case PAGE_STAY:
      yes_button.set_tooltip("SenCYes");
      no_button.set_tooltip("SenCNo");
      break;
    case PAGE_ANIMALS:
      all_yes_button.set_tooltip("SenAnAll");
      yes_button.set_tooltip("SenAnYes");
      no_button.set_tooltip("SenAnNo");
      break;
    case PAGE_PHOTOS:
      all_yes_button.set_tooltip("SenPhAll");
      yes_button.set_tooltip("SenPhYes");
      no_button.set_tooltip("SenPhNo");
      break;
    // The notices use the yes button as their okay button, so it gets that tooltip.
    default:
      yes_button.set_tooltip("SenOkay");
      break;
  }
}

// ---- the notices ----

int CarryOverPanel::notice_count(std::uint8_t page) {
  // Without the company there is nothing to tell, and the count of 0 makes next_notice() answer
  // -1.
  const Group* company = group_array.get(QUESTION_GROUP);
  if (!company) return 0;
  switch (page) {
    case PAGE_EXHIBITS:
      return std::min<int>(company->new_exhibit_count, Group::MAX_NEW_EXHIBITS);
    case PAGE_MAPS:
      return std::clamp<int>(company->unlocked_map_count, 0, Group::MAX_UNLOCKED_MAPS);
    case PAGE_RARE_SPECIES:
      return std::clamp<int>(company->rare_born_count(), 0, Group::MAX_RARE_BORN);
    default:
      return 0;
  }
}

std::int16_t CarryOverPanel::next_notice() const {
  if (!notice_page(kind)) return -1;
  const int count = notice_count(kind);
  // With two entries, index -1 leads to 0, 0 leads to 1, and 1 leads to -1, as 1 + 1 reaches the
  // count.
  if (count <= 0 || notice_index + 1 >= count) return -1;
  return static_cast<std::int16_t>(notice_index + 1);
}

std::string CarryOverPanel::notice_name(std::uint8_t page, int index) {
  const Group* company = group_array.get(QUESTION_GROUP);
  // The index is tested against the limited count, which keeps the array reads below within the
  // lists' sizes.
  if (!company || index < 0 || index >= notice_count(page)) return "";
  const auto i = static_cast<std::size_t>(index);
  switch (page) {
    case PAGE_EXHIBITS:
      return carry_over_subspecies_name(company->new_exhibits[i]);
    case PAGE_MAPS:
      return map_display_name(company->unlocked_maps[i]);
    case PAGE_RARE_SPECIES:
      // rare_born() is asked with numbers that start at 1, so index 0 asks for entry 1.
      return carry_over_subspecies_name(company->rare_born(index + 1));
    default:
      return "";
  }
}

std::string CarryOverPanel::map_display_name(const char* map_name) {
  // strnlen() stops after MAP_NAME_LENGTH + 1 bytes, so a name without a closing zero is not
  // measured past that point.
  const int number = unlocked_map_number({map_name, strnlen(map_name, Group::MAP_NAME_LENGTH + 1)});
  for (const MapName& m : MAP_NAMES)
    if (m.number == number) return t_freeg.text(m.text);
  return "";
}

std::string CarryOverPanel::message() const {
  switch (kind) {
    case PAGE_STAY:
      return t_scenar.text(67);
    case PAGE_ANIMALS:
      return t_scenar.text(29);
    case PAGE_PHOTOS:
      return t_scenar.text(30);
    case PAGE_EXHIBITS:
      return t_scenar.text(68, notice_name(kind, notice_index).c_str());
    case PAGE_MAPS:
      return t_scenar.text(65, notice_name(kind, notice_index).c_str());
    case PAGE_RARE_SPECIES:
      return t_scenar.text(66, notice_name(kind, notice_index).c_str());
    default:
      return "";
  }
}

// ---- input ----

int CarryOverPanel::process_input_derived(bool handled) {
  if (!is_open()) return 0;
  // The album gets the input before the question's own buttons. While it takes input the pass ends
  // here, and its closing is noticed in a later one.
  if (photo_album.process_input(handled)) return 1;
  if (notice_page(kind)) {
    if (yes_button.process_input() == 0) return 0;
    // Each unlock has its notice: the page opens again with the next one.
    const std::int16_t next = next_notice();
    // hide() leaves notice_index alone, so when show() runs again it works out the same next index
    // as the one found here.
    hide();
    if (next >= 0)
      scenario_panel.show(kind);
    else
      scenario_panel.show(scenario_panel.next_page());
    return 1;
  }
  // While a panel is open for choosing, the answer buttons below get no input, so the question
  // cannot be answered a second time.
  if (sub_screen) return wait_for_sub_screen();
  if (all_yes_button.enabled && all_yes_button.process_input() != 0) {
    if (kind == PAGE_ANIMALS && !scenario_panel.carry_animals()) {
      answer_yes();  // the profile cannot take them all: the player chooses
      return 1;
    }
    if (kind == PAGE_PHOTOS) scenario_panel.carry_photos();
    answered();
    return 1;
  }
  if (yes_button.enabled && yes_button.process_input() != 0) {
    answer_yes();
    return 1;
  }
  // No calls neither carry_animals() nor carry_photos() and just moves on to the next page.
  if (no_button.enabled && no_button.process_input() != 0) {
    answered();
    return 1;
  }
  return 0;
}

// Needs sub_screen to be set. The choice counts as finished once the panel is closed and its
// slide_state is back at 0, so the next page does not open while the panel is still sliding. The
// answer is true either way, which ends the input pass here.
bool CarryOverPanel::wait_for_sub_screen() {
  sub_screen->process_input(false);
  if (!sub_screen->is_open() && sub_screen->slide_state == 0) answered();
  return true;
}

// For animals and photos the question itself stays open, and answered() follows once the opened
// panel has closed. Staying in the zoo asks for no next page.
void CarryOverPanel::answer_yes() {
  switch (kind) {
    case PAGE_STAY:
      // The player stays in the finished zoo; the system menu goes on later.
      hide();
      scenario_panel.hide();
      break;
    case PAGE_ANIMALS:
      animal_panel.show(true);
      sub_screen = &animal_panel;
      break;
    case PAGE_PHOTOS:
      photo_album.open();
      sub_screen = &photo_album;
      break;
    default:
      break;
  }
}

// hide() also clears sub_screen, so the next question does not start out waiting for the panel of
// the last one.
void CarryOverPanel::answered() {
  hide();
  scenario_panel.show(scenario_panel.next_page());
}

// ---- drawing ----

void CarryOverPanel::arrange_buttons() {
  const bool question = kind == PAGE_ANIMALS || kind == PAGE_PHOTOS;
  set_button(all_yes_button, question, ALL_YES_X, *this);
  // A notice has no use for the no button, so its yes button moves from 235 to that button's place
  // at 270.
  set_button(yes_button, true, notice_page(kind) ? NO_X : YES_X, *this);
  set_button(no_button, !notice_page(kind), NO_X, *this);
}

int CarryOverPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("SCENFMIN", TextureManager::LOAD_2D);
  help_text.hover_text(x1, y1, x2, y2, "", "");
  view_2d.draw_frame(x1, y1, x2, y2, "CM", layout_scenfmin);
  font_verdana_12_bold.draw_text_wrapped(x1 + 28, y1 + 35, x2 - 28, y1 + 90, message().c_str(), QUESTION_TEXT);
  // Repeated on each draw because relayout() puts the yes button at YES_X even while a notice is
  // shown.
  arrange_buttons();
  if (kind == PAGE_ANIMALS || kind == PAGE_PHOTOS) all_yes_button.draw();
  yes_button.draw();
  if (!notice_page(kind)) no_button.draw();
  return 1;
}

void CarryOverPanel::draw_sub_screen() {
  if (!is_open() && slide_state == 0) return;
  if (kind == PAGE_ANIMALS) {
    // The panel's 2D pictures are batched. They are rendered, or dropped when that is not
    // possible, before the preview, so that they cannot end up on top of it.
    animal_panel.draw();
    // The animal's preview goes over the panel's pictures.
    if (view_2d.can_render())
      view_2d.render();
    else
      view_2d.clear_batch();
    animal_panel.render_preview();
    // The frame comes last so that it lies over the edges of the preview.
    animal_panel.draw_preview_frame();
  } else if (kind == PAGE_PHOTOS) {
    photo_album.draw();
  }
}
