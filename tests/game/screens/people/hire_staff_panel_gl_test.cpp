// The hiring panel as the player sees it, on the OpenGL device in an
// off-screen window, from the data kit's whole tree: the applicant list's
// header and striped rows (the chosen one pressed), the small bars cut at
// their full length, and the skills box's rows beside the chosen keeper's
// portrait.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/actor.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/data/model_human_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/objects/game_object.h"
#include "game/people/job_applicants.h"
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
#include "tests/support/temp_root.h"

namespace {

// The kit's pictures: the list's header, its pressed, light and dark rows,
// the small bar, and the skills box's title, dark and light rows.
constexpr std::uint32_t HEADER = 0x7A5A1Eu, PRESSED = 0x14281Eu, LIGHT = 0x3E6E52u, DARK = 0x24432Fu;
constexpr std::uint32_t BAR = 0x40C040u, TITLE_ROW = 0x2A5038u, SKILL_DARK = 0x1E3A2Cu, SKILL_LIGHT = 0x335E46u;

bool near_rgb(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class HireStaffPanelGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    scripted::reset();
    scripted::move(1000, 700);
    view_2d.init();
    init_fonts();
    load_text_tables();
    HireListPanel::first_build = true;
    ASSERT_NE(zoo->firm(), nullptr);
    // The pools stay the kit's: a clock left running by earlier tests would refresh them on opening.
    zoo->firm()->applicant_refresh_time = calendar.minutes;
  }
  void TearDown() override {
    hire_staff_panel.hide();
    free_text_tables();
    release_fonts();
    view_2d.release();
    unit_array.release_all();
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  // The screen cleared, then the panel (with its list) drawn over it.
  void frame() {
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(hire_staff_panel.draw(), 1);
    view_2d.render();
    view_2d.clear_batch();
  }
};

TEST_F(HireStaffPanelGlTest, TheListShowsHeadersStripedRowsAndBarsCutAtTheirLength) {
  // The data kit's applicants: four keepers to choose from, the dearest first.
  JobApplicants* keepers = zoo->firm()->applicant_pool(PERSON_ZOO_KEEPER);
  const int offered = human_res.record(PERSON_ZOO_KEEPER).applicants_offered;
  ASSERT_GE(offered, 2);
  for (int i = 1; i <= offered; ++i) keepers->get(i)->salary = 100.0f * static_cast<float>(i);
  keepers->get(offered)->skills[SKILL_DILIGENCE] = 150.0f;  // past the full bar
  hire_staff_panel.show();
  hire_staff_panel.slide_state = 0;
  hire_staff_panel.hire_list.slide_state = 0;
  frame();
  frame();  // the textures are in from the second frame
  const HireListPanel& list = hire_staff_panel.hire_list;
  const auto line = [&](int l, int dx = 1) { return back_buffer_rgb(list.x1 + 37 + dx, list.y1 + 109 + 20 * l + 1); };
  EXPECT_TRUE(near_rgb(line(0), HEADER)) << std::hex << line(0);
  EXPECT_TRUE(near_rgb(line(1), PRESSED)) << "the chosen, dearest keeper: " << std::hex << line(1);
  for (int l = 2; l <= offered; ++l)
    EXPECT_TRUE(near_rgb(line(l), l % 2 == 0 ? LIGHT : DARK)) << "line " << l << ": " << std::hex << line(l);
  EXPECT_TRUE(near_rgb(line(offered + 1), HEADER)) << "the grounds keepers' header: " << std::hex << line(offered + 1);
  // The diligence bar of 150 stops at its 53 pixels.
  const int bar_y = list.y1 + 109 + 20 + 7 + 4;
  EXPECT_TRUE(near_rgb(back_buffer_rgb(list.x1 + 224 + 30, bar_y), BAR, 40)) << std::hex
                                                                            << back_buffer_rgb(list.x1 + 224 + 30, bar_y);
  EXPECT_FALSE(near_rgb(back_buffer_rgb(list.x1 + 224 + 60, bar_y), BAR, 40)) << "not past the bar's end";

  // The hiring panel: the skills box's title row and the keeper's four skill rows.
  const int x = hire_staff_panel.x1 + 190, y = hire_staff_panel.y1;
  EXPECT_TRUE(near_rgb(back_buffer_rgb(x, y + 272), TITLE_ROW)) << std::hex << back_buffer_rgb(x, y + 272);
  EXPECT_TRUE(near_rgb(back_buffer_rgb(x, y + 344), SKILL_DARK)) << std::hex << back_buffer_rgb(x, y + 344);
  EXPECT_TRUE(near_rgb(back_buffer_rgb(x, y + 380), SKILL_LIGHT)) << std::hex << back_buffer_rgb(x, y + 380);

  // The portrait holds the chosen applicant's own person model.
  const JobApplicant* chosen = hire_staff_panel.selected();
  ASSERT_NE(chosen, nullptr);
  EXPECT_FLOAT_EQ(chosen->salary, 100.0f * static_cast<float>(offered));
  ASSERT_NE(hire_staff_panel.portrait.model, nullptr);
  ASSERT_NE(hire_staff_panel.portrait.model->actor, nullptr);
  EXPECT_EQ(hire_staff_panel.portrait.model->actor->model, model_human_res.record(chosen->model).model());
}

}  // namespace
