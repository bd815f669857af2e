// The research screens as the player sees them, on the OpenGL device in an
// off-screen window, from the data kit's whole tree: the research tab with
// two projects, the running one selected in its "D_" frame with its funding
// and progress bar, the finished one with its end mark and no funding
// buttons, then the filter list open over them; the research centre with
// its background, a subject row and the limit's mark over the portrait of a
// manager who runs all the projects its kind allows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/people/unit_manager.h"
#include "game/screens/report/report_research_panel.h"
#include "game/screens/report/research_panel.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace {

// The kit's colours (screen_atlases.h): the row states, the panel's green,
// the progress bar, the end mark's gold and the limit's red cross.
constexpr std::uint32_t ROW_SELECTED = 0x6A5A20u, RESEARCH_SCREENS_ROW_DARK = 0x223E2Eu,
                        RESEARCH_SCREENS_ROW_LIGHT = 0x2E5440u;
constexpr std::uint32_t PANEL_GREEN = 0x284A3Cu, BAR_GREEN = 0x48C048u, BAR_GROUND = 0x101810u,
                        END_GOLD = 0xE0B040u, LIMIT_RED = 0xE03020u;

bool near_rgb(std::uint32_t got, std::uint32_t want, int tolerance = 14) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class ResearchScreensGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    scripted::reset();
    scripted::move(1000, 10);
    view_2d.init();
    init_fonts();
    load_text_tables();
    calendar.set_date(2004, 4, 1);
    ASSERT_EQ(tab.init(), 1);
    ASSERT_EQ(centre.init(), 1);
    Unit* u = zoo->add_staff(4, 4, 'M', PERSON_CURATOR, nullptr);
    ASSERT_NE(u, nullptr);
    manager = u->as_manager();
    ASSERT_NE(manager, nullptr);
    manager->diligence = manager->knowledge = manager->morale = 60.0f;
    manager->projects.clear();
    // Five subjects open to research: goods first, then education, species.
    const std::pair<std::int32_t, int> tables[] = {{RESEARCH_GOODS, goods_res.count()},
                                                   {RESEARCH_EDUCATION, education_res.count()},
                                                   {RESEARCH_SUBSPECIES, species_res.subspecies_count()}};
    for (const auto& [kind, count] : tables)
      for (std::int32_t id = 1; id <= count && manager->projects.size() < 5; ++id) {
        ResearchProject p;
        p.subject_kind = kind;
        p.subject_id = id;
        if (p.subject().researchable()) manager->projects.push_back(p);
      }
    ASSERT_EQ(manager->projects.size(), 5u);
  }
  void TearDown() override {
    for (Panel* p : std::initializer_list<Panel*>{&tab, &centre}) {
      p->Panel::hide();
      p->slide_state = 0;
      p->deinit();
    }
    free_text_tables();
    release_fonts();
    view_2d.release();
    unit_array.release_all();
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  // A tick, the view cleared, the panels drawn, then what the zoo view draws
  // after the panels.
  void frame() {
    tab.process();
    centre.process();
    texture_manager.finish_loads();
    main.render();
    tab.draw();
    tab.draw_filter_list();
    tab.draw_description();
    centre.draw();
    centre.draw_filter_bar();
    view_2d.render();
    view_2d.clear_batch();
  }
  std::uint32_t tab_at(int x, int y) { return back_buffer_rgb(tab.x1 + x, tab.y1 + y); }
  std::uint32_t centre_at(int x, int y) { return back_buffer_rgb(centre.x1 + x, centre.y1 + y); }

  ReportResearchPanel& tab = report_research_panel;
  ResearchPanel& centre = research_panel;
  UnitManager* manager = nullptr;
};

TEST_F(ResearchScreensGlTest, TheTabShowsARunningAndAFinishedProjectThenTheFilterList) {
  manager->projects[0].start(manager->projects[0].subject().min_funding());
  manager->projects[0].progress = 50.0f;
  manager->projects[1].start(manager->projects[1].subject().min_funding());
  manager->projects[1].progress = 100.0f;
  tab.show();
  tab.slide_state = 0;
  ASSERT_EQ(tab.rows.size(), 2u);
  tab.selected = 1;
  frame();
  frame();  // the textures are in from the second frame
  // Row 0 (the running one, selected) from (140, 130); row 1 from (140, 230).
  EXPECT_TRUE(near_rgb(tab_at(140 + 75, 130 + 45), ROW_SELECTED)) << std::hex << tab_at(215, 175);
  EXPECT_TRUE(near_rgb(tab_at(140 + 75, 230 + 45), RESEARCH_SCREENS_ROW_DARK))
      << std::hex << tab_at(215, 275);
  // Half the progress bar green, the rest its dark ground.
  EXPECT_TRUE(near_rgb(tab_at(287 + 30, 130 + 75), BAR_GREEN)) << std::hex << tab_at(317, 205);
  EXPECT_TRUE(near_rgb(tab_at(287 + 100, 130 + 75), BAR_GROUND)) << std::hex << tab_at(387, 205);
  EXPECT_TRUE(tab.rows[0]->raise_button.visible);
  EXPECT_FALSE(tab.rows[1]->raise_button.visible);
  int gold = 0;
  for (int y = 230 + 65; y < 230 + 89; ++y)
    for (int x = 430; x < 454; ++x) gold += near_rgb(tab_at(x, y), END_GOLD, 24) ? 1 : 0;
  EXPECT_GT(gold, 10) << "the end mark of the finished project";
  EXPECT_TRUE(tab.remove_button.enabled);
  // The filter list over the rows: its ground where the progress bar's was.
  tab.filter_list_open = 1;
  frame();
  EXPECT_TRUE(near_rgb(tab_at(387, 205), PANEL_GREEN, 24)) << std::hex << tab_at(387, 205);
}

TEST_F(ResearchScreensGlTest, TheCentreShowsItsRowsAndTheLimitOverTheManager) {
  // Three running projects: the curator's limit in the kit's settings.
  for (int i = 0; i < 3; ++i) manager->projects[static_cast<std::size_t>(i)].start(500.0f);
  ASSERT_TRUE(ResearchPanel::at_limit(*manager));
  centre.show();
  ASSERT_EQ(centre.rows.size(), 2u);
  frame();
  frame();
  EXPECT_TRUE(near_rgb(centre_at(500, 20), PANEL_GREEN, 24)) << std::hex << centre_at(500, 20);
  EXPECT_TRUE(near_rgb(centre_at(40 + 75, 69 + 45), RESEARCH_SCREENS_ROW_LIGHT))
      << std::hex << centre_at(115, 114);
  EXPECT_TRUE(near_rgb(centre_at(40 + 75, 69 + 164 + 45), RESEARCH_SCREENS_ROW_DARK))
      << std::hex << centre_at(115, 278);
  // The limit's cross over the portrait, its middle at (363 + 26, 69 + 10 + 30).
  EXPECT_TRUE(near_rgb(centre_at(389, 109), LIMIT_RED, 24)) << std::hex << centre_at(389, 109);
  EXPECT_TRUE(centre.list_bar.drawn);
}

}  // namespace
