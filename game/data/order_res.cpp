/*
 * Turns the order texts of an archive into the OrderDefinition records that OrderRun carries out.
 * init walks the entries and hands each text to parse_order, which passes nested blocks down to
 * read_sub_order and from there to read_carry_item, read_effect and read_snap. They all pull words
 * from one TextReader, so each has to consume its whole block or value before its caller can go on
 * at the right word. Words that are no keyword are skipped. Item, bone and action names are looked
 * up during the reading, so the stored codes depend on what those tables hold when init runs.
 */
#include "game/data/order_res.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "engine/model/bone_name_res.h"
#include "game/data/animation_names.h"
#include "game/data/data_table.h"
#include "game/objects/item_res.h"

OrderRes order_res;

namespace {

using Warnings = std::vector<std::string>;

bool is(const char* word, const char* key) { return Util::equals_ignore_case(word, key); }

// A comment is "//" standing alone; "//x" is an ordinary word.
bool skip_comment(TextReader& reader, const char* word) {
  if (std::strcmp(word, "//") != 0) return false;
  reader.next_line();
  return true;
}

// The end of the text gives an empty string instead of null, so callers can compare or convert the
// result unchecked.
std::string next_value(TextReader& reader) {
  const char* w = reader.next_word();
  return w ? w : "";
}

// The rest of the line without the blanks around it, at most 1023 characters.
std::string rest_of_line(TextReader& reader) {
  // The buffer starts zeroed and its last byte is withheld from the reader, so the text ends in a
  // zero however long the line is.
  char buffer[1024] = {};
  reader.read_line_text(buffer, static_cast<int>(sizeof buffer) - 1);
  std::string text(buffer, strnlen(buffer, sizeof buffer));
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Copies a name into a 33-character field, noting a cut.
void set_name(char (&out)[33], const std::string& text, const char* what, Warnings* warnings) {
  // Without a warnings list the cut is silent. A name of 40 characters keeps its first 32, and the
  // terminator takes index 32, the last byte of the field.
  if (text.size() > 32 && warnings) warnings->push_back(std::string(what) + " \"" + text + "\" cut to 32 characters");
  const std::size_t n = std::min<std::size_t>(text.size(), 32);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

// strtod gives 0 for a word that does not begin with a number, so an absent value counts as 0 and
// is not reported.
std::int32_t whole_number(const std::string& word) { return script_int(std::strtod(word.c_str(), nullptr)); }
std::int32_t time_value(const std::string& word, std::int32_t fallback) {
  return is(word.c_str(), "default") ? fallback : whole_number(word);
}

struct NamedCode {
  const char* name;
  int code;
};

// The code of a word from a list; -1 when the word is not in it.
template <std::size_t N>
int code_of(const std::string& word, const NamedCode (&list)[N]) {
  for (const NamedCode& c : list)
    if (is(word.c_str(), c.name)) return c.code;
  // Not 0, because 0 is a real code for SNAP_NONE, TARGET_ITEM and DIR_N. Callers test for a
  // negative result and then leave their field as it was.
  return -1;
}

constexpr NamedCode PLACES[] = {{"LEFTHAND", CarryItem::LEFT_HAND},     {"RIGHTHAND", CarryItem::RIGHT_HAND},
                                {"MOUTH", CarryItem::MOUTH},            {"LEFTFOOT", CarryItem::LEFT_FOOT},
                                {"LEFTFINGER", CarryItem::LEFT_FINGER}, {"BOX01", CarryItem::BOX01},
                                {"PANDAMOUTH", CarryItem::LEFT_FINGER}};
constexpr NamedCode END_KINDS[] = {{"AnimEnd", SubOrder::ANIM_END},
                                   {"PlayTimeEnd", SubOrder::PLAY_TIME_END},
                                   {"AnimAndPlayTimeEnd", SubOrder::ANIM_AND_PLAY_TIME_END},
                                   {"OrderPara1AsLoopCount", SubOrder::PARA1_AS_LOOP_COUNT},
                                   {"Program", SubOrder::PROGRAM}};
constexpr NamedCode SNAP_KINDS[] = {{"NONE", SubOrder::SNAP_NONE}, {"ITEM", SubOrder::SNAP_ITEM}, {"UNIT", SubOrder::SNAP_UNIT}};
constexpr NamedCode SNAP_TARGETS[] = {{"ITEM_RECNO", SubOrder::TARGET_ITEM},
                                      {"PARA1", SubOrder::TARGET_PARA1},
                                      {"PARA2", SubOrder::TARGET_PARA2},
                                      {"PARA3", SubOrder::TARGET_PARA3}};
constexpr NamedCode DIRECTIONS[] = {{"DIR_N", 0}, {"DIR_E", 2}, {"DIR_S", 4}, {"DIR_W", 6}};

// Replaces only the bits under the mask: flags 0x01 with mask 0x0C and value 0x08 become 0x09, and
// value bits outside the mask are ignored.
void set_bits(std::uint8_t& flags, std::uint8_t mask, int value) {
  flags = static_cast<std::uint8_t>((flags & ~mask) | (value & mask));
}

void read_carry_item(TextReader& reader, CarryItem& c) {
  // These defaults differ from the zeros of a fresh CarryItem: an item whose text says nothing
  // more lasts 1000 ms, fades in and does not attach.
  c.time = CarryItem::DEFAULT_TIME;
  c.flags = CarryItem::FADE_IN;
  int depth = 0;
  for (const char* w = reader.next_word(); w && *w; w = reader.next_word()) {
    const std::string word = w;
    if (skip_comment(reader, w)) continue;
    if (word == "{") {
      ++depth;
    } else if (word == "}") {
      // Inner blocks raise the depth, so only the brace closing the outermost block ends the item.
      // With one block inside, the depth runs 1, 2, 1, 0.
      if (--depth <= 0) return;
    } else if (is(w, "[AttachInfo]")) {
      c.flags |= CarryItem::ATTACH;
    } else if (is(w, "[DetachInfo]")) {
      c.flags &= static_cast<std::uint8_t>(~CarryItem::ATTACH);
    } else if (is(w, "CarryType")) {
      if (const int place = code_of(next_value(reader), PLACES); place >= 0) c.place = static_cast<std::uint8_t>(place);
    } else if (is(w, "Time")) {
      c.time = time_value(next_value(reader), CarryItem::DEFAULT_TIME);
    } else if (is(w, "ItemType") || is(w, "ItemName")) {
      const std::string name = rest_of_line(reader);
      // "default" leaves the kind or type at 0, which stands for absent.
      if (is(name.c_str(), "default")) continue;
      // The text's words and the field names cross over here: "ItemType" fills item_kind, while
      // "ItemName" fills item_type with a table record. The test uses the copied word because the
      // reader has moved on since w was fetched.
      if (is(word.c_str(), "ItemType")) c.item_kind = item_res.find_kind_by_code_or_name(name.c_str());
      else c.item_type = static_cast<std::int16_t>(item_res.find(name.c_str()));
    } else if (is(w, "FadeIn") || is(w, "FadeOut")) {
      const std::uint8_t bit = is(w, "FadeIn") ? CarryItem::FADE_IN : CarryItem::FADE_OUT;
      // Only the lowest bit of the number counts, so 1 and 3 switch the fade on, while 0 and 2
      // switch it off, including the default fade-in.
      set_bits(c.flags, bit, (whole_number(next_value(reader)) & 1) ? bit : 0);
    }
  }
}

void read_effect(TextReader& reader, SubOrder& s, Warnings* warnings) {
  // All three values are read before the limit is checked, so a dropped effect still leaves the
  // reader at the next keyword.
  const std::string name = next_value(reader);
  const std::string number = next_value(reader);
  const std::string bone = next_value(reader);
  if (s.effect_count >= SubOrder::MAX_EFFECTS) {
    if (warnings) warnings->push_back("particle effect \"" + name + "\" beyond the two of a sub-order dropped");
    return;
  }
  SubOrderEffect& e = s.effects[s.effect_count++];
  set_name(e.name, name, "particle effect", warnings);
  // Only the low eight bits are kept, so 300 is stored as 44.
  e.number = static_cast<std::uint8_t>(whole_number(number));
  e.bone = bone.empty() ? 0 : bone_name_res.find_or_add(bone.c_str());
}

void read_snap(TextReader& reader, SubOrder& s) {
  s.flags |= SubOrder::SNAP_GIVEN;
  if (const int kind = code_of(next_value(reader), SNAP_KINDS); kind >= 0)
    set_bits(s.flags, 3 << SubOrder::SNAP_KIND_SHIFT, kind << SubOrder::SNAP_KIND_SHIFT);
  // No target is read for NONE, so the following word is taken as the next keyword. An unknown
  // kind ends here too unless an earlier SnapType had set one.
  if (s.snap_kind() == SubOrder::SNAP_NONE) return;
  // Kind and target sit in separate two-bit fields. "SnapType UNIT PARA2" adds 2 << 2 and 2 << 4,
  // which with LOOPING and SNAP_GIVEN makes the flags 0x2B.
  if (const int target = code_of(next_value(reader), SNAP_TARGETS); target >= 0)
    set_bits(s.flags, 3 << SubOrder::SNAP_TARGET_SHIFT, target << SubOrder::SNAP_TARGET_SHIFT);
}

void read_sub_order(TextReader& reader, SubOrder& s, Warnings* warnings) {
  // A text without "Process" or "Looping" plays its action in a loop and ends with the animation.
  s.end_kind = SubOrder::ANIM_END;
  s.flags = SubOrder::LOOPING;
  for (const char* w = reader.next_word(); w && *w; w = reader.next_word()) {
    const std::string word = w;
    if (skip_comment(reader, w)) continue;
    // A carry item consumes its own braces, so the first closing brace seen here is the
    // sub-order's. The opening brace matches no keyword and is passed over.
    if (word == "}") break;
    if (is(w, "SubOrderName")) {
      const std::string name = rest_of_line(reader);
      if (!name.empty() && !is(name.c_str(), "default")) set_name(s.name, name, "sub-order name", nullptr);
    } else if (is(w, "ActionName")) {
      // A negative code, the answer for a name not found, becomes action 0.
      s.action = static_cast<std::int16_t>(std::max(action_code(rest_of_line(reader)), 0));
    } else if (is(w, "Looping")) {
      if (is(next_value(reader).c_str(), "false")) s.flags &= static_cast<std::uint8_t>(~SubOrder::LOOPING);
    } else if (is(w, "SnapType")) {
      read_snap(reader, s);
    } else if (is(w, "PlayFrom")) {
      s.play_from = time_value(next_value(reader), 0);
    } else if (is(w, "PlayTo")) {
      s.play_to = time_value(next_value(reader), 0);
    } else if (is(w, "Process")) {
      if (const int kind = code_of(next_value(reader), END_KINDS); kind >= 0) s.end_kind = static_cast<std::int16_t>(kind);
    } else if (is(w, "PE")) {
      read_effect(reader, s, warnings);
    } else if (is(w, "[CarryItemInfo]")) {
      CarryItem item;
      // Read even when the list is already full, so the item's words are not mistaken for keywords
      // of the sub-order. The limit keeps the 16-bit count below from overflowing.
      read_carry_item(reader, item);
      if (s.carry_items.size() < static_cast<std::size_t>(OrderRes::MAX_COUNT)) s.carry_items.push_back(item);
    } else if (is(w, "TurnTo")) {
      if (const int turn = code_of(next_value(reader), DIRECTIONS); turn >= 0) s.turn = static_cast<std::int8_t>(turn);
    } else if (is(w, "ItemOrderName")) {
      set_name(s.item_order, next_value(reader), "item order name", warnings);
    } else if (is(w, "HeadLook")) {
      const std::string value = next_value(reader);
      // The mask covers both bits, so the last of several HeadLook lines wins and the two are
      // never set together. Another value changes nothing.
      const std::uint8_t mask = SubOrder::HEAD_LOOK_ENABLE | SubOrder::HEAD_LOOK_DISABLE;
      if (is(value.c_str(), "Enable")) set_bits(s.flags, mask, SubOrder::HEAD_LOOK_ENABLE);
      if (is(value.c_str(), "Disable")) set_bits(s.flags, mask, SubOrder::HEAD_LOOK_DISABLE);
    }
  }
  s.carry_item_count = static_cast<std::int16_t>(s.carry_items.size());
  // Done after the whole block because PlayFrom and PlayTo may come in either order. PlayFrom 500
  // without a PlayTo gives a play_to of 500.
  s.play_to = std::max(s.play_from, s.play_to);
}

}  // namespace

std::string OrderRes::name_of_entry(const char* entry_name) {
  std::string name = entry_name;
  // The folder part goes first so that a dot in a folder name cannot cut the order name:
  // "A.B\SIT.DOWN.TXT" becomes "SIT.DOWN.TXT" and then "SIT".
  if (const std::size_t slash = name.rfind('\\'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  if (name.size() > OrderDefinition::NAME_LENGTH) name.resize(OrderDefinition::NAME_LENGTH);
  return name;
}

void OrderRes::parse_order(TextReader& reader, OrderDefinition& order, Warnings* warnings) {
  order.flags = OrderDefinition::INTERRUPTIBLE | OrderDefinition::ADVANCE_STATE;
  bool started = false;
  for (const char* w = reader.next_word(); w && *w; w = reader.next_word()) {
    const std::string word = w;
    if (skip_comment(reader, w)) continue;
    if (!started) {
      // Everything before "[OrderInfo]" is ignored, even braces, so a closing brace ends the order
      // only after that heading.
      started = is(w, "[OrderInfo]");
    } else if (word == "}") {
      break;
    } else if (is(w, "StandardServerOrderName")) {
      set_name(order.standard_server_order, rest_of_line(reader), "standard server order name", warnings);
    } else if (is(w, "IsMoving")) {
      if (is(next_value(reader).c_str(), "true")) order.flags |= OrderDefinition::MOVING;
    } else if (is(w, "CanInterrup")) {
      if (is(next_value(reader).c_str(), "false"))
        order.flags &= static_cast<std::uint8_t>(~OrderDefinition::INTERRUPTIBLE);
    } else if (is(w, "ShouldAdvanceState")) {
      // An absent value is an empty string whose first character is the terminator; it matches
      // neither letter and the default stays.
      const char first = next_value(reader).c_str()[0];
      if (first == 'Y' || first == 'y') order.flags |= OrderDefinition::ADVANCE_STATE;
      if (first == 'N' || first == 'n') order.flags &= static_cast<std::uint8_t>(~OrderDefinition::ADVANCE_STATE);
    } else if (is(w, "[SubOrderInfo]")) {
      SubOrder s;
      read_sub_order(reader, s, warnings);
      if (order.sub_orders.size() < static_cast<std::size_t>(MAX_COUNT)) order.sub_orders.push_back(std::move(s));
      else if (warnings) warnings->push_back(std::string("order ") + order.name + ": sub-orders beyond 32767 dropped");
    }
  }
  order.sub_order_count = static_cast<std::int16_t>(order.sub_orders.size());
}

void OrderRes::init() {
  release();
  if (!Util::file_exists(ARCHIVE)) return;
  ResFile archive;
  if (!archive.open(ARCHIVE, true)) return;
  const int n = std::min(archive.entry_count(), MAX_COUNT);
  if (archive.entry_count() > MAX_COUNT) warnings.push_back("entries beyond 32767 left out");
  // Sized once before the loop, so the references taken by record stay valid while the entries are
  // filled.
  definitions.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    OrderDefinition& d = record(i);
    d.number = static_cast<std::int16_t>(i);
    const std::string name = name_of_entry(archive.directory_row(i)->name);
    // name_of_entry returns at most 32 characters, so the copy with its terminator fits the
    // 33-byte field.
    std::memcpy(d.name, name.c_str(), name.size() + 1);
    const std::uint8_t* text = archive.get_at(i);
    // The entry keeps its place, number and name, so later numbers still match the archive's. It
    // has no sub-orders, and OrderRun refuses such an order.
    if (!text) continue;
    TextReader reader;
    reader.open_memory(text, archive.entry_size_at(i));
    parse_order(reader, d, &warnings);
  }
  definition_count = n;
  archive.close();
  for (const std::string& w : warnings) std::fprintf(stderr, "order_res: %s\n", w.c_str());
}

void OrderRes::release() {
  // This destroys the definitions that an OrderRun may point to, so no run set up from this table
  // may be started or stepped afterwards.
  definitions.clear();
  definition_count = 0;
  warnings.clear();
}

std::int16_t OrderRes::find(const char* name) const {
  if (!name) return 0;
  for (std::size_t i = 0; i < definitions.size(); ++i)
    if (Util::equals_ignore_case(definitions[i].name, name)) return static_cast<std::int16_t>(i + 1);
  return 0;
}
