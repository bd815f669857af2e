// The education centre's panels over a centre placed in a zoo, with an
// education table built here (programmes without research speed need no
// research): the row pictures' names, rows enabled by research, paging over
// the researched programmes, rows waiting while the topic is open, and the
// panel closing with its centre.
#include "game/screens/report/edu_center_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/interface_layouts.h"
#include "game/data/education_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_education_center.h"
#include "game/screens/kit/scroll_skins.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/table_image.h"

namespace {

constexpr const char* EDUCATION_HEADER =
    "TYPE:C:8,CODE:C:8,NAME:C:40,DESC:C:160,DURATION:N:4,VALUE:N:4,RSPEED:N:11.2,RMIN:N:11.2,RMAX:N:11.2\n";

// Programme i is researched when its letter in `plan` is 'r'.
std::string education_table(const std::string& plan) {
  std::string t = EDUCATION_HEADER;
  for (std::size_t i = 0; i < plan.size(); ++i)
    t += ",PROG" + std::to_string(i + 1) + ",Programme " + std::to_string(i + 1) + ",About it.,30,10," +
         (plan[i] == 'r' ? "0" : "1") + ",100,200\n";
  return t;
}

class EducationCentre : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_educenin, "educenin");
    load_kit_layout(layout_common, "commonin");
    make_zoo(16, {{"EDUCENTR", 21, 122, 1, 0, 3, 3, 100.0f}});
    ASSERT_EQ(panel.init(), 1);
  }
  void TearDown() override {
    panel.Panel::hide();
    panel.slide_state = 0;
    panel.deinit();
    education_res.release();
    ZooEditFixture::TearDown();
    layout_educenin.free();
    layout_common.free();
    scripted::reset();
    screen_layout = saved_layout;
  }
  // The table, a centre placed after it (it counts the table's programmes)
  // and the panel open on it, one tick run.
  void open_on(const std::string& plan) {
    education_res.release();
    TableImage table(education_table(plan));
    education_res.load(table.table);
    Item* centre = add(1, 4, 4);
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(centre->as_education_center(), nullptr);
    panel.show(centre->item_id);
    panel.slide_state = 0;
    tick();
  }
  void tick() {
    panel.process();
    panel.draw();
  }
  // Without a device the pictures do not show; the button counts as drawn all the same.
  void click(Button& b) {
    b.drawn = 1;
    click_panel_button(panel, b, [this] { panel.draw(); });
  }
  bool row_enabled(int i) const { return panel.rows[static_cast<std::size_t>(i - 1)]->enabled != 0; }

  EduCenterPanel& panel = edu_center_panel;
  ScreenLayout saved_layout;
};

TEST_F(EducationCentre, BothListBarsDrawTheCentresOwnSkinPieces) {
  for (const VScrollBar* bar : {&panel.bar, &panel.topic.bar}) {
    EXPECT_EQ(bar->layout, &layout_educenin);
    EXPECT_EQ(bar->draw_callback, &draw_vscroll_skin);
  }
}

TEST_F(EducationCentre, TheRowPictureSwapsTheThirdLetterOfALongCode) {
  const struct {
    const char* code;
    const char* picture;
  } cases[] = {{"abc", "abc"}, {"abcd", "absd"}, {"abcdef", "absdef"}, {"HABITATS", "HAsITATS"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(EduCenterPanel::row_picture_name(c.code), c.picture) << c.code;
  const char unterminated[9] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'};
  EXPECT_EQ(EduCenterPanel::row_picture_name(unterminated), "") << "longer than a code: no picture";
}

TEST_F(EducationCentre, NothingResearchedGreysEveryRowAndOpensNothing) {
  open_on("nnn");
  ASSERT_EQ(panel.rows.size(), 3u);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(row_enabled(i)) << i;
  click(*panel.rows[0]);
  EXPECT_FALSE(panel.topic.is_open());
}

TEST_F(EducationCentre, PagingVisitsOnlyTheResearchedProgrammesWrappingRound) {
  open_on("nrnrn");
  EXPECT_TRUE(row_enabled(2));
  EXPECT_FALSE(row_enabled(3));
  click(*panel.rows[1]);
  ASSERT_TRUE(panel.topic.is_open());
  EXPECT_EQ(panel.topic.programme, 2);
  EXPECT_TRUE(panel.rows[1]->pressed) << "the row stays pressed";
  click(panel.topic.next_button);
  EXPECT_EQ(panel.topic.programme, 4);
  click(panel.topic.next_button);
  EXPECT_EQ(panel.topic.programme, 2) << "from the last researched back to the first";
  click(panel.topic.previous_button);
  EXPECT_EQ(panel.topic.programme, 4);
  // The rows wait while the topic is shown.
  click(*panel.rows[0]);
  EXPECT_EQ(panel.topic.programme, 4);
  EXPECT_FALSE(panel.rows[0]->pressed);
}

TEST_F(EducationCentre, WithOneResearchedProgrammePagingStaysOnIt) {
  open_on("nnr");
  click(*panel.rows[2]);
  ASSERT_TRUE(panel.topic.is_open());
  click(panel.topic.next_button);
  EXPECT_EQ(panel.topic.programme, 3);
  click(panel.topic.previous_button);
  EXPECT_EQ(panel.topic.programme, 3);
}

TEST_F(EducationCentre, TheCentreGoneClosesThePanelAtTheNextTick) {
  open_on("r");
  ASSERT_TRUE(panel.is_open());
  zoo->remove_item(*item_array.get(panel.item_id), false, false, false);
  EXPECT_FALSE(panel.is_open()) << "the zoo closes the panels showing an item it removes";
  panel.show(9999);  // an id no item has
  tick();
  EXPECT_FALSE(panel.is_open());
}

}  // namespace
