// The food and drink stalls: the visitor buys at a free "USE_ITEMSALE"
// point with the order of the stall's kind, its hunger or thirst goes, the
// call of nature grows, it may keep the litter, and it steps aside for the
// next customer. A stall without researched goods of the kind on sale, or
// of a kind without an order of its own, is refused at once: no use, no
// payment.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/flow/calendar.h"
#include "game/objects/item.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/people/visitor_opinions.h"
#include "game/people/visitor_task_parts.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace visitor_tasks {

namespace {

constexpr std::uint8_t GOODS_FOOD = 1, GOODS_DRINK = 2;
constexpr std::int16_t KIND_RUBBISH_BIN = 67;
constexpr int OPINION_FOOD = 3, OPINION_DRINK = 4, OPINION_NO_FOOD = 1, OPINION_NO_DRINK = 2;
constexpr std::uint32_t LITTER_CHANCE = 5;
constexpr std::int32_t KEEP_LITTER_NEAR_BIN = 10;

struct KindOrder {
  std::int16_t kind;
  const char* order;
};

// clang-format off
constexpr KindOrder EAT_ORDERS[] = {
    {57, "ORDER_USE_SNACK_MACHINE"}, {93, "ORDER_VISITOR_STDSVR_SNACKSTA"}, {95, "ORDER_VISITOR_STDSVR_BURGERST"},
    {97, "ORDER_VISITOR_STDSVR_ICREAMST"}, {98, "ORDER_VISITOR_STDSVR_PIZZASTA"},
    {99, "ORDER_VISITOR_STDSVR_PCORNSTA"}, {100, "ORDER_VISITOR_STDSVR_HOTDOGST"}};
constexpr KindOrder DRINK_ORDERS[] = {
    {58, "ORDER_USE_VENDING_MACHINE"}, {94, "ORDER_VISITOR_STDSVR_DRINKSTA"}, {96, "ORDER_VISITOR_STDSVR_FJUICEST"}};
// clang-format on

template <std::size_t N>
const char* order_of(const KindOrder (&orders)[N], std::int16_t kind) {
  for (const KindOrder& k : orders)
    if (k.kind == kind) return k.order;
  return nullptr;
}

// After a purchase the visitor may keep its litter: always with no bin near,
// rarely beside one.
void maybe_keep_litter(UnitVisitor& v) {
  if (util.random(LITTER_CHANCE) != 1) return;
  Zoo* zoo = v.zoo();
  if (!zoo) return;
  std::vector<Item*> near;
  UnitVisitor::items_at_block(*zoo, v.tile_x, v.tile_z, near);
  const bool bin = std::any_of(near.begin(), near.end(),
                               [](const Item* i) { return i && i->type_codes().kind == KIND_RUBBISH_BIN; });
  if (bin && util.random_range(1, 100) >= KEEP_LITTER_NEAR_BIN) return;
  v.visitor_flags |= UnitVisitor::FLAG_HAS_LITTER;
  v.litter_stamp = calendar.minutes;
}

class StallTask : public UseAndMoveAwayTask {
 public:
  StallTask(const char* name, std::int32_t start, std::uint8_t goods)
      : UseAndMoveAwayTask(name, start), goods_(goods) {}

 private:
  const char* order_for(const Item& item) const {
    const std::int16_t kind = item.type_codes().kind;
    return goods_ == GOODS_FOOD ? order_of(EAT_ORDERS, kind) : order_of(DRINK_ORDERS, kind);
  }
  void use(UnitVisitor& v) override {
    Item* item = usable_target(v);
    // A stall of a kind without an order cannot serve: refused like one
    // with nothing to sell.
    const char* order = item && sells_researched(*item, goods_) ? order_for(*item) : nullptr;
    if (!order) {
      v.step_done(0);
      return;
    }
    if (!reserve_point(v, *item, "USE_ITEMSALE")) {
      v.step_done(1);
      return;
    }
    if (v.issue_order(order, item->x1, item->z1, item->item_id) == 0) v.step_done(0);
  }
  // The purchase: the goods, the need gone, the call of nature grown.
  void used(UnitVisitor& v, Item& item) override {
    ++item.use_count;
    const std::int32_t entry = v.add_diary_entry(v.task, 0, nullptr, nullptr);
    v.set_diary_score(entry, v.score_target(item, nullptr) + UnitVisitor::buy_goods(item, goods_, &v));
    const VisitorSettings& s = unit_constants.visitor;
    if (goods_ == GOODS_FOOD) {
      v.hungry_level = 0.0f;
      v.natural_call_level = std::min(100.0f, v.natural_call_level + s.nc_incea);
      visitor_opinions.update(OPINION_FOOD, v, nullptr);
      visitor_opinions.remove(OPINION_NO_FOOD, v);
    } else {
      v.thirsty_level = 0.0f;
      v.natural_call_level = std::min(100.0f, v.natural_call_level + s.nc_incdr);
      visitor_opinions.update(OPINION_DRINK, v, nullptr);
      visitor_opinions.remove(OPINION_NO_DRINK, v);
    }
    maybe_keep_litter(v);
  }

  std::uint8_t goods_;
};

}  // namespace

std::unique_ptr<TaskType> make_stall_task(std::int32_t code) {
  if (code == UNIT_TASK_VISITOR_EAT)
    return std::make_unique<StallTask>("UNIT_TASK_VISITOR_EAT", STEP_VISITOR_EAT_START, GOODS_FOOD);
  return std::make_unique<StallTask>("UNIT_TASK_VISITOR_DRINK", STEP_VISITOR_DRINK_START, GOODS_DRINK);
}

}  // namespace visitor_tasks
