#include "game/data/respond_res.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/data_table.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/objects/game_object.h"
#include "game/units/task_type.h"
#include "game/units/encounter_round.h"
#include "game/units/unit.h"

RespondRes respond_res;

namespace {

// The condition: the rest of the line, and the next line for as long as the
// text ends with a backslash (which is dropped).
std::string read_condition(TextReader& reader) {
  static char line[RespondRes::CONDITION_SIZE + 1];
  reader.read_line_text(line, RespondRes::CONDITION_SIZE);
  std::string text = line;
  while (!text.empty() && text.back() == '\\' && !reader.at_end()) {
    text.pop_back();
    reader.read_line_text(line, RespondRes::CONTINUATION_SIZE);
    text += line;
    if (text.size() > RespondRes::CONDITION_SIZE) text.resize(RespondRes::CONDITION_SIZE);
  }
  return text;
}

std::int32_t task_of(const char* word) {
  if (!word || std::strcmp(word, "N/A") == 0) return 0;
  return task_code_by_name(word);
}

// The 8-bit field a key fills; null for another word.
std::int8_t Response::*small_field(const char* word) {
  if (strcasecmp(word, "Priority") == 0) return &Response::priority;
  if (strcasecmp(word, "Frequency") == 0) return &Response::frequency;
  if (strcasecmp(word, "CheckFrequency") == 0) return &Response::check_frequency;
  return nullptr;
}

// Where an entry's reader stands: keys fill the newest response, unless
// its "Condition" was passed over (outside a list, or an eleventh), when
// they are passed over with it. Each kind of slip warns once per entry.
struct EntryReader {
  RespondEntry& entry;
  bool passing_over = false;
  bool warned_key = false, warned_condition = false;

  static void warn(bool& warned, const char* text) {
    if (!warned) error_reporter.warning("RESOURCE\\RESPOND.RES: %s", text);
    warned = true;
  }
  // The response the keys after "Condition" fill; null before the first
  // one of the list and after one passed over.
  Response* newest() {
    if (passing_over) return nullptr;
    ResponseList* list = entry.lists.empty() ? nullptr : &entry.lists.back();
    if (list && list->count > 0) return &list->responses[list->count - 1];
    warn(warned_key, "a response key comes before its \"Condition\".");
    return nullptr;
  }
  void start_list(const char* name) {
    entry.lists.emplace_back().event = game_object_event_code(name);
    passing_over = false;
  }
  void start_response(TextReader& reader) {
    const std::string text = read_condition(reader);
    ResponseList* list = entry.lists.empty() ? nullptr : &entry.lists.back();
    passing_over = !list || list->count >= ResponseList::MAX_RESPONSES;
    if (passing_over) {
      warn(warned_condition,
           "a \"Condition\" outside a list, or past a list's ten responses, is passed over with its keys.");
      return;
    }
    Response& r = list->responses[list->count++];
    r = Response{};
    r.condition = std::make_unique<MathExpressionRespond>();
    if (!r.condition->compile(text.c_str()))
      error_reporter.warning("RESOURCE\\RESPOND.RES: %s", r.condition->compile_message().c_str());
  }
};

}  // namespace

void RespondRes::init() {
  release();
  ShortResFile archive("RESOURCE\\RESPOND.RES", true);
  if (archive.opened()) load(archive);
}

void RespondRes::load(ResArchive& archive) {
  release();
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const ResDirectoryRow* row = archive.directory_row(i);
    const std::uint8_t* data = archive.get_at(i);
    if (!row || !data) continue;
    RespondEntry& e = add_entry();
    e.subspecies = species_res.find_subspecies(row->name);
    e.person_type = static_cast<std::int16_t>(human_res.find(row->name));
    read_entry(e, reinterpret_cast<const char*>(data), archive.entry_size_at(i));
  }
}

void RespondRes::read_entry(RespondEntry& entry, const char* text, std::size_t length) {
  TextReader reader;
  reader.open_memory(text, length);
  EntryReader in{entry};
  for (;;) {
    const char* word = reader.next_word();
    if (word == nullptr) break;
    // A word the reader cannot pass ("Priority=5" leaves it on the '='
    // for good): the rest of the entry is lost.
    if (*word == 0) {
      error_reporter.warning("RESOURCE\\RESPOND.RES: a word the reader cannot pass ends the entry here.");
      break;
    }
    if (std::strncmp(word, "//", 2) == 0 || word[0] == '#') {
      reader.next_line();
    } else if (strcasecmp(word, "GoEventId") == 0) {
      in.start_list(reader.next_word());
    } else if (strcasecmp(word, "Condition") == 0) {
      in.start_response(reader);
    } else if (strcasecmp(word, "This.TaskId") == 0 || strcasecmp(word, "Other.TaskId") == 0) {
      const bool mine = strcasecmp(word, "This.TaskId") == 0;
      const std::int32_t task = task_of(reader.next_word());
      if (Response* r = in.newest()) (mine ? r->this_task : r->other_task) = task;
    } else if (strcasecmp(word, "UnitDist") == 0) {
      const std::int32_t value = script_int(reader.next_number());
      if (Response* r = in.newest()) r->distance = value;
    } else if (std::int8_t Response::*field = small_field(word)) {
      const std::int8_t value = static_cast<std::int8_t>(script_int(reader.next_number()));
      if (Response* r = in.newest()) r->*field = value;
    }
  }
}

void RespondRes::build_index() const {
  const auto note = [](std::vector<std::int16_t>& first, std::int16_t value, std::size_t number) {
    if (value < 0) return;
    const auto at = static_cast<std::size_t>(value);
    if (first.size() <= at) first.resize(at + 1, 0);
    if (first[at] == 0) first[at] = static_cast<std::int16_t>(number);
  };
  first_of_subspecies_.clear();
  first_of_person_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    note(first_of_subspecies_, entries_[i].subspecies, i + 1);
    note(first_of_person_, entries_[i].person_type, i + 1);
  }
  indexed_ = true;
}

const RespondEntry* RespondRes::responses_for(Unit& unit) const {
  const bool animal = unit.as_animal() != nullptr;
  if (!animal && !unit.as_human()) return nullptr;
  // The index numbers entries in 16 bits and files no negative value: a
  // longer list or a negative type is walked.
  if (unit.type >= 0 && entries_.size() <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    if (!indexed_) build_index();
    const std::vector<std::int16_t>& first = animal ? first_of_subspecies_ : first_of_person_;
    const auto at = static_cast<std::size_t>(unit.type);
    return at < first.size() && first[at] != 0 ? &entries_[static_cast<std::size_t>(first[at] - 1)] : nullptr;
  }
  for (const RespondEntry& e : entries_)
    if (animal ? e.subspecies == unit.type : e.person_type == unit.type) return &e;
  return nullptr;
}

namespace {

bool passes(const Response& r, std::int32_t index, Unit& self, Unit& other) {
  if (r.frequency < 1) return false;
  // A check frequency below 1 cannot divide: it counts as 1, every frame.
  const auto every = static_cast<std::uint32_t>(std::max<std::int8_t>(r.check_frequency, 1));
  // Counted in the units' looks, not in the game clock's milliseconds: the
  // clock moves by a multiple of 4 each tick at the fastest speed (and by
  // 33 ms each tick in lockstep with a unit's look at the normal one), so a
  // check frequency of 4 or 8 shut most units or pairs out for good.
  const std::uint32_t turn = static_cast<std::uint32_t>(self.id) + encounter_round() + static_cast<std::uint32_t>(index);
  if (turn % every != 0) return false;
  if (r.distance >= 0 && Util::rect_gap(self.tile_x, self.tile_z, self.tile_x2(), self.tile_z2(), other.tile_x,
                                        other.tile_z, other.tile_x2(), other.tile_z2()) > r.distance)
    return false;
  return true;
}

bool can_start(const Response& r, Unit& self, Unit& other) {
  if (r.this_task != 0 && !self.can_start_task(r.this_task)) return false;
  if (r.other_task != 0 && !other.can_start_task(r.other_task)) return false;
  return true;
}

}  // namespace

const Response* RespondRes::find_response(const RespondEntry& entry, std::int32_t event, Unit& self, Unit& other,
                                          Util& random) {
  const ResponseList* list = nullptr;
  for (const ResponseList& l : entry.lists)
    if (l.event == event) {
      list = &l;
      break;
    }
  if (!list) return nullptr;
  std::int32_t best = 0, total = 0, candidates[ResponseList::MAX_RESPONSES], count = 0;
  for (std::int32_t i = 0; i < list->count; ++i) {
    const Response& r = list->responses[i];
    if (!passes(r, i, self, other)) continue;
    if (count > 0 && r.priority < best) continue;
    if (!can_start(r, self, other)) continue;
    if (!r.condition || r.condition->evaluate_for(&self, &other) == 0.0f) continue;
    if (count > 0 && r.priority > best) count = total = 0;
    best = r.priority;
    total += r.frequency;
    candidates[count++] = i;
  }
  if (count == 0) return nullptr;
  const std::int32_t draw = random.random(static_cast<std::uint32_t>(total));
  for (std::int32_t k = count - 1; k >= 0; --k) {
    total -= list->responses[candidates[k]].frequency;
    if (draw >= total) return &list->responses[candidates[k]];
  }
  return &list->responses[candidates[0]];
}
