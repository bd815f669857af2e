// The report's management tab as the player sees it, on the OpenGL device in
// an off-screen window, from the data kit's whole tree: the policy page with
// the fee slider's thumb at the fee and the open button greyed in an open
// zoo; the training page with nine workers, its scroll bar, the row buttons
// beside the selected row; the loan page's
// white graph line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/human_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/screens/report/report_management_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace {

// The kit's colours: disabled buttons grey, the close button red, the open
// zoo's slider thumb gold, the list's stripes, the row plus green.
constexpr std::uint32_t GREY = 0x808080u, RED = 0x9A3A2Au, GOLD = 0xE0B040u, GREEN = 0x2F8A3Au;
constexpr std::uint32_t ROW_PRESSED = 0x6A5A20u, ROW_DARK = 0x223E2Eu, ROW_LIGHT = 0x2E5440u,
                        WHITE = 0xFFFFFFu;

bool near_colour(std::uint32_t got, std::uint32_t want, int tolerance = 14) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class ManagementTabGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    scripted::reset();
    scripted::move(1000, 10);
    view_2d.init();
    init_fonts();
    load_text_tables();
    calendar.set_date(2004, 4, 1);
    report_panel.zoo_index = zoo->firm()->id();
    // A tab keeps its chosen rows between zoos, as between games: start with none.
    tab.staff_row = tab.staff_unit = tab.animal_row = tab.animal_unit = 0;
    ASSERT_EQ(tab.init(), 1);
  }
  void TearDown() override {
    tab.hide();
    tab.slide_state = 0;
    tab.deinit();
    report_panel.zoo_index = 0;
    free_text_tables();
    release_fonts();
    view_2d.release();
    unit_array.release_all();
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  void open(std::int16_t page) {
    tab.page = page;
    tab.show();
    tab.slide_state = 0;
    frame();
    frame();  // the textures are in from the second frame
  }
  // A tick, the view cleared, the tab drawn over it, then its preview, as
  // the zoo view orders a frame.
  void frame() {
    tab.process();
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(tab.draw(), 1);
    view_2d.render();
    view_2d.clear_batch();
    tab.render_preview();
  }
  std::uint32_t at(int x, int y) { return back_buffer_rgb(tab.x1 + x, tab.y1 + y); }
  // Pixels of the box (on the tab) that the preview's drawing changed.
  int preview_pixels_drawn(int bx1, int by1, int bx2, int by2) {
    tab.process();
    texture_manager.finish_loads();
    main.render();
    tab.draw();
    view_2d.render();
    view_2d.clear_batch();
    std::vector<std::uint32_t> before;
    for (int y = by1; y <= by2; ++y)
      for (int x = bx1; x <= bx2; ++x) before.push_back(at(x, y));
    tab.render_preview();
    int changed = 0;
    std::size_t i = 0;
    for (int y = by1; y <= by2; ++y)
      for (int x = bx1; x <= bx2; ++x) changed += before[i++] != at(x, y) ? 1 : 0;
    return changed;
  }

  ReportManagementPanel& tab = report_management_panel;
};

TEST_F(ManagementTabGlTest, ThePolicyPageShowsTheFeeOnTheSliderAndGreysOpenInAnOpenZoo) {
  zoo->open();
  zoo->firm()->set_admission_fee(25.0f);
  open(ReportManagementPanel::PAGE_POLICY);
  ASSERT_EQ(tab.fee_slider.value, 5) << "25 in steps of 5";
  const int thumb = tab.fee_slider.thumb_start() - tab.x1;
  EXPECT_TRUE(near_colour(at(thumb + 2, 252 + 43 + 2), GOLD)) << std::hex << at(thumb + 2, 297);
  EXPECT_FALSE(near_colour(at(227 + 2, 252 + 43 + 2), GOLD)) << "no thumb at the left end";
  EXPECT_TRUE(near_colour(at(93 + 3, 190 + 3), GREY)) << "open, greyed: " << std::hex << at(96, 193);
  EXPECT_TRUE(near_colour(at(143 + 3, 190 + 3), RED)) << "close, enabled: " << std::hex << at(146, 193);
}

TEST_F(ManagementTabGlTest, NineWorkersScrollWithTheRowButtonsBesideTheSelection) {
  for (int i = 0; i < 9; ++i) zoo->add_staff(2 + i, 3, 'M', PERSON_GROUNDS_KEEPER, nullptr);
  open(ReportManagementPanel::PAGE_TRAINING);
  ASSERT_EQ(tab.staff_rows.size(), 9u);
  ASSERT_EQ(tab.staff_row, 1);
  // Rows from y 155, 20 high: the selected one pressed, then light, dark.
  EXPECT_TRUE(near_colour(at(120, 155 + 2), ROW_PRESSED)) << std::hex << at(120, 157);
  EXPECT_TRUE(near_colour(at(120, 175 + 2), ROW_LIGHT)) << std::hex << at(120, 177);
  EXPECT_TRUE(near_colour(at(120, 195 + 2), ROW_DARK)) << std::hex << at(120, 197);
  EXPECT_TRUE(near_colour(at(349 + 3, 158 + 3), GREEN)) << "row plus: " << std::hex << at(352, 161);
  EXPECT_TRUE(near_colour(at(259 + 3, 158 + 3), RED)) << "row minus: " << std::hex << at(262, 161);
  EXPECT_TRUE(tab.list_bar.drawn);
  EXPECT_EQ(tab.list_bar.max_value(), 1);
  // The list bar's track beside the rows differs from the frame around it.
  EXPECT_NE(at(377, 250), at(377, 148));
  // The preview draws into the portrait's box only: nothing outside it changes.
  EXPECT_EQ(preview_pixels_drawn(120, 110, 380, 140), 0);
  // One row scrolled: the light second row at the top, the selection and
  // its buttons out of sight.
  tab.list_bar.set_value(1);
  frame();
  EXPECT_TRUE(near_colour(at(120, 155 + 2), ROW_LIGHT)) << std::hex << at(120, 157);
  EXPECT_FALSE(tab.row_plus.enabled);
}

TEST_F(ManagementTabGlTest, TheLoanPageDrawsTheLoanAsAWhiteLine) {
  group->add_to_balance(0, 50000.0f);
  calendar.set_current_date(2004, 9, 1);
  ASSERT_GT(group->borrow(20000.0f), 0.0f);
  open(ReportManagementPanel::PAGE_LOAN);
  // Slots 114 to 119 across (365, 132)-(576, 266): 0 until the last month,
  // then up to the top: the last stretch climbs from x 541 to 576.
  int white = 0;
  for (int x = 545; x <= 572; ++x)
    for (int y = 136; y <= 262; ++y) white += near_colour(at(x, y), WHITE, 30) ? 1 : 0;
  EXPECT_GT(white, 20) << "the graph's last stretch";
  int left_white = 0;
  for (int y = 136; y <= 250; ++y) left_white += near_colour(at(400, y), WHITE, 30) ? 1 : 0;
  EXPECT_EQ(left_white, 0) << "flat at 0 before the loan";
}

}  // namespace
