// The modes' marks on the ground, read back from the scene's own plane: cell
// outlines in any corner order and clamped to the map, all inner edges on
// request, the plane's limits, circles at the map's border, the fading disc,
// track curves, and the materials the marks share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_train_station.h"
#include "game/objects/path_segment.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr Color GREEN{0, 255, 0, 255};
constexpr Color RED{255, 0, 0, 255};

using Point = std::tuple<float, float, float>;
using Line = std::pair<Point, Point>;

// The scene, view and zoo are made afresh for each test, while zoo_view, zoo_array, firm_array and
// train_track_settings are globals. SetUp therefore points the globals at the fixture's members
// and TearDown undoes this before those members die.
class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    zoo = zoo_array.add_zoo(nullptr, 1, 8, 8, false);
    ASSERT_NE(zoo, nullptr);
    // An 8 by 8 cell map has 9 by 9 corners, hence the inclusive bounds. As x stays below 10, x +
    // 10 * y is unique: corner (3, 4) stands at 43 and corner (4, 3) at 34, so a mark that takes
    // the wrong corner's height shows up.
    for (int y = 0; y <= 8; ++y)
      for (int x = 0; x <= 8; ++x) zoo->corner(x, y)->z = float(x + 10 * y);  // each corner told apart
    view.set_scene(&scene);
    zoo_view = ZooView{};
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    saved_track = train_track_settings;
  }
  void TearDown() override {
    // The global goes back to its defaults first, so that it keeps no pointer to the view, which
    // is destroyed along with the fixture.
    zoo_view = ZooView{};
    view.set_scene(nullptr);
    zoo_array.release_all();
    firm_array.release();
    train_track_settings = saved_track;
  }
  // The terrain plane does not exist until a mark has been drawn, so call this, and the readers
  // built on it, after a successful draw.
  Plane& plane() { return *scene.terrain_plane(); }
  // Reads the raw vertex bytes as Vertex5, the layout the marks use. The index is not checked
  // against the vertex count.
  const Vertex5& vertex(int i) {
    std::uint32_t size = 0;
    return reinterpret_cast<const Vertex5*>(plane().get_vertices(&size))[i];
  }
  Point point(int i) {
    const Vertex5& v = vertex(i);
    return {v.position.x, v.position.y, v.position.z};
  }
  // The lines of the plane, each with its ends in order.
  std::set<Line> lines() {
    // A set drops repeated edges, so the sizes tested below count distinct lines, however many
    // times one was drawn.
    std::set<Line> out;
    for (int e = 0; e < plane().element_count; ++e) {
      const std::uint16_t* idx = plane().element(e);
      // A line element leaves its third index at NO_INDEX. Triangles of discs and quads use all
      // three and are skipped here.
      if (idx[2] != Plane::NO_INDEX) continue;
      // minmax returns references to the two temporary points. They are copied into a Line before
      // the statement ends, which is why the result must not be kept in an auto variable. The same
      // holds for the lookups in the tests.
      out.insert(std::minmax(point(idx[0]), point(idx[1])));
    }
    return out;
  }
  // Clears what earlier calls drew, so the result holds this outline alone. The null check serves
  // a test's first call, when no plane exists yet. The set is returned by value and survives the
  // next clear.
  std::set<Line> outline(int x1, int y1, int x2, int y2, bool all_edges) {
    if (scene.terrain_plane()) plane().clear();
    EXPECT_TRUE(zoo_view.draw_area_outline(x1, y1, x2, y2, GREEN, all_edges));
    return lines();
  }
  // Three above the corner: one for the ground, two for the line.
  Point corner_mark(int x, int y) { return {x * 32.0f, y * 32.0f, float(x + 10 * y) + 3.0f}; }

  Zoo* zoo = nullptr;
  Scene scene;
  View3D view;
  TrainTrackSettings saved_track;
};

TEST_F(Overlay, AnOutlineIsTheSameInAnyCornerOrderAndClampedToTheMap) {
  ASSERT_TRUE(zoo_view.draw_area_outline(2, 3, 4, 5, GREEN, false));
  const std::set<Line> drawn = lines();
  EXPECT_EQ(drawn.size(), 12u);  // 3 x 3 cells: three edges a side
  EXPECT_TRUE(drawn.count(std::minmax(corner_mark(2, 3), corner_mark(3, 3))));
  // Cells 2 to 4 by 3 to 5 are bounded by corners 2 to 5 by 3 to 6, so the far side runs along x =
  // 5, one past the last cell.
  EXPECT_TRUE(drawn.count(std::minmax(corner_mark(5, 5), corner_mark(5, 6))));
  EXPECT_FALSE(drawn.count(std::minmax(corner_mark(3, 4), corner_mark(4, 4)))) << "no inner edge";
  EXPECT_EQ(outline(4, 5, 2, 3, false), drawn);
  EXPECT_EQ(outline(4, 3, 2, 5, false), drawn);
  // Cells run from 0 to 7 here: -3 is pulled up to 0 and 12 down to 7, while the 6 and the 2
  // inside the map stay.
  EXPECT_EQ(outline(-3, 6, 2, 12, false), outline(0, 6, 2, 7, false));
  EXPECT_EQ(vertex(0).colour, GREEN.to_argb());
}

TEST_F(Overlay, AllEdgesDrawsEveryInnerEdge) {
  const std::set<Line> grid = outline(2, 3, 4, 5, true);
  // Three cells across need four grid lines, each of three edges: 12 edges one way and 12 the
  // other.
  EXPECT_EQ(grid.size(), 24u);  // 3 x 4 edges each way
  EXPECT_TRUE(grid.count(std::minmax(corner_mark(3, 4), corner_mark(4, 4))));
  EXPECT_TRUE(grid.count(std::minmax(corner_mark(4, 4), corner_mark(4, 5))));
}

TEST_F(Overlay, ACornerOutlineSquaresTheCornersAndSkipsSidesOffTheGrid) {
  // The square round corner (1, 1) reaches half a cell to each side, from 16 to 48. Each side is
  // level and takes one corner's height: the two low sides that of corner (1, 1), 11, the side at
  // x = 48 that of corner (2, 1), 12, and the side at y = 48 that of corner (1, 2), 21.
  ASSERT_TRUE(zoo_view.draw_corner_area_outline(1, 1, 1, 1, GREEN));
  const float z = 11.0f + 3.0f;  // corner (1, 1) for every side of its square
  const std::set<Line> expected = {std::minmax(Point{16, 48, 21.0f + 3}, Point{48, 48, 21.0f + 3}),
                                   std::minmax(Point{48, 16, 12.0f + 3}, Point{48, 48, 12.0f + 3}),
                                   std::minmax(Point{16, 16, z}, Point{48, 16, z}),
                                   std::minmax(Point{16, 16, z}, Point{16, 48, z})};
  EXPECT_EQ(lines(), expected);
  plane().clear();
  ASSERT_TRUE(zoo_view.draw_corner_area_outline(12, 12, 8, 8, GREEN));  // clamped to the last corner
  // The two high sides would need the heights of corners numbered 9, which a grid ending at 8
  // lacks, so two sides remain.
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(Overlay, AFullPlaneRefusesFurtherMarksWithoutGoingPastItsLimits) {
  // Draws the whole grid again and again until it is refused. The bound of 1000 ends the test if
  // the plane should never report itself full.
  int outlines = 0;
  while (zoo_view.draw_area_outline(0, 0, 7, 7, GREEN, true)) ASSERT_LT(++outlines, 1000);
  EXPECT_LE(plane().vertex_count, ZooView::OVERLAY_VERTICES);
  EXPECT_LE(plane().element_count, ZooView::OVERLAY_PRIMITIVES);
  // One full grid is 8 * 9 * 2 = 144 edges of two vertices each. The plane must therefore have
  // been filled to within less than one grid of its vertex limit.
  EXPECT_GT(plane().vertex_count, ZooView::OVERLAY_VERTICES - 2 * 144);
  const int before = plane().element_count;
  EXPECT_FALSE(zoo_view.add_overlay_line({0, 0, 0}, {32, 0, 0}, RED));
  EXPECT_FALSE(zoo_view.draw_ground_disc(128, 128, 64, RED));
  EXPECT_FALSE(zoo_view.draw_ground_quad(0, 0, 64, 64, RED, nullptr, -1, -1, -1, -1));
  // A refused mark must leave nothing half drawn behind: the element count is the same after all
  // three refusals.
  EXPECT_EQ(plane().element_count, before);
}

TEST_F(Overlay, WithoutAZooOrASceneNothingIsDrawn) {
  zoo_view.zoo_id = 0;
  EXPECT_FALSE(zoo_view.draw_area_outline(0, 0, 1, 1, GREEN, false));
  EXPECT_FALSE(zoo_view.add_overlay_line({0, 0, 0}, {32, 0, 0}, GREEN));
  zoo_view.zoo_id = zoo->id;
  zoo_view.view = nullptr;
  EXPECT_FALSE(zoo_view.draw_ground_disc(64, 64, 32, GREEN));
  // The refusals come before the plane is made, so the scene still has none.
  EXPECT_EQ(scene.terrain_plane(), nullptr);
}

TEST_F(Overlay, ACircleCrossingTheBorderLeavesOutTheSegmentsOffTheMap) {
  // Level ground puts every point of the circle at the line height of 3, so a height check works
  // for points between corners too.
  for (int y = 0; y <= 8; ++y)
    for (int x = 0; x <= 8; ++x) zoo->corner(x, y)->z = 0.0f;
  // The circle reaches from x = -40 to x = 80, so its low-x part lies off the map. Segments there
  // are left out whole, not cut at the border: each remaining end is still 60 from the centre.
  ASSERT_TRUE(zoo_view.draw_ground_circle(20.0f, 128.0f, 60.0f, RED, 16));
  const std::set<Line> drawn = lines();
  EXPECT_GT(drawn.size(), 4u);
  EXPECT_LT(drawn.size(), 16u);
  for (const Line& l : drawn)
    for (const Point& p : {l.first, l.second}) {
      EXPECT_GE(std::get<0>(p), 0.0f);
      EXPECT_NEAR(std::get<2>(p), 3.0f, 1e-4f);
      EXPECT_NEAR(std::hypot(std::get<0>(p) - 20.0f, std::get<1>(p) - 128.0f), 60.0f, 1e-3f);
    }
  // A circle wholly on the map is closed.
  plane().clear();
  ASSERT_TRUE(zoo_view.draw_ground_circle(128.0f, 128.0f, 60.0f, RED, 16));
  // Sixteen distinct lines include the one joining the last point to the first; without it there
  // would be 15.
  EXPECT_EQ(lines().size(), 16u);
}

TEST_F(Overlay, TheDiscFadesToNothingBeyondItsRadius) {
  ASSERT_TRUE(zoo_view.draw_ground_disc(4 * 32.0f, 4 * 32.0f, 40.0f, RED));
  // Cells 3 to 5 each way: four corners and two triangles a cell.
  EXPECT_EQ(plane().vertex_count, 36);
  EXPECT_EQ(plane().element_count, 18);
  int inside = 0, clear = 0;
  for (int i = 0; i < plane().vertex_count; ++i) {
    const Vertex5& v = vertex(i);
    const float d = std::hypot(v.position.x - 128.0f, v.position.y - 128.0f);
    const int alpha = int(v.colour >> 24);
    // The alpha is set per corner: one 32 away from the centre keeps 255, and one a cell away both
    // ways, about 45.3, gets 0. The fade between them comes from interpolation, and the colour
    // itself stays the same so that the edge does not darken.
    EXPECT_EQ(alpha, d > 40.0f ? 0 : 255) << v.position.x << "," << v.position.y;
    (alpha != 0 ? inside : clear) += 1;
    EXPECT_EQ(v.colour & 0xFFFFFF, RED.to_argb() & 0xFFFFFF);
  }
  EXPECT_GT(inside, 0);
  EXPECT_GT(clear, 0);
  // Every triangle is one of its cell's two halves: cell (3, 3) is even.
  const std::uint16_t* first = plane().element(0);
  // Compared as sets, so the order of the three corners within the triangle is left open.
  EXPECT_EQ(std::set<int>({first[0], first[1], first[2]}), std::set<int>({0, 1, 3}));
}

TEST_F(Overlay, TrackCurvesTakeTenPartsOrOneForEachTrackMeasure) {
  LineSegment straight;
  straight.init({0, 0, 0}, {5760, 0, 0});
  straight.set_length(5760.0f);
  train_track_settings.track_width = 24.0f;
  train_track_settings.track_width_per_height = 2.0f;
  train_track_settings.track_units = 4;
  ASSERT_TRUE(zoo_view.draw_track_curve(straight, GREEN));
  EXPECT_EQ(plane().element_count, 30);  // 5760 / 24 / 2 / 4
  // Each measure is a divisor of the number of parts. The two are set to zero one at a time,
  // through member pointers, and put back, so each shows by itself that the count falls back to
  // ten.
  for (const auto& zero : {&TrainTrackSettings::track_width, &TrainTrackSettings::track_width_per_height}) {
    plane().clear();
    TrainTrackSettings& s = train_track_settings;
    const float kept = s.*zero;
    s.*zero = 0.0f;
    ASSERT_TRUE(zoo_view.draw_track_curve(straight, GREEN));
    EXPECT_EQ(plane().element_count, 10);
    s.*zero = kept;
  }
  plane().clear();
  train_track_settings.track_units = 0;
  ASSERT_TRUE(zoo_view.draw_track_curve(straight, GREEN));
  EXPECT_EQ(plane().element_count, 10);
  // Ten parts of two vertices each make vertices 0 to 19, so the last one must lie at the curve's
  // end.
  EXPECT_FLOAT_EQ(vertex(19).position.x, 5760.0f);
}

TEST_F(Overlay, MarksShareOneSeeThroughMaterialUntilTheKindChanges) {
  ASSERT_TRUE(zoo_view.draw_area_outline(1, 1, 2, 2, GREEN, false));
  // A different colour does not need a new material, because the colour is stored in the vertices.
  ASSERT_TRUE(zoo_view.add_overlay_line({0, 0, 0}, {32, 0, 0}, RED));
  EXPECT_EQ(plane().material_count, 1);
  ASSERT_TRUE(zoo_view.draw_ground_disc(64, 64, 32, RED));
  ASSERT_TRUE(zoo_view.draw_ground_quad(0, 0, 64, 64, RED, nullptr, -1, -1, -1, -1));
  ASSERT_EQ(plane().material_count, 2);
  EXPECT_EQ(mode_value(plane().materials[0].stage_mode), 6);
  EXPECT_EQ(mode_value(plane().materials[1].stage_mode), 6);
  EXPECT_EQ(plane().materials[1].side_mode, 2u) << "surfaces are seen from both sides";
  // The quad lies five above the corner under each of its points.
  const int last = plane().vertex_count - 1;
  EXPECT_FLOAT_EQ(vertex(last).position.z, float(2 + 10 * 2) + 5.0f);
  EXPECT_FLOAT_EQ(vertex(last).tex.u, 1.0f);
}

}  // namespace
