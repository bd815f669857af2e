#pragma once
// A visitor of a zoo. Visitors arrive in parties of up to four sharing one
// party record (the leader first), walk in through the entrance paying the
// whole party's admission, and then live on their needs and their wish to
// stay; what they enjoy adds experience, their complaints take it away, and
// the two make the satisfaction the zoo's firm averages.
//
// unit_visitor.cpp: creation, names, favourite, party, release and the
// reserved walking target; unit_visitor_needs.cpp: the per-frame needs,
// litter and icons; unit_visitor_score.cpp: experience, satisfaction, the
// diary and the visit records; unit_visitor_enter.cpp: entering the zoo;
// unit_visitor_choice.cpp: what a block, an item or a shop offers;
// unit_visitor_choice_walk.cpp: the heat buckets and the walk watcher;
// visitor_main_task.cpp: the main task, one activity cycle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/dyn_array.h"
#include "game/people/unit_human.h"
#include "game/people/visitor_choice_tasks.h"
#include "game/people/visitor_opinion.h"

class GameObject;
class Item;
class Zoo;
class UnitAnimal;

// Shared by the members of a party: their unit ids, the leader first.
struct VisitorParty {
  static constexpr int MAX_MEMBERS = 4;
  std::int16_t members[MAX_MEMBERS] = {};
  std::uint8_t count = 0;
};

// One activity of the visit (51 bytes in files): the task and its start
// (whole minutes of the month), the experience it gave, what it was about.
struct DiaryEntry {
  static constexpr int SIZE = 51;
  static constexpr int NAME_SIZE = 33;
  std::int32_t task_code = 0;
  std::int32_t start_time = 0;
  float score = 0.0f;
  std::int16_t subject = 0;  // an animal's subspecies, else 0
  char name[NAME_SIZE] = {};
  std::int32_t detail = 0;  // the watched animal's task code

  void write(std::uint8_t* out) const;
  // False for a score that is not finite.
  bool read(const std::uint8_t* in);
};

// How often the visitor saw an animal subspecies or used an item type
// (12 bytes in files).
struct VisitRecord {
  static constexpr int SIZE = 12;
  std::int32_t task_code = 0;  // the visitor's task when the record was made
  std::int16_t subspecies = 0;
  std::int16_t item_type = 0;
  std::int32_t count = 0;

  void write(std::uint8_t* out) const;
  bool read(const std::uint8_t* in);
};

inline constexpr std::int32_t UNIT_TASK_VISITOR_ENTER_ZOO = 323, UNIT_TASK_VISITOR_MAIN = 324,
                              UNIT_TASK_VISITOR_LEAVE_ZOO = 325, UNIT_TASK_VISITOR_FOLLOW_LEADER = 332,
                              UNIT_TASK_VISITOR_USE_RUBBISH_BIN = 336;
// Steps of the main task, one activity cycle.
inline constexpr std::int32_t STEP_MAIN_START = 1050, STEP_MAIN_OPINIONS = 1051, STEP_MAIN_NEED = 1052,
                              STEP_MAIN_FACILITY = 1053, STEP_MAIN_CHECK = 1054, STEP_MAIN_RATE = 1055,
                              STEP_MAIN_WALK = 1056, STEP_MAIN_ACT = 1057, STEP_MAIN_STROLL = 1058,
                              STEP_MAIN_WAIT = 1059, STEP_MAIN_END = 1060;
// The walk-stop code of the main task's walk watcher (walk_stop_test.h).
inline constexpr std::int32_t WALK_STOP_VISITOR = 1;

// A road block rated as a destination (9 bytes in saved games): the heat
// and the block's top-left cell; `set` 0 is none.
struct HeatRecord {
  std::uint8_t set = 0;
  float heat = 0.0f;
  std::int16_t x = 0, z = 0;
};

// Road blocks of exactly one heat, gathered during one main-task cycle; the
// storage grows by GROW records and lives until the cycle ends.
struct HeatBucket {
  static constexpr std::int32_t GROW = 128;
  std::vector<HeatRecord> records;  // capacity grows by GROW
  float heat() const { return records.empty() ? 0.0f : records.front().heat; }
  void add(const HeatRecord& record);
  void free() { std::vector<HeatRecord>().swap(records); }
};
inline constexpr std::int32_t STEP_ENTER_START = 1044, STEP_ENTER_PAY = 1045, STEP_ENTER_WALK = 1046,
                              STEP_ENTER_WAIT = 1047, STEP_ENTER_LEAVE = 1048, STEP_ENTER_DONE = 1049;
struct VisitorOpinion;

class UnitVisitor : public UnitHuman {
 public:
  // Bits of `visitor_flags`.
  static constexpr std::uint8_t FLAG_RUNNING_FROM_SHOT = 0x01;
  static constexpr std::uint8_t FLAG_FLEEING = 0x02;  // fleeing after a theft
  static constexpr std::uint8_t FLAG_INFO_CENTRE_USED = 0x04, FLAG_LOST_FOUND_USED = 0x08;
  static constexpr std::uint8_t FLAG_HAPPY_ICON = 0x10, FLAG_UNHAPPY_ICON = 0x20;
  static constexpr std::uint8_t FLAG_WISH_VOICED = 0x40, FLAG_HAS_LITTER = 0x80;
  static constexpr std::int16_t KIND_UMBRELLA = 187, KIND_LITTER = 63, KIND_THROWN_RUBBISH = 77;

  UnitVisitor() = default;
  ~UnitVisitor() override;
  UnitVisitor(const UnitVisitor&) = delete;
  UnitVisitor& operator=(const UnitVisitor&) = delete;

  using UnitHuman::init;
  UnitVisitor* as_visitor() override { return this; }
  // The visitor's part of its saved record, after the person's
  // (unit_visitor_saved.cpp). Its party record is read as its own copy;
  // share_party_records joins the copies once every unit is read.
  bool write(File& file) override;
  bool read(File& file) override;
  std::int16_t animation_condition() override;
  // Leaves its party, forgets its opinions, records and reserved cell.
  void release() override;
  // A leader chooses from the visitors' rules; a follower follows.
  void select_task() override;
  // The needs, litter and icons, once the visitor is inside.
  void process_derived() override;
  void set_tile(std::int16_t x, std::int16_t z) override;
  // A visitor is never counted as standing outside an item.
  bool is_outside_item() override { return false; }

  // A new visitor at tile (x, z): gender 0 draws one, the look may be null,
  // the leader names the party joined (null: a new party, whose leader
  // starts entering the zoo).
  void init(std::int16_t zoo, std::int16_t x, std::int16_t z, std::uint8_t gender_letter, const HumanLook* human_look,
            UnitVisitor* leader);

  // --- party ---
  UnitVisitor* party_leader() const;
  // A visitor without a party counts as its own leader.
  bool is_party_leader() const { return !party || party->count == 0 || party->members[0] == id; }
  std::int32_t party_size() const { return party ? party->count : 1; }
  // The members' unit ids in party order, the leader first; the visitor
  // alone when it has no party.
  std::vector<std::int16_t> party_members() const;

  // --- experience, complaints and satisfaction (unit_visitor_score.cpp) ---
  float experience_percent() const;
  // The sum of the levels of the list's held opinions, 0 to 100.
  std::int16_t complaint_level(int list);
  // 0 to 100: experience less the complaints.
  virtual float satisfaction();
  float score_target(GameObject& target, const std::int32_t* task_code);
  float score_animal(UnitAnimal& animal, std::int32_t task_code);
  float score_item(Item& item);
  float score_education(Item& item, std::int16_t programme);
  float score_show(Item& item, UnitAnimal* animal);
  float score_goods(Item& item, std::int16_t goods);

  // --- diary and visit records (unit_visitor_score.cpp) ---
  // The most entries either list holds: what a saved game's count can say.
  static constexpr std::size_t MAX_RECORDS = 0x7FFF;
  // A new entry for the task; the name may be null, the detail too. 1-based;
  // 0 (nothing added) when the diary is full.
  std::int32_t add_diary_entry(const TaskRecord& record, std::int16_t subject, const char* name_text,
                               const std::int32_t* detail_code);
  void set_diary_score(std::int32_t entry, float score);
  // The rides' and tasks' names for the same entries: a visitor's activity
  // choices are its diary.
  std::int32_t add_choice(const TaskRecord& record, std::int16_t subject, const char* name_text,
                          const std::int32_t* detail_code) {
    return add_diary_entry(record, subject, name_text, detail_code);
  }
  void set_choice_score(std::int32_t choice, float score) { set_diary_score(choice, score); }
  const DiaryEntry* choice_entry(std::int32_t i) { return diary_entry(i); }
  // An entry or record as a zoo map stores it; nothing when the list is full.
  void restore_diary_entry(const DiaryEntry& entry);
  void restore_visit_record(const VisitRecord& record);
  // The record of the subspecies (is_subspecies) or item type with one more
  // visit, a new one with count 1 when there was none; 1-based, 0 when a new
  // one would not fit.
  std::int32_t count_visit(std::int16_t key, bool is_subspecies);
  std::int32_t find_visit(std::int16_t key, bool is_subspecies) const;
  std::int32_t visit_count(std::int32_t record) const;
  std::int32_t visits_to_kind(std::int16_t item_kind) const;
  std::int32_t visits_to_subspecies(std::int16_t subspecies) const;

  // --- activity choice (unit_visitor_choice*.cpp, visitor_main_task.cpp) ---
  static constexpr std::int32_t MAX_BUCKETS = 4;
  // The attraction of the 4x4 road block holding (x, z) for this visitor.
  float block_heat(std::int32_t x, std::int32_t z);
  // The main task's walk watcher: 2 stops the walk on this tile, else 0.
  static std::int32_t watch_walk(Unit& unit, std::int32_t x, std::int32_t z);
  // The items usable from the 4x4 block holding (x, z); empty off the map.
  static void items_at_block(Zoo& zoo, std::int32_t x, std::int32_t z, std::vector<Item*>& list);
  // The task the item offers this visitor, or visitors in general when null;
  // 0 none.
  static std::int32_t task_for_item(Item& item, UnitVisitor* visitor);
  // Chooses and books goods of the kind at the shop; the experience gained.
  static float buy_goods(Item& shop, std::int16_t goods_kind, UnitVisitor* visitor);
  // The cage of this visitor's zoo holds animals and lists the road piece
  // among its viewing roads (both ids are the zoo's own).
  bool can_view_cage_from(std::int32_t road_piece_id, std::int32_t cage_id);
  // Files a rated road block: the buckets keep falling heats, at most four;
  // an equal heat joins its bucket, a heat below a full set is dropped.
  void add_to_heat_buckets(float heat, std::int16_t x, std::int16_t z);
  // Frees every bucket's storage; no bucket is left.
  void free_heat_buckets();

  // --- place ---
  // Moves the visitor's reserved walking target to (x, z).
  void reserve_cell(std::int16_t x, std::int16_t z);
  bool is_favourite(std::int16_t subspecies) const { return subspecies != 0 && subspecies == favourite_subspecies; }
  bool has_seen(std::int16_t subspecies) const;
  // Appends the subspecies to `seen_animals`.
  void add_seen(std::int16_t subspecies) { seen_animals.push_back(subspecies); }
  // The n-th diary entry (from 1); null outside the diary.
  DiaryEntry* diary_entry(std::int32_t n);
  static float square(float x) { return x * x; }
  // The 1-based position of the first carried umbrella; 0 none.
  std::int32_t carried_umbrella() const { return carried_item_index(KIND_UMBRELLA); }

  // Seated on the touring train or in a boat (the rides' riding steps).
  bool is_riding() const { return task.step == STEP_RIDE_TRAIN || task.step == STEP_RIDE_BOAT; }

  // The pieces of init, for the tests and the zoo file.
  void pick_names();
  void pick_favourite();
  // Needs, litter and icons of one frame (process_derived without the
  // entered test).
  void update_needs();
  void drop_litter();

  std::int16_t age = 0;
  char age_group = 'A';  // 'K' kid, 'A' adult, 'S' senior
  // Shared by the members; a released leader gives its followers parties of their own.
  std::shared_ptr<VisitorParty> party;
  float exp_point = 0.0f;
  std::int16_t favourite_subspecies = 0;
  float guide_talk_total = 0.0f;  // tour guides' skill heard since the last show
  std::uint8_t entered = 0;
  float admission_paid = 0.0f;  // the leader's: fee x party size
  float visiting_desire = 0.0f;
  float hungry_level = 0.0f, thirsty_level = 0.0f, natural_call_level = 0.0f;
  float tired_level = 0.0f;  // it stays seated while above 0
  float shopping_desire = 0.0f;
  float init_visiting_desire = 0.0f;
  float money_spent = 0.0f;
  float minute_stamp = 0.0f, ten_minute_stamp = 0.0f;  // calendar minutes of the last needs steps
  std::int16_t previous_x = -1, previous_z = -1;
  std::int32_t last_complaint_count = 0;
  float last_exp_point = 0.0f;
  std::int16_t reserved_x = -1, reserved_z = -1;
  std::uint8_t visitor_flags = 0;
  float litter_stamp = 0.0f;
  std::int32_t target_item = 0;    // item id found on the way
  std::int32_t target_animal = 0;  // unit id found on the way
  HeatRecord hot_target;  // the destination block, kept between cycles
  // The fifth only takes the bucket pushed out, whose storage is reused.
  HeatBucket heat_buckets[MAX_BUCKETS + 1];
  std::int32_t bucket_count = 0;
  std::int16_t scan_index = 0;  // the next road piece to rate, from 1
  std::vector<DiaryEntry> diary;
  std::vector<VisitRecord> visits;
  std::int16_t umbrella_type = 0;
  std::vector<std::int16_t> seen_animals;
  // The area id of the exhibit it watches while "UNIT_TASK_VISITOR_SEE_ANIMAL"
  // runs (the elephant's spray looks for these); 0 for none.
  std::int16_t watched_area_id = 0;
  // The viewing spot of "UNIT_TASK_VISITOR_SEE_ANIMAL": the road piece it
  // looks from and the cage it looks into; 0 none.
  std::int16_t view_road_piece = 0, view_cage = 0;
  std::uint8_t viewed_once = 0;  // the viewing task has lowered the desire
  // Calendar times of the month when it went into an education centre, a theatre.
  float education_start = 0.0f, show_start = 0.0f;

  // --- held opinions (visitor_opinion.cpp) ---
  // Ids of opinion_array: list 0 the pending remarks, list 1 the voiced
  // complaints (OpinionList); positions from 1.
  DynArray complaints{2, 20};
  DynArray remarks{2, 20};
  DynArray& opinion_list(int list) { return list == 1 ? complaints : remarks; }
  const DynArray& opinion_list(int list) const { return list == 1 ? complaints : remarks; }
  void add_opinion(std::int16_t opinion_id, int list);
  void remove_opinion(std::int32_t position, int list);
  // Null outside the list or for an id no opinion has.
  VisitorOpinion* opinion(std::int32_t position, int list) const;
  std::int16_t opinion_count(int list) const { return static_cast<std::int16_t>(opinion_list(list).count()); }
  // The visitor goes: its opinions forget it (they stay with the firm) and
  // both lists are emptied; its release calls this.
  void forget_opinions();
  // --- end of held opinions ---

 private:
  void join_party(UnitVisitor* leader);
  void leave_party();
  void forget_reserved_cell();
  void carry_umbrella();
  void show_icons();
};

// Registers "UNIT_TASK_VISITOR_ENTER_ZOO"; run by register_task_types.
void register_visitor_tasks();
// Registers "UNIT_TASK_VISITOR_MAIN" and its walk watcher; run by
// register_task_types.
void register_visitor_main_task();

// The score keys read at their first use: UVISITOR "ISFAVA", "NOTFAVA" and
// "AHAPCON"; false with a message when "AHAPCON" is 0 (it divides).
struct AnimalScoreKeys {
  float favourite = 0.0f, not_favourite = 0.0f, happiness = 0.0f;
};
class GamePlayRes;
bool read_animal_score_keys(const GamePlayRes& res, AnimalScoreKeys& out, const char** error);
