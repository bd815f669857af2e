/*
 * Passes the application's calls for zoo mode straight on to the global zoo_view through one
 * file-local object with no state of its own. register_zoo_view_hooks hands out that object's
 * address, so it must run before the application can use these hooks.
 */
#include "game/view/zoo_view_app_hooks.h"

#include "engine/render/view3d.h"
#include "game/view/camera_pose.h"
#include "game/view/zoo_view.h"

namespace {

ZooViewAppHooks app_hooks;

}  // namespace

void ZooViewAppHooks::render() { zoo_view.render(); }
void ZooViewAppHooks::render_ordered() { zoo_view.render_ordered(); }
void ZooViewAppHooks::process() { zoo_view.process(); }
void ZooViewAppHooks::detect() { zoo_view.detect(); }
void ZooViewAppHooks::enter() { zoo_view.enter(); }
void ZooViewAppHooks::leave() { zoo_view.leave(); }
std::int16_t ZooViewAppHooks::draw_distance() { return zoo_view.draw_distance(); }

bool zoo_view_camera(CameraState& state, float& eye_height) {
  // Without a view, neither output is written.
  if (!zoo_view.view) return false;
  zoo_view.view->get_camera_state(state);
  eye_height = CameraPose::from_state(state).eye.z;
  return true;
}

void register_zoo_view_hooks() { set_zoo_view_hooks(&app_hooks); }
