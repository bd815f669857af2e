// The campaign map's two small windows with a recording sound device: the
// introduction plays each page's title narration and then, once the source
// has stopped, the page's own, each once, and runs silently without the
// archive; it can be left only from its last page, by its finish button or
// Enter. The legend's rows sit 36 pixels higher in its short form; its
// button or Enter closes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/res_format.h"
#include "engine/render/screen_layout.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_source.h"
#include "game/screens/scenario_path_panel.h"
#include "platform/audio/fake_audio_backend.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/game_tree_suite.h"
#include "tests/support/one_entry_archive.h"
#include "tests/support/panel_click.h"
#include "tests/support/wave_image.h"

namespace {

// Each narration entry is a tone of its own length, so the queued buffer names it.
const std::vector<std::string> NARRATION_ENTRIES = {"CP_01",  "CP_02T", "CP_02",  "CP_03T", "CP_03",
                                                    "CP_04T", "CP_04",  "CP_05T", "CP_05"};
int narration_samples(std::size_t k) { return 1000 + 100 * static_cast<int>(k); }

class PathWindowsTest : public GameTreeSuite {
 protected:
  void SetUp() override {
    scripted::reset();
    saved_layout = screen_layout;
    set_display_mode(1);
    platform::set_audio_backend(&al);
    sound_device.open();
    sound_man.release();
    sound_man.init();
    ASSERT_NE(sound_man.file_source, nullptr);
    // OpenAL stops a source that never played too; the fake keeps it initial.
    al.sources.at(sound_man.file_source->id).state = platform::SourceState::stopped;
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t k = 0; k < NARRATION_ENTRIES.size(); ++k)
      entries.emplace_back(NARRATION_ENTRIES[k], tone_wave(narration_samples(k)));
    archive = root->path() / "SOUND" / "Wav_cp.res";
    const std::vector<std::uint8_t> bytes = entries_archive(LONG_NAME_ARCHIVE, entries);
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void TearDown() override {
    intro.hide();
    legend.hide();
    std::filesystem::remove(archive);
    sound_man.release();
    sound_device.close();
    platform::set_audio_backend(nullptr);
    screen_layout = saved_layout;
    scripted::reset();
  }
  // The entry queued on the narration source, by its length; "" for none.
  std::string playing() {
    const platform::FakeAudioBackend::Source& s = al.sources.at(sound_man.file_source->id);
    if (s.queue.empty()) return "";
    for (std::size_t k = 0; k < NARRATION_ENTRIES.size(); ++k)
      if (al.buffers.at(s.queue.front()).size == static_cast<std::uint32_t>(narration_samples(k) * 2))
        return NARRATION_ENTRIES[k];
    return "?";
  }
  int plays() { return al.sources.at(sound_man.file_source->id).plays; }
  void finish_narration() { al.finish(sound_man.file_source->id); }
  // One frame: drawing narrates.
  void frame() { intro.draw(); }
  void open_intro() {
    intro.show();
    intro.slide_state = 0;
    frame();
  }
  void press_enter(Panel& panel) {
    scripted::key_press(CareerIntroPanel::KEY_ENTER);
    panel.process_input(false);
    scripted::key_release();
  }

  CareerIntroPanel& intro = scenario_path_panel.introduction;
  PathLegendPanel& legend = scenario_path_panel.legend;
  platform::FakeAudioBackend al;
  ScreenLayout saved_layout;
  std::filesystem::path archive;
};

TEST_F(PathWindowsTest, EachPageNarratesItsTitleThenItselfOnce) {
  open_intro();
  EXPECT_EQ(playing(), "CP_01") << "page 0 has no title narration";
  EXPECT_EQ(plays(), 1);
  frame();
  EXPECT_EQ(plays(), 1);
  std::vector<std::string> heard = {playing()};
  for (int page = 1; page <= CareerIntroPanel::LAST_PAGE; ++page) {
    click_on(intro, intro.next_button);
    ASSERT_EQ(intro.page, page);
    frame();
    heard.push_back(playing());
    frame();
    EXPECT_EQ(playing(), heard.back()) << "the page waits for its title";
    finish_narration();
    frame();
    heard.push_back(playing());
    finish_narration();
    frame();
  }
  EXPECT_EQ(heard, NARRATION_ENTRIES);
  EXPECT_EQ(plays(), 9) << "each once";
}

TEST_F(PathWindowsTest, WithoutTheArchiveTheIntroductionRunsSilentlyWithoutRetrying) {
  std::filesystem::remove(archive);
  open_intro();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(intro.title_started, 1);
  EXPECT_EQ(intro.page_started, 1) << "marked started all the same";
  click_on(intro, intro.next_button);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(plays(), 0);
  EXPECT_EQ(intro.page, 1);
}

TEST_F(PathWindowsTest, TheIntroductionIsLeftOnlyFromItsLastPage) {
  open_intro();
  for (int page = 0; page < CareerIntroPanel::LAST_PAGE; ++page) {
    press_enter(intro);
    EXPECT_TRUE(intro.is_open()) << "Enter on page " << page;
    EXPECT_EQ(intro.finish_button.enabled, 0) << "finish under next on page " << page;
    click_on(intro, intro.next_button);
    frame();
  }
  ASSERT_EQ(intro.page, CareerIntroPanel::LAST_PAGE);
  EXPECT_EQ(intro.next_button.enabled, 0);
  click_on(intro, intro.next_button);
  EXPECT_EQ(intro.page, CareerIntroPanel::LAST_PAGE) << "no page after the last";
  press_enter(intro);
  EXPECT_FALSE(intro.is_open());
  // Reopened, it starts again at its first page; its finish button closes it too.
  open_intro();
  EXPECT_EQ(intro.page, 0);
  intro.page = CareerIntroPanel::LAST_PAGE;
  frame();
  click_on(intro, intro.finish_button);
  EXPECT_FALSE(intro.is_open());
}

TEST_F(PathWindowsTest, TheIntroductionCentresEachPageAtItsSize) {
  open_intro();
  for (std::uint8_t page = 0; page <= CareerIntroPanel::LAST_PAGE; ++page) {
    intro.page = page;
    frame();
    const CareerIntroPanel::PageSize size = CareerIntroPanel::PAGE_SIZES[page];
    EXPECT_EQ(intro.width, size.width);
    EXPECT_EQ(intro.x1, (1024 - size.width) / 2);
    EXPECT_EQ(intro.y1, (768 - size.height) / 2);
    EXPECT_EQ(intro.next_button.x1, intro.x1 + size.width / 2);
    EXPECT_EQ(intro.next_button.y1, intro.y2 - 45);
  }
}

TEST_F(PathWindowsTest, TheShortLegendsRowsSit36PixelsHigherAndItsButtonOrEnterClosesIt) {
  legend.show(0);
  EXPECT_EQ(legend.height, PathLegendPanel::FULL_HEIGHT);
  EXPECT_EQ(legend.y1, (768 - 460) / 2);
  const int full_row = legend.row_top(2) - legend.y1;
  legend.show(1);
  EXPECT_EQ(legend.height, PathLegendPanel::SHORT_HEIGHT);
  EXPECT_EQ(legend.x1, (1024 - 640) / 2);
  EXPECT_EQ(legend.home_y, (768 - 320) / 2);
  EXPECT_EQ(full_row - (legend.row_top(2) - legend.y1), 36);
  EXPECT_EQ(legend.next_button.y1, legend.y2 - 45);
  legend.slide_state = 0;
  legend.draw();
  press_enter(legend);
  EXPECT_FALSE(legend.is_open());
  legend.show(1);
  legend.slide_state = 0;
  legend.draw();
  click_on(legend, legend.next_button);
  EXPECT_FALSE(legend.is_open());
}

}  // namespace
