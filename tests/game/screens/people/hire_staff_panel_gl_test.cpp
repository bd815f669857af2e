// The hiring panel as the player sees it, on the OpenGL device in an
// off-screen window, from the data kit's whole tree: the applicant list's
// header and striped rows (the chosen one pressed), the small bars cut at
// their full length, and the skills box's rows beside the chosen keeper's
// portrait; every look an applicant can be drawn with shows textured.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"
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
#include "tests/support/portrait_pixels.h"
#include "tests/support/temp_root.h"

namespace {

// The kit's pictures: the list's header, its pressed, light and dark rows,
// the small bar, and the skills box's title, dark and light rows.
constexpr std::uint32_t HEADER = 0x7A5A1Eu, PRESSED = 0x14281Eu, LIGHT = 0x3E6E52u, DARK = 0x24432Fu;
constexpr std::uint32_t HIRE_PORTRAIT_GROUND = 0x6A8AB0u;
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

// Every look an applicant of each staff kind can be drawn with, every head
// and body the hiring code can pick (the user skins included), as the panel
// rebuilds its portrait on a change of choice: every material finds its
// texture, the variants show, and the figure stands lit in its skin colour
// with no key-colour magenta (a rebuild once emptied the portrait's lights).
TEST_F(HireStaffPanelGlTest, EveryPickableApplicantLookIsLitAndFullyTextured) {
  const std::uint32_t saved_clock = app.real_time_ms;
  app.real_time_ms = 10000;  // portraits are posed by the real clock
  hire_staff_panel.show();
  hire_staff_panel.slide_state = 0;
  hire_staff_panel.hire_list.slide_state = 0;
  frame();
  const JobApplicant* chosen = hire_staff_panel.selected();
  ASSERT_NE(chosen, nullptr);
  JobApplicant* shown = nullptr;  // the chosen applicant, given each look in turn
  JobApplicants* chosen_pool = zoo->firm()->applicant_pool(hire_staff_panel.selected_kind);
  for (int i = 1; chosen_pool && i <= chosen_pool->count(); ++i)
    if (chosen_pool->get(i) == chosen) shown = chosen_pool->get(i);
  ASSERT_NE(shown, nullptr);
  const PanelPreview& portrait = hire_staff_panel.portrait;
  int looks = 0;
  for (int kind = PERSON_ZOO_KEEPER; kind <= PERSON_EDUCATION_DIRECTOR; ++kind) {
    int records = 0;
    for (int n = 1; n <= model_human_res.count(); ++n) {
      const HumanModelRecord& record = model_human_res.record(n);
      if (record.person_type != kind) continue;
      ++records;
      EXPECT_GE(record.head_count(), 1) << record.model_name;
      EXPECT_GE(record.body_count(), 1) << record.model_name;
      for (int head = 1; head <= record.head_count(); ++head)
        for (int body = 1; body <= record.body_count(); ++body) {
          const std::string look = std::string(record.model_name) + " head " + record.head(head) + " body " +
                                   record.body(body);
          shown->model = static_cast<std::int16_t>(n);
          shown->head_variant = static_cast<std::int16_t>(head);
          shown->body_variant = static_cast<std::int16_t>(body);
          hire_staff_panel.build_preview();
          ++looks;
          ASSERT_NE(portrait.model, nullptr) << look;
          const Plane* mesh = portrait.model->actor->plane;
          ASSERT_NE(mesh, nullptr) << look;
          bool head_shown = false, body_shown = false;
          for (std::int32_t m = 0; m < mesh->material_count; ++m) {
            const Texture* t = mesh->materials[static_cast<std::size_t>(m)].textures[0];
            ASSERT_NE(t, nullptr) << look << ": material " << m << " is bare";
            head_shown |= Util::equals_ignore_case(t->name(), record.head(head));
            body_shown |= Util::equals_ignore_case(t->name(), record.body(body));
          }
          EXPECT_TRUE(head_shown) << look;
          EXPECT_TRUE(body_shown) << look;
          // Drawn once per head (each with another body), which keeps the test short.
          if (body != 1 + (head - 1) % record.body_count()) continue;
          frame();  // the portrait's blue ground, then the figure over it
          hire_staff_panel.render_preview();
          const View3D& view = *portrait.view;
          const PortraitPixels pixels(view.x0, view.y0, view.x1 - view.x0 + 1, view.y1 - view.y0 + 1);
          int magenta = 0, drawn = 0;
          for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
              const std::uint32_t p = pixels.at(x, y);
              const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
              magenta += r > 160 && b > 160 && g < 90 ? 1 : 0;
              drawn += near_rgb(p, HIRE_PORTRAIT_GROUND) ? 0 : 1;
            }
          EXPECT_EQ(magenta, 0) << look;
          EXPECT_GT(drawn, 500) << look << ": the figure over the portrait's ground";
          EXPECT_GT(pixels.skin(0, pixels.height() - 1), 100) << look << ": the face, lit";
        }
    }
    EXPECT_GE(records, 2) << "a man and a woman of kind " << kind;
    // The applicants the kit's zoo offers are among those looks.
    JobApplicants* pool = zoo->firm()->applicant_pool(kind);
    ASSERT_NE(pool, nullptr) << kind;
    for (int i = 1; i <= pool->count(); ++i) {
      const JobApplicant& a = *pool->get(i);
      if (&a == shown) continue;
      ASSERT_TRUE(a.model >= 1 && a.model <= model_human_res.count()) << kind << " " << i << ": " << a.model;
      const HumanModelRecord& record = model_human_res.record(a.model);
      EXPECT_EQ(record.person_type, kind) << record.model_name;
      EXPECT_TRUE(a.head_variant >= 1 && a.head_variant <= record.head_count()) << record.model_name;
      EXPECT_TRUE(a.body_variant >= 1 && a.body_variant <= record.body_count()) << record.model_name;
    }
  }
  app.real_time_ms = saved_clock;
  EXPECT_GE(looks, 9 * 2 * 2 * 2);
}

}  // namespace
