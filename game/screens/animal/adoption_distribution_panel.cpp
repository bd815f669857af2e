/*
 * Draws the fact sheet of one subspecies: a distribution map, a column of labelled facts with
 * habitat icons, and a scrolling description. It works as a panel of its own, opened by
 * show_subspecies, or embedded in the adoption catalogue, which positions it, sets its subspecies
 * and clears stand_alone before each draw. Textures are loaded by the first draw that needs them,
 * and the two maps are dropped again once the panel has been closed for a while. The description
 * is measured during drawing, and that result sets the range of the scroll bar which input then
 * moves.
 */
#include "game/screens/animal/adoption_distribution_panel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/app/app.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/species_res.h"
#include "game/screens/kit/list_bars.h"

namespace {

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color LABEL{232, 216, 78, 255};
constexpr Color SECOND{255, 204, 0, 255};
// VALUE_X is five more than FACTS_X, which is the gap between the end of a label and its value.
constexpr std::int32_t FACTS_X = 263, VALUE_X = 268, VALUE_INSET = 35;
constexpr std::int32_t DESC_X1 = 46, DESC_Y1 = 217, DESC_X2 = 458, DESC_Y2 = 313;

std::int16_t s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// A fact's label and, beside it, its value.
void draw_fact(std::int32_t x, std::int32_t y, std::int32_t right, const char* label, const char* value) {
  // The value's place depends on the label's measured width: a label 60 pixels wide puts the value
  // at x + 328.
  const std::int32_t after = font_verdana10_bold_outline.text_width(label);
  font_verdana10_bold_outline.draw_text(x + FACTS_X, y, label, LABEL, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0, SECOND);
  // A null or empty value leaves the label alone, which the callers use for headings whose content
  // is drawn separately.
  if (value && value[0])
    font_verdana10_bold_outline.draw_text(x + VALUE_X + after, y, value, WHITE, right, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0,
                                          0, SECOND);
}

}  // namespace

std::vector<const char*> AdoptionDistributionPanel::habitat_icons(std::uint8_t flags1, std::uint8_t flags2) {
  std::vector<const char*> out;
  // The low three bits of the second byte become bits 8 to 10. With flags1 = 0x81 and flags2 =
  // 0x02 the result is 0x281, which selects entries 0, 7 and 9 of the table.
  const std::uint32_t flags = flags1 | static_cast<std::uint32_t>(flags2 & 7) << 8;
  for (int i = 0; i < HABITAT_COUNT; ++i)
    if (flags & 1u << i) out.push_back(HABITATS[i]);
  return out;
}

// The maps are split between two layouts by the first letter of the code: A to L are in the first,
// M and later in the second, in either case. The cast is needed because toupper must not be given
// a negative char.
bool AdoptionDistributionPanel::in_first_map(const char* code) {
  return std::toupper(static_cast<unsigned char>(code[0])) < 'M';
}

int AdoptionDistributionPanel::init_derived() {
  // Standing alone is the default; the catalogue clears this before it draws the sheet.
  stand_alone = 1;
  layout = &layout_adoptin;
  close_button.create(0, 0, &layout_common, "closeU", "closeD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button.set_tooltip("CloseD");
  description_bar.create_list(0, 0, 0, 0, DESCRIPTION_LINES, draw_list_scrollbar, 0, 1, 1);
  description_bar.set_range(1, 1, 1);
  description_bar.enable_wheel(1);
  map_texture1 = map_texture2 = nullptr;
  relayout();
  return 1;
}

// Null tests and the reset at the end make repeated calls harmless, which matters because
// process_derived can call this on many ticks in a row.
void AdoptionDistributionPanel::release_maps() {
  if (map_texture1) texture_manager.release(map_texture1);
  if (map_texture2) texture_manager.release(map_texture2);
  map_texture1 = map_texture2 = nullptr;
}

int AdoptionDistributionPanel::deinit_derived() {
  release_maps();
  close_button.release();
  description_bar.release();
  return 1;
}

void AdoptionDistributionPanel::relayout() {
  // The close button hangs from the right edge, while the description bar is placed from the left
  // edge.
  close_button.move(s16(x2 - 23), s16(y1 + 4), -1, -1, false);
  description_bar.move(s16(x1 + 460), s16(y1 + DESC_Y1), s16(x1 + 470), s16(y1 + DESC_Y2));
  description_bar.set_bounds(s16(x1 + 38), s16(y1 + 199), s16(x1 + 478), s16(y1 + 319));
}

void AdoptionDistributionPanel::show_subspecies(std::int16_t subspecies_number) {
  subspecies = subspecies_number;
  // A new subspecies starts at the first line of its description instead of the line the last one
  // was scrolled to.
  description_bar.set_value(1);
  Panel::show();
}

void AdoptionDistributionPanel::hide() {
  if (!is_open()) return;
  Panel::hide();
}

// The corner alone is not enough: the inclusive far edges are worked out from width and height,
// and the widgets must follow because they hold absolute positions.
void AdoptionDistributionPanel::set_position(std::int16_t x, std::int16_t y) {
  x1 = x;
  y1 = y;
  x2 = s16(x + width - 1);
  y2 = s16(y + height - 1);
  relayout();
}

int AdoptionDistributionPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // The button is drawn only when the sheet stands alone, so it is read only then; an embedded
  // sheet is closed by its owner.
  if (stand_alone && close_button.process_input() > 0) {
    hide();
    return 1;
  }
  return description_bar.process_input() != 0 ? 1 : 0;
}

void AdoptionDistributionPanel::process_derived() {
  // The maps stay loaded for TEXTURE_KEEP_MS after closing, so reopening the sheet within that
  // time does not load them again. A closed_time of zero starts no countdown.
  if (is_open() || closed_time == 0 || app.real_time_ms - closed_time <= TEXTURE_KEEP_MS) return;
  release_maps();
}

int AdoptionDistributionPanel::draw_derived() {
  // An unknown number draws nothing and returns before any texture is loaded.
  if (subspecies < 1 || subspecies > species_res.subspecies_count()) return 1;
  const Subspecies& s = species_res.subspecies(subspecies);
  if (!texture) texture = texture_manager.load("ADOPTIN", TextureManager::LOAD_2D);
  if (!map_texture1) map_texture1 = texture_manager.load("distrib1", TextureManager::LOAD_2D);
  if (!map_texture2) map_texture2 = texture_manager.load("distrib2", TextureManager::LOAD_2D);
  draw_background();
  // Three frames: the body of the sheet and, inside it, the map's and the description's.
  for (const auto& [fx1, fy1, fx2, fy2] : {std::array<std::int32_t, 4>{32, 50, 486, 325},
                                          std::array<std::int32_t, 4>{38, 73, 257, 195},
                                          std::array<std::int32_t, 4>{38, 199, 478, 319}})
    view_2d.draw_frame(x1 + fx1, y1 + fy1, x1 + fx2, y1 + fy2, "PreBg", layout_common);
  // The subspecies code is itself the name of the map part within the chosen layout.
  view_2d.draw_part(x1 + 44, y1 + 78, s.code, in_first_map(s.code) ? layout_distrib1 : layout_distrib2);
  font_verdana12_bold_outline.draw_text(x1 + 42, y1 + 56, s.name, LABEL, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0,
                                        SECOND);
  draw_facts(s);
  draw_description(s);
  if (stand_alone) close_button.draw();
  description_bar.move(s16(x1 + 460), s16(y1 + DESC_Y1), s16(x1 + 470), s16(y1 + DESC_Y2));
  description_bar.draw();
  return 1;
}

void AdoptionDistributionPanel::draw_background() {
  // Embedded, only the title is drawn, because the catalogue has already stretched its own
  // background down behind the sheet.
  if (!stand_alone) {
    font_verdana12_bold_outline.draw_text(x1 + 34, y1 + 28, t_animal.text_82(), WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f,
                                          -1, 0, 0, SECOND);
    return;
  }
  view_2d.draw_part(x1, y1, "bg0", layout_adoptin);
  // This piece and "bg3" are stretched across their columns and down to y2; the other three are
  // drawn without a target size.
  view_2d.draw_part(x1 + 41, y1, "bg1", layout_adoptin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 291, y2);
  view_2d.draw_part(x1 + 292, y1, "bg2", layout_adoptin);
  view_2d.draw_part(x1 + 337, y1, "bg3", layout_adoptin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 474,
                    y2);
  view_2d.draw_part(x1 + 475, y1, "bg4", layout_adoptin);
  view_2d.draw_part(x1 + 27, y1 + 31, "leaf01", layout_adoptin);
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_animal.text_82(), WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1,
                                        0, 0, SECOND);
}

void AdoptionDistributionPanel::draw_facts(const Subspecies& s) {
  const std::int32_t right = x2 - VALUE_INSET;
  const char* type_name = "";
  // Two lookups, from subspecies to species to type, each with its number checked first. If either
  // fails the name stays empty and only the label appears.
  if (s.species >= 1 && s.species <= species_res.species_count()) {
    const std::uint8_t type = species_res.species(s.species).species_type;
    if (type >= 1 && type <= species_res.species_type_count()) type_name = species_res.species_type(type).name;
  }
  draw_fact(x1, y1 + 57, right, t_animal.text_84(), type_name);
  draw_fact(x1, y1 + 70, right, t_animal.text_85(), nullptr);
  draw_fact(x1, y1 + 84, right, t_animal.text_86(), s.display_text1);
  draw_fact(x1, y1 + 99, right, t_animal.text_87(), s.display_text2);
  draw_fact(x1, y1 + 111, right, t_animal.text_88(), s.display_text3);
  // Just a heading; its text follows on the lines below, wrapped across the column.
  draw_fact(x1, y1 + 125, right, t_animal.text_89(), nullptr);
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 268, y1 + 139, x1 + 478, y1 + 169, s.display_text5, WHITE);
  draw_fact(x1, y1 + 167, right, t_animal.text_91(), nullptr);
  // The icons start where draw_fact would have put a value, five pixels after the label.
  draw_habitat_icons(s, x1 + VALUE_X + font_verdana10_bold_outline.text_width(t_animal.text_91()), y1 + 169);
  draw_fact(x1, y1 + 181, right, t_animal.text_90(), s.display_text6);
  font_verdana10_bold_outline.draw_text(x1 + 46, y1 + 204, t_animal.text_92(), LABEL, -1, 0, 1, 2, 0, 1.0f, 1.0f,
                                        -1, 0, 0, SECOND);
}

// Draws the icons from left to right and returns the x where the next one would go, which is the x
// passed in when no habitat is set.
std::int32_t AdoptionDistributionPanel::draw_habitat_icons(const Subspecies& s, std::int32_t x, std::int32_t y) {
  for (const char* icon : habitat_icons(s.yes_no_flags1, s.yes_no_flags2)) {
    view_2d.draw_part(x, y, icon, layout_adoptin);
    // The icon's part name also serves as its help topic. The rectangle's edges are inclusive,
    // hence the minus one.
    help_text.hover_topic(x, y, x + ICON_SIZE - 1, y + ICON_SIZE - 1, icon);
    x += ICON_STEP;
  }
  return x;
}

void AdoptionDistributionPanel::draw_description(const Subspecies& s) {
  // The science text is preferred, and the general description is used only when it is empty.
  const char* text = s.science[0] ? s.science : s.description;
  std::int32_t first = 0, total = 0;
  // Uses the same rectangle and font as the drawing below; if they differed, the line count would
  // not match what is shown.
  font_verdana_12.measure_wrapped(x1 + DESC_X1, y1 + DESC_Y1, x1 + DESC_X2, y1 + DESC_Y2, text, 0, first, total);
  // Lines count from 1, and the bar's value is the first line drawn. The minimum of 1 keeps the
  // range valid when the text is empty.
  description_bar.set_range(1, std::max<std::int32_t>(total, 1), description_bar.value);
  font_verdana_12.draw_text_wrapped(x1 + DESC_X1, y1 + DESC_Y1, x1 + DESC_X2, y1 + DESC_Y2, text, LABEL, 0,
                                    description_bar.value, 1, 1, 2, 0, 1.0f, 1.0f, 0, -1, SECOND);
}
