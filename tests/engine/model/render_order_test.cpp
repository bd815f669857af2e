// The render order on the recording fake device: items sorted and merged
// across buckets by light set, shared materials, stale items and entries
// dropped, and the pass a flush draws.
#include "engine/model/render_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "tests/engine/render/fake_render_device.h"

namespace gfx = platform::gfx;

namespace {

class RenderOrderTest : public ::testing::Test {
 protected:
  RenderOrderTest() {
    renderer.prime_state_cache();
    renderer.create_dynamic_buffers();
    view.init();
    app.frame_count = 100;
  }
  ~RenderOrderTest() override {
    order.release();
    view.release();
    renderer.release_dynamic_buffers();
    app.frame_count = 0;
  }
  gfx::FakeDevice& device() { return *fake.device; }
  // An item in `bucket` with one non-indexed draw of `primitives` points.
  void add(std::int32_t bucket, std::int32_t light_set, std::int32_t primitives, std::uint32_t alpha = 1) {
    Material m;
    m.alpha_mode = alpha;
    order.select_bucket(bucket);
    order.key().light_set = light_set;
    order.key().vertex_type = 5;
    order.key().material = order.find_material(0, m);
    order.key().primitive = 1;
    order.open_item();
    order.add_draw(vertices, 8, 0, 8, primitives, nullptr, 0);
  }
  std::vector<std::string> drawn() {
    std::vector<std::string> counts;
    for (const std::string& line : device().calls("draw_primitive"))
      counts.push_back(line.substr(line.rfind("count=") + 6));
    return counts;
  }

  FakeRenderDevice fake;
  View3D view;
  Scene scene;
  RenderOrder order;
  float vertices[8 * 6] = {};
};

TEST_F(RenderOrderTest, BucketsMergeByLightSetNumber) {
  order.begin();
  add(1, 300, 3);
  add(1, 1, 1);
  add(2, 2, 2);
  add(2, 300, 4);
  add(0, 256, 5, 2);  // transparent: not drawn in pass 1
  order.end();
  device().clear_log();
  order.flush(scene, view, 1);
  // Light set 1, 2, then 300 bucket by bucket; 256 belongs to pass 2.
  EXPECT_EQ(drawn(), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(device().calls("set_material").size(), 1u);  // one material shared by all
  device().clear_log();
  order.flush(scene, view, 2);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"5"}));
}

TEST_F(RenderOrderTest, UnusedItemsAreDroppedOnTheirFourthFrame) {
  order.begin();
  add(1, 1, 1);
  order.end();
  for (int frame = 1; frame <= 4; ++frame) {
    ++app.frame_count;
    order.begin();
    order.end();
    EXPECT_EQ(order.bucket(1)->items.size(), frame < 4 ? 1u : 0u) << frame;
    // Kept but not collected this frame: nothing is drawn.
    device().clear_log();
    order.flush(scene, view, 1);
    EXPECT_TRUE(drawn().empty());
  }
  EXPECT_EQ(order.material_entry(1), nullptr);
}

TEST_F(RenderOrderTest, PlanesSortByMaterialAndShareEqualOnes) {
  Sector sector;
  Light* light = sector.add_light();
  light->set_type(Light::DIRECTIONAL);
  std::vector<std::unique_ptr<Plane>> planes;
  for (std::uint32_t colour : {0xFF0000FFu, 0xFF00FF00u, 0xFF0000FFu}) {
    auto p = std::make_unique<Plane>(5, false);
    p->create(3, 1, 1, 1);
    p->set_triangle(0, 0, 0, 1, 2);
    p->materials[0].diffuse = colour;
    p->mark_changed(Plane::CHANGED_ALL);
    planes.push_back(std::move(p));
  }
  order.begin();
  const std::int32_t set = order.find_light_set(0, sector);
  order.key().light_set = set;
  for (auto& p : planes) p->render_ordered(order, view, 1);
  order.end();
  EXPECT_EQ(order.bucket(0)->items.size(), 2u);
  EXPECT_EQ(order.find_light_set(set, sector), set);
  device().clear_log();
  order.flush(scene, view, 1);
  std::vector<std::string> sources;
  for (const std::string& line : device().calls("set_stream_source")) sources.push_back(line);
  ASSERT_EQ(sources.size(), 3u);
  // The two planes of the first material follow each other; one material change each.
  EXPECT_EQ(device().calls("set_material").size(), 2u);
  EXPECT_NE(sources[0], sources[1]);
  const auto name = [&](const Plane& p) { return device().name_of(p.vertex_buffer.get()); };
  EXPECT_NE(sources[0].find(name(*planes[0])), std::string::npos);
  EXPECT_NE(sources[1].find(name(*planes[2])), std::string::npos);
  EXPECT_NE(sources[2].find(name(*planes[1])), std::string::npos);
  sector.remove_all_lights();
}

}  // namespace
