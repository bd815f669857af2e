// The zoo's objects as a player sees them once the zoo view has made their
// actors, on the OpenGL device in an off-screen window: the main-menu zoo of
// the kit's data with its stalls standing on their own cells and its bus on
// the road outside the gate, and a train car facing along its track.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/actor.h"
#include "engine/render/main_scene.h"
#include "engine/render/view3d.h"
#include "game/flow/game.h"
#include "game/objects/Itemres.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_train_station.h"
#include "game/objects/path_segment.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/plane_items.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_picture.h"

namespace {

constexpr int W = 240, H = 180;
constexpr std::uint32_t CLEAR = 0xFFFF00FFu;

// Brings up the whole game on a temporary copy of the data, opens the main menu and takes the zoo
// it loads. TearDown undoes the steps in reverse, with the GL window closed after the resources
// are released.
class MainMenuZooPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    // config is shared by the whole test program, so the old level is kept here and restored in
    // TearDown.
    saved_level = config.texture_level;
    config.texture_level = 1;
    ASSERT_TRUE(gl.open("actors", W, H)) << SDL_GetError();
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    resource_sets.load();
    game.init();
    game.load_resources();
    game.open_main_menu(false);
    // Zoo ids start at 1 and a slot may be empty, so the first one that holds a zoo is taken.
    for (std::int32_t id = 1; id <= zoo_array.size() && !zoo; ++id) zoo = zoo_array.get(id);
    ASSERT_NE(zoo, nullptr);
    zoo_view.set_zoo(zoo->id);
    // The right and bottom edges are inclusive, hence W - 1 and H - 1: 239 and 179.
    main_view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    main_view.set_clear(true, true, CLEAR);
    // Makes the actors of the zoo's objects, which the tests read straight away.
    zoo_view.pre_render();
  }
  void TearDown() override {
    // Detaches the view from the zoo before the game that owns it ends.
    zoo_view.set_zoo(0);
    game.end_game();
    game.release_resources();
    game.deinit();
    resource_sets.release();
    gl.close();
    config.texture_level = saved_level;
  }
  // Looks through both item lists from the last number down to 1 and skips empty slots. Returns
  // null if no item's type has the name.
  Item* item_named(const char* name) const {
    for (const bool list : {true, false})
      for (std::int32_t n = zoo->item_count(list); n >= 1; --n)
        if (Item* item = zoo->item(n, list); item && std::strcmp(item_res[item->type].name, name) == 0) return item;
    return nullptr;
  }
  // The picture at the point changes when the actor is left out.
  bool seen_at(Actor& actor, const Vector& point, float pitch = 0.9f) {
    // The camera is aimed at the point itself, and the same pixel is read from two renders that
    // differ only in this actor. An actor covered there by something opaque therefore counts as
    // not seen. The actor is left shown, but the camera stays where it was put.
    CameraState camera;
    camera.focus = point;
    camera.heading = 0.6f;
    camera.pitch = pitch;
    camera.distance = 420.0f;
    main_view.set_camera_state(camera);
    main_view.render();
    const std::uint32_t with = pixel_seen(main_view, point, W, H);
    actor.shown = 0;
    main_view.render();
    const std::uint32_t without = pixel_seen(main_view, point, W, H);
    actor.shown = 1;
    return with != without;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  Zoo* zoo = nullptr;
  std::uint8_t saved_level = 0;
};

TEST_F(MainMenuZooPictureTest, ItsItemsStandOnTheirCellsAndItsBusOnItsRoad) {
  for (const char* name : {"FOODSTAL", "DRINKSTL", "GIFTSHOP", "RESTROOM"}) {
    SCOPED_TRACE(name);
    Item* item = item_named(name);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actor, nullptr);
    const Vector at = item->actor->get_position();
    // A cell is 32 units wide and x2 is the item's last cell, so an item on cells 3 to 4 spans 96
    // to 160. The map's z cells run along the actor's y; the actor's z is height.
    EXPECT_GE(at.x, item->x1 * 32.0f);
    EXPECT_LE(at.x, (item->x2 + 1) * 32.0f);
    EXPECT_GE(at.y, item->z1 * 32.0f);
    EXPECT_LE(at.y, (item->z2 + 1) * 32.0f);
    EXPECT_NEAR(at.z, item->height, 0.01f) << "on the ground, not above or under it";
    // The probe sits 10 units above the ground so that it meets the body of the building and not
    // the floor.
    EXPECT_TRUE(seen_at(*item->actor, Vector{at.x, at.y, at.z + 10.0f}));
  }
  ASSERT_NE(zoo->bus, nullptr) << "the zoo has a road outside its gate";
  Bus& bus = zoo->bus->buses[0];
  ASSERT_NE(bus.actor, nullptr) << "the first bus waits at the stop";
  const Vector at = bus.actor->get_position();
  EXPECT_NEAR(at.z, zoo->ground_height(zoo->bus->stop_x, zoo->bus->stop_y), 0.5f);
  // 64 units is two cells.
  EXPECT_LE(std::hypot(at.x - zoo->bus->stop_x, at.y - zoo->bus->stop_y), 64.0f) << "beside its stop";
  EXPECT_TRUE(seen_at(*bus.actor, Vector{at.x, at.y, at.z + 20.0f}));
}

// The kit's locomotive on a straight track north: long along the track,
// narrow across it, seen from straight above.
TEST_F(MainMenuZooPictureTest, ATrainCarFacesAlongItsTrack) {
  const int type = item_res.find("TRN_STATION");
  ASSERT_GT(type, 0);
  const ItemType& t = item_res[type];
  // The last cell is included in the item, hence the - 1 on both far corners.
  auto* station = put_item<ItemTrainStation>(*zoo, static_cast<std::int16_t>(type), 20, 20, 20 + t.width - 1,
                                             20 + t.depth - 1, 0);
  // The ground height at the middle of the track serves both ends, which keeps the track level.
  const float x = 65 * 32.0f, z = zoo->ground_height(x, 1200.0f);
  auto* track = new LineSegment;
  track->init(Vector{x, 1000.0f, z}, Vector{x, 1400.0f, z});
  station->add_segment(track);
  // The segment and the car count are set before create_system(), which builds the train from
  // them.
  station->car_count = 1;
  station->create_system();
  ASSERT_NE(station->system, nullptr);
  Train* car = station->system->car(0);
  ASSERT_NE(car, nullptr);
  station->system->place_car(*car, 1, 200.0f);
  // The actors made in SetUp predate this car, so a second pass is needed before it has one.
  zoo_view.pre_render();
  ASSERT_NE(car->actor, nullptr);
  // A quarter turn, pi / 2: x is constant along the track while y grows from 1000 to 1400.
  EXPECT_NEAR(car->actor->first_angle(), 1.5707964f, 1e-4f);
  const Vector at = car->actor->get_position();
  // Just under pi / 2, about 1.5708, so the camera looks almost straight down.
  constexpr float DOWN = 1.55f;
  for (const float along : {-8.0f, 8.0f})
    EXPECT_TRUE(seen_at(*car->actor, Vector{at.x, at.y + along, at.z + 8.0f}, DOWN)) << along;
  // Together with the loop above, this tells length from width: the car must cover 8 units each
  // way along the track yet leave the points 15 units to either side bare.
  for (const float across : {-15.0f, 15.0f})
    EXPECT_FALSE(seen_at(*car->actor, Vector{at.x + across, at.y, at.z + 8.0f}, DOWN)) << across;
  // Takes the train apart while the zoo still exists, before TearDown ends the game.
  station->destroy_system();
}

}  // namespace
