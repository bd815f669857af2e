// The long soak of a headless zoo (scripts/soak): the big zoo or the golden
// zoo at the fastest speed for a number of game years, one line per game
// month (units by kind, arrivals and leavers, births and deaths by cause,
// HELD units, resident memory, money, what the visitor target and the staff's
// morale follow), a few lines at each death of hunger (hunger_watch.h), and
// per species at the end the task codes it ran, births
// and deaths by cause. Not a test: an optimised build runs a year in minutes.
//
//   vantarra_soak big|golden [years] [seed] [trace file]
//   vantarra_soak bless
// With a trace file the units' task trace is kept and written there; bless
// rewrites the golden trace file as the GoldenTrace test's bless does.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/people/opinion_res.h"
#include "game/people/unit_player_character.h"
#include "game/people/visitor_opinion.h"
#include "game/people/unit_staff.h"
#include "game/units/unit_array.h"
#include "game/units/task_settings.h"
#include "game/zoo/zoo.h"
#include "bench/soak/hunger_watch.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr double MONTH_MINUTES = 1440.0;

double resident_mb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The heap's bytes in use now: resident memory keeps the high-water mark of
// a peak (the starting visitors, a busy month), this follows what lives.
double heap_in_use_mb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The census's totals at the last month's end.
struct Totals {
  int arrivals = 0, visitors_gone = 0, staff_gone = 0, animals_gone = 0, births = 0;
  std::size_t held = 0;
  std::map<std::int32_t, int> deaths;  // by death task
};

// The staff's mean ability, morale and target morale (what walking out
// follows): 0 without staff.
struct StaffMood {
  float ability = 0.0f, morale = 0.0f, target = 0.0f;
};

StaffMood staff_mood(Zoo& zoo) {
  StaffMood m;
  int n = 0;
  for (std::int32_t i = 1; i <= zoo.staff_count(); ++i)
    if (UnitStaff* s = zoo.staff(i); s && !s->as_player_character()) {
      m.ability += s->ability();
      m.morale += s->morale;
      m.target += s->target_morale;
      ++n;
    }
  if (n > 0) m.ability /= static_cast<float>(n), m.morale /= static_cast<float>(n), m.target /= static_cast<float>(n);
  return m;
}

// The animals' health and breeding now: what sickness and mating follow.
struct AnimalState {
  int sick = 0, very_sick = 0, adults = 0, in_season = 0, ready = 0;
  float desire = 0.0f;  // mean mating desire of the adults in season
};

AnimalState animal_state(Zoo& zoo) {
  AnimalState st;
  for (std::int32_t i = 1; i <= zoo.animal_count(); ++i) {
    UnitAnimal* a = zoo.animal(i);
    if (!a) continue;
    st.sick += a->health == UnitAnimal::HEALTH_SICK;
    st.very_sick += a->health == UnitAnimal::HEALTH_VERY_SICK;
    if (!a->is_adult) continue;
    ++st.adults;
    const Subspecies* s = a->subspecies_record();
    if (!s || !s->in_mating_season(calendar.month)) continue;
    ++st.in_season;
    st.desire += a->mating_desire;
    st.ready += a->mating_desire >= task_start_mate_level;
  }
  if (st.in_season > 0) st.desire /= static_cast<float>(st.in_season);
  return st;
}

// The units by kind: animals, visitors, keepers and other staff (the
// player's own keeper not counted), anything else.
struct UnitKinds {
  int animals = 0, visitors = 0, keepers = 0, other_staff = 0, other = 0;
};

UnitKinds unit_kinds() {
  UnitKinds k;
  for (std::int32_t id = 1; id <= unit_array.size(); ++id) {
    Unit* u = unit_array.get(id);
    if (!u) continue;
    UnitStaff* s = u->as_staff();
    if (u->as_animal())
      ++k.animals;
    else if (u->as_visitor())
      ++k.visitors;
    else if (s && s->as_player_character())
      continue;
    else if (s)
      ++(u->type == HUMAN_KEEPER ? k.keepers : k.other_staff);
    else
      ++k.other;
  }
  return k;
}

// Deaths by cause ("TOO_HUNGRY 2 INJURY 1"): since the totals in `last`
// (which then take the new totals), or all so far without it; an animal
// gone on another task counts in "died" only.
std::string deaths_by_cause(const HeadlessCensus& c, std::map<std::int32_t, int>* last) {
  std::string out;
  for (std::int32_t code = HeadlessCensus::FIRST_DEATH; code <= HeadlessCensus::LAST_DEATH; ++code) {
    const int n = c.deaths_by(code), before = last ? (*last)[code] : 0;
    if (n > before) out += " " + short_task_name(code).substr(std::strlen("ANIMAL_DIE_")) + " " + std::to_string(n - before);
    if (last) (*last)[code] = n;
  }
  return out.empty() ? " none" : out;
}

// The three complaints the firm lists most ("FOOD 12 TOILET 9"): what lowers
// the visitor target through the opinion level.
std::string top_complaints(const Firm& firm) {
  std::map<std::int16_t, int> by_code;
  for (int i = 1; i <= firm.opinion_count(); ++i)
    if (const VisitorOpinion* o = opinion_array.get(firm.opinion(i))) ++by_code[o->code];
  std::vector<std::pair<int, std::int16_t>> ranked;
  for (const auto& [code, n] : by_code) ranked.emplace_back(-n, code);
  std::sort(ranked.begin(), ranked.end());
  std::string out;
  for (std::size_t i = 0; i < ranked.size() && i < 3; ++i)
    out += std::string(" ") + opinion_name(ranked[i].second) + " " + std::to_string(-ranked[i].first);
  return out.empty() ? " none" : out;
}

int codes_seen(const HeadlessCensus& c) {
  int n = 0;
  for (const auto& [subspecies, s] : c.species) n += static_cast<int>(s.codes.size());
  return n;
}

void print_month(int month, const HeadlessSim& sim, Totals& last) {
  Zoo& zoo = *sim.zoo();
  const HeadlessCensus& c = sim.census();
  const Group* g = zoo.group();
  const StaffMood mood = staff_mood(zoo);
  Firm* firm = zoo.firm();
  const UnitKinds kinds = unit_kinds();
  std::printf("month %3d  animals %4d  visitors %5d (parties %4d, target %4d)  keepers %3d  other staff %3d  "
              "other units %3d  rss %7.1f MB  heap in use %7.1f MB\n",
              month, kinds.animals, kinds.visitors, static_cast<int>(zoo.party_count),
              static_cast<int>(zoo.target_num_visitor), kinds.keepers, kinds.other_staff, kinds.other, resident_mb(),
              heap_in_use_mb());
  std::printf("           arrivals %5d  visitors left %5d  staff left %3d  animals born %3d  died %3d (%s )  "
              "HELD %3zu (total %zu)  box exits %d (longest stay %.0f min, in a box now for %.0f min)\n",
              c.arrivals - last.arrivals, c.visitors_gone - last.visitors_gone, c.staff_gone - last.staff_gone,
              c.births() - last.births, c.animals_gone - last.animals_gone,
              deaths_by_cause(c, &last.deaths).c_str() + 1, c.held_lines.size() - last.held, c.held_lines.size(),
              c.box_exits, c.longest_box_stay, sim.longest_box_stay_now());
  std::printf("           cash %12.0f  last month: income %10.0f  expenses %10.0f (salaries %9.0f, upkeep %9.0f)\n",
              g ? static_cast<double>(g->cash()) : 0.0,
              firm ? static_cast<double>(firm->last_month_value(MONEY_INCOME)) : 0.0,
              firm ? static_cast<double>(firm->last_month_expense_total()) : 0.0,
              firm ? static_cast<double>(firm->last_month_value(MONEY_SALARIES)) : 0.0,
              firm ? static_cast<double>(firm->last_month_value(MONEY_UPKEEP)) : 0.0);
  // What the visitor target and the staff's morale follow.
  std::printf("           zoo rating %5.1f (animals %5.1f, satisfaction %5.1f, hygiene %5.1f)  awareness %5.1f  "
              "opinion %5.1f  staff ability %5.1f  morale %5.1f (target %5.1f)\n",
              firm ? static_cast<double>(firm->zoo_rating()) : 0.0,
              firm ? static_cast<double>(firm->animal_happiness()) : 0.0,
              firm ? static_cast<double>(firm->visitor_satisfaction()) : 0.0,
              firm ? static_cast<double>(firm->hygiene_level()) : 0.0,
              firm ? static_cast<double>(firm->awareness()) : 0.0,
              firm ? static_cast<double>(firm->opinion_level()) : 0.0, static_cast<double>(mood.ability),
              static_cast<double>(mood.morale), static_cast<double>(mood.target));
  if (firm) std::printf("           complaints listed %d:%s\n", firm->opinion_count(), top_complaints(*firm).c_str());
  const AnimalState st = animal_state(zoo);
  std::printf("           sick %3d  very sick %3d  adults %4d (in season %4d, desire %5.1f, ready to mate %3d)  "
              "matings %4d  births %4d  grown %4d  task codes seen %4d\n",
              st.sick, st.very_sick, st.adults, st.in_season, static_cast<double>(st.desire), st.ready, c.matings(),
              c.births(), c.grown(), codes_seen(c));
  std::fflush(stdout);
  last.arrivals = c.arrivals;
  last.visitors_gone = c.visitors_gone;
  last.staff_gone = c.staff_gone;
  last.animals_gone = c.animals_gone;
  last.births = c.births();
  last.held = c.held_lines.size();
}

// Game hours, units, staff gone, the zoo rating and its parts, the staff's
// morale and target.
void print_short(const HeadlessSim& sim) {
  Zoo& zoo = *sim.zoo();
  Firm* firm = zoo.firm();
  const StaffMood mood = staff_mood(zoo);
  const UnitKinds kinds = unit_kinds();
  std::printf("  hour %6.1f  animals %4d  visitors %5d  staff %3d (gone %3d)  rating %5.1f (animals %5.1f, "
              "satisfaction %5.1f, hygiene %5.1f)  ability %5.1f  morale %5.1f (target %5.1f)\n",
              sim.minutes() / 60.0, kinds.animals, kinds.visitors, kinds.keepers + kinds.other_staff,
              sim.census().staff_gone, firm ? static_cast<double>(firm->zoo_rating()) : 0.0,
              firm ? static_cast<double>(firm->animal_happiness()) : 0.0,
              firm ? static_cast<double>(firm->visitor_satisfaction()) : 0.0,
              firm ? static_cast<double>(firm->hygiene_level()) : 0.0, static_cast<double>(mood.ability),
              static_cast<double>(mood.morale), static_cast<double>(mood.target));
  std::printf("             animals gone %d, deaths so far:%s\n", sim.census().animals_gone,
              deaths_by_cause(sim.census(), nullptr).c_str());
  std::fflush(stdout);
}

// The rules the headless player keeps the zoo by as it runs.
void print_kept_rules(const HeadlessZooPlan& plan) {
  if (!plan.kept) return;
  std::printf("soak: kept as a player keeps it: at the start and once a game day each exhibit holding a kind its "
              "keepers do not feed (the kit's feeding method for its grown ones' hunger: the giraffe, the koala) "
              "gets the tree it eats from for every two of the kind, young counted, bought and placed through the "
              "player's placement checks, where it leaves the herd its way round and the places at food, water and "
              "the other trees free\n");
  std::printf("soak: kept as a player keeps it: each exhibit holding a kind its keepers feed gets a food dispenser, "
              "bought and placed through the player's placement checks on dry ground with dry ground round it, "
              "where each of its eating places is open to the exhibit's grown animals (the exhibit's middle, or "
              "south of a pond; none where no spot is); a keeper fills its four slots in one trip\n");
}

// What the per-seed table lists month by month.
struct MonthRow {
  int arrivals = 0, staff = 0;
  double rss = 0.0;
};

// The run's table: deaths by cause and kind, births, young grown, cures
// begun and ended, the trees and food dispensers the headless player set
// up as it kept the zoo, then per month the arrivals, the staff and the resident
// memory. scripts/soak gathers these from every seed.
void print_table(const char* zoo_name, std::int32_t seed, const HeadlessSim& sim, const std::vector<MonthRow>& rows) {
  const HeadlessCensus& c = sim.census();
  std::printf("== table: %s zoo, seed %d, %zu months ==\n", zoo_name, static_cast<int>(seed), rows.size());
  std::string deaths;
  for (std::int32_t code = HeadlessCensus::FIRST_DEATH; code <= HeadlessCensus::LAST_DEATH; ++code)
    if (const std::string kinds = c.deaths_by_kind(code); !kinds.empty())
      deaths += "  " + short_task_name(code).substr(std::strlen("ANIMAL_DIE_")) + ": " + kinds;
  std::printf("deaths  %d%s\n", c.animals_gone, deaths.empty() ? "  (none)" : deaths.c_str());
  std::printf("births %d  young grown %d  cures started %d finished %d (in a box at the end %d)\n", c.births(),
              c.grown(), c.box_entries, c.box_exits, c.box_entries - c.box_exits);
  std::printf("kept  trees planted %d  food dispensers placed %d\n", sim.trees_planted, sim.dispensers_placed);
  std::string months = "month     ", arrivals = "arrivals  ", staff = "staff     ", rss = "rss MB    ";
  char cell[32];
  for (std::size_t m = 0; m < rows.size(); ++m) {
    std::snprintf(cell, sizeof cell, " %6zu", m + 1);
    months += cell;
    std::snprintf(cell, sizeof cell, " %6d", rows[m].arrivals);
    arrivals += cell;
    std::snprintf(cell, sizeof cell, " %6d", rows[m].staff);
    staff += cell;
    std::snprintf(cell, sizeof cell, " %6.1f", rows[m].rss);
    rss += cell;
  }
  std::printf("%s\n%s\n%s\n%s\n== end of table ==\n", months.c_str(), arrivals.c_str(), staff.c_str(), rss.c_str());
}

}  // namespace

// The golden trace's run, written to its file.
int bless() {
  HeadlessSim sim;
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  sim.run(GOLDEN_TRACE_TICKS);
  if (!write_golden_trace(sim.checksum(), sim.trace())) return 1;
  std::printf("blessed %s: %s, %zu lines\n", GOLDEN_TRACE_FILE, checksum_text(sim.checksum()).c_str(),
              sim.trace().size());
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "bless") == 0) return bless();
  const bool big = argc > 1 && std::strcmp(argv[1], "big") == 0;
  // Fractions of a year are whole months: 0.25 runs three.
  const double years = argc > 2 ? std::atof(argv[2]) : 1.0;
  const std::int32_t seed = argc > 3 ? std::atoi(argv[3]) : GOLDEN_TRACE_SEED;
  const char* trace_file = argc > 4 ? argv[4] : nullptr;
  HeadlessSim sim;
  sim.set_tracing(trace_file != nullptr);
  sim.start(big ? HEADLESS_BIG_ZOO : HEADLESS_SMALL_ZOO, seed);
  if (!sim.zoo()) {
    std::fprintf(stderr, "soak: no zoo\n");
    return 1;
  }
  sim.set_speed(HeadlessSim::FAST_SPEED);
  sim.zoo()->open();  // as the player opens it
  std::printf("soak: the %s zoo, %d animals and %d people placed, %.1f game years at speed %d, seed %d\n",
              big ? "big" : "golden", sim.placed_animals, sim.placed_people, years, HeadlessSim::FAST_SPEED,
              static_cast<int>(seed));
  // What the headless zoo does that a player would.
  std::printf("soak: kept as a player keeps it: %s; %d keepers for %d animals, hired from the applicants; food "
              "stores and troughs in every exhibit%s\n",
              big ? "one kind to an exhibit, one male to a herd" : "a family of each kind to an exhibit",
              big ? HEADLESS_BIG_ZOO.keepers : HEADLESS_SMALL_ZOO.keepers, sim.placed_animals,
              big ? "; the trees it browses for a kind whose grown ones the keepers do not feed (the kit's feeding "
                    "method for their hunger: the giraffe)"
                  : "");
  print_kept_rules(big ? HEADLESS_BIG_ZOO : HEADLESS_SMALL_ZOO);
  Totals last;
  const int months = static_cast<int>(years * 12.0 + 0.5);
  // VANTARRA_SOAK_EVERY_HOURS=n: a short line every n game hours as well
  // (the big zoo's first month is long in a sanitised build).
  const char* every = std::getenv("VANTARRA_SOAK_EVERY_HOURS");
  const double step = every ? std::atof(every) * 60.0 : 0.0;
  double next_short = step;
  HungerWatch hunger;
  std::vector<MonthRow> rows;
  for (int month = 1; month <= months; ++month) {
    const int arrivals_before = sim.census().arrivals;
    while (sim.minutes() < month * MONTH_MINUTES) {
      sim.tick();
      hunger.look(sim.minutes());
      if (step > 0.0 && sim.minutes() >= next_short) {
        print_short(sim);
        next_short += step;
      }
    }
    print_month(month, sim, last);
    const UnitKinds kinds = unit_kinds();
    rows.push_back({sim.census().arrivals - arrivals_before, kinds.keepers + kinds.other_staff, resident_mb()});
  }
  std::fputs(sim.census().report().c_str(), stdout);
  hunger.print_summary();
  print_table(big ? "big" : "golden", seed, sim, rows);
  if (trace_file) {
    std::ofstream out(trace_file);
    for (const std::string& line : sim.trace()) out << line << '\n';
  }
  return 0;
}
