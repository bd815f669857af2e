/*
 * Keeps a list of short-lived amounts and draws each one rising, swaying and fading over a map
 * point or the screen's middle. Until init has made the list, show_cost and draw do nothing, and
 * clear brings back that state. Each draw starts the clock of new entries, removes those past
 * their time, updates the stored alpha of the rest and then places and paints them. All entries
 * share the timings and offsets read by init.
 */
#include "game/screens/kit/action_cost_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/data/game_play_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

ActionCostDisplay action_cost_display;

namespace {

constexpr const char* SECTION = "DRAWCOST";
constexpr float CELL = 32.0f;
constexpr int ICON_WIDTH = 35;  // the icon and its gap before the number
constexpr int ICON_RAISE = 10;  // icons stand a little above the digits

// A missing key leaves 0: the section is the data's to provide.
float decimal(const char* key) {
  const GamePlayKey* k = game_play_res.find(SECTION, key);
  return k ? std::strtof(k->value, nullptr) : 0.0f;
}

// Parsing stops at the first character that is not part of a whole number, so "12.5" gives 12.
std::int16_t whole(const char* key) {
  const GamePlayKey* k = game_play_res.find(SECTION, key);
  return k ? static_cast<std::int16_t>(std::strtol(k->value, nullptr, 10)) : 0;
}

// The value fade_out is the moment the fade begins, not its length. With fade_in at 200, an age of
// 50 gives 255 * 50 / 200 = 63. A fade_in of 0 skips the first branch and so its division.
std::uint8_t fade_alpha(const ActionCostDisplay& d, std::uint8_t current, float t) {
  if (t < d.fade_in) return static_cast<std::uint8_t>(255.0f * t / d.fade_in);
  if (t < d.fade_out) return 255;
  // The fade shrinks the alpha it left last frame: a compounding fade.
  const float past = t - d.fade_out;
  // The caller has already dropped entries older than show_time, so a positive past means the
  // divisor is positive too.
  const float f = past > 0.0f ? 1.0f - std::clamp(past / (d.show_time - d.fade_out), 0.0f, 1.0f) : 1.0f;
  if (f == 1.0f) return current;
  // Because the result is fed back in, an alpha of 200 with factors 0.5 and then 0.4 goes to 100
  // and then 40, not 80. The speed of the fade therefore depends on the frame rate.
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(current * f), 0, 255));
}

}  // namespace

void ActionCostDisplay::init() {
  fade_in = decimal("FADEIN");
  show_time = decimal("SHOWTIME");
  fade_out = decimal("FADEOUT");
  y_offset = whole("YOFFSET");
  x_offset = whole("XOFFSET");
  // Read as a decimal but kept whole: 6.28 becomes 6.
  sway_const = static_cast<std::int16_t>(decimal("SINCONST"));
  layout = &layout_actcost;
  entries = std::make_unique<std::vector<std::unique_ptr<CostReadout>>>();
  entries->reserve(30);
}

void ActionCostDisplay::show_cost(int x_a, int y_a, int x_b, int y_b, float amount, Color colour,
                                  std::uint8_t screen_centred, std::uint8_t kind, float height) {
  Zoo* zoo = zoo_view.current_zoo();
  // With no zoo on show or no list the read-out is dropped, not kept for later.
  if (!zoo || !entries) return;
  auto e = std::make_unique<CostReadout>();
  e->kind = kind;
  e->zoo_id = static_cast<std::int16_t>(zoo->id);
  e->x1 = static_cast<std::int16_t>(std::min(x_a, x_b));
  e->x2 = static_cast<std::int16_t>(std::max(x_a, x_b));
  e->y1 = static_cast<std::int16_t>(std::min(y_a, y_b));
  e->y2 = static_cast<std::int16_t>(std::max(y_a, y_b));
  e->amount = amount;
  e->colour = colour;
  e->screen_centred = screen_centred;
  e->height = height;
  entries->push_back(std::move(e));
  if (kind == KIND_MONEY) sound_man.play(SELL_SOUND, nullptr);
}

const CostReadout* ActionCostDisplay::get(std::int32_t i) const {
  if (!entries || i < 1 || i > count()) return nullptr;
  return (*entries)[static_cast<std::size_t>(i - 1)].get();
}

const char* ActionCostDisplay::amount_text(float amount) {
  // Held within what a whole number can show (and not a NaN) before truncating.
  constexpr float LIMIT = 2147483520.0f;  // the largest float below 2^31
  // Only a NaN differs from itself, and it shows as 0. The cast then cuts toward zero, so 12.9
  // shows as 12.
  const float shown = amount == amount ? std::clamp(amount, -LIMIT, LIMIT) : 0.0f;
  return Util::format_int(static_cast<std::int32_t>(shown), 1);
}

void ActionCostDisplay::draw() {
  if (!entries) return;
  if (!texture) texture = texture_manager.load(TEXTURE_NAME, TextureManager::LOAD_2D);
  for (std::size_t i = 0; i < entries->size(); ++i) {
    CostReadout& e = *(*entries)[i];
    const float now = static_cast<float>(app.real_time_ms);
    // Only the -1 of a new entry starts its clock: a first draw at clock 0
    // must not restart the life on every frame.
    if (e.start_time < 0.0f) e.start_time = now;
    const float t = now - e.start_time;
    // The test is strict, so even with a show_time of 0 an entry is drawn at age 0 before it goes.
    if (t > show_time) {
      // The entry that moves into this place is drawn in this pass too.
      entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(i));
      // At index 0 this wraps the unsigned counter to its largest value, and the loop's increment
      // brings it back to 0.
      --i;
      continue;
    }
    // The alpha is stored back in the entry because the fade works from the last one.
    e.colour.a = fade_alpha(*this, e.colour.a, t);
    draw_one(e, t);
  }
}

// Gives the top left corner for a text of the given width. On the map it is centred on the point
// and stands one line above it. Cells 10 to 11 give (10 + 11 + 1) / 2 = 11, so 352 in world units.
bool ActionCostDisplay::anchor(const CostReadout& e, int width, int& x, int& y) const {
  const int line = font_large.text_height();
  if (e.screen_centred) {
    x = (screen_layout.width() - width) / 2;
    y = (screen_layout.height() - line) / 2;
    return true;
  }
  View3D* view = zoo_view.view;
  if (!view) return false;
  // Map x and y on the ground, z the height.
  const Vector point{static_cast<float>((e.x1 + e.x2 + 1) / 2) * CELL,
                     static_cast<float>((e.y1 + e.y2 + 1) / 2) * CELL, e.height};
  std::int32_t vx = 0, vy = 0, sx = 0, sy = 0;
  // The second step needs the view coordinates written by the first, so the order matters.
  if (!view->project(point, vx, vy, nullptr) || !view->view_to_surface(vx, vy, sx, sy)) return false;
  x = sx - width / 2;
  y = sy - line;
  return true;
}

void ActionCostDisplay::draw_one(CostReadout& e, float t) {
  const char* text = amount_text(e.amount);
  const int w = font_large.text_width(text);
  int prefix = 0;
  if (e.kind == KIND_MONEY)
    prefix = font_large.text_width("$") + 3;
  else if (e.kind == KIND_ANIMAL || e.kind == KIND_VISITOR)
    prefix = ICON_WIDTH;
  font_large.text_width(text);  // the line height below is the number's
  int x = 0, y = 0;
  // Sign or icon and number are centred as one block, so the prefix counts in the width.
  if (!anchor(e, w + prefix, x, y)) return;
  // The share of life already spent, from 0 to 1, drives both movements. With y_offset at 60, half
  // a life lifts the text 30 pixels. A show_time of 0 keeps it still instead of dividing by zero.
  const float p = show_time > 0.0f ? t / show_time : 0.0f;
  const float rise = p * static_cast<float>(y_offset);
  const float sway = static_cast<float>(x_offset) * std::sin(p * static_cast<float>(sway_const));
  const int px = static_cast<int>(static_cast<float>(x) + sway);
  const int py = static_cast<int>(static_cast<float>(y) - rise);
  // White leaves the sign or icon untinted, while the shared alpha fades it together with the
  // number.
  const Color white{255, 255, 255, e.colour.a};
  if (e.kind == KIND_MONEY) {
    font_large.draw_text(px, py, "$", white);
  } else if ((e.kind == KIND_ANIMAL || e.kind == KIND_VISITOR) && layout) {
    view_2d.draw_part(px, py - ICON_RAISE, e.kind == KIND_ANIMAL ? "animal_i" : "visitor_", *layout, white, 1,
                      2);
  }
  font_large.draw_text(static_cast<int>(static_cast<float>(x + prefix) + sway), py, text, e.colour);
}

// Dropping the list makes ready false, so init must run again before anything more is shown.
void ActionCostDisplay::clear() {
  layout = nullptr;
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  entries.reset();
}
