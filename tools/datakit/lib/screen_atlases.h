#pragma once
// The pictures of the first playable screens (32-bit TGA), words drawn in.
// Each picture's parts are listed in its interface layout table
// (data/sets/interfac/*.csv) with the same rectangles as here.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// MAINMENU, 512 x 512: "bg" (0,0) 256 x 256, the menu's panel; "logo"
// (256,0) 256 x 64; "copyrigh" (256,64) 256 x 16; the buttons new, free,
// load, option and exit, each in the states U, D, O, 184 x 18 at
// (256, 80 + 18 (3 k + s)).
// The disabled buttons newDi, freeDi, loadDi, optionDi and exitDi, greyed, at
// (256, 350 + 18 k).
std::vector<std::uint8_t> main_menu_atlas();
// Progress (the loading screen, layout PROGRESS), 512 x 512: the titles
// plates TLoQv, TLoGa, TStGa, TLeQv, TLeGa + "1x7" at (0, 32 k), 30 high, and
// + "8x6" at (0, 170 + 24 k), 22 high, each as wide as the screen centres it by;
// barbg1x7 (0,300) 203 x 18 and its fill bar1p1x7 (210,300) 16 x 14;
// barbg8x6 (0,330) 153 x 14 and bar1p8x6 (160,330) 16 x 10.
std::vector<std::uint8_t> progress_atlas();
// The loading screen's full-screen pictures: STEM "QQv" (start-up), "load"
// or "exit", sky over grass with the game's name, a dark band at the foot.
std::vector<std::uint8_t> loading_background(const std::string& stem, std::uint32_t width, std::uint32_t height);
// ZOOPENIN, 1024 x 256: "open" (0,0) and "close" (330,0), 322 x 244; the frame
// TuBg0-TuBg8, 24 x 24 at (660 + 24 (k % 3), 24 (k / 3)); Yes_U/D/O/Di at
// (740 + 33 s, 0) and No_U/D/O/Di at (740 + 33 s, 33), 32 x 32.
std::vector<std::uint8_t> zoo_open_atlas();
// botbar, 512 x 128: the strip's pieces bg1-bg18 in a row at y 0, 39 high,
// of the widths the bar spaces them by; FaciU/D/O/Di at (40 s, 40) and
// undoU/D/O/Di at (160 + 40 s, 40), 40 x 36.
std::vector<std::uint8_t> bot_bar_atlas();
// ADDITEMV, 512 x 256: seven buttons (the five tabs, remove and move) of
// four states, 32 x 32 at (32 s, 32 k); the tile frames NFrame (128,0),
// TFrame (200,0) and TFrame_D (272,0), 70 x 70.
std::vector<std::uint8_t> add_item_atlas();
// ANIMALIN, 1024 x 512: the left-hand panels' background pieces bg01 (0,0)
// 280 x 255, bgl02a (280,0) 280 x 117, bgl02b (560,0) 280 x 139, bgl02c
// (0,256) 280 x 162 and the leaf "leaf0" (280,256) 64 x 64; the exhibit
// panel's category buttons (four states of 30 x 30 at (344 + 30 s, 256 + 30 k)),
// adjust, remove and door buttons (32 x 32 at (464 + 32 s, 256 + 32 k)), close
// (20 x 20 at (592 + 20 s, 256)), "Power" (592,280) 69 x 11, the tile frames
// at (664,256), (736,256), (808,256) 70 x 70, and the list bar's pieces 11 x 8:
// the track at (880, 256 + 8 k), the thumb at (892 + 12 s, 256 + 8 k).
std::vector<std::uint8_t> animal_info_atlas();
// FreeG1x7 and FreeG8x6, 256 x 64: the Play button NT_U/D/O/Di, 47 x 33 at (48 s, 0).
std::vector<std::uint8_t> free_game_atlas();

// VIDEOCAP, 512 x 256: the recording window "frame" (0,0) 153 x 65; CloseU/D/O/Di
// 16 x 16 at (160 + 17 s, 0); rec (out, down, over, dis) at (33 s, 66), stop at
// (140 + 33 s, 66), yint (the interface hidden) at (33 s, 100) and nint (shown)
// at (140 + 33 s, 100), 32 x 32.
std::vector<std::uint8_t> video_capture_atlas();

}  // namespace datakit
