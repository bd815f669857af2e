// Picking at 100 screen points (a 10 x 10 grid) of the main-menu zoo seen
// from the default camera at 1024 x 768, with and without the objects: the
// work behind every mode that follows the mouse.
#include <benchmark/benchmark.h>

#include "engine/core/resource_sets.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "game/flow/game.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

constexpr int WIDTH = 1024, HEIGHT = 768, GRID = 10;

// The game's resources from a copy of the kit's tree, the main menu's zoo
// shown by the zoo view through a view of its own.
class MainMenuZoo {
 public:
  MainMenuZoo() {
    copy_game_data_tree(root.path());
    resource_sets.load();
    game.init();
    game.load_resources();
    game.open_main_menu(false);
    for (std::int32_t id = 1; id <= zoo_array.size() && !zoo; ++id) zoo = zoo_array.get(id);
    if (!zoo) return;
    saved_view = zoo_view.view;
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, WIDTH - 1, HEIGHT - 1);
    view.set_scene(zoo->scene);
    if (zoo_view.default_camera) view.set_camera_state(*zoo_view.default_camera);
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    give_items_actors();
    draw_frame();
  }
  ~MainMenuZoo() {
    zoo_view.view = saved_view;
    zoo_view.zoo_id = 0;
    view.set_scene(nullptr);
    game.end_game();
    game.release_resources();
    game.deinit();
    resource_sets.release();
  }
  MainMenuZoo(const MainMenuZoo&) = delete;
  MainMenuZoo& operator=(const MainMenuZoo&) = delete;

  Zoo* zoo = nullptr;
  std::int32_t actors = 0;

 private:
  // The items' actors as the view's scene preparation makes them, for the
  // items that have none yet.
  void give_items_actors() {
    for (bool list : {true, false})
      for (std::int32_t n = 1; n <= zoo->item_count(list); ++n) {
        Item* item = zoo->item(n, list);
        if (!item || item->actor) continue;
        ActorDesc d;
        d.clear();
        d.object = item;
        d.sector = zoo->terrain_sector((item->x1 + item->x2) / 2, (item->z1 + item->z2) / 2);
        d.model = item->item_type().preview_model();
        d.kind = Actor::KIND_ITEM;
        if (!d.model || !d.sector) continue;
        if (Actor* a = actor_pool.create_actor(d)) {
          item->actor = a;
          a->set_position((item->x1 + item->x2 + 1) * 16.0f, (item->z1 + item->z2 + 1) * 16.0f, item->height);
          a->set_heading(item->direction * 2);
        }
      }
  }
  // What a drawn frame leaves on the actors: visibility and the plane drawn.
  void draw_frame() {
    Scene* scene = view.scene;
    for (std::int32_t i = 1; scene && i <= scene->sector_count(); ++i)
      for (Actor* a = scene->get_sector(i)->first_actor(); a; a = a->next_in_sector())
        if (a->is_visible(view, 1)) {
          a->prepare_planes(view, 1);
          ++actors;
        }
  }

  TempRoot root;
  View3D view;
  View3D* saved_view = nullptr;
};

void BM_PickTerrainAtAGridOfPoints(benchmark::State& state) {
  const bool with_objects = state.range(0) != 0;
  MainMenuZoo shown;
  if (!shown.zoo) {
    state.SkipWithError("the main menu's zoo did not load");
    return;
  }
  std::int32_t ground = 0, objects = 0;
  for (auto _ : state) {
    ground = objects = 0;
    for (int j = 0; j < GRID; ++j)
      for (int i = 0; i < GRID; ++i) {
        const auto sx = static_cast<std::int16_t>((2 * i + 1) * WIDTH / (2 * GRID));
        const auto sy = static_cast<std::int16_t>((2 * j + 1) * HEIGHT / (2 * GRID));
        const PickResult r = zoo_view.pick_terrain(sx, sy, with_objects);
        ground += r.plane && !r.actor;
        objects += r.actor != nullptr;
      }
  }
  state.SetItemsProcessed(state.iterations() * GRID * GRID);
  state.counters["drawn_actors"] = shown.actors;
  state.counters["ground_hits"] = ground;
  state.counters["object_hits"] = objects;
}
BENCHMARK(BM_PickTerrainAtAGridOfPoints)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
