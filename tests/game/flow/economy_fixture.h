#pragma once
// A zoo with its firm and group for the economy's tests: two advertising
// media costing 40 and 200 a day, two goods, a shop item type, the calendar
// on 1 April 2004 at minute 0 and known settings. Everything is put back on
// tear-down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/util.h"
#include "game/units/unit_constants.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/media_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"

// A record as a saved game holds it: write(File&) in sized blocks.
template <class T>
std::vector<std::uint8_t> saved_bytes(T& record) {
  TempRoot root;
  {
    File f;
    if (!f.create("RECORD.BIN", false, true) || !record.write(f) || !f.close()) return {};
  }
  const std::string s = root.read("RECORD.BIN");
  return {s.begin(), s.end()};
}

// Reads the bytes back with read(File&).
template <class T>
bool read_saved(T& record, const std::vector<std::uint8_t>& bytes) {
  TempRoot root;
  root.write("RECORD.BIN", std::string(bytes.begin(), bytes.end()));
  File f;
  return f.open_read("RECORD.BIN", false, true) && record.read(f);
}

class EconomyFixture : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_firm = firm_constants;
    saved_group = group_constants;
    saved_info = info_constants;
    saved_share = unit_constants.visitor.bgoods_share;
    firm_constants = FirmConstants{};
    info_constants.gm_gd = 1;
    group_constants = {0.0f, 2.0f};
    TableImage media("NAME:C:32,COST:N:10.2\nPaper,40.00\nTelevision,200.00\n");
    media_res.load(media.table);
    TableImage goods(
        "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
        "RMIN:N:10.2,RMAX:N:10.2\n"
        ",food,CANDY,Candy,,1,50,4,10,0,0,0\n,food,NUTS,Nuts,,2,40,2,5,1.5,10,20\n");
    goods_res.load(goods.table);
    calendar.set_date(2004, 4, 1);
    calendar.minutes = 0.0f;
    calendar.loan_rate = 12.0f;
    game.scenario_number = 0;  // a free game's research and goods, whatever an earlier test ran
    make_zoo(16, {{"SHOP", 31, 93, 1, 0, 1, 1, 100.0f}});
    firm = zoo->firm();
    ASSERT_NE(firm, nullptr);
  }
  void TearDown() override {
    sale_array.release();
    ZooEditFixture::TearDown();
    media_res.release();
    goods_res.release();
    firm_constants = saved_firm;
    group_constants = saved_group;
    info_constants = saved_info;
    unit_constants.visitor.bgoods_share = saved_share;
    calendar.set_date(2004, 4, 1);
    calendar.minutes = 0.0f;  // a later firm's applicants are not due for renewal
  }
  // One game month later, at minute t.
  void next_month_at(float t) {
    firm->end_of_month();
    group->end_of_month();
    calendar.set_current_date(calendar.year, calendar.month + 1, 1);
    calendar.minutes = t;
  }

  Firm* firm = nullptr;
  FirmConstants saved_firm;
  GroupConstants saved_group;
  InfoConstants saved_info;
  float saved_share = 0.0f;
};
