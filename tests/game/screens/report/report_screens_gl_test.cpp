// The report screens on the OpenGL device in an off-screen window, drawn
// from the data kit's pictures: in a free game, F4 and the slide bring the
// report's frame to the centre with the management tab pressed and the
// goals tab greyed; the month report shows its eleven rows, light and dark,
// with the month's loss in parentheses; the finance tab's rating page shows
// stars and plus signs, its graph page the profit and income lines with the
// period list open over them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/panel.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game.h"
#include "game/flow/monthly_series.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/kit_generated.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t REPORT_SCREENS_CLEAR = 0xFF102030u;
constexpr int W = 1024, H = 768;
constexpr std::int32_t SCAN_F4 = 0x3E;

std::string kit_source(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void expect_near(std::uint32_t got, std::uint32_t want, const char* what, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), tolerance)
        << what << std::hex << ": got 0x" << got << ", want 0x" << want;
}

class ReportScreensGlTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_config = config;
    saved_slide = Panel::slide_seconds();
    saved_clock = app.real_time_ms;
    ASSERT_TRUE(gl.open("report", W, H)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    view.set_clear(true, true, REPORT_SCREENS_CLEAR);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view_2d.init();
    const struct {
      const char* texture;
      const char* generator;
      const char* table;
      InterfaceLayout* layout;
    } screens[] = {{"REPORT", "report_atlas", "sets/interfac/report.csv", &layout_report},
                   {"MONTHRPT", "month_report_atlas", "sets/interfac/monthrpt.csv", &layout_monthrpt},
                   {"COMMONIN", "common_interface_atlas", "sets/interfac/commonin.csv", &layout_common},
                   {"REPOREPO", "report_repo_atlas", "sets/interfac/reporepo.csv", &layout_reporepo}};
    for (const auto& s : screens) {
      const auto& picture = kit_generated(s.generator, {});
      root.write(std::string("TEXTURE/") + s.texture + ".TGA", std::string(picture.begin(), picture.end()));
      TableImage table(kit_source(s.table));
      ASSERT_TRUE(s.layout->read_table(table.table)) << s.table;
      s.layout->loaded = 1;
      held.push_back(texture_manager.load(s.texture, TextureManager::LOAD_2D));
      ASSERT_NE(held.back(), nullptr) << s.texture;
    }
    // The month report's figures are drawn in these two fonts.
    for (const FontSpec& f : FONT_TABLE) {
      if (f.font != &font_verdana_12_bold && f.font != &font_verdana_10_bold) continue;
      const auto& picture = kit_generated("font_picture", {f.name});
      root.write(std::string("TEXTURE/") + f.name + ".TGA", std::string(picture.begin(), picture.end()));
      ASSERT_EQ(f.font->init(f.name, f.cell_width, f.cell_height, f.cells_per_row, f.first, f.last, 1, f.spacing, 0),
                1);
    }
    texture_manager.finish_loads();
    make_zoo(8, {});
    zoo_view.zoo_id = zoo->id;
    game.scenario_number = 0;
    game.result = 0;
  }
  void TearDown() override {
    for (Panel* p : std::initializer_list<Panel*>{&report_panel, &report_goal_panel, &report_list_panel,
                                                  &report_management_panel, &report_report_panel,
                                                  &report_research_panel}) {
      p->Panel::hide();
      p->slide_state = 0;
      p->deinit();
    }
    end_of_month_report.Panel::hide();
    end_of_month_report.slide_state = 0;
    end_of_month_report.deinit();
    ZooEditFixture::TearDown();
    font_verdana_12_bold.release();
    font_verdana_10_bold.release();
    for (Texture* t : held) texture_manager.release(t);
    for (InterfaceLayout* l : {&layout_report, &layout_monthrpt, &layout_common, &layout_reporepo}) l->free();
    firm_constants = saved_firm;
    input.current = CurrentEvent{};
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    view.release();
    gl.close();
    Panel::set_slide_seconds(saved_slide);
    app.real_time_ms = saved_clock;
    config = saved_config;
    screen_layout = saved_layout;
  }
  // The panels drawn over the cleared view as the zoo view orders them.
  void frame(std::initializer_list<Panel*> panels) {
    view.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    for (Panel* p : panels) p->draw();
    renderer.device->end_scene();
    view_2d.render();
  }
  std::uint32_t seen(int x, int y) { return surface_pixel(*renderer.back_buffer, x, y) | 0xFF000000u; }
  // The first and last columns of white ink within the rectangle; -1 when none.
  std::pair<int, int> ink_columns(int x1, int y1, int x2, int y2) {
    int first = -1, last = -1;
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) {
        const std::uint32_t p = seen(x, y);
        if ((p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) > 200) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    return {first, last};
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D view;
  std::vector<Texture*> held;
  Config saved_config;
  ScreenLayout saved_layout;
  float saved_slide = 0.0f;
  std::uint32_t saved_clock = 0;
  FirmConstants saved_firm = firm_constants;
};

TEST_F(ReportScreensGlTest, F4SlidesTheReportInWithManagementPressedAndTheGoalsGreyed) {
  for (Panel* p : std::initializer_list<Panel*>{&report_panel, &report_goal_panel, &report_list_panel,
                                                &report_management_panel, &report_report_panel,
                                                &report_research_panel})
    ASSERT_EQ(static_cast<ScreenPanel*>(p)->init(), 1);
  for (Panel* p : std::initializer_list<Panel*>{&report_panel, &report_goal_panel, &report_list_panel,
                                                &report_management_panel, &report_report_panel,
                                                &report_research_panel})
    p->slide_state = 0;  // no slide left over from an earlier test
  report_panel.current_tab = ReportPanel::TAB_MANAGEMENT;  // a new game's first opening
  Panel::set_slide_seconds(0.5f);
  app.real_time_ms = 10000;
  input.current = CurrentEvent{};
  input.current.kind = EVENT_KEY_PRESS;
  input.current.key = SCAN_F4;
  input.current.character = scan_code_char(SCAN_F4, 0, 0, MATCH_EVENT_CHARACTER);
  input.current.key_press_count = 1;
  zoo_view.process_hot_keys();
  ASSERT_TRUE(report_panel.is_open());
  constexpr int X = (W - 631) / 2, Y = (H - 407) / 2;
  const auto draw = [this] {
    report_panel.process();
    frame({&report_panel, &report_goal_panel, &report_list_panel, &report_management_panel, &report_report_panel,
           &report_research_panel});
  };
  app.real_time_ms = 10250;  // half way: still below its place
  draw();
  EXPECT_GT(report_panel.y1, Y);
  app.real_time_ms = 10600;  // the slide is over
  draw();
  draw();
  ASSERT_EQ(report_panel.y1, Y);
  expect_near(seen(X - 2, Y + 200), REPORT_SCREENS_CLEAR, "left of the report");
  expect_near(seen(X, Y + 200), 0xFF7FA860u, "the panel's rim at the centred origin");
  expect_near(seen(X + 300, Y + 60), 0xFF274839u, "the panel's ground", 16);
  expect_near(seen(X + 1 + 3, Y + 103 + 3), 0xFF2B4F67u, "the management tab, pressed");
  expect_near(seen(X + 1 + 3, Y + 151 + 3), 0xFF3A6A8Au, "the list tab, up");
  expect_near(seen(X + 1 + 3, Y + 247 + 3), 0xFF808080u, "the goals tab, greyed in a free game");
  expect_near(seen(X + 1 + 3, Y + 299 + 3), 0xFF3A6A8Au, "the research tab, up");
}

TEST_F(ReportScreensGlTest, TheMonthReportShowsElevenRowsAndTheLossInParentheses) {
  ASSERT_EQ(end_of_month_report.init(), 1);
  Firm& firm = *zoo->firm();
  firm.add_income(MONEY_INCOME, 2900.0f);
  firm.add_expense(MONEY_SALARIES, 8800.0f);
  firm.end_of_month();
  const Calendar kept = calendar;
  calendar.month = 3;
  calendar.year = 2004;
  end_of_month_report.show(0);
  end_of_month_report.slide_state = 0;
  frame({&end_of_month_report});  // loads its texture
  frame({&end_of_month_report});
  calendar = kept;
  constexpr int X = (W - 604) / 2, Y = (H - 423) / 2;
  // Row r of the eleven spans y 101 + 23 r .. 119 + 23 r; its cells' frames are
  // light in the first and last rows, dark between.
  for (int r = 0; r < 11; ++r) {
    const bool light = r == 0 || r == 10;
    expect_near(seen(X + 272, Y + 101 + 23 * r + 3), light ? 0xFF3C6A50u : 0xFF1E3A2Cu, "a money cell", 16);
  }
  // The profit row's month total, white: "($5,900)" is wider than "$5,900".
  const int top = Y + 101 + 23 * 10, bottom = top + 18;
  const auto [first, last] = ink_columns(X + 420, top, X + 557, bottom);
  ASSERT_GE(first, 0) << "the loss is drawn";
  const int with = font_verdana_12_bold.text_width("($5,900)");
  const int without = font_verdana_12_bold.text_width("$5,900");
  EXPECT_GE(last - first + 1, with - 3);
  EXPECT_GT(last - first + 1, without + 2);
  const int centre = X + (419 + 558) / 2;
  EXPECT_NEAR((first + last) / 2, centre, 3) << "centred in its cell";
}

// The finance tab alone at the centre, drawn as the zoo view draws it: the
// tab, then its period list.
class FinanceTabGlTest : public ReportScreensGlTest {
 protected:
  static constexpr int X = (W - 631) / 2, Y = (H - 407) / 2;
  void SetUp() override {
    ReportScreensGlTest::SetUp();
    report_panel.zoo_index = zoo->firm()->id();
    ASSERT_EQ(report_report_panel.init(), 1);
    report_report_panel.show();
    report_report_panel.slide_state = 0;
  }
  void TearDown() override {
    report_panel.zoo_index = 0;
    ReportScreensGlTest::TearDown();
  }
  void draw_tab() {
    report_report_panel.process();
    view.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    report_report_panel.draw();
    report_report_panel.draw_overlay();
    renderer.device->end_scene();
    view_2d.render();
  }
  // Whether the colour lies on row y or the rows next to it at column x.
  bool line_near(int x, int y, std::uint32_t colour) {
    for (int dy = -1; dy <= 1; ++dy) {
      const std::uint32_t p = seen(x, y + dy);
      bool close = true;
      for (int shift = 0; shift < 24; shift += 8)
        close = close && std::abs(int((p >> shift) & 255) - int((colour >> shift) & 255)) <= 12;
      if (close) return true;
    }
    return false;
  }
};

TEST_F(FinanceTabGlTest, TheRatingPageShowsStarsAndPlusSigns) {
  // Animal happiness at 100 (five stars) weighing 2 (two plus signs).
  firm_constants = FirmConstants{};
  firm_constants.happiness_weight = 2.0f;
  firm_constants.rating_divisor_factor = 0.5f;
  zoo_view.rating_override_flags[0] |= 0x08;
  zoo_view.rating_overrides[0] = 100.0f;
  report_report_panel.select_page(ReportReportPanel::PAGE_RATING);
  draw_tab();
  draw_tab();
  constexpr std::uint32_t STAR = 0xFFF0C020u, PLUS = 0xFF40C040u;
  // The happiness row: stars from x 336, 14 apart, 3 below y 196.
  for (int k = 0; k < 5; ++k) expect_near(seen(X + 336 + 14 * k + 6, Y + 199 + 7), STAR, "a star of the row");
  EXPECT_NE(seen(X + 336 + 14 * 5 + 6, Y + 199 + 7), STAR) << "no sixth star";
  for (int k = 0; k < 2; ++k) expect_near(seen(X + 488 + 12 * k + 5, Y + 202 + 5), PLUS, "a plus sign of the weight");
  EXPECT_NE(seen(X + 488 + 12 * 2 + 5, Y + 202 + 5), PLUS) << "no third plus sign";
  // The overall rating (twice the weighted mean, held at 100): five stars from x 405.
  for (int k = 0; k < 5; ++k) expect_near(seen(X + 405 + 14 * k + 6, Y + 131 + 7), STAR, "a star of the zoo rating");
}

TEST_F(FinanceTabGlTest, TheGraphDrawsProfitAndIncomeUnderTheOpenPeriodList) {
  // Three months done: 2,000 then 1,000 and 1,000 of income, 400 of costs each.
  Firm& firm = *zoo->firm();
  const Calendar kept = calendar;
  calendar.set_date(2004, 4, 1);
  for (float income : {2000.0f, 1000.0f, 1000.0f}) {
    firm.add_income(MONEY_INCOME, income);
    firm.add_expense(MONEY_GOODS_COST, 400.0f);
    firm.end_of_month();
  }
  calendar.set_current_date(2004, 7, 1);
  report_report_panel.select_page(ReportReportPanel::PAGE_GRAPH);
  ASSERT_EQ(report_report_panel.period, ReportReportPanel::PERIOD_ALL);
  report_report_panel.period_list_open = 1;
  input.mouse_x = X + 450;  // over the list's first row
  input.mouse_y = Y + 128;
  draw_tab();
  draw_tab();
  calendar = kept;
  // Slots 116 to 118 across the plot: the last two months at x 337 to 505.
  // Income on its range 0..2,000 at y 272 - 140 x 1,000 / 2,000; profit on
  // its own 0..1,600 at 272 - 140 x 600 / 1,600.
  EXPECT_TRUE(line_near(X + 420, Y + 202, 0xFFC81B1Du)) << "the income line";
  EXPECT_TRUE(line_near(X + 420, Y + 220, 0xFFF8FC33u)) << "the profit line";
  EXPECT_FALSE(line_near(X + 420, Y + 240, 0xFFF8FC33u)) << "nothing below it";
  // The list: two rows from y 118, its frame down to 164, the row under the
  // mouse filled, nothing of it further down.
  expect_near(seen(X + 370, Y + 122), 0xFFFCE62Au, "the row under the mouse");
  expect_near(seen(X + 450, Y + 163), 0xFF7FA860u, "the list frame's lower rim");
  EXPECT_NE(seen(X + 450, Y + 175) & 0xFFFFFFu, 0x7FA860u) << "no third row";
}

}  // namespace
