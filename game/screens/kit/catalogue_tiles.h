#pragma once
// The screen kit's catalogue pieces: tile buttons drawn as a picture or a
// labelled box, a page of them laid out in a grid, and the order of the rows.
#include <cstdint>
#include <functional>

#include "engine/ui/button.h"

// A catalogue row: a tile button whose id is the item or road type and
// whose variant is the item type's texture (0 its own).
struct CatalogueRow : Button {
  std::int16_t variant = 0;
};

// A catalogue row's tile: the icon named by a caption starting with "_",
// else a box in the state's colour with the item type's name.
int draw_catalogue_tile(Button& button);
// The exhibit panel's form: frames of ANIMALIN, the box naming the type by
// its shown name only.
int draw_exhibit_tile(Button& button);
// The same for road types; the label is the road type's name, or the path
// remover's text for id 0.
int draw_road_tile(Button& button);
// A terrain editor palette entry: the height-only entry (id -1) or a terrain
// type (the button's user data), framed from ANIMALIN.
int draw_terrain_tile(Button& button);
// Puts rows first..last (1-based, `row` gives row n) into a grid of `columns`
// tiles of w x h with `gap` pixels between them, from (x0, y0); first 0 lays
// out nothing.
void layout_button_grid(const std::function<Button*(std::int32_t)>& row, std::int32_t first,
                        std::int32_t last, std::int32_t x0, std::int32_t y0, std::int32_t columns,
                        std::int32_t w, std::int32_t h, std::int32_t gap);
// Rows by their item type's kind number, then by price: -1, 0 or 1.
int compare_catalogue_rows(const Button& a, const Button& b);
