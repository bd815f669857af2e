// An animal of the data kit standing in a zoo on the OpenGL device: at the
// lowest shadow level that casts shadows its model's simple shadow darkens
// the ground under it, while the open ground beside it keeps its colour;
// with shadows off the same ground shows no shadow.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/camera_state.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "game/data/model_species_res.h"
#include "game/flow/animal_record.h"
#include "game/units/unit.h"
#include "game/units/unit_hooks.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/zoo_picture.h"

namespace {

namespace gfx = platform::gfx;

// The square of the screen around the animal that the test reads back.
constexpr int HALF = 90;

class SimpleShadowGlTest : public DataTreeGlFixture {
 protected:
  struct Frame {
    int x0 = 0, y0 = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t((y - y0) * 2 * HALF + (x - x0))]; }
  };

  // The zoo drawn at the shadow level; the square around (cx, cy) read back.
  Frame draw_at_level(std::uint8_t level, int cx, int cy) {
    config.shadow_level = level;
    zoo->apply_shadow_setting();
    for (int i = 0; i < 2; ++i) {
      texture_manager.finish_loads();
      main.render();
    }
    Frame f;
    f.x0 = cx - HALF, f.y0 = cy - HALF;
    gfx::LockedRect rect;
    const gfx::Rect square{f.x0, f.y0, f.x0 + 2 * HALF, f.y0 + 2 * HALF};
    EXPECT_EQ(renderer.back_buffer->lock(&rect, &square, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    for (int y = 0; y < 2 * HALF; ++y)
      for (int x = 0; x < 2 * HALF; ++x) {
        std::uint32_t p = 0;
        std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
        f.pixels.push_back(p & 0xFFFFFFu);
      }
    renderer.back_buffer->unlock();
    return f;
  }
};

int luma(std::uint32_t c) { return int(c >> 16 & 255) + int(c >> 8 & 255) + int(c & 255); }

bool close(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > tolerance) return false;
  return true;
}

TEST_F(SimpleShadowGlTest, AtLevelOneTheGroundUnderAnAnimalIsDarkerThanBesideIt) {
  zoo->rebuild_planes(0);
  zoo->environment.release();  // the test lights the ground itself
  light_zoo_scene(*zoo->scene, 90);
  AnimalRecord record;
  record.init(model_species_res.find(1, 'M', 'A'), -1, unit_hooks().calendar_date(), nullptr, nullptr);
  Unit* unit = zoo->add_animal(16, 16, record, false);
  ASSERT_NE(unit, nullptr);
  unit->flags |= Unit::FLAG_SHOW_AT_ONCE;
  Actor* actor = zoo_view.create_unit_actor(*unit);
  ASSERT_NE(actor, nullptr);
  actor->set_position(unit->x, unit->z, unit->y);  // where the unit stands, as before a frame
  ASSERT_NE(actor->model, nullptr);
  const Plane* body = actor->model->content->plane;
  ASSERT_NE(body->get_simple_shadow(), nullptr) << "the kit's animal names a simple shadow";
  EXPECT_EQ(body->get_simple_shadow()->material_count, 1);

  main.set_scene(zoo->scene);
  CameraState camera;
  camera.focus = {16 * 32.0f + 16, 16 * 32.0f + 16, 0};
  camera.heading = 1.5707964f;
  camera.pitch = 0.35f;
  camera.distance = 260;
  main.set_camera_state(camera);
  main.render();
  const Matrix& world = actor->world_matrix();
  const Vector feet{world.m[12], world.m[13], world.m[14]};
  std::int32_t cx = 0, cy = 0;
  ASSERT_TRUE(main.project(feet, cx, cy, nullptr));
  ASSERT_TRUE(cx > HALF && cy > HALF && cx + HALF < W && cy + HALF < H) << cx << "," << cy;

  const Frame off = draw_at_level(0, cx, cy), on = draw_at_level(1, cx, cy);
  // Open ground well beside the animal, the same at both levels.
  const std::uint32_t open = off.at(cx - HALF + 4, cy + HALF - 4);
  EXPECT_EQ(on.at(cx - HALF + 4, cy + HALF - 4), open);
  int shaded = 0, open_when_off = 0;
  for (int y = cy - HALF; y < cy + HALF; ++y)
    for (int x = cx - HALF; x < cx + HALF; ++x) {
      if (luma(on.at(x, y)) >= luma(off.at(x, y)) - 60) continue;
      ++shaded;
      open_when_off += close(off.at(x, y), open, 24) ? 1 : 0;
    }
  EXPECT_GT(shaded, 100) << "ground darkened under the animal, against the open ground " << std::hex << open;
  EXPECT_GT(open_when_off * 10, shaded * 9) << "the same ground shows no shadow at level 0";
}

}  // namespace
