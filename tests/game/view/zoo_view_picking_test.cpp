// Picking in the zoo view: a scene of ground and actor squares built in the
// test, seen from the east by a perspective camera; screen points are found
// by projecting the world point wanted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/software_skin.h"
#include "engine/render/view3d.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/screens/animal/add_item_visitor_panel.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/boat_pieces.h"
#include "tests/support/plane_items.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/zoo_picture.h"

namespace {

constexpr int W = 320, H = 240;
// Projection yields whole pixels, so the ray through a pixel passes a little beside the world
// point it was made from.
constexpr float NEAR_ENOUGH = 8.0f;  // a few pixels' worth of ground

// Writes vertex i's position into a plane of any vertex type.
void put_position(Plane& p, int i, float x, float y, float z) {
  // Relies on the position being the first three floats of a vertex, whatever follows it. The
  // stride comes from the plane, so the vertex type may differ.
  const float xyz[3] = {x, y, z};
  std::memcpy(p.vertices.data() + std::size_t(i) * p.vertex_size(), xyz, sizeof xyz);
}

// A horizontal square facing up, from (x1, y1) to (x2, y2) at height z.
Plane* square_plane(float x1, float y1, float x2, float y2, float z, std::int32_t type = 1) {
  auto* p = new Plane(type, false);
  p->create(4, 2, 1, 1);
  put_position(*p, 0, x1, y1, z);
  put_position(*p, 1, x2, y1, z);
  put_position(*p, 2, x1, y2, z);
  put_position(*p, 3, x2, y2, z);
  // The two triangles share the edge from vertex 1 to vertex 2. Both run counter-clockwise seen
  // from above, which makes the square face up; swapping two indices would turn one half over.
  p->set_triangle(0, 0, 0, 1, 2);
  p->set_triangle(1, 0, 2, 1, 3);
  p->mark_changed(Plane::CHANGED_ALL);
  return p;
}

// A model of one square of the half side round its origin at height z.
void make_square_model(Model& model, float half, float z) {
  Sphere bounds;
  bounds.center = Vector{0, 0, z};
  // A corner lies about 1.414 times half from the centre, so 1.5 encloses the whole square: for a
  // half side of 40 the corners are at 56.6 and the radius is 60.
  bounds.radius = half * 1.5f;
  model.create_from_plane(square_plane(-half, -half, half, half, z), &bounds);
}

class PickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests name item types by their place in this table, counted from 1: FNC_WOOD_4 is 1 and
    // BOATS is 5. Add new rows at the end, or the enum and constants in the tests no longer fit.
    fill_item_rows({{"FNC_WOOD_4", ITEM_CLASS_FENCE, ITEM_KIND_FENCE, 1, 0x40, 1, 1, 10.0f},
                    {"fnc_wood_1", ITEM_CLASS_FENCE, ITEM_KIND_FENCE, 1, 0x40, 1, 1, 10.0f},
                    {"FNC_STONE_4", ITEM_CLASS_FENCE, ITEM_KIND_FENCE, 1, 0x40, 1, 1, 10.0f},
                    {"FNC_WOOD_POST", ITEM_CLASS_FENCE, ITEM_KIND_FENCE_POST, 1, 0, 1, 1, 10.0f},
                    {"BOATS", 20, ITEM_KIND_BOAT_RIDE, 1, 0, 8, 16, 1000.0f}});
    zoo = zoo_array.add_zoo(nullptr, 1, 16, 16, false);
    ASSERT_NE(zoo, nullptr);
    zoo_view = ZooView{};
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    // The map is 16 cells of 32 units, 512 a side, so the camera looks at its middle.
    aim_zoo_view(view, &scene, W, H, {256, 256, 0}, 1.3f, 700);
    // The ground reaches well past the map on each side, so that a ray aimed beside the map still
    // hits terrain and the map limits themselves are what gets tested.
    ground = add_sector(square_plane(-512, -512, 1024, 1024, 0));
  }
  void TearDown() override {
    item_array.clear();
    actor_pool.clear();
    zoo_array.release_all();
    firm_array.release();
    item_res.release();
    zoo_view = ZooView{};
    view.set_scene(nullptr);
    view.release();
  }

  // The box is wider than any plane the tests put in, and runs from -50 to 500 in height, so the
  // raised squares fit in it too.
  Sector* add_sector(Plane* plane) {
    Sector* s = scene.add_sector();
    BoundingBox box;
    box.set_point({-600, -600, -50});
    box.add_point({1100, 1100, 500});
    s->init(box, 0);
    s->set_plane(plane);
    return s;
  }
  Actor* add_actor(Sector* sector, Model& model, std::int32_t kind, float x, float y, bool hardware = false) {
    ActorDesc d;
    d.clear();
    d.sector = sector;
    d.model = &model;
    d.kind = kind;
    d.hardware_skinning = hardware ? 1 : 0;
    Actor* a = actor_pool.create_actor(d);
    EXPECT_NE(a, nullptr);
    if (a) a->set_position(x, y, 0);
    return a;
  }
  // What the last drawn frame leaves on the actors: visibility and the plane drawn.
  void draw_frame() {
    // Sectors are numbered from 1. Picking with objects depends on what this leaves behind, so
    // call it after an actor is added or moved and before the pick.
    for (std::int32_t i = 1; i <= scene.sector_count(); ++i)
      for (Actor* a = scene.get_sector(i)->first_actor(); a; a = a->next_in_sector())
        if (a->is_visible(view, 1)) a->prepare_planes(view, 1);
  }
  void screen_of(const Vector& p, std::int16_t& sx, std::int16_t& sy) {
    std::int32_t x = 0, y = 0;
    // A failed ASSERT leaves just this helper, not the test that called it; sx and sy then keep
    // their old values and the failure is reported with the point.
    ASSERT_TRUE(view.project(p, x, y, nullptr)) << p.x << "," << p.y << "," << p.z;
    sx = static_cast<std::int16_t>(x);
    sy = static_cast<std::int16_t>(y);
  }
  PickResult pick_at(const Vector& p, bool with_objects) {
    std::int16_t sx = 0, sy = 0;
    screen_of(p, sx, sy);
    return zoo_view.pick_terrain(sx, sy, with_objects);
  }
  // Cells are 32 units wide, so cell (5, 5) has its centre at (176, 176).
  static Vector cell_centre(int cx, int cy, float z = 0) { return {cx * 32 + 16.0f, cy * 32 + 16.0f, z}; }

  Scene scene;
  View3D view;
  Zoo* zoo = nullptr;
  Sector* ground = nullptr;
};

TEST_F(PickingTest, APointOutsideTheViewportPicksNothingEvenOverObjects) {
  Model square;
  make_square_model(square, 300, 20);
  add_actor(ground, square, Actor::KIND_ITEM, 256, 256);
  draw_frame();
  // Shows first that the square can be picked at all, so the empty results below come from the
  // points and not from a missing object.
  const PickResult inside = zoo_view.pick_terrain(W / 2, H / 2, true);
  ASSERT_NE(inside.actor, nullptr);

  float x = 0, y = 0;
  std::int16_t cx = 0, cy = 0;
  // One point just past each edge. Pixels run from 0 to W - 1 and 0 to H - 1, so W and H are
  // already outside.
  for (const auto& [sx, sy] :
       std::vector<std::pair<int, int>>{{-1, H / 2}, {W, H / 2}, {W / 2, -1}, {W / 2, H}}) {
    SCOPED_TRACE(testing::Message() << sx << "," << sy);
    const PickResult r = zoo_view.pick_terrain(std::int16_t(sx), std::int16_t(sy), true);
    EXPECT_EQ(r.plane, nullptr);
    EXPECT_EQ(r.actor, nullptr);
    // A miss must also hand back a zeroed point, not the last place a ray was tested.
    EXPECT_EQ(r.point.x, 0.0f);
    EXPECT_EQ(r.point.z, 0.0f);
    EXPECT_FALSE(zoo_view.pick_ground_plane(std::int16_t(sx), std::int16_t(sy), x, y, 0));
    EXPECT_FALSE(zoo_view.mouse_to_cell(std::int16_t(sx), std::int16_t(sy), cx, cy, false, nullptr));
  }
}

TEST_F(PickingTest, TheGroundIsHitThroughSeeThroughPlanesButNotThroughOthers) {
  // A second sector's square 100 units above the ground, of each kind in turn.
  Sector* upper = add_sector(square_plane(0, 0, 512, 512, 100));
  const struct {
    // The ray meets the upper square first. If that kind stops it, the hit is at height 100;
    // otherwise the ray goes on to the ground at 0.
    std::int32_t kind;
    bool stops_the_ray;
  } cases[] = {{Plane::KIND_TERRAIN, true},    {Plane::KIND_FENCE, true},      {Plane::KIND_TRACK, false},
               {Plane::KIND_BILLBOARD, false}, {Plane::KIND_PARTICLES, false}, {Plane::KIND_WATER, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    upper->plane->kind = c.kind;
    const PickResult r = pick_at({256, 256, 100}, false);
    // Objects are switched off in this pick, yet the upper square can still answer, because it is
    // a sector's own plane and not an actor's.
    EXPECT_EQ(r.plane, c.stops_the_ray ? upper->plane : ground->plane);
    EXPECT_EQ(r.actor, nullptr);
    EXPECT_NEAR(r.point.z, c.stops_the_ray ? 100.0f : 0.0f, 0.01f);
  }
  // A plane without geometry is no obstacle either.
  upper->set_plane(new Plane);
  EXPECT_EQ(pick_at({256, 256, 100}, false).plane, ground->plane);
}

TEST_F(PickingTest, TheNearestActorWinsAndATieKeepsTheFirstFound) {
  Model low, high;
  make_square_model(low, 40, 20);
  make_square_model(high, 40, 60);
  // The higher square is nearer the camera above, whichever is found first.
  Actor* a_high = add_actor(ground, high, Actor::KIND_ITEM, 256, 256);
  Actor* a_low = add_actor(ground, low, Actor::KIND_ITEM, 256, 256);
  draw_frame();
  PickResult r = pick_at({256, 256, 60}, true);
  EXPECT_EQ(r.actor, a_high);
  EXPECT_EQ(r.plane, a_high->plane);
  EXPECT_NEAR(r.point.z, 60.0f, 0.01f);
  EXPECT_NEAR(r.point.x, 256.0f, NEAR_ENOUGH);
  EXPECT_NEAR(r.point.y, 256.0f, NEAR_ENOUGH);

  // Level with it now: the sector's last actor is the first one tested and stays.
  a_low->set_position(256, 256, 40);
  draw_frame();
  EXPECT_EQ(pick_at({256, 256, 60}, true).actor, a_low);

  // Without objects the ground answers.
  r = pick_at({256, 256, 60}, false);
  EXPECT_EQ(r.actor, nullptr);
  EXPECT_EQ(r.plane, ground->plane);
  EXPECT_NEAR(r.point.z, 0.0f, 0.01f);
}

TEST_F(PickingTest, ActorsNotDrawnOrNotPickableAreSeenThrough) {
  Model square;
  make_square_model(square, 40, 30);
  Actor* a = add_actor(ground, square, Actor::KIND_ITEM, 256, 256);
  EXPECT_EQ(pick_at({256, 256, 30}, true).actor, nullptr) << "not drawn yet";
  draw_frame();
  EXPECT_EQ(pick_at({256, 256, 30}, true).actor, a);
  // The actor stays drawn and in place while its kind changes, so the kind alone makes the ray
  // pass through it.
  for (std::int32_t kind : {Actor::KIND_ITEM_THIRD_PART, Actor::KIND_PARTICLE_MODEL}) {
    a->kind = kind;
    EXPECT_EQ(pick_at({256, 256, 30}, true).actor, nullptr) << kind;
  }
}

TEST_F(PickingTest, APartAnswersForTheObjectItBelongsTo) {
  Model body, part;
  make_square_model(body, 40, 10);
  make_square_model(part, 20, 50);
  Item* carrier = put_item(*zoo, 1, 7, 7, 7, 7, 0);
  ActorDesc d;
  d.clear();
  d.sector = ground;
  d.model = &body;
  d.kind = Actor::KIND_ITEM;
  // The whole actor is tied to the item as its object, the pieces below as their owner. A hit on a
  // piece is traced from the owner to that item's actor, which is why carrier->actor has to be
  // set.
  d.object = carrier;
  Actor* whole = actor_pool.create_actor(d);
  ASSERT_NE(whole, nullptr);
  carrier->actor = whole;  // as the game's object links would
  whole->set_position(256, 256, 0);
  for (std::int32_t kind : {Actor::KIND_ITEM_PART, Actor::KIND_ITEM_AS_PART}) {
    SCOPED_TRACE(kind);
    d.clear();
    d.sector = ground;
    d.model = &part;
    d.kind = kind;
    d.owner = carrier;
    Actor* piece = actor_pool.create_actor(d);
    piece->set_position(256, 256, 0);
    draw_frame();
    // The part at 50 lies above the body at 10, so the ray reaches it first. Actor and plane are
    // then exchanged for the body's, but the hit point is kept.
    const PickResult r = pick_at({256, 256, 50}, true);
    EXPECT_EQ(r.actor, whole);
    EXPECT_EQ(r.plane, whole->plane);
    EXPECT_NEAR(r.point.z, 50.0f, 0.01f) << "the part's own hit point";
    // Removed before the next round, so that a leftover piece cannot answer for the kind under
    // test.
    actor_pool.destroy_actor(piece);
  }
}

TEST_F(PickingTest, CellAndQuarterOfAWorldPoint) {
  // The cell's diagonals cut it into quarters: 0 toward low y, 1 high x, 2 high y, 3 low x. For
  // (40, 70), fy 6 is less than both fx 8 and 32 - 8 = 24, which gives 0. On the diagonal, as at
  // (511.9, 511.9), the far corner counts as 2.
  const struct {
    float x, y;
    std::int16_t cx, cy;
    std::int8_t quarter;
    bool valid;
  } cases[] = {
      {40, 70, 1, 2, 0, true},      // fx 8, fy 6
      {60, 70, 1, 2, 1, true},      // fx 28, fy 6: toward high x
      {50, 90, 1, 2, 2, true},      // fx 18, fy 26: toward high y
      {36, 80, 1, 2, 3, true},      // fx 4, fy 16: toward low x
      {-5, 70, 0, 2, 3, false},     // left of the map, truncated into column 0
      {70, -0.5f, 2, 0, 0, false},  // above the map
      {-40, 70, -1, 2, 3, false},  {511.9f, 511.9f, 15, 15, 2, true}, {512, 100, 16, 3, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // The starting values match no expected result, so the checks also prove that cell and quarter
    // are written when the answer is false.
    std::int16_t cx = 99, cy = 99;
    std::int8_t quarter = 9;
    // Division cuts toward zero, so x = -5 gives column 0, a column that exists. Validity must
    // therefore be judged by the coordinate and not by the resulting cell alone.
    EXPECT_EQ(zoo_view.cell_at(c.x, c.y, cx, cy, &quarter), c.valid);
    EXPECT_EQ(cx, c.cx);
    EXPECT_EQ(cy, c.cy);
    EXPECT_EQ(quarter, c.quarter);
  }
  std::int16_t cx = 0, cy = 0;
  zoo_view.zoo_id = 0;
  EXPECT_FALSE(zoo_view.cell_at(40, 70, cx, cy, nullptr)) << "no zoo on show";
}

TEST_F(PickingTest, MouseToCellFollowsTheTerrainOrTheGroundPlane) {
  // Raised ground: the terrain under the mouse and the plane z = 0 behind it lie in different cells.
  ground->set_plane(square_plane(-512, -512, 1024, 1024, 200));
  std::int16_t sx = 0, sy = 0, cx = 0, cy = 0;
  screen_of(cell_centre(5, 5, 200), sx, sy);
  // The flag chooses the surface: true takes the terrain at 200, false the plane z = 0. The
  // slanting ray reaches the latter farther on, in another cell.
  EXPECT_TRUE(zoo_view.mouse_to_cell(sx, sy, cx, cy, true, nullptr));
  EXPECT_EQ(cx, 5);
  EXPECT_EQ(cy, 5);
  EXPECT_TRUE(zoo_view.mouse_to_cell(sx, sy, cx, cy, false, nullptr));
  EXPECT_TRUE(cx != 5 || cy != 5) << cx << "," << cy;

  // Left of the map: false, the truncated cell still written.
  screen_of({-20, cell_centre(0, 3).y, 0}, sx, sy);
  cx = cy = 99;
  EXPECT_FALSE(zoo_view.mouse_to_cell(sx, sy, cx, cy, false, nullptr));
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(cy, 3);

  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  screen_of(cell_centre(5, 5, 200), sx, sy);
  // A brush of three reaches one cell to each side of cell (5, 5), hence 4 to 6.
  EXPECT_TRUE(zoo_view.mouse_to_brush_rect(sx, sy, 3, x1, y1, x2, y2, true));
  EXPECT_EQ(x1, 4);
  EXPECT_EQ(y2, 6);
  // The rectangle is refused because its centre cell is off the map, although a brush of three
  // there would still overlap it.
  screen_of({-20, 100, 0}, sx, sy);
  EXPECT_FALSE(zoo_view.mouse_to_brush_rect(sx, sy, 3, x1, y1, x2, y2, false));
}

// The press on the tile that chose the fence lies on its panel: it starts no
// line on the ground behind the panel; a press on the map does.
TEST_F(PickingTest, AFenceLineStartsOnlyFromAPressOnTheMap) {
  std::int16_t sx = 0, sy = 0;
  screen_of(cell_centre(5, 6), sx, sy);
  zoo_view.set_mode(ZOOVIEW_MODE_ITEM_LINE, false);
  // The list needs one element type, so both panels are cast to their common base. They are
  // globals, so their place and flags are saved and put back.
  for (Panel* panel : {static_cast<Panel*>(&animal_enrichment_panel), static_cast<Panel*>(&add_item_visitor_panel)}) {
    const std::int16_t saved[4] = {panel->x1, panel->y1, panel->x2, panel->y2};
    const std::uint8_t saved_flags = panel->flags;
    panel->x1 = static_cast<std::int16_t>(sx - 20), panel->y1 = static_cast<std::int16_t>(sy - 20);
    panel->x2 = static_cast<std::int16_t>(sx + 20), panel->y2 = static_cast<std::int16_t>(sy + 20);
    panel->flags = Panel::OPEN;
    scripted::reset();
    scripted::press(sx, sy);
    // The panel's rectangle surrounds the pointer and it is open, so the press belongs to it and
    // the line's start stays at -1.
    zoo_view.detect_item_line();
    EXPECT_EQ(zoo_view.line_start_x, -1) << "a press on the open panel";
    panel->flags = 0;
    // The same press is still the current one. Closing the panel, without moving it, is enough to
    // let the press reach the map.
    zoo_view.detect_item_line();
    EXPECT_EQ(zoo_view.line_start_x, 5);
    EXPECT_EQ(zoo_view.line_start_y, 6);
    // The start is cleared by hand, since the next round expects -1 while its panel is open.
    zoo_view.line_start_x = zoo_view.line_start_y = zoo_view.line_end_x = zoo_view.line_end_y = -1;
    panel->x1 = saved[0], panel->y1 = saved[1], panel->x2 = saved[2], panel->y2 = saved[3];
    panel->flags = saved_flags;
  }
  scripted::reset();
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, false);
}

// A frame may take a drag's release after the pointer has moved on: the
// fence line or road ends where the button was let go, not where it went.
TEST_F(PickingTest, ADragEndsWhereTheButtonWasLetGo) {
  std::int16_t rx = 0, ry = 0, mx = 0, my = 0, cx = -1, cy = -1;
  screen_of(cell_centre(5, 6), rx, ry);
  screen_of(cell_centre(9, 2), mx, my);
  scripted::reset();
  // Release first, then move: by the time the cell is asked for, the pointer is already over (9,
  // 2), but the release at (5, 6) counts.
  scripted::release(rx, ry);
  scripted::move(mx, my);
  ASSERT_TRUE(zoo_view.drag_cell(cx, cy));
  EXPECT_EQ(cx, 5);
  EXPECT_EQ(cy, 6);
  // With the release gone from the input, the pointer's present place decides.
  scripted::idle();
  ASSERT_TRUE(zoo_view.drag_cell(cx, cy));
  EXPECT_EQ(cx, 9) << "between releases the drag follows the pointer";
  EXPECT_EQ(cy, 2);
  scripted::reset();
}

TEST_F(PickingTest, BrushRectangles) {
  // The low edge is the centre minus (size - 1) / 2 in whole numbers, and the high edge follows
  // from the size. Size 4 goes one back, 9 to 12, so an even brush has its extra cell on the high
  // side. Size 0 gives the same rectangle as size 2.
  const struct {
    std::int16_t size, x1, y1, x2, y2;
  } cases[] = {{1, 10, 20, 10, 20}, {2, 10, 20, 11, 21}, {3, 9, 19, 11, 21},
               {4, 9, 19, 12, 22},  {5, 8, 18, 12, 22},  {0, 10, 20, 11, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_TRUE(ZooView::brush_rect(10, 20, c.size, x1, y1, x2, y2));
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(y1, c.y1);
    EXPECT_EQ(x2, c.x2);
    EXPECT_EQ(y2, c.y2);
  }
}

TEST_F(PickingTest, CornersRoundHalfAwayFromZeroAndIncludeTheFarEdges) {
  // The coordinate is divided by 32 and rounded: 47.9 gives 1.497 and corner 1, 48 gives 1.5 and
  // corner 2. Corners go up to 16, one more than cells, so 512 is valid here though it is no cell.
  // A point less than half a cell outside the map still finds a border corner.
  const struct {
    float x, y;
    std::int16_t cx, cy;
    bool valid;
  } cases[] = {{47.9f, 10, 1, 0, true}, {48.0f, 10, 2, 0, true}, {512, 512, 16, 16, true},
               {528, 40, 17, 1, false}, {-16, 40, -1, 1, false}, {-15.9f, 40, 0, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    std::int16_t cx = 99, cy = 99;
    EXPECT_EQ(zoo_view.corner_at(c.x, c.y, cx, cy), c.valid);
    EXPECT_EQ(cx, c.cx);
    EXPECT_EQ(cy, c.cy);
  }
  std::int16_t sx = 0, sy = 0, cx = 0, cy = 0;
  screen_of({100, 170, 0}, sx, sy);  // nearest corner (3, 5)
  EXPECT_TRUE(zoo_view.mouse_to_corner(sx, sy, cx, cy, true));
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(cy, 5);
}

TEST_F(PickingTest, TheRayAgainstPlanes) {
  std::int16_t sx = 0, sy = 0;
  screen_of({100, 150, 40}, sx, sy);
  Vector p;
  // The four numbers are the normal and the offset of the plane, so {0, 0, 1, -40} is z = 40.
  ASSERT_TRUE(zoo_view.pick_plane(sx, sy, PlaneEquation{0, 0, 1, -40}, p));
  EXPECT_NEAR(p.x, 100, NEAR_ENOUGH);
  EXPECT_NEAR(p.y, 150, NEAR_ENOUGH);
  EXPECT_NEAR(p.z, 40, 0.01f);
  // The planes x = const, y = const and z = const cross the ray where the general plane does.
  float x = 0, y = 0, z = 0;
  ASSERT_TRUE(zoo_view.pick_ground_plane(sx, sy, x, y, 40));
  // The limit is much tighter than NEAR_ENOUGH because both results come from the ray of one
  // pixel, so the pixel's rounding cancels out.
  EXPECT_NEAR(x, p.x, 0.01f);
  EXPECT_NEAR(y, p.y, 0.01f);
  ASSERT_TRUE(zoo_view.pick_x_plane(sx, sy, 100, y, z));
  // Overwrites p with the crossing at x = 100; the next two checks compare against this point and
  // not the one at height 40.
  ASSERT_TRUE(zoo_view.pick_plane(sx, sy, PlaneEquation{1, 0, 0, -100}, p));
  EXPECT_NEAR(y, p.y, 0.01f);
  EXPECT_NEAR(z, p.z, 0.01f);
  ASSERT_TRUE(zoo_view.pick_y_plane(sx, sy, x, 150, z));
  ASSERT_TRUE(zoo_view.pick_plane(sx, sy, PlaneEquation{0, 1, 0, -150}, p));
  EXPECT_NEAR(x, p.x, 0.01f);
  EXPECT_NEAR(z, p.z, 0.01f);
  // Beyond the far clip plane, or behind the eye, nothing is crossed.
  EXPECT_FALSE(zoo_view.pick_ground_plane(sx, sy, x, y, -100000));
  // The camera stands above the ground and looks down, so a plane at 5000 is met just by extending
  // the ray backward past the eye.
  EXPECT_FALSE(zoo_view.pick_ground_plane(sx, sy, x, y, 5000));
  EXPECT_FALSE(zoo_view.pick_plane(sx, sy, PlaneEquation{0, 0, 1, -5000}, p));
}

// A square of four vertices skinned to bone 0 on the graphics hardware.
void make_skinned_square(Model& model, float half) {
  Plane* p = square_plane(-half, -half, half, half, 0, 8);
  Sphere bounds;
  bounds.radius = half * 1.5f;
  model.create_from_plane(p, &bounds);
  auto* skin = new SoftwareSkin;
  skin->add_vertices(4);
  // In the same order as square_plane's vertices, because skin entry i deforms vertex i. With one
  // bone at full weight each corner follows bone 0 exactly.
  const float corners[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
  for (int i = 0; i < 4; ++i) {
    skin->add_bone(i, 0, {corners[i][0], corners[i][1], 0}, {0, 0, 1}, 1.0f, 1);
    skin->normalize(i);
  }
  model.content->skin = skin;
  model.content->is_static = 0;
}

TEST_F(PickingTest, AHardwareSkinnedPlaneIsTestedDeformedAndLeftAsItWas) {
  Model model;
  make_skinned_square(model, 30);
  // The clone shares the model's geometry and holds no vertices of its own. The test must deform
  // the source through the clone's bones, and leave both as they were.
  Plane copy{8, false};
  copy.clone_from(*model.content->plane, true);
  Matrix lifted = IDENTITY_MATRIX;
  // Row 3 of the matrix holds the translation, so this raises the bone by 30. The bone is
  // invalidated afterwards so that the new local matrix takes effect.
  lifted(3, 2) = 30;
  copy.get_bone(0)->local = lifted;
  copy.get_bone(0)->invalidate();
  const std::vector<std::uint8_t> source_vertices = model.content->plane->vertices;
  const std::uint32_t flags = copy.change_flags;
  const std::uint8_t changed = copy.changed;

  const Segment down{{10, 5, 100}, {10, 5, -100}};
  float t = 0;
  EXPECT_GT(ZooView::intersect_skinned_plane(copy, *model.content, t, down), 0);
  // The segment falls from 100 to -100, so height 30 is reached at (100 - 30) / 200 = 0.35. The
  // undeformed square at 0 would give 0.5.
  EXPECT_NEAR(t, 0.35f, 1e-4f) << "the square lifted 30 by its bone";
  const Segment beside{{100, 5, 100}, {100, 5, -100}};
  EXPECT_EQ(ZooView::intersect_skinned_plane(copy, *model.content, t, beside), 0);

  // Whatever geometry the test filled in for the intersection must be gone again: vertex type,
  // sharing, counts and change flags are as before, so the next drawing sees an untouched plane.
  EXPECT_EQ(copy.vertex_type, 8);
  EXPECT_EQ(copy.shares_source, 1);
  EXPECT_TRUE(copy.vertices.empty());
  EXPECT_EQ(copy.vertex_count, 0);
  EXPECT_EQ(copy.element_count, 0);
  EXPECT_TRUE(copy.elements.empty());
  EXPECT_EQ(copy.baked, 0);
  EXPECT_EQ(copy.change_flags, flags);
  EXPECT_EQ(copy.changed, changed);
  EXPECT_EQ(model.content->plane->vertices, source_vertices);

  // Without a skin there is nothing to deform and no hit.
  delete model.content->skin;
  // Cleared at once, so that neither the call below nor the model's own cleanup meets the deleted
  // skin.
  model.content->skin = nullptr;
  EXPECT_EQ(ZooView::intersect_skinned_plane(copy, *model.content, t, down), 0);
}

TEST_F(PickingTest, AHardwareSkinnedActorIsPickedWhereItsBonesPutIt) {
  Model model;
  make_skinned_square(model, 40);
  Actor* a = add_actor(ground, model, Actor::KIND_UNIT, 256, 256, true);
  // Makes sure the actor really took the hardware path; with another vertex type the rest would
  // test ordinary picking.
  ASSERT_EQ(a->plane->vertex_type, 8);
  a->set_position(256, 256, 70);
  draw_frame();
  const PickResult r = pick_at({256, 256, 70}, true);
  EXPECT_EQ(r.actor, a);
  EXPECT_NEAR(r.point.z, 70.0f, 0.01f);
  EXPECT_EQ(a->plane->vertex_type, 8);
  EXPECT_TRUE(a->plane->vertices.empty());
}

TEST_F(PickingTest, AFenceUnderTheMouseMatchesOnlyItsOwnFamily) {
  // These numbers follow the order of the rows filled in by SetUp.
  enum : std::int16_t { WOOD_4 = 1, WOOD_1, STONE_4, WOOD_POST };
  // Fence planes over cells 2..4, a hand above the ground; fences on cells 3 and 4.
  Sector* fences = add_sector(square_plane(64, 64, 160, 160, 10));
  fences->plane->kind = Plane::KIND_FENCE;
  put_item(*zoo, WOOD_4, 3, 3, 3, 3, 0);
  put_item(*zoo, WOOD_POST, 4, 4, 4, 4, 0);
  std::int16_t sx = 0, sy = 0;
  // WOOD_1 finds the WOOD_4 fence although number and letter case of the names differ, while
  // STONE_4 does not. A post is no match even when a post is asked for, and cell (2, 2) has fence
  // plane above it but no item.
  const struct {
    int cx, cy;
    std::int16_t asked;
    bool found;
  } cases[] = {{3, 3, WOOD_1, true},
               {3, 3, WOOD_4, true},
               {3, 3, STONE_4, false},
               {4, 4, WOOD_POST, false},
               {2, 2, WOOD_4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy << " type " << c.asked);
    screen_of(cell_centre(c.cx, c.cy, 10), sx, sy);
    Item* found = zoo_view.find_matching_item_under_mouse(c.asked, sx, sy);
    EXPECT_EQ(found != nullptr, c.found);
    if (found) {
      EXPECT_EQ(found->x1, c.cx);
    }
  }
  // The same square as the ground: a pointer on the foot of a fence, under
  // or between its rails, finds it too; bare ground finds none.
  fences->plane->kind = Plane::KIND_TERRAIN;
  screen_of(cell_centre(3, 3, 10), sx, sy);
  EXPECT_NE(zoo_view.find_matching_item_under_mouse(WOOD_1, sx, sy), nullptr);
  screen_of(cell_centre(2, 2, 10), sx, sy);
  EXPECT_EQ(zoo_view.find_matching_item_under_mouse(WOOD_1, sx, sy), nullptr);

  // A fence drawn as an actor is matched through its item.
  Model square;
  make_square_model(square, 20, 30);
  Item* drawn = put_item(*zoo, WOOD_4, 10, 10, 10, 10, 0);
  ActorDesc d;
  d.clear();
  d.sector = ground;
  d.model = &square;
  d.kind = Actor::KIND_ITEM;
  d.object = drawn;
  Actor* a = actor_pool.create_actor(d);
  ASSERT_NE(a, nullptr);
  // The item and its actor must point to each other: the pick gives the actor, and the search
  // needs the item behind it.
  drawn->actor = a;
  a->set_position(cell_centre(10, 10).x, cell_centre(10, 10).y, 0);
  draw_frame();
  screen_of(cell_centre(10, 10, 30), sx, sy);
  EXPECT_EQ(zoo_view.find_matching_item_under_mouse(WOOD_1, sx, sy), drawn);
  EXPECT_EQ(zoo_view.find_matching_item_under_mouse(STONE_4, sx, sy), nullptr);
  // The drawn item becomes a post, which shows that posts are refused on the way through an actor
  // as well.
  drawn->type = WOOD_POST;
  EXPECT_EQ(zoo_view.find_matching_item_under_mouse(WOOD_POST, sx, sy), nullptr);

  zoo_view.zoo_id = 0;
  // Back to a type that matched before, so the missing zoo is the one reason left for finding
  // nothing.
  drawn->type = WOOD_4;
  EXPECT_EQ(zoo_view.find_matching_item_under_mouse(WOOD_1, sx, sy), nullptr) << "no zoo on show";
}

TEST_F(PickingTest, ABridgeDocksBesideAStraightPieceOnTheSideNearerTheMouse) {
  constexpr std::int16_t BOATS = 5;
  auto* ride = put_item<ItemBoatRide>(*zoo, BOATS, 0, 0, 0, 0, 0);
  // The reference is into the ride's own track, so changing direction and shape below changes what
  // find_dock_place reads.
  BoatTrackPiece& piece = lay_track_piece(*ride, 8, 8, TRACK_SHAPE_STRAIGHT, 0);
  // With direction 0 the dock lies two cells toward low x, 8 - 2 = 6, and the mouse's y picks 7 or
  // 11. Direction 2 swaps the axes: y is 6 and the mouse's x chooses. The facing depends on the
  // direction and not on the mouse.
  const struct {
    std::uint8_t direction;
    std::int16_t shape;
    int mouse_x, mouse_y;  // cells
    bool docks;
    std::int16_t x, y;
    std::int8_t facing;
  } cases[] = {
      {0, TRACK_SHAPE_STRAIGHT, 9, 10, true, 6, 7, 2},  // nearer the piece's low-y half
      {0, TRACK_SHAPE_STRAIGHT, 9, 13, true, 6, 11, 2},
      {2, TRACK_SHAPE_STRAIGHT, 10, 9, true, 7, 6, 0},
      {2, TRACK_SHAPE_STRAIGHT, 13, 9, true, 11, 6, 0},
      {1, TRACK_SHAPE_STRAIGHT, 9, 9, false, 0, 0, 0},  // no side to dock on
      {0, TRACK_SHAPE_CURVE, 9, 9, false, 0, 0, 0},
  };
  std::int16_t sx = 0, sy = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.direction) << " at " << c.mouse_x << "," << c.mouse_y);
    piece.direction = c.direction;
    piece.shape = c.shape;
    screen_of(cell_centre(c.mouse_x, c.mouse_y), sx, sy);
    std::int16_t x = 0, y = 0;
    std::int8_t facing = 9;
    EXPECT_EQ(zoo_view.find_dock_place(8, 8, x, y, facing, sx, sy), c.docks);
    // The place and facing mean nothing after a refusal, so they are not compared.
    if (!c.docks) continue;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(facing, c.facing);
  }
  std::int16_t x = 0, y = 0;
  std::int8_t facing = 0;
  EXPECT_FALSE(zoo_view.find_dock_place(8, 0, x, y, facing, sx, sy)) << "no piece starts there";
  // A column of -1 is outside the viewport, so there is no mouse position to choose a side by,
  // although the piece itself would do.
  EXPECT_FALSE(zoo_view.find_dock_place(8, 8, x, y, facing, -1, sy)) << "nothing under the mouse";
}

TEST_F(PickingTest, TheSelectCursorShowsTheHandOverACellOfAnArea) {
  // The app and input objects outlive the fixture, and TearDown does not touch them, so their
  // values are saved here and put back at the end.
  const std::int32_t saved_ticks = app.tick_count;
  const std::int32_t saved_x = input.mouse_x, saved_y = input.mouse_y;
  app.tick_count = 10;
  zoo->cell(6, 7)->set_area_id(3);
  std::int16_t sx = 0, sy = 0;
  screen_of(cell_centre(6, 7), sx, sy);
  // update_cursor takes no coordinates and reads the pointer from the input object, so the test
  // writes it there.
  input.mouse_x = sx;
  input.mouse_y = sy;
  zoo_view.update_cursor();
  EXPECT_EQ(zoo_view.cursor_image, 2);
  screen_of(cell_centre(9, 7), sx, sy);
  input.mouse_x = sx;
  input.mouse_y = sy;
  zoo_view.update_cursor();
  // Cell (9, 7) belongs to no area, so the image must go back from the hand; it does not stick
  // from the previous call.
  EXPECT_EQ(zoo_view.cursor_image, 1);
  app.tick_count = saved_ticks;
  input.mouse_x = saved_x;
  input.mouse_y = saved_y;
}

TEST(ZooViewTransformOffset, TheOffsetTurnsWithTheObjectButIgnoresItsPosition) {
  Transform object;
  Matrix m;
  matrix_rotation_z(m, 1.5707964f);  // a quarter turn
  // Elements 12 and 13 are the x and y of the position. They are large so that adding them by
  // mistake could not pass for rounding.
  m.m[12] = 500;
  m.m[13] = 600;
  object.local = m;
  object.invalidate();
  Vector point{1, 2, 3};
  ZooView::transform_offset(object, {10, 0, 5}, point);
  EXPECT_NEAR(point.x, 1, 1e-4f);
  // Turned by a quarter, (10, 0, 5) lies along y, so x stays 1 and z becomes 3 + 5 = 8. The
  // absolute value leaves open which way the turn goes.
  EXPECT_NEAR(std::fabs(point.y - 2), 10, 1e-4f);
  EXPECT_NEAR(point.z, 8, 1e-4f);
  // A zero offset must return the point exactly, without a rounding error, hence the plain
  // comparisons.
  const Vector before = point;
  ZooView::transform_offset(object, {0, 0, 0}, point);
  EXPECT_EQ(point.x, before.x);
  EXPECT_EQ(point.y, before.y);
  EXPECT_EQ(point.z, before.z);
}

}  // namespace
