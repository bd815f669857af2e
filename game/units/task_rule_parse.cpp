// One entry of the task-rule archives: a sequence of words, each keyword
// followed by its value (a word, a number or the rest of the line).
#include <cstring>
#include <type_traits>
#include <unordered_map>

#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"

namespace {

using Warnings = std::vector<std::string>;

bool is(const char* word, const char* key) { return Util::equals_ignore_case(word, key); }

bool is_comment(const char* word) {
  return word[0] == '#' || (word[0] == '/' && word[1] == '/');
}

// The number of a value word: its leading sign and digits, of which the low
// 8 bits count (so 200 is -56); a word without leading digits is 0.
std::int8_t low_byte_number(const char* word) {
  if (!word) return 0;
  const bool negative = *word == '-';
  if (*word == '-' || *word == '+') ++word;
  unsigned value = 0;
  for (; *word >= '0' && *word <= '9'; ++word) value = (value * 10 + static_cast<unsigned>(*word - '0')) & 0xFF;
  if (negative) value = (0x100 - value) & 0xFF;
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(value));
}

// The rest of the keyword's line (or the next line when nothing follows it),
// at most `limit` characters; the remainder of the line is skipped.
std::string rest_of_line(TextReader& reader, int limit) {
  std::string buffer(static_cast<std::size_t>(limit) + 1, '\0');
  reader.read_line_text(buffer.data(), limit);
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

// A category part, compared exactly; -1 for none of the five names.
std::int32_t category_code(const std::string& part) {
  static const char* const NAMES[] = {"DEFAULT", "ACTIVE", "INACTIVE", "PLAYFUL", "NOT_PLAYFUL"};
  for (std::int32_t i = 0; i < 5; ++i)
    if (part == NAMES[i]) return i;
  return -1;
}

void set_categories(AnimalTaskRule& rule, const std::string& value) {
  const std::size_t amp = value.rfind('&');
  const std::string first = amp == std::string::npos ? value : value.substr(0, amp);
  if (const std::int32_t code = category_code(first); code >= 0) rule.category[0] = code;
  if (amp == std::string::npos) return;
  if (const std::int32_t code = category_code(value.substr(amp + 1)); code >= 0) rule.category[1] = code;
}

// The compiled form of each distinct text, copied into every rule that has
// it: the species repeat a hundred-odd texts some two thousand times. Names
// resolve through the task kinds, so a change to them starts it afresh; a
// bound keeps endless new texts (a fuzzer's) from growing it without end.
const MathExpressionTask& compiled(const std::string& text) {
  constexpr std::size_t MAX_TEXTS = 4096;
  static std::unordered_map<std::string, std::unique_ptr<MathExpressionTask>> cache;
  static std::uint32_t cached_changes = 0;
  if (cached_changes != task_types.changes() || cache.size() >= MAX_TEXTS) {
    cache.clear();
    cached_changes = task_types.changes();
  }
  std::unique_ptr<MathExpressionTask>& slot = cache[text];
  if (!slot) {
    slot = std::make_unique<MathExpressionTask>();
    slot->compile(text.c_str());
  }
  return *slot;
}

std::unique_ptr<MathExpressionTask> compile(const std::string& text, const char* entry_name, Warnings* warnings) {
  auto expression = std::make_unique<MathExpressionTask>();
  expression->copy_compiled(compiled(text));
  if (warnings && !expression->compile_message().empty())
    warnings->push_back(std::string(entry_name) + ": " + expression->compile_message());
  return expression;
}

enum ValueForm { VALUE_NONE, VALUE_WORD, VALUE_NUMBER, VALUE_LINE };

// The form of a keyword's value in this archive; VALUE_NONE: no keyword.
template <class Rule>
ValueForm value_form(const char* word) {
  constexpr bool animal = std::is_same_v<Rule, AnimalTaskRule>;
  if (is(word, "task_code")) return animal ? VALUE_WORD : VALUE_LINE;
  if (is(word, "priority") || is(word, "min_skip_count")) return VALUE_NUMBER;
  if (is(word, "frequency") || is(word, "condition") || is(word, "task_para")) return VALUE_LINE;
  if (animal && is(word, "can_under_water")) return VALUE_NUMBER;
  if (animal && is(word, "category")) return VALUE_LINE;
  return VALUE_NONE;
}

template <class Rule>
void apply_value(Rule& rule, const char* keyword, const std::string& value, const char* entry_name,
                 Warnings* warnings) {
  if (is(keyword, "priority")) {
    rule.priority = low_byte_number(value.c_str());
  } else if (is(keyword, "min_skip_count")) {
    rule.min_skip_count = low_byte_number(value.c_str());
  } else if (is(keyword, "frequency")) {
    rule.frequency = compile(value, entry_name, warnings);
  } else if (is(keyword, "condition")) {
    rule.condition = compile(value, entry_name, warnings);
  } else if (is(keyword, "task_para")) {
    rule.task_para = compile(value, entry_name, warnings);
  } else if constexpr (std::is_same_v<Rule, AnimalTaskRule>) {
    if (is(keyword, "can_under_water"))
      rule.can_under_water = low_byte_number(value.c_str());
    else if (is(keyword, "category"))
      set_categories(rule, value);
  }
}

// Reads one entry into `rules`. A task name that names no task drops its
// rule (with the keywords that follow it), as do rules past the 385th;
// keywords before the first "task_code" belong to no rule and are skipped.
template <class Rule>
void parse_rules(TextReader& reader, const char* entry_name, std::vector<Rule>& rules, int line_limit,
                 Warnings* warnings) {
  rules.clear();
  rules.reserve(MAX_TASK_RULES);
  Rule* current = nullptr;
  bool dropped = false;  // the keywords of a dropped rule go with it
  const auto warn = [&](const std::string& what) {
    if (warnings) warnings->push_back(std::string(entry_name) + ": " + what);
  };
  for (const char* w = reader.next_word(); w && *w; w = reader.next_word()) {
    if (is_comment(w)) {
      reader.next_line();
      continue;
    }
    const std::string keyword = w;
    const ValueForm form = value_form<Rule>(w);
    if (form == VALUE_NONE) continue;  // no keyword: skipped by itself
    std::string value;
    if (form == VALUE_LINE) {
      const bool category = is(w, "category");
      value = rest_of_line(reader, category ? ANIMAL_CATEGORY_LINE : line_limit);
    } else if (const char* v = reader.next_word()) {
      value = v;
    }
    if (is(keyword.c_str(), "task_code")) {
      current = nullptr;
      dropped = true;
      const std::int16_t code = task_code_by_name(value.c_str());
      if (code < 1 || code > TASK_TYPE_COUNT) {
        warn("\"" + value + "\" is no task: its rule is left out");
      } else if (rules.size() >= MAX_TASK_RULES) {
        warn("rules past the 385th are left out");
      } else {
        current = &rules.emplace_back();
        current->index = static_cast<std::int16_t>(rules.size());
        current->task_code = code;
        dropped = false;
      }
      continue;
    }
    if (current)
      apply_value(*current, keyword.c_str(), value, entry_name, warnings);
    else if (!dropped)
      warn("\"" + keyword + "\" before the first task_code is skipped");
  }
  rules.shrink_to_fit();
}

}  // namespace

void AnimalTaskRuleList::parse(TextReader& reader, const char* entry_name, std::vector<std::string>* warnings) {
  subspecies = species_res.find_subspecies(entry_name);
  parse_rules(reader, entry_name, rules, ANIMAL_RULE_LINE, warnings);
  count = static_cast<std::int16_t>(rules.size());
}

// The entry is named by the person kind's code, as HUMAN.RES names its scripts.
void HumanTaskRuleList::parse(TextReader& reader, const char* entry_name, std::vector<std::string>* warnings) {
  human_type = static_cast<std::int16_t>(human_res.find(entry_name));
  parse_rules(reader, entry_name, rules, HUMAN_RULE_LINE, warnings);
  count = static_cast<std::int16_t>(rules.size());
}
