#pragma once
// The data-driven orders of RESOURCE\ORDER.RES: each order is a sequence of
// sub-orders, each playing one action until its end kind says it is over,
// with the items it carries, the particle effects it starts, the snap, turn
// and head look it applies and the order it makes a used item run. Units and
// items carry them out through OrderRun. The archive is optional.
#include <cstdint>
#include <string>
#include <vector>

class TextReader;

struct CarryItem {
  // Attachment places ("CarryType").
  static constexpr std::uint8_t LEFT_HAND = 1, RIGHT_HAND = 2, MOUTH = 4, LEFT_FOOT = 8, LEFT_FINGER = 16,
                                BOX01 = 32;
  // Flag bits.
  static constexpr std::uint8_t ATTACH = 1, FADE_IN = 2, FADE_OUT = 4;
  static constexpr std::int32_t DEFAULT_TIME = 1000;

  std::uint8_t place = 0;
  std::int32_t time = 0;       // ms
  std::int16_t item_kind = 0;  // item table kind, 0 when absent
  std::int16_t item_type = 0;  // item table record, 0 when absent
  std::uint8_t flags = 0;
};

struct SubOrderEffect {
  char name[33] = {};
  std::uint8_t number = 0;  // handed to the game object's effect attachment
  std::int32_t bone = 0;    // bone-name id
};

struct SubOrder {
  static constexpr int NAME_LENGTH = 32;
  static constexpr int MAX_EFFECTS = 2;
  // End kinds ("Process").
  static constexpr std::int16_t ANIM_END = 1, PLAY_TIME_END = 2, ANIM_AND_PLAY_TIME_END = 3,
                                PARA1_AS_LOOP_COUNT = 4, PROGRAM = 5;
  // Flag bits: looping, snap given, snap kind (bits 2-3), snap target (bits 4-5), head look (bits 6-7).
  static constexpr std::uint8_t LOOPING = 0x01, SNAP_GIVEN = 0x02, HEAD_LOOK_ENABLE = 0x80,
                                HEAD_LOOK_DISABLE = 0x40;
  static constexpr int SNAP_KIND_SHIFT = 2, SNAP_TARGET_SHIFT = 4;
  // Snap kinds and targets.
  static constexpr int SNAP_NONE = 0, SNAP_ITEM = 1, SNAP_UNIT = 2;
  static constexpr int TARGET_ITEM = 0, TARGET_PARA1 = 1, TARGET_PARA2 = 2, TARGET_PARA3 = 3;

  bool looping() const { return (flags & LOOPING) != 0; }
  int snap_kind() const { return (flags >> SNAP_KIND_SHIFT) & 3; }
  int snap_target() const { return (flags >> SNAP_TARGET_SHIFT) & 3; }
  std::uint8_t head_look() const { return flags & (HEAD_LOOK_ENABLE | HEAD_LOOK_DISABLE); }

  char name[NAME_LENGTH + 1] = {};
  std::int16_t action = 0;  // action code, 0 ("IDLE") for an unknown name
  std::int32_t play_from = 0;
  std::int32_t play_to = 0;  // ms, never below play_from once read
  std::int16_t end_kind = 0;
  std::uint8_t flags = 0;
  std::int8_t turn = 0;  // eighths of a turn added to the performer's heading
  char item_order[NAME_LENGTH + 1] = {};
  SubOrderEffect effects[MAX_EFFECTS];
  std::int16_t effect_count = 0;
  std::vector<CarryItem> carry_items;
  std::int16_t carry_item_count = 0;
};

struct OrderDefinition {
  static constexpr int NAME_LENGTH = 32;
  // Flag bits.
  static constexpr std::uint8_t MOVING = 1, INTERRUPTIBLE = 2, ADVANCE_STATE = 4;

  bool moving() const { return (flags & MOVING) != 0; }
  // Sub-order i for i from 1 to sub_order_count.
  SubOrder& sub_order(int i) { return sub_orders[static_cast<std::size_t>(i - 1)]; }
  const SubOrder& sub_order(int i) const { return sub_orders[static_cast<std::size_t>(i - 1)]; }

  std::int16_t number = 0;
  char name[NAME_LENGTH + 1] = {};
  char standard_server_order[NAME_LENGTH + 1] = {};
  std::uint8_t flags = 0;
  std::vector<SubOrder> sub_orders;
  std::int16_t sub_order_count = 0;
};

class OrderRes {
 public:
  static constexpr const char* ARCHIVE = "RESOURCE\\ORDER.RES";
  // Definition numbers and sub-order counts are 16-bit.
  static constexpr std::int32_t MAX_COUNT = 32767;

  ~OrderRes() { release(); }

  // Reads every entry of the archive when it exists; without it the table
  // stays empty and every table order is unknown.
  void init();
  void release();

  // Number of the first definition of that name (case ignored); 0 when none.
  std::int16_t find(const char* name) const;
  // Definition i for i from 1 to count.
  OrderDefinition& record(int i) { return definitions[static_cast<std::size_t>(i - 1)]; }
  std::int32_t count() const { return definition_count; }

  // The order name of an archive entry name: after its last "\", before the
  // first "." after that, cut to 32 characters.
  static std::string name_of_entry(const char* entry_name);
  // Reads one order's text into `order` (number and name already set). Texts
  // cut to their fields and effects beyond two are noted in `warnings`.
  static void parse_order(TextReader& reader, OrderDefinition& order, std::vector<std::string>* warnings = nullptr);

  std::int32_t definition_count = 0;
  std::vector<OrderDefinition> definitions;
  // What loading cut or dropped, one line each.
  std::vector<std::string> warnings;
};

extern OrderRes order_res;
