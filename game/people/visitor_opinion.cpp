// Held opinions: the record, opinion_array and the visitor's two lists.
#include "game/people/visitor_opinion.h"

#include "game/people/opinion_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinions.h"
#include "game/zoo/id_list.h"

VisitorOpinionList opinion_array;

const OpinionLevel* VisitorOpinion::definition() const {
  OpinionGroup* g = opinion_res.group(code);
  return g ? g->level(level) : nullptr;
}

const char* VisitorOpinion::text() const {
  if (own_text) return own_text->c_str();
  const OpinionLevel* l = definition();
  return l ? l->text : "";
}

VisitorOpinion* VisitorOpinionList::add(VisitorOpinion* opinion) {
  opinion->id = static_cast<std::int16_t>(slots_.add(opinion));
  return opinion;
}

void VisitorOpinionList::free_slot(std::int32_t id) {
  delete slots_.get(id);
  slots_.remove(id);
}

std::int32_t VisitorOpinionList::used_count() const {
  std::int32_t n = 0;
  for (std::int32_t id = 1; id <= size(); ++id) n += get(id) != nullptr;
  return n;
}

void VisitorOpinionList::release() {
  for (std::int32_t id = size(); id >= 1; --id)
    if (VisitorOpinion* o = get(id)) visitor_opinions.destroy(o);
  slots_.clear();
}

void VisitorOpinionList::free_all() {
  for (std::int32_t id = size(); id >= 1; --id) delete get(id);
  slots_.clear();
}

void UnitVisitor::add_opinion(std::int16_t opinion_id, int list) { add_id(opinion_list(list), opinion_id); }

void UnitVisitor::remove_opinion(std::int32_t position, int list) { opinion_list(list).remove_at(position); }

VisitorOpinion* UnitVisitor::opinion(std::int32_t position, int list) const {
  return opinion_array.get(id_at(opinion_list(list), position));
}

void UnitVisitor::forget_opinions() {
  for (const int list : {OPINION_LIST_PENDING, OPINION_LIST_COMPLAINTS}) {
    for (std::int32_t i = 1; i <= opinion_count(list); ++i) {
      VisitorOpinion* o = opinion(i, list);
      if (!o || o->visitor != id) continue;
      o->visitor = 0;
      // The firm keeps a voiced one until the hour; one it never heard is
      // nobody's now and goes at once (they piled up in opinion_array, about
      // 900 a game month in a big zoo, towards its 16-bit ids).
      if (o->firm == 0) visitor_opinions.destroy(o);
    }
    opinion_list(list).clear();
  }
}
