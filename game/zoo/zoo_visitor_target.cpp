// The number of visitor parties a zoo aims at and the arrival of new ones.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/core/util.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm.h"
#include "game/objects/bus_line.h"
#include "game/objects/item_hooks.h"
#include "game/people/unit_visitor.h"
#include "game/screens/main_menu.h"
#include "game/units/leaving_watch.h"
#include "game/units/unit_constants.h"
#include "game/zoo/visitor_target.h"
#include "game/zoo/zoo.h"

VisitorTargetSettings visitor_target_settings;

namespace {

constexpr float MIN_TARGET = 2.0f;
constexpr float MAX_TARGET = 32000.0f;  // within the i16 field with the adjustment added
constexpr float EXPECTED_ROAD_SHARE = 0.2f;

}  // namespace

void visitor_target_settings_load() {
  const GamePlayRes& g = game_play_res;
  VisitorTargetSettings& s = visitor_target_settings;
  s.road_ratio_max = g.get_float("UVISITOR", "MaRoadRa");
  s.road_ratio_min = g.get_float("UVISITOR", "MiRoadRa");
  s.fee_weight = g.get_float("FIRMRATI", "MaxMADFr");
  s.opinion_weight = g.get_float("FIRMRATI", "MaxMVCis");
}

// Party leaders of the zoo whose current task is leaving it, counted afresh
// (the checked build compares the kept count with it).
[[maybe_unused]] static std::int32_t count_leaving_leaders(const Zoo& zoo) {
  std::int32_t leaving = 0;
  for (std::int32_t i = 1; i <= zoo.visitor_count(); ++i) {
    const UnitVisitor* v = zoo.visitor(i);
    if (v && v->task.code == UNIT_TASK_VISITOR_LEAVE_ZOO && v->is_party_leader()) ++leaving;
  }
  return leaving;
}

int party_size_for(float r, const float* chance) {
  for (int n = VisitorTargetSettings::PARTY_SIZES; n >= 1; --n) {
    r -= chance[n - 1];
    if (r <= 0.0f) return n;
  }
  return 1;
}

std::int32_t Zoo::inside_road_count() const {
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= road_piece_array.size(); ++i) {
    const RoadPiece* p = road_piece_array.get(i);
    if (p && in_map(p->x, p->y) && !cell(p->x, p->y)->has(CELL_OUTSIDE)) ++count;
  }
  return count;
}

void Zoo::update_target_num_visitor() {
  if (!is_open()) return;
  const VisitorTargetSettings& s = visitor_target_settings;
  const VisitorSettings& v = unit_constants.visitor;
  if (main_menu.is_open()) {
    target_num_visitor = static_cast<std::int16_t>(game_play_res.get_int("UVISITOR", "MMaxVis"));
  } else {
    if (item_hooks().minutes_since(last_target_time) < v.tvnummod) return;
    const std::int32_t area = usable_area();
    const float base = static_cast<float>(area) / v.zlocpvis;
    const std::int32_t inside = inside_road_count();
    const auto expected = static_cast<std::int32_t>(static_cast<float>(area / 4 / 4) * EXPECTED_ROAD_SHARE);
    // Without roads or room for any the ratio is the floor; roads on a map
    // too small to expect any count in full.
    float capped = 0.0f;
    if (expected > 0)
      capped = std::min(static_cast<float>(inside) / static_cast<float>(expected), s.road_ratio_max);
    else if (inside > 0)
      capped = s.road_ratio_max;
    const float road_ratio = std::max(s.road_ratio_min, s.road_ratio_max > 0.0f ? capped / s.road_ratio_max : 0.0f);
    float appeal = 0.0f;
    if (Firm* f = firm())
      appeal = f->zoo_rating() * v.addvdura + f->awareness() * v.addvdurb -
               f->fee_rating() / 100.0f * s.fee_weight - f->opinion_level() / 100.0f * s.opinion_weight;
    if (raining()) appeal *= v.addvrain;
    if (snowing()) appeal *= v.addvsnow;
    float target = base * road_ratio * appeal / 100.0f;
    // Bad settings (a zero area per party) must not overflow the field.
    target = std::isnan(target) ? MIN_TARGET : std::clamp(target, MIN_TARGET, MAX_TARGET);
    target_num_visitor = static_cast<std::int16_t>(static_cast<std::int32_t>(target) + target_adjustment);
    last_target_time = item_hooks().calendar_time();
  }
  if (party_count >= target_num_visitor) return;
  if (bus && !bus->bus_at_stop()) return;
  spawn_visitor_party(party_size_for(util.random_float_range(0.0f, 100.0f), v.party + 1));
}

std::int32_t Zoo::visitors_at_target() const {
  if (party_count < target_num_visitor) return 0;
  const std::int32_t surplus = party_count - target_num_visitor - leaving_party_leaders();
  return std::max(surplus, 0);
}

std::int32_t Zoo::leaving_party_leaders() const {
  const std::int32_t counted = leaving_watch_count(*this);
  // A change the watch missed would show here in the checked builds.
  assert(counted == count_leaving_leaders(*this));
  return counted;
}

