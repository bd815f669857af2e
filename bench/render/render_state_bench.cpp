// Material changes and draws per second through the render-state cache, on
// the recording fake with its call log off, for a scene of a few hundred materials.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/util.h"
#include "engine/render/renderer.h"
#include "platform/files/path_resolver.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "platform/window/choice_box.h"
#include "platform/window/message_box.h"

namespace {

// Filled by position in scene_materials, so a change to the field order must be made in its
// initialiser list too.
struct Material {
  std::uint8_t vertex_type;
  std::int32_t blend, texture, filter, features, face;
  std::uint32_t tint;
};

// The constant seed is set before the first draw, and a braced list evaluates left to right, so
// the random calls come in field order. Adding or reordering a field changes the scene and makes
// earlier timings incomparable.
std::vector<Material> scene_materials(int count) {
  Util random;
  random.set_seed(7);
  // The 9 and 12 passed to random() below are the lengths of these two tables and must change with
  // them.
  static const std::int32_t BLENDS[] = {0, 1, 5, 6, 11, 13, 15, 17, 0x10000 + 5 + 16 * 6};
  static const std::int32_t TEXTURES[] = {0, 1, 2, 3, 5, 8, 11, 13, 16, 17, 0x10021, 0x2000002};
  std::vector<Material> out;
  for (int i = 0; i < count; ++i)
    out.push_back({static_cast<std::uint8_t>(1 + random.random(5)), BLENDS[random.random(9)],
                   TEXTURES[random.random(12)], random.random(4), random.random(2) ? 0x80 : 0,
                   random.random(3), random.random(4) ? 0xFFFFFFFFu : 0xFF808080u});
  return out;
}

std::unique_ptr<platform::gfx::Adapter> make_fake() {
  auto a = std::make_unique<platform::gfx::FakeAdapter>();
  a->behaviour->record_calls = false;  // measure the renderer, not the call log
  return a;
}

int default_choice(const platform::ChoiceBoxRequest& request) { return request.default_choice; }
platform::BoxAnswer no_box(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

// Per iteration: one frame drawing every material in scene order, one draw each.
void BM_ApplyStateScene(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "vantarra_render_state_bench";
  std::filesystem::create_directories(root);
  platform::set_game_root(root.string());
  // Both hooks are in place before the adapter and device are created, so a box raised during
  // set-up is answered by code.
  platform::set_choice_box_hook(&default_choice);
  platform::set_message_box_hook(&no_box);
  Renderer r;
  r.set_adapter_factory(&make_fake);
  // The device is asked for only once the adapter has been created.
  if (!r.create_adapter() || !r.create_device()) {
    state.SkipWithError("no fake device");
    return;
  }
  const std::vector<Material> materials = scene_materials(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Every setter runs before apply_state and the draw comes after it, so the timing covers the
    // setters, the state change and the draw together.
    for (const Material& m : materials) {
      r.set_vertex_type(m.vertex_type);
      r.set_blend_mode(m.blend);
      r.set_texture_mode(m.texture);
      r.set_filter_mode(m.filter);
      r.set_feature_flags(m.features);
      r.set_face_mode(m.face);
      r.set_tint_colour(m.tint);
      benchmark::DoNotOptimize(r.apply_state(false));
      r.draw_primitive(4, 0, 2);
    }
  }
  // Counts materials, not frames: with the argument 300, ten iterations are 3000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(materials.size()));
  // The renderer lets go of its device while the hooks and the game root still exist.
  r.release();
  platform::set_choice_box_hook(nullptr);
  platform::set_message_box_hook(nullptr);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_ApplyStateScene)->Arg(300);

// The same scene drawn in material order: each state is set once and every
// further draw of it costs only the vertex-processing binding.
void BM_ApplyStateUnchanged(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "vantarra_render_state_bench2";
  std::filesystem::create_directories(root);
  platform::set_game_root(root.string());
  platform::set_choice_box_hook(&default_choice);
  platform::set_message_box_hook(&no_box);
  Renderer r;
  r.set_adapter_factory(&make_fake);
  if (!r.create_adapter() || !r.create_device()) {
    state.SkipWithError("no fake device");
    return;
  }
  // One untimed apply with the renderer's initial settings keeps the cost of the very first apply
  // out of the loop.
  r.apply_state(false);
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      // The same two values are set on every pass, so from the second pass on apply_state finds
      // nothing changed.
      r.set_blend_mode(0);
      r.set_texture_mode(1);
      benchmark::DoNotOptimize(r.apply_state(false));
      r.draw_primitive(4, 0, 2);
    }
  }
  // The 300 must match the bound of the inner loop.
  state.SetItemsProcessed(state.iterations() * 300);
  r.release();
  platform::set_choice_box_hook(nullptr);
  platform::set_message_box_hook(nullptr);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_ApplyStateUnchanged);

}  // namespace
