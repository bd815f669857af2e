// The staff panel as the player sees it, on the OpenGL device in an
// off-screen window, from the data kit's whole tree: the list of three
// keepers and two vets shows two headers and five striped rows; a keeper's
// skills page its four striped skill rows with bars as long as the skills;
// a vet's research page its rows of active projects with icons and bars
// that stop at full; the work page's drop-down lit under the mouse; the
// exhibit page's rows with one keeper icon per keeper up to three; the job
// description of a zoo keeper with the keeper's picture at work.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/model_hooks.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/human_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/game_start.h"
#include "game/flow/group_array.h"
#include "game/objects/item_res.h"
#include "game/people/staff_kinds.h"
#include "game/screens/people/staff_info_panel.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/portrait_pixels.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

// The list's pictures as the kit paints them: header, dark and light stripes.
constexpr std::uint32_t STAFF_HEADER = 0x806020u, STAFF_DARK = 0x1E3A2Cu, STAFF_LIGHT = 0x3C6A50u;

bool close_to(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class StaffPanelGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    saved_real_time = app.real_time_ms;
    scripted::reset();
    scripted::move(1000, 700);
    view_2d.init();
    init_fonts();
    load_text_tables();
  }
  void TearDown() override {
    staff_panel.hide();
    staff_info_panel.Panel::hide();
    staff_info_panel.slide_state = 0;
    free_text_tables();
    release_fonts();
    view_2d.release();
    unit_array.release_all();
    app.real_time_ms = saved_real_time;
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  // The person view of the member on a page, drawn twice (the textures
  // are in from the second frame).
  void show_page(UnitStaff& person, std::uint8_t page) {
    staff_panel.show_person(person);
    staff_panel.slide_state = 0;
    staff_panel.page = page;
    if (page == StaffPanel::WORK) staff_panel.rebuild_work_options();
    if (page == StaffPanel::EXHIBITS) staff_panel.rebuild_exhibit_rows();
    frame();
    frame();
  }
  // The pixel at (dx, dy) from the panel's corner.
  std::uint32_t at(int dx, int dy) { return back_buffer_rgb(staff_panel.x1 + dx, staff_panel.y1 + dy); }
  UnitStaff* hire(std::int16_t kind) {
    Unit* u = zoo->add_staff(2 + static_cast<int>(zoo->staff_count()), 3, 'M', kind, nullptr);
    return u ? u->as_staff() : nullptr;
  }
  // The screen cleared, then the panel drawn over it.
  void frame() {
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(staff_panel.draw(), 1);
    view_2d.render();
    view_2d.clear_batch();
  }
  std::uint32_t saved_real_time = 0;
};

TEST_F(StaffPanelGlTest, ThreeKeepersAndTwoVetsShowTwoHeadersAndFiveStripedRows) {
  for (int i = 0; i < 3; ++i) hire(PERSON_ZOO_KEEPER);
  for (int i = 0; i < 2; ++i) hire(PERSON_VETERINARIAN);
  staff_panel.show();
  staff_panel.slide_state = 0;
  frame();
  frame();  // the textures are in from the second frame
  const int x = staff_panel.x1 + 34;
  const auto line = [&](int l) { return back_buffer_rgb(x, staff_panel.y1 + 84 + 20 * l + 1); };
  const std::uint32_t expected[] = {STAFF_HEADER, STAFF_DARK, STAFF_LIGHT, STAFF_DARK,
                                    STAFF_HEADER, STAFF_DARK, STAFF_LIGHT};
  for (int l = 0; l < 7; ++l) EXPECT_TRUE(close_to(line(l), expected[l])) << "line " << l << ": " << std::hex << line(l);
  for (std::uint32_t c : {STAFF_HEADER, STAFF_DARK, STAFF_LIGHT})
    EXPECT_FALSE(close_to(line(7), c)) << "nothing past the last row";
}

TEST_F(StaffPanelGlTest, TheKeepersPortraitShowsHeadAboveShoulders) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  ASSERT_NE(keeper, nullptr);
  app.real_time_ms = 10000;  // the portrait's idle is posed by the real clock
  staff_panel.show_person(*keeper);
  staff_panel.slide_state = 0;
  ASSERT_NE(staff_panel.portrait.model, nullptr);
  frame();
  frame();  // the panel alone: what the portrait's rectangle shows without it
  constexpr int PW = StaffPanel::PORTRAIT_X2 - StaffPanel::PORTRAIT_X1 + 1;
  constexpr int PH = StaffPanel::PORTRAIT_Y2 - StaffPanel::PORTRAIT_Y1 + 1;
  const auto read = [&] {
    return PortraitPixels(staff_panel.x1 + StaffPanel::PORTRAIT_X1, staff_panel.y1 + StaffPanel::PORTRAIT_Y1, PW, PH);
  };
  const PortraitPixels without = read();
  staff_panel.render_preview();
  const PortraitPixels first = read();
  expect_head_above_shoulders(first, without);
  // The idle turns the head: 300 ms later the portrait has moved.
  app.real_time_ms += 300;
  frame();
  staff_panel.render_preview();
  EXPECT_GT(read().changed(first, 0, PH - 1), 40) << "the idle moves the head";
}

// The kit's page pictures: skill and research row stripes, the value bar,
// the disease icon, the exhibit frames' insides and the keeper icon.
constexpr std::uint32_t STAFF_SKILL_DARK = 0x1E3A2Cu, STAFF_SKILL_LIGHT = 0x3C6A50u, POWER = 0x40C040u;
constexpr std::uint32_t RESEARCH_DARK = 0x24406Au, RESEARCH_LIGHT = 0x3A5E8Cu, MEDICAL = 0xC04040u;
constexpr std::uint32_t KEEPER_ICON = 0x3A8A3Au, LIT_ROW = 0xFCE62Au;

TEST_F(StaffPanelGlTest, AKeepersSkillsShowInFourStripedRowsWithBarsAsLongAsTheSkills) {
  UnitZooKeeper* keeper = hire(PERSON_ZOO_KEEPER)->as_zoo_keeper();
  keeper->diligence = 50.0f;
  keeper->subdue = 100.0f;
  keeper->care = 0.0f;
  keeper->feeding = 250.0f;  // shown as 100
  keeper->curing = 50.0f;
  show_page(*keeper, StaffPanel::SKILLS);
  // Diligence 50: half of the 69 pixels.
  EXPECT_TRUE(close_to(at(60, 295), POWER)) << std::hex << at(60, 295);
  EXPECT_FALSE(close_to(at(110, 295), POWER)) << std::hex << at(110, 295);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(close_to(at(188, 344 + 36 * i), i % 2 == 0 ? STAFF_SKILL_DARK : STAFF_SKILL_LIGHT))
        << "row " << i << ": " << std::hex << at(188, 344 + 36 * i);
  const bool full[] = {true, false, true, false};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(close_to(at(170, 366 + 36 * i), POWER), full[i]) << "bar " << i << ": " << std::hex << at(170, 366 + 36 * i);
  EXPECT_TRUE(close_to(at(130, 366 + 36 * 3), POWER)) << "half a bar for 50";

  // A grounds keeper has one skill row.
  UnitStaff* sweeper = hire(PERSON_GROUNDS_KEEPER);
  show_page(*sweeper, StaffPanel::SKILLS);
  EXPECT_TRUE(close_to(at(188, 344), STAFF_SKILL_DARK));
  EXPECT_FALSE(close_to(at(188, 344 + 36), STAFF_SKILL_LIGHT)) << std::hex << at(188, 380);
}

TEST_F(StaffPanelGlTest, AVetsResearchPageShowsItsActiveProjectsWithIconsAndFullBarsAtMost) {
  UnitManager* vet = hire(PERSON_VETERINARIAN)->as_manager();
  for (int i = 0; i < 10; ++i) {
    ResearchProject& p = vet->projects.emplace_back();
    p.subject_kind = RESEARCH_DISEASE;
    p.subject_id = 1;
    p.progress = i == 0 ? 150.0f : 40.0f;
    p.active = i == 1 ? 0 : 1;  // nine active
  }
  show_page(*vet, StaffPanel::RESEARCH);
  ASSERT_EQ(staff_panel.research_rows, 7);
  EXPECT_EQ(staff_panel.research_bar.maximum, 3);
  for (int r = 0; r < 7; ++r) {
    const int y = 266 + 48 * r;
    EXPECT_TRUE(close_to(at(188, y + 2), r % 2 == 0 ? RESEARCH_DARK : RESEARCH_LIGHT))
        << "row " << r << ": " << std::hex << at(188, y + 2);
    EXPECT_TRUE(close_to(at(47, y + 5), MEDICAL)) << "row " << r << ": " << std::hex << at(47, y + 5);
    EXPECT_TRUE(close_to(at(120, y + 36), POWER)) << "row " << r << ": " << std::hex << at(120, y + 36);
  }
  EXPECT_FALSE(close_to(at(188, 266 + 48 * 7 + 2), RESEARCH_LIGHT)) << "seven rows fit";
  // 150 percent fills the bar and stops at its end; 40 percent does not reach it.
  EXPECT_TRUE(close_to(at(175, 302), POWER)) << std::hex << at(175, 302);
  EXPECT_FALSE(close_to(at(186, 302), POWER)) << std::hex << at(186, 302);
  EXPECT_FALSE(close_to(at(175, 48 + 302), POWER)) << std::hex << at(175, 48 + 302);
}

TEST_F(StaffPanelGlTest, TheWorkOrdersDropDownLightsTheRowUnderTheMouse) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  show_page(*keeper, StaffPanel::WORK);
  staff_panel.option_list_open = 1;
  ASSERT_EQ(staff_panel.option_rows.size(), 4u);
  const Button& second = *staff_panel.option_rows[1];
  scripted::move(second.x1 + 2, (second.y1 + second.y2) / 2);
  frame();
  EXPECT_TRUE(close_to(back_buffer_rgb(second.x2 - 3, second.y1 + 3), LIT_ROW))
      << std::hex << back_buffer_rgb(second.x2 - 3, second.y1 + 3);
  const Button& third = *staff_panel.option_rows[2];
  EXPECT_FALSE(close_to(back_buffer_rgb(third.x2 - 3, third.y1 + 3), LIT_ROW));
}

TEST_F(StaffPanelGlTest, AnExhibitRowShowsAKeeperIconPerKeeperUpToThree) {
  std::int16_t marker = 0;
  for (int t = 1; t <= item_res.count() && marker == 0; ++t)
    if (item_res[t].kind == 51) marker = static_cast<std::int16_t>(t);
  ASSERT_NE(marker, 0) << "an exhibit marker type";
  Item* crowded = zoo->add_item(marker, 0, 4, 4, false, false);
  Item* quiet = zoo->add_item(marker, 0, 8, 8, false, false);
  ASSERT_TRUE(crowded && quiet);
  std::vector<UnitZooKeeper*> keepers;
  for (int i = 0; i < 4; ++i) keepers.push_back(hire(PERSON_ZOO_KEEPER)->as_zoo_keeper());
  for (UnitZooKeeper* k : keepers) k->add_assignment(*crowded);
  keepers[0]->add_assignment(*quiet);
  keepers[1]->add_assignment(*quiet);
  show_page(*keepers[0], StaffPanel::EXHIBITS);
  ASSERT_EQ(staff_panel.exhibit_rows.size(), 2u);
  // Row 1 (dark) the crowded exhibit: one icon and "= 4"; row 2 (light) two icons.
  EXPECT_TRUE(close_to(at(186, 290), STAFF_SKILL_DARK)) << std::hex << at(186, 290);
  EXPECT_TRUE(close_to(at(186, 80 + 290), STAFF_SKILL_LIGHT)) << std::hex << at(186, 370);
  EXPECT_TRUE(close_to(at(50, 312), KEEPER_ICON)) << std::hex << at(50, 312);
  EXPECT_FALSE(close_to(at(50 + 21, 312), KEEPER_ICON)) << std::hex << at(71, 312);
  EXPECT_TRUE(close_to(at(50, 80 + 312), KEEPER_ICON));
  EXPECT_TRUE(close_to(at(50 + 21, 80 + 312), KEEPER_ICON));
  EXPECT_FALSE(close_to(at(50 + 42, 80 + 312), KEEPER_ICON));
}

// The job description shows the kind's picture the kit drew from its model
// (the zoo keeper at work in a yard under the sky), not the labelled scene
// the atlas holds in its place: sky at the picture's top right, grass at its
// bottom right, and the keeper's figure down the column right of its middle.
TEST_F(StaffPanelGlTest, TheJobDescriptionShowsTheKeeperAtWork) {
  staff_info_panel.show_kind(PERSON_ZOO_KEEPER);
  staff_info_panel.slide_state = 0;
  for (int i = 0; i < 2; ++i) {  // the textures are in from the second frame
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(staff_info_panel.draw(), 1);
    view_2d.render();
    view_2d.clear_batch();
  }
  const int left = staff_info_panel.x1 + 35, top = staff_info_panel.y1 + 54;  // the picture's corner
  const std::uint32_t sky = back_buffer_rgb(left + 186, top + 3), grass = back_buffer_rgb(left + 186, top + 196);
  EXPECT_GT(sky & 0xFF, (sky >> 16 & 0xFF) + 40) << "sky " << std::hex << sky;
  EXPECT_GT(grass >> 8 & 0xFF, (grass >> 16 & 0xFF) + 20) << "grass " << std::hex << grass;
  const auto luma = [](std::uint32_t v) { return int(v >> 16 & 0xFF) + int(v >> 8 & 0xFF) + int(v & 0xFF); };
  int figure = 0;
  for (int y = 0; y < 200; ++y)
    figure += std::abs(luma(back_buffer_rgb(left + 125, top + y)) - luma(back_buffer_rgb(left + 187, top + y))) > 60;
  EXPECT_GT(figure, 40) << "the keeper stands right of the middle";
}

}  // namespace
