/*
 * Loads the tip types and tips, and moves the tips that suit a scenario into the pending list,
 * which owns its entries. Types have to be loaded before tips, since each tip's type code is
 * looked up among them once, at loading. Collecting leaves the tables unchanged and can be
 * repeated, because a tip still in the list is not added again.
 */
#include "game/data/tips_res.h"

#include <cstring>

#include "engine/core/util.h"
#include "game/data/game_play_res.h"
#include "game/flow/game.h"
#include "game/screens/control/tips_panel.h"

TipsRes tips_res;
PendingTips pending_tips;

PendingTip* PendingTips::add(std::int16_t tip) {
  auto* entry = new PendingTip{};
  // The slots hold pointers, not entries, so the address of the pointer is passed.
  slots_.add(&entry);
  // The slot number is known only after the add, from the cursor.
  entry->slot = static_cast<std::int16_t>(slots_.cursor());
  entry->tip = tip;
  entry->time_added = static_cast<std::uint32_t>(Util::time_ms());
  return entry;
}

PendingTip* PendingTips::get(int slot) const {
  const void* element = slots_.item(slot);
  if (element == nullptr) return nullptr;
  PendingTip* entry = nullptr;
  std::memcpy(&entry, element, sizeof entry);
  return entry;
}

bool PendingTips::has_tip(int tip) const {
  for (int slot = 1; slot <= count(); ++slot)
    if (const PendingTip* p = get(slot); p && p->tip == tip) return true;
  return false;
}

void PendingTips::release() {
  for (int slot = slots_.count(); slot >= 1; --slot) {
    // The slot holds the only owning pointer, so the entry is deleted before its slot is given up.
    delete get(slot);
    slots_.remove(slot);
  }
  slots_.clear();
}

void tips_constants_load() {
  pending_tips.tip_range = game_play_res.get_int("TIPS", "TIPRANGE");
  pending_tips.timer = 0;
}

void TipsRes::init() {
  if (loaded_) return;
  load_types(open_data_table("TIPSTYPE", TYPE_LENGTH, CountWidth::bits16));
  load_tips(open_data_table("TIPS", TIP_LENGTH, CountWidth::bits16));
  loaded_ = true;
}

void TipsRes::release() {
  types_.clear();
  tips_.clear();
  loaded_ = false;
}

void TipsRes::load_types(DbfTable& table) {
  types_.load(table, [](const TableRecord& row, TipType& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 64);
  });
}

void TipsRes::load_tips(DbfTable& table) {
  tips_.load(table, [this](const TableRecord& row, Tip& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    char code[9];
    row.text(code, 0, 8);
    // A code that matches no type leaves 0, and such a tip is then limited by its first scenario
    // alone.
    r.type = 0;
    // Tip types match exactly, capitals included.
    for (const TipType& t : types_.all())
      if (std::strcmp(t.code, code) == 0) {
        r.type = t.number;
        break;
      }
    r.first_scenario = static_cast<std::int16_t>(row.integer(8, 2));
    row.shown_text(r.text, 10, 200);
  });
}

void TipsRes::collect_due_tips(PendingTips& pending, int scenario) const {
  for (int t = 1; t <= count(); ++t) {
    const Tip& tip = tips_.record(t);
    if (pending.has_tip(t) || tip.text[0] == 0) continue;
    if ((tip.type == 2 && scenario == 0) || (tip.type == 3 && scenario != 0)) continue;
    // A tip with first scenario 3 is skipped in scenarios 0 to 2 and offered from 3 on. A free
    // game counts as 0, so it gets only tips whose first scenario is 0 or less.
    if (scenario < tip.first_scenario) continue;
    pending.add(static_cast<std::int16_t>(t));
    pending.new_tips = true;
    pending.show_tips = true;
    tips_panel.mark_tips_offered();
  }
}

void TipsRes::collect_due_tips(PendingTips& pending) const {
  collect_due_tips(pending, game.scenario_number);
}
