#pragma once
// The player's own character as a small live portrait inside a rectangle of
// a campaign screen (the career, scenario path, character creation and
// scenario screens each embed one as `portrait`): the character model lit
// and, on some hosts, shadowed on a floor, idling, blinking its eyes while
// the scenario screen is open and, on the scenario path screen, turning its
// head towards the mouse. No widgets, no 2-D drawing, no input. The host
// initialises it with its rectangle, sets appearance and gender, shows and
// hides it with itself and draws its preview.
#include <cstdint>

#include "engine/render/camera_state.h"
#include "engine/render/math_types.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class Model;
class Plane;
class Sector;
struct HumanModelRecord;
struct Sphere;

class PlayerPortraitPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t PLAYER_APPEARANCE = 11;  // the player character's person type
  static constexpr float DISTANCE = 65.0f, TARGET_HEIGHT = 25.0f;
  static constexpr float DISTANCE_PER_RADIUS = 1.8f;
  static constexpr float CAMERA_PITCH = 0.1745329f;    // 10 degrees
  static constexpr float CAMERA_HEADING = 2.7925268f;  // 160 degrees
  // The kit's figures face a quarter turn from the front those headings were
  // set for: a host that frames the head adds it, so the face shows.
  static constexpr float FACE_TURN = 1.5707963f;
  static constexpr float FLOOR_PER_RADIUS = 1.4f;
  static constexpr std::int32_t CLOSED_MIN_MS = 50, CLOSED_MAX_MS = 300, OPEN_MIN_MS = 3000, OPEN_MAX_MS = 7000;
  static constexpr float QUICK_TURN = 3.0f;  // radians a second of head turn that blink the eyes
  static constexpr float LOOK_B_SPAN = 0.6108652f, LOOK_A_SPAN = 0.4363323f;  // 35 and 25 degrees
  static constexpr std::int32_t ACTION_IDLE = 0, ACTION_BIG_HEAD_IDLE = 330;
  static constexpr std::int16_t SHADOW_STATE_A = 5, SHADOW_STATE_B = 14;

  // At the host's rectangle: not scaled, no input of its own, closed.
  int init_at(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
    return Panel::init(x, y, w, h, 0, 0, 0, 0, 1, 0);
  }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool) override { return 0; }  // never takes input
  int draw_derived() override { return 0; }                // nothing in 2-D
  void process_derived() override;

  void show();
  void hide();
  // The portrait's lights: a shadow-casting key light, white ambient light, one sector.
  void set_lights();
  // The character released again if present, the sector removed, the scene emptied.
  void release_scene();
  void render_preview();
  // The character of appearance and gender; only its release while closed.
  void build();
  // The head's turn (Euler x, y, z) for the actor system: (look_b, 0, look_a)
  // while the scenario path screen is open; false otherwise.
  bool pose_head(Vector& turn) const;

  // --- steps of the frame, on their own so they can be checked ---
  // Toggles the eyes when `now` is past next_blink and draws the next change.
  void step_blink(std::uint32_t now);
  // The head angles for the mouse at (mx, my) on a w x h screen, the head
  // standing at (hx, hy); a zero divisor gives 0.
  static void head_angles(std::int32_t mx, std::int32_t my, std::int32_t hx, std::int32_t hy, std::int32_t w,
                          std::int32_t h, float& look_a, float& look_b);
  // Follows the mouse; a quick turn over `elapsed_ms` blinks at once.
  void step_head_look(std::int32_t mx, std::int32_t my, std::uint32_t elapsed_ms);
  // The eye picture of the character's mesh matched to eyes_closed.
  void step_eye_picture();
  // Whether the build lays the shadow floor: on the character creation and
  // scenario path screens, and on the scenario screen in states 5 and 14.
  static bool wants_shadow_floor();
  bool has_shadow_floor() const { return shadow_floor != nullptr; }

  // The host shows the head and shoulders, framed as the staff and visitor
  // portraits are (frame_portrait) and turned to the face, not the camera
  // built from the figure's size, which frames the kit's taller figure on
  // its torso.
  bool frame_head = false;
  std::int16_t appearance = PLAYER_APPEARANCE;
  char gender = 'M';
  float look_a = 0.0f, look_b = 0.0f;
  std::uint8_t eyes_closed = 0;
  std::uint32_t next_blink = 0;
  PanelPreview preview;  // the scene, the view and the character (its one object)
  Sector* sector = nullptr;
  CameraState saved_camera;
  Plane* shadow_floor = nullptr;  // owned by the sector

 private:
  void release_character();
  void add_shadow_floor(const Sphere& sphere);
  Model* facial_model(const HumanModelRecord& record) const;
};
