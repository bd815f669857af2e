// The 2-D overlay's batch per element: a frame of 4,096 rectangles (16,384
// vertices, 8,192 elements, the vertex limit) over four textures appended
// and rendered on the recording fake with its call log off.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/view2d.h"
#include "platform/files/path_resolver.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "platform/window/choice_box.h"
#include "platform/window/message_box.h"

namespace {

namespace gfx = platform::gfx;

std::unique_ptr<gfx::Adapter> make_fake() {
  auto a = std::make_unique<gfx::FakeAdapter>();
  a->behaviour->record_calls = false;  // measure the overlay, not the call log
  return a;
}
int default_choice(const platform::ChoiceBoxRequest& request) { return request.default_choice; }
platform::BoxAnswer no_box(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

Texture* bench_texture() {
  std::shared_ptr<gfx::DeviceTexture> t;
  if (!gfx::succeeded(renderer.device->create_texture(64, 64, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t)))
    return nullptr;
  Texture* made = texture_manager.new_texture();
  made->attach(t, Texture::KIND_2D);
  return made;
}

// Per iteration: one frame. The textures change every 16 rectangles, as
// panels of a few pictures each follow one another.
void BM_View2DFrame(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "vantarra_view2d_bench";
  std::filesystem::create_directories(root);
  platform::set_game_root(root.string());
  platform::set_choice_box_hook(&default_choice);
  platform::set_message_box_hook(&no_box);
  renderer.set_adapter_factory(&make_fake);
  if (renderer.create_adapter() && renderer.create_device()) {
    texture_manager.init();
    set_display_mode(0);
    View2D view;
    view.init();
    Texture* textures[4] = {bench_texture(), bench_texture(), bench_texture(), bench_texture()};
    constexpr int RECTANGLES = 4096;
    for (auto _ : state) {
      for (int i = 0; i < RECTANGLES; ++i) {
        View2DRect r;
        r.x1 = (i * 13) % 780, r.y1 = (i * 7) % 580, r.x2 = r.x1 + 15, r.y2 = r.y1 + 15;
        r.texture = textures[(i / 16) % 4];
        r.src_x1 = 16 * (i % 4), r.src_y1 = 0, r.src_x2 = r.src_x1 + 15, r.src_y2 = 15;
        benchmark::DoNotOptimize(view.draw_rect(r));
      }
      view.render();
    }
    state.SetItemsProcessed(state.iterations() * RECTANGLES * 2);  // elements
    view.release();
    for (Texture* t : textures) texture_manager.release(t);
    texture_manager.release_all();
  } else {
    state.SkipWithError("no fake device");
  }
  renderer.release();
  renderer.set_adapter_factory(nullptr);
  platform::set_choice_box_hook(nullptr);
  platform::set_message_box_hook(nullptr);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_View2DFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
