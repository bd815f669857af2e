/*
 * Turns the opinion archive into groups of levels and finds them again by opinion code. init opens
 * the archive and passes it to load, which makes a group for an entry with a known name, has
 * read_entry fill it word by word, then sorts and indexes the groups. EntryReader keeps the state
 * between the words of one entry, since a key belongs to the "STR" before it. groups_ and by_code_
 * describe each other and must change together. best_level later runs the compiled conditions to
 * pick a level.
 */
#include "game/people/opinion_res.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/oem_text.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/data_table.h"

OpinionRes opinion_res;

namespace {

// clang-format off
// Code = position + 1.
constexpr const char* OPINION_NAMES[OPINION_COUNT] = {
    "NOFOOD", "NODRINK", "FOOD_VARIETY", "DRINK_VARIETY", "GIFT_VARIETY", "NO_SEAT", "NORESTRM", "UNHAPPYA",
    "VARIETY", "FEE", "ZOO_CLEANNESS", "NO_RUBBISH_BIN", "TIME_WAIT_TRAIN", "TIME_WAIT_BOAT", "TIME_ON_TRAIN",
    "TIME_ON_BOAT", "EDUCATION_CENTER_NO_PROGRAM", "LOW_EXP_POINT", "VISITOR_PATH_NO_PATH",
    "FACILITY_NO_FIRST_AID_STATION", "FACILITY_NO_SECURITY_STATION", "FACILITY_NO_LOST_AND_FOUND",
    "FACILITY_NO_INFORMATION_CENTER", "FACILITY_NO_BRIDGE", "FACILITY_NO_TELEPHONE_BOOTH", "FACILITY_NO_ATM",
    "FACILITY_NO_DRINK_MACHINE", "FACILITY_NO_EXHIBIT_SIGN", "FACILITY_NO_ZOO_MAP", "FACILITY_NO_SNACK_MACHINE",
    "FACILITY_NO_STREET_LAMP", "TOO_HUNGRY", "TOO_THIRSTY", "TOO_TIRED", "TOO_WANTED_RESTROOM", "BEING_ATTACKED",
    "TOO_MANY_ANIMAL_CONTAINER",
};
// The order must match OpinionClass, because class_of returns position + 1: "PRICE" at index 3
// gives 4.
constexpr const char* CLASS_NAMES[] = {"FOOD_QUALITY", "ENVIRON", "ANIMAL", "PRICE", "FACILITY"};
// clang-format on

bool is(const char* word, const char* key) { return Util::equals_ignore_case(word, key); }

std::uint8_t class_of(const char* word) {
  for (std::uint8_t i = 0; i < std::size(CLASS_NAMES); ++i)
    if (word && is(word, CLASS_NAMES[i])) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

// The limits are applied in 32 bits, before the narrowing cast, so 300 read for an int8 field
// becomes 127 instead of wrapping to 44.
template <class T>
T clamped(double v) {
  return static_cast<T>(std::clamp<std::int32_t>(script_int(v), std::numeric_limits<T>::min(),
                                                 std::numeric_limits<T>::max()));
}

// The rest of the line, at most LINE_SIZE characters.
std::string rest_of_line(TextReader& reader) {
  // One buffer serves every call, so the text is returned as a string copy that the next read
  // cannot overwrite.
  static char line[OpinionRes::LINE_SIZE + 1];
  reader.read_line_text(line, OpinionRes::LINE_SIZE);
  return line;
}

void warn(const char* text) { error_reporter.warning("RESOURCE\\OPINION.RES: %s", text); }

// Where an entry's reader stands: the keys of a level fill the newest one;
// without one (before the first "STR", or past the last level kept) they
// are dropped, warning once per entry.
struct EntryReader {
  OpinionGroup& group;
  bool dropping = false;
  bool warned_key = false, warned_level = false;

  // The pointer holds until the next "STR" adds a level, as that may move the vector's elements.
  OpinionLevel* newest() {
    if (!dropping && !group.levels.empty()) return &group.levels.back();
    if (!warned_key) warn("a level's key without its \"STR\" is dropped.");
    warned_key = true;
    return nullptr;
  }
  void start_level(TextReader& reader) {
    // The line is taken even when the level is then dropped, so its words are not read as keys.
    const std::string text = rest_of_line(reader);
    dropping = group.level_count() >= OpinionGroup::MAX_LEVELS;
    if (dropping) {
      if (!warned_level) warn("a level past an opinion's 127th is dropped with its keys.");
      warned_level = true;
      return;
    }
    OpinionLevel& level = group.levels.emplace_back();
    // A 250-character line keeps its first 200; the terminator then lands in the array's last
    // byte, index 200.
    const std::size_t n = std::min<std::size_t>(text.size(), OpinionLevel::TEXT_SIZE);
    std::memcpy(level.text, text.data(), n);
    level.text[n] = 0;
    oem_to_ansi(level.text, n);
  }
  void read_condition(TextReader& reader) {
    const std::string text = rest_of_line(reader);
    OpinionLevel* level = newest();
    if (!level) return;
    level->condition = std::make_unique<MathExpressionOpinion>();
    if (!level->condition->compile(text.c_str()) || !level->condition->compile_message().empty())
      error_reporter.warning("RESOURCE\\OPINION.RES: %s", level->condition->compile_message().c_str());
  }
};

}  // namespace

std::int16_t opinion_code(const char* name) {
  for (int i = 0; i < OPINION_COUNT; ++i)
    if (name && is(name, OPINION_NAMES[i])) return static_cast<std::int16_t>(i + 1);
  return 0;
}

const char* opinion_name(int code) { return code >= 1 && code <= OPINION_COUNT ? OPINION_NAMES[code - 1] : ""; }

// With seriousness 3, 5, 5, 2 and all conditions true, level 2 displaces level 1, and levels 3 and
// 4 are passed over unevaluated, so the result is 2.
int OpinionGroup::best_level(UnitVisitor* visitor, GameObject* subject) {
  int best = 0;
  for (int i = 1; i <= level_count(); ++i) {
    OpinionLevel& l = levels[static_cast<std::size_t>(i - 1)];
    // Until a level has held there is nothing to beat, so even a negative seriousness can win.
    if (best != 0 && l.seriousness <= levels[static_cast<std::size_t>(best - 1)].seriousness) continue;
    if (l.condition && l.condition->evaluate_for(visitor, subject) != 0.0f) best = i;
  }
  return best;
}

void OpinionRes::init() {
  // Emptied before the archive is opened, so a failed open leaves no groups of an earlier load and
  // loaded() false.
  release();
  ResFile archive("RESOURCE\\OPINION.RES", true);
  if (archive.opened()) load(archive);
}

void OpinionRes::release() {
  groups_.clear();
  std::fill(std::begin(by_code_), std::end(by_code_), 0);
  loaded_ = 0;
}

void OpinionRes::load(ResArchive& archive) {
  release();
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const ResDirectoryRow* row = archive.directory_row(i);
    const std::uint8_t* data = archive.get_at(i);
    if (!row || !data) continue;
    const std::int16_t code = opinion_code(row->name);
    // Code 0 is tested first; a repeated name loses to the entry that came earlier in the archive.
    if (code == 0 || by_code_[code] != 0) {
      error_reporter.warning("RESOURCE\\OPINION.RES: the entry \"%.*s\" is %s and is dropped.",
                             static_cast<int>(sizeof row->name), row->name,
                             code == 0 ? "no opinion name" : "a second one of its opinion");
      continue;
    }
    OpinionGroup& g = groups_.emplace_back();
    g.code = code;
    by_code_[code] = 1;  // taken; the positions come after the sort
    // g stays valid here because no group is added until read_entry returns.
    read_entry(g, reinterpret_cast<const char*>(data), archive.entry_size_at(i));
  }
  std::stable_sort(groups_.begin(), groups_.end(),
                   [](const OpinionGroup& a, const OpinionGroup& b) { return a.code < b.code; });
  // Archive order 8, 2 sorts to 2, 8, giving by_code_[2] = 1 and by_code_[8] = 2.
  for (std::size_t p = 0; p < groups_.size(); ++p) by_code_[groups_[p].code] = static_cast<std::int16_t>(p + 1);
  loaded_ = 1;
}

// Words that match no key are passed over without a warning, one at a time.
void OpinionRes::read_entry(OpinionGroup& group, const char* text, std::size_t length) {
  TextReader reader;
  reader.open_memory(text, length);
  EntryReader in{group};
  for (;;) {
    const char* word = reader.next_word();
    if (word == nullptr) break;
    // A word the reader cannot pass: the rest of the entry is lost.
    if (*word == 0) {
      warn("a word the reader cannot pass ends the entry here.");
      break;
    }
    if (std::strncmp(word, "//", 2) == 0 || word[0] == '#') {
      reader.next_line();
    } else if (is(word, "CLASS")) {
      group.opinion_class = class_of(reader.next_word());
    } else if (is(word, "REQ_FREQ")) {
      group.required_frequency = clamped<std::int16_t>(reader.next_number());
    } else if (is(word, "STR")) {
      in.start_level(reader);
    } else if (is(word, "SERIOUS") || is(word, "CRITICISM")) {
      const bool serious = is(word, "SERIOUS");
      // The number is consumed before newest() is asked, so a dropped key does not leave its value
      // behind as the next word.
      const std::int8_t value = clamped<std::int8_t>(reader.next_number());
      if (OpinionLevel* l = in.newest()) (serious ? l->seriousness : l->criticism) = value;
    } else if (is(word, "COND")) {
      in.read_condition(reader);
    }
  }
}

// The pointer goes stale at the next release or load.
OpinionGroup* OpinionRes::group(int n) {
  if (n < 1 || n > OPINION_COUNT || by_code_[n] == 0) return nullptr;
  return &groups_[static_cast<std::size_t>(by_code_[n] - 1)];
}
