/*
 * Loads the task rules of animals and people from two archives and finds them by subspecies, human
 * type or task code. TaskRes::init drops what was held, fills both sets of lists and prints the
 * warnings; the memory loaders fill one set each and leave their warnings stored. Lookups return
 * pointers into these lists, so a pointer must not be kept across a release or a new load.
 */
#include "game/units/task_res.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/task_desc_res.h"

TaskRes task_res;

namespace {

// Every entry of a long-name archive read as one list, in archive order.
template <class List>
void load_lists(ResArchive& archive, std::vector<List>& lists, std::int16_t& list_count,
                std::vector<std::string>& warnings) {
  // The lists are counted in 16 bits.
  const int n = std::min(archive.entry_count(), 32767);
  if (n != archive.entry_count()) warnings.push_back("entries beyond 32767 left out");
  lists.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    // Entries count from 1 and the vector from 0. An entry without text is still parsed, with size
    // 0, so that later lists keep the index of their archive entry.
    List& list = lists[static_cast<std::size_t>(i - 1)];
    list.index = static_cast<std::int16_t>(i);
    const std::uint8_t* text = archive.get_at(i);
    TextReader reader;
    reader.open_memory(text, text ? archive.entry_size_at(i) : 0);
    list.parse(reader, archive.directory_row(i)->name, &warnings);
  }
  list_count = static_cast<std::int16_t>(n);
}

template <class List>
void load_archive(const char* path, std::vector<List>& lists, std::int16_t& list_count,
                  std::vector<std::string>& warnings) {
  // A missing archive is reported but does not stop the loading; its lists stay empty and lookups
  // in them give null.
  if (!Util::file_exists(path)) {
    warnings.push_back(std::string(path) + " is missing: no unit chooses from it");
    return;
  }
  ResFile archive;
  if (archive.open(path, true)) load_lists(archive, lists, list_count, warnings);
}

// The key selects the field to compare, so one search serves both kinds of list. The first match
// wins, and null means there is none.
template <class List>
const List* first_list(const std::vector<List>& lists, std::int16_t List::*key, std::int32_t value) {
  for (const List& list : lists)
    if (list.*key == value) return &list;
  return nullptr;
}

template <class Rule>
const Rule* first_rule(const std::vector<Rule>& rules, std::int32_t task_code) {
  for (const Rule& rule : rules)
    if (rule.task_code == task_code) return &rule;
  return nullptr;
}

}  // namespace

float AnimalTaskRule::description_value() const {
  // Task codes start at 0 and description records at 1, so code 0 reads record 1. With 385
  // records, code 384 is the last that has a value; codes outside the range give 0.
  const int record = task_code + 1;
  if (record < 1 || record > task_desc_res.count()) return 0.0f;
  return task_desc_res.record(record).value;
}

const AnimalTaskRule* AnimalTaskRuleList::find_rule(std::int32_t task_code) const {
  return first_rule(rules, task_code);
}

const HumanTaskRule* HumanTaskRuleList::find_rule(std::int32_t task_code) const {
  return first_rule(rules, task_code);
}

void AnimalTaskRuleList::release() {
  rules.clear();
  // Clearing alone keeps the vector's storage, so this asks for it to be given back.
  rules.shrink_to_fit();
  count = 0;
}

void HumanTaskRuleList::release() {
  rules.clear();
  rules.shrink_to_fit();
  count = 0;
}

void TaskRes::init() {
  // Releasing first also clears old warnings, so a repeated init does not print them again.
  release();
  load_archive(ANIMAL_ARCHIVE, species_lists, species_list_count, warnings);
  load_archive(HUMAN_ARCHIVE, human_lists, human_list_count, warnings);
  for (const std::string& w : warnings) std::fprintf(stderr, "task_res: %s\n", w.c_str());
}

void TaskRes::load_animal_archive(const void* data, std::size_t size) {
  ResFile archive;
  if (archive.open_memory(data, size)) load_lists(archive, species_lists, species_list_count, warnings);
}

void TaskRes::load_human_archive(const void* data, std::size_t size) {
  ResFile archive;
  if (archive.open_memory(data, size)) load_lists(archive, human_lists, human_list_count, warnings);
}

void TaskRes::release() {
  for (AnimalTaskRuleList& list : species_lists) list.release();
  for (HumanTaskRuleList& list : human_lists) list.release();
  species_lists.clear();
  human_lists.clear();
  species_list_count = human_list_count = 0;
  warnings.clear();
}

const AnimalTaskRuleList* TaskRes::species_rules(std::int32_t subspecies) const {
  return first_list(species_lists, &AnimalTaskRuleList::subspecies, subspecies);
}

const HumanTaskRuleList* TaskRes::human_rules(std::int32_t human_type) const {
  return first_list(human_lists, &HumanTaskRuleList::human_type, human_type);
}
