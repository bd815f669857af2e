// The help file's screen areas over the game screen, with the kit's own
// HELP.RES: a pointer resting on the 3-D view, bare or beside an open screen
// or dialog (the report, the question box), shows no box across the middle
// of the screen; the bars' boxes still show over the bars, but not under the
// ending, where F4 rests too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/view2d.h"
#include "game/flow/firm_array.h"
#include "game/screens/panel_registry.h"
#include "game/screens/report/report_tab.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo_array.h"
#include "platform/clock/clock.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/font_test_picture.h"

namespace {

constexpr std::uint32_t HELP_AREA_TITLE_BOX = 0xCC666666u;
constexpr std::int32_t HELP_AREA_F4 = 0x3E;

std::uint32_t help_now_ms = 0;
std::uint32_t help_fake_now() { return help_now_ms; }

class ZooViewHelpArea : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_mode = config.help_mode;
    saved_slide = Panel::slide_seconds();
    Panel::set_slide_seconds(0.0f);  // a closed screen is gone at once, whatever game an earlier test loaded
    set_display_mode(0);
    install_model_scene_hooks();
    view_2d.init();
    platform::set_clock_source(help_fake_now);
    help_now_ms = 1000;
    picture = FontTestPicture::make("TIPFONT");
    ASSERT_EQ(FontTestPicture::init(font_test, "TIPFONT"), 1);
    std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/resource/help.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // The kit writes the text with CR LF line ends, as the game reads it.
    std::string bytes;
    for (const char c : s.str()) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    help.parse_bytes(bytes.data(), bytes.size(), "HELP.RES");
    ASSERT_GT(help.end_area, help.first_area);
    config.help_mode = 1;
    cursor.height = 20;
    for (auto& b : input.button_states) b = 0;
    for (Panel* p : global_panels()) {
      open_before.push_back(p->is_open());
      p->hide();
      p->slide_state = 0;
    }
    zoo_view = ZooView{};
    // The report stands where its start-up places it, whether or not a test
    // before started it.
    place_report_tab(report_panel);
  }
  void TearDown() override {
    ending_screen.flags &= static_cast<std::uint8_t>(~Panel::OPEN);
    popup_box.close();
    const auto panels = global_panels();
    for (std::size_t i = 0; i < panels.size() && i < open_before.size(); ++i)
      if (panels[i]->is_open() != open_before[i]) open_before[i] ? panels[i]->show() : panels[i]->hide();
    input.current = CurrentEvent{};
    zoo_view = ZooView{};
    zoo_array.release_all();
    firm_array.release();
    font_test.release();
    texture_manager.release(picture);
    view_2d.release();
    set_scene_model_hooks(nullptr);
    platform::set_clock_source(nullptr);
    screen_layout = saved_layout;
    config.help_mode = saved_mode;
    Panel::set_slide_seconds(saved_slide);
    cursor.height = 0;
  }
  // Title boxes drawn when the pointer rests at (x, y) for two frames.
  int boxes_at(std::int32_t x, std::int32_t y) {
    input.mouse_x = x, input.mouse_y = y;
    int boxes = 0;
    for (int frame = 0; frame < 2; ++frame) {
      view_2d.clear_batch();
      help.screen_areas_on = zoo_view.screen_help_areas_apply();
      help.update_tooltip();
      help_now_ms += 300;
      Plane& b = *view_2d.batch();
      const auto* v = reinterpret_cast<const Vertex5*>(b.vertices.data());
      boxes = 0;
      for (int i = 0; i + 3 < b.vertex_count; i += 4) boxes += v[i].colour == HELP_AREA_TITLE_BOX;
    }
    view_2d.clear_batch();
    return boxes;
  }
  static void press_f4() {
    input.current = CurrentEvent{};
    input.current.kind = EVENT_KEY_PRESS;
    input.current.key = HELP_AREA_F4;
    input.current.character = scan_code_char(HELP_AREA_F4, 0, 0, MATCH_EVENT_CHARACTER);
    input.current.key_press_count = 1;
    zoo_view.detect();
    input.current = CurrentEvent{};
  }

  FakeRenderDevice fake;
  ScreenLayout saved_layout;
  std::uint8_t saved_mode = 0;
  float saved_slide = 0.0f;
  Texture* picture = nullptr;
  HelpText help;
  std::vector<bool> open_before;
};

TEST_F(ZooViewHelpArea, ThePointerRestingOnTheViewShowsTheZooAndTheBarsTellWhatTheyAre) {
  EXPECT_EQ(boxes_at(400, 300), 0) << "the bare view";
  EXPECT_EQ(boxes_at(400, 575), 1) << "the bottom bar";

  press_f4();
  ASSERT_TRUE(report_panel.is_open());
  report_panel.slide_state = 0;
  EXPECT_EQ(boxes_at(report_panel.x2 + 40, (report_panel.y1 + report_panel.y2) / 2), 0)
      << "beside the report";
  press_f4();
  ASSERT_FALSE(report_panel.is_open());

  popup_box.open(&font_test, "Load this zoo?", nullptr, 0, 0, 0, OPAQUE_WHITE_COLOUR);
  EXPECT_EQ(boxes_at(popup_box.x1 - 30, (popup_box.y1 + popup_box.y2) / 2), 0) << "beside the question";
  popup_box.close();
}

TEST_F(ZooViewHelpArea, UnderTheEndingNeitherTheAreasNorTheHotKeysAct) {
  ending_screen.flags |= Panel::OPEN;
  EXPECT_EQ(boxes_at(400, 575), 0);
  press_f4();
  EXPECT_FALSE(report_panel.is_open()) << "the report does not open behind the ending";
  ending_screen.flags &= static_cast<std::uint8_t>(~Panel::OPEN);
  press_f4();
  EXPECT_TRUE(report_panel.is_open());
}

}  // namespace
