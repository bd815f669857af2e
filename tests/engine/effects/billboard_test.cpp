// Billboards and the text-entry reader.
#include "engine/effects/billboard.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/effects/particle_quad_vertex.h"
#include "engine/effects/text_entry_file.h"
#include "engine/model/plane.h"
#include "engine/render/matrix_math.h"
#include "engine/render/view3d.h"

namespace {

class BillboardTest : public ::testing::Test {
 protected:
  BillboardTest() {
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
    move_camera({0, 0, 0});
  }
  // The camera 100 units behind `focus` on -x.
  void move_camera(const Vector& focus) {
    CameraState state;
    state.distance = 100;
    state.focus = focus;
    view.set_camera_state(state);
  }
  // Reads the position back from the plane's local matrix, so the tests check what update leaves
  // on the plane and not the settings.
  Vector placed_at() {
    Vector p;
    matrix_get_translation(p, billboard.get_plane()->get_transform()->local);
    return p;
  }

  View3D view;
  Billboard billboard;
};

TEST_F(BillboardTest, FollowingInXAndYKeepsAFixedOffsetFromTheCamera) {
  Billboard::Settings s;
  s.position = {10, 20, 30};
  s.width = 4;
  s.height = 2;
  // Only x and y follow. Following keeps the starting offset: with the focus at (50, -70, 0) the
  // eye is at (-50, -70, 0) and the plane at (-40, -50, 30).
  s.follow[0] = 1;
  s.follow[1] = 1;
  billboard.create(s);
  // The last focus also moves in z, which shows that the height ignores the camera when z does not
  // follow.
  for (const Vector focus : {Vector{0, 0, 0}, Vector{50, -70, 0}, Vector{-5, 8, 40}}) {
    move_camera(focus);
    billboard.update(view);
    const Vector eye{focus.x - 100, focus.y, focus.z};
    const Vector p = placed_at();
    EXPECT_FLOAT_EQ(p.x - eye.x, 10.0f);
    EXPECT_FLOAT_EQ(p.y - eye.y, 20.0f);
    EXPECT_FLOAT_EQ(p.z, 30.0f);  // the height stays
  }
}

TEST_F(BillboardTest, CreateOnceColourEverywhereAndUprightTurnsTowardTheCamera) {
  Billboard::Settings s;
  s.width = 4;
  s.height = 2;
  s.mode = Billboard::UPRIGHT;
  s.colour = Color{10, 20, 30, 40};
  s.pass = 2;
  billboard.create(s);
  Plane* plane = billboard.get_plane();
  Billboard::Settings other = s;
  // Only the pass differs, so alpha_mode, still 2 below, tells whether the second create was
  // ignored.
  other.pass = 1;
  billboard.create(other);  // changes nothing
  EXPECT_EQ(billboard.width(), 4.0f);
  EXPECT_EQ(billboard.height(), 2.0f);
  EXPECT_EQ(billboard.get_plane(), plane);
  EXPECT_EQ(plane->materials[0].alpha_mode, 2u);
  EXPECT_EQ(plane->kind, Plane::KIND_BILLBOARD);

  billboard.set_color(Color{1, 2, 3, 4});
  std::uint32_t stride = 0;
  // The colour is stored in each of the four corners, so one that was missed would show up here.
  for (int i = 0; i < 4; ++i) {
    const ParticleQuadVertex v = read_quad_vertex(plane->get_vertices(&stride), i);
    EXPECT_EQ(v.colour[0], 3);  // device order: blue first
    EXPECT_EQ(v.colour[2], 1);
  }
  EXPECT_EQ(billboard.color().a, 4);

  // The camera at (-100, 0, 0): yaw pi, width along the local y axis.
  billboard.update(view);
  const Matrix& m = plane->get_transform()->local;
  EXPECT_NEAR(m.m[0], -1.0f, 1e-5f);
  // The width is scaled into the rotation: 4 * cos(pi) = -4. The height of 2 in m[10] is
  // unaffected, as the turn is about the vertical axis.
  EXPECT_NEAR(m.m[5], -4.0f, 1e-5f);
  EXPECT_NEAR(m.m[10], 2.0f, 1e-5f);
  billboard.release(false);
}

TEST(TextEntryFile, HeadersTextsAndTheEntryLimit) {
  TextEntryFile file;
  // An m or M in the header announces two texts, and a tilde ends each text. Line ends may be a
  // line feed alone or come with a carriage return.
  file.parse("[7m]\nFirst\nline~\nSecond~\n\n[7M]\nA~B~\n[12]\r\nOnly one~\n");
  ASSERT_EQ(file.count(), 3);
  const TextEntryFile::Entry* e = file.entry(1);
  EXPECT_EQ(e->id, 7);
  EXPECT_EQ(e->two_texts, 1);
  // Built from pointer and length, since the length marks where the text stops. The line feed
  // inside is kept, the one after the header is not.
  EXPECT_EQ(std::string(e->text[0], std::size_t(e->length[0])), "First\nline");
  EXPECT_EQ(std::string(e->text[1], std::size_t(e->length[1])), "Second");
  EXPECT_EQ(file.entry(2)->two_texts, 1);
  EXPECT_EQ(file.entry(3)->two_texts, 0);
  EXPECT_EQ(std::string(file.entry(3)->text[0], std::size_t(file.entry(3)->length[0])), "Only one");
  // Two entries have the id 7, and the search gives the first. The brackets are part of the key,
  // so a bare 12 finds nothing.
  EXPECT_EQ(file.find("[7]"), 1);
  EXPECT_EQ(file.find("[12]"), 3);
  EXPECT_EQ(file.find("12"), 0);
  EXPECT_EQ(file.find("[99]"), 0);
  // Entries count from 1, and a number past the count gives null.
  EXPECT_EQ(file.entry(4), nullptr);

  std::string many;
  for (int i = 1; i <= 105; ++i) many += "[" + std::to_string(i) + "]\nText~\n";
  // Parsing again replaces the earlier entries. Of the 105 offered, 100 are kept and 5 counted as
  // refused, with [101] the first of those.
  file.parse(many);
  EXPECT_EQ(file.count(), TextEntryFile::MAX_ENTRIES);
  EXPECT_EQ(file.refused, 5);
  EXPECT_EQ(file.find("[101]"), 0);
}

}  // namespace
