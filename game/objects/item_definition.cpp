// The item definition text: words read with the text reader, "//" and "#"
// comment out the rest of a line, key words compared without regard to
// case, words that are no key skipped one by one.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/oem_text.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/data_table.h"
#include "game/data/model_res.h"
#include "game/objects/item_footprint_mask.h"
#include "game/objects/item_res.h"

namespace {

// A "line" value holds at most this many characters.
constexpr int LINE_LENGTH = 1023;
// The position is the direction number, clockwise from N as 0, so E is 2 and W is 6.
constexpr const char* DIRECTIONS[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

bool is(const char* word, const char* key) { return strcasecmp(word, key) == 0; }

// Copies at most the field's room and terminates.
template <std::size_t N>
void copy_cut(char (&dest)[N], const char* source) {
  // strncpy adds no terminator when the source fills the room, hence the explicit zero. A field of
  // 8 keeps 7 characters.
  std::strncpy(dest, source, N - 1);
  dest[N - 1] = 0;
}

// Reads one definition text into one ItemType. run takes a word where a key is expected and hands
// it to key, whose branch reads exactly the values belonging to that key; reading too few or too
// many would make run take values for keys or lose the next key. Values may be read by word, by
// number or as the rest of the line. Problems go to the warning list, which may be null, and
// reading carries on.
class DefinitionReader {
 public:
  DefinitionReader(const ItemRes& table, ItemType& type, const char* text, std::size_t length,
                   std::vector<std::string>* warnings)
      : table_(table), t_(type), warnings_(warnings) {
    reader_.open_memory(text, length);
  }

  void run() {
    // Comments are recognised only here, where a key is expected, not among a key's values.
    for (const char* w = reader_.next_word(); w != nullptr && *w != 0; w = reader_.next_word()) {
      std::string word = w;  // the reader's word buffer is reused by every read
      if (word.compare(0, 2, "//") == 0 || word[0] == '#') {
        if (reader_.next_line() == nullptr) break;
        continue;
      }
      key(word.c_str());
    }
  }

 private:
  // Returns a copy, with an empty string at the end of the text, so callers can use it without a
  // null test and read on.
  std::string word() {
    const char* w = reader_.next_word();
    return w ? w : "";
  }
  double number() { return reader_.next_number(); }
  std::int32_t integer() { return script_int(number()); }
  // Values out of range are held at the limits rather than wrapped: 300 becomes 255 and -5 becomes
  // 0. short_value does the same, turning 40000 into 32767.
  std::uint8_t byte() { return static_cast<std::uint8_t>(std::clamp(integer(), 0, 255)); }
  std::int16_t short_value() { return static_cast<std::int16_t>(std::clamp(integer(), -32768, 32767)); }
  // The rest of the line, blanks before it skipped and trailing blanks dropped.
  std::string line() {
    char text[LINE_LENGTH + 1];
    reader_.read_line_text(text, LINE_LENGTH);
    return Util::trim_right(Util::trim_left(text));
  }
  void warn(const std::string& what) {
    if (warnings_) warnings_->push_back(std::string(t_.name) + ": " + what);
  }
  // Only a word starting with n or N clears the bit. Anything else sets it, a missing word
  // included.
  void flag(std::uint8_t bit) {
    const std::string w = word();
    if (!w.empty() && (w[0] == 'n' || w[0] == 'N')) t_.flags &= static_cast<std::uint8_t>(~bit);
    else t_.flags |= bit;
  }
  // Footprint sizes; a mask read for other sizes no longer fits them.
  void size(std::int16_t& field) {
    // Repeating the same size keeps the mask; only a real change drops it.
    const std::int16_t v = short_value();
    if (v != field && !t_.footprint_mask.empty()) {
      warn("WIDTH or HEIGHT after LOCFLAGMAP changes the footprint; the mask is dropped");
      t_.footprint_mask.clear();
    }
    field = v;
  }

  void key(const char* k);
  void server_point();
  void interact();
  void footprint_mask();

  TextReader reader_;
  const ItemRes& table_;
  ItemType& t_;
  std::vector<std::string>* warnings_;
  // The group INTERACT parts go to: 0 before the first GROUP, -1 past the last.
  int open_group_ = 0;
};

// An unknown or empty word gives 0, the same as N.
std::uint8_t direction_of(const std::string& word) {
  for (std::uint8_t d = 0; d < 8; ++d)
    if (is(word.c_str(), DIRECTIONS[d])) return d;
  return 0;
}

// Tries the keys in turn and stores the value of the first match. Fields whose keys do not appear
// keep what they held before, and a key given twice mostly overwrites the earlier value.
void DefinitionReader::key(const char* k) {
  // The version is read only to step over it.
  if (is(k, "VERSION")) word();
  else if (is(k, "CLASS")) t_.item_class = static_cast<std::int16_t>(table_.find_class(word().c_str()));
  else if (is(k, "TYPE")) t_.kind = static_cast<std::int16_t>(table_.find_kind(word().c_str()));
  else if (is(k, "DISPNAME")) {
    // The text is cut to the field first and then converted in place.
    copy_cut(t_.display_name, line().c_str());
    oem_to_ansi(t_.display_name, sizeof t_.display_name, 0);
  } else if (is(k, "DESC")) {
    t_.description = line();
    oem_to_ansi(t_.description.data(), t_.description.size(), 0);
  } else if (is(k, "MODELTYPE")) {
    // The model is looked up by the item's own name, so that name must be set before reading
    // starts. A word other than AMO or SMO leaves the model unchanged.
    const std::string w = word();
    if (is(w.c_str(), "AMO")) t_.model = model_res.find(t_.name, 1);
    else if (is(w.c_str(), "SMO")) t_.model = model_res.find(t_.name, 0);
  } else if (is(k, "WIDTH")) size(t_.width);
  else if (is(k, "HEIGHT")) size(t_.depth);
  else if (is(k, "MINZ")) t_.lowest_height = script_float(number());
  else if (is(k, "MAXZ")) t_.highest_height = script_float(number());
  else if (is(k, "SLOPELIMIT")) t_.slope_limit = script_float(number());
  else if (is(k, "EXP")) t_.exp = script_float(number());
  else if (is(k, "PRICE")) t_.price = script_float(number());
  else if (is(k, "DECORATE")) t_.decoration = byte();
  else if (is(k, "AIR_RESISTANCE")) t_.air_resistance = byte();
  else if (is(k, "WATER_RESISTANCE")) t_.water_resistance = byte();
  else if (is(k, "PHYSICAL_RESISTANCE")) t_.physical_resistance = byte();
  else if (is(k, "RESEARCH_SPEED")) t_.research_speed = script_float(number());
  else if (is(k, "RESEARCH_MIN$")) t_.research_min = script_float(number());
  else if (is(k, "RESEARCH_MAX$")) t_.research_max = script_float(number());
  else if (is(k, "PLAYERADD")) flag(ITEM_TYPE_PLAYER_ADD);
  else if (is(k, "INTERFACESHOW")) flag(ITEM_TYPE_INTERFACE_SHOW);
  else if (is(k, "PLAYERADJUST")) flag(ITEM_TYPE_PLAYER_ADJUST);
  else if (is(k, "PLAYERDELETE")) flag(ITEM_TYPE_PLAYER_DELETE);
  else if (is(k, "PARTICLE_EFFECT")) {
    copy_cut(t_.particle_effect, word().c_str());
    for (char* c = t_.particle_effect; *c; ++c) *c = Util::to_upper_char(*c);
    t_.particle_values[0] = script_float(number());
    t_.particle_values[1] = script_float(number());
  } else if (is(k, "STANDARD_SERVER")) server_point();
  else if (is(k, "INTERACT")) interact();
  else if (is(k, "MAXDISTANCE")) t_.max_distance = short_value();
  else if (is(k, "MAX_LIVE_INSIDE_COUNT")) t_.max_live_inside = byte();
  else if (is(k, "LAMP_LIGHT_POS"))
    for (float& v : t_.lamp_light_position) v = script_float(number());
  else if (is(k, "FLOCKSCR")) copy_cut(t_.flock_script, line().c_str());
  else if (is(k, "INTERFACENAME")) copy_cut(t_.interface_name, line().c_str());
  else if (is(k, "WALKABLEMODEL")) t_.walkable_model = model_res.find(word().c_str(), 0);
  else if (is(k, "LOCFLAGMAP")) footprint_mask();
}

// Reads a position, a direction and then the costume, which must come last because it takes the
// rest of the line. A second STANDARD_SERVER replaces the first.
void DefinitionReader::server_point() {
  auto p = std::make_unique<ItemServerPoint>();
  for (float& v : p->position) v = script_float(number());
  p->direction = direction_of(word());
  std::string costume = line();
  if (const std::size_t hat = costume.find("[HAT]"); hat != std::string::npos) {
    static const char* const HATS[] = {"hat-eye", "hat-0", "hat-c", "hat-p"};
    // The hat follows from the item's id, so one item keeps the same hat on every load. The extra
    // + 4 keeps the index in range for negative ids: 6 gives 2, and -1 gives 3. The 5 is the
    // length of [HAT].
    costume.replace(hat, 5, HATS[((t_.id % 4) + 4) % 4]);
  }
  copy_cut(p->costume, costume.c_str());
  t_.server_point = std::move(p);
}

// Reads one part, optionally opening a new group first. next_word(false) looks ahead without
// taking the word, so a match is followed by a real read. After the group's name the first part
// follows directly, without another INTERACT.
void DefinitionReader::interact() {
  if (const char* next = reader_.next_word(false); next && is(next, "GROUP")) {
    reader_.next_word();
    reader_.next_word();  // the group's name
    if (t_.group_count < ItemType::GROUPS) {
      open_group_ = ++t_.group_count;
    } else {
      // Setting -1 afterwards limits this warning to one for each text, however many groups
      // follow.
      if (open_group_ != -1) warn("more than 8 INTERACT groups; the rest are ignored");
      open_group_ = -1;
    }
  }
  // The part is read in full even when no group will take it, so that its words are not mistaken
  // for keys.
  ItemPart part;
  copy_cut(part.name, word().c_str());
  part.x = short_value();
  part.z = short_value();
  part.size = byte();
  part.direction = direction_of(word());
  if (const char* next = reader_.next_word(false); next && is(next, "(FREE_FOR_OVERLAP)")) {
    reader_.next_word();
    part.free_for_overlap = 1;
  }
  // Group numbers start at 1 and the array at 0. Parts past the last group are dropped without a
  // word, since the group itself has already been reported.
  if (open_group_ > 0) t_.groups[open_group_ - 1].push_back(part);
  else if (open_group_ == 0) warn(std::string("INTERACT part ") + part.name + " before the first GROUP is ignored");
}

// The mask is read for the width and depth known at this point, so WIDTH and HEIGHT must come
// before LOCFLAGMAP. On failure it is cleared, leaving no half-read mask behind.
void DefinitionReader::footprint_mask() {
  const std::string texture = line();
  std::string why;
  if (!read_footprint_mask(texture.c_str(), t_.width, t_.depth, t_.footprint_mask, &why)) {
    t_.footprint_mask.clear();
    warn("LOCFLAGMAP " + texture + ": " + why);
  }
}

}  // namespace

// The caller must have set the type's name, which the model lookup and the warnings use. Parts and
// groups are added to those already in the type, so reading twice into one type does not start
// afresh.
void ItemRes::read_definition(ItemType& type, const char* text, std::size_t length,
                              std::vector<std::string>* warnings, const ItemRes& table) {
  DefinitionReader(table, type, text, length, warnings).run();
}
