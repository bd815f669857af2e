#pragma once
// The floating read-outs over the map: a price paid, a refund, a reputation
// gained. Each rises from its cause (or from the middle of the screen), fades
// in, sways and fades out. Not a panel: one plain object that starts and ends
// with the other interface objects and draws after the 3-D picture.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"

class InterfaceLayout;
class Texture;

// Red when the player pays, green when money or credit comes to the player.
inline constexpr Color READOUT_RED{255, 0, 0, 255};
inline constexpr Color READOUT_GREEN{0, 255, 0, 255};

// One live read-out.
struct CostReadout {
  std::uint8_t kind = 0;  // 0 money ("$"), 1 animal icon, 2 visitor icon, else the number alone
  std::int16_t zoo_id = 0;
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // cells of the cause, x1 <= x2, y1 <= y2
  float amount = 0.0f;
  float start_time = -1.0f;  // real-time clock of the first draw; -1 until then
  Color colour;              // alpha rewritten by the fade each frame
  std::uint8_t screen_centred = 0;
  float height = 0.0f;  // world height of the anchor
};

class ActionCostDisplay {
 public:
  static constexpr std::uint8_t KIND_MONEY = 0, KIND_ANIMAL = 1, KIND_VISITOR = 2;
  static constexpr const char* TEXTURE_NAME = "ActCost";
  static constexpr const char* SELL_SOUND = "I_SELL";

  ActionCostDisplay() = default;
  // At exit the texture manager may be gone before this object: the read-outs
  // go, the texture is left to the manager (the game's release ran clear).
  ~ActionCostDisplay() { entries.reset(); }
  ActionCostDisplay(const ActionCostDisplay&) = delete;
  ActionCostDisplay& operator=(const ActionCostDisplay&) = delete;

  // The timings from the settings' DRAWCOST section, the ACTCOST layout and
  // an empty list.
  void init();
  // Adds one read-out over the cell rectangle (corners in any order) while a
  // zoo is on show; money plays the selling sound.
  void show_cost(int x_a, int y_a, int x_b, int y_b, float amount, Color colour, std::uint8_t screen_centred,
                 std::uint8_t kind, float height);
  // Draws and ages every read-out; called once per drawn frame.
  void draw();
  // Frees the read-outs, the list, the layout and the texture.
  void clear();

  bool ready() const { return entries != nullptr; }
  std::int32_t count() const { return entries ? static_cast<std::int32_t>(entries->size()) : 0; }
  // Read-out i (1-based); null outside the list.
  const CostReadout* get(std::int32_t i) const;
  // The number as shown: whole units, thousands separated, negatives in parentheses.
  static const char* amount_text(float amount);

  float fade_in = 0.0f, show_time = 0.0f, fade_out = 0.0f;  // milliseconds
  std::int16_t y_offset = 0;                                // pixels risen over a whole life
  std::int16_t x_offset = 0;                                // sway amplitude in pixels
  std::int16_t sway_const = 0;                              // radians of sway phase over a whole life
  Texture* texture = nullptr;
  const InterfaceLayout* layout = nullptr;
  std::unique_ptr<std::vector<std::unique_ptr<CostReadout>>> entries;

 private:
  // False when the anchor falls outside the view this frame.
  bool anchor(const CostReadout& e, int width, int& x, int& y) const;
  void draw_one(CostReadout& e, float t);
};

extern ActionCostDisplay action_cost_display;
