/*
 * Runs the game options window, whose two pages of sliders and circles change the live config
 * record as they are used. The table ROWS describes each option: its page, label, control
 * positions and a pair of functions that read the record and write it with any side effects.
 * Setup, layout, input, drawing and tooltips walk this table and find a control by slider index or
 * by counting the circles of earlier rows. show() takes a snapshot of the record; OK saves the
 * record as it stands, while Close puts the snapshot back, applies it and saves that. While the
 * main menu keeps copies of some option bytes, changes are carried into those copies too.
 */
#include "game/screens/setup/game_option_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/game_play_res.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/setup/sub_panel_release.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/flock.h"
#include "game/zoo/flock_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

GameOptionMenu game_option_menu;
// Set before the program starts, as every label of the screen reads it.
Color game_option_label_colour{232, 216, 78, 255};

namespace {

constexpr Color GAME_OPTION_MENU_WHITE{255, 255, 255, 255};
constexpr Color PRESSED_LABEL{159, 110, 34, 255};
constexpr Color DISABLED_LABEL{150, 150, 150, 255};

// The distances' steps as the record has always stored them: single-precision
// constants widened to double, the product truncated.
constexpr double DRAW_STEP = static_cast<double>(86.666664f), CLIP_STEP = static_cast<double>(682.6667f);
constexpr double DRAW_BASE = 220.0, CLIP_BASE = 2049.0;
constexpr float BRIGHTNESS_STEP = 0.22222222f;
// Equal to the grass row's slider_max, so that the last position lands on MAXDIST. The two have to
// change together.
constexpr int GRASS_STEPS = 9;
constexpr const char* BUTTON_SOUND = "I_BUTPOP";

// In the table these are offsets from the window's top left corner; relayout() also uses the type
// for finished screen positions.
struct Place {
  std::int16_t x, y;
};

// One row of the option table: its label and help topic, its slider or its
// circles, and how the record is read and written.
struct OptionRow {
  std::int32_t page;
  const char* topic;
  std::int16_t label;
  Place label_at;
  Place wrap_to;  // {0, 0}: the label fits on one line
  int slider;     // index into the sliders; -1 for circles
  // The slider's corners as offsets from the window, and its highest value; the range starts at 0.
  std::int16_t sx1, sy1, sx2, sy2, slider_max;
  int circle_count;
  // Text numbers of the circles' captions in t_gameop, kept as the button ids. Rows share them (18
  // and 19 appear in five rows), so an id does not identify a circle.
  std::int16_t circle_ids[4];
  // What each circle stores, matched by position with circle_ids. The values need not be in order
  // or without gaps: the shadow row has 0, 1 and 3.
  std::uint8_t circle_values[4];
  Place circle_at[4];
  int menu_byte;  // the record offset the main menu keeps a saved byte of, 0 none
  // Slider: its position from the record; circles: the stored value.
  std::int32_t (*read)();
  // Stores the slider's position or the circle's value and applies it.
  void (*write)(std::int32_t);
  bool only_changed;  // a slider that acts only on a changed value
};

// Slots are numbered from 1 and visited from the last to the first; empty ones are skipped.
template <class F>
void each_zoo(F f) {
  for (std::int32_t n = zoo_array.size(); n >= 1; --n)
    if (Zoo* zoo = zoo_array.get(n)) f(*zoo);
}

// Covers the whole zoo. The last two arguments are inclusive cell numbers, hence the minus 1.
void rebuild_water(Zoo& zoo) {
  zoo.update_water_zones(0, 0, zoo.width - 1, zoo.height - 1);
  zoo.build_water_planes(0, 0, zoo.width - 1, zoo.height - 1);
}

// Maps the record's 1 to 10 onto about -1 to 1: 1 gives 0 * 0.2222 - 1 = -1, and 10 gives 9 *
// 0.2222 - 1 = 1. The gamma is applied after the renderer has the new value.
void apply_brightness() {
  renderer.set_brightness(static_cast<float>(config.brightness - 1) * BRIGHTNESS_STEP - 1.0f);
  renderer.apply_gamma();
}

// Hands the record's grass settings to the running grass. The generation is bumped last, when both
// settings are in place.
void apply_grass() {
  dynamic_grass.set_enabled(config.grass_on);
  dynamic_grass.set_density(config.grass_density);
  dynamic_grass.bump_generation(1);
}

void apply_flocks() {
  for (std::int32_t n = flock_array.size(); n >= 1; --n)
    if (Flock* flock = flock_array.get(n)) flock->set_mode(config.flocks_on);
}

// [DYNGRASS] MINDIST and MAXDIST, read once they are there. A pair missing or
// out of order gives a step of 0: every slider position stores MINDIST.
struct GrassRange {
  // Stays false while either key is missing, so the next call looks again. Once true, the pair is
  // never read again.
  bool read = false;
  float min = 0.0f, step = 0.0f;
};

const GrassRange& grass_range() {
  static GrassRange range;
  if (range.read) return range;
  const GamePlayKey* min = game_play_res.find("DYNGRASS", "MINDIST");
  const GamePlayKey* max = game_play_res.find("DYNGRASS", "MAXDIST");
  if (!min || !max) return range;
  range.read = true;
  range.min = static_cast<float>(std::atof(min->value));
  // Nine steps lie between the ten positions: with 100 and 1000 the step is 900 / 9 = 100.
  const float step = static_cast<float>((std::atof(max->value) - range.min) / GRASS_STEPS);
  // A pair out of order would give a negative step. As 0 it is caught by grass_slider_of() before
  // it divides.
  range.step = step > 0.0f ? step : 0.0f;
  return range;
}

// The order of the rows matters. init_derived() knows brightness as row 0, WATER_ROW is a position
// in this table, and the circles are numbered by walking it. Each slider index from 0 to 7 belongs
// to one row; a new slider or circle also needs room in the member arrays behind slider() and
// circle().
const OptionRow ROWS[] = {
    {GameOptionMenu::SETTINGS_PAGE, "Brightne", 2, {48, 90}, {0, 0}, 0, 65, 111, 200, 128, 9, 0, {}, {}, {}, 0,
     [] { return std::int32_t{config.brightness} - 1; },
     [](std::int32_t v) {
       // The record counts from 1 and the slider from 0, so positions 0 to 9 are stored as 1 to
       // 10. The scroll and mouse speed rows shift by one in the same way.
       config.brightness = static_cast<std::uint8_t>(v + 1);
       apply_brightness();
     },
     false},
    {GameOptionMenu::SETTINGS_PAGE, "Filter", 3, {48, 142}, {0, 0}, -1, 0, 0, 0, 0, 0, 2, {4, 5}, {0, 1},
     {{49, 160}, {150, 160}}, 0, [] { return std::int32_t{config.mip_filter}; },
     [](std::int32_t v) { config.mip_filter = static_cast<std::uint8_t>(v); }, false},
    {GameOptionMenu::SETTINGS_PAGE, "ScrollSp", 7, {293, 109}, {0, 0}, 1, 309, 131, 444, 148, 9, 0, {}, {}, {}, 0,
     [] { return std::int32_t{config.zoom_speed} - 1; },
     [](std::int32_t v) { config.zoom_speed = static_cast<std::uint8_t>(v + 1); }, false},
    {GameOptionMenu::SETTINGS_PAGE, "MouseSen", 56, {293, 159}, {0, 0}, 2, 309, 181, 444, 198, 9, 0, {}, {}, {}, 0,
     [] { return std::int32_t{config.mouse_speed} - 1; }, [](std::int32_t v) { config.set_mouse_speed(v + 1); },
     false},
    {GameOptionMenu::SETTINGS_PAGE, "ContextH", 8, {293, 215}, {0, 0}, -1, 0, 0, 0, 0, 0, 3, {9, 10, 11}, {0, 1, 2},
     {{297, 236}, {397, 236}, {297, 256}}, 0, [] { return std::int32_t{config.help_mode}; },
     [](std::int32_t v) { config.help_mode = static_cast<std::uint8_t>(v); }, false},
    {GameOptionMenu::SETTINGS_PAGE, "SoundVol", 13, {47, 243}, {0, 0}, 3, 65, 260, 200, 277, 10, 0, {}, {}, {}, 0,
     [] { return config.sound_volume / 10; },
     [](std::int32_t v) {
       // Positions 0 to 10 stand for volumes 0 to 100. Reading divides as integers, so a stored 75
       // shows as position 7.
       config.sound_volume = static_cast<std::int16_t>(v * 10);
       sound_man.set_volume(config.sound_volume);
       // The sample takes its gain from the record: it sounds at the new volume.
       sound_man.play(BUTTON_SOUND, nullptr);
     },
     true},
    {GameOptionMenu::SETTINGS_PAGE, "MusicVol", 14, {47, 297}, {0, 0}, 4, 65, 316, 200, 333, 10, 0, {}, {}, {}, 0,
     [] { return config.music_volume / 10; },
     [](std::int32_t v) {
       config.music_volume = static_cast<std::int16_t>(v * 10);
       sound_man.set_music_volume(config.music_volume);
     },
     false},
    {GameOptionMenu::DETAIL_PAGE, "DrawDist", 16, {48, 90}, {0, 0}, 5, 65, 111, 200, 128, 9, 0, {}, {}, {}, 0,
     [] { return GameOptionMenu::draw_distance_slider_of(config.follow_distance); },
     [](std::int32_t v) { config.follow_distance = GameOptionMenu::draw_distance_of(v); }, false},
    {GameOptionMenu::DETAIL_PAGE, "ClipDist", 53, {48, 138}, {0, 0}, 6, 65, 154, 200, 171, 9, 0, {}, {}, {}, 0,
     [] { return GameOptionMenu::clip_distance_slider_of(config.draw_distance); },
     [](std::int32_t v) {
       // This row stores draw_distance, while the row before it, with the topic "DrawDist", stores
       // follow_distance. The record must be written before the view's clip is set again.
       config.draw_distance = GameOptionMenu::clip_distance_of(v);
       zoo_view.set_view_clip();
     },
     false},
    {GameOptionMenu::DETAIL_PAGE, "DynGraDi", 20, {48, 185}, {0, 0}, 7, 65, 201, 200, 218, 9, 0, {}, {}, {}, 81,
     [] { return GameOptionMenu::grass_slider_of(config.grass_density); },
     [](std::int32_t v) {
       // Position 0 stores MINDIST and also switches the grass off; every higher position switches
       // it on. Both fields are written before apply_grass() passes them on.
       config.grass_density = GameOptionMenu::grass_distance_of(v);
       config.grass_on = v > 0 ? 1 : 0;
       apply_grass();
     },
     false},
    {GameOptionMenu::DETAIL_PAGE, "TerrText", 57, {48, 230}, {0, 0}, -1, 0, 0, 0, 0, 0, 2, {22, 28}, {0, 1},
     {{49, 246}, {150, 246}}, 0, [] { return std::int32_t{config.terrain_large_chosen}; },
     [](std::int32_t v) { config.terrain_large_chosen = static_cast<std::uint8_t>(v); }, false},
    {GameOptionMenu::DETAIL_PAGE, "waterVis", 21, {48, 260}, {0, 0}, -1, 0, 0, 0, 0, 0, 3, {22, 23, 24}, {0, 1, 2},
     {{49, 276}, {150, 276}, {49, 292}}, 86, [] { return std::int32_t{config.reflection_quality}; },
     [](std::int32_t v) {
       // The level goes through set_quality() instead of a plain assignment, and the water of each
       // zoo is then rebuilt.
       config.set_quality(static_cast<std::int8_t>(v));
       each_zoo(rebuild_water);
     },
     false},
    {GameOptionMenu::DETAIL_PAGE, "ShadowDe", 25, {48, 307}, {0, 0}, -1, 0, 0, 0, 0, 0, 3, {9, 27, 28}, {0, 1, 3},
     {{49, 323}, {150, 323}, {49, 339}}, 90, [] { return std::int32_t{config.shadow_level}; },
     [](std::int32_t v) {
       // The zoos are told only after the record holds the new level. A stored level of 2 has no
       // circle, so none of the three would show as pressed.
       config.shadow_level = static_cast<std::uint8_t>(v);
       each_zoo([](Zoo& zoo) { zoo.apply_shadow_setting(); });
     },
     false},
    {GameOptionMenu::DETAIL_PAGE, "FlockSys", 30, {293, 60}, {0, 0}, -1, 0, 0, 0, 0, 0, 2, {18, 19}, {1, 0},
     {{294, 76}, {394, 76}}, 82, [] { return std::int32_t{config.flocks_on}; },
     [](std::int32_t v) {
       // The first circle stores 1 and the second 0, so position and value run in opposite
       // directions in this row and the four after it.
       config.flocks_on = static_cast<std::uint8_t>(v);
       apply_flocks();
     },
     false},
    {GameOptionMenu::DETAIL_PAGE, "Marble", 31, {293, 90}, {0, 0}, -1, 0, 0, 0, 0, 0, 2, {18, 19}, {1, 0},
     {{294, 106}, {394, 106}}, 87, [] { return std::int32_t{config.show_kinds_53_54}; },
     [](std::int32_t v) { config.show_kinds_53_54 = static_cast<std::uint8_t>(v); }, false},
    {GameOptionMenu::DETAIL_PAGE, "SmalFish", 32, {293, 120}, {0, 0}, -1, 0, 0, 0, 0, 0, 2, {18, 19}, {1, 0},
     {{294, 136}, {394, 136}}, 88, [] { return std::int32_t{config.show_kind_52}; },
     [](std::int32_t v) { config.show_kind_52 = static_cast<std::uint8_t>(v); }, false},
    {GameOptionMenu::DETAIL_PAGE, "WaterWav", 33, {293, 150}, {0, 0}, -1, 0, 0, 0, 0, 0, 2, {18, 19}, {1, 0},
     {{294, 166}, {394, 166}}, 89, [] { return std::int32_t{config.show_decor_cat1}; },
     [](std::int32_t v) { config.show_decor_cat1 = static_cast<std::uint8_t>(v); }, false},
    {GameOptionMenu::DETAIL_PAGE, "PartEffe", 54, {293, 180}, {0, 0}, -1, 0, 0, 0, 0, 0, 2, {18, 19}, {1, 0},
     {{294, 196}, {394, 196}}, 83, [] { return std::int32_t{config.show_particles}; },
     [](std::int32_t v) { config.show_particles = static_cast<std::uint8_t>(v); }, false},
    {GameOptionMenu::DETAIL_PAGE, "AnimBubb", 43, {293, 210}, {443, 240}, -1, 0, 0, 0, 0, 0, 4, {9, 47, 48, 46},
     {0, 1, 2, 3}, {{294, 243}, {394, 243}, {294, 259}, {394, 259}}, 0,
     [] { return std::int32_t{config.animal_bubble_level}; },
     [](std::int32_t v) { config.animal_bubble_level = static_cast<std::uint8_t>(v); }, false},
    {GameOptionMenu::DETAIL_PAGE, "VisiBubb", 44, {293, 270}, {443, 300}, -1, 0, 0, 0, 0, 0, 4, {9, 47, 48, 46},
     {0, 1, 2, 3}, {{294, 303}, {394, 303}, {294, 319}, {394, 319}}, 0,
     [] { return std::int32_t{config.visitor_bubble_level}; },
     [](std::int32_t v) { config.visitor_bubble_level = static_cast<std::uint8_t>(v); }, false},
};
constexpr int ROW_COUNT = static_cast<int>(sizeof ROWS / sizeof ROWS[0]);
// The position of the "waterVis" row, counted from 0. A row added or removed above it shifts this
// number.
constexpr int WATER_ROW = 11;

// The index of a row's first circle among the screen's circles.
int first_circle(int row) {
  // Sums the circles of the rows before. For the water row these are 2 (filter), 3 (help) and 2
  // (terrain), so its circles are 7, 8 and 9. Rows with sliders add 0.
  int n = 0;
  for (int r = 0; r < row; ++r) n += ROWS[r].circle_count;
  return n;
}

// While the main menu lies behind the screen, a write to one of the bytes it
// keeps goes into its saved copy too, so that the choice survives its close.
void copy_into_menu(int offset) {
  // An offset of 0 marks a row for which the main menu keeps no byte.
  if (!main_menu.options_saved || offset == 0) return;
  for (int i = 0; i < MainMenu::OPTION_COUNT; ++i)
    if (MainMenu::OPTION_OFFSETS[i] == offset) main_menu.saved_options[i] = option_byte(offset);
}

// The order counts: the copy is made by reading the byte back from the record, so the record has
// to be written first.
void write_row(const OptionRow& row, std::int32_t value) {
  row.write(value);
  copy_into_menu(row.menu_byte);
}

// The water levels the device cannot show cannot be chosen.
bool water_level_supported(std::uint8_t level) {
  // Without hooks only level 0 passes. Level 1 needs both bump and cube maps, level 2 only bump,
  // so a device with bump but no cube maps offers 0 and 2 but not 1.
  ConfigHooks* hooks = config_hooks();
  const bool bump = hooks && hooks->has_environment_bump(), cube = hooks && hooks->has_cube_maps();
  return level == 0 || (level == 1 && bump && cube) || (level == 2 && bump);
}

// The x and y passed in are the window's corner, to which the row's offsets are added. A wrap_to
// with x = 0 selects the single-line form.
void draw_label(std::int32_t x, std::int32_t y, const OptionRow& row) {
  const char* text = t_gameop.text(row.label);
  if (row.wrap_to.x != 0)
    font_verdana10_bold_outline.draw_text_wrapped(x + row.label_at.x, y + row.label_at.y, x + row.wrap_to.x,
                                                  y + row.wrap_to.y, text, game_option_label_colour);
  else
    font_verdana10_bold_outline.draw_text(x + row.label_at.x, y + row.label_at.y, text, game_option_label_colour);
}

struct Frame {
  std::int16_t x1, y1, x2, y2;
};
struct Picture {
  const char* name;
  std::int16_t x, y;
};

// Writes a heading and a rule below it that runs from the heading's x to line_right. Unlike the
// table's offsets, all coordinates here are screen positions.
void draw_title(std::int32_t x, std::int32_t y, std::int16_t id, std::int32_t line_y, std::int32_t line_right) {
  font_verdana12_bold_outline.draw_text(x, y, t_gameop.text(id), GAME_OPTION_MENU_WHITE);
  view_2d.draw_part(x, line_y, "Wline", layout_gameopti, GAME_OPTION_MENU_WHITE, 0, 0, 0, -1, -1, -1, -1, 0,
                    line_right, -1);
}

}  // namespace

// The product is cut off, not rounded. Position 9 gives 220 + 9 * 86.666664, just under 1000, and
// is stored as 999.
std::int16_t GameOptionMenu::draw_distance_of(std::int32_t slider) {
  return static_cast<std::int16_t>(slider * DRAW_STEP + DRAW_BASE);
}

// Position 1 gives 2049 + 682.6667 = 2731.67, stored as 2731; position 9 gives 8193, well within
// 16 bits.
std::int16_t GameOptionMenu::clip_distance_of(std::int32_t slider) {
  return static_cast<std::int16_t>(slider * CLIP_STEP + CLIP_BASE);
}

// Rounding makes up for the cut in draw_distance_of(): 999 gives 779 / 86.67 = 8.99, which comes
// back as position 9. Cutting here as well would move the slider down by one on each reopening.
std::int32_t GameOptionMenu::draw_distance_slider_of(std::int16_t distance) {
  return Util::round((distance - DRAW_BASE) / DRAW_STEP);
}

// The inverse of clip_distance_of(), rounded for the same reason: 2731 gives 682 / 682.67, which
// is position 1.
std::int32_t GameOptionMenu::clip_distance_slider_of(std::int16_t distance) {
  return Util::round((distance - CLIP_BASE) / CLIP_STEP);
}

// With a step of 100 and a minimum of 100, position 4 gives 500. With a step of 0 the position
// makes no difference.
float GameOptionMenu::grass_distance_of(std::int32_t slider) {
  const GrassRange& g = grass_range();
  return static_cast<float>(slider) * g.step + g.min;
}

std::int32_t GameOptionMenu::grass_slider_of(float distance) {
  const GrassRange& g = grass_range();
  // With no usable range all positions store the same distance, so none can be told from the
  // record; 0 is shown, and the division is avoided.
  if (g.step <= 0.0f) return 0;
  return Util::round((distance - g.min) / g.step);
}

int GameOptionMenu::init_derived() {
  x1 = home_x = rest_x = X;
  y1 = home_y = rest_y = Y;
  width = WIDTH;
  height = HEIGHT;
  // The far edges are inclusive, so the window's last column is x1 + width - 1.
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  slide_mode = 1;
  page = SETTINGS_PAGE;
  layout = &layout_gameopti;
  ok_button.create(0, 0, &layout_gameopti, "Yes_U", "Yes_D", "Yes_O", "Yes_Di", 1, 0, 0, 1, 1);
  close_button.create(0, 0, &layout_gameopti, "Close_U", "Close_D", "Close_O", "Close_Di", 1, 0, 0, 1, 1);
  // The tabs and circles act on the press: their pressed mark shows the
  // choice, and a button acting on release would read that mark as a press
  // still held and drop it at the next frame.
  settings_tab.create(0, 0, &layout_gameopti, "Vset_U", "Vset_D", "Vset_O", "Vset_Di", 0, 0, 0, 1, 1);
  detail_tab.create(0, 0, &layout_gameopti, "Deta_U", "Deta_D", "Deta_O", "Deta_Di", 0, 0, 0, 1, 1);
  for (int r = 0; r < ROW_COUNT; ++r) {
    const OptionRow& row = ROWS[r];
    if (row.slider >= 0) {
      HScrollBar& s = slider(row.slider);
      // The table's offsets are passed as they are; the relayout() call at the end moves the
      // controls to their screen positions.
      s.create_slider(row.sx1, row.sy1, row.sx2, row.sy2, SLIDER_THUMB, option_slider_draw, 0, 1, 1);
      // Brightness and the detail page's sliders start at 8, the others at 0.
      const bool at_eight = r == 0 || row.page == DETAIL_PAGE;
      // These are only starting values: show() sets each slider from the record through
      // set_controls_from_record().
      s.set_range(0, row.slider_max, at_eight ? 8 : 0);
      s.layout = &layout_gameopti;
    }
    for (int c = 0; c < row.circle_count; ++c) {
      Button& b = circle(first_circle(r) + c);
      const Place& at = row.circle_at[c];
      // The circle begins with no width beyond its left edge. relayout() widens it to take in the
      // caption, which it finds by the id set on the next line, so the ids must be in place before
      // that call.
      b.create_custom(at.x, at.y, at.x, static_cast<std::int16_t>(at.y + 8), option_circle_draw, 0, 0, 0, 1, 1);
      b.set_id(row.circle_ids[c]);
      b.set_tooltip(row.topic);
    }
  }
  relayout();
  return 1;
}

// Spreads one running index over three members: 0 is brightness, then come the speed sliders, then
// the level sliders. An index too low or too high is held to the first or last slider instead of
// leaving the arrays.
HScrollBar& GameOptionMenu::slider(int i) {
  if (i < 1) return brightness_slider;
  if (i < 1 + SPEED_SLIDERS) return speed_sliders[i - 1];
  return level_sliders[std::min(i - 1 - SPEED_SLIDERS, LEVEL_SLIDERS - 1)];
}

// Does the same for the circles: filter, help, then detail, in the order in which the table's rows
// list them. Indexes outside are held to the first or last circle.
Button& GameOptionMenu::circle(int i) {
  if (i < FILTER_CIRCLES) return filter_circles[std::max(i, 0)];
  if (i < FILTER_CIRCLES + HELP_CIRCLES) return help_circles[i - FILTER_CIRCLES];
  return detail_circles[std::min(i - FILTER_CIRCLES - HELP_CIRCLES, DETAIL_CIRCLES - 1)];
}

std::int32_t GameOptionMenu::music_volume_step(int step) {
  // The table is read on the first call, whatever step is asked for, from keys with two digits
  // such as musVol00 and musVol01. Later calls only look the step up.
  if (!volume_table_read) {
    for (int k = 0; k < VOLUME_STEPS; ++k) {
      char key[16];
      std::snprintf(key, sizeof key, "musVol%02d", k);
      music_volume_steps[k] = game_play_res.get_int("SOUND", key);
    }
    volume_table_read = 1;
  }
  // A step outside the table gives 0 instead of reading past the array.
  return step >= 0 && step < VOLUME_STEPS ? music_volume_steps[step] : 0;
}

int GameOptionMenu::deinit_derived() {
  release_in_reverse(detail_circles);
  release_in_reverse(level_sliders);
  release_in_reverse(help_circles);
  release_in_reverse(speed_sliders);
  release_in_reverse(filter_circles);
  brightness_slider.release();
  for (Button* b : {&detail_tab, &settings_tab, &close_button, &ok_button}) b->release();
  if (texture) texture_manager.release(texture);
  // Nulled so that draw_derived() loads the picture again if the window is drawn after a new init,
  // and a second call here releases nothing.
  texture = nullptr;
  return 1;
}

// Places every control from the table's offsets and the window's current x1 and y1. It has to run
// again whenever the window's corner changes, as the controls keep screen positions.
void GameOptionMenu::relayout() {
  const auto at = [this](std::int32_t dx, std::int32_t dy) {
    return Place{static_cast<std::int16_t>(x1 + dx), static_cast<std::int16_t>(y1 + dy)};
  };
  const auto place = [&at](Button& b, std::int32_t dx, std::int32_t dy) {
    const Place p = at(dx, dy);
    b.move(p.x, p.y, -1, -1, false);
  };
  place(ok_button, 487, 366);
  place(close_button, 527, 3);
  place(settings_tab, 227, 366);
  place(detail_tab, 277, 366);
  for (int r = 0; r < ROW_COUNT; ++r) {
    const OptionRow& row = ROWS[r];
    if (row.slider >= 0) {
      const Place a = at(row.sx1, row.sy1), b = at(row.sx2, row.sy2);
      slider(row.slider).move(a.x, a.y, b.x, b.y);
    }
    for (int c = 0; c < row.circle_count; ++c) {
      Button& b = circle(first_circle(r) + c);
      // As wide as its label, so that a click on the label chooses it too.
      const Place p = at(row.circle_at[c].x, row.circle_at[c].y);
      // The extra 12 is the distance from the circle's left edge to its caption in
      // option_circle_draw(). A caption 40 wide gives w = 52, so a circle at x = 100 reaches to
      // 151.
      const std::int32_t w = font_verdana_10.text_width(t_gameop.text(static_cast<std::int16_t>(b.id))) + 12;
      b.move(p.x, p.y, static_cast<std::int16_t>(p.x + w - 1), static_cast<std::int16_t>(p.y + 8), false);
    }
  }
}

void GameOptionMenu::show() {
  zoo_view.close_panels(false, false);
  Panel::show();
  // The snapshot has to be taken before any control can change the record, as it is what Close
  // goes back to.
  remember_options();
  // When the main menu holds copies of its option bytes, they are kept here too, since every
  // write_row() may change them while this window is open.
  menu_saved_kept = main_menu.options_saved != 0;
  if (menu_saved_kept)
    for (int i = 0; i < MainMenu::OPTION_COUNT; ++i) menu_saved[i] = main_menu.saved_options[i];
  set_controls_from_record();
}

// Brings the controls into line with the record without writing to it.
void GameOptionMenu::set_controls_from_record() {
  for (int r = 0; r < ROW_COUNT; ++r) {
    const OptionRow& row = ROWS[r];
    const std::int32_t value = row.read();
    if (row.slider >= 0) slider(row.slider).set_value(value);
    // A stored value that matches none of the row's circles leaves them all unpressed.
    for (int c = 0; c < row.circle_count; ++c)
      circle(first_circle(r) + c).set_pressed(row.circle_values[c] == value);
  }
  // Water: the levels the device cannot show stay disabled.
  for (int c = 1; c < ROWS[WATER_ROW].circle_count; ++c) {
    Button& b = circle(first_circle(WATER_ROW) + c);
    // The loop starts at 1 because the first circle is level 0, which water_level_supported()
    // accepts on any device.
    if (water_level_supported(ROWS[WATER_ROW].circle_values[c]))
      b.enable();
    else
      b.disable();
  }
}

// Used by both OK and Close, which save or restore before calling it; hiding by itself does
// neither. The tutorial comes back only if it was the menu that minimised it.
void GameOptionMenu::hide() {
  Panel::hide();
  if (tutorial_panel.is_open() && tutorial_panel.minimised_by_menu) tutorial_panel.restore();
}

// Copies every field that a row can write. An option added to the table needs a line here and one
// in restore_options(), or Close would leave it changed.
void GameOptionMenu::remember_options() {
  Remembered& m = remembered;
  m.brightness = config.brightness;
  m.mip_filter = config.mip_filter;
  m.zoom_speed = config.zoom_speed;
  m.mouse_speed = config.mouse_speed;
  m.help_mode = config.help_mode;
  m.music_volume = config.music_volume;
  m.sound_volume = config.sound_volume;
  m.follow_distance = config.follow_distance;
  m.draw_distance = config.draw_distance;
  m.grass_on = config.grass_on;
  m.grass_density = config.grass_density;
  m.reflection_quality = config.reflection_quality;
  m.flocks_on = config.flocks_on;
  m.shadow_level = config.shadow_level;
  m.show_kinds_53_54 = config.show_kinds_53_54;
  m.show_kind_52 = config.show_kind_52;
  m.show_decor_cat1 = config.show_decor_cat1;
  m.show_particles = config.show_particles;
  m.animal_bubble_level = config.animal_bubble_level;
  m.visitor_bubble_level = config.visitor_bubble_level;
  m.terrain_large_chosen = config.terrain_large_chosen;
}

// Relies on the snapshot taken by show(). Writing the fields back is not enough, as the controls
// have already acted on the running game, so each affected part is applied again once its fields
// are restored.
void GameOptionMenu::restore_options() {
  const Remembered& m = remembered;
  config.brightness = m.brightness;
  apply_brightness();
  config.mip_filter = m.mip_filter;
  config.zoom_speed = m.zoom_speed;
  config.set_mouse_speed(m.mouse_speed);
  config.help_mode = m.help_mode;
  config.music_volume = m.music_volume;
  config.sound_volume = m.sound_volume;
  config.follow_distance = m.follow_distance;
  config.draw_distance = m.draw_distance;
  // Needs draw_distance restored first, just as apply_grass() below needs both grass fields.
  zoo_view.set_view_clip();
  config.grass_on = m.grass_on;
  config.grass_density = m.grass_density;
  apply_grass();
  config.set_quality(static_cast<std::int8_t>(m.reflection_quality));
  config.flocks_on = m.flocks_on;
  apply_flocks();
  config.shadow_level = m.shadow_level;
  config.show_kinds_53_54 = m.show_kinds_53_54;
  config.show_kind_52 = m.show_kind_52;
  config.show_decor_cat1 = m.show_decor_cat1;
  config.show_particles = m.show_particles;
  config.animal_bubble_level = m.animal_bubble_level;
  config.visitor_bubble_level = m.visitor_bubble_level;
  config.terrain_large_chosen = m.terrain_large_chosen;
  // Refreshes the main menu's copies from the restored record. The loop at the end overwrites them
  // with the copies kept by show(), so it has to stay after this one.
  for (const int offset : MainMenu::OPTION_OFFSETS) copy_into_menu(offset);
  config.save(CONFIG_FILE);
  // Comes after the shadow level and the water quality are back, because each zoo is rebuilt from
  // those settings. This is done whether or not they were changed.
  each_zoo([](Zoo& zoo) {
    zoo.apply_shadow_setting();
    rebuild_water(zoo);
  });
  sound_man.set_volume(config.sound_volume);
  sound_man.set_music_volume(config.music_volume);
  // The player's own values wait in the main menu's copy for its close.
  if (menu_saved_kept && main_menu.options_saved)
    for (int i = 0; i < MainMenu::OPTION_COUNT; ++i) main_menu.saved_options[i] = menu_saved[i];
}

// Returns 1 when the input has been used up. Nothing is handled while option_menu is open or when
// the input was already taken.
int GameOptionMenu::process_input_derived(bool handled) {
  if (handled || option_menu.is_open()) return 0;
  // A press or release on the window's bare background counts as used too, so it is not passed on
  // as unhandled.
  const bool on_panel = input.press_count_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1);
  bool acted = true;
  // The chain lets one control act per call. The page's own controls are asked only when neither
  // the two buttons nor the tabs have acted.
  if (close_button.process_input() > 0) {
    restore_options();
    hide();
  } else if (ok_button.process_input() > 0) {
    config.save(CONFIG_FILE);
    hide();
  } else if (detail_tab.process_input(0, 0, -1, 0, 1) > 0) {
    page = DETAIL_PAGE;
  } else if (settings_tab.process_input(0, 0, -1, 0, 1) > 0) {
    page = SETTINGS_PAGE;
  } else {
    acted = page == SETTINGS_PAGE ? handle_settings_page() : handle_detail_page();
  }
  return acted || on_panel ? 1 : 0;
}

// Checks the page itself, so a call for the page not on show changes nothing.
bool GameOptionMenu::handle_settings_page() { return page == SETTINGS_PAGE && handle_page(SETTINGS_PAGE); }

bool GameOptionMenu::handle_detail_page() { return page == DETAIL_PAGE && handle_page(DETAIL_PAGE); }

// Offers the input to the page's rows in table order and stops at the first control that acts, so
// one call writes at most one option.
bool GameOptionMenu::handle_page(std::int32_t which) {
  for (int r = 0; r < ROW_COUNT; ++r) {
    const OptionRow& row = ROWS[r];
    if (row.page != which) continue;
    if (row.slider >= 0) {
      HScrollBar& s = slider(row.slider);
      const int touched = s.process_input();
      // Rows marked only_changed go on only with a result of 1. For the sound volume this keeps
      // the test sound from being played by other touches of the slider.
      if (touched == 0 || (row.only_changed && touched != 1)) continue;
      write_row(row, s.value);
      return true;
    }
    for (int c = 0; c < row.circle_count; ++c) {
      if (circle(first_circle(r) + c).process_input(0, 0, -1, 0, 1) <= 0) continue;
      // Makes the row's circles exclude each other: the chosen one is pressed and its neighbours
      // are let go, before the value is stored and applied.
      for (int k = 0; k < row.circle_count; ++k) circle(first_circle(r) + k).set_pressed(k == c);
      write_row(row, row.circle_values[c]);
      return true;
    }
  }
  return false;
}

int GameOptionMenu::draw_derived() {
  // Loaded at the first draw and kept until deinit_derived() releases it.
  if (!texture) texture = texture_manager.load("GameOpti", TextureManager::LOAD_2D);
  const std::int32_t h = height, right = x2;
  view_2d.draw_part(x1, y1, "GSBg0", layout_gameopti);
  // The background alternates fixed pieces and stretched ones. This one fills x1 + 49 to x1 + 352,
  // and the next fixed piece begins at x1 + 353; the far edges given are inclusive.
  view_2d.draw_part(x1 + 49, y1, "GSBg1", layout_gameopti, GAME_OPTION_MENU_WHITE, 0, 0, 0, -1, -1, -1, -1, 0,
                    x1 + 352, y1 + h - 1);
  view_2d.draw_part(x1 + 353, y1, "GSBg2", layout_gameopti);
  view_2d.draw_part(x1 + 402, y1, "GSBg3", layout_gameopti, GAME_OPTION_MENU_WHITE, 0, 0, 0, -1, -1, -1, -1,
                    0, right - 45, y1 + h - 1);
  view_2d.draw_part(right - 44, y1, "GSBg4", layout_gameopti);
  view_2d.draw_frame(x1 + 27, y1 + 363, x1 + 526, y1 + 400, "MthBot", layout_gameopti);
  view_2d.draw_frame(x1 + 29, y1 + 50, x1 + 524, y1 + 361, "PreBg", layout_common);
  view_2d.draw_part(x1 + 274, y1 + 46, "CropLine", layout_gameopti, GAME_OPTION_MENU_WHITE, 0, 0, 0, -1, -1,
                    -1, -1, 0, -1, y1 + 363);
  font_verdana12_bold_outline.draw_text(x1 + 25, y1 + 8, t_gameop.text(34), GAME_OPTION_MENU_WHITE);
  ok_button.draw();
  close_button.draw();
  // The tabs' pressed marks are set from the page before each draw, so they show the current page
  // whatever the last click did to the buttons.
  settings_tab.set_pressed(page == SETTINGS_PAGE);
  detail_tab.set_pressed(page == DETAIL_PAGE);
  settings_tab.draw();
  detail_tab.draw();
  if (page == SETTINGS_PAGE)
    draw_settings_page();
  else
    draw_detail_page();
  register_tooltips();
  return 1;
}

// Draws from back to front: the frames, then the pictures on top of them, then the headings and
// the options. The coordinates in the lists are offsets from the window's corner.
void GameOptionMenu::draw_settings_page() {
  for (const Frame& f : {Frame{41, 82, 267, 182}, Frame{285, 100, 511, 357}, Frame{41, 236, 267, 357}})
    view_2d.draw_frame(x1 + f.x1, y1 + f.y1, x1 + f.x2, y1 + f.y2, "PreBg", layout_common);
  for (const Picture& p : {Picture{"Hammer", 303, 70}, Picture{"Screwer", 213, 192}, Picture{"Computer", 43, 59},
                           Picture{"Mouse", 285, 65}, Picture{"Speaker", 41, 208}})
    view_2d.draw_part(x1 + p.x, y1 + p.y, p.name, layout_gameopti);
  draw_title(x1 + 63, y1 + 60, 1, y1 + 75, x1 + 263);
  // This heading may take more than one line, so it is wrapped within a box and its rule is drawn
  // separately instead of through draw_title().
  font_verdana12_bold_outline.draw_text_wrapped(x1 + 310, y1 + 60, x1 + 510, y1 + 93, t_gameop.text(6),
                                                GAME_OPTION_MENU_WHITE);
  view_2d.draw_part(x1 + 310, y1 + 95, "Wline", layout_gameopti, GAME_OPTION_MENU_WHITE, 0, 0, 0, -1, -1, -1,
                    -1, 0, x1 + 510, -1);
  draw_title(x1 + 63, y1 + 210, 12, y1 + 228, x1 + 263);
  draw_option_labels(SETTINGS_PAGE);
}

// Follows the same order as the settings page, with two tall frames for the two columns of
// options.
void GameOptionMenu::draw_detail_page() {
  for (const Frame& f : {Frame{41, 82, 267, 357}, Frame{287, 54, 513, 357}})
    view_2d.draw_frame(x1 + f.x1, y1 + f.y1, x1 + f.x2, y1 + f.y2, "PreBg", layout_common);
  for (const Picture& p : {Picture{"Hammer", 303, 70}, Picture{"Screwer", 213, 192}, Picture{"Glass", 41, 59}})
    view_2d.draw_part(x1 + p.x, y1 + p.y, p.name, layout_gameopti);
  draw_title(x1 + 63, y1 + 58, 15, y1 + 74, x1 + 263);
  draw_option_labels(DETAIL_PAGE);
}

// Each option's label, then its slider or circles.
void GameOptionMenu::draw_option_labels(std::int32_t which) {
  for (int r = 0; r < ROW_COUNT; ++r) {
    const OptionRow& row = ROWS[r];
    if (row.page != which) continue;
    draw_label(x1, y1, row);
    if (row.slider >= 0) slider(row.slider).draw();
    for (int c = 0; c < row.circle_count; ++c) circle(first_circle(r) + c).draw();
  }
}

// The whole window is registered first with empty texts, then the smaller areas inside it. The
// positions come from the controls themselves, so they follow the last relayout().
void GameOptionMenu::register_tooltips() {
  help_text.hover_text(x1, y1, x2, y2, "", "");
  help_text.hover_topic(settings_tab.x1, settings_tab.y1, settings_tab.x2, settings_tab.y2, "Vset_D");
  help_text.hover_topic(detail_tab.x1, detail_tab.y1, detail_tab.x2, detail_tab.y2, "Deta_D");
  help_text.hover_topic(ok_button.x1, ok_button.y1, ok_button.x2, ok_button.y2, "TickD");
  help_text.hover_topic(close_button.x1, close_button.y1, close_button.x2, close_button.y2, "WrongD");
  for (int r = 0; r < ROW_COUNT; ++r) {
    const OptionRow& row = ROWS[r];
    if (row.page != page) continue;
    // Each option's area runs from its label's corner to the far corner of its slider or last
    // circle, so label and controls share one topic.
    std::int32_t far_x = 0, far_y = 0;
    if (row.slider >= 0) {
      far_x = slider(row.slider).x2;
      far_y = slider(row.slider).y2;
    } else {
      // The last circle marks the lower right corner. For the filter row that is circle 0 + 2 - 1
      // = 1, whose x2 already includes its caption.
      const Button& last = circle(first_circle(r) + row.circle_count - 1);
      far_x = last.x2;
      far_y = last.y2;
    }
    help_text.hover_topic(x1 + row.label_at.x, y1 + row.label_at.y, far_x, far_y, row.topic);
  }
}

bool GameOptionMenu::option_slider_draw(HScrollBar& bar) {
  const InterfaceLayout& l = layout_gameopti;
  const std::int32_t bx1 = bar.x1, by1 = bar.y1, bx2 = bar.x2, by2 = bar.y2;
  view_2d.draw_part(bx1 - 16, by1 + 6, "Minus", l);
  view_2d.draw_part(bx1, by1 + 4, "HSBar0", l);
  // The middle of the bar is stretched between two end pieces: it starts 8 to the right of the
  // left edge and stops at bx2 - 9, just before the right piece at bx2 - 8.
  view_2d.draw_part(bx1 + 8, by1 + 4, "HSBar1", l, GAME_OPTION_MENU_WHITE, 0, 0, 0, -1, -1, -1, -1, 0,
                    bx2 - 9, -1);
  view_2d.draw_part(bx2 - 8, by1 + 4, "HSBar2", l);
  view_2d.draw_part(bx2 + 4, by1 + 4, "Plus", l);
  // The first state that applies wins: disabled, then dragging, then the mouse over the bar. The
  // thumb therefore stays in its dragged look when the mouse slips off the bar.
  const char* thumb = !bar.enabled                                       ? "CircleDi"
                      : bar.dragging                                     ? "Circle_D"
                      : input.mouse_in_rect(bx1, by1, bx2, by2) ? "Circle_O"
                                                                         : "Circle_U";
  view_2d.draw_part(bar.thumb_start() - 4, by1, thumb, l);
  // A dot under each value: the thumb's place for it, the value put back after.
  const std::int32_t kept = bar.value;
  // thumb_start() works from the bar's value, so the value is stepped through the whole range. A
  // range of 0 to 9 gives ten dots, a volume slider's 0 to 10 eleven.
  for (std::int32_t v = bar.minimum; v <= bar.maximum; ++v) {
    bar.value = v;
    view_2d.draw_part(bar.thumb_start() + 2, by2 + 1, "dot", l);
  }
  bar.value = kept;
  return true;
}

// A disabled circle shows the plain picture even under the mouse. The caption is found by the
// button's id and starts 12 to the right of the circle, which is the space relayout() adds to the
// clickable width.
int GameOptionMenu::option_circle_draw(Button& circle) {
  const bool over = input.mouse_in_rect(circle.x1, circle.y1, circle.x2, circle.y2);
  const char* picture = !circle.enabled ? "Point_U" : circle.pressed ? "Point_D" : over ? "Point_O" : "Point_U";
  view_2d.draw_part(circle.x1, circle.y1, picture, layout_gameopti);
  const char* label = t_gameop.text(static_cast<std::int16_t>(circle.id));
  if (circle.pressed)
    font_verdana10_bold_outline.draw_text(circle.x1 + 12, circle.y1 - 2, label, PRESSED_LABEL);
  else
    font_verdana_10_bold.draw_text(circle.x1 + 12, circle.y1 - 2, label,
                                   !circle.enabled ? DISABLED_LABEL
                                   : over          ? game_option_label_colour
                                                   : GAME_OPTION_MENU_WHITE);
  return 1;
}
