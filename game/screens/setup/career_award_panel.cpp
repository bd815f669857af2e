/*
 * Shows the awards in the player's profile as a list sorted by name, narrowed by award class, with
 * a picture for the class of the selected award. The arrows move a position through the sorted
 * classes and the menu picks a class outright; both set the filter and mark the award list, which
 * the next draw rebuilds. The selection is a 1-based position in that list, not an award number,
 * so a rebuild sets it afresh. Show fills the class list and then the award list before the panel
 * opens.
 */
#include "game/screens/setup/career_award_panel.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/award_res.h"
#include "game/flow/player_profile.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/setup/career_panel.h"

namespace {

constexpr Color AWARD_WHITE{255, 255, 255, 255};
constexpr std::int16_t CAREER_AWARD_ROW_X = 187, CAREER_AWARD_ROW_Y = 106, CAREER_AWARD_ROW_W = 268;
constexpr std::int16_t CAREER_AWARD_BAR_X1 = 463, CAREER_AWARD_BAR_Y1 = 105, CAREER_AWARD_BAR_X2 = 473,
                       CAREER_AWARD_BAR_Y2 = 327;
// The menu's corner is shared by class_menu_hit and draw_class_menu, so entries are hit where they
// are drawn.
constexpr std::int32_t CAREER_AWARD_MENU_X = 166, CAREER_AWARD_MENU_Y = 72;

// Award numbers start at 1. Those from the profile are tested with this before they index the
// award table.
bool known_award(std::int16_t n) { return n >= 1 && n <= award_res.award_count(); }

const char* award_name(std::int16_t n) { return known_award(n) ? award_res.award(n).name : ""; }

const char* class_name(std::int16_t n) {
  return n >= 1 && n <= award_res.class_count() ? award_res.award_class(n).name : "";
}

// Entry 0 stands for no class filter and takes its label from the career texts.
const char* class_entry_name(std::int16_t n) { return n == 0 ? t_career.text(34) : class_name(n); }

}  // namespace

// ---- start-up and release ----

int CareerAwardPanel::init_derived() {
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_cpanelin;
  close_button.create(0, 0, &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  previous_class_button.create(0, 0, &layout_common, "PrevU", "PrevD", "PrevO", "PrevDi", 1, 0, 0, 1, 1);
  previous_class_button.set_tooltip("CaPrAwTy");
  next_class_button.create(0, 0, &layout_common, "NextU", "NextD", "NextO", "NextDi", 1, 0, 0, 1, 1);
  next_class_button.set_tooltip("CaNxAwTy");
  list.create(CAREER_AWARD_ROW_W, "CaAwDetl");
  // The lists start empty and are filled by show.
  class_list.clear();
  award_list.clear();
  class_filter = 0;
  class_position = 0;
  selected_position = 0;
  // The picture texture is loaded by the first draw, not here.
  award_texture = nullptr;
  relayout();
  return 1;
}

// Moves the widgets to the panel's present corner; init_derived calls it once the buttons and rows
// exist.
void CareerAwardPanel::relayout() {
  const auto at = [this](Button& b, std::int32_t x, std::int32_t y) { ::place_button(*this, b, x, y); };
  at(close_button, 490, 4);
  at(previous_class_button, 169, 64);
  at(next_class_button, 319, 64);
  for (int i = 0; i < CareerPageList::BUTTONS; ++i)
    at(list.rows[i], CAREER_AWARD_ROW_X, CAREER_AWARD_ROW_Y + CareerPageList::ROW_STEP * i);
  list.bar.move(static_cast<std::int16_t>(x1 + CAREER_AWARD_BAR_X1),
                static_cast<std::int16_t>(y1 + CAREER_AWARD_BAR_Y1),
                static_cast<std::int16_t>(x1 + CAREER_AWARD_BAR_X2),
                static_cast<std::int16_t>(y1 + CAREER_AWARD_BAR_Y2));
  // Matches the large background frame drawn in draw_derived, so the two should change together.
  list.bar.set_bounds(static_cast<std::int16_t>(x1 + 33), static_cast<std::int16_t>(y1 + 100),
                      static_cast<std::int16_t>(x1 + 479), static_cast<std::int16_t>(y1 + 328));
}

int CareerAwardPanel::deinit_derived() {
  // The texture is null if the page was not drawn. Clearing the pointer afterwards keeps a second
  // call from releasing it twice and lets a later draw load it again.
  if (award_texture) texture_manager.release(award_texture);
  award_texture = nullptr;
  class_list.clear();
  award_list.clear();
  close_button.release();
  previous_class_button.release();
  next_class_button.release();
  list.release();
  return 1;
}

// ---- opening and closing ----

void CareerAwardPanel::show() {
  rebuild_class_list();
  rebuild_award_list();
  Panel::show();
}

// Closes the menu as well, so the page doesn't reopen with it hanging down, and lets the career
// panel's button spring back.
void CareerAwardPanel::hide() {
  class_menu.open = 0;
  career_panel.awards_button.clear_pressed();
  Panel::hide();
}

// ---- the lists ----

void CareerAwardPanel::rebuild_class_list() {
  class_list.clear();
  for (int n = 1; n <= award_res.class_count(); ++n) class_list.push_back(static_cast<std::int16_t>(n));
  // Sorting by name means a place in this list is not a class number: the arrows step through
  // places, while the filter holds the number.
  std::stable_sort(class_list.begin(), class_list.end(),
                   [](std::int16_t a, std::int16_t b) { return strcasecmp(class_name(a), class_name(b)) < 0; });
  class_position = 0;
}

void CareerAwardPanel::rebuild_award_list() {
  award_list.clear();
  for (int i = 1; i <= player_profile.reward_count(); ++i) {
    const std::int16_t award = player_profile.reward(i).award;
    if (!known_award(award)) continue;  // a number outside the table lists nothing
    // An award received twice is listed twice, since rewards are added without a search for
    // duplicates.
    if (class_filter == 0 || award_res.award(award).award_class == class_filter) award_list.push_back(award);
  }
  list.reset(static_cast<int>(award_list.size()));
  std::stable_sort(award_list.begin(), award_list.end(),
                   [](std::int16_t a, std::int16_t b) { return strcasecmp(award_name(a), award_name(b)) < 0; });
  award_list_dirty = 0;
  // Selects the first row after sorting, or 0 for an empty list, so the old position can't point
  // past a shorter list.
  selected_position = award_list.empty() ? 0 : 1;
}

// Turns the position into a class number. Position 0 or one beyond the list gives filter 0. With
// classes sorted as 4, 1, 3, position 2 sets the filter to 1.
void CareerAwardPanel::set_class_at_position() {
  const std::size_t p = static_cast<std::size_t>(class_position);
  class_filter = static_cast<std::uint8_t>(p >= 1 && p <= class_list.size() ? class_list[p - 1] : 0);
  award_list_dirty = 1;
}

// Steps back and wraps from 0 to LAST_CLASS_POSITION, the highest position; next_class wraps the
// other way.
void CareerAwardPanel::previous_class() {
  class_position = class_position == 0 ? LAST_CLASS_POSITION : static_cast<std::int16_t>(class_position - 1);
  set_class_at_position();
}

void CareerAwardPanel::next_class() {
  class_position = class_position == LAST_CLASS_POSITION ? 0 : static_cast<std::int16_t>(class_position + 1);
  set_class_at_position();
}

// ---- input ----

bool CareerAwardPanel::class_menu_hit() {
  if (!class_menu.hit(x1 + CAREER_AWARD_MENU_X, y1 + CAREER_AWARD_MENU_Y, class_list, class_filter))
    return false;
  // The menu took the press but no entry was chosen, so it stays open.
  if (class_menu.choice < 0) return true;
  const auto it = std::find(class_list.begin(), class_list.end(), class_menu.choice);
  // Moves the position along with the chosen class, so the arrows carry on from there. With
  // classes 4, 1, 3, choosing 1 gives position 2, and the next arrow then leads to 3.
  class_position = class_menu.choice == 0 ? 0 : static_cast<std::int16_t>(it - class_list.begin() + 1);
  class_menu.open = 0;
  class_filter = static_cast<std::uint8_t>(class_menu.choice);
  award_list_dirty = 1;
  return true;
}

// Handles the menu, the box and the arrows, and returns true when one of them took the input. The
// menu is asked first, so its entries win over what they cover.
bool CareerAwardPanel::process_class_selector() {
  if (class_menu_hit()) return true;
  if (class_menu.open && input.pressed(1)) {
    // A press outside the open menu closes it and is used up, so it can't also work an arrow or a
    // row.
    class_menu.open = 0;
    return true;
  }
  // The box between the two arrows opens the menu.
  if (!class_menu.open && input.pressed_in(x1 + 186, y1 + 62, x1 + 319, y1 + 80, 1)) {
    class_menu.open = 1;
    return true;
  }
  if (previous_class_button.process_input() > 0) {
    previous_class();
    return true;
  }
  if (next_class_button.process_input() > 0) {
    next_class();
    return true;
  }
  return false;
}

// Input already handled elsewhere is ignored. A press on a row just moves the selection; the
// picture follows at the next draw.
int CareerAwardPanel::process_input_derived(bool handled) {
  if (handled || !is_open()) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (process_class_selector()) return 1;
  if (list.bar.process_input() == 1) return 1;
  if (const int position = list.press(); position != 0) {
    selected_position = static_cast<std::int16_t>(position);
    return 1;
  }
  return 0;
}

// ---- drawing ----

int CareerAwardPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("CPANELIN", TextureManager::LOAD_2D);
  if (!award_texture) award_texture = texture_manager.load("AWARDRES", TextureManager::LOAD_2D);
  // Must come before the selection is used below, since the rebuild resets it to match the new
  // list.
  if (award_list_dirty) rebuild_award_list();
  draw_career_page_frame(*this);
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 7, t_career.text(33), AWARD_WHITE);
  close_button.draw();
  view_2d.draw_frame(x1 + 166, y1 + 62, x1 + 339, y1 + 80, "TxtBgDG", layout_common);
  font_verdana_10.draw_text_centred(x1 + 166, y1 + 62, x1 + 339, y1 + 80, class_entry_name(class_filter), AWARD_WHITE);
  previous_class_button.draw();
  next_class_button.draw();
  view_2d.draw_frame(x1 + 33, y1 + 100, x1 + 479, y1 + 328, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 43, y1 + 108, x1 + 173, y1 + 274, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 49, y1 + 114, x1 + 167, y1 + 268, "InBg", layout_common);
  if (selected_position >= 1 && selected_position <= static_cast<int>(award_list.size())) {
    // Needs no range check on the award number, because rebuild_award_list lets in only known
    // ones.
    const Award& award = award_res.award(award_list[static_cast<std::size_t>(selected_position - 1)]);
    char part[16];
    // The part's name is built from the class number, so class 3 looks for "class3". The buffer
    // has room for ten digits and the closing zero.
    std::snprintf(part, sizeof part, "class%d", award.award_class);
    // A class without its picture draws nothing.
    if (layout_awardres.find_part(part)) view_2d.draw_part(x1 + 58, y1 + 121, part, layout_awardres);
  }
  draw_rows();
  return 1;
}

void CareerAwardPanel::draw_rows() {
  const int count = static_cast<int>(award_list.size());
  list.lay_out(x1 + CAREER_AWARD_ROW_X, y1 + CAREER_AWARD_ROW_Y, count, selected_position);
  // One button is left out of the drawing: the first when the base is 1, otherwise the last.
  const Button& spare = list.rows[list.base() == 1 ? 0 : CareerPageList::BUTTONS - 1];
  for (Button& row : list.rows) {
    if (&row == &spare) continue;
    row.draw();
    // Ids are 1-based positions, so a row beyond the last award stays blank. The limit passed for
    // the text lies 11 left of the scroll bar.
    if (row.id >= 1 && row.id <= count)
      font_verdana_10.draw_text(row.x1 + 3, row.y1 + 3, award_name(award_list[static_cast<std::size_t>(row.id - 1)]),
                                AWARD_WHITE, list.bar.x1 - 11);
  }
  list.bar.draw();
}

// Draws the open class menu apart from the page itself, so it can go on top. Returns 0 when the
// page or menu is closed or there are no classes.
int CareerAwardPanel::draw_class_menu() {
  if (!is_open() || !class_menu.open || class_list.empty()) return 0;
  CareerFilterMenu::draw(x1 + CAREER_AWARD_MENU_X, y1 + CAREER_AWARD_MENU_Y, class_list.size(),
                         CareerFilterMenu::entries(class_list, class_filter), class_entry_name);
  return 1;
}
