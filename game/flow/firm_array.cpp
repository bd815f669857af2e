/*
 * Creates and destroys firms, keeping their links with zoo and group in step, and drives their
 * hourly, monthly and yearly work. The free functions go from an item to its zoo and on to the
 * firm, so that a sale is booked without the caller knowing either.
 */
#include "game/flow/firm_array.h"

#include "game/flow/group.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/people/visitor_opinions.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

FirmArray firm_array;

Firm* FirmArray::create(std::int16_t zoo_id, const char* name) {
  Zoo* zoo = zoo_array.get(zoo_id);
  if (!zoo) return nullptr;
  auto* firm = new Firm;
  firm->init(zoo_id, name);
  // The slot number becomes the id, so the firm must be in its slot before the zoo and the group
  // are given it.
  firm->id_ = static_cast<std::int16_t>(slots.add(firm));
  firm->group_id_ = zoo->group_id;
  zoo->firm_id = firm->id_;
  if (Group* group = firm->group()) group->add_firm(firm->id_);
  return firm;
}

void FirmArray::remove(std::int32_t id) {
  Firm* firm = slots.get(id);
  if (!firm) return;
  // From the last opinion down, so that entries dropping off the list do not shift those still to
  // come.
  for (int i = firm->opinion_count(); i >= 1; --i) visitor_opinions.destroy(opinion_array.get(firm->opinion(i)));
  if (Group* group = firm->group()) group->remove_firm(group->find_firm(firm->id_));
  // A zoo that has since been given another firm keeps that one.
  if (Zoo* zoo = firm->zoo(); zoo && zoo->firm_id == id) zoo->firm_id = 0;
  delete firm;
  slots.remove(id);
}

void FirmArray::release() {
  for (std::int32_t id = slots.size(); id >= 1; --id) delete slots.get(id);
  slots.clear();
}

void FirmArray::hourly_update() {
  each_backwards([](Firm& f) { f.hourly_update(); });
}
void FirmArray::end_of_month() {
  each_backwards([](Firm& f) { f.end_of_month(); });
}
void FirmArray::end_of_year() {
  each_backwards([](Firm& f) { f.end_of_year(); });
}

Firm* firm_of_item(std::int32_t item_id) {
  Item* item = item_array.get(item_id);
  Zoo* zoo = item ? item->zoo() : nullptr;
  return zoo ? zoo->firm() : nullptr;
}

float item_firm_research(std::int32_t item_id, int kind, std::int32_t id) {
  const Firm* firm = firm_of_item(item_id);
  return firm ? firm->research_progress(kind, id) : 100.0f;
}

void book_goods_sale(std::int32_t item_id, std::int16_t goods, float price, float cost, float margin) {
  Firm* firm = firm_of_item(item_id);
  if (!firm) return;
  firm->add_income(MONEY_INCOME, price);
  firm->add_expense(MONEY_GOODS_COST, cost);
  firm->count_goods_sale(goods, price, margin);
  // The group books the same sale: a price of 5 and a cost of 2 add 5 and 2 to both.
  if (Group* group = firm->group()) {
    group->add_income(MONEY_INCOME, price);
    group->add_expense(MONEY_GOODS_COST, cost);
    group->count_goods_sale(goods, price, margin);
  }
}
