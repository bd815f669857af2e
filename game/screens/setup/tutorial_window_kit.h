#pragma once
// What the campaign map's small windows share with the tutorial window's
// look: the "TUTORIN" frame and step button, and a window's rectangle set
// centred on the screen.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"

class Texture;

// A step button from "TUTORIN" ("nextU" ... "nextDi"), placed by the window.
void create_tutorin_step_button(Button& button);
// The window w x h centred on the screen, its home the same point.
void centre_window(Panel& window, std::int16_t w, std::int16_t h);
// The step button at the middle of the window's width, 45 pixels above its bottom.
void place_step_button(const Panel& window, Button& button);
// Loads "TUTORIN" as the window's texture and "SCENPATH" beside it when missing.
void load_window_textures(Panel& window, Texture*& path_texture);
// Gives both textures back.
void release_window_textures(Panel& window, Texture*& path_texture);
// The frame over the window and the button's label (T_TUTOR text) ending 5
// pixels left of `label_right`, 37 pixels above the bottom.
void draw_window_frame(const Panel& window, std::int32_t label_right, const char* label);
