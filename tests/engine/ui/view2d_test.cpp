// The 2-D overlay's batch on the recording fake: what each drawing operation
// appends (corners, texture corners, elements, materials), the frame's
// limits, and the layout scaling.
#include "engine/ui/view2d.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/app/app.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/interface_layout.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/table_image.h"

namespace gfx = platform::gfx;

namespace {

// Every row handed to read_layout needs nine fields in this order. X2 and Y2 are the last texel,
// not one past it: a piece 8 texels wide from 8 ends at 15. Four -1 values in place of the corners
// select the whole texture.
const std::string LAYOUT_HEADER =
    "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n";
constexpr Color RED{255, 0, 0, 255};

// The tests never draw to a screen. They call View2D's drawing operations and then read the Plane
// it batches into, so vertex, element and material numbers in the checks count from the last time
// the batch was emptied.
class View2DTest : public ::testing::Test {
 protected:
  // screen_layout is a global shared with other tests, so it is saved before the display mode is
  // set and put back in TearDown. The checks count on this mode: they subtract 400 and 300 as the
  // screen centre.
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);  // 800 x 600
    install_model_scene_hooks();  // the planes draw through them, as after the engine's start-up
    view.init();
  }
  void TearDown() override {
    view.release();
    layout.free();
    set_scene_model_hooks(nullptr);
    screen_layout = saved_layout;
  }
  // A loaded texture of w x h texels, found by name.
  Texture* texture(const char* name, std::uint32_t w, std::uint32_t h) {
    std::shared_ptr<gfx::DeviceTexture> t;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot stand in a function that returns one.
    EXPECT_EQ(fake.device->create_texture(w, h, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t),
              gfx::Result::Ok);
    Texture* made = texture_manager.new_texture();
    made->attach(t, Texture::KIND_2D);
    // Layout rows refer to a texture by this name, so a test creates the texture under the same
    // name as the row's TEXTURE field.
    made->set_name(name);
    return made;
  }
  // A failed ASSERT here leaves only this helper, and the calling test runs on. The loaded flag is
  // set by hand because read_table is called directly; with the flag at 0, draw_part draws
  // nothing.
  void read_layout(const std::string& rows) {
    TableImage table(LAYOUT_HEADER + rows);
    ASSERT_TRUE(layout.read_table(table.table));
    layout.loaded = 1;
  }
  Plane& batch() { return *view.batch(); }
  // Views the batch's raw vertex storage as Vertex5 records, so i counts vertices and not bytes.
  // Nothing checks i against vertex_count; tests check the count or the draw result first.
  const Vertex5& vertex(int i) { return reinterpret_cast<const Vertex5*>(batch().vertices.data())[i]; }
  // The screen rectangle a rectangle's first vertex and third vertex span.
  std::pair<float, float> size_of_rect(int first) {
    // The first and third vertices are opposite corners. As both edges lie half a pixel outside,
    // the difference is the full pixel count: pixels 100 to 107 span 99.5 to 107.5, which is 8.
    // Such halves are exact in a float, so the tests can compare sizes with plain equality.
    return {vertex(first + 2).position.x - vertex(first).position.x,
            vertex(first + 2).position.y - vertex(first).position.y};
  }

  FakeRenderDevice fake;
  ScreenLayout saved_layout;
  View2D view;
  InterfaceLayout layout;
};

TEST_F(View2DTest, RectangleEdgesLieHalfAPixelOutsideItsPixels) {
  // Both ends are inclusive, so x from 10 to 10 is a column one pixel wide, not an empty
  // rectangle.
  ASSERT_EQ(view.draw_rect(10, 20, 10, 29, RED), 1);
  ASSERT_EQ(batch().vertex_count, 4);
  // View coordinates: the screen centre (400, 300) at the origin.
  EXPECT_FLOAT_EQ(vertex(0).position.x, 10 - 400 - 0.5f);
  EXPECT_FLOAT_EQ(vertex(1).position.x, 10 - 400 + 0.5f);
  EXPECT_FLOAT_EQ(vertex(0).position.y, 20 - 300 - 0.5f);
  EXPECT_FLOAT_EQ(vertex(2).position.y, 29 - 300 + 0.5f);
  EXPECT_EQ(vertex(0).colour, 0xFFFF0000u);
  EXPECT_EQ(batch().element_count, 2);
  const std::uint16_t* e = batch().element(0);
  // Corners run top-left, top-right, bottom-right, bottom-left. The two triangles 0-3-1 and 1-3-2
  // share the diagonal from 1 to 3, and their indices lie one after the other, so six can be read
  // from the first element.
  EXPECT_EQ((std::vector<int>{e[0], e[1], e[2], e[3], e[4], e[5]}), (std::vector<int>{0, 3, 1, 1, 3, 2}));
}

TEST_F(View2DTest, ALineAddsItsEndPointFirst) {
  ASSERT_EQ(view.draw_line(0, 0, 10, 5, RED, OPAQUE_WHITE_COLOUR), 1);
  // One vertex for the end point and two for the line itself, which is why the line's colours are
  // checked at vertices 1 and 2.
  EXPECT_EQ(batch().vertex_count, 3);
  EXPECT_EQ(batch().element_count, 2);
  EXPECT_EQ(element_primitive_type(batch().elements.data(), 0), 1);  // the point
  EXPECT_EQ(element_primitive_type(batch().elements.data(), 1), 2);  // the line
  EXPECT_EQ(vertex(1).colour, 0xFFFF0000u);                          // colour 1 at the start
  EXPECT_EQ(vertex(2).colour, 0xFFFFFFFFu);
}

TEST_F(View2DTest, APrimitivePastTheElementLimitIsDroppedWholeAndTheNextFrameStartsEmpty) {
  // Leaves exactly one element free. The remainder and quotient by 800 keep the points on the
  // 800-pixel-wide screen, row after row.
  for (int i = 0; i < View2D::MAX_ELEMENTS - 1; ++i) ASSERT_EQ(view.draw_point(i % 800, i / 800, RED), 1);
  EXPECT_EQ(view.draw_rect(0, 0, 5, 5, RED), 0);  // needs two elements, one is left
  // Both counts are unchanged after the refusal, so a primitive that does not fit leaves no stray
  // vertices or half a rectangle behind, and a smaller one can still take the last place.
  EXPECT_EQ(batch().element_count, View2D::MAX_ELEMENTS - 1);
  EXPECT_EQ(batch().vertex_count, View2D::MAX_ELEMENTS - 1);
  EXPECT_EQ(view.draw_point(1, 1, RED), 1);  // the 10,922nd
  EXPECT_EQ(view.draw_point(2, 2, RED), 0);  // the 10,923rd
  EXPECT_EQ(batch().element_count, View2D::MAX_ELEMENTS);
  view.clear_batch();  // the frame's end (render empties it too: the picture tests)
  EXPECT_EQ(batch().element_count, 0);
  EXPECT_EQ(batch().vertex_count, 0);
  EXPECT_EQ(view.draw_point(2, 2, RED), 1);
}

TEST_F(View2DTest, TheVertexLimitHoldsToo) {
  // Rectangles take four vertices and two elements: 4,096 fill the vertices.
  for (int i = 0; i < View2D::MAX_VERTICES / 4; ++i) ASSERT_EQ(view.draw_rect(0, 0, 1, 1, RED), 1);
  // 4,096 rectangles use only 8,192 of the 10,922 elements, so this point is refused for want of a
  // vertex alone.
  EXPECT_EQ(view.draw_point(0, 0, RED), 0);
  EXPECT_EQ(batch().vertex_count, View2D::MAX_VERTICES);
}

// A rectangle joins the material in use when it is equal. An earlier equal material is not taken
// up again once another has come between, which keeps the elements in drawing order.
TEST_F(View2DTest, EqualRectanglesShareAMaterialAndAPlainOneBetweenAddsTwo) {
  Texture* t = texture("PANEL", 16, 16);
  View2DRect textured;
  textured.x2 = textured.y2 = 15;
  textured.texture = t;
  ASSERT_EQ(view.draw_rect(textured), 1);
  ASSERT_EQ(view.draw_rect(textured), 1);
  EXPECT_EQ(batch().material_count, 1);
  const Material& m = batch().materials[0];
  EXPECT_EQ(mode_value(m.stage_mode), 4);
  EXPECT_EQ(mode_value(m.blend_mode), 0x10000 + 2 + 0x20);  // texture colour, texture alpha
  EXPECT_EQ(m.filter_mode, 1u);
  EXPECT_EQ(m.alpha_mode, 2u);
  EXPECT_EQ(m.textures[0], t);

  view.clear_batch();
  ASSERT_EQ(view.draw_rect(textured), 1);
  ASSERT_EQ(view.draw_rect(0, 0, 3, 3, RED), 1);
  ASSERT_EQ(view.draw_rect(textured), 1);
  // The third rectangle equals the first but gets material 2, not 0.
  EXPECT_EQ(batch().material_count, 3);
  EXPECT_EQ(mode_value(batch().materials[1].blend_mode), 0x10000);
  EXPECT_EQ(batch().materials[1].textures[0], nullptr);
  // Each rectangle takes two elements: 0 and 1 are the first, 2 and 3 the plain one, 4 and 5 the
  // last.
  EXPECT_EQ(batch().element_materials[2], 1);
  EXPECT_EQ(batch().element_materials[4], 2);
}

TEST_F(View2DTest, ColourAlphaAndFilterChoicesPickTheStageModes) {
  Texture* t = texture("GLYPHS", 8, 8);
  // The colour choice sets the low four bits and the alpha choice the next four. Choices 0, 1, 2,
  // 3 and 4 become 2, 1, 0, 3 and 4, so colour 1 with alpha 2 gives 0x01 and the reverse gives
  // 0x10. The filter runs the other way round: filter 0 gives filter_mode 1, and filter 1 gives 0.
  const struct {
    int colour_op, alpha_op, filter;
    std::int32_t stage_bits;
    std::uint32_t filter_mode;
  } cases[] = {{0, 0, 0, 0x22, 1}, {1, 2, 0, 0x01, 1}, {2, 1, 1, 0x10, 0}, {3, 3, 0, 0x33, 1}, {4, 4, 1, 0x44, 0}};
  for (const auto& c : cases) {
    // Starting empty makes materials[0] the one this case produced.
    view.clear_batch();
    View2DRect r;
    r.texture = t, r.colour_op = c.colour_op, r.alpha_op = c.alpha_op, r.filter = c.filter;
    ASSERT_EQ(view.draw_rect(r), 1);
    EXPECT_EQ(mode_value(batch().materials[0].blend_mode), 0x10000 | c.stage_bits) << c.colour_op;
    EXPECT_EQ(batch().materials[0].filter_mode, c.filter_mode) << c.colour_op;
  }
}

TEST_F(View2DTest, TextureCornersFollowTheSourceAndTheTurn) {
  Texture* t = texture("ATLAS", 64, 32);
  View2DRect r;
  r.x2 = 7, r.y2 = 7, r.texture = t;
  r.src_x1 = 16, r.src_y1 = 8, r.src_x2 = 23, r.src_y2 = 15, r.rotation = 1;
  ASSERT_EQ(view.draw_rect(r), 1);
  // The source's last texel is inclusive, so its far edge is 23 + 1 = 24. The far corner is then
  // drawn in by half a texel, to 23.5 / 64 across and 15.5 / 32 down, while the near corner stays
  // on the texel's edge.
  const float u1 = 16 / 64.0f, v1 = 8 / 32.0f, u2 = 24 / 64.0f - 0.5f / 64, v2 = 16 / 32.0f - 0.5f / 32;
  // Turned by one: the top-left corner shows the source's top-right.
  EXPECT_FLOAT_EQ(vertex(0).tex.u, u2);
  EXPECT_FLOAT_EQ(vertex(0).tex.v, v1);
  EXPECT_FLOAT_EQ(vertex(1).tex.u, u2);
  EXPECT_FLOAT_EQ(vertex(1).tex.v, v2);
  EXPECT_FLOAT_EQ(vertex(3).tex.u, u1);
  EXPECT_FLOAT_EQ(vertex(3).tex.v, v1);
}

TEST_F(View2DTest, TexturesAndPartsTurnedAnOddNumberOfTimesSwapWidthAndHeight) {
  Texture* t = texture("WIDE", 8, 4);
  ASSERT_EQ(view.draw_texture(100, 100, t, OPAQUE_WHITE_COLOUR), 1);
  EXPECT_EQ(size_of_rect(0), std::make_pair(8.0f, 4.0f));
  // The four -1 values take the whole texture, and the last argument is the turn. One turn makes 8
  // x 4 into 4 x 8.
  ASSERT_EQ(view.draw_texture(100, 100, t, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 1), 1);
  EXPECT_EQ(size_of_rect(4), std::make_pair(4.0f, 8.0f));

  read_layout("Wide,WIDE,-1,-1,-1,-1,1,8,4\nLeft,WIDE,0,0,1,3,0,2,4\n");
  // The row is named "Wide"; finding it as "wide" shows that the lookup ignores case.
  ASSERT_EQ(view.draw_part(0, 0, "wide", layout), 1);  // the part's own turn
  EXPECT_EQ(size_of_rect(8), std::make_pair(4.0f, 8.0f));
  // The call's turn is added to the part's own: 1 + 1 = 2, an even number, so width and height are
  // back in place.
  ASSERT_EQ(view.draw_part(0, 0, "Wide", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 1), 1);
  EXPECT_EQ(size_of_rect(12), std::make_pair(8.0f, 4.0f));  // two turns
}

TEST_F(View2DTest, PartsDrawTheirSourceRectangleAndOnlyWithALoadedTexture) {
  texture("ATLAS", 64, 32);
  read_layout("Whole,ATLAS,-1,-1,-1,-1,0,64,32\nPiece,ATLAS,8,4,15,11,0,8,8\nGone,NOTLOADED,-1,-1,-1,-1,0,4,4\n");
  // Four -1 values: the whole texture at its size.
  ASSERT_EQ(view.draw_part(10, 10, "Whole", layout), 1);
  EXPECT_EQ(size_of_rect(0), std::make_pair(64.0f, 32.0f));
  EXPECT_FLOAT_EQ(vertex(0).tex.u, 0.0f);
  EXPECT_FLOAT_EQ(vertex(2).tex.u, 1.0f - 0.5f / 64);
  EXPECT_FLOAT_EQ(vertex(2).tex.v, 1.0f - 0.5f / 32);
  // A sub-rectangle counts from the part's corner.
  ASSERT_EQ(view.draw_part(10, 10, "Piece", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, 2, 1, 5, -1), 1);
  // Columns 2 to 5 are 4 wide. The -1 for the lower end runs to the part's last row, 7, so rows 1
  // to 7 are 7 high. In the texture this starts at 8 + 2 = 10 across and 4 + 1 = 5 down.
  EXPECT_EQ(size_of_rect(4), std::make_pair(4.0f, 7.0f));
  EXPECT_FLOAT_EQ(vertex(4).tex.u, 10 / 64.0f);
  EXPECT_FLOAT_EQ(vertex(4).tex.v, 5 / 32.0f);

  // Each refusal below must return 0 and also leave the batch as it was, which the count at the
  // end confirms.
  const int before = batch().vertex_count;
  EXPECT_EQ(view.draw_part(0, 0, "Gone", layout), 0);
  EXPECT_EQ(view.draw_part(0, 0, "Missing", layout), 0);
  EXPECT_EQ(view.draw_part(0, 0, nullptr, layout), 0);
  EXPECT_EQ(view.draw_texture(0, 0, texture_manager.new_texture(), RED), 0);  // nothing on the device
  View2DRect unloaded;
  unloaded.texture = texture_manager.new_texture();
  EXPECT_EQ(view.draw_rect(unloaded), 0);
  // "Whole" was drawn earlier in this test, so only the cleared flag can make it fail now.
  layout.loaded = 0;
  EXPECT_EQ(view.draw_part(0, 0, "Whole", layout), 0);
  EXPECT_EQ(batch().vertex_count, before);
}

// Pieces are found by the prefix and a digit, 0 to 8, row by row from the top-left, so 0 and 8 are
// opposite corners and 4 is the centre.
TEST_F(View2DTest, AFrameOfOnlyTwoCornersDrawsThemAndTheCentre) {
  texture("FRAME", 32, 32);
  // The centre counts as a piece set between the two corners, though it has no picture.
  read_layout("Box0,FRAME,0,0,7,7,0,8,8\nBox8,FRAME,24,24,31,31,0,8,8\n");
  // The result counts pieces set, not rectangles drawn: three are counted, but only the two
  // corners add vertices.
  EXPECT_EQ(view.draw_frame(100, 100, 149, 139, "Box", layout), 3);
  EXPECT_EQ(batch().vertex_count, 8);
  view.clear_batch();
  read_layout("Box0,FRAME,0,0,7,7,0,8,8\nBox4,FRAME,8,8,23,23,0,16,16\nBox8,FRAME,24,24,31,31,0,8,8\n");
  EXPECT_EQ(view.draw_frame(100, 100, 149, 139, "Box", layout), 3);
  ASSERT_EQ(batch().vertex_count, 12);
  // The centre lies between the corners' inner edges.
  EXPECT_FLOAT_EQ(vertex(4).position.x, 108 - 400 - 0.5f);
  EXPECT_FLOAT_EQ(vertex(4).position.y, 108 - 300 - 0.5f);
  // The right corner is 8 wide and ends at 149, so it starts at 142 and the centre ends at 141.
  // Downwards, 139 - 8 gives 131 in the same way.
  EXPECT_FLOAT_EQ(vertex(6).position.x, 141 - 400 + 0.5f);
  EXPECT_FLOAT_EQ(vertex(6).position.y, 131 - 300 + 0.5f);

  read_layout("F0,FRAME,-1,-1,-1,-1,0,8,8\nF1,FRAME,-1,-1,-1,-1,0,8,8\nF2,FRAME,-1,-1,-1,-1,0,8,8\n"
              "F3,FRAME,-1,-1,-1,-1,0,8,8\nF4,FRAME,-1,-1,-1,-1,0,8,8\nF5,FRAME,-1,-1,-1,-1,0,8,8\n"
              "F6,FRAME,-1,-1,-1,-1,0,8,8\nF7,FRAME,-1,-1,-1,-1,0,8,8\nF8,FRAME,-1,-1,-1,-1,0,8,8\n");
  EXPECT_EQ(view.draw_frame(0, 0, 39, 29, "F", layout), 9);
  // The frame is 16 pixels each way and the corners use 8 + 8, which leaves nothing for the other
  // five pieces.
  EXPECT_EQ(view.draw_frame(0, 0, 15, 15, "F", layout), 4);  // the edges and centre are empty
  EXPECT_EQ(view.draw_frame(0, 0, 15, 15, nullptr, layout), 0);
}

TEST_F(View2DTest, TheOutlineIsFourBandsThatDoNotOverlap) {
  ASSERT_EQ(view.draw_rect_split(10, 20, 29, 35, RED, 3), 1);
  ASSERT_EQ(batch().vertex_count, 16);
  std::set<std::pair<int, int>> covered;
  int total = 0;
  for (int band = 0; band < 4; ++band) {
    // Turns view coordinates back into inclusive pixels. A left edge at pixel 10 is stored as
    // -390.5, and adding 400.5 gives 10; a right edge at pixel 29 is stored as -370.5, and adding
    // 399.5 gives 29.
    const int x1 = int(vertex(band * 4).position.x + 400.5f), y1 = int(vertex(band * 4).position.y + 300.5f);
    const int x2 = int(vertex(band * 4 + 2).position.x + 399.5f), y2 = int(vertex(band * 4 + 2).position.y + 299.5f);
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x, ++total) covered.insert({x, y});
  }
  // The set keeps a pixel once while total counts every visit, so the two differ as soon as two
  // bands overlap.
  EXPECT_EQ(int(covered.size()), total);  // no pixel twice
  // Exactly the pixels within 3 of the edge.
  EXPECT_EQ(total, 20 * 16 - 14 * 10);
  EXPECT_TRUE(covered.count({10, 20}) && covered.count({29, 35}) && covered.count({12, 27}) && covered.count({27, 22}));
}

// Coordinates move half a pixel away from the middle of the triangle; the third corner's x, 15,
// lies midway between 10 and 20 and stays.
TEST_F(View2DTest, TrianglesGrowHalfAPixelAndTurnTheirLastTwoCorners) {
  ASSERT_EQ(view.draw_triangle(10, 10, 20, 10, 15, 20, RED, RED, RED), 1);
  EXPECT_FLOAT_EQ(vertex(0).position.x, 10 - 400 - 0.5f);
  EXPECT_FLOAT_EQ(vertex(1).position.x, 20 - 400 + 0.5f);
  EXPECT_FLOAT_EQ(vertex(2).position.x, 15 - 400);
  EXPECT_FLOAT_EQ(vertex(2).position.y, 20 - 300 + 0.5f);
  const std::uint16_t* e = batch().element(0);
  // Swapping the last two corners winds this triangle the same way round on the screen as the
  // rectangle's 0-3-1.
  EXPECT_EQ((std::vector<int>{e[0], e[1], e[2]}), (std::vector<int>{0, 2, 1}));
}

TEST_F(View2DTest, RectanglesScaleAboutTheirCentre) {
  float sx = 0, sy = 0;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  view.scale_rect_from(0, 0, 639, 479, sx, sy, x1, y1, x2, y2, 640, 480);
  EXPECT_FLOAT_EQ(sx, 1.25f);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{0, 0, 799, 599}));
  view.scale_rect_from(100, 100, 109, 109, sx, sy, x1, y1, x2, y2, 640, 480);
  // Ten pixels times 1.25 are 12.5, and 125 to 137 covers 13 whole pixels.
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{125, 125, 137, 137}));
  // Laid out for this mode: unchanged; for 1024 x 768: scaled down.
  view.scale_rect_from_base(10, 10, 19, 19, 0, x1, y1, x2, y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{10, 10, 19, 19}));
  // The fifth argument picks the mode the rectangle was laid out for: 0 is 800 x 600 and 1 is 1024
  // x 768.
  view.scale_rect_from_base(0, 0, 1023, 767, 1, x1, y1, x2, y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{0, 0, 799, 599}));
  // Position scaled, size kept.
  view.scale_rect_640(100, 100, 109, 109, sx, sy, x1, y1, x2, y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2 - x1, y2 - y1}), (std::vector<int>{126, 126, 8, 8}));
}

TEST_F(View2DTest, TrianglePointsMoveWithTheirBoxAndAFlatBoxLeavesThem) {
  float sx = 0, sy = 0;
  std::int32_t p[6] = {};
  view.scale_triangle(0, 0, 639, 0, 320, 479, sx, sy, p[0], p[1], p[2], p[3], p[4], p[5]);
  EXPECT_EQ((std::vector<int>(p, p + 6)), (std::vector<int>{0, 0, 799, 0, 400, 599}));
  // All three points have y = 50, so their box has no height. p still holds the previous results,
  // so the check also shows that the points are written out unscaled rather than left alone.
  view.scale_triangle(10, 50, 20, 50, 30, 50, sx, sy, p[0], p[1], p[2], p[3], p[4], p[5]);
  EXPECT_EQ((std::vector<int>(p, p + 6)), (std::vector<int>{10, 50, 20, 50, 30, 50}));
}

TEST_F(View2DTest, TimedPartsFadeAndSlideOnTheRealTimeClock) {
  texture("ICON", 4, 4);
  read_layout("Icon,ICON,-1,-1,-1,-1,0,4,4\n");
  // The clock is a global, so its value is kept here and put back at the end.
  const std::uint32_t saved = app.real_time_ms;
  app.real_time_ms = 1500;
  ASSERT_EQ(view.draw_part_fade_in(1000, 1000, 0, 0, "Icon", layout, RED, 0, 0, 0, -1, -1, -1, -1, 0, -1, -1,
                                   false),
            1);
  // At 1500, 500 of the 1000 milliseconds have passed: half of 255 is 127.5, cut to 127.
  EXPECT_EQ(vertex(0).colour >> 24, 127u);
  ASSERT_EQ(view.draw_part_fade_out(1000, 400, 0, 0, "Icon", layout, RED, 0, 0, 0, -1, -1, -1, -1, 0, -1, -1,
                                    false),
            1);
  // The fade of 400 milliseconds ended at 1400, so alpha stays at 0 instead of going below it. The
  // part is still added to the batch and the call still returns 1.
  EXPECT_EQ(vertex(4).colour >> 24, 0u);
  ASSERT_EQ(view.draw_part_sliding(1000, 2000, 0, 0, 100, -40, "Icon", layout, RED, 0, 0, 0, -1, -1, -1, -1, 0,
                                   -1, -1),
            1);
  // 500 of 2000 milliseconds is a quarter of the way from (0, 0) to (100, -40), which is (25,
  // -10). Vertex 8 is the third rectangle's top-left corner.
  EXPECT_FLOAT_EQ(vertex(8).position.x, 25 - 400 - 0.5f);
  EXPECT_FLOAT_EQ(vertex(8).position.y, -10 - 300 - 0.5f);
  app.real_time_ms = saved;
}

}  // namespace
