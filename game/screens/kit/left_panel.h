#pragma once
// What the left-hand tile panels (the facility catalogue and the exhibit
// panel) draw alike: the background pieces and leaf of ANIMALIN, the frames
// around the name and the preview, and the chosen entry's heading.
#include <cstdint>

// The background at (x1, y1): "bg01", "bgl02a", then "bgl02b" and "bgl02c"
// (1024 x 768) or "bgl02c" (800 x 600), and the leaf.
void draw_left_panel_background(std::int32_t x1, std::int32_t y1, bool large);
// The name's and the preview's frames down to `frame_bottom`, the preview's
// own frame, and the white rule at `rule_y` up to `rule_right` (all screen pixels).
void draw_preview_frames(std::int32_t x1, std::int32_t y1, std::int32_t frame_bottom, std::int32_t rule_y,
                         std::int32_t rule_right);
// The rule over the text box and the entry's name centred in its frame.
void draw_entry_title(std::int32_t x1, std::int32_t y1, const char* title);
// A price as the price lines show it: rounded, halves away from zero.
std::int16_t rounded_price(float price);
