// The report's list tab on the OpenGL device in an off-screen window, from
// the data kit's whole tree: the star page with two star lions shows the
// chosen one's row pressed and the other's light, their reputation bars,
// the rank box's first line and the chosen lion walking inside the
// preview's rectangle only; the ranking page shows its criterion list over
// the rows, the line under the mouse lit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/firm.h"
#include "game/screens/report/report_list_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/units/unit_constants.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace gfx = platform::gfx;

namespace {

constexpr int X = (1024 - 631) / 2, Y = (768 - 407) / 2;  // the tab's origin
// The preview's rectangle on the screen.
constexpr int PX1 = X + 409, PY1 = Y + 110, PX2 = X + 574, PY2 = Y + 208;

bool near(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

// The tab as the game starts it, reporting on the fixture's zoo.
class ReportListGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    saved_constants = unit_constants;
    DataTreeGlFixture::SetUp();
    view_2d.init();
    report_panel.zoo_index = zoo->firm()->id();
    // Every part of the reputation counts in full: a full part makes a star.
    for (float& w : unit_constants.animal.rep_adv) w = 1.0f;
  }
  void TearDown() override {
    tab.hide();
    tab.slide_state = 0;
    report_panel.zoo_index = 0;
    input.mouse_x = input.mouse_y = 0;
    view_2d.release();
    DataTreeGlFixture::TearDown();
    unit_constants = saved_constants;
  }
  UnitAnimal* star_lion(int x, int y, char sex) {
    const std::int16_t sub = species_res.find_subspecies("AFRLION");
    const std::int16_t model = model_species_res.find(sub, sex, 'A');
    if (model == 0) return nullptr;
    AnimalRecord record;
    record.init(model, 0, 0, nullptr, nullptr);
    Unit* unit = zoo->add_animal(x, y, record, false);
    UnitAnimal* a = unit ? unit->as_animal() : nullptr;
    if (a) a->advertising_reputation = 100.0f;
    return a;
  }
  void open(std::int16_t page) {
    tab.page = page;
    tab.show();
    tab.slide_state = 0;
    tab.process();
    tab.process();  // the rows rebuilt after the first tick's choice show it pressed
  }
  // The tab and what lies over it drawn over the cleared view; its preview after them, if asked.
  void frame(bool with_preview) {
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    tab.draw();
    tab.draw_overlays();
    renderer.device->end_scene();
    view_2d.render();
    if (with_preview) tab.render_preview();
  }
  std::vector<std::uint32_t> preview_pixels() {
    std::vector<std::uint32_t> out;
    for (int y = PY1; y <= PY2; ++y)
      for (int x = PX1; x <= PX2; ++x) out.push_back(back_buffer_rgb(x, y));
    return out;
  }

  ReportListPanel& tab = report_list_panel;
  UnitConstants saved_constants;
};

TEST_F(ReportListGlTest, TheStarPageShowsTwoStarsTheirRanksAndTheChosenOneWalking) {
  UnitAnimal* first = star_lion(6, 6, 'M');
  UnitAnimal* second = star_lion(10, 10, 'F');
  ASSERT_TRUE(first && second);
  first->set_name("Asha");
  second->set_name("Bako");
  app.real_time_ms = 10000;
  open(ReportListPanel::PAGE_STARS);
  ASSERT_EQ(tab.star_rows.size(), 2u);
  ASSERT_EQ(tab.preview_unit, first->id);
  ASSERT_NE(tab.preview_object, nullptr) << "the lion's model";
  frame(false);
  frame(false);  // the picture loaded at the first
  const std::vector<std::uint32_t> backdrop = preview_pixels();
  EXPECT_TRUE(near(back_buffer_rgb(X + 87, Y + 161), 0x806020u)) << "the chosen row, pressed";
  EXPECT_TRUE(near(back_buffer_rgb(X + 87, Y + 181), 0x2E5440u)) << "the second row, light";
  EXPECT_TRUE(near(back_buffer_rgb(X + 305 + 40, Y + 158 + 4), 0xE0B040u)) << "a full reputation bar";
  EXPECT_TRUE(near(back_buffer_rgb(X + 562, Y + 309), 0x223E2Eu)) << "the rank box's first line, dark";
  frame(true);
  const std::vector<std::uint32_t> walking = preview_pixels();
  int drawn = 0;
  for (std::size_t i = 0; i < walking.size(); ++i) drawn += walking[i] != backdrop[i] ? 1 : 0;
  EXPECT_GT(drawn, 200) << "the lion fills part of the preview";
  // Nothing of the lion outside its rectangle: the box's frame keeps its colour.
  frame(false);
  const std::uint32_t frame_left = back_buffer_rgb(PX1 - 2, PY1 + 50), frame_below = back_buffer_rgb(PX1 + 80, PY2 + 2);
  frame(true);
  EXPECT_EQ(back_buffer_rgb(PX1 - 2, PY1 + 50), frame_left);
  EXPECT_EQ(back_buffer_rgb(PX1 + 80, PY2 + 2), frame_below);
}

TEST_F(ReportListGlTest, TheCriterionListLiesOverTheRankingWithTheLineUnderTheMouseLit) {
  ASSERT_NE(star_lion(6, 6, 'M'), nullptr);
  open(ReportListPanel::PAGE_RANKING);
  tab.criterion_list_open = 1;
  input.mouse_x = X + 200;  // over the list's first line
  input.mouse_y = Y + 153 + 10;
  frame(false);
  frame(false);
  EXPECT_TRUE(near(back_buffer_rgb(X + 140, Y + 163), 0xFCE62Au)) << "the line under the mouse";
  EXPECT_FALSE(near(back_buffer_rgb(X + 140, Y + 153 + 21 + 10), 0xFCE62Au)) << "the next line is not lit";
  EXPECT_TRUE(near(back_buffer_rgb(X + 132, Y + 192), 0x7FA860u)) << "the list frame's rim over the rows";
  tab.criterion_list_open = 0;
  frame(false);
  EXPECT_FALSE(near(back_buffer_rgb(X + 132, Y + 192), 0x7FA860u)) << "closed, the rows show";
}

}  // namespace
