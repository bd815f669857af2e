#pragma once
// The base of every creature and person in a zoo: a square footprint on the
// cell grid, a world position, the order queue and current action, the task
// machine (a current task, a three-deep suspended stack and an eight-entry
// history), use-point reservations, carried items, attached effects, a
// thought bubble, a walking route and the links to what it is inside or
// stands on. Units are made by the unit factory and live in unit_array,
// their slot being their id.
//
// unit.cpp: lifecycle, names and texts; unit_task_machine.cpp: the task
// machine; unit_save.cpp: the saved image; unit_process.cpp: the update
// tick, encounters and events; unit_bubbles.cpp: water effects and thought
// bubbles; unit_head.cpp: the head turn and the actor's animation.
#include <cstdint>

#include "engine/core/byte_angle.h"
#include "game/data/order_performer.h"
#include "game/objects/game_object.h"
#include "game/units/order_record.h"
#include "game/units/task_record.h"
#include "game/units/tile_search.h"
#include "game/units/unit_route.h"

class Actor;
class Cage;
class File;
class Item;
class ItemBoatRide;
class ItemTrainStation;
class StoredImage;
class Unit;
struct SubOrder;
struct ZooCell;

class UnitHuman;
class UnitVisitor;
class UnitStaff;
class UnitManager;
class UnitCurator;
class UnitVet;
class UnitVisitorService;
class UnitEducationDirector;
class UnitFacilityManager;
class UnitWorker;
class UnitZooKeeper;
class UnitTourGuide;
class UnitMaintenance;
class UnitGroundsKeeper;
class UnitPlayerCharacter;
class UnitAnimal;
class UnitAnteater;
class UnitBear;
class UnitCamel;
class UnitCheetah;
class UnitCrocodile;
class UnitDeer;
class UnitElephant;
class UnitGiraffe;
class UnitGorilla;
class UnitHippo;
class UnitKangaroo;
class UnitKoala;
class UnitLeopard;
class UnitLion;
class UnitKomodoDragon;
class UnitMandrill;
class UnitOstrich;
class UnitPanda;
class UnitPanther;
class UnitPenguin;
class UnitPuma;
class UnitRhino;
class UnitTiger;
class UnitTortoise;
class UnitZebra;

// A walk-stop test: nonzero when the unit should stop walking at the tile.
// Saved games store it as its code 0 (none) to 4; walk_stop_test.h.
using WalkStopTest = std::int32_t (*)(Unit& unit, std::int16_t x, std::int16_t z);

struct UsePointReservation {
  std::int32_t item_id = 0;
  std::int16_t use_point = 0;
  std::int16_t position = 0;
};

struct CarriedItem {
  std::uint8_t attached = 0;
  std::int32_t item_id = 0;
};

struct UnitEffect {
  GameObject* object = nullptr;  // owned
  std::uint32_t clock = 0;       // game clock at attach
};

class Unit : public GameObject {
 public:
  static constexpr int IMAGE_SIZE = 770;  // the unit's own bytes in saved games
  static constexpr int MAX_ORDERS = 3, MAX_SUSPENDED = 3, MAX_USE_POINTS = 3, MAX_CARRIED = 3;
  static constexpr int MAX_EFFECTS = 8, MAX_HISTORY = 8, MAX_WAYPOINTS = 3, MAX_PASSAGES = 10;
  static constexpr float NO_HEIGHT = -9999.0f;

  // Bits of `flags`.
  static constexpr std::uint8_t FLAG_OCCUPANCY_MARKED = 0x01;
  static constexpr std::uint8_t FLAG_REMOVE_PENDING = 0x02;
  static constexpr std::uint8_t FLAG_SHOW_AT_ONCE = 0x04;
  static constexpr std::uint8_t FLAG_FROM_ZOO_FILE = 0x08;
  static constexpr std::uint8_t FLAG_ACTION_LOOPS = 0x10;
  static constexpr std::uint8_t FLAG_BLEND_MASK = 0x60;

  // A direction bit of the map's move checks: off the map.
  static constexpr std::uint8_t NO_PLACE = 0x80;

  // Task steps of the touring rides that the ride queries read.
  static constexpr std::int32_t STEP_WAIT_TRAIN = 1284, STEP_RIDE_TRAIN = 1285;
  static constexpr std::int32_t STEP_WAIT_BOAT = 1292, STEP_RIDE_BOAT = 1293;

  // Every field zero; the derived classes' constructors only.
  Unit();
  // Runs release, then the base's destructor.
  ~Unit() override;

  // Placed in zoo `zoo` at tile (x, z) with a footprint of `size` cells.
  void init(std::int16_t zoo, std::int16_t tile_x, std::int16_t tile_z, std::int16_t size);

  // --- virtual operations, in slot order after the game object's ---
  // Slots 1 and 2: the game object's saved base, then the unit's record
  // (unit_save.cpp): its image, the two walk-stop test codes, the route and
  // its cells, the animation entry, the custom name and the running table
  // orders. Reading refuses counts, codes and indices out of range.
  bool write(File& file) override;
  bool read(File& file) override;
  Zoo* zoo() override;                       // slot 3
  std::int16_t animation_group() override;   // slot 5
  Unit* as_unit() override { return this; }  // slot 7
  // Slot 14: gives back what the unit holds in the zoo and the scene; safe
  // to call twice.
  virtual void release();
  virtual char sex() = 0;                   // slot 15: 'M' or 'F'
  virtual const char* display_name() = 0;   // slot 16
  virtual void recalc_z();                  // slot 17
  virtual void remove_from_scene(bool fade);  // slot 18
  virtual bool can_start_task(std::int32_t /*code*/) { return true; }  // slot 19
  virtual void select_task() = 0;           // slot 20
  virtual void process_derived() {}         // slot 21
  virtual void post_process_derived() {}    // slot 22
  virtual void update_upkeep() {}           // slot 23: half-hourly
  virtual void process_role() {}            // slot 24: hourly
  virtual void process_extra() {}           // slot 25: monthly
  virtual bool can_enter_cell(const ZooCell& cell) = 0;  // slot 26

  // Slots 27-67: each class answers its own query, and its bases'.
  virtual UnitHuman* as_human() { return nullptr; }
  virtual UnitVisitor* as_visitor() { return nullptr; }
  virtual UnitStaff* as_staff() { return nullptr; }
  virtual UnitManager* as_manager() { return nullptr; }
  virtual UnitCurator* as_curator() { return nullptr; }
  virtual UnitVet* as_vet() { return nullptr; }
  virtual UnitVisitorService* as_visitor_service() { return nullptr; }
  virtual UnitEducationDirector* as_education_director() { return nullptr; }
  virtual UnitFacilityManager* as_facility_manager() { return nullptr; }
  virtual UnitWorker* as_worker() { return nullptr; }
  virtual UnitZooKeeper* as_zoo_keeper() { return nullptr; }
  virtual UnitTourGuide* as_tour_guide() { return nullptr; }
  virtual UnitMaintenance* as_maintenance() { return nullptr; }
  virtual UnitGroundsKeeper* as_grounds_keeper() { return nullptr; }
  virtual UnitPlayerCharacter* as_player_character() { return nullptr; }
  virtual UnitAnimal* as_animal() { return nullptr; }
  virtual UnitAnteater* as_anteater() { return nullptr; }
  virtual UnitBear* as_bear() { return nullptr; }
  virtual UnitCamel* as_camel() { return nullptr; }
  virtual UnitCheetah* as_cheetah() { return nullptr; }
  virtual UnitCrocodile* as_crocodile() { return nullptr; }
  virtual UnitDeer* as_deer() { return nullptr; }
  virtual UnitElephant* as_elephant() { return nullptr; }
  virtual UnitGiraffe* as_giraffe() { return nullptr; }
  virtual UnitGorilla* as_gorilla() { return nullptr; }
  virtual UnitHippo* as_hippo() { return nullptr; }
  virtual UnitKangaroo* as_kangaroo() { return nullptr; }
  virtual UnitKoala* as_koala() { return nullptr; }
  virtual UnitLeopard* as_leopard() { return nullptr; }
  virtual UnitLion* as_lion() { return nullptr; }
  virtual UnitKomodoDragon* as_komodo_dragon() { return nullptr; }
  virtual UnitMandrill* as_mandrill() { return nullptr; }
  virtual UnitOstrich* as_ostrich() { return nullptr; }
  virtual UnitPanda* as_panda() { return nullptr; }
  virtual UnitPanther* as_panther() { return nullptr; }
  virtual UnitPenguin* as_penguin() { return nullptr; }
  virtual UnitPuma* as_puma() { return nullptr; }
  virtual UnitRhino* as_rhino() { return nullptr; }
  virtual UnitTiger* as_tiger() { return nullptr; }
  virtual UnitTortoise* as_tortoise() { return nullptr; }
  virtual UnitZebra* as_zebra() { return nullptr; }

  // Slot 68: moves the footprint's first cell.
  virtual void set_tile(std::int16_t x, std::int16_t z);
  // Slot 69.
  virtual bool is_outside_item() { return inside_item == 0; }

  // One update tick, in this order: encounters, the kind's own step, task
  // choice, the task step; then, unless the unit asked to be removed, its
  // action, head, end effects and the kind's end step. Its zoo removes a
  // leaving unit once every unit has run (unit_process.cpp).
  virtual void process();
  // The encounter scan: on one tick in 8 by id the unit looks at the
  // candidates of this tick's id-mod-7 share and posts each one it meets
  // GO_EVENT_UNIT_PROCESS; nothing while task choice is frozen.
  void pre_process();
  // Slot 13: the game-object events; 1 when the event was acted on.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  // Whether a push by `pusher` (a unit walking into this one's cells, or
  // none) moves this unit aside: when it may start UNIT_TASK_MOVE_AWAY.
  virtual bool steps_aside_for(Unit* pusher);
  // The response of this unit, looked at by `looker`, from RESPOND.RES.
  void respond_to(Unit& looker);
  // Water effects, then the thought bubble (unit_bubbles.cpp).
  void post_process();
  void show_bubble(std::int16_t advice, std::uint8_t level);
  void remove_bubble();
  // --- the head (unit_head.cpp) ---
  // Turns each head angle a quarter turn a game second toward its target.
  void process_head_rotate();
  void set_head_turn(float a, float b, float c);
  void look_at_item(Item& item);
  // The turn the actor puts on the head bone after posing; false when the
  // head looks straight ahead.
  bool apply_head_rotation(Vector& angles) const;
  // What the zoo view's actor update calls for a unit with an actor.
  void update_actor_animation(Actor& on);
  void remove_finished_effects();
  // Hangs a particle script over the unit from its root, started at once;
  // false when none was attached.
  virtual bool add_particle_effect(const char* script);

  // --- names and texts ---
  // A custom name; a non-empty one replaces the generated name for good.
  // Cut to the 32 bytes a save keeps, between two UTF-8 characters.
  void set_name(const char* text);
  void free_name();
  // What the unit is doing, for the information screens.
  const char* current_order_text();

  // --- place ---
  // Puts the unit on a tile: its footprint there, its world position the
  // footprint's centre, its height the ground's.
  void set_position(std::int16_t x, std::int16_t z);
  // The footprint of the world position: first and last cells.
  float footprint_left() const;
  float footprint_top() const;
  std::int32_t tile_x_from_position() const;
  std::int32_t tile_z_from_position() const;
  std::int32_t last_tile_x_from_position() const;
  std::int32_t last_tile_z_from_position() const;
  std::int16_t tile_x2() const { return static_cast<std::int16_t>(tile_x + size - 1); }
  std::int16_t tile_z2() const { return static_cast<std::int16_t>(tile_z + size - 1); }
  bool covers(int cx, int cz) const { return cx >= tile_x && cx <= tile_x2() && cz >= tile_z && cz <= tile_z2(); }
  bool overlaps(int x1, int z1, int x2, int z2) const {
    return x1 <= tile_x2() && x2 >= tile_x && z1 <= tile_z2() && z2 >= tile_z;
  }
  // The facing as one of eight compass steps, and set from one.
  std::uint8_t direction() const { return static_cast<std::uint8_t>(((facing.raw() + 16) >> 5) & 7); }
  void set_direction(std::uint8_t d) { facing.set_raw(static_cast<std::uint8_t>((d & 7) << 5)); }
  // The cage of its cell; null outside any cage.
  Cage* cage();
  // Marks an animal's judgements of its surroundings stale; other units
  // keep no such marks.
  void add_flags(std::uint8_t bits);
  // Forgets the item it was inside, which is going away (no placing).
  void leave_item() { inside_item = 0; }

  // --- placement and tile search (unit_placement.cpp, unit_tile_search.cpp) ---
  // The world centre from the footprint's left (top) edge.
  void set_world_x(float left);
  void set_world_z(float top);
  // The first tile a search passes; null: the unit's own search. False
  // when none did (the outputs then hold no usable tile).
  bool find_free_tile(std::int16_t& out_x, std::int16_t& out_z, const TileSearch* search);
  bool can_stand_at(std::int16_t tile_x1, std::int16_t tile_z1, const TileSearch& search);
  // The footprint may stand on the cell rectangle (inclusive).
  bool fits_in_area(std::int16_t x1, std::int16_t z1, std::int16_t x2, std::int16_t z2, bool exclusive);
  // Moves the unit to a usable tile when its own became unusable; true when
  // it moved (or an adult koala carrying a baby had to stay).
  bool is_on_free_tile();
  // Asks every other unit standing on the rectangle to move away.
  void push_away_units(std::int16_t x1, std::int16_t z1, std::int16_t x2, std::int16_t z2);
  // The water test: every tested corner at or below -16.
  bool check_cells(std::int16_t cell_x, std::int16_t cell_z, std::int16_t side, std::int8_t dir, bool whole);

  // --- use points (unit_use_points.cpp) ---
  // A free use point of the item with a position of this name meant for the
  // unit's size, chosen at random; null outputs are allowed.
  bool find_use_point(Item& item, std::int16_t* out_use_point, std::int16_t* out_position, const char* name);
  void reserve_use_point(Item& item, std::int16_t use_point, std::int16_t position);
  // Gives back the newest reservation on the item.
  void release_use_point(Item& item);
  void release_use_points();

  // --- carried items (unit_carried_items.cpp) ---
  void carry_new_item(std::int16_t item_type, std::uint8_t attach_bit, bool flag, const Vector& offset,
                      const Vector& rotation);
  void drop_carried_items(bool fade);
  void drop_carried_items_of_attach(std::uint8_t mask, bool fade);
  void drop_carried_items_of_type(std::int16_t item_type, bool fade);
  void drop_carried_items_of_kind(std::int16_t kind, bool fade);
  void drop_carried_items_of_class(std::int16_t item_class, bool fade);
  void drop_carried_item(Item& item, bool fade);
  // The attach place code of an attach bit; 0 for any other value.
  static std::int32_t attach_place(std::uint8_t attach_bit);

  // --- inside items (unit_inside_items.cpp) ---
  void enter_item(Item& item);
  void enter_item_by_id(std::int32_t item_id);
  // Back onto the grid at (x, z), or near the unit's tile when x or z < 0;
  // false, still inside, when there is no place.
  bool leave_item(std::int16_t at_x, std::int16_t at_z);

  // --- pairs and queries (unit_pairs.cpp) ---
  bool can_chase(Unit& other);
  bool can_mate_with(Unit& other);
  void link_pair(Unit& other, std::int16_t dx, std::int16_t dz, std::uint8_t dir, std::uint8_t kind);
  bool is_running();
  bool is_fighting();
  // It sleeps: inside a shelter, or playing a sleeping action (a young koala
  // riding an adult by the adult's action).
  bool is_resting();
  bool is_seated() const;

  // --- routes (unit_route.cpp, unit_passages.cpp) ---
  // 1 the route reaches (x, z), 2 it ends short, -1 no route.
  std::int32_t find_route(std::int16_t to_x, std::int16_t to_z, bool near_ok);
  // The fence doors to pass to reach the area of (x, z): 0 no door route,
  // 1 found, 2 same area, 3 found but cut to the list's 10.
  std::int32_t plan_passages(std::int16_t to_x, std::int16_t to_z);
  std::int16_t arrival_tolerance() const { return static_cast<std::int16_t>(size + size / 2); }
  // The cell step of compass direction 0-7; other values leave the outputs.
  static void direction_offset(std::int32_t dir, std::int16_t& dx, std::int16_t& dz);

  // --- effects (unit_effects.cpp) ---
  // A particle script hung on attach place `place` (no owner when < 0: the
  // offset is then a world position); false with eight effects held.
  bool add_particle_effect(const char* script, std::uint8_t start, std::uint8_t mode, std::int32_t place,
                           const Vector& offset, const Vector& rotation);
  void remove_effect(std::int32_t index);
  void remove_particle_effect(const char* script);
  bool wants_removal() const { return (flags & FLAG_REMOVE_PENDING) != 0; }
  void mark_for_removal() { flags |= FLAG_REMOVE_PENDING; }

  // --- task machine (unit_task_machine.cpp) ---
  // Starts task `code` (1 to 385, a registered kind) with the argument;
  // any other code starts nothing and warns once.
  void start_task(std::int32_t code, std::int32_t argument);
  void begin_task();
  void process_task();
  void step_done(std::int16_t result);
  void report_step_result(std::int16_t result) { step_done(result); }
  void end_task();
  void finish_task(std::int8_t result);
  void suspend_task();
  void resume_task();
  void end_all_tasks();
  void cancel_all(std::uint8_t blend_mode = 0);
  bool has_no_orders() const { return order_count <= 0; }
  void add_task_history(std::int32_t code, std::int32_t argument, float start_time);
  ItemBoatRide* riding_boat_ride();
  ItemBoatRide* aboard_boat_ride();
  ItemTrainStation* riding_train_station();
  ItemTrainStation* aboard_train_station();

  // --- orders (unit_orders.cpp, unit_order_runs.cpp) ---
  // Replaces the queue by the named order (a built-in one or one of the
  // order table); 1, its queue position, or 0 when the queue may not be
  // interrupted or the name is unknown (the queue is then empty).
  std::int32_t issue_order(const char* name, std::int16_t x = 0, std::int16_t z = 0, std::int32_t target_id = 0,
                           std::int16_t parameter = 0, std::int16_t direction = -1, std::int16_t move_flags = 0,
                           std::int16_t extra = 0);
  // Once per frame: the head order's step, its end and the next order's start.
  void process_action();
  bool can_interrupt_orders();
  // Drops the order queue without any end handling.
  void clear_orders();
  std::int16_t push_order(const OrderRecord& record);
  // 0 when the queue is full, else the 1-based position.
  std::int16_t insert_order(const OrderRecord& record, std::int16_t position);
  void remove_order(std::int16_t position);
  // Position 0: every queued order (true for an empty queue).
  bool is_running_data_order(const char* name, std::int16_t position);
  bool is_running_built_in_order(std::int32_t code, std::int16_t position);
  // 1 begun, 2 walking to the order's place first.
  std::int32_t begin_built_in_order(BuiltInOrder& record);
  // 1 the unit is at the order's place (or it has none), 2 a walk started.
  std::int32_t approach_order_place(BuiltInOrder& record);
  std::int32_t step_built_in_order();
  // The head order when it is a built-in one; null otherwise.
  BuiltInOrder* head_built_in_order();
  // The move flags walking reads: the head built-in order's, else 0.
  std::int16_t head_move_flags();
  // The four calls an order-table run makes into its unit.
  static void on_sub_order_start(OrderRun& run, const SubOrder& sub_order);
  static void on_sub_order_end(OrderRun& run, const SubOrder& sub_order);
  static int program_sub_order_ended(OrderRun& run, const SubOrder& sub_order);
  static int order_walk_first(OrderRun& run);

  // --- the current action (unit_action.cpp) ---
  // 1 when the current action is complete this frame; while walking, the
  // walk's result (0 going on, 1 arrived, 2 failed).
  std::int32_t update_action();
  // A WALK with a value pushes its target as a waypoint; WAIT and
  // PASS_DOOR_WAIT keep the value as their waiting time.
  void set_action(const UnitAction& new_action, std::int32_t value, bool loop, std::uint8_t blend_mode);
  // Looks the current action's animation up again, for a changed condition.
  void refresh_action_entry();
  // The action's animation has played n times.
  bool animation_done(std::int32_t n);
  // Plays the head order's animation; false with nothing to play.
  bool play_order_animation(Actor& actor);

  // --- walking (unit_walk.cpp, unit_walk_wait.cpp, unit_doors.cpp, unit_chase.cpp) ---
  void walk_to(std::int16_t x, std::int16_t z, std::int32_t add);
  void start_wait(std::int32_t milliseconds);
  void turn_to(ByteAngle target);
  // World units walked, byte-angle units turned in `elapsed` milliseconds;
  // condition -1 is the unit's own.
  float walk_speed(float elapsed, std::int32_t condition);
  float turn_speed(float elapsed, std::int32_t condition);
  // 0 going on, 1 arrived, 2 failed, or the walk-stop test's value.
  std::int32_t follow_path(float distance);
  std::int32_t wait_step(float distance);
  // 1 when the facing has been reached.
  std::int32_t turn_step(std::int32_t angle, std::int32_t direction);
  // 0 going on, 1 caught, 2 failed.
  std::int32_t chase_step(float distance);
  // -1 turning, 0 blocked, 1 moved.
  std::int32_t chase_move(float distance, std::int32_t direction);
  std::int32_t fence_door_step();
  bool find_detour_tile(std::int16_t& out_x, std::int16_t& out_z);
  void unmark_occupancy();
  bool can_move_to_tile(std::int16_t x, std::int16_t z);
  void clear_path() { route.clear(); }
  bool add_waypoint(std::int16_t x, std::int16_t z);
  RouteNode* waypoint(std::int32_t i);  // 1-based; null outside 1..count
  RouteNode* last_waypoint() { return waypoint(waypoint_count); }
  void remove_waypoint(std::int32_t i);
  void remove_last_waypoint() { remove_waypoint(waypoint_count); }
  void clear_waypoints() { waypoint_count = 0; }
  void clear_passages() { passage_count = 0; }
  // The area id of the unit's first cell; 0 off the map.
  std::int16_t area();
  // Pieces of the walking steps: the IDLE action; the footprint put on a
  // cell; any cell of the footprint at (x, z) taken by an item; the end of
  // a walk that gives up (1 done with move flag 0, else 2); a blocked walk
  // (waits, or gives up after the fourth time); a step toward a path node.
  void stand_idle();
  void snap_to(std::int16_t cell_x, std::int16_t cell_z);
  bool item_blocks(std::int16_t x1, std::int16_t z1);
  std::int32_t give_up_walk();
  std::int32_t walk_blocked();
  std::int32_t step_toward(const RouteNode& node, float new_left, float new_top);
  // Starts the walk again toward the final waypoint with a new path.
  void replan_walk();

  // --- height (unit_height.cpp) ---
  void stand_on_item(Item& item);
  void stand_on_unit(Unit& unit);
  void stand_on_ground();

  // --- the saved record (unit_save.cpp) ---
  // The 770-byte image: the fields below in file order (saved_image.h).
  template <class Io>
  void image_fields(Io& io);
  // Null when the counts, codes, indices, places, angles and times read
  // back fit their arrays, tables and ranges, else the name of the first
  // that does not (the rules beside the reader).
  const char* saved_fault() const;
  // Null when the unit stands and walks on its zoo's map, once the zoos of
  // a saved game are read; else what does not.
  const char* placement_fault() const;

  // --- the record, in saved order ---
  WalkStopTest pending_walk_stop = nullptr;
  WalkStopTest walk_stop = nullptr;
  std::uint8_t pending_walk_stop_arg = 0, walk_stop_arg = 0;
  std::int32_t serial = 0;
  std::int16_t id = 0;         // slot in unit_array
  std::int16_t size = 0;       // footprint side in cells
  std::int16_t zoo_index = 0;  // slot of its zoo in zoo_array
  std::int16_t zoo_kind = 0;
  char* custom_name = nullptr;  // owned
  float x = 0.0f, z = 0.0f;     // world centre of the footprint
  float y = 0.0f;               // height of its feet
  float previous_y = 0.0f;
  std::int16_t tile_x = 0, tile_z = 0;
  ByteAngle facing;
  std::int32_t created_date = 0;
  float created_time = 0.0f;
  std::uint32_t created_clock = 0;
  float move_speed = 0.0f;
  std::uint32_t task_clocks[4] = {};
  std::uint8_t flags = 0;
  OrderRecord orders[MAX_ORDERS];
  std::int16_t order_count = 0;
  float order_time = 0.0f;
  UnitAction action;
  std::uint32_t action_clock = 0;
  void* action_entry = nullptr;  // the animation group's entry, not owned
  TaskRecord task;
  TaskRecord last_task;
  TaskRecord suspended[MAX_SUSPENDED];
  std::int8_t suspended_count = 0;
  UsePointReservation use_points[MAX_USE_POINTS];
  std::int16_t use_point_count = 0;
  std::int32_t partner_id = 0;
  CarriedItem carried[MAX_CARRIED];
  std::int16_t carried_count = 0;
  GameObject* marker = nullptr;  // owned: the crown of a top animal
  float head_angles[3] = {};
  float head_target[3] = {};
  std::int32_t stand_item = 0;
  std::int16_t stand_unit = 0;
  UnitEffect effects[MAX_EFFECTS];
  std::int8_t effect_count = 0;
  std::int16_t bubble_id = 0;
  std::uint32_t bubble_clock = 0;
  std::int16_t bubble_advice = 0;
  std::uint8_t bubble_level = 0;
  std::int32_t inside_item = 0;
  std::uint32_t inside_clock = 0;
  float inside_time = 0.0f;
  TaskHistoryEntry history[MAX_HISTORY];
  std::int16_t history_count = 0;
  std::uint8_t pair_leader = 0;
  std::int16_t pair_dx = 0, pair_dz = 0;
  std::uint8_t pair_direction = 0;
  std::uint8_t pair_kind = 0;
  std::int8_t blocked_count = 0;
  std::uint16_t run_param = 0;
  UnitRoute route;
  RouteNode waypoints[MAX_WAYPOINTS];
  std::uint8_t waypoint_count = 0;
  std::int32_t passages[MAX_PASSAGES] = {};
  std::int8_t passage_count = 0;

  // Not part of the image: the subspecies of an animal, the human type of
  // a person (the factory sets it; the saved game recreates the unit by it).
  std::int16_t type = 0;

 private:
  // The saved record's pieces (unit_save.cpp): drops what a record read
  // replaces; empties every list of a refused record (false, for return);
  // the route's cells; a running table order's code and animation entry.
  void forget_saved_parts();
  bool refuse_saved_record();
  bool read_route_cells(File& file);
  bool read_order_run(File& file, const StoredImage& image, OrderRun& run);

  // What the order-table runs see of the unit.
  class Performer : public OrderPerformer {
   public:
    explicit Performer(Unit& u) : unit(u) {}
    std::int32_t animation_group() override { return unit.animation_group(); }
    std::int32_t animation_condition() override { return unit.animation_condition(); }
    ByteAngle* unit_heading() override { return &unit.facing; }
    Actor* actor() override { return unit.GameObject::actor; }
    Unit& unit;
  };
  Performer performer_{*this};
  static Unit& of(OrderRun& run) { return static_cast<Performer*>(run.performer)->unit; }
};

// Who takes part in encounters: the first of these a unit is (unit_process.cpp).
enum class EncounterKind : std::uint8_t { NONE, VISITOR, ANIMAL, TOUR_GUIDE, WORKER, MANAGER };
EncounterKind encounter_kind(Unit& unit);

// Bit 0 set (the terrain editor, the item detail screen): units choose no
// new tasks and start no encounters.
extern std::uint8_t task_choice_frozen;

// Human types the map's checks tell apart.
inline constexpr std::int16_t HUMAN_VISITOR = 1, HUMAN_KEEPER = 2, HUMAN_PLAYER_CHARACTER = 11;
