#pragma once
// The zoo view as the application shell and the sound manager reach it:
// the frame hooks of zoo mode, the draw distance and the listener's camera.
#include "engine/app/zoo_view_hooks.h"
#include "engine/sound/sound_game_hooks.h"

class ZooViewAppHooks : public ZooViewHooks {
 public:
  void render() override;
  void render_ordered() override;
  void process() override;
  void detect() override;
  void enter() override;
  void leave() override;
  std::int16_t draw_distance() override;
};

// The camera of the zoo view and the height of its eye; false without a view.
bool zoo_view_camera(CameraState& state, float& eye_height);

void register_zoo_view_hooks();
