#pragma once
// The staff panel over a zoo of 24 x 24 cells shown in the zoo view (its
// items exhibit markers and gates), with the ten staff kinds, the data kit's layouts and staff texts, in the
// 800 x 600 layout; members hired through it, frames drawn and ticked as
// the game does, and clicks offered to the panel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/data/human_res.h"
#include "game/flow/game.h"
#include "game/people/unit_staff.h"
#include "game/screens/people/staff_info_panel.h"
#include "game/screens/people/staff_panel.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"

inline constexpr char STAFF_KINDS[] =
    "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\n"
    "VISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,4\nGROUNDSK,Grounds Keeper,1,4\nMAINTWRK,Maintenance Worker,1,4\n"
    "FACILMGR,Facility Manager,1,2\nCURATOR,Curator,1,2\nVET,Veterinarian,1,2\nTOURGUID,Tour Guide,1,3\n"
    "SERVMGR,Visitor-Service Manager,1,2\nEDUCDIR,Education Director,1,2\nPLAYER,Zoo Director,1,0\n";

class StaffPanelFixture : public ZooEditFixture {
 public:
  // The item table: an exhibit's marker (kind 51) and a fence door (kind 44).
  static constexpr std::int16_t EXHIBIT_TYPE = 1, DOOR_TYPE = 2;

  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);  // 800 x 600: 21 list lines
    make_zoo(24, {{"EXHIBIT", 1, 51, 0, 0, 1, 1, 0.0f}, {"GATE", 1, 44, 0, 0, 1, 1, 10.0f}});
    TableImage kinds(STAFF_KINDS);
    human_res.load(kinds.table, nullptr, nullptr);
    zoo_view.zoo_id = zoo->id;
    saved_scenario = game.scenario_number;
    game.scenario_number = 0;
    scripted::reset();
    for (auto [layout, name] : {std::pair{&layout_staffin, "staffin"}, std::pair{&layout_animalin, "animalin"},
                                std::pair{&layout_common, "commonin"}, std::pair{&layout_stafinfo, "stafinfo"}})
      load_kit_layout(*layout, name);
    for (auto [table, name] : {std::pair<TextTable*, const char*>{&t_basic, "t_basic"}, {&t_stafin, "t_stafin"}}) {
      // The kit's text with its line ends as the kit writes them.
      std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/resource/" + name + ".txt", std::ios::binary);
      std::string text, line;
      while (std::getline(in, line)) text += line + "\r\n";
      ASSERT_TRUE(table->load_memory(name, text.data(), text.size())) << name;
    }
    ASSERT_EQ(staff_panel.init(), 1);
    ASSERT_EQ(staff_info_panel.init(), 1);
  }
  void TearDown() override {
    staff_panel.hide();
    staff_panel.deinit();
    staff_info_panel.hide();
    staff_info_panel.deinit();
    popup_box.close();
    t_basic.free();
    t_stafin.free();
    for (InterfaceLayout* l : {&layout_staffin, &layout_animalin, &layout_common, &layout_stafinfo}) l->free();
    game.scenario_number = saved_scenario;
    scripted::reset();
    ZooEditFixture::TearDown();
    human_res.release();
    screen_layout = saved_layout;
  }

  UnitStaff* hire(std::int16_t kind) {
    Unit* u = zoo->add_staff(static_cast<int>(2 + zoo->staff_count()), 3, 'M', kind, nullptr);
    return u ? u->as_staff() : nullptr;
  }
  void open() {
    staff_panel.show();
    staff_panel.slide_state = 0;
    draw();
  }
  void open_person(UnitStaff& person) {
    staff_panel.show_person(person);
    staff_panel.slide_state = 0;
    tick();
  }
  // A frame: drawn, then the tick; every drawn widget takes the mouse.
  void draw() {
    staff_panel.draw();
    StaffPanel& p = staff_panel;
    for (Button* b : {&p.close_button, &p.consult_button, &p.close_view_button, &p.follow_button, &p.dismiss_button,
                      &p.info_button, &p.list_button, &p.previous_button, &p.next_button})
      b->drawn = 1;
    p.page_buttons[p.page].drawn = 1;
  }
  void tick() {
    staff_panel.process();
    draw();
  }
  void click(const Button& b) {
    click_panel_button(staff_panel, b, [this] { tick(); });
  }
  std::vector<std::int16_t> pages_cycled(UnitStaff& person) {
    open_person(person);
    std::vector<std::int16_t> seen{staff_panel.page};
    for (int i = 0; i < 4; ++i) {
      click(staff_panel.page_buttons[staff_panel.page]);
      seen.push_back(staff_panel.page);
      if (staff_panel.page == 0) break;
    }
    return seen;
  }

  ScreenLayout saved_layout;
  BoxRecorder boxes;
  std::int16_t saved_scenario = 0;
};
