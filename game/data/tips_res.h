#pragma once
// The hints the game offers the player, each of a tip type and each from a
// given scenario on; tips that suit a game wait in `pending_tips` for the
// tips screen. Tables TIPSTYPE and TIPS of the game-data set.
#include <cstdint>

#include "engine/core/slot_array.h"
#include "game/data/data_table.h"

struct TipType {
  std::int16_t number;
  char code[9];
  char name[65];
};

struct Tip {
  std::int16_t number;
  std::int16_t type;  // 2 only in scenario games, 3 only in free games
  std::int16_t first_scenario;
  char text[201];
};

struct PendingTip {
  std::int16_t slot;
  std::int16_t tip;
  std::uint8_t read;
  std::uint32_t time_added;
};

class PendingTips {
 public:
  PendingTips() : slots_(sizeof(PendingTip*), 100) {}
  ~PendingTips() { release(); }

  PendingTip* add(std::int16_t tip);
  PendingTip* get(int slot) const;
  bool is_free(int slot) const { return get(slot) == nullptr; }
  int count() const { return slots_.count(); }
  bool has_tip(int tip) const;
  void release();

  std::int32_t tip_range = 0;
  std::int32_t timer = 0;
  // The tips screen's two flags, set when tips are added.
  bool new_tips = false;
  bool show_tips = false;

  // The tip timer adds nothing: tips come only from collect_due_tips.
  void start_timer() {}
  void stop_timer() {}
  void tick() {}

 private:
  SlotArray slots_;
};

class TipsRes {
 public:
  static constexpr int TYPE_LENGTH = 72;
  static constexpr int TIP_LENGTH = 210;

  TipsRes() = default;
  ~TipsRes() { release(); }

  // Loads once; later calls keep what was loaded.
  void init();
  void release();
  void load_types(DbfTable& table);
  void load_tips(DbfTable& table);

  bool loaded() const { return loaded_; }
  int type_count() const { return types_.count(); }
  int count() const { return tips_.count(); }
  const TipType& tip_type(std::int16_t i) const { return types_.record(i); }
  const Tip& tip(std::int16_t i) const { return tips_.record(i); }
  // Adds every tip that suits a game of scenario `scenario` (0 free) and is not pending yet.
  void collect_due_tips(PendingTips& pending, int scenario) const;
  // The same for the running game.
  void collect_due_tips(PendingTips& pending) const;

 private:
  DataTable<TipType> types_;
  DataTable<Tip> tips_;
  bool loaded_ = false;
};

// Reads [TIPS] "TIPRANGE" into the pending list and clears its timer.
void tips_constants_load();

extern TipsRes tips_res;
extern PendingTips pending_tips;
