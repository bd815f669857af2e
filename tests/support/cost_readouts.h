#pragma once
// The floating read-outs code under test shows: the display started (with
// whatever settings are loaded) over a zoo the view shows, and released
// again with the view's zoo put back.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/kit/action_cost_display.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

class CostReadouts {
 public:
  explicit CostReadouts(const Zoo& zoo) : saved_zoo(zoo_view.zoo_id) {
    zoo_view.zoo_id = static_cast<std::int16_t>(zoo.id);
    action_cost_display.init();
  }
  ~CostReadouts() {
    action_cost_display.clear();
    zoo_view.zoo_id = saved_zoo;
  }
  CostReadouts(const CostReadouts&) = delete;
  CostReadouts& operator=(const CostReadouts&) = delete;

  int count() const { return action_cost_display.count(); }
  // The newest read-out; the test fails when there is none.
  const CostReadout& last() const {
    const CostReadout* r = action_cost_display.get(action_cost_display.count());
    EXPECT_NE(r, nullptr) << "no read-out shown";
    static const CostReadout none;
    return r ? *r : none;
  }
  std::vector<float> amounts() const {
    std::vector<float> out;
    for (int i = 1; i <= count(); ++i) out.push_back(action_cost_display.get(i)->amount);
    return out;
  }

 private:
  std::int16_t saved_zoo;
};
