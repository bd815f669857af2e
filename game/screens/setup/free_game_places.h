#pragma once
// Where the free-game setup puts its widgets, by screen size: index 0 for
// 800 x 600, 1 for 1024 x 768 (the display mode number).
#include <cstdint>

struct FreeGameRect {
  std::int16_t x1, y1, x2, y2;
};
struct FreeGamePoint {
  std::int16_t x, y;
};

struct FreeGamePlaces {
  FreeGameRect name_field;
  FreeGamePoint previous_name, next_name, previous_size, next_size, decrease_cash, increase_cash;
  FreeGameRect main_nav, next_nav;  // also Back and Play
  FreeGameRect slider;
  FreeGamePoint previous_entrance, next_entrance, previous_wall, next_wall;
  std::int16_t choice_x[4];
  std::int16_t entrance_y, wall_y;
  FreeGamePoint normal_tab, special_tab;
  FreeGameRect list_bar, list_bounds;
  std::int16_t slot_x[3], slot_y[3];
  std::int16_t choice_w, choice_h;
  FreeGameRect preview;
};

inline constexpr FreeGamePlaces FREE_GAME_PLACES[2] = {
    // 800 x 600
    {{77, 127, 308, 145},
     {77, 174},
     {290, 174},
     {77, 251},
     {290, 251},
     {77, 325},
     {290, 325},
     {580, 347, 626, 379},
     {629, 347, 675, 379},
     {100, 410, 282, 473},
     {77, 255},
     {290, 255},
     {77, 350},
     {290, 350},
     {76, 136, 195, 255},
     202,
     299,
     {83, 369},  // the tabs clear of the wall stepper above
     {210, 369},
     {275, 400, 285, 525},
     {106, 390, 285, 535},
     {116, 170, 223},
     {399, 443, 487},
     49,
     39,
     {461, 109, 748, 324}},
    // 1024 x 768
    {{86, 148, 386, 166},
     {89, 191},
     {367, 191},
     {89, 287},
     {367, 287},
     {89, 364},
     {367, 364},
     {800, 502, 846, 534},
     {849, 502, 895, 534},
     {156, 484, 338, 547},
     {89, 281},
     {367, 281},
     {89, 407},
     {367, 407},
     {84, 161, 238, 315},
     210,
     337,
     {102, 428},
     {237, 428},
     {341, 467, 351, 632},
     {122, 457, 351, 640},
     {135, 204, 273},
     {464, 521, 578},
     63,
     53,
     {530, 117, 959, 438}},
};

// The places of the current display mode.
const FreeGamePlaces& free_game_places();
