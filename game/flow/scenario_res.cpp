/*
 * Loads the scenario scripts from their archive into records and answers questions about the
 * scenario being played. A parser fills one record per script, key by key. Once all are in,
 * finish_scripts sorts them, resolves the links between them and totals the awards; the
 * availability tables then add to the records' lists. Names of species, items, staff and awards
 * are looked up during parsing, so those resources must be loaded before init, or the names turn
 * into 0. The functions at the end look up the running game's scenario and have an answer ready
 * for when there is none.
 */
#include "game/flow/scenario_res.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/dbf_table.h"
#include "engine/core/error_reporter.h"
#include "engine/core/oem_text.h"
#include "engine/core/res_archive.h"
#include "engine/core/resource_sets.h"
#include "game/animals/health_states.h"
#include "game/data/award_res.h"
#include "game/data/data_table.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/flow/game.h"
#include "game/objects/item_res.h"

ScenarioRes scenario_res;

namespace {

// Reads a script as words and rest-of-line values.
class ScriptCursor {
 public:
  // The cursor keeps only a view, so the script's text must outlive it.
  explicit ScriptCursor(std::string_view text) : text_(text) {}

  // The next word, crossing lines; empty at the end. A word beginning with
  // "//" or "#" makes the rest of its line a comment.
  std::string word() {
    for (;;) {
      skip_blanks(true);
      if (at_ >= text_.size()) return {};
      const std::size_t start = at_;
      while (at_ < text_.size() && !is_blank(text_[at_]) && !is_line_end(text_[at_])) ++at_;
      std::string w(text_.substr(start, at_ - start));
      // Only the start of a word is tested, so "a//b" is an ordinary word. line() and raw_line()
      // do not look for comments at all: a "//" inside a value stays part of it.
      if (w.starts_with("//") || w.starts_with("#")) {
        skip_line();
        continue;
      }
      return w;
    }
  }
  // The rest of the current line without the blanks around it; when only
  // blanks are left, the next line.
  std::string line() {
    skip_blanks(false);
    // Only one line end is passed. If the following line is blank too, the value is empty and
    // reading goes on after that line.
    if (at_ < text_.size() && is_line_end(text_[at_])) skip_line();
    return raw_line();
  }
  // The next line as it stands (blanks around it removed).
  std::string raw_line() {
    skip_blanks(false);
    const std::size_t start = at_;
    while (at_ < text_.size() && !is_line_end(text_[at_])) ++at_;
    std::size_t end = at_;
    while (end > start && is_blank(text_[end - 1])) --end;
    // Leaves the cursor at the start of the next line, where the next word() or raw_line() goes
    // on.
    skip_line();
    return std::string(text_.substr(start, end - start));
  }

 private:
  static bool is_blank(char c) { return c == ' ' || c == '\t'; }
  static bool is_line_end(char c) { return c == '\r' || c == '\n'; }
  void skip_blanks(bool lines) {
    while (at_ < text_.size() && (is_blank(text_[at_]) || (lines && is_line_end(text_[at_])))) ++at_;
  }
  void skip_line() {
    while (at_ < text_.size() && !is_line_end(text_[at_])) ++at_;
    // "\r\n" counts as one line end, and so does a lone "\r" or "\n".
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

bool same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Cut to the field's width, then converted from the scripts' DOS code page.
std::string shown(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  oem_to_ansi(text.data(), text.size());
  return text;
}

// For file and entry names, which keep the script's bytes; text for display goes through shown()
// instead.
std::string cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// The text from its last "." on removed.
std::string without_extension(std::string text) {
  // Only the last dot counts: "a.b.c" becomes "a.b", and text without a dot stays whole.
  const std::size_t dot = text.rfind('.');
  if (dot != std::string::npos) text.resize(dot);
  return text;
}

// Numbers that sscanf does not reach keep ScenarioPoint's defaults: "(12, 34)" sets both, "(12"
// only x. Text without the opening bracket sets neither.
ScenarioPoint point(const std::string& text) {
  ScenarioPoint p;
  std::sscanf(text.c_str(), "(%d, %d)", &p.x, &p.y);
  return p;
}

// Used for the availability tables, whose rows may name what a script has already listed.
void add_once(std::vector<std::int16_t>& list, std::int16_t n) {
  if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
}

bool contains(const std::vector<std::int16_t>& list, std::int16_t n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

// While no subspecies are loaded the answer is 0, without a search; the two item lookups below do
// the same.
std::int16_t subspecies_of(const std::string& code) {
  return species_res.subspecies_count() > 0 ? species_res.find_subspecies(code.c_str()) : 0;
}
std::int16_t item_type_of(const std::string& name) {
  return item_res.is_loaded() ? static_cast<std::int16_t>(item_res.find(name.c_str())) : 0;
}
std::int16_t item_kind_of(const std::string& name) {
  return item_res.is_loaded() ? item_res.find_kind_by_code_or_name(name.c_str()) : 0;
}

// Text that does not begin with a number gives 0, and whatever follows the number is ignored:
// "500abc" gives 500.
float number_of(const std::string& word) { return static_cast<float>(std::atof(word.c_str())); }
std::int32_t integer_of(const std::string& word) { return std::atoi(word.c_str()); }

// The parser of one script into one record.
class ScriptParser {
 public:
  // The record is filled in place, so after a refused script it is left half filled and must be
  // dropped, as add_script does.
  ScriptParser(Scenario& s, std::string_view text) : s_(s), in_(text) {}

  // Empty when the script fits its record, else what broke it.
  std::string run() {
    // word() returns an empty word only at the end of the text, so an empty key ends the script. A
    // problem set by take() also ends it, before the next key is handled.
    for (std::string key = in_.word(); !key.empty() && problem_.empty(); key = in_.word()) take(key);
    return problem_;
  }
  // Path points past a link's tenth, left out.
  int dropped_nodes() const { return dropped_nodes_; }

 private:
  void take(const std::string& key) {
    // Each group returns true once it has used the key and read its value, which ends the chain. A
    // key that no group knows is passed over, and the words after it are then tried as keys in
    // turn.
    if (take_general(key) || take_zoo(key) || take_lists(key) || take_goal(key) || take_award(key)) return;
  }

  bool take_general(const std::string& key) {
    if (same(key, "SCENARIO_LEVEL")) {
      s_.level = static_cast<std::uint8_t>(integer_of(in_.word()));
    } else if (same(key, "SCENARIO_TYPE")) {
      const std::string w = in_.word();
      // A word that is none of the three leaves the type as it was.
      if (same(w, "GENERAL")) s_.type = SCENARIO_TYPE_GENERAL;
      if (same(w, "ANIMAL")) s_.type = SCENARIO_TYPE_ANIMAL;
      if (same(w, "ECONOMIC")) s_.type = SCENARIO_TYPE_ECONOMIC;
    } else if (same(key, "LOC")) {
      const ScenarioPoint p = point(in_.line());
      s_.map_x = p.x, s_.map_y = p.y;
    } else if (same(key, "WIN_SCENARIO") || same(key, "WIN_ALL_SCENARIO") || same(key, "LOSE_SCENARIO")) {
      if (s_.links.size() >= Scenario::MAX_LINKS) return refuse("more than 4 links");
      // The new link stays the open one: the PATH_NODE lines that follow add to it until another
      // link key comes. Its target is kept as a name here, because the script it names may not
      // have been parsed yet; finish_scripts resolves it.
      ScenarioLink& link = s_.links.emplace_back();
      link.kind = same(key, "WIN_SCENARIO") ? 0 : same(key, "WIN_ALL_SCENARIO") ? 1 : 2;
      link.target_name = cut(in_.line(), ScenarioLink::TARGET_LENGTH);
    } else if (same(key, "PATH_NODE")) {
      const ScenarioPoint p = point(in_.line());
      // The point has been read by now, so a node before the first link is dropped without its
      // text being taken for keys.
      if (s_.links.empty()) return true;
      // A link holds at most 10 path points: the rest are left out, with a warning.
      if (s_.links.back().nodes.size() >= ScenarioLink::MAX_NODES) {
        ++dropped_nodes_;
        return true;
      }
      s_.links.back().nodes.push_back(p);
    } else if (same(key, "NAME")) {
      s_.name = shown(in_.line(), Scenario::NAME_LENGTH);
    } else if (same(key, "DETAIL")) {
      read_detail();
    } else if (same(key, "DIFFICULTY")) {
      const std::string w = in_.word();
      const char* names[] = {"EASY", "MEDIUM", "HARD", "VERY_HARD"};
      // Stored as 1 for EASY up to 4 for VERY_HARD; an unknown word changes nothing.
      for (int i = 0; i < 4; ++i)
        if (same(w, names[i])) s_.difficulty = i + 1;
    } else if (same(key, "START_DATE")) {
      // Year, month, day. A shortened date sets only the parts it has: "1998/5" leaves the start
      // day alone.
      std::sscanf(in_.line().c_str(), "%d/%d/%d", &s_.start_year, &s_.start_month, &s_.start_day);
    } else if (same(key, "START_TIME")) {
      std::sscanf(in_.line().c_str(), "%d:%d", &s_.start_hour, &s_.start_minute);
    } else if (same(key, "SIM_START_DATE")) {
      // The value is not kept, but it must be read so that it is not taken for a key.
      in_.line();
    } else {
      return take_numbers(key);
    }
    return true;
  }

  bool take_numbers(const std::string& key) {
    if (same(key, "TIME_LIMIT"))
      s_.time_limit = integer_of(in_.word());
    else if (same(key, "PLAYER_LOAN"))
      s_.player_loan = number_of(in_.word());
    else if (same(key, "PLAYER_CASH"))
      s_.player_cash = number_of(in_.word());
    else if (same(key, "AI_CASH"))
      s_.ai_cash = number_of(in_.word());
    else if (same(key, "GAME_SPEED"))
      s_.game_speed = static_cast<std::int8_t>(integer_of(in_.word()));
    else if (same(key, "EXTRA_ADJUST_TERRAIN_COST_RATIO"))
      s_.terrain_cost_ratio = number_of(in_.word());
    else if (same(key, "EXTRA_BLEND_TEXTURE_COST_RATIO"))
      s_.texture_cost_ratio = number_of(in_.word());
    else if (same(key, "VIRTUAL_START_YEAR"))
      s_.virtual_start_year = integer_of(in_.word());
    else if (same(key, "MIN_VISITOR_EXP"))
      s_.min_visitor_exp = static_cast<std::int16_t>(integer_of(in_.word()));
    else if (same(key, "MAX_VISITOR_EXP"))
      s_.max_visitor_exp = static_cast<std::int16_t>(integer_of(in_.word()));
    else
      return false;
    return true;
  }

  // Each line ending in two backslashes goes on with the next line.
  void read_detail() {
    std::string text = s_.detail + in_.line();
    // "First\\" followed by a line "Second" gives "First", a line break and "Second". raw_line()
    // is used for the added lines because line() would pass over an empty one, and an empty line
    // here is a blank line in the text. At the end of the script raw_line() returns nothing, so
    // the text ends in a line break and the loop stops.
    while (text.size() >= 2 && text.ends_with("\\\\")) {
      text.resize(text.size() - 2);
      text += '\n';
      text += in_.raw_line();
    }
    oem_to_ansi(text.data(), text.size());
    s_.detail = std::move(text);
  }

  bool take_zoo(const std::string& key) {
    if (same(key, "ZOO_FILE")) {
      // ZOO_FILE opens a new zoo entry; the other zoo keys below fill the entry opened last.
      if (s_.zoos.size() >= Scenario::MAX_ZOOS) return refuse("more than 4 zoos");
      s_.zoos.emplace_back().zoo_file = cut(without_extension(in_.line()), ScenarioZooEntry::FILE_LENGTH);
      return true;
    }
    // The order matters: a key's index decides both how its value is read and which case of the
    // switch handles it, so a change here must be matched in both places.
    static const char* zoo_keys[] = {"ZOO_NAME",
                                     "ZOO_ENV",
                                     "CAN_BE_UNLOCKED",
                                     "ZOO_STATUS",
                                     "ADMISSION_FEE",
                                     "SIM_VISITOR_COUNT_BEGIN",
                                     "SIM_VISITOR_COUNT_END"};
    int k = 0;
    while (k < 7 && !same(key, zoo_keys[k])) ++k;
    if (k == 7) return false;
    // The value is read even when no zoo is open, so it is not taken for a key.
    const bool whole_line = k == 0 || k == 1 || k >= 5;
    // Names, the environment and the points may contain blanks, as in "(12, 34)", so they take the
    // whole line; the others take one word.
    const std::string value = whole_line ? in_.line() : in_.word();
    if (s_.zoos.empty()) return true;
    ScenarioZooEntry& zoo = s_.zoos.back();
    switch (k) {
      case 0:
        zoo.zoo_name = shown(value, ScenarioZooEntry::NAME_LENGTH);
        break;
      case 1:
        zoo.environment = cut(without_extension(value), ScenarioZooEntry::ENVIRONMENT_LENGTH);
        break;
      case 2:
        // Only the first letter counts, in either case. A value that begins with neither Y nor N
        // leaves the setting alone.
        if (!value.empty() && std::toupper(static_cast<unsigned char>(value[0])) == 'Y')
          zoo.can_be_unlocked = 1;
        if (!value.empty() && std::toupper(static_cast<unsigned char>(value[0])) == 'N')
          zoo.can_be_unlocked = 0;
        break;
      case 3:
        if (same(value, "OPEN")) zoo.closed = 0;
        if (same(value, "CLOSED")) zoo.closed = 1;
        break;
      case 4:
        zoo.admission_fee = number_of(value);
        break;
      case 5:
        zoo.sim_visitor_begin = point(value);
        break;
      default:
        zoo.sim_visitor_end = point(value);
        break;
    }
    return true;
  }

  bool take_lists(const std::string& key) {
    if (same(key, "UNLOCK_EXHIBIT")) {
      const std::int16_t s = subspecies_of(in_.line());
      // The only list in this group with a limit. The others take as many entries as the script
      // gives, repeats included, which do no harm because the lists are only searched for a
      // number.
      if (s_.unlock_exhibits.size() >= Scenario::MAX_UNLOCK_EXHIBITS)
        return refuse("more than 4 unlock exhibits");
      s_.unlock_exhibits.push_back(s);
    } else if (same(key, "AVAIL_STAFF")) {
      const std::string w = in_.word();
      s_.staff.push_back(static_cast<std::int16_t>(human_res.count() > 0 ? human_res.find(w.c_str()) : 0));
    } else if (same(key, "AVAIL_SUBSPEC")) {
      s_.subspecies_available.push_back(subspecies_of(in_.word()));
    } else if (same(key, "NEED_RESEARCH_SUBSPEC")) {
      s_.subspecies_research.push_back(subspecies_of(in_.word()));
    } else if (same(key, "AVAIL_ITEM_INFO")) {
      s_.items_available.push_back(item_type_of(in_.word()));
    } else if (same(key, "NEED_RESEARCH_ITEM_INFO")) {
      s_.items_research.push_back(item_type_of(in_.word()));
    } else if (same(key, "AVAIL_ITEM_TYPE")) {
      s_.item_kinds_available.push_back(item_kind_of(in_.word()));
    } else if (same(key, "NEED_RESEARCH_ITEM_TYPE")) {
      s_.item_kinds_research.push_back(item_kind_of(in_.word()));
    } else {
      return false;
    }
    return true;
  }

  bool take_goal(const std::string& key) {
    if (same(key, "GOAL_STR")) {
      // GOAL_STR opens a new goal; the goal keys below fill the goal opened last, and are read and
      // dropped when there is none.
      s_.goals.emplace_back().text = shown(in_.line(), ScenarioGoal::TEXT_LENGTH);
      return true;
    }
    static const char* goal_keys[] = {"GOAL_IS_YES_OR_NO", "GOAL_VALUE",  "GOAL_CMP_OPERATOR",
                                      "GOAL_TARGET",       "GOAL_FORMAT", "GOAL_TYPE"};
    int k = 0;
    while (k < 6 && !same(key, goal_keys[k])) ++k;
    if (k == 6) return false;
    // The value's expression may contain blanks, so GOAL_VALUE takes the whole line, as does
    // GOAL_CMP_OPERATOR; the rest take one word.
    const std::string value = k == 1 || k == 2 ? in_.line() : in_.word();
    if (s_.goals.empty()) return true;
    ScenarioGoal& goal = s_.goals.back();
    switch (k) {
      case 0:
        // Anything that does not begin with Y clears the flag, an empty value included.
        goal.flags = static_cast<std::uint8_t>(!value.empty() && (value[0] == 'Y' || value[0] == 'y')
                                                   ? goal.flags | GOAL_YES_NO
                                                   : goal.flags & ~GOAL_YES_NO);
        break;
      case 1:
        goal.value->compile(value.c_str());
        break;
      case 2:
        set_comparison(goal, value);
        break;
      case 3:
        set_target(goal, value);
        break;
      case 4:
        // The index is the format number: int 0, float 1, health 2. The two format bits are
        // cleared before the new number goes in, so an earlier GOAL_FORMAT leaves nothing behind.
        // Unlike the keys, these words must match in case.
        for (int f = 0; f < 3; ++f)
          if (value == (const char*[]){"int", "float", "health"}[f])
            goal.flags =
                static_cast<std::uint8_t>((goal.flags & ~(3 << GOAL_FORMAT_SHIFT)) | f << GOAL_FORMAT_SHIFT);
        break;
      default:
        if (same(value, "MAIN")) goal.flags |= GOAL_MAIN;
        if (same(value, "SIDE")) goal.flags &= static_cast<std::uint8_t>(~GOAL_MAIN);
        break;
    }
    return true;
  }

  static void set_comparison(ScenarioGoal& goal, const std::string& op) {
    // The index goes into the goal's two comparison bits, so ">=" stores 1. The order must agree
    // with the GOAL_ constants that goal_reached tests; other text leaves the bits alone.
    const char* ops[] = {">", ">=", "<", "<="};
    for (int c = 0; c < 4; ++c)
      if (op == ops[c])
        goal.flags =
            static_cast<std::uint8_t>((goal.flags & ~(3 << GOAL_COMPARE_SHIFT)) | c << GOAL_COMPARE_SHIFT);
  }

  static void set_target(ScenarioGoal& goal, const std::string& word) {
    // Only a word that begins with a digit is read as a number. Other words are tried as names of
    // health states, whose number becomes the target; an answer below 1 leaves the target
    // unchanged.
    if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) {
      goal.target = number_of(word);
      return;
    }
    const int state = health_state_from_name(word.c_str());
    if (state >= 1) goal.target = static_cast<float>(state);
  }

  bool take_award(const std::string& key) {
    if (same(key, "AWARD_COND")) {
      // AWARD_COND opens a new award; the two keys below fill the award opened last.
      s_.awards.emplace_back().condition->compile(in_.line().c_str());
    } else if (same(key, "AWARD_COND_DISP_NAME")) {
      const std::string value = in_.line();
      if (!s_.awards.empty()) s_.awards.back().display_name = shown(value, ScenarioAward::NAME_LENGTH);
    } else if (same(key, "AWARD_REWARD")) {
      // Both words come from the key's own line, so a missing one takes no key.
      const std::string line = in_.line();
      // Splits off the first two words by hand. For "GOLD 5000" gap is 4 and next is 5, which
      // gives "GOLD" and "5000"; anything after the second word is ignored. With one word only,
      // gap is npos and reward stays empty.
      const std::size_t gap = line.find_first_of(" \t");
      const std::string award = line.substr(0, gap);
      const std::size_t next = gap == std::string::npos ? gap : line.find_first_not_of(" \t", gap);
      const std::string reward = next == std::string::npos
                                     ? std::string()
                                     : line.substr(next, line.find_first_of(" \t", next) - next);
      if (s_.awards.empty()) return true;
      ScenarioAward& a = s_.awards.back();
      a.award = award_res.award_count() > 0 ? award_res.find_award(award.c_str()) : 0;
      // The first character decides the kind: "5000" is an amount of cash, any other word is
      // looked up as a subspecies.
      if (!reward.empty() && std::isdigit(static_cast<unsigned char>(reward[0]))) {
        a.reward_kind = REWARD_CASH;
        a.cash = number_of(reward);
      } else {
        a.reward_kind = REWARD_ANIMAL;
        a.subspecies = subspecies_of(reward);
      }
    } else {
      return false;
    }
    return true;
  }

  // Returns true so that the key counts as taken and no other group tries it; run() then stops on
  // problem_. The reason is worded to follow "The scenario script X has" in add_script's message.
  bool refuse(const char* why) {
    problem_ = why;
    return true;
  }

  Scenario& s_;
  ScriptCursor in_;
  std::string problem_;
  int dropped_nodes_ = 0;
};

}  // namespace

bool Scenario::goal_reached(int goal, std::uint8_t mode) const {
  // Goals are numbered from 0 here; an index outside the list counts as not reached.
  if (goal < 0 || goal >= static_cast<int>(goals.size())) return false;
  const ScenarioGoal& g = goals[static_cast<std::size_t>(goal)];
  const float v = g.value->evaluate_for(mode);
  // A yes-or-no goal is reached by any value but 0; its target and comparison are not looked at.
  if (g.flags & GOAL_YES_NO) return v != 0.0f;
  switch (g.comparison()) {
    case GOAL_GREATER:
      return v > g.target;
    case GOAL_GREATER_EQUAL:
      return v >= g.target;
    case GOAL_LESS:
      return v < g.target;
    // The one comparison left of the four is "<=".
    default:
      return v <= g.target;
  }
}

// A single unreached goal decides the result. With no goals to test, as when main_only is set and
// none is a main goal, the answer is true.
bool Scenario::goals_met(bool main_only) const {
  for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
    if (main_only && !goals[static_cast<std::size_t>(i)].is_main()) continue;
    if (!goal_reached(i, 0)) return false;
  }
  return true;
}

bool Scenario::staff_available(std::int16_t person_type) const { return contains(staff, person_type); }

int Scenario::species_availability(std::int16_t subspecies) const {
  // The lists are tried in this order, so a subspecies on both is available at once.
  if (contains(subspecies_available, subspecies)) return AVAILABLE_AT_ONCE;
  if (contains(subspecies_research, subspecies)) return AVAILABLE_AFTER_RESEARCH;
  return AVAILABLE_NOT;
}

int Scenario::item_availability(std::int16_t item_type) const {
  // The item's own entries come before those of its kind: an item listed for research needs it
  // even when its whole kind is available.
  if (contains(items_available, item_type)) return AVAILABLE_AT_ONCE;
  if (contains(items_research, item_type)) return AVAILABLE_AFTER_RESEARCH;
  // Item types run from 1 to count(), so this check must come before the lookup of the item's
  // kind.
  if (item_type < 1 || !item_res.is_loaded() || item_type > item_res.count()) return AVAILABLE_NOT;
  const std::int16_t kind = item_res[item_type].kind;
  if (contains(item_kinds_available, kind)) return AVAILABLE_AT_ONCE;
  if (contains(item_kinds_research, kind)) return AVAILABLE_AFTER_RESEARCH;
  return AVAILABLE_NOT;
}

void ScenarioRes::init() {
  // Starts from nothing, so a second init does not add the scripts twice.
  release();
  ResFile archive;
  // Without the archive there are no scenarios, and the availability tables are not opened either.
  if (!archive.open(FILE_NAME)) return;
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const ResDirectoryRow* row = archive.directory_row(i);
    const std::uint8_t* bytes = archive.get_at(i);
    if (!row || !bytes) continue;
    std::string error;
    if (!add_script(row->name, {reinterpret_cast<const char*>(bytes), archive.entry_size_at(i)}, error)) {
      // A refused script ends the load here, before the links are resolved and the tables read.
      error_reporter.fatal("%s", error.c_str());
      return;
    }
  }
  // Must wait until all scripts are in, because a link may name a script that comes later in the
  // archive.
  finish_scripts();
  // Both tables add to the same lists, on top of what the scripts named. They need the records, so
  // they come last.
  for (const char* name : {"AVAIL", "AVAISPEC"})
    add_availability(open_data_table(name, TABLE_RECORD_LENGTH, CountWidth::bits16));
}

// Destroys the records, so pointers got from find_number or running_scenario are not valid after
// this.
void ScenarioRes::release() {
  records_.clear();
  max_level_ = 0;
  total_award_count_ = 0;
  total_award_cash_ = 0.0f;
}

bool ScenarioRes::add_script(std::string_view entry_name, std::string_view text, std::string& error) {
  auto s = std::make_unique<Scenario>();
  // The name ends at its first zero byte, if it has one.
  s->entry_name = std::string(entry_name.substr(0, entry_name.find('\0')));
  int number = 0;
  // "SCENARIO12" gives 12. A name of another form gives 0, a number that running_scenario does not
  // look up and add_availability passes over.
  std::sscanf(s->entry_name.c_str(), "SCENARIO%d", &number);
  s->number = static_cast<std::int16_t>(number);
  ScriptParser parser(*s, text);
  const std::string problem = parser.run();
  // The record is not yet in the list, so a refused script leaves nothing behind.
  if (!problem.empty()) {
    error = "The scenario script " + s->entry_name + " has " + problem + ".";
    return false;
  }
  if (parser.dropped_nodes() > 0)
    error_reporter.warning("The scenario script %s has more than %d path nodes on a link; %d are left out.",
                           s->entry_name.c_str(), ScenarioLink::MAX_NODES, parser.dropped_nodes());
  records_.push_back(std::move(s));
  return true;
}

void ScenarioRes::finish_scripts() {
  // Must come before the links are resolved, because a link's target is a position in the sorted
  // list. Scripts with equal numbers keep the order in which they were added.
  std::stable_sort(records_.begin(), records_.end(),
                   [](const auto& a, const auto& b) { return a->number < b->number; });
  // Numbers 1, 2, 4 give a warning at the third record, which should be 3. Only the first mismatch
  // is reported, and the scripts stay loaded.
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i]->number != static_cast<std::int16_t>(i + 1)) {
      error_reporter.warning("The scenario script %s is numbered out of order (expected SCENARIO%d).",
                             records_[i]->entry_name.c_str(), static_cast<int>(i + 1));
      break;
    }
  max_level_ = 0;
  total_award_count_ = 0;
  total_award_cash_ = 0.0f;
  for (auto& s : records_) {
    // The target counts from 1, and is 0 when no script has that name.
    for (ScenarioLink& link : s->links)
      link.target = static_cast<std::int16_t>(find_by_entry_name(link.target_name));
    max_level_ = std::max(max_level_, s->level);
    // Award types are counted once per scenario: awards of types 2, 2 and 5 add 2 to the total.
    // The list starts anew for each scenario, so a type that two scenarios give counts twice.
    // Award numbers out of range share type 0.
    std::vector<std::int16_t> types;
    for (const ScenarioAward& a : s->awards) {
      const std::int16_t type =
          a.award >= 1 && a.award <= award_res.award_count() ? award_res.award(a.award).type : 0;
      if (!contains(types, type)) ++total_award_count_;
      types.push_back(type);
      // Cash is summed for every cash award, also for those of a repeated type.
      if (a.reward_kind == REWARD_CASH) total_award_cash_ += a.cash;
    }
  }
}

void ScenarioRes::add_availability(DbfTable& table) {
  // The fields below are read at fixed offsets, so a table with shorter records is left out whole.
  if (table.record_data_length() < TABLE_RECORD_LENGTH) return;
  for (int r = 1; r <= table.record_count(); ++r) {
    const std::uint8_t* data = table.record(r);
    if (!data) continue;
    const TableRecord row(data);
    // One byte longer than the fields, so the text keeps a zero at its end.
    char kind[9] = {}, name[33] = {};
    row.text(kind, 0, 8);
    row.text(name, 8, 32);
    // The number chosen here picks both the name lookup and the row of lists below; a row of
    // another kind is passed over.
    int list = strcasecmp(kind, "ITEMINFO") == 0   ? 0
               : strcasecmp(kind, "ITEMTYPE") == 0 ? 1
               : strcasecmp(kind, "SUBSPEC") == 0  ? 2
                                                   : -1;
    if (list < 0) continue;
    const std::string n(name);
    const std::int16_t number = list == 0 ? item_type_of(n) : list == 1 ? item_kind_of(n) : subspecies_of(n);
    // Scenarios above the table's 21 marks get none.
    for (auto& s : records_) {
      if (s->number < 1 || s->number > TABLE_MARKS) continue;
      // The marks start at offset 72, one character for each scenario number, so scenario 3 has
      // its mark at 74.
      const char mark = row.character(72 + s->number - 1);
      // These marks mean not available, so the scenario's lists stay as they are. R in either case
      // means after research, and any other character means available at once.
      if (mark == ' ' || mark == 'n' || mark == 'N' || mark == '\0') continue;
      const bool research = mark == 'r' || mark == 'R';
      // One row for each value of list, with the list for at once first and the one for after
      // research second.
      std::vector<std::int16_t>* lists[3][2] = {{&s->items_available, &s->items_research},
                                                {&s->item_kinds_available, &s->item_kinds_research},
                                                {&s->subspecies_available, &s->subspecies_research}};
      add_once(*lists[list][research ? 1 : 0], number);
    }
  }
}

// Searches by the script's number and not by position, since the numbers may have gaps. The record
// still belongs to this object.
const Scenario* ScenarioRes::find_number(int n) const {
  for (const auto& s : records_)
    if (s->number == n) return s.get();
  return nullptr;
}

// Returns a position counted from 1, ignoring case. The lengths are compared first, so "SCENARIO1"
// does not match "SCENARIO10".
int ScenarioRes::find_by_entry_name(std::string_view entry_name) const {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i]->entry_name.size() == entry_name.size() &&
        strncasecmp(records_[i]->entry_name.c_str(), entry_name.data(), entry_name.size()) == 0)
      return static_cast<int>(i + 1);
  return 0;
}

// Null when the game has no scenario number of 1 or more, or when no script has that number, so
// callers must test it.
const Scenario* running_scenario() {
  return game.scenario_number >= 1 ? scenario_res.find_number(game.scenario_number) : nullptr;
}

int running_scenario_level() {
  const Scenario* s = running_scenario();
  // 0 also stands for no running scenario.
  return s ? s->level : 0;
}

// A running scenario overrides the caller's flag: the result is true only for items it lists for
// research, so an item it does not offer at all gives false. Without a scenario the flag is
// returned as it is.
bool item_needs_research(std::int16_t item_type, bool researchable) {
  const Scenario* s = running_scenario();
  return s ? s->item_availability(item_type) == AVAILABLE_AFTER_RESEARCH : researchable;
}

// Works as item_needs_research does, but on the subspecies lists, which have no kinds to fall back
// on.
bool subspecies_needs_research(std::int16_t subspecies, bool researchable) {
  const Scenario* s = running_scenario();
  return s ? s->species_availability(subspecies) == AVAILABLE_AFTER_RESEARCH : researchable;
}
