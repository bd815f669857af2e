#pragma once
// The zoo view as the map's edits see it: the hint line that tells the
// player why a placement or an edit was refused. The view proper (camera,
// picking, modes, undo) grows around this.
#include <cstdint>

class ZooView {
 public:
  // Shows the interface text with this id as the current mode's hint; 0
  // clears it. The last id stays readable for the callers and the tests.
  void set_hint(std::int32_t text_id) { hint_id = text_id; }
  void clear_hint() { hint_id = 0; }

  std::int32_t hint_id = 0;

  // The player's shadow setting (options level 0 to 4) on a new scene object:
  // level 0 turns every switch off, 1 to 3 all but the shadows actors
  // receive, 4 all of them.
  enum ShadowKind : std::uint8_t { SHADOW_SCENE = 1, SHADOW_PLANE = 2, SHADOW_ACTOR = 3, SHADOW_LIGHT = 4 };
  void apply_shadow_setting(void* object, std::uint8_t kind);
};

extern ZooView zoo_view;
