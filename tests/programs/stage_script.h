#pragma once
// The scripted player of the long whole-program paths: a list of stages,
// each an input (mouse and keys through SDL, tests/programs/sdl_player.h)
// and what the player must then see, run one check a drawn frame once the
// game has taken the input. A stage not seen within its allowance (frames
// drawn, or game minutes for the simulation: never real time) fails with its
// step's name; the seconds and frames of every step are printed at the end.
// Also the ground finding the paths share: which cell lies under which
// screen point, and which cells a player may build on.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/screens/people/hire_list_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/programs/program_frames.h"
#include "tests/programs/sdl_player.h"

namespace stage_script {

using sdl_player::Player;
using Clock = std::chrono::steady_clock;

struct Point {
  int x = -1, y = -1;
  bool found() const { return x >= 0; }
};
using Cell = std::pair<int, int>;

inline Point centre(const Button& b) { return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}; }

inline Zoo* zoo() { return zoo_view.current_zoo(); }

inline bool settled(const Panel& p) { return p.is_open() && p.slide_state == 0; }

// Well inside the view, away from the bars and the panels.
inline bool in_middle(const Point& p) { return p.x >= 450 && p.x <= 950 && p.y >= 180 && p.y <= 620; }

// Free ground a player can build on: in the zoo, no road, item, fence or pen.
inline bool free_cell(const Zoo& z, int x, int y) {
  if (!z.in_map(x, y)) return false;
  const ZooCell& c = *z.cell(x, y);
  return z.road_type_at(x, y) == 0 && c.occupancy_value() == OCCUPANCY_FREE && c.area_id() == 0 &&
         (c.flags & (CELL_OUTSIDE | CELL_FENCE | CELL_BARRIER | CELL_WALL)) == 0;
}

// The screen point over each cell met in the rectangle every `step` pixels:
// the middle of the points that fall in the cell, so a click there is well
// inside it. Each point is a pick through the ground, so the rectangle and
// the step keep a look to a few seconds under the sanitizers.
inline std::map<Cell, Point> cells_in_view(int left, int top, int right, int bottom, int step) {
  struct Sum {
    int x = 0, y = 0, n = 0;
  };
  std::map<Cell, Sum> sums;
  for (int y = top; y <= bottom; y += step)
    for (int x = left; x <= right; x += step) {
      std::int16_t cx = 0, cy = 0;
      if (!zoo_view.mouse_to_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cx, cy, true,
                                  nullptr))
        continue;
      Sum& sum = sums[Cell{cx, cy}];
      sum.x += x, sum.y += y, ++sum.n;
    }
  std::map<Cell, Point> seen;
  for (const auto& [cell, sum] : sums)
    if (sum.n >= 2) seen.emplace(cell, Point{sum.x / sum.n, sum.y / sum.n});
  return seen;
}

// A point over free ground in the rectangle where the zoo view would place
// the staff member it carries, right of the hiring list; the view's
// staff cell is put back after the look.
inline bool staff_ground_in_view(int left, int top, int right, int bottom, int step, Point& at) {
  Zoo* z = zoo();
  if (!z) return false;
  const auto seen = cells_in_view(left, top, right, bottom, step);
  const std::int16_t saved_x = zoo_view.staff_x, saved_y = zoo_view.staff_y;
  bool found = false;
  for (const auto& [cell, point] : seen) {
    if (!free_cell(*z, cell.first, cell.second)) continue;
    zoo_view.staff_x = static_cast<std::int16_t>(cell.first);
    zoo_view.staff_y = static_cast<std::int16_t>(cell.second);
    if (zoo_view.staff_place_ok(*z) && point.x > HireListPanel::X + HireListPanel::WIDTH) {
      at = point, found = true;
      break;
    }
  }
  zoo_view.staff_x = saved_x, zoo_view.staff_y = saved_y;
  return found;
}

// One action of the path and what the player then sees.
struct Stage {
  const char* step;  // the path's step, named with a failure
  const char* what;
  std::function<bool(Player&)> act;  // queues the input; false when it cannot
  std::function<bool()> done;
  program_frames::Allowance allowed;  // counted from the last input the game took
  int retry_frames = 0;  // the input again after this many frames without the result; 0 never
};

// Allowances of the stages: a screen's answer to an input, a longer look
// (a scroll, a walk of the figure, a zoo loading), and the simulation's
// progress at the fastest speed, which draws a frame only every few seconds.
constexpr program_frames::Allowance SCREEN = program_frames::frames_drawn(900);
constexpr program_frames::Allowance LONG_LOOK = program_frames::frames_drawn(3600);
constexpr program_frames::Allowance HALF_MONTH = program_frames::game_minutes(Calendar::MONTH_MINUTES / 2);

class StageScript {
 public:
  virtual ~StageScript() = default;

  bool finished = false;

  // For a program that ended first: the stage it was waiting on.
  void report_unfinished() const {
    if (finished) return;
    if (current < stages.size())
      std::fprintf(stderr, "FAIL: the program ended during %s: %s\n", stages[current].step, stages[current].what);
    else
      std::fprintf(stderr, "FAIL: the program ended before the path's end\n");
  }

 protected:
  // One check of the current stage; called once a drawn frame, with the
  // frames drawn so far (the count the player's pump is given too).
  void run_stage(int frame) {
    if (finished) return;
    if (current >= stages.size()) return finish();
    Stage& s = stages[current];
    if (!started) {
      started = true;
      wait.begin(frame);
      acted = frame;
      if (!s.act(player)) return fail(s, frame, "the player cannot do it");
      return;
    }
    if (!player.idle(frame)) {
      // The wait counts from the last input; a repeated input keeps the stage's own start.
      if (s.retry_frames == 0) wait.begin(frame);
      acted = frame;
      return;
    }
    if (s.done()) {
      const auto now = Clock::now();
      seconds[s.step] += std::chrono::duration<double>(now - step_clock).count();
      frames[s.step] += frame - step_frame;
      step_clock = now;
      step_frame = frame;
      ++current;
      started = false;
      return;
    }
    if (wait.spent(frame, s.allowed)) return fail(s, frame, "not seen in time");
    if (s.retry_frames > 0 && frame - acted > s.retry_frames) {
      acted = frame;
      if (!s.act(player)) fail(s, frame, "the player cannot do it");
    }
  }

  void add(const char* step, const char* what, std::function<bool(Player&)> act, std::function<bool()> done,
           program_frames::Allowance allowed = SCREEN, int retry_frames = 0) {
    if (order.empty() || std::strcmp(order.back(), step) != 0) order.push_back(step);
    stages.push_back({step, what, std::move(act), std::move(done), allowed, retry_frames});
  }
  // A click at a button read from the screen's state when the stage begins.
  static std::function<bool(Player&)> click(const Button& b) {
    return [&b](Player& p) {
      if (!b.is_visible()) return false;
      const Point c = centre(b);
      p.click(c.x, c.y);
      return true;
    };
  }
  static std::function<bool(Player&)> key(SDL_Scancode code, char typed = 0) {
    return [code, typed](Player& p) {
      p.key(code, typed);
      return true;
    };
  }
  // No input: the stage only waits for what it checks.
  static std::function<bool(Player&)> look() {
    return [](Player&) { return true; };
  }

  // What the game shows at a failure, for the person reading the log.
  virtual void diagnose() const {}

  Player player;

 private:
  void fail(const Stage& s, int frame, const char* why) {
    std::fprintf(stderr, "FAIL: %s: %s (%s: %d frames drawn, %.0f game minutes)\n", s.step, s.what, why,
                 wait.frames(frame), wait.minutes());
    diagnose();
    ++program_frames::failures;
    finish();
  }
  void finish() {
    finished = true;
    // Real seconds are for the reader; the waits were counted in frames and game minutes.
    for (const char* step : order)
      if (seconds.count(step)) std::printf("step %-40s %6.1f s %6d frames\n", step, seconds[step], frames[step]);
    std::fflush(stdout);
    program_frames::request_quit();
  }

  std::vector<Stage> stages;
  std::size_t current = 0;
  bool started = false;
  program_frames::WaitCount wait;
  int acted = 0, step_frame = 0;
  Clock::time_point step_clock = Clock::now();
  std::vector<const char*> order;
  std::map<std::string, double> seconds;
  std::map<std::string, int> frames;
};

}  // namespace stage_script
