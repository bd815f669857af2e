// The free-game setup's pictures and words: what both pages share, then each
// page, then the draw routines of its own buttons and slider.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_fit_probe.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/terrain_res.h"
#include "game/flow/scenario_res.h"
#include "game/objects/item_res.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/setup/free_game_places.h"
#include "game/zoo/zoo_name_res.h"

namespace {

constexpr Color YELLOW{232, 216, 78, 255};
constexpr Color HEADING_GREEN{162, 204, 45, 255};
constexpr Color FREE_GAME_DRAWING_WHITE{255, 255, 255, 255};
// LABEL_GAP lies between a navigation button and its words, LABEL_RIGHT_MARGIN keeps wrapped words
// off the screen's right edge, and SLIDER_NUMBER_INSET moves the slider's end numbers inwards.
constexpr std::int32_t LABEL_GAP = 6, LABEL_RIGHT_MARGIN = 32, SLIDER_NUMBER_INSET = 6;

// The drawn pieces' places: [0] for 800 x 600, [1] for 1024 x 768.
struct FreeGameDrawPlaces {
  // Places on the screen itself. The title row begins at ele_left, heading, head_left and
  // head_middle; where its right-hand pieces go follows from the width of the title in
  // draw_both_pages().
  FreeGamePoint ele_left, heading, head_left, head_middle, page_title, sky;
  // Page 1.
  FreeGameRect suggestion_box, size_box, cash_box, share_text;
  FreeGamePoint wline1, size_title, wline2, cash_title, wline3;
  // The right end shared by all five dividing lines, whichever page they are on.
  std::int16_t wline_right;
  // Page 2.
  FreeGamePoint wline4, entrance_title, wline5, wall_title, ent_offset, wall_offset, list_title;
  FreeGameRect entrance_box, wall_box, list_frame, list_note;
};

// The values are matched to the fields by position alone, and neighbouring fields often have the
// same type. A field added or moved in the struct needs the same change in both rows, or later
// places shift without a compile error.
constexpr FreeGameDrawPlaces DRAW_PLACES[2] = {
    // 800 x 600
    {{56, 78}, {76, 78}, {76, 94}, {79, 94}, {81, 106}, {461, 111},
     {74, 172, 305, 190}, {74, 249, 305, 267}, {74, 323, 305, 341}, {81, 370, 311, 450},
     {79, 220}, {81, 229}, {79, 288}, {81, 305}, {79, 361}, 316,
     {79, 183}, {81, 186}, {79, 281}, {81, 285}, {1, 0}, {3, 2}, {111, 369},
     {74, 253, 305, 271}, {74, 348, 305, 366}, {106, 390, 292, 535}, {238, 369, 338, 417}},
    // 1024 x 768
    {{66, 78}, {86, 78}, {86, 94}, {89, 94}, {88, 128}, {530, 117},
     {86, 189, 386, 207}, {86, 285, 386, 303}, {86, 362, 386, 380}, {100, 438, 400, 507},
     {87, 228}, {88, 246}, {87, 316}, {88, 330}, {87, 403}, 393,
     {87, 185}, {88, 191}, {87, 310}, {88, 318}, {9, 7}, {10, 9}, {143, 429},
     {86, 279, 386, 297}, {86, 405, 386, 423}, {122, 457, 359, 640}, {280, 429, 380, 475}},
};

bool large_screen() { return screen_layout.mode() == 1; }
// Any screen mode other than 1 gets the 800 x 600 row.
const FreeGameDrawPlaces& draw_places() { return DRAW_PLACES[large_screen() ? 1 : 0]; }

void part(std::int32_t x, std::int32_t y, const char* name) { view_2d.draw_part(x, y, name, free_game_layout()); }
void frame(const FreeGameRect& r) { view_2d.draw_frame(r.x1, r.y1, r.x2, r.y2, "TxtBgDG", layout_common); }
void boxed_text(const FreeGameRect& r, const char* text) {
  frame(r);
  font_verdana_10_bold.draw_text_centred(r.x1, r.y1, r.x2, r.y2, text, FREE_GAME_DRAWING_WHITE);
}
void heading(FreeGamePoint at, const char* text) { font_verdana12_bold_outline.draw_text(at.x, at.y, text, YELLOW); }
void wline(FreeGamePoint at) {
  view_2d.draw_part(at.x, at.y, "Wline", free_game_layout(), OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                    draw_places().wline_right, -1);
}

// The item type's name, or nothing for none.
const char* type_name(std::int32_t type) {
  // Item types count from 1, so 0 and anything above the count give the empty string and never
  // reach the table.
  return type >= 1 && type <= item_res.count() ? item_res[static_cast<int>(type)].display_name : "";
}

// A choice's picture at its corner plus the offset, the button, "LY" when pressed.
void draw_picture_choice(Button& b, const char* picture, FreeGamePoint offset, const char* text) {
  const std::int32_t x = b.x1 + offset.x, y = b.y1 + offset.y;
  part(x, y, picture);
  if (text_fit_probe) {
    // With a probe set, the tile is reported at the picture's own size, with inclusive corners: a
    // part 60 wide at x 100 ends at 159. A picture the layout does not have is reported as the
    // button's rectangle with a null name.
    const LayoutPart* p = free_game_layout().find_part(picture);
    if (p)
      text_fit_probe->tile_drawn(x, y, x + p->width - 1, y + p->height - 1, picture);
    else
      text_fit_probe->tile_drawn(b.x1, b.y1, b.x2, b.y2, nullptr);
  }
  // The button's id is the item type, so the tooltip's title comes from the item table.
  b.set_tooltip_text(type_name(b.id), text);
  b.draw();
  // Drawn last, at the button's corner and without the offset, so that the mark lies over the
  // picture.
  if (b.pressed) part(b.x1, b.y1, "LY");
}

// A name between the step buttons, in its box.
void name_between(const Button& previous, const Button& next, const FreeGameRect& box, const char* name) {
  frame(box);
  // The words are centred between the two step buttons and take their height from the previous
  // button's top, 2 pixels above to 16 below. The box gives only the frame, so moving the buttons
  // moves the name but not the frame.
  font_verdana_10_bold.draw_text_centred(previous.x2 + 1, previous.y1 - 2, next.x1 - 1, previous.y1 + 16,
                                         name, FREE_GAME_DRAWING_WHITE);
}

void draw_both_pages(FreeGamePanel& panel) {
  const FreeGameDrawPlaces& d = draw_places();
  // The background is stretched to the whole screen and has to come first, since everything else
  // lies on top of it.
  if (panel.background_texture)
    view_2d.draw_texture(0, 0, panel.background_texture, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                         screen_layout.width() - 1, screen_layout.height() - 1);
  part(27, 11, "Title");
  part(d.ele_left.x, d.ele_left.y, "EleLeft");
  const char* title = t_freeg.text_2();
  // The title's width sets the row's right-hand pieces, so a longer translated title pushes them
  // along.
  const std::int32_t w = font_verdana12_bold_outline.text_width(title);
  font_verdana12_bold_outline.draw_text(d.heading.x, d.heading.y, title, HEADING_GREEN);
  part(d.heading.x + 2 + w, d.ele_left.y, "EleRight");
  part(d.head_left.x, d.head_left.y, "Headl01");
  // The middle piece is stretched to follow the title. At 1024 x 768 with a title 150 wide it runs
  // from 89 to 233, and the next piece starts at 234, so they meet without a gap.
  view_2d.draw_part(d.head_middle.x, d.head_middle.y, "Headl02", free_game_layout(), OPAQUE_WHITE_COLOUR, 0, 0, 0, -1,
                    -1, -1, -1, 0, d.head_left.x - 3 + w, -1);
  part(d.head_left.x - 2 + w, d.head_left.y, "Headl02");
  heading(d.page_title, t_freeg.text_3());
  const FreeGamePlaces& p = free_game_places();
  frame(p.name_field);
  panel.name_field.draw(1, 1);
  part(d.sky.x, d.sky.y, "sky");
}

void draw_page_one(FreeGamePanel& panel) {
  const FreeGameDrawPlaces& d = draw_places();
  const FreeGamePlaces& p = free_game_places();
  // The name field is drawn on both pages, but its help topic is offered on this one only.
  help_text.hover_topic(p.name_field.x1, p.name_field.y1, p.name_field.x2, p.name_field.y2, "FreeZNam");
  const ZooNameRecord* suggestion = zoo_name_res.name(panel.suggested_name_index);
  // An index without a record gives a null suggestion; the box is then drawn empty.
  boxed_text(d.suggestion_box, suggestion ? suggestion->name : "");
  panel.previous_name_button.draw();
  panel.next_name_button.draw();
  wline(d.wline1);
  heading(d.size_title, t_freeg.text_4());
  // The texts are asked for from 1, so a map_size of 0 takes text 1.
  boxed_text(d.size_box, t_freeg.freegame_15(static_cast<std::int8_t>(panel.settings.map_size + 1)));
  panel.previous_size_button.draw();
  panel.next_size_button.draw();
  wline(d.wline2);
  heading(d.cash_title, t_freeg.text_5());
  boxed_text(d.cash_box, Util::format_int(panel.settings.funds, 2));
  panel.increase_cash_button.draw();
  panel.decrease_cash_button.draw();
  wline(d.wline3);
  font_verdana12_bold_outline.draw_text_wrapped(d.share_text.x1, d.share_text.y1, d.share_text.x2, d.share_text.y2,
                                                t_freeg.text_6(), YELLOW);
  panel.start_species_slider.draw();
  panel.main_button.draw();
  panel.next_button.draw();
}

// A choice moved to its slot of the list and drawn, under the slot's frame
// "R" + slot and, when pressed, "SY".
void draw_in_slot(Button& b, int slot) {
  const FreeGamePlaces& p = free_game_places();
  // The slots fill rows of three: slot 4 is the second column of the second row.
  const std::int16_t x = p.slot_x[slot % 3], y = p.slot_y[slot / 3];
  // The move is repeated on each draw because a terrain's slot changes as the list scrolls. The
  // corners are inclusive, hence the minus one.
  b.move(x, y, static_cast<std::int16_t>(x + p.choice_w - 1), static_cast<std::int16_t>(y + p.choice_h - 1), false);
  b.draw();
  // Room for "R", two digits and the closing zero.
  char picture[4];
  std::snprintf(picture, sizeof picture, "R%d", slot);
  part(x, y, picture);
  if (b.pressed) part(x, y, "SY");
}

void draw_special_list(FreeGamePanel& panel) {
  for (int m = 0; m < FreeGamePanel::SPECIAL_MAPS; ++m) {
    Button& b = panel.special_map_choices[m];
    draw_in_slot(b, m);
    // The map titles stand one after another in the text table, from text 22 on.
    const char* title = t_freeg.text(22 + m);
    if (panel.special_unlocked[m]) {
      b.set_tooltip_text(title, t_freeg.text_19(title));
      continue;
    }
    const int n = panel.special_unlock_scenario[m];
    const Scenario* record = scenario_res.find_number(n);
    // front() may not be called on an empty list, so a missing scenario or one without zoos gives
    // an empty name in the tooltip.
    const bool named = record && !record->zoos.empty();
    b.set_tooltip_text(title, t_freeg.text_20(title, named ? record->zoos.front().zoo_name.c_str() : ""));
  }
}

void draw_terrain_list(FreeGamePanel& panel) {
  int first = 0, last = 0;
  // The panel works out which terrains are in view; `last` is included.
  panel.visible_terrain_range(first, last);
  for (int i = first; i <= last; ++i) {
    Button& b = panel.terrain_choices[i];
    // The first visible terrain takes slot 0: with `first` at 3, terrain 7 goes to slot 4.
    draw_in_slot(b, i - first);
    // Terrain ids count from 1. A choice with an id outside the table keeps its slot but gets no
    // tooltip here.
    if (b.id >= 1 && b.id <= terrain_res.count()) {
      const Terrain& terrain = terrain_res[static_cast<std::int16_t>(b.id)];
      // The tooltip shows the name of the terrain's class; a terrain whose class number is out of
      // range falls back to its own name.
      const bool known = terrain.terrain_class >= 1 && terrain.terrain_class <= terrain_res.class_count();
      const char* name = known ? terrain_res.terrain_class(terrain.terrain_class).name : terrain.name;
      b.set_tooltip_text(name, t_freeg.text_18(name));
    }
  }
  // Choices scrolled out of the list take no clicks.
  for (int i = 0; i < FreeGamePanel::TERRAINS; ++i)
    if (i < first || i > last) panel.terrain_choices[i].drawn = 0;
  panel.terrain_list_bar.draw();
}

void draw_page_two(FreeGamePanel& panel) {
  const FreeGameDrawPlaces& d = draw_places();
  wline(d.wline4);
  heading(d.entrance_title, t_freeg.text_10());
  char picture[8];
  for (int n = 1; n <= FreeGamePanel::ENTRANCES; ++n) {
    Button& b = panel.entrance_choices[n - 1];
    std::snprintf(picture, sizeof picture, "Ent%d", n);
    draw_picture_choice(b, picture, d.ent_offset, t_freeg.text_16(type_name(b.id)));
  }
  // The name shown is that of the type now set in the settings, not of the choice under the mouse.
  name_between(panel.previous_entrance_button, panel.next_entrance_button, d.entrance_box,
               type_name(panel.settings.entrance_type));
  panel.previous_entrance_button.draw();
  panel.next_entrance_button.draw();
  wline(d.wline5);
  heading(d.wall_title, t_freeg.text_11());
  for (int n = 1; n <= FreeGamePanel::WALLS; ++n) {
    Button& b = panel.wall_choices[n - 1];
    std::snprintf(picture, sizeof picture, "wall%d", n);
    draw_picture_choice(b, picture, d.wall_offset, t_freeg.text_17(type_name(b.id)));
  }
  name_between(panel.previous_wall_button, panel.next_wall_button, d.wall_box, type_name(panel.settings.wall_type));
  panel.previous_wall_button.draw();
  panel.next_wall_button.draw();
  // The list's frame goes before the tabs, the heading and the choices, which all lie over it.
  view_2d.draw_frame(d.list_frame.x1, d.list_frame.y1, d.list_frame.x2, d.list_frame.y2, "PreBg", layout_common);
  panel.special_tab_button.draw();
  panel.normal_tab_button.draw();
  heading(d.list_title, t_freeg.text_12());
  font_verdana12_bold_outline.draw_text_wrapped(d.list_note.x1, d.list_note.y1, d.list_note.x2, d.list_note.y2,
                                                t_freeg.text_21(), YELLOW);
  if (panel.special_tab) {
    // Both tabs put their choices into the same slots. Without clearing the hidden ones, a click
    // in a slot could reach a choice that is not on screen.
    for (Button& b : panel.terrain_choices) b.drawn = 0;
    draw_special_list(panel);
  } else {
    for (Button& b : panel.special_map_choices) b.drawn = 0;
    draw_terrain_list(panel);
  }
  panel.back_button.draw();
  panel.play_button.draw();
}

// Widgets of the page not shown take no clicks.
void forget_page(FreeGamePanel& panel, int page) {
  // `page` is the page to forget, not the one shown, and any value but 1 means page 2. The name
  // field is left alone because both pages draw it. A widget added to a page belongs in that
  // page's list here as well.
  if (page == 1) {
    for (Button* b : {&panel.previous_name_button, &panel.next_name_button, &panel.previous_size_button,
                      &panel.next_size_button, &panel.increase_cash_button, &panel.decrease_cash_button,
                      &panel.main_button, &panel.next_button})
      b->drawn = 0;
    panel.start_species_slider.drawn = 0;
    return;
  }
  for (Button* b : {&panel.previous_entrance_button, &panel.next_entrance_button, &panel.previous_wall_button,
                    &panel.next_wall_button, &panel.normal_tab_button, &panel.special_tab_button, &panel.back_button,
                    &panel.play_button})
    b->drawn = 0;
  for (Button& b : panel.entrance_choices) b.drawn = 0;
  for (Button& b : panel.wall_choices) b.drawn = 0;
  for (Button& b : panel.terrain_choices) b.drawn = 0;
  for (Button& b : panel.special_map_choices) b.drawn = 0;
  panel.terrain_list_bar.drawn = 0;
}

}  // namespace

int FreeGamePanel::draw_derived() {
  const bool large = large_screen();
  // Both textures are loaded on the first draw and kept in the panel for later frames. The screen
  // mode is looked at only when one is null, so a change of mode needs them cleared before the
  // other size is loaded.
  if (!background_texture)
    background_texture = texture_manager.load(large ? "FreeB1x7" : "FreeB8x6", TextureManager::LOAD_2D);
  if (!texture) texture = texture_manager.load(large ? "FreeG1x7" : "FreeG8x6", TextureManager::LOAD_2D);
  draw_both_pages(*this);
  if (current_page == 1) {
    // The other page is forgotten before this one is drawn. Any page number but 1 draws page 2.
    forget_page(*this, 2);
    draw_page_one(*this);
  } else {
    forget_page(*this, 1);
    draw_page_two(*this);
  }
  return 1;
}

int draw_free_game_nav_button(Button& button) {
  const bool back_way = button.id == FreeGamePanel::MAIN_ID || button.id == FreeGamePanel::BACK_ID;
  // The first match wins: pressed goes before disabled, and disabled before the mouse being over
  // it, so a disabled button does not light up.
  const char* suffix = button.pressed                                                    ? "D"
                       : !button.enabled                                                 ? "Di"
                       : input.mouse_in_rect(button.x1, button.y1, button.x2, button.y2) ? "O"
                                                                                         : "U";
  // A way back under the mouse gives "Pre_O", a disabled way forward "NT_Di".
  const std::string picture = std::string(back_way ? "Pre_" : "NT_") + suffix;
  view_2d.draw_part(button.x1, button.y1, picture.c_str(), free_game_layout());
  const Font2D& font = font_verdana12_bold_outline;
  // Ways back have their words to the left, ending LABEL_GAP before the button; ways forward have
  // them to the right. The default case takes any id not named above it.
  switch (button.id) {
    case FreeGamePanel::MAIN_ID:
      font.draw_text_right(button.x1 - LABEL_GAP, button.y1, t_freeg.text_8(), YELLOW);
      break;
    case FreeGamePanel::NEXT_ID:
      font.draw_text(button.x2 + LABEL_GAP, button.y1, t_freeg.text_9(), YELLOW);
      break;
    case FreeGamePanel::BACK_ID:
      font.draw_text_right(button.x1 - LABEL_GAP, button.y1, t_freeg.text_13(), YELLOW);
      break;
    default:
      // Wrapped from the button's top: centred in the box down to the screen's
      // foot, the words stood far below the button.
      font.draw_text_wrapped(button.x2 + LABEL_GAP, button.y1, screen_layout.width() - LABEL_RIGHT_MARGIN,
                             screen_layout.height() - 1, t_freeg.text_14(), YELLOW);
      break;
  }
  return 1;
}

int draw_terrain_choice(Button& button) {
  if (button.id < 1 || button.id > terrain_res.count()) return 1;
  // The thumbnail's name is the terrain's texture name with an underscore before it.
  const std::string name = std::string("_") + terrain_res[static_cast<std::int16_t>(button.id)].texture_name;
  Texture* thumbnail = texture_manager.load(name.c_str(), TextureManager::LOAD_2D);
  // The probe is told before the early return below, so a missing thumbnail is reported too, with
  // a null name.
  if (text_fit_probe)
    text_fit_probe->tile_drawn(button.x1, button.y1, button.x2, button.y2,
                               thumbnail ? name.c_str() : nullptr);
  if (!thumbnail) return 1;
  view_2d.draw_texture(button.x1, button.y1, thumbnail, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, button.x2,
                       button.y2);
  // Pairs with the load above, once for each choice and frame; the return for a null thumbnail
  // comes earlier because there is nothing to give back.
  texture_manager.release(thumbnail);
  return 1;
}

int draw_special_map_choice(Button& button) {
  // Here the id is an index from 0, unlike the terrain and item ids, which count from 1.
  const int m = button.id;
  if (m < 0 || m >= FreeGamePanel::SPECIAL_MAPS) return 1;
  view_2d.draw_rect(button.x1, button.y1, button.x2, button.y2, FREE_GAME_DRAWING_WHITE);
  char picture[12];
  // The map number and the lock state come from the one global panel, since a draw routine is
  // handed nothing but its button.
  FreeGamePanel::special_picture_name(free_game_panel.special_map_number[m], false, picture);
  part(button.x1, button.y1, picture);
  // The lock goes over the map's picture, so a locked map can still be recognised.
  if (!free_game_panel.special_unlocked[m]) part(button.x1, button.y1, "lock");
  return 1;
}

bool draw_start_species_slider(HScrollBar& bar) {
  const std::int32_t thumb = bar.thumb_start();
  part(bar.x1 + 5, bar.y1, "Volume01");
  // The filled part is cut to the thumb's distance, not squeezed: with the bar at 20 and the thumb
  // at 120 it shows columns 0 to 99. With the thumb at the very start the last column would be -1,
  // which the other calls here pass where they set no limit, so nothing is drawn then.
  if (thumb > bar.x1)
    view_2d.draw_part(bar.x1 + 6, bar.y1, "Volume02", free_game_layout(), OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, -1,
                      thumb - bar.x1 - 1, -1);
  // The box stands 55 pixels below the bar's own rectangle. The help topic uses the same shift and
  // has to move with it.
  view_2d.draw_frame(bar.x1, bar.y1 + 55, bar.x2, bar.y2 + 55, "HSBar", free_game_layout());
  help_text.hover_topic(bar.x1, bar.y1 + 55, bar.x2, bar.y2 + 55, "FreeSlid");
  // The ball starts 3 pixels above the box's top edge and goes last so that it lies over the rim.
  part(thumb, bar.y1 + 52, "Ball");
  // The ends' numbers stand inside the box's rim.
  const Font2D& font = font_verdana12_bold_outline;
  // The numbers are the bar's own limits, so they follow any change of its range.
  font.draw_text(bar.x1 + SLIDER_NUMBER_INSET, bar.y2 + 5,
                 t_freeg.freegame_7(static_cast<std::int16_t>(bar.minimum)), FREE_GAME_DRAWING_WHITE);
  font.draw_text_right(bar.x2 - SLIDER_NUMBER_INSET, bar.y2 + 5,
                       t_freeg.freegame_7(static_cast<std::int16_t>(bar.maximum)), FREE_GAME_DRAWING_WHITE);
  return true;
}
