#pragma once
// Interface panel textures (32-bit TGA) whose parts the interface layouts cut
// out by rectangle.
#include <cstdint>
#include <vector>

namespace datakit {

// The research notice's pieces in the top-left 512 x 256 of ReseCent (the
// research screens' atlas, screen_atlases.h); clear elsewhere:
//   DescBox0 (0,0)-(88,186): the frame's left end, a clear window at
//            (27,39)-(83,114) for the subject's picture, gold-edged;
//   DescBox1 (96,0)-(127,186): the middle, stretched across the box;
//   DescBox2 (128,0)-(164,186): the right end;
//   R_Name   (176,0)-(431,15): the title's plate;
//   icons    24 x 24 at (32 i, 200), i = 0..7: icnAnim, icnCure, icnEduca,
//            icnFood, icnDrink, icnGoods, icnFence, icnItem.
std::uint32_t research_notice_pixel(std::uint32_t x, std::uint32_t y);

// The popup box's pieces, 256 x 128 (layout POPUPBOX):
//   PBg0-PBg8   the nine-piece frame, 36 x 36 each at (36 (i % 3), 36 (i / 3));
//   PBg9-PBg11  the strip under the frame, 36 x 20 at (36 i, 108), i = 0..2;
//   PBg12-PBg14 the bottom row, 36 x 37 at (108 + 36 i, 0), i = 0..2;
//   TickU, TickD, TickO, TickDi    16 x 15 at (108 + 16 i, 40): a green tick;
//   WrongU, WrongD, WrongO, WrongDi 16 x 15 at (108 + 16 i, 56): a red cross;
//   the four states are up, down (darker), over (lighter) and disabled (grey).
std::vector<std::uint8_t> popup_box_atlas();

// The pictures the screens share, 128 x 228 (layout COMMONIN):
//   PreBg0-PreBg8 a nine-piece frame, 12 x 12 each at (12 (i % 3), 12 (i / 3));
//   CloseU, CloseD, CloseO, CloseDi the close button, 20 x 20 at (36 + 20 i, 0);
//   InBg0-InBg8 the preview's frame, 8 x 8 each at (36 + 8 (i % 3), 20 + 8 (i / 3));
//   VSBarBg0-2 a list bar's track, 11 x 8 at (60, 20 + 8 i); vsbarT, vsbarC,
//   vsbarB + u, o, d its thumb, 11 x 8 at (72 + 12 s, 20 + 8 k);
//   screen0-screen8 the list box's frame, 12 x 12 at (12 (i % 3), 64 + 12 (i / 3));
//   arrow_u (36,64) and arrow_d (46,64), 9 x 9; maxU, maxD, maxO, maxDi the
//   enlarge button, 16 x 16 at (56 + 16 i, 64); tickU, tickD, tickO, tickDi
//   the tick, 16 x 15 at (36 + 16 i, 80);
//   the step buttons PrevU, PrevD, PrevO, PrevDi and NextU, NextD, NextO,
//   NextDi, 16 x 16 at (16 s, 44) and (64 + 16 s, 44);
//   PwrBarL (0,100) 98 x 20 the training bar, PwrBgL0-8 its frame, 6 x 6 at
//   (100 + 6 (i % 3), 100 + 6 (i / 3));
//   and 64 rows lower (add 64 to each y below):
//   HSBarBg0-2 a horizontal bar's track, 8 x 11 at (8 i, 64); HSBarL, HSBarC,
//   HSBarR + u, o, d its thumb, 8 x 11 at (24 + 9 k, 64 + 12 s);
//   VSBar0-2 + U, O, D, Di the research bar's thumb, 11 x 8 at (56 + 12 s, 64 + 8 k);
//   TxtBgLG0-8 and TxtBgDG0-8 the table cells' light and dark frames, 6 x 6
//   at (6 (i % 3), 100 + 6 (i / 3)) and (20 + 6 (i % 3), 100 + 6 (i / 3));
//   PwrBarM (50,106) 69 x 11, the reputation bar of the animal toy window;
//   and, at the bottom, ListDG, ListLG, ListD, ListO the show window's list
//   rows, 16 x 20 at (16 i, 192) (the layout also cuts each into nine pieces
//   for rows of their own size), icMale (64,192) and icFeMa (78,192) 12 x 12;
//   PwrBgM0-8 the small value bar's frame, 5 x 5 at (40 + 5 (i % 3), 164 + 5 (i / 3)),
//   and the bar PwrBarM (0,182) 110 x 10;
//   below them the zoom buttons AddU, AddD, AddO, AddDi and RemU, RemD, RemO,
//   RemDi, 16 x 16 at (16 s, 212) and (64 + 16 s, 212).
std::vector<std::uint8_t> common_interface_atlas();

// COLS x ROWS tiles of TILE_W x TILE_H, each a picture of its own colour
// (a framed gradient with a light disc in the middle); tile i lies at
// column i % COLS, row i / COLS.
std::vector<std::uint8_t> picture_tiles(std::uint32_t cols, std::uint32_t rows, std::uint32_t tile_w,
                                        std::uint32_t tile_h);

}  // namespace datakit
