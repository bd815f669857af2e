// Hiring in the real program, under SDL offscreen with scripted clicks:
// free, Next and Play, the bottom bar's hire button sliding in the hiring
// panel with its applicant list (the list's header and chosen row read
// back), the list's tick handing the chosen applicant to the zoo view, and a
// click on free ground hiring them: a new staff member with the applicant's
// name and salary, the applicant gone from the pool, the list back for the
// next hire and the hire as the undo step. Ends with 0 when every check
// holds; with the argument "dump" it also writes each checked frame as
// HIRING<n>.PPM for a person to look at.
#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/app/app.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/people/job_applicants.h"
#include "game/people/unit_staff.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

struct Click {
  int frame;
  bool press;
  int x, y;
};
// Free on the menu, then Next and Play (in its place) on the free-game
// screen; the bar's hire button (710, 730); the list's tick (279 + 448, 31 + 42).
constexpr int TICK_X = 279 + 448 + 15, TICK_Y = 31 + 42 + 15;
constexpr Click CLICKS[] = {{4, true, 402 + 92, 622 + 9}, {5, false, 402 + 92, 622 + 9}, {8, true, 872, 518},
                            {9, false, 872, 518},          {10, true, 872, 518},          {11, false, 872, 518},
                            {14, true, 710 + 20, 748},     {15, false, 710 + 20, 748},    {26, true, TICK_X, TICK_Y},
                            {27, false, TICK_X, TICK_Y}};
// The list's header and its chosen (pressed) first row, as the kit paints them.
constexpr std::uint32_t LIST_HEADER = 0x7A5A1E, LIST_PRESSED = 0x14281E;

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == 13) expect(zoo_view.current_zoo() && game.kind == GAME_KIND_FREE, "a free game is on show");
    if (frames == 24) check_list();
    if (frames == 30) check_place_mode();
    if (frames == 40) check_hired();
    if (frames == 42) request_quit();
  }
  void detect() override {
    for (const Click& c : CLICKS)
      if (c.frame == frames && done_frame != frames) {
        done_frame = frames;
        c.press ? scripted::press(c.x, c.y) : scripted::release(c.x, c.y);
      }
    // The mouse goes over free ground, then presses there.
    if (frames >= 31 && frames <= 33 && ground_found) scripted::move(ground_x, ground_y);
    if (frames == 34 && ground_found && press_frame != frames) {
      press_frame = frames;
      scripted::press(ground_x, ground_y);
    }
    if (frames == 35 && ground_found && press_frame != frames) {
      press_frame = frames;
      scripted::release(ground_x, ground_y);
    }
    inner.detect();
    if (frames < 31 || frames > 33) scripted::idle();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "HIRING", number);
    return true;
  }
  static Firm* firm() {
    Zoo* zoo = zoo_view.current_zoo();
    return zoo ? zoo->firm() : nullptr;
  }

  void check_list() {
    const HireListPanel& list = hire_staff_panel.hire_list;
    expect(hire_staff_panel.is_open(), "the bar's hire button opens the hiring panel");
    expect(list.is_open(), "with its applicant list");
    expect(hire_staff_panel.selection_complete() && hire_staff_panel.selected() != nullptr,
           "an applicant is chosen");
    expect(list.total_lines > 9, "the kinds' applicants fill the list");
    Frame f;
    if (!grab(f, 1)) return;
    const int x = list.x1 + 38, y = list.y1 + 109 + 1;
    expect(near_colour(f.at(x, y), LIST_HEADER), "the first group's header", f.at(x, y));
    expect(near_colour(f.at(x, y + 20), LIST_PRESSED), "the chosen first row", f.at(x, y + 20));
  }

  void check_place_mode() {
    expect(zoo_view.mode == ZOOVIEW_MODE_PLACE_STAFF, "the tick starts placing the applicant");
    expect(!hire_staff_panel.hire_list.is_open() && hire_staff_panel.is_open(), "the list closes, the panel stays");
    const JobApplicant* chosen = hire_staff_panel.selected();
    Zoo* zoo = zoo_view.current_zoo();
    expect(chosen && zoo, "the chosen applicant is still there");
    if (!chosen || !zoo) return;
    first_name = chosen->first_name;
    last_name = chosen->last_name;
    salary = chosen->salary;
    kind = hire_staff_panel.selected_kind;
    staff_before = zoo->staff_count();
    salaries_before = firm() ? firm()->staff_salaries() : 0.0f;
    find_ground(*zoo);
    expect(ground_found, "free ground is in view");
  }
  // A screen point over free ground right of the panel.
  void find_ground(Zoo& zoo) {
    const std::int16_t saved_x = zoo_view.staff_x, saved_y = zoo_view.staff_y;
    ground_found = find_screen_point(
        [&](int x, int y) {
          std::int16_t cx = 0, cy = 0;
          if (!zoo_view.mouse_to_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cx, cy, true, nullptr))
            return false;
          zoo_view.staff_x = cx, zoo_view.staff_y = cy;
          return zoo.cell(cx, cy)->area_id() == 0 && zoo_view.staff_place_ok(zoo);
        },
        ground_x, ground_y);
    zoo_view.staff_x = saved_x, zoo_view.staff_y = saved_y;
  }

  void check_hired() {
    Zoo* zoo = zoo_view.current_zoo();
    if (!zoo || !ground_found) return;
    expect(zoo->staff_count() == staff_before + 1, "a new staff member joined");
    UnitStaff* newcomer = zoo->staff(zoo->staff_count());
    expect(newcomer && newcomer->human_type() == kind, "of the applicant's kind");
    expect(newcomer && newcomer->first_name == first_name && newcomer->last_name == last_name,
           "with the applicant's name");
    expect(newcomer && newcomer->salary == salary, "and salary");
    expect(firm() && std::fabs(firm()->staff_salaries() - salaries_before - salary) < 0.5f,
           "the wages grow by the salary");
    JobApplicants* pool = firm() ? firm()->applicant_pool(kind) : nullptr;
    bool still_there = false;
    for (int i = 1; pool && i <= pool->count(); ++i)
      still_there = still_there ||
                    (pool->get(i)->first_name == first_name && pool->get(i)->last_name == last_name &&
                     pool->get(i)->salary == salary);
    expect(!still_there, "the applicant left the pool");
    expect(zoo_view.mode == ZOOVIEW_MODE_SELECT, "the view returns to selection");
    expect(hire_staff_panel.hire_list.is_open(), "the list is back for the next hire");
    expect(zoo_view.last_action_undo && zoo_view.last_action_undo->tag == ZooView::UNDO_TAG_STAFF_PLACE,
           "the hire is the undo step");
    Frame f;
    grab(f, 2);
  }

  int done_frame = -1, press_frame = -1;
  bool ground_found = false;
  int ground_x = 0, ground_y = 0;
  std::int16_t first_name = 0, last_name = 0, kind = 0;
  float salary = 0.0f, salaries_before = 0.0f;
  std::int32_t staff_before = 0;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, 42);
}
