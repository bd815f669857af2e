// A visitor's experience, complaints and satisfaction, its diary of
// activities and its visit records (unit_visitor.h).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/byte_order.h"
#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/education_res.h"
#include "game/data/game_play_res.h"
#include "game/data/goods_res.h"
#include "game/data/task_desc_res.h"
#include "game/flow/firm_constants.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/opinion_res.h"
#include "game/units/task_res.h"
#include "game/units/unit_constants.h"

namespace {

using namespace byte_order;

// The score keys, read once at the first animal scored.
const AnimalScoreKeys& animal_score_keys() {
  // Shared by all visitors and kept for the whole run, so a later change of the resource has no
  // effect on scoring.
  static AnimalScoreKeys keys;
  static bool read = false;
  if (!read) {
    const char* error = nullptr;
    if (!read_animal_score_keys(game_play_res, keys, &error))
      error_reporter.fatal("Error Loading RESOURCE\\GAMEPLAY.RES: %s", error);
    read = true;
  }
  return keys;
}

// The visitor interest of the subspecies' rule for the task; 0 without one.
float task_interest(std::int16_t subspecies, std::int32_t task_code) {
  const AnimalTaskRuleList* rules = task_res.species_rules(subspecies);
  if (!rules || !rules->find_rule(task_code)) return 0.0f;
  // Task descriptions are numbered from 1 and task codes from 0, so codes 0 to count - 1 pass. The
  // check must come before for_task.
  if (task_code + 1 < 1 || task_code + 1 > task_desc_res.count()) return 0.0f;
  return task_desc_res.for_task(task_code).value;
}

}  // namespace

// --- file records ---

void DiaryEntry::write(std::uint8_t* out) const {
  // Fixed offsets that read must mirror: the name starts at 14 and the detail at 47, which leaves
  // 33 bytes for the name. Moving a field breaks existing saves.
  put_i32(out, task_code);
  put_i32(out + 4, start_time);
  put_f32(out + 8, score);
  put_i16(out + 12, subject);
  std::memcpy(out + 14, name, NAME_SIZE);
  put_i32(out + 47, detail);
}

bool DiaryEntry::read(const std::uint8_t* in) {
  task_code = get_i32(in);
  start_time = get_i32(in + 4);
  score = get_f32(in + 8);
  subject = get_i16(in + 12);
  std::memcpy(name, in + 14, NAME_SIZE);
  // Stored bytes may lack a terminator, so one is forced.
  name[NAME_SIZE - 1] = '\0';
  detail = get_i32(in + 47);
  // A score that is infinite or not a number refuses the entry, though its fields are already
  // filled in by then.
  return std::isfinite(score);
}

void VisitRecord::write(std::uint8_t* out) const {
  put_i32(out, task_code);
  put_i16(out + 4, subspecies);
  put_i16(out + 6, item_type);
  put_i32(out + 8, count);
}

// Takes any values as they come; the lookups by item type check their range later, in
// visits_to_kind.
bool VisitRecord::read(const std::uint8_t* in) {
  task_code = get_i32(in);
  subspecies = get_i16(in + 4);
  item_type = get_i16(in + 6);
  count = get_i32(in + 8);
  return true;
}

bool read_animal_score_keys(const GamePlayRes& res, AnimalScoreKeys& out, const char** error) {
  // Filled apart from the output, so a refused set of keys leaves the caller's values untouched.
  AnimalScoreKeys k;
  k.favourite = res.get_float("UVISITOR", "ISFAVA");
  k.not_favourite = res.get_float("UVISITOR", "NOTFAVA");
  k.happiness = res.get_float("UVISITOR", "AHAPCON");
  // The animal's happiness is divided by it.
  if (k.happiness == 0.0f) {
    *error = "[UVISITOR] \"AHAPCON\" must not be 0";
    return false;
  }
  out = k;
  return true;
}

// --- experience and satisfaction ---

float UnitVisitor::experience_percent() const {
  const float most = unit_constants.visitor.maxexp;
  // With a maximum of 200, 50 points give 25 percent and 300 give 100. A maximum of 0 or less
  // gives 0 and avoids the division.
  return most > 0.0f ? std::min(1.0f, exp_point / most) * 100.0f : 0.0f;
}

// Adds up the seriousness of the opinions in the list, numbered from 1. One without a definition
// adds nothing, and the sum is held to 0 to 100.
std::int16_t UnitVisitor::complaint_level(int list) {
  std::int32_t sum = 0;
  for (std::int32_t i = 1; i <= opinion_count(list); ++i)
    if (const VisitorOpinion* held = opinion(i, list))
      if (const OpinionLevel* level = held->definition()) sum += level->seriousness;
  return static_cast<std::int16_t>(std::clamp(sum, 0, 100));
}

float UnitVisitor::satisfaction() {
  const float level = static_cast<float>(complaint_level(OPINION_LIST_COMPLAINTS)) * firm_constants.complain;
  return std::clamp(experience_percent() - level, 0.0f, 100.0f);
}

// Sends animals and items to their own scoring; anything else scores 0 and leaves no visit record.
// A missing task code counts as 0, and items ignore it.
float UnitVisitor::score_target(GameObject& target, const std::int32_t* task_code) {
  Unit* unit = target.as_unit();
  if (UnitAnimal* animal = unit ? unit->as_animal() : nullptr)
    return score_animal(*animal, task_code ? *task_code : 0);
  if (Item* item = target.as_item()) return score_item(*item);
  return 0.0f;
}

float UnitVisitor::score_animal(UnitAnimal& animal, std::int32_t task_code) {
  const AnimalScoreKeys& k = animal_score_keys();
  const std::int16_t subspecies = animal.subspecies();
  const float interest = task_interest(subspecies, task_code);
  // Counts this visit before scoring, so the first one divides by 1 and the second by 2.
  const std::int32_t n = visit_count(count_visit(subspecies, true));
  const float favour = is_favourite(subspecies) ? k.favourite : k.not_favourite;
  // Happiness helps only up to the key's value. A rating of 80, interest 5, full happiness and
  // favour 2 give 8 on the first visit and 4 on the second. The lower bound of 1 covers a full
  // visit list, where the count comes back as 0.
  const float score = animal.rating() / 100.0f * interest * std::min(1.0f, animal.happiness() / k.happiness) * favour /
                      static_cast<float>(std::max(n, 1));
  // The same score goes to the visitor's experience and the animal's reputation.
  if (score != 0.0f) {
    exp_point += score;
    animal.add_seen_reputation(score);
  }
  return score;
}

float UnitVisitor::score_item(Item& item) {
  // Adds a visit itself, unlike the education, show and goods scores, which only read the count.
  // An item worth 12 gives 12, then 6, then 4.
  const std::int32_t n = visit_count(count_visit(item.type, false));
  const float score = item.item_type().exp / static_cast<float>(std::max(n, 1));
  exp_point += score;
  return score;
}

namespace {

// The visits the calling task counted for the item's type; at least 1.
float visits_of(const UnitVisitor& v, const Item& item) {
  return static_cast<float>(std::max(v.visit_count(v.find_visit(item.type, false)), 1));
}

}  // namespace

float UnitVisitor::score_education(Item& item, std::int16_t programme) {
  // Programmes are numbered from 1; a number outside the table is worth 0.
  const float value = programme >= 1 && programme <= education_res.count()
                          ? static_cast<float>(education_res.record(programme).education_value)
                          : 0.0f;
  const float score = value / visits_of(*this, item);
  exp_point += score;
  return score;
}

float UnitVisitor::score_show(Item& item, UnitAnimal* animal) {
  const float rating = animal ? animal->rating() : 0.0f;
  // Repeat visits reduce only the animal's share, not the guide's. Without an animal the guide's
  // talks still score.
  const float score = rating / visits_of(*this, item) + unit_constants.visitor.tguidsaf * guide_talk_total;
  // Used up by this show, so the same talks are not scored again at the next one.
  guide_talk_total = 0.0f;
  exp_point += score;
  return score;
}

float UnitVisitor::score_goods(Item& item, std::int16_t goods) {
  const float value = goods >= 1 && goods <= goods_res.count() ? goods_res.record(goods).visitor_value : 0.0f;
  // Shares the count with every other visit to this item type, whichever goods were bought before.
  const float score = value / visits_of(*this, item);
  exp_point += score;
  return score;
}

// --- diary ---

std::int32_t UnitVisitor::add_diary_entry(const TaskRecord& record, std::int16_t subject, const char* name_text,
                                          const std::int32_t* detail_code) {
  // The saved image holds the number of entries in 16 bits, and write refuses a longer diary. A
  // caller gets 0 here, which set_diary_score ignores.
  if (diary.size() >= MAX_RECORDS) return 0;
  DiaryEntry e;
  e.task_code = record.code;
  // The task's start in whole minutes of the month.
  e.start_time = static_cast<std::int32_t>(record.start_time);
  e.subject = subject;
  // Copies at most NAME_SIZE - 1 characters, so a longer name is cut.
  if (name_text) std::strncpy(e.name, name_text, DiaryEntry::NAME_SIZE - 1);
  if (detail_code) e.detail = *detail_code;
  diary.push_back(e);
  // The new entry's number, counted from 1, for set_diary_score and diary_entry.
  return static_cast<std::int32_t>(diary.size());
}

void UnitVisitor::set_diary_score(std::int32_t entry, float score) {
  if (entry >= 1 && entry <= static_cast<std::int32_t>(diary.size()))
    diary[static_cast<std::size_t>(entry - 1)].score = score;
}

void UnitVisitor::restore_diary_entry(const DiaryEntry& entry) {
  // Beyond the limit the entry is dropped without notice.
  if (diary.size() < MAX_RECORDS) diary.push_back(entry);
}

void UnitVisitor::restore_visit_record(const VisitRecord& record) {
  if (visits.size() < MAX_RECORDS) visits.push_back(record);
}

DiaryEntry* UnitVisitor::diary_entry(std::int32_t n) {
  // The pointer lasts only until the diary next grows, since adding an entry may move the storage.
  return n >= 1 && n <= static_cast<std::int32_t>(diary.size()) ? &diary[static_cast<std::size_t>(n - 1)] : nullptr;
}

// --- visit records ---

std::int32_t UnitVisitor::find_visit(std::int16_t key, bool is_subspecies) const {
  // Searches from the newest record back and returns its number from 1; 0 means none.
  for (std::size_t i = visits.size(); i >= 1; --i) {
    const VisitRecord& r = visits[i - 1];
    // An item matches only where no subspecies is set, so an animal's record cannot answer for an
    // item type.
    if (is_subspecies ? r.subspecies == key : (r.subspecies == 0 && r.item_type == key))
      return static_cast<std::int32_t>(i);
  }
  return 0;
}

// Returns the record's number whether it was found or added, ready for visit_count.
std::int32_t UnitVisitor::count_visit(std::int16_t key, bool is_subspecies) {
  if (const std::int32_t found = find_visit(key, is_subspecies)) {
    ++visits[static_cast<std::size_t>(found - 1)].count;
    return found;
  }
  // A full list still raises the counts of known records; only a new key gets 0.
  if (visits.size() >= MAX_RECORDS) return 0;
  VisitRecord r;
  // Keeps the task of the first visit; later visits under other tasks raise the same count and
  // leave this code alone.
  r.task_code = task.code;
  (is_subspecies ? r.subspecies : r.item_type) = key;
  r.count = 1;
  visits.push_back(r);
  return static_cast<std::int32_t>(visits.size());
}

std::int32_t UnitVisitor::visit_count(std::int32_t record) const {
  // Accepts the 0 that find_visit and count_visit return for no record, and answers 0.
  return record >= 1 && record <= static_cast<std::int32_t>(visits.size())
             ? visits[static_cast<std::size_t>(record - 1)].count
             : 0;
}

std::int32_t UnitVisitor::visits_to_kind(std::int16_t item_kind) const {
  std::int32_t total = 0;
  // Animal records are passed over, and the type is checked against the table before it is used as
  // an index.
  for (const VisitRecord& r : visits)
    if (r.subspecies == 0 && r.item_type >= 1 && r.item_type <= item_res.count() &&
        item_res[r.item_type].kind == item_kind)
      total += r.count;
  return total;
}

std::int32_t UnitVisitor::visits_to_subspecies(std::int16_t subspecies) const {
  std::int32_t total = 0;
  // Adds up all matches, as restore_visit_record can add a second record for one subspecies where
  // count_visit would not.
  for (const VisitRecord& r : visits)
    if (r.subspecies == subspecies) total += r.count;
  return total;
}
