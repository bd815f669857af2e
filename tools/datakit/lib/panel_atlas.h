#pragma once
// Interface panel textures (32-bit TGA) whose parts the interface layouts cut
// out by rectangle.
#include <cstdint>
#include <vector>

namespace datakit {

// The research centre's notice pieces, 512 x 256 (layout RESECENT):
//   DescBox0 (0,0)-(88,186): the frame's left end, a clear window at
//            (27,39)-(83,114) for the subject's picture, gold-edged;
//   DescBox1 (96,0)-(127,186): the middle, stretched across the box;
//   DescBox2 (128,0)-(164,186): the right end;
//   R_Name   (176,0)-(431,15): the title's plate;
//   icons    24 x 24 at (32 i, 200), i = 0..7: icnAnim, icnCure, icnEduca,
//            icnFood, icnDrink, icnGoods, icnFence, icnItem.
std::vector<std::uint8_t> research_centre_atlas();

// COLS x ROWS tiles of TILE_W x TILE_H, each a picture of its own colour
// (a framed gradient with a light disc in the middle); tile i lies at
// column i % COLS, row i / COLS.
std::vector<std::uint8_t> picture_tiles(std::uint32_t cols, std::uint32_t rows, std::uint32_t tile_w,
                                        std::uint32_t tile_h);

}  // namespace datakit
