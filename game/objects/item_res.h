#pragma once
// The item table: every kind of object a zoo can hold. Classes (ITEMCLAS) and
// kinds (ITEMTYPE) group the item types (ITEM), each type completed by a text
// definition of the same name in RESOURCE\ITEM.RES, plus the face pictures of
// the server figures and those the player drops into USERDATA\ITEM\ and
// USERDATA\FENCE\. Records are addressed from 1; record 0 of each array is a
// zeroed record that unknown numbers read, so a code that matches nothing
// reads zeros instead of memory before the array.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Actor;
class DbfTable;
class DynArray;
class Model;
class ResFile;

// Kind flags (`ItemKind::flags`).
inline constexpr std::uint8_t ITEM_KIND_LIST = 0x01;       // solid, ticked, saved in zoo maps
inline constexpr std::uint8_t ITEM_KIND_REPAIR = 0x02;     // a broken item shows the repair animation
inline constexpr std::uint8_t ITEM_KIND_CONDITION = 0x04;  // read by scenario conditions
inline constexpr int ITEM_KIND_BREAKDOWN_SHIFT = 3;        // bits 3-5: what happens at damage 100
inline constexpr std::uint8_t ITEM_BREAKDOWN_NONE = 0, ITEM_BREAKDOWN_DARKEN = 1, ITEM_BREAKDOWN_DELETE = 2;

// Type flags (`ItemType::flags`).
inline constexpr std::uint8_t ITEM_TYPE_PLAYER_ADD = 0x01;
inline constexpr std::uint8_t ITEM_TYPE_PLAYER_ADJUST = 0x02;
inline constexpr std::uint8_t ITEM_TYPE_PLAYER_DELETE = 0x04;
inline constexpr std::uint8_t ITEM_TYPE_INTERFACE_SHOW = 0x08;
inline constexpr std::uint8_t ITEM_TYPE_PASSABLE = 0x10;
inline constexpr std::uint8_t ITEM_TYPE_MODELLED_FENCE = 0x20;  // a fence whose model has more than two triangles
inline constexpr std::uint8_t ITEM_TYPE_BARRIER = 0x40;         // a fence animals cannot pass
inline constexpr std::uint8_t ITEM_TYPE_EXTENT_KNOWN = 0x80;

// Classes, kinds and item-class numbers the code tests directly.
inline constexpr std::int16_t ITEM_CLASS_FENCE = 5;
inline constexpr std::int16_t ITEM_KIND_FENCE = 42, ITEM_KIND_FENCE_POST = 43, ITEM_KIND_FENCE_DOOR = 44;
inline constexpr std::int16_t ITEM_KIND_SERVER_A = 120, ITEM_KIND_SERVER_B = 121;

struct ItemClass {
  static constexpr int CODE_LENGTH = 8, NAME_LENGTH = 32, TAG_LENGTH = 6;
  std::int16_t id = 0;
  char code[CODE_LENGTH + 1] = {};
  char name[NAME_LENGTH + 1] = {};
  char tag[TAG_LENGTH + 1] = {};
};

struct ItemKind {
  static constexpr int CODE_LENGTH = 8, NAME_LENGTH = 32, CATEGORY_LENGTH = 6;
  std::uint8_t breakdown_effect() const { return (flags >> ITEM_KIND_BREAKDOWN_SHIFT) & 7; }

  std::int16_t item_class = 0;
  std::int16_t id = 0;
  char code[CODE_LENGTH + 1] = {};
  char name[NAME_LENGTH + 1] = {};
  std::uint8_t wish_weight = 0;
  char interface_category[CATEGORY_LENGTH + 1] = {};
  float average_price = 0.0f;
  std::int32_t type_count = 0;
  std::uint8_t flags = 0;
};

// One INTERACT entry: a square of cells where units use the item.
struct ItemPart {
  static constexpr int NAME_LENGTH = 32;
  std::int16_t last_x() const { return static_cast<std::int16_t>(x + size - 1); }
  std::int16_t last_y() const { return static_cast<std::int16_t>(z + size - 1); }

  char name[NAME_LENGTH + 1] = {};
  std::int16_t x = 0, z = 0;  // cells from the item's corner at direction 0
  std::uint8_t size = 0;
  std::uint8_t direction = 0;  // 0-7: N, NE, E, SE, S, SW, W, NW
  std::uint8_t free_for_overlap = 0;
};

// Where the item's server figure stands (STANDARD_SERVER).
struct ItemServerPoint {
  static constexpr int COSTUME_LENGTH = 17;
  float position[3] = {};
  std::uint8_t direction = 0;
  char costume[COSTUME_LENGTH + 1] = {};
};

// The cells an item's footprint mask is written into: the zoo answers with
// the low 3 bits of a cell's occupancy word and stores new ones there. Cells
// outside its map it ignores.
class FootprintCells {
 public:
  virtual ~FootprintCells() = default;
  virtual std::uint8_t footprint_code(int x, int z) const = 0;
  virtual void set_footprint_code(int x, int z, std::uint8_t code) = 0;
};

struct ItemType {
  static constexpr int NAME_LENGTH = 32, DISPLAY_NAME_LENGTH = 64, INTERFACE_NAME_LENGTH = 6;
  static constexpr int FLOCK_SCRIPT_LENGTH = 20, FACE_LENGTH = 32, GROUPS = 8;
  struct FaceName {
    char name[FACE_LENGTH + 1] = {};
  };

  // Lowest height -40, highest 448, slope limit 8, resistances 100, flag bits 0-3.
  void set_defaults();
  void release();
  // Footprint at a direction: width and depth exchange for directions 2 and 6.
  std::int16_t width_for(int direction) const;
  std::int16_t depth_for(int direction) const;
  // Part `index` of interaction group `group` (both from 1) for an item at
  // (x, z) turned to `direction`: its direction turned along and its corner
  // moved into map cells. A part that does not exist gives a zeroed part.
  ItemPart placed_part(int group, int index, int x, int z, int direction) const;
  // Writes (placing) or clears the footprint mask over the rectangle; without
  // a mask it answers whether the type has a walkable model.
  bool mark_footprint_mask(int x1, int z1, int x2, int z2, int direction, FootprintCells& cells,
                           bool placing) const;
  // The type's loaded model; none when the type has no model.
  Model* preview_model();
  // Lowest and highest vertex height of the model, measured once.
  void model_extent(float& lowest, float& highest);
  void add_face(const char* face);
  std::int16_t face_count() const { return static_cast<std::int16_t>(faces.size()); }
  const ItemPart* part(int group, int index) const;

  std::int16_t item_class = 0;
  std::int16_t kind = 0;
  std::int16_t id = 0;
  std::int16_t model = 0;
  char name[NAME_LENGTH + 1] = {};
  char display_name[DISPLAY_NAME_LENGTH + 1] = {};
  char interface_name[INTERFACE_NAME_LENGTH + 1] = {};
  char flock_script[FLOCK_SCRIPT_LENGTH + 1] = {};
  std::string description;  // empty for none
  std::int16_t width = 0, depth = 0;
  float lowest_height = 0.0f, highest_height = 0.0f, slope_limit = 0.0f;
  float exp = 0.0f, price = 0.0f, resale_deduction = 0.0f, usage_fee = 0.0f;
  std::uint8_t decoration = 0, air_resistance = 0, water_resistance = 0, physical_resistance = 0;
  float research_speed = 0.0f, research_min = 0.0f, research_max = 0.0f;
  std::uint8_t flags = 0;
  float extent[2] = {};  // lowest and highest model height once flag bit 7 is set
  char particle_effect[NAME_LENGTH + 1] = {};
  float particle_values[2] = {};  // running time and pause in game minutes
  std::vector<FaceName> faces;
  std::unique_ptr<ItemServerPoint> server_point;
  std::vector<ItemPart> groups[GROUPS];
  std::int16_t group_count = 0;
  std::int16_t max_distance = 0;
  std::uint8_t max_live_inside = 0;
  float lamp_light_position[3] = {};
  std::int16_t walkable_model = 0;
  std::vector<std::uint8_t> footprint_mask;  // depth rows of width bytes; empty for none
};

class ItemRes;
extern ItemRes item_res;

class ItemRes {
 public:
  static constexpr const char* ARCHIVE = "RESOURCE\\ITEM.RES";
  static constexpr const char* SOURCE_NAME = "Itemres";
  // Bytes of fields read from each row of ITEMCLAS, ITEMTYPE and ITEM.
  static constexpr int CLASS_LENGTH = 46, KIND_LENGTH = 66, TYPE_LENGTH = 374;

  ItemRes();
  ~ItemRes() { release(); }
  ItemRes(const ItemRes&) = delete;
  ItemRes& operator=(const ItemRes&) = delete;

  void init();
  void release();
  bool is_loaded() const { return loaded != 0; }

  // Record i from 1; a number outside the table reads the zeroed record 0.
  ItemType& operator[](int i);
  ItemKind& kind_info(int i);
  ItemClass& class_info(int i);
  int count() const { return static_cast<int>(types.size()) - 1; }
  int kind_count() const { return static_cast<int>(kinds.size()) - 1; }
  int class_count() const { return static_cast<int>(classes.size()) - 1; }

  // 1-based index of the first record with that name or code (without
  // regard to case); 0 when none.
  int find(const char* name) const;
  int find_kind(const char* code) const;
  int find_class(const char* code) const;
  // The kind whose name matches without regard to case; 0 when none.
  int find_kind_by_name(const char* name) const;
  // The kind of that code, else of that name (the tables name kinds both ways); 0 when none.
  std::int16_t find_kind_by_code_or_name(const char* word) const;
  // Appends a pointer to each type of the kind or class, in index order.
  void collect_of_kind(int kind, DynArray& list);
  void collect_of_class(int item_class, DynArray& list);
  // A random type of the kind or class; none when no type matches.
  ItemType* random_of_kind(int kind);
  ItemType* random_of_class(int item_class);
  bool is_researchable(int i);

  // Reads one definition text into the type (the format of ITEM.RES
  // entries), class and kind codes found in `table`; what it had to ignore
  // goes to `warnings`.
  static void read_definition(ItemType& type, const char* text, std::size_t length,
                              std::vector<std::string>* warnings, const ItemRes& table = item_res);
  // The steps of loading: the three tables (each fitting its length), the
  // types completed by their definitions in `archive` when it is open.
  void load_classes(DbfTable& table);
  void load_kinds(DbfTable& table);
  void load_types(DbfTable& table, ResFile& archive);
  // The steps after the tables, open for tests.
  void add_fixed_faces();
  void add_user_faces();
  void count_kind_prices();
  void count_special_types();
  void apply_fence_pass();

  // Problems the definitions had (ignored entries and keys).
  const std::vector<std::string>& warnings() const { return warnings_; }

  std::uint8_t loaded = 0;
  std::vector<ItemClass> classes;  // [0] is the zeroed record
  std::vector<ItemKind> kinds;
  std::vector<ItemType> types;
  std::int16_t class4_counts[3] = {};
  std::int16_t kind52_count = 0;
  std::int16_t kind53_count = 0;
  std::int16_t widest_fence = 0;

 private:
  ItemType* random_from_list(DynArray& list);
  int fence_relative(const ItemType& type, char suffix) const;

  std::vector<std::string> warnings_;
};

// Puts face picture `face` (from 1) of item type `type` on the actor's mesh
// and its level-of-detail meshes: the first textured material of each (the
// last material never) gets it as its first texture.
void apply_item_face(Actor* actor, int type, int face);
