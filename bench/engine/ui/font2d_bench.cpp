// Interface text per glyph: 2,000 glyphs in three fonts (the data kit's
// pictures, loaded and scanned as at start-up) measured and drawn into the
// 2-D overlay's batch on the recording fake with its call log off.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/config.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"
#include "platform/files/path_resolver.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "platform/window/choice_box.h"
#include "platform/window/message_box.h"
#include "tools/datakit/lib/font_pictures.h"

namespace {

namespace gfx = platform::gfx;

std::unique_ptr<gfx::Adapter> make_fake() {
  auto a = std::make_unique<gfx::FakeAdapter>();
  a->behaviour->record_calls = false;
  return a;
}
int default_choice(const platform::ChoiceBoxRequest& request) { return request.default_choice; }
platform::BoxAnswer no_box(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

void write_font(const std::filesystem::path& root, const FontSpec& spec) {
  const auto bytes = datakit::font_picture(spec.name);
  std::ofstream(root / "TEXTURE" / (std::string(spec.name) + ".TGA"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Per iteration: 40 lines of 50 characters, each measured and drawn, the
// fonts taking turns line by line; then the batch is emptied.
void BM_FontGlyphs(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "vantarra_font_bench";
  std::filesystem::create_directories(root / "TEXTURE");
  platform::set_game_root(root.string());
  platform::set_choice_box_hook(&default_choice);
  platform::set_message_box_hook(&no_box);
  renderer.set_adapter_factory(&make_fake);
  const FontSpec* specs[3] = {&FONT_TABLE[1], &FONT_TABLE[5], &FONT_TABLE[7]};  // 10, 12, 12 bold outline
  if (renderer.create_adapter() && renderer.create_device()) {
    texture_manager.init();
    set_display_mode(0);
    view_2d.init();
    const std::uint8_t level = config.texture_level;
    config.texture_level = 1;  // the pictures lie in TEXTURE\, the normal level's folder
    for (const FontSpec* s : specs) {
      write_font(root, *s);
      s->font->init(s->name, s->cell_width, s->cell_height, s->cells_per_row, s->first, s->last, 1,
                    s->spacing, 0);
    }
    std::string line;  // 50 glyphs, "A" to "r"
    for (int c = 'A'; line.size() < 50; ++c) line += static_cast<char>(c);
    constexpr int LINES = 40;
    for (auto _ : state) {
      for (int i = 0; i < LINES; ++i) {
        const Font2D& font = *specs[i % 3]->font;
        benchmark::DoNotOptimize(font.text_width(line.c_str()));
        benchmark::DoNotOptimize(font.draw_text(4, 14 * i, line.c_str()));
      }
      view_2d.clear_batch();
    }
    state.SetItemsProcessed(state.iterations() * LINES * static_cast<std::int64_t>(line.size()));
    for (const FontSpec* s : specs) s->font->release();
    config.texture_level = level;
    view_2d.release();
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
BENCHMARK(BM_FontGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
