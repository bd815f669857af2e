// Putting a newly made zoo on show.
#include "engine/render/view3d.h"
#include "game/data/game_play_res.h"
#include "game/flow/game.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

void Game::show_zoo(Zoo& zoo, bool main_menu) {
  zoo_view.set_zoo(zoo.id);
  View3D* view = zoo_view.view;
  if (!view) return;
  CameraState camera;
  view->get_camera_state(camera);
  if (main_menu) {
    camera.distance = game_play_res.get_float("DEF_CAM", "mcamdist");
    view->set_camera_state(camera);
    return;
  }
  // A game opens on its entrance; a zoo without one glides to the default camera.
  if (Item* entrance = zoo.entrance())
    zoo_view.look_at_item(*entrance, true, false);
  else if (zoo_view.transition && zoo_view.default_camera)
    zoo_view.transition->start(camera, *zoo_view.default_camera);
}
