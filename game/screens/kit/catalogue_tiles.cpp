/*
 * Draws the tiles of the catalogue, exhibit, road and terrain lists, places them in a grid and
 * orders catalogue rows. The four public draw callbacks go through one drawing routine and differ
 * in the label function and the layout they hand it. A tile whose icon loads shows the picture;
 * otherwise the label function supplies text for a coloured box. The routine writes to the
 * button's caption to remember a failed icon, so the caption is state kept from frame to frame.
 */
#include "game/screens/kit/catalogue_tiles.h"

#include <string>

#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_fit_probe.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/zoo/road_res.h"

namespace {

constexpr Color PRESSED_RED{255, 0, 0, 255};
constexpr Color OVER_GREEN{0, 255, 0, 255};
constexpr Color UP_BLUE{0, 0, 255, 255};
constexpr std::int32_t REMOVER_INSET = 5;

// The label of a tile without a picture, and the box it is written in.
using LabelFn = void (*)(const Button& button, std::int32_t& x1, std::int32_t& x2, const char*& text);

// The box edges stay as they are; an empty display name falls back to the type's plain name.
void item_label(const Button& button, std::int32_t&, std::int32_t&, const char*& text) {
  const ItemType& type = item_res[button.id];
  text = type.display_name[0] ? type.display_name : type.name;
}

// The exhibit panel's tiles name their type by its shown name only.
void shown_name_label(const Button& button, std::int32_t&, std::int32_t&, const char*& text) {
  text = item_res[button.id].display_name;
}

// Narrows the text box for id 0, so edges 10 and 73 become 15 and 68. Other ids are checked
// against 1..count before the table is read, and one outside it gives an empty text, for which the
// tile draws no label.
void road_label(const Button& button, std::int32_t& x1, std::int32_t& x2, const char*& text) {
  if (button.id == 0) {
    text = t_additv.text_2();
    x1 += REMOVER_INSET;
    x2 -= REMOVER_INSET;
    return;
  }
  text = button.id >= 1 && button.id <= road_res.count() ? road_res[button.id].name : "";
}

// Pressed wins over hovered, both for the box colour and for the frame laid on top. The icon is
// loaded on each draw and released at the end, so each successful load has its release.
int draw_tile(Button& button, LabelFn label, const InterfaceLayout& frames) {
  Texture* icon = nullptr;
  // A caption naming a missing icon is marked so that later frames do not search again.
  if (button.caption[0] == '_') {
    icon = texture_manager.load(button.caption, TextureManager::LOAD_2D);
    // With "+" in front the test above fails on the next frame, and the tile stays a labelled box
    // until its caption is set again.
    if (!icon) button.caption[0] = '+';
  }
  const std::int32_t x1 = button.x1, y1 = button.y1, x2 = button.x2, y2 = button.y2;
  const bool over = input.mouse_in_rect(x1, y1, x2, y2);
  const Color colour = button.pressed ? PRESSED_RED : over ? OVER_GREEN : UP_BLUE;
  if (text_fit_probe) text_fit_probe->tile_drawn(x1, y1, x2, y2, icon ? button.caption : nullptr);
  if (icon) {
    view_2d.draw_texture(x1 + 2, y1 + 3, icon, OPAQUE_WHITE_COLOUR);
  } else {
    view_2d.draw_rect(x1, y1, x2, y2, colour);
    // The label gets copies of the edges, so an inset moves the text while the box and frames keep
    // the button's full size.
    std::int32_t lx1 = x1, lx2 = x2;
    const char* text = "";
    label(button, lx1, lx2, text);
    if (text && text[0]) font_verdana_10.draw_text_box(lx1, y1, lx2, y2, text);
  }
  view_2d.draw_part(x1, y1, "NFrame", frames);
  if (button.pressed)
    view_2d.draw_part(x1, y1, "TFrame_D", frames);
  else if (over)
    view_2d.draw_part(x1 + 1, y1 + 1, "TFrame", frames);
  if (icon) texture_manager.release(icon);
  return 1;
}

// "Single Terrain: " with the terrain's shown name and number.
void terrain_label(const Button& button, std::int32_t&, std::int32_t&, const char*& text) {
  // Static because the caller receives a bare pointer to the characters after this function has
  // returned. The next terrain label overwrites it, so the text must be drawn before another one
  // is asked for.
  static std::string label;
  const auto* terrain = static_cast<const Terrain*>(button.user_data);
  if (button.id == -1 || !terrain) {
    text = t_terrai.text_4();
    return;
  }
  label = std::string("Single Terrain: ") + terrain->display_name + " " + std::to_string(terrain->number);
  text = label.c_str();
}

}  // namespace

int draw_terrain_tile(Button& button) { return draw_tile(button, terrain_label, layout_animalin); }

int draw_catalogue_tile(Button& button) { return draw_tile(button, item_label, layout_additemv); }

int draw_exhibit_tile(Button& button) { return draw_tile(button, shown_name_label, layout_animalin); }

int draw_road_tile(Button& button) { return draw_tile(button, road_label, layout_additemv); }

void layout_button_grid(const std::function<Button*(std::int32_t)>& row, std::int32_t first,
                        std::int32_t last, std::int32_t x0, std::int32_t y0, std::int32_t columns,
                        std::int32_t w, std::int32_t h, std::int32_t gap) {
  // Rows count from 1, and a grid without columns would never wrap to a new line.
  if (first < 1 || columns < 1) return;
  std::int32_t c = 0, r = 0;
  for (std::int32_t i = first; i <= last; ++i) {
    Button* button = row(i);
    // A missing row takes no cell: the column has not advanced yet, so the next tile closes the
    // gap.
    if (!button) continue;
    const auto x = static_cast<std::int16_t>(x0 + c * (w + gap));
    const auto y = static_cast<std::int16_t>(y0 + r * (h + gap));
    // Edges are inclusive: at x 10 a tile 64 wide ends at 73, and with a gap of 2 the next starts
    // at 76.
    const auto right = static_cast<std::int16_t>(x + w - 1), bottom = static_cast<std::int16_t>(y + h - 1);
    button->move(x, y, right, bottom, false);
    button->set_hit_rect(x, y, right, bottom, false);
    if (++c == columns) {
      c = 0;
      ++r;
    }
  }
}

// Both ids index the item table, so this suits item rows and not road rows. Equal kind and price
// give 0, which leaves their order to the sort.
int compare_catalogue_rows(const Button& a, const Button& b) {
  const ItemType& ta = item_res[a.id];
  const ItemType& tb = item_res[b.id];
  if (ta.kind != tb.kind) return ta.kind > tb.kind ? 1 : -1;
  if (ta.price != tb.price) return ta.price > tb.price ? 1 : -1;
  return 0;
}
