#pragma once
// Lesson 5's page rules as data: where a page's arrows stand, which
// rectangles its input filter lets through, whether the mouse is on the
// part of the map it lets through, and whether the window's Next button is
// hidden. The filter, the drawing and the tests read the same answer, so
// what is pointed at is always what can be clicked.
#include <cstdint>
#include <vector>

#include "game/screens/tutorial/lesson_kit.h"

class ItemBoatRide;
class ItemTrainStation;

struct Lesson5Targets {
  bool ruled = false;      // the page has a rule; pages past the last let everything through
  bool hide_next = false;  // an action page: only doing it turns the page
  std::vector<LessonRect> arrows;
  std::vector<LessonRect> through;
  std::vector<LessonRect> except;  // carved out of `through`
  bool map_through = false;        // the mouse is on the map where the page lets it through
};

// The rule of the step (0-based page). `acting` is set by the input filter:
// then the rule may also act on the game as the page asks (the placement
// pages return the view to the select mode, the set-up pages end a drag of
// the admission slider).
Lesson5Targets lesson5_targets(int step, bool acting);

// The add-item panel's first entry, from entry 1, whose item type has kind
// code `kind`: its number, 0 when there is none.
std::int32_t lesson5_kind_entry(std::int16_t kind);
// The entry lies on the add-item panel's page shown now.
bool lesson5_entry_shown(std::int32_t n);
// Animal theaters in the zoo on view (its main item list).
std::int32_t lesson5_theater_count();
// The station's track runs from its exit back to its entry and passed the
// curve check: the line can open.
bool lesson5_line_closed(const ItemTrainStation& station);
// The train station or boat ride set up as the lesson asks: reverse, the
// fewest trains, admission 13.5; reverse, 5 small and 5 large boats, 8.5.
bool lesson5_station_set_up(const ItemTrainStation& station);
bool lesson5_ride_set_up(const ItemBoatRide& ride);
