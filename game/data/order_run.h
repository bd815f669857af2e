#pragma once
// One table order being carried out by one performer: the sub-orders are
// walked in sequence, each with the animation entry that fits the performer,
// timed on the game clock from the moment it began, and ended by its end
// kind. A plain record copied by value into the performer's queue; it owns
// nothing and may be dropped at any time.
#include <cstdint>

class Actor;
class OrderPerformer;
struct AnimationEntry;
struct OrderDefinition;
struct SubOrder;

class OrderRun {
 public:
  using SubOrderCallback = void (*)(OrderRun& run, const SubOrder& sub_order);
  using EndTest = int (*)(OrderRun& run, const SubOrder& sub_order);
  using CustomStart = int (*)(OrderRun& run);

  // Results of start.
  static constexpr int REFUSED = 0, STARTED = 1, PERFORMER_STARTS = 2;

  void clear() { *this = OrderRun{}; }
  void setup(OrderPerformer* performer, OrderDefinition* definition, std::int16_t target_x, std::int16_t target_z,
             std::int32_t item, std::int16_t parameter1, std::int16_t parameter2, std::int16_t parameter3,
             SubOrderCallback on_begin, SubOrderCallback on_end, EndTest end_test, CustomStart custom_start);
  // 0 refused, 1 sub-order 1 has begun, 2 the performer's custom start took over.
  int start();
  // Once per update tick: 1 when the last sub-order has ended, else 0.
  int step();
  // Makes `s` the current sub-order's content: entry, start time, on-begin
  // call and turn (`current` is set by the caller).
  void begin_sub_order(const SubOrder& s);
  // Non-zero when the current sub-order is over (calling on-end when so).
  int sub_order_ended();
  // Starts the current entry's animation on the actor (null: the performer's
  // own); 1 when it did.
  int play_animation(Actor* actor);

  // The current sub-order; null before the first began.
  const SubOrder* current_sub_order() const;
  // Length in ms of the entry's action in its animation set; 0 without one.
  float animation_length() const;

  OrderPerformer* performer = nullptr;
  OrderDefinition* definition = nullptr;
  std::int16_t target_x = 0;
  std::int16_t target_z = 0;
  std::int32_t item = 0;
  std::int16_t parameter1 = 0;
  std::int16_t parameter2 = 0;
  std::int16_t parameter3 = 0;
  AnimationEntry* entry = nullptr;
  SubOrderCallback on_begin = nullptr;
  SubOrderCallback on_end = nullptr;
  EndTest end_test = nullptr;
  CustomStart custom_start = nullptr;
  std::int16_t current = 0;
  std::uint32_t start_time = 0;
};
