// The campaign map's figure: which link leads on toward a destination, the
// walk one leg at a time along the links' path points, the fixed route past
// scenario 5 and the two detours between 18/20 and 19/21.
#include <algorithm>

#include "engine/app/app.h"
#include "engine/render/math_types.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/scenario_path_panel.h"

namespace {

bool valid_scenario(std::int32_t n) { return n >= 1 && n <= scenario_res.count(); }

}  // namespace

// A direct link to d is taken when the scan finds one, otherwise the scenario's first link. Toward
// the far side of a detour the link to the near side is skipped and the one after it is taken
// whatever its target: from 18 toward 21, the link to 20 is passed over.
std::int16_t ScenarioPathPanel::next_link_target(std::int16_t s, std::int16_t d) const {
  if (!valid_scenario(s)) return 0;
  const std::vector<ScenarioLink>& links = scenario_res.scenario(s).links;
  bool passed_over = false;
  for (const ScenarioLink& l : links) {
    if ((s == 18 && d == 21 && l.target == 20) || (s == 19 && d == 20 && l.target == 21)) {
      passed_over = true;
      continue;
    }
    if (l.target == d || passed_over) return valid_scenario(l.target) ? l.target : 0;
  }
  return links.empty() || !valid_scenario(links.front().target) ? 0 : links.front().target;
}

std::int16_t ScenarioPathPanel::predecessor_toward(std::int16_t s, std::int16_t d) const {
  if (s < 1 || s > predecessor_count || s > static_cast<std::int32_t>(predecessors.size())) return 0;
  const std::array<std::int16_t, 2>& p = predecessors[static_cast<std::size_t>(s - 1)];
  // If d itself leads to s, the walk goes straight to it; otherwise it follows the first
  // predecessor. With predecessors 3 and 4, destination 4 gives 4 and destination 1 gives 3.
  return d != 0 && (p[0] == d || p[1] == d) ? d : p[0];
}

const ScenarioLink* ScenarioPathPanel::link_of(std::int16_t s, std::int16_t target,
                                               std::int16_t& index) const {
  if (!valid_scenario(s)) return nullptr;
  const std::vector<ScenarioLink>& links = scenario_res.scenario(s).links;
  for (std::size_t i = 0; i < links.size(); ++i)
    if (links[i].target == target) {
      // Written only when a link is found; otherwise the caller's index keeps its value.
      index = static_cast<std::int16_t>(i);
      return &links[i];
    }
  return nullptr;
}

bool ScenarioPathPanel::on_hub() const {
  const Cell hub = cell_point(HUB_CELL.x, HUB_CELL.y);
  // Whole numbers can be compared because walk() puts the figure exactly on its target at each
  // arrival.
  return static_cast<std::int32_t>(walker_x) == hub.x && static_cast<std::int32_t>(walker_y) == hub.y;
}

void ScenarioPathPanel::set_target(Cell c) {
  target_x = c.x;
  target_y = c.y;
}

void ScenarioPathPanel::stop_walking() {
  walking = 0;
  on_route = 0;
}

// ---- the click ----

bool ScenarioPathPanel::handle_node_click() {
  // A click during a walk is refused, since it would change from, to and selected in the middle of
  // a leg.
  if (preview.is_open() || legend.is_open() || introduction.is_open() || walking) return false;
  for (const std::unique_ptr<Button>& b : node_buttons) {
    // Only open and failed nodes can be chosen; passed and locked ones ignore the click.
    if (b->id != NODE_NEW && b->id != NODE_FAILED) continue;
    if (b->process_input() == 0) continue;
    const std::int16_t d = static_cast<const Scenario*>(b->user_data)->number;
    if (b->x1 == static_cast<std::int32_t>(walker_x) && b->y1 == static_cast<std::int32_t>(walker_y)) {
      // The figure stands on it already: that scenario is the one previewed.
      selected = d;
      preview.show(selected);
      return true;
    }
    selected = d;
    // The allowance grows with the table: 20 scenarios give 4 * 22 = 88 legs, and start_leg takes
    // one off each time.
    legs_left = LEGS_PER_SCENARIO * (scenario_res.count() + 2);
    // A lower number lies behind the figure. Between 20 and 21 the walk starts backward in both
    // directions, as it has to return to the fork first.
    if (d < at || (d == 20 && at == 21) || (d == 21 && at == 20))
      walk_back_from(d);
    else
      walk_forward_to(d);
    return true;
  }
  return false;
}

void ScenarioPathPanel::walk_back_from(std::int16_t d) {
  // The detour goes back to an interim destination and keeps the real one in pending. From 21 to
  // 20 the figure backs along the link from 19, goes on to 18, and finish_at_selected then sends
  // it forward to 20.
  if (d == 20 && at == 21) {
    to = 21, from = 19, pending = 20, selected = 18;
  } else if (d == 21 && at == 20) {
    to = 20, from = 18, pending = 21, selected = 19;
  } else if (at != ROUTE_SCENARIO || on_hub() || [] {
               const int i = player_profile.find_scenario(ROUTE_SCENARIO);
               return i != 0 &&
                      player_profile.results[static_cast<std::size_t>(i - 1)].result == RESULT_TIME_RAN_OUT;
             }()) {
    // A backward leg still names its link from the earlier to the later scenario: from is where
    // the figure is going, to where it stands.
    to = at;
    from = predecessor_toward(at, d);
  } else {
    // Off the hub, and unless scenario 5 ran out of time, the way back starts with the fixed route
    // in reverse.
    to = ROUTE_SCENARIO + 1, from = ROUTE_SCENARIO, on_route = 1;
  }
  start_leg(false);
}

void ScenarioPathPanel::walk_forward_to(std::int16_t d) {
  from = at;
  // At the start point `at` is 0, and the first leg leads to scenario 1.
  to = at != 0 ? next_link_target(at, d) : 0;
  if (to == 0) to = 1;
  // On the hub the leg from 4 to 5 is treated as just finished, so that once the route is walked
  // continue_forward goes on from 5.
  if (from == ROUTE_SCENARIO && on_hub()) from = ROUTE_SCENARIO - 1, to = ROUTE_SCENARIO, on_route = 1;
  start_leg(true);
}

// ---- one leg ----

void ScenarioPathPanel::start_leg(bool forward_leg) {
  if (!on_route && selected == 0) return;
  if (--legs_left < 0 || (from != 0 && !on_route && (!valid_scenario(from) || !valid_scenario(to)))) {
    stop_walking();  // a link table that loops or points nowhere ends the walk where it is
    return;
  }
  walking = 1;
  forward = forward_leg ? 1 : 0;
  const std::int16_t step = forward_leg ? 1 : -1;
  if (from != 0 && !on_route) {
    const ScenarioLink* l = link_of(from, to, link);
    if (!l) {
      stop_walking();
      return;
    }
    const auto count = static_cast<std::int16_t>(l->nodes.size());
    // With three path points a forward leg starts at point 0 and a backward one at point 2.
    point = forward_leg ? 0 : static_cast<std::int16_t>(count - 1);
    // A link without path points leads straight to its end. Going back to scenario 5, that end is
    // the last route cell, not the node, because the fixed route joins there.
    if (count > 0)
      set_target(cell_point(l->nodes[static_cast<std::size_t>(point)].x,
                            l->nodes[static_cast<std::size_t>(point)].y));
    else if (forward_leg)
      set_target(node_point(to));
    else if (from == ROUTE_SCENARIO)
      set_target(cell_point(ROUTE_CELLS[2].x, ROUTE_CELLS[2].y));
    else
      set_target(node_point(from));
    // From here on point names the stop after the current target, which arrive_on_link relies on.
    point = static_cast<std::int16_t>(point + step);
    return;
  }
  point = 0;
  if (forward_leg && !on_route) {
    set_target(node_point(1));
  } else if (forward_leg) {
    set_target(cell_point(ROUTE_CELLS[0].x, ROUTE_CELLS[0].y));
  } else if (!on_route) {
    set_target(cell_point(START_CELL.x, START_CELL.y));
  } else {
    // A walk back along a link ends on the third route cell, so the second is the next target.
    set_target(cell_point(ROUTE_CELLS[1].x, ROUTE_CELLS[1].y));
    point = 1;
  }
}

// ---- the walk, once a tick ----

void ScenarioPathPanel::walk() {
  // The step follows the frame time: 16 ms gives 2.4 pixels, and a very long frame is held to 128.
  const float s = std::clamp(static_cast<float>(app.frame_elapsed_ms) * STEP_PER_MS, 0.0f, MAX_STEP);
  // Arrived means within one step of the target on both axes. Outside that box the target is at
  // least a step away, so the move below cannot overshoot it.
  const bool arrived = target_x - s <= walker_x && walker_x < target_x + s && target_y - s <= walker_y &&
                       walker_y < target_y + s;
  if (!arrived) {
    Vector direction{target_x - walker_x, target_y - walker_y, 0.0f};
    vector_normalize(direction);
    walker_x += direction.x * s;
    walker_y += direction.y * s;
    return;
  }
  // Landing exactly on the target clears the rounding of the steps; on_hub and handle_node_click
  // depend on it.
  walker_x = target_x;
  walker_y = target_y;
  // The route is tested first because from is usually set during it as well.
  if (on_route)
    arrive_on_route();
  else if (from != 0)
    arrive_on_link();
  else
    arrive_from_start();
}

void ScenarioPathPanel::arrive_on_link() {
  std::int16_t index = 0;
  const ScenarioLink* l = link_of(from, to, index);
  const auto count = l ? static_cast<std::int16_t>(l->nodes.size()) : std::int16_t{0};
  // The leg ends one stop beyond the link's points. With three points, forward, point 3 targets
  // the node of `to` and raises point to 4, and the next arrival finds 4 > 3. Backward, -1 targets
  // the end at `from` and -2 ends the leg.
  if ((forward && point > count) || (!forward && point < -1)) {
    if ((forward && to == selected) || (!forward && from == selected)) {
      finish_at_selected();
    } else if (forward) {
      if (to == ROUTE_SCENARIO) {
        on_route = 1;
        start_leg(true);
      } else {
        continue_forward();
      }
    } else if (from == ROUTE_SCENARIO && !via_hub) {
      // Scenario 5 is reached from the far side, so the route is walked back before the links go
      // on; via_hub tells that this has been done.
      on_route = 1;
      start_leg(false);
    } else {
      // Moves one scenario further back: the one just reached becomes the later end of the next
      // link.
      const std::int16_t old = from;
      to = from;
      from = predecessor_toward(old, selected);
      via_hub = 0;
      start_leg(false);
    }
    return;
  }
  if (!l) {
    stop_walking();
    return;
  }
  if (forward && point == count)
    set_target(node_point(to));
  else if (!forward && point == -1)
    set_target(from == ROUTE_SCENARIO ? cell_point(ROUTE_CELLS[2].x, ROUTE_CELLS[2].y) : node_point(from));
  else if (point >= 0 && point < count)
    set_target(
        cell_point(l->nodes[static_cast<std::size_t>(point)].x, l->nodes[static_cast<std::size_t>(point)].y));
  point = static_cast<std::int16_t>(point + (forward ? 1 : -1));
}

void ScenarioPathPanel::finish_at_selected() {
  if (!forward && from == ROUTE_SCENARIO && !via_hub) {
    // Scenario 5 is the destination, but the figure is still at the far end of the route. After
    // the route via_hub is set, and the second arrival here takes the last branch.
    on_route = 1;
    start_leg(false);
  } else if ((selected == 18 || selected == 19) && pending != 0) {
    // The interim stop of a detour is reached; the last leg goes forward to the pending scenario,
    // which becomes the selected one.
    from = selected;
    to = selected = pending;
    pending = 0;
    start_leg(true);
  } else {
    walking = 0;
    at = selected;
    via_hub = 0;
    preview.show(selected);
  }
}

void ScenarioPathPanel::continue_forward() {
  const std::int16_t old = to;
  from = to;
  // With no usable link this gives 0, and start_leg then stops the walk.
  to = next_link_target(old, selected);
  start_leg(true);
}

void ScenarioPathPanel::arrive_on_route() {
  // Forward, the route ends after its third cell, at point 3; backward, after its first, at point
  // -1.
  const bool at_end =
      (forward && point >= static_cast<std::int16_t>(ROUTE_CELLS.size())) || (!forward && point <= -1);
  if (!at_end) {
    const Cell c = ROUTE_CELLS[static_cast<std::size_t>(std::clamp<std::int16_t>(point, 0, 2))];
    set_target(cell_point(c.x, c.y));
    point = static_cast<std::int16_t>(point + (forward ? 1 : -1));
    return;
  }
  if (selected == 0) {
    // Without a destination this is the walk that show() started, and at the route's end it opens
    // the introduction.
    stop_walking();
    if (forward) introduction.show();
  } else if (forward) {
    // Cleared first, because start_leg would otherwise set out along the route again instead of
    // the next link.
    on_route = 0;
    continue_forward();
  } else {
    // Back to the hub, which ends the leg of `from` there.
    set_target(cell_point(HUB_CELL.x, HUB_CELL.y));
    // At -2 arrive_on_link takes the arrival at the hub as the end of a backward leg, with from
    // still naming scenario 5.
    point = -2;
    via_hub = 1;
    on_route = 0;
  }
}

void ScenarioPathPanel::arrive_from_start() {
  // The first leg ends on scenario 1: either that was the destination, or the walk goes on along
  // its links.
  if (selected == 1) {
    walking = 0;
    preview.show(1);
    return;
  }
  const std::int16_t old = to;
  from = to;
  to = next_link_target(old, selected);
  start_leg(true);
}
