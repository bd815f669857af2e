#pragma once
// What exhibit designs and their files ask of the game flow that comes
// later: the firm's research, the running scenario's terrain cost ratios,
// the calendar and the clock. The game registers its answers at start-up;
// until then the defaults below answer (everything researched, ratios 1, the
// calendar at its start, the system clock).
#include <cstdint>

class Zoo;

// The calendar as a design file stores it.
struct ExhibitCalendar {
  std::uint32_t date = 0;  // running day number
  float time = 0.0f;       // game minutes, 0 up to 1440
  std::uint32_t start_year = 0;
};

class ExhibitHooks {
 public:
  virtual ~ExhibitHooks() = default;

  // Research state of a subject of the zoo's firm (kind 4: item type):
  // 100 researched, 101 needs no research, -2 not available, else the best
  // running progress (-1 none).
  virtual float research_progress(const Zoo& /*zoo*/, int /*kind*/, int /*id*/) { return 101.0f; }
  // The running scenario's "EXTRA_ADJUST_TERRAIN_COST_RATIO" and
  // "EXTRA_BLEND_TEXTURE_COST_RATIO"; 1 outside a scenario.
  virtual float terrain_cost_ratio() { return 1.0f; }
  virtual float blend_cost_ratio() { return 1.0f; }
  virtual ExhibitCalendar calendar() { return {}; }
  // Now as Windows file times (100 ns since 1601): UTC and local.
  virtual std::uint64_t now_utc();
  virtual std::uint64_t now_local();
};

// nullptr puts the defaults back.
void set_exhibit_hooks(ExhibitHooks* hooks);
ExhibitHooks& exhibit_hooks();
