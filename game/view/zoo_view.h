#pragma once
// The zoo view as the map's edits see it: the hint line that tells the
// player why a placement or an edit was refused. The view proper (camera,
// picking, modes, undo) grows around this.
#include <cstdint>
#include <memory>

#include "engine/render/scattering_constants.h"
#include "game/view/zoo_command.h"

class Actor;
class Light;
class Plane;
class Scene;
class Zoo;

class ZooView {
 public:
  // Shows the interface text with this id as the current mode's hint; 0
  // clears it. The last id stays readable for the callers and the tests.
  void set_hint(std::int32_t text_id) { hint_id = text_id, hint_basic = false; }
  void clear_hint() { hint_id = 0, hint_basic = false; }

  std::int32_t hint_id = 0;

  // The player's shadow setting (options byte 90): 0 turns every shadow
  // off; 1 to 3 turn on the scene's stencil shadows, the shadows planes
  // receive and actors and lights cast; 4 lets actors receive them too.
  void apply_shadow_setting(Scene& scene);
  void apply_shadow_setting(Plane& plane);
  void apply_shadow_setting(Actor& actor);
  void apply_shadow_setting(Light& light);
  // The same by object kind, for callers that hold the object untyped.
  enum ShadowKind : std::uint8_t { SHADOW_SCENE = 1, SHADOW_PLANE = 2, SHADOW_ACTOR = 3, SHADOW_LIGHT = 4 };
  void apply_shadow_setting(void* object, std::uint8_t kind);
  // Placement and removal tests: while hints are muted a refusing test
  // leaves the hint alone (a line counting the cells it may use). The
  // developer's free building lives in zoo_edit_menu.
  void clear_selection() { selected_item = 0; }
  bool hints_muted = false;
  std::int8_t mode = 0;  // interaction mode, 0 to 38; 11 item selection
  // The sky-scattering tuning mode: the scene draws the values edited there
  // in place of the zoo's own.
  static constexpr std::int8_t MODE_SKY_TUNING = 21;
  ScatteringConstants tuned_scattering;
  std::int32_t selected_item = 0;

  // Takes the command of the last undoable action, deleting the one held
  // before; a non-zero tag becomes the command's tooltip index. Null drops
  // the held command.
  void set_undo_command(ZooCommand* command, std::uint16_t tag);
  std::unique_ptr<ZooCommand> last_action_undo;
  // A hint from the basic text table instead of the interface one.
  void set_basic_hint(std::int32_t text_id) { hint_id = text_id, hint_basic = true; }
  bool hint_basic = false;

  // The close view that follows a unit; 0 ends it. The camera's following
  // comes with the view proper.
  void follow_unit(std::int16_t unit_id) { followed_unit = unit_id; }
  std::int16_t followed_unit = 0;
  // The zoo shown (its slot in zoo_array), none when 0.
  Zoo* current_zoo() const;
  std::int16_t current_zoo_id = 0;
  // Shows the zoo with this id (0: none). The scene's switch to its sectors
  // comes with the view proper.
  void set_zoo(std::int16_t zoo_id) { current_zoo_id = zoo_id; }
  // Switches the interaction mode; nothing happens when it is already the
  // mode unless forced. The modes' own enter and leave steps come with the
  // view proper.
  void set_mode(std::int8_t new_mode, bool force);
  // The grid display options; bit 7 also holds the staff's morale still.
  std::uint8_t grid_options = 0;
};

extern ZooView zoo_view;
