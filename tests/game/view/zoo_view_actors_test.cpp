// The actors of the zoo's objects as the zoo view makes and places them
// before drawing: once per object, placed once when still, shown at once or
// faded in, held back while a carrier has no actor, the riders of rides, the
// repair sign, the hunger picture by diet, shared geometry and the track
// plane's left-out station.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/app/config.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/camera_state.h"
#include "engine/render/view3d.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/objects/bus_line.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/objects/repair_effect.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/plane_items.h"
#include "tests/support/table_image.h"
#include "tests/support/test_animal.h"

namespace {

// Sets up a 40 by 40 cell zoo on small hand-made model, item and species tables, runs the global
// zoo_view over it and inspects the actors that result. The tables are filled before the zoo
// because items and animals refer to their rows by number, and teardown goes the other way:
// objects, zoo, actors, tables. Tests place things through put and animal, then call
// create_item_actor for one object or pre_render for a whole frame. The arrays, tables, config and
// zoo_view are globals, so what one test changes in them must be put back before the next.
constexpr std::int16_t T_BOX = 1, T_BRIDGE = 2, T_STALL = 3, T_STATION = 4, T_RIDE = 5, T_TRACK = 6, T_SKINNED = 7;
// Sizes item_res.types in SetUp, so it must stay one above the highest T_ number.
constexpr std::int16_t T_TYPES = 8;
constexpr std::int16_t KIND_BOX = 5, KIND_BRIDGE = 92, KIND_STALL = 6;

// A triangle plane; skinned ones have two bones and vertices of the processor's own.
Plane* triangle(bool skinned) {
  auto* p = new Plane;
  p->create(3, 1, 1, skinned ? 2 : 1);
  p->set_triangle(0, 0, 0, 1, 2);
  return p;
}

// Gives the entry a model built in memory from the triangle. The content's kind is set after
// create_from_plane; together with the plane's vertex type it decides whether
// model_shares_geometry lets actors share the plane.
void give_model(ModelEntry& e, bool skinned) {
  e.loaded_model = std::make_unique<Model>();
  e.loaded_model->create_from_plane(triangle(skinned), nullptr);
  if (skinned) e.loaded_model->content->kind = 1;
}

class ZooViewActorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_object_hooks();
    for (const char* name : {"box", "repair", "Bus"}) model_res.add("MODEL\\", name, 0);
    model_res.add("MODEL\\", "beast", 1);
    // Sorting comes before any lookup, because type() stores the number that find returns and a
    // later sort could move the entries. For the same reason the next loop picks the skinned model
    // by the entry's kind and not by its position.
    model_res.sort_entries();
    for (ModelEntry& e : model_res.entries) give_model(e, e.kind == 1);
    item_res.release();
    item_res.classes.resize(40);
    // Kinds are indexed by their number, so this must exceed the largest one used here, 92 for the
    // bridge.
    item_res.kinds.resize(200);
    item_res.types.resize(T_TYPES);
    type(T_BOX, "BOX", KIND_BOX);
    type(T_BRIDGE, "BRIDGE", KIND_BRIDGE);
    type(T_STALL, "STALL", KIND_STALL).width = 2;
    // The stall's kind alone gets this flag; the repair test depends on the box's kind being
    // without it.
    item_res.kinds[KIND_STALL].flags = ITEM_KIND_REPAIR;
    type(T_STATION, "STATION", 88);
    type(T_RIDE, "RIDE", 89);
    type(T_TRACK, "TRACK", 87);
    // Replaces the "box" model that type() gives each row, so this is the one item type with a
    // skinned model.
    type(T_SKINNED, "SKINNED", 7).model = model_res.find("beast", 1);
    zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
    ASSERT_NE(zoo, nullptr);
    zoo_view.zoo_id = zoo->id;
    zoo_view.mode = ZOOVIEW_MODE_SELECT;
    saved_view = zoo_view.view;
    // With no view, pre_render makes and places actors without a camera to consult. Tests that
    // need a camera install their own.
    zoo_view.view = nullptr;
  }
  void TearDown() override {
    // unit_array holds plain pointers to animals the fixture owns, so they are taken out by id
    // before animals.clear() destroys them.
    for (Unit* u : units) unit_array.remove(u->id);
    units.clear();
    animals.clear();
    zoo_view.zoo_id = 0;
    zoo_view.view = saved_view;
    zoo_view.mode = ZOOVIEW_MODE_SELECT;
    zoo_view.move_item_id = 0;
    zoo_view.track_station = 0;
    item_array.clear();
    zoo_array.release_all();
    actor_pool.clear();
    model_species_res.release();
    species_res.release();
    item_res.release();
    model_res.release();
    set_actor_object_hooks(nullptr);
  }
  // Defines a row with the defaults the tests share, one cell in size and shown by "box". It
  // returns the row itself, so SetUp can still change a width or model in place.
  static ItemType& type(std::int16_t index, const char* name, std::int16_t kind) {
    ItemType& t = define_item_type(index, name, kind, 1);
    t.model = model_res.find("box", 0);
    t.width = t.depth = 1;
    return t;
  }
  template <class T = Item>
  T* put(std::int16_t t, int x, int z) {
    const ItemType& row = item_res[t];
    // The far corner is inclusive: a stall of width 2 and depth 1 put at (10, 20) covers cells 10
    // to 11 by 20 to 20.
    return put_item<T>(*zoo, t, x, z, x + row.width - 1, z + row.depth - 1, 0);
  }
  // An animal of a one-row species table whose model is "beast", standing on (x, z).
  TestAnimal& animal(int x, int z) {
    // The species tables are loaded with the first animal and kept for later ones, so a test
    // without animals does not pay for them.
    if (model_species_res.count() == 0) load_species(1);
    auto a = std::make_unique<TestAnimal>();
    a->zoo_index = zoo->id;
    a->tile_x = static_cast<std::int16_t>(x);
    a->tile_z = static_cast<std::int16_t>(z);
    // The world position is the centre of the cell at 32 units a cell: cell 30 gives 30 x 32 + 16
    // = 976. The tile and the world position are separate fields and must agree, as the sector is
    // checked by the one and the place by the other.
    a->x = static_cast<float>(x) * 32.0f + 16.0f;
    a->z = static_cast<float>(z) * 32.0f + 16.0f;
    a->size = 1;
    a->model_id = 1;
    a->type = 1;
    // Adding comes first because registering with the zoo needs the unit's id.
    unit_array.add(a.get());
    zoo->register_unit(a->id);
    units.push_back(a.get());
    animals.push_back(std::move(a));
    // The reference stays good when more animals are made: the vector moves its unique_ptrs, not
    // the animals.
    return *animals.back();
  }
  // `count` subspecies SUB1..SUBn of one species, the first shown by "beast".
  static void load_species(int count) {
    // The four tables are loaded from the general to the particular, since each names codes of the
    // one before: type BEAST, species BEAST, subspecies SUB1, and then the model row that ties
    // SUB1 to "beast".
    TableImage types("CODE:C:8,NAME:C:32\nBEAST,Beasts\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nBEAST,BEAST,Beast\n");
    species_res.load_species(species.table);
    std::string rows = "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n";
    for (int n = 1; n <= count; ++n) rows += "BEAST,SUB" + std::to_string(n) + ",,,,,\n";
    TableImage subspecies(rows);
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    TableImage models(
        "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
        "SWIM:C:1,FACTOR:N:7.2\nSUB1,M,A,1,1,0,beast,0,0,0,N,1\n");
    model_species_res.load(models.table);
  }

  Zoo* zoo = nullptr;
  View3D* saved_view = nullptr;
  // In order of creation and not owning, so units[i] belongs to the i-th animal a test made;
  // animals below owns them.
  std::vector<Unit*> units;
  std::vector<std::unique_ptr<TestAnimal>> animals;
};

TEST_F(ZooViewActorsTest, AnItemGetsItsActorOnceAndIsPlacedOnceOnItsCells) {
  Item* stall = put(T_STALL, 10, 20);
  stall->height = 12.0f;
  zoo_view.pre_render();
  Actor* actor = stall->actor;
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->kind, Actor::KIND_ITEM);
  EXPECT_EQ(actor->sector, zoo->terrain_sector(10, 20));
  const Vector at = actor->get_position();
  // The centre of the footprint: 10 x 32 plus half of two cells is 352, and 20 x 32 plus half a
  // cell is 656. An actor's y takes the map's z, and its own z takes the height.
  EXPECT_FLOAT_EQ(at.x, 10 * 32 + 2 * 16);
  EXPECT_FLOAT_EQ(at.y, 20 * 32 + 16);
  EXPECT_FLOAT_EQ(at.z, 12.0f);
  EXPECT_TRUE(actor->placed);
  // Moving the actor away by hand shows whether the next frame places it again; an x still at 0
  // means it did not.
  actor->set_position(0, 0, 0);
  zoo_view.pre_render();
  EXPECT_EQ(stall->actor, actor) << "made once";
  EXPECT_FLOAT_EQ(actor->get_position().x, 0) << "a still item is placed once";
  stall->height = 30.0f;
  zoo_view.reposition_actor(*stall);
  EXPECT_FLOAT_EQ(actor->get_position().z, 30.0f) << "unless it is moved";
}

TEST_F(ZooViewActorsTest, TheNoFadeFlagAndABridgeShowAtOnceOtherItemsFadeIn) {
  const struct {
    std::int16_t type;
    bool no_fade_flag, at_once;
  } cases[] = {{T_BOX, false, false}, {T_BOX, true, true}, {T_BRIDGE, false, true}};
  int x = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(x);
    Item* item = put(c.type, x, 1);
    // Steps of three cells keep the items from standing on each other.
    x += 3;
    if (c.no_fade_flag) item->flags |= ITEM_NOT_PLACED_BY_PLAYER;
    ASSERT_NE(zoo_view.create_item_actor(*item), nullptr);
    EXPECT_EQ(item->actor->fade_from, c.at_once ? 255 : 0);
    EXPECT_EQ(item->actor->fade_to, 255);
    EXPECT_EQ(item->actor->fade_duration, c.at_once ? 0 : ActorPool::FADE_MILLISECONDS);
    EXPECT_EQ(item->flags & ITEM_NOT_PLACED_BY_PLAYER, 0) << "the flag is spent";
  }
}

TEST_F(ZooViewActorsTest, ACarriedItemWaitsForItsCarriersActor) {
  Item* carrier = put(T_BOX, 5, 5);
  // Made by hand and not through put, because a carried item has no cells of its own; its place
  // comes from the bone it is attached to.
  auto* carried = new Item;
  carried->type = T_BOX;
  carried->zoo_id = zoo->id;
  item_array.add(carried);
  carried->attach_to_owner(carrier, 0, Vector{}, Vector{});
  // A refusal must leave the item's actor null, so that a later call can try again once the
  // carrier has one.
  EXPECT_EQ(zoo_view.create_item_actor(*carried), nullptr);
  EXPECT_EQ(carried->actor, nullptr);
  zoo_view.pre_render();  // the carrier gets its actor this frame
  ASSERT_NE(carrier->actor, nullptr);
  Actor* actor = zoo_view.create_item_actor(*carried);
  ASSERT_NE(actor, nullptr) << "tried again, it hangs on the carrier";
  EXPECT_EQ(actor->transform.parent, carrier->actor->plane->get_bone(0)) << "on its carrier's root bone";
}

// The attendant figure's actor hangs on its stall's and takes the shadow
// setting itself.
TEST_F(ZooViewActorsTest, AStallsFigureGetsItsOwnActorWithTheShadowSetting) {
  const std::uint8_t saved = config.shadow_level;
  config.shadow_level = 0;
  Item* stall = put(T_STALL, 10, 20);
  auto* figure = new ItemStandardServer;
  figure->type = T_BOX;
  figure->zoo_id = zoo->id;
  figure->attach_to_owner(stall, 0, Vector{}, Vector{});
  // The figure is never added to item_array. The stall's server_figure is the link by which the
  // single create_item_actor call below reaches it.
  stall->server_figure = figure;
  ASSERT_NE(zoo_view.create_item_actor(*stall), nullptr);
  ASSERT_NE(figure->actor, nullptr);
  EXPECT_EQ(figure->actor->kind, Actor::KIND_ITEM_PART);
  EXPECT_FALSE(figure->actor->casts_shadow()) << "shadows are off";
  EXPECT_FALSE(stall->actor->casts_shadow());
  config.shadow_level = saved;
}

TEST_F(ZooViewActorsTest, AUnitInsideAnItemShowsOnlyWhileItRidesTheTrainOrABoat) {
  Item* station = put<ItemTrainStation>(T_STATION, 2, 2);
  Item* ride = put<ItemBoatRide>(T_RIDE, 8, 2);
  Item* stall = put(T_STALL, 14, 2);
  // Which step counts as riding depends on the item: 1285 shows a unit in the station and hides it
  // in the boat ride, 1293 does the reverse, and a plain stall hides its unit even at 1285.
  const struct {
    Item* inside;
    std::int32_t step;
    bool shown;
  } cases[] = {{nullptr, 0, true},      {station, 1285, true}, {station, 1293, false},
               {ride, 1293, true},      {ride, 1285, false},   {stall, 1285, false}};
  int x = 1;
  for (const auto& c : cases) {
    TestAnimal& a = animal(x, 30);
    x += 2;
    a.inside_item = c.inside ? c.inside->item_id : 0;
    a.task.step = c.step;
  }
  zoo_view.pre_render();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(units[i]->actor != nullptr, cases[i].shown);
  }
  const Vector at = units[0]->actor->get_position();
  EXPECT_FLOAT_EQ(at.x, units[0]->x);
  EXPECT_FLOAT_EQ(at.y, units[0]->z);
}

TEST_F(ZooViewActorsTest, FullDamageOnAKindThatShowsRepairsMakesOneRepairSign) {
  Item* stall = put(T_STALL, 3, 3);
  Item* box = put(T_BOX, 9, 3);
  // Both items have the same full damage, so the kind's repair flag is what tells them apart.
  stall->damage = 100.0f;
  box->damage = 100.0f;
  zoo_view.pre_render();
  RepairEffect* effect = stall->repair_effect;
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(effect->actor, nullptr);
  EXPECT_EQ(effect->actor->kind, Actor::KIND_REPAIR);
  EXPECT_EQ(effect->actor->sector, stall->actor->sector);
  zoo_view.pre_render();
  EXPECT_EQ(stall->repair_effect, effect) << "exactly one";
  EXPECT_EQ(box->repair_effect, nullptr) << "the box's kind shows no repairs";
}

TEST_F(ZooViewActorsTest, AHungryAnimalsPictureFollowsItsDiet) {
  // Nineteen rows, because the cases reach up to subspecies 19.
  load_species(19);
  thought_bubble_res.release();
  for (const char* name : {"TB-A-HUNGRY-MEAT", "TB-A-HUNGRY-VEGE", "TB-A-HUNGRY-ANT"}) {
    BubbleType& t = thought_bubble_res.types.emplace_back();
    std::snprintf(t.name, sizeof t.name, "%s", name);
  }
  thought_bubble_res.type_count = 3;
  // Positions in the table just filled, counted from 1; they must follow the order of the names
  // above.
  constexpr std::uint8_t MEAT = 1, VEGE = 2, ANT = 3;
  const struct {
    std::int16_t subspecies;
    std::vector<std::int16_t> diet;
    std::uint32_t clock_plus_id;  // its parity picks between plants and meat
    std::uint8_t picture;
  } cases[] = {
      {1, {156}, 0, MEAT},      {1, {154}, 0, VEGE},          {1, {153}, 0, ANT},
      {1, {153, 154}, 0, ANT},  {1, {154, 153}, 0, VEGE},     {1, {156, 154}, 1, VEGE},
      {1, {156, 154}, 2, MEAT}, {1, {161, 300, 163}, 3, VEGE}, {14, {156}, 0, VEGE},
      {19, {157}, 0, VEGE},     {1, {}, 0, MEAT},
  };
  const std::uint32_t saved_clock = app.real_time_ms;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subspecies << " " << c.clock_plus_id);
    Subspecies& s = species_res.subspecies(c.subspecies);
    // The cases reuse the same row, so foods of an earlier case may remain past this count; the
    // count is what ends the diet.
    s.food_count = static_cast<std::uint8_t>(c.diet.size());
    for (std::size_t i = 0; i < c.diet.size(); ++i) s.food[i].kind = c.diet[i];
    TestAnimal a;
    a.type = c.subspecies;
    a.id = 7;
    // Takes the id off again so that clock plus id is 1000 plus the case's number. For 1 the clock
    // is 994, and 994 + 7 = 1001 is odd.
    app.real_time_ms = 1000 + c.clock_plus_id - 7;
    EXPECT_EQ(ZooView::hunger_bubble_type(a, MEAT), c.picture);
  }
  app.real_time_ms = saved_clock;
  thought_bubble_res.release();
}

TEST_F(ZooViewActorsTest, ASoftwareSkinnedModelGetsItsOwnGeometryAStaticItemShares) {
  Model* skinned = model_res[model_res.find("beast", 1)].model();
  Model* still = model_res[model_res.find("box", 0)].model();
  EXPECT_FALSE(ZooView::model_shares_geometry(skinned));
  EXPECT_TRUE(ZooView::model_shares_geometry(still));
  skinned->content->plane->vertex_type = 8;
  EXPECT_TRUE(ZooView::model_shares_geometry(skinned)) << "the device skins it";
  // Put back before the actors are made, or the skinned item would share its geometry like the
  // box.
  skinned->content->plane->vertex_type = 1;

  Actor* own = zoo_view.create_item_actor(*put(T_SKINNED, 2, 2));
  Actor* shared = zoo_view.create_item_actor(*put(T_BOX, 6, 2));
  ASSERT_NE(own, nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(own->hardware_skinning, 0);
  EXPECT_EQ(own->plane->vertex_count, 3) << "a copy of the vertices";
  // The flag is set for the boneless box as well, so it goes with shared geometry and not with
  // having bones.
  EXPECT_EQ(shared->hardware_skinning, 1);
}

TEST_F(ZooViewActorsTest, TheTrackPlaneLeavesOutTheCarriedOrEditedStationsTrack) {
  auto* station = put<ItemTrainStation>(T_STATION, 2, 2);
  auto* piece = put<ItemTrainTrack>(T_TRACK, 6, 2);
  piece->station_id = station->item_id;
  Item* box = put(T_BOX, 10, 2);
  // While an object is moved, a carried station counts itself and a carried track piece counts the
  // station in its station_id. The edited station matters in the add-track mode alone, and select
  // mode ignores both.
  const struct {
    std::int8_t mode;
    std::int32_t carried, edited, left_out;
  } cases[] = {
      {ZOOVIEW_MODE_MOVE_OBJECT, station->item_id, 0, station->item_id},
      {ZOOVIEW_MODE_MOVE_OBJECT, piece->item_id, 0, station->item_id},
      {ZOOVIEW_MODE_MOVE_OBJECT, box->item_id, 0, 0},
      {ZOOVIEW_MODE_MOVE_OBJECT, 0, 9, 0},
      {ZOOVIEW_MODE_ADD_TRAIN_TRACK, 0, 9, 9},
      {ZOOVIEW_MODE_SELECT, station->item_id, 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.carried);
    zoo_view.mode = c.mode;
    zoo_view.move_item_id = c.carried;
    zoo_view.track_station = c.edited;
    EXPECT_EQ(zoo_view.track_plane_excluded_station(), c.left_out);
  }
}

TEST_F(ZooViewActorsTest, ABusShowsInTheZoosSharedSectorAtOnce) {
  Bus bus;
  bus.zoo_id = zoo->id;
  Actor* actor = zoo_view.create_bus_actor(bus);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(bus.actor, actor);
  EXPECT_EQ(actor->kind, Actor::KIND_BUS);
  // Unlike a stall's actor, which goes into the terrain sector of its cell.
  EXPECT_EQ(actor->sector, zoo->wide_sector);
  EXPECT_EQ(actor->fade_duration, 0);
  Bus stray;  // of no zoo
  EXPECT_EQ(zoo_view.create_bus_actor(stray), nullptr);
}

TEST_F(ZooViewActorsTest, TheSunTurnsWithTheCameraAndTheOptionsHideCategoryOneDecorations) {
  Light* sun = zoo->scene->add_light();
  sun->set_type(Light::DIRECTIONAL);
  Light* lamp = zoo->scene->add_light();
  lamp->set_type(Light::POINT);
  const std::uint8_t saved = config.show_decor_cat1;
  View3D view;
  view.init();
  zoo_view.view = &view;
  view.camera_state.heading = 2.5f;
  for (const std::uint8_t shown : {0, 1}) {
    config.show_decor_cat1 = shown;
    zoo_view.pre_render();
    // The two are opposites: the option says show, the view's field says hide.
    EXPECT_EQ(view.hide_decor_cat1, shown == 0 ? 1 : 0);
  }
  EXPECT_FLOAT_EQ(sun->heading, 2.5f);
  // A quarter of pi, 45 degrees: the sun takes its heading from the camera but not its pitch.
  EXPECT_FLOAT_EQ(sun->pitch, 0.7853982f);
  EXPECT_NE(sun->changed, 0u);
  EXPECT_FLOAT_EQ(lamp->heading, 0.0f) << "only directional lights follow the camera";
  config.show_decor_cat1 = saved;
  // The view is local to this test and is gone before TearDown runs, so zoo_view must let go of it
  // here.
  zoo_view.view = nullptr;
  view.release();
}

// Units the camera cannot see are only kept in place, not carried from
// sector to sector: one that walks into view, or that the camera jumps to
// by following a unit, must stand in the sector under it in that same frame,
// or the sector walk would miss it.
TEST_F(ZooViewActorsTest, AUnitComingIntoViewStandsInTheSectorUnderIt) {
  ASSERT_NE(zoo->terrain_sector(0, 0), zoo->terrain_sector(39, 39)) << "the test needs two sectors";
  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 1023, 767);
  view.set_projection(4.0f, 4000.0f, 4000.0f);
  CameraState overhead;
  // Close above cell (5, 5) and looking almost straight down, so the animals near cell (38, 38),
  // over 1000 units away on both axes, are out of sight.
  overhead.focus = {5 * 32.0f, 5 * 32.0f, 0.0f};
  overhead.pitch = 1.4f;
  overhead.distance = 300.0f;
  overhead.lens = 0.75f;
  view.set_camera_state(overhead);
  zoo_view.view = &view;
  zoo_view.transition = std::make_unique<CameraTransition>();
  zoo_view.transition->init();
  auto move = [](Unit& u, int x, int z) {
    u.tile_x = static_cast<std::int16_t>(x);
    u.tile_z = static_cast<std::int16_t>(z);
    u.x = static_cast<float>(x) * 32.0f + 16.0f;
    u.z = static_cast<float>(z) * 32.0f + 16.0f;
  };
  // Checks sector and position together, since an actor at the right place but in the wrong sector
  // would still be missed. An actor not yet made counts as wrong.
  auto stands_right = [&](Unit& u) {
    return u.actor && u.actor->sector == zoo->terrain_sector(u.tile_x, u.tile_z) &&
           u.actor->get_position().x == u.x && u.actor->get_position().y == u.z;
  };
  TestAnimal& walker = animal(38, 38);
  TestAnimal& watched = animal(37, 37);
  TestAnimal& neighbour = animal(38, 37);
  zoo_view.pre_render();  // the first sight makes every actor where it stands
  for (Unit* u : units) EXPECT_TRUE(stands_right(*u));

  move(walker, 38, 30);  // across a sector border, out of sight
  // Left three cells from the watched unit and not checked after this frame, as its sector may lag
  // while it is out of sight. It has to be right once the camera jumps there.
  move(neighbour, 37, 34);
  zoo_view.pre_render();
  move(walker, 5, 6);  // into sight
  zoo_view.pre_render();
  EXPECT_TRUE(stands_right(walker));

  // The camera follows a unit far off: what stands round it is made ready
  // for the camera's new place before the frame is drawn.
  zoo_view.set_follow(static_cast<std::uint32_t>(watched.id), 300.0f, 1.4f);
  zoo_view.pre_render();
  EXPECT_TRUE(stands_right(watched));
  EXPECT_TRUE(stands_right(neighbour));
  CameraState now;
  view.get_camera_state(now);
  // Within two cells of the watched unit's x, 37 x 32 + 16 = 1200, which proves that the camera
  // really jumped in one frame.
  EXPECT_NEAR(now.focus.x, watched.x, 64.0f);

  zoo_view.set_follow(0, 0.0f, 0.0f);
  zoo_view.transition.reset();
  zoo_view.view = nullptr;
  view.release();
}

}  // namespace
