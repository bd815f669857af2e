/*
 * Places, textures and draws small windows in the tutorial style. The window's rectangle has to be
 * set first, because the step button and the frame are both positioned from its edges.
 */
#include "game/screens/setup/tutorial_window_kit.h"

#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/screens/kit/panel_rect.h"

void create_tutorin_step_button(Button& button) {
  button.create(0, 0, &layout_tutorin, "nextU", "nextD", "nextO", "nextDi", 1, 0, 0, 1, 1);
}

// Half of the leftover space goes on each side: a 300 wide window on an 800 wide screen starts at
// x 250. A window larger than the screen gets a negative origin.
void centre_window(Panel& window, std::int16_t w, std::int16_t h) {
  set_home_rect(window, static_cast<std::int16_t>((screen_layout.width() - w) / 2),
                static_cast<std::int16_t>((screen_layout.height() - h) / 2), w, h);
}

void place_step_button(const Panel& window, Button& button) {
  button.move(static_cast<std::int16_t>(window.x1 + window.width / 2),
              static_cast<std::int16_t>(window.y2 - 45), -1, -1, false);
}

// Only a null pointer is loaded, so repeated calls don't load a texture twice and one release
// balances them.
void load_window_textures(Panel& window, Texture*& path_texture) {
  if (!window.texture) window.texture = texture_manager.load("TUTORIN", TextureManager::LOAD_2D);
  if (!path_texture) path_texture = texture_manager.load("SCENPATH", TextureManager::LOAD_2D);
}

// Nulling the pointers makes a second call do nothing and lets a later load fetch the textures
// again.
void release_window_textures(Panel& window, Texture*& path_texture) {
  if (path_texture) texture_manager.release(path_texture);
  path_texture = nullptr;
  if (window.texture) texture_manager.release(window.texture);
  window.texture = nullptr;
}

void draw_window_frame(const Panel& window, std::int32_t label_right, const char* label) {
  view_2d.draw_frame(window.x1, window.y1, window.x2, window.y2, "TuBg", layout_tutorin);
  font_verdana_10_bold.draw_text_right(label_right - 5, window.y2 - 37, label);
}
