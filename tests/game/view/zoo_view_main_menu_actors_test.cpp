// The main-menu zoo of the kit's data once the zoo view has made its actors,
// with the game loaded on the OpenGL device: its stalls stand on their own
// cells, its bus on the road outside the gate and along it, and a train car's
// length runs along its track.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/main_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/render/view3d.h"
#include "game/flow/game.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/path_segment.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"
#include "game/screens/main_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/game_hooks_scope.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/plane_items.h"
#include "tests/support/temp_root.h"

namespace {

// Starts the whole game on a temporary copy of its data, then checks where actors ended up and
// which way they point, reading positions and world matrices rather than pixels. SetUp picks the
// first zoo in zoo_array, hands it to zoo_view and calls pre_render once; objects a test adds
// later need another pre_render before their actors are checked. The game, views and config are
// globals, so TearDown takes them down and restores the options for later tests.
constexpr int W = 240, H = 180;

class MainMenuZooActorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    saved_config = config;
    config.set_defaults();  // the player's options as on a first run
    config.texture_level = 1;
    ASSERT_TRUE(gl.open("actors", W, H)) << SDL_GetError();
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    // Made after the renderer has started and reset by hand before gl closes, hence a pointer.
    hooks = std::make_unique<GameHooksScope>();
    main_view.init();
    resource_sets.load();
    game.init();
    game.load_resources();
    game.open_main_menu(false);
    // Ids count from 1, and get may return null for one, so the loop runs on until it finds a zoo.
    for (std::int32_t id = 1; id <= zoo_array.size() && !zoo; ++id) zoo = zoo_array.get(id);
    ASSERT_NE(zoo, nullptr);
    zoo_view.set_zoo(zoo->id);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    main_view.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, W - 1, H - 1);
    zoo_view.pre_render();
  }
  void TearDown() override {
    main_menu.hide();  // an open main menu would change what later tests' zoos do
    zoo_view.set_zoo(0);
    game.end_game();
    game.release_resources();
    game.deinit();
    main_view.set_scene(nullptr);
    main_view.release();
    back_buffer_surface.release();
    depth_surface.release();
    resource_sets.release();
    hooks.reset();
    gl.close();
    config = saved_config;
  }
  // Goes through both item lists, each from its highest number down, and returns the first item
  // whose type has this name, or null.
  Item* item_named(const char* name) const {
    for (const bool list : {true, false})
      for (std::int32_t n = zoo->item_count(list); n >= 1; --n)
        if (Item* item = zoo->item(n, list); item && std::strcmp(item_res[item->type].name, name) == 0) return item;
    return nullptr;
  }

  // How well the model's long horizontal axis, turned with the actor, lines
  // up with the direction: 1 along it, 0 across.
  static float length_along(Actor& actor, Vector direction) {
    // An actor without a model or plane scores 0, which fails the callers' 0.9 limit.
    const Plane* plane = actor.model && actor.model->content ? actor.model->content->plane : nullptr;
    if (!plane) return 0.0f;
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    const std::uint32_t size = plane->vertex_size();
    // The stride is the plane's own vertex size, which can exceed a Vector; with a smaller one the
    // copy would run past the vertex, so the loop is skipped.
    for (std::int32_t i = 0; i < plane->vertex_count && size >= sizeof(Vector); ++i) {
      Vector p;
      std::memcpy(&p, plane->vertices.data() + std::size_t(i) * size, sizeof p);  // each vertex begins with its place
      lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
      lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
    }
    const bool long_x = hi[0] - lo[0] >= hi[1] - lo[1];
    const Matrix& m = actor.world_matrix();
    // The matrix's first row is the model's x axis in the world, the second its y axis; their z
    // parts are left out because only the ground direction counts.
    const float ax = long_x ? m.m[0] : m.m[4], ay = long_x ? m.m[1] : m.m[5];
    const float n = std::hypot(direction.x, direction.y) * std::hypot(ax, ay);
    // The absolute cosine of the angle between the two: dividing by both lengths cancels any
    // scale, and a model pointing backwards scores the same. Axis (0, 2) with direction (0, 1)
    // gives 2 / 2 = 1; the callers' limit of 0.9 allows about 26 degrees.
    return n > 0.0f ? std::fabs(ax * direction.x + ay * direction.y) / n : 0.0f;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  std::unique_ptr<GameHooksScope> hooks;
  Zoo* zoo = nullptr;
  Config saved_config;
};

TEST_F(MainMenuZooActorsTest, ItsItemsStandOnTheirCellsAndItsBusOnItsRoad) {
  for (const char* name : {"FOODSTAL", "DRINKSTL", "GIFTSHOP", "RESTROOM"}) {
    SCOPED_TRACE(name);
    Item* item = item_named(name);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actor, nullptr);
    const Vector at = item->actor->get_position();
    // Cells are 32 units wide and x2 is the last cell included, so an item on cells 3 to 4 may
    // reach from 96 to 160.
    EXPECT_GE(at.x, item->x1 * 32.0f);
    EXPECT_LE(at.x, (item->x2 + 1) * 32.0f);
    EXPECT_GE(at.y, item->z1 * 32.0f);
    EXPECT_LE(at.y, (item->z2 + 1) * 32.0f);
    EXPECT_NEAR(at.z, item->height, 0.01f) << "on the ground, not above or under it";
  }
  ASSERT_NE(zoo->bus, nullptr) << "the zoo has a road outside its gate";
  Bus& bus = zoo->bus->buses[0];
  ASSERT_NE(bus.actor, nullptr) << "the first bus waits at the stop";
  const Vector at = bus.actor->get_position();
  EXPECT_NEAR(at.z, zoo->ground_height(zoo->bus->stop_x, zoo->bus->stop_y), 0.5f);
  EXPECT_LE(std::hypot(at.x - zoo->bus->stop_x, at.y - zoo->bus->stop_y), 64.0f) << "beside its stop";
  // The bus's length runs along the road (nodes 0 to 6).
  const BusNode& first = zoo->bus->nodes[0];
  const BusNode& last = zoo->bus->nodes[BusLine::NODE_COUNT - 1];
  EXPECT_GT(length_along(*bus.actor, Vector{last.x - first.x, last.y - first.y, 0}), 0.9f);
}

// The kit's locomotive on a straight track north.
TEST_F(MainMenuZooActorsTest, ATrainCarFacesAlongItsTrack) {
  const int type = item_res.find("TRN_STATION");
  ASSERT_GT(type, 0);
  const ItemType& t = item_res[type];
  // The corners are inclusive cells, so a station 4 cells wide lies on 20 to 23.
  auto* station = put_item<ItemTrainStation>(*zoo, static_cast<std::int16_t>(type), 20, 20, 20 + t.width - 1,
                                             20 + t.depth - 1, 0);
  // The height is taken at the middle of the track, y 1200, and used for both ends, which keeps
  // the track level.
  const float x = 65 * 32.0f, z = zoo->ground_height(x, 1200.0f);
  auto* track = new LineSegment;
  track->init(Vector{x, 1000.0f, z}, Vector{x, 1400.0f, z});
  station->add_segment(track);
  station->car_count = 1;
  station->create_system();
  ASSERT_NE(station->system, nullptr);
  Train* car = station->system->car(0);
  ASSERT_NE(car, nullptr);
  station->system->place_car(*car, 1, 200.0f);
  // The car was created after SetUp's pre_render, so this second one has to give it its actor.
  zoo_view.pre_render();
  ASSERT_NE(car->actor, nullptr);
  // A quarter turn, pi / 2: the track runs towards growing y.
  EXPECT_NEAR(car->actor->first_angle(), 1.5707964f, 1e-4f);
  EXPECT_GT(length_along(*car->actor, Vector{0, 1, 0}), 0.9f) << "the car's length runs along the track";
  station->destroy_system();
}

}  // namespace
