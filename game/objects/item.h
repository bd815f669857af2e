#pragma once
// An object the player places in a zoo from the item table: its type, zoo,
// place (cell rectangle, direction, height), wear, the units using and inside
// it, its optional server figure, the orders it plays as animations and its
// animation. Items are made by create_item and owned by item_array.
#include <cstdarg>
#include <cstdint>

#include "game/data/order_performer.h"
#include "game/data/order_run.h"
#include "game/objects/game_object.h"

class File;
class ReadStream;
class RepairEffect;
class Zoo;
struct ItemType;
struct ItemKind;

class ItemAnimalFood;
class ItemAnimalTheater;
class ItemBoatRide;
class ItemEducationCenter;
class ItemEntranceMachine;
class ItemFence;
class ItemFenceDoor;
class ItemKind167;
class ItemKind51;
class ItemShop;
class ItemSprinkler;
class ItemStandardServer;
class ItemStreetLamp;
class ItemStructure;
class ItemTrainStation;
class ItemTrainTrack;

// What the zoo's lists ask of an item's type in the item table.
struct ItemTypeCodes {
  std::int16_t item_class = 0;  // first code
  std::int16_t kind = 0;        // second code
  std::int16_t number = 0;      // third code: the type's own number in the table
  std::uint8_t kind_flags = 0;  // of the kind record; ITEM_KIND_LIST is footprint flag 1
  std::int16_t group_count = 0;  // use-point groups
};

// Item flag bits.
inline constexpr std::uint8_t ITEM_MARKED_FOR_REMOVAL = 0x01;
// Not placed by the player (read from a zoo file or saved game, or put out by
// a unit): the zoo view shows it without a fade-in.
inline constexpr std::uint8_t ITEM_NOT_PLACED_BY_PLAYER = 0x02;

class Item : public GameObject {
 public:
  static constexpr int MAX_ORDERS = 3;
  static constexpr int USE_GROUPS = 8;
  static constexpr int SAVED_SIZE = 90;

  Item() = default;
  ~Item() override;

  // Base slots.
  bool write(File& file) override;
  bool read(File& file) override;
  Zoo* zoo() override;
  std::int16_t animation_group() override;
  Item* as_item() override { return this; }
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;

  virtual void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z);
  virtual void release();
  virtual ItemAnimalTheater* as_animal_theater() { return nullptr; }
  virtual ItemBoatRide* as_boat_ride() { return nullptr; }
  virtual ItemKind51* as_kind_51() { return nullptr; }
  virtual ItemKind167* as_kind_167() { return nullptr; }
  virtual ItemEducationCenter* as_education_center() { return nullptr; }
  virtual ItemEntranceMachine* as_entrance_machine() { return nullptr; }
  virtual ItemFence* as_fence() { return nullptr; }
  virtual ItemFenceDoor* as_fence_door() { return nullptr; }
  virtual ItemAnimalFood* as_animal_food() { return nullptr; }
  virtual ItemStreetLamp* as_street_lamp() { return nullptr; }
  virtual ItemShop* as_shop() { return nullptr; }
  virtual ItemSprinkler* as_sprinkler() { return nullptr; }
  virtual ItemStandardServer* as_standard_server() { return nullptr; }
  virtual ItemTrainTrack* as_train_track() { return nullptr; }
  virtual ItemTrainStation* as_train_station() { return nullptr; }
  virtual ItemStructure* as_structure() { return nullptr; }
  virtual void update_wear();
  virtual void reset_period_stats() {}
  virtual void remove_from_scene(bool fade);
  virtual void process();
  virtual void update_footprint();
  virtual const char* display_name();

  // The codes of the item's type; zeros for a number outside the table.
  ItemTypeCodes type_codes() const;
  ItemType& item_type() const;
  ItemKind& kind_info() const;

  // The item base record of saved games (item_saved.cpp), after the game
  // object's: the 90-byte image, the server figure's record, the units
  // inside, the custom name, the order block and each running order's codes.
  // Reading refuses a type outside the table, more than 3 orders, an order
  // code outside the order table and anything cut short.
  bool write_item_record(File& file);
  bool read_item_record(File& file);
  // Runs after the whole record is read, before the id is checked: what the
  // saved form leaves out is made again (the base: a broken item's repair sign).
  virtual void after_load();
  template <class Io>
  void image_fields(Io& io) {
    io.i32(item_id).i16(zoo_id).pointer(custom_name).i16(type).u8(direction);
    io.i16(x1).i16(z1).i16(x2).i16(z2).f32(height).f32(height_offset).f32(damage);
    io.u8(portion_count).i16(face).i32(placed_time).u8(flags).i32(use_count);
    io.f32(effect_switch_time).pointer(server_figure).pointer(repair_effect);
    for (std::int16_t& u : use_point_users) io.i16(u);
    io.pointer(inside).u8(inside_count).pointer(orders).u8(order_count);
    io.i16(animation).i32(animation_start).u8(animation_flags);
  }

  void set_name(const char* text);
  void clear_name();
  void set_height_offset(float offset);

  // Damage.
  void set_damage(float percent);
  void add_rain_damage(float minutes);
  // `strength` is the pushing unit's strength.
  void add_physical_damage(float strength);
  std::int32_t darken_level() const;
  float current_value() const;

  // Use points: groups 1..8.
  std::int16_t use_point_user(int n) const;
  void set_use_point_user(int group, std::int16_t unit_id, bool occupy);
  std::int32_t use_point_users_count() const;

  // Units inside.
  void add_unit(std::int16_t unit_id);
  void remove_unit(std::int16_t unit_id);
  std::int32_t capacity() const;
  bool is_full() const { return inside_count >= capacity(); }
  std::int32_t units_inside() const { return inside_count; }
  std::int16_t unit_inside(int n) const { return inside[n - 1]; }

  // Orders.
  bool issue_order(const char* name, std::int16_t p1, std::int16_t p2, std::int16_t p3);
  OrderRun* insert_order(std::int16_t order_id, int position, std::int16_t p1, std::int16_t p2, std::int16_t p3);
  void remove_order(int n);
  void clear_orders() { order_count = 0; }
  OrderRun* current_order(int n) { return n >= 1 && n <= order_count ? &orders[n - 1] : nullptr; }
  std::int32_t orders_running() const { return order_count; }

  // Animation and faces.
  void set_animation(std::int16_t action, bool loop);
  void animate_actor(Actor* target);
  void apply_face(Actor* target);
  // The 1-based place of the face name in the type's face list; 0 when absent.
  std::int16_t face_number(const char* face_name) const;

  void add_flock();

  std::int32_t item_id = 0;  // slot in item_array
  std::int16_t zoo_id = 0;   // slot of its zoo in zoo_array
  char* custom_name = nullptr;
  std::int16_t type = 0;  // index in the item table
  std::uint8_t direction = 0;
  std::int16_t x1 = 0, z1 = 0, x2 = 0, z2 = 0;  // occupied cells, inclusive
  float height = 0.0f;
  float height_offset = 0.0f;
  float damage = 0.0f;
  std::uint8_t portion_count = 0;
  std::int16_t face = 0;
  std::int32_t placed_time = 0;
  std::uint8_t flags = 0;
  // Also the per-ride counter; at byte 41 of the saved image.
  std::int32_t use_count = 0;
  Item* server_figure = nullptr;  // owned
  // Time of day of the effect's last pause or restart; a loaded item counts
  // its cycle from midnight (the reader sets it to 0).
  float effect_switch_time = 0.0f;
  RepairEffect* repair_effect = nullptr;  // owned
  std::int16_t use_point_users[USE_GROUPS] = {};
  std::int16_t* inside = nullptr;  // room for max(max live inside, count read)
  std::int32_t inside_room = 0;
  std::uint8_t inside_count = 0;
  OrderRun* orders = nullptr;  // MAX_ORDERS records
  std::uint8_t order_count = 0;
  std::int16_t animation = 0;
  std::int32_t animation_start = 0;
  std::uint8_t animation_flags = 0;  // bit 0 loop

 private:
  // What the order runs see of the item.
  class Performer : public OrderPerformer {
   public:
    explicit Performer(Item& i) : item(i) {}
    std::int32_t animation_group() override { return item.animation_group(); }
    std::int32_t animation_condition() override { return item.animation_condition(); }
    Actor* actor() override { return item.GameObject::actor; }
    Item& item;
  };

  void step_orders();
  void cycle_effect();
  // The order block and the codes of the `count` running orders.
  bool read_orders(File& file, std::uint8_t count);
  void allocate_inside(std::int32_t room);
  void ensure_orders();
  void create_server_figure();

  static void on_sub_order_begin(OrderRun& run, const SubOrder& s);
  static void on_sub_order_end(OrderRun& run, const SubOrder& s);
  static int sub_order_done(OrderRun& run, const SubOrder& s);
  static Item& of(OrderRun& run);

  Performer performer{*this};
  bool effect_stopped = false;  // the particle effect is in its pause
};
