/*
 * Answers what the message code asks about firms, looking up the firm, its zoo or a table afresh
 * at each call and keeping no state of its own. An id that leads nowhere gives a neutral answer
 * such as false, 0, an empty text or full research, so callers need not test it first. Two calls
 * can change the firm: posting adds to its message list, and asking for a rating may make it work
 * that rating out again and store it.
 */
#include "game/flow/firm_message_hooks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/animals/unit_animal.h"
#include "game/data/disease_res.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/message_store.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"

FirmMessageHooks firm_message_hooks;

namespace {

Zoo* zoo_of(int firm) {
  const Firm* f = firm_array.get(firm);
  return f ? f->zoo() : nullptr;
}

}  // namespace

// The size of the slot list, free slots included, so an id up to it may have no firm.
int FirmMessageHooks::firm_count() { return firm_array.size(); }

bool FirmMessageHooks::zoo_open(int firm) {
  const Zoo* zoo = zoo_of(firm);
  return zoo && zoo->is_open();
}

const char* FirmMessageHooks::disease_name(std::int16_t disease) {
  // The limit of 255 keeps the cast below from wrapping, which would turn 256 into 0.
  return disease >= 1 && disease <= disease_res.count() && disease <= 255
             ? disease_res.record(static_cast<std::uint8_t>(disease)).name
             : "";
}

float FirmMessageHooks::disease_research(int firm, std::int16_t disease) {
  const Firm* f = firm_array.get(firm);
  return f ? f->research_progress(RESEARCH_DISEASE, disease) : 100.0f;
}

double FirmMessageHooks::group_cash(int group) {
  const Group* g = group_array.get(group);
  return g ? g->cash() : 0.0;
}

bool FirmMessageHooks::has_damaged_item(int firm, std::int32_t limit) {
  const Zoo* zoo = zoo_of(firm);
  if (!zoo) return false;
  for (std::int32_t n = zoo->item_count(true); n >= 1; --n) {
    const Item* item = zoo->item(n, true);
    if (!item) continue;
    const ItemTypeCodes codes = item->type_codes();
    const bool watched = codes.item_class == ITEM_CLASS_FENCE ||
                         std::find(std::begin(REPAIR_KINDS), std::end(REPAIR_KINDS), codes.kind) != std::end(REPAIR_KINDS);
    // Strictly above the limit: with 50, a damage of 50 is passed over and 50.5 is reported. One
    // hit is enough, so the search ends there.
    if (watched && item->damage > float(limit)) return true;
  }
  return false;
}

int FirmMessageHooks::visitor_count(int firm) {
  const Zoo* zoo = zoo_of(firm);
  return zoo ? zoo->visitor_count() : 0;
}

bool FirmMessageHooks::firm_has_message_text(int firm, const char* text) {
  const Firm* f = firm_array.get(firm);
  if (!f || !text) return false;
  for (std::int32_t i = 1; i <= f->message_count(); ++i) {
    const MessageRecord* m = message_store.get(f->message(i));
    if (m && m->text() && std::strcmp(m->text(), text) == 0) return true;
  }
  return false;
}

std::int16_t FirmMessageHooks::firm_post_message(int firm, std::int16_t type, std::int32_t value, const char* text) {
  // A result of 0 means nothing was posted, either for want of the firm or because the store gave
  // no number.
  Firm* f = firm_array.get(firm);
  // The value is the unit the message is about.
  return f ? f->post_message(type, static_cast<std::int16_t>(value), text) : 0;
}

float FirmMessageHooks::rating(int firm, MessageRating which) {
  Firm* f = firm_array.get(firm);
  if (!f) return 0.0f;
  switch (which) {
    // This and the next two are worked out again when marked dirty, hence the firm that is not
    // const.
    case MessageRating::SPECIES_VARIETY: return f->variety_rating();
    case MessageRating::FACILITY_VARIETY: return f->facility_variety_rating();
    case MessageRating::HYGIENE: return f->hygiene_level();
    case MessageRating::SATISFACTION: return f->visitor_satisfaction();
    case MessageRating::OPINION: return f->opinion_level();
  }
  return 0.0f;
}

int FirmMessageHooks::visitors_left(int firm) {
  const Firm* f = firm_array.get(firm);
  return f ? f->leaving_visitors_counted() : 0;
}

int FirmMessageHooks::animal_count(int firm) {
  const Zoo* zoo = zoo_of(firm);
  return zoo ? zoo->animal_count() : 0;
}

MessageAnimal FirmMessageHooks::animal(int firm, int n) {
  const Zoo* zoo = zoo_of(firm);
  UnitAnimal* a = zoo ? zoo->animal(n) : nullptr;
  // A number without an animal gives a default-made record, so the caller has to expect one.
  if (!a) return {};
  MessageAnimal m;
  m.unit_id = a->id;
  m.name = a->display_name();
  m.happiness = a->happiness();
  m.health_state = a->health;
  m.hunger = a->hungry_level;
  m.thirst = a->thirsty_level;
  m.subspecies = a->subspecies();
  m.adult = a->is_adult != 0;
  m.in_show = a->animal_theater() != nullptr;
  m.disease = a->disease;
  return m;
}
