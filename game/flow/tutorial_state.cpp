/*
 * Loads a tutorial's page file, sizes each page's window from its text and steps through the pages
 * in the tutorial panel. start() resets the state, has read_pages() fill pages_, shows page 0 and
 * then applies the tutorial's own opening action. next_page() moves current_ on and shows the new
 * page through the same show_page(). finished_ survives stop() but number_ does not, so
 * run_end_action() has to be called before stop().
 */
#include "game/flow/tutorial_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/app/app.h"
#include "engine/core/error_reporter.h"
#include "engine/core/oem_text.h"
#include "engine/core/text_reader.h"
#include "engine/render/main_scene.h"
#include "engine/render/view3d.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

TutorialState tutorial_state;

namespace {

// The length of DIMENSION, the longest key compared; a smaller limit would cut it short and it
// would never match.
constexpr int KEY_MAX = 9;
constexpr std::int32_t TEXT_MARGIN = 51, WINDOW_EXTRA = 80, LINE_EXTRA = 2;
constexpr int LAYOUT_800 = 1;
// The page of tutorial 4 whose window moves to its own corner.
constexpr std::uint8_t MOVING_TUTORIAL = 4;
// Counted from 0 like current_, so this is the seventeenth page.
constexpr std::int8_t MOVING_PAGE = 16;

// Tutorial 4 looks at its exhibit from here.
constexpr float T4_FOCUS_X = 2263.67f, T4_FOCUS_Y = 1676.64f, T4_HEADING = -1.58386f, T4_PITCH = 0.879141f,
                T4_DISTANCE = 1697.82f;

const Font2D& tutorial_font() { return font_verdana_12; }

enum class Key { none, message, position, dimension, other };

// The key of a "[KEY]rest" line; `rest` points after the bracket.
Key line_key(const char* line, const char*& rest) {
  rest = line;
  if (line[0] != '[') return Key::none;
  const char* close = std::strchr(line, ']');
  if (!close) return Key::none;
  char key[KEY_MAX + 1] = {};
  // For "[POSITION]" the closing bracket is at index 9, so n is 8. The cap leaves at least one
  // zero byte in key to end the string.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(close - line - 1), KEY_MAX);
  std::memcpy(key, line + 1, n);
  rest = close + 1;
  if (strcasecmp(key, "MESSAGE") == 0) return Key::message;
  if (strcasecmp(key, "POSITION") == 0) return Key::position;
  if (strcasecmp(key, "DIMENSION") == 0) return Key::dimension;
  rest = line;  // HINT and unknown keys join the text whole
  return Key::other;
}

void append_text(TutorialPage& page, const char* text) {
  page.text.append(text);
  // The limit is in bytes, and once a page is full, further lines added to it are cut off here
  // too.
  if (page.text.size() > TutorialPage::TEXT_MAX) page.text.resize(TutorialPage::TEXT_MAX);
}

// Lines of the page's paragraphs wrapped to the window's text width.
std::int32_t wrapped_lines(const std::string& text, std::int32_t width) {
  const Font2D& font = tutorial_font();
  std::int32_t lines = 0;
  std::size_t from = 0;
  // "a\n\nb" gives the paragraphs "a", "" and "b"; the empty one adds no line to the sum. After
  // the last paragraph, from becomes size + 1, which ends the loop.
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string paragraph = text.substr(from, end - from);
    if (!paragraph.empty()) {
      std::int32_t first = 0, total = 0;
      // A malformed DIMENSION line gives width 0, so the text width is held to at least 1 instead
      // of going negative.
      font.measure_wrapped(0, 0, std::max(width - TEXT_MARGIN, 1), 1 << 20, paragraph.c_str(), 0, first, total);
      lines += total;
    }
    from = end + 1;
  }
  return lines;
}

}  // namespace

std::int32_t TutorialState::read_number(const char*& at) {
  std::size_t n = 0;
  while (at[n] && !std::strchr(", \r\n", at[n])) ++n;
  // From "12,34" the first call returns 12 and leaves `at` on the 3; the second returns 34. A
  // minus sign sorts below '0', so "-5,34" gives 0 and, as `at` stays put, 0 again on the next
  // call.
  if (n == 0 || at[0] < '0' || at[n - 1] > '9') return 0;
  const std::string digits(at, n);
  const auto value = static_cast<std::int32_t>(std::strtol(digits.c_str(), nullptr, 10));
  at += n;
  if (*at) ++at;
  return value;
}

bool TutorialState::read_pages(TextReader& reader, std::vector<TutorialPage>& pages, const char** error) {
  pages.clear();
  static char line[LINE_LENGTH + 1];
  // True from a page's MESSAGE line until its POSITION line; lines with no known key that come
  // after POSITION are dropped.
  bool text_open = false;
  while (!reader.at_end()) {
    line[0] = 0;
    reader.read_line_text(line, LINE_LENGTH);
    const char* rest = line;
    const Key key = line_key(line, rest);
    if (key == Key::message) {
      // The current page index is an int8_t; with 127 pages the highest index is 126, which still
      // fits.
      if (static_cast<int>(pages.size()) == MAX_PAGES) {
        if (error) *error = "a tutorial has more than 127 pages";
        return false;
      }
      pages.emplace_back();
      append_text(pages.back(), rest);
      text_open = true;
    } else if (pages.empty()) {
      continue;  // before the first page
    } else if (key == Key::position) {
      TutorialPage& page = pages.back();
      // The text is converted in place once, when it is complete; text_open keeps a second
      // POSITION line from converting it again.
      if (text_open) oem_to_ansi(page.text.data(), page.text.size());
      text_open = false;
      page.x = read_number(rest);
      page.y = read_number(rest);
    } else if (key == Key::dimension) {
      TutorialPage& page = pages.back();
      page.width = read_number(rest);
      read_number(rest);  // the height is measured instead
      // Needs the page's full text, so DIMENSION has to follow the text lines. With a line_span of
      // 14, ten wrapped lines give 10 * (14 + 2) + 80 = 240.
      page.height = wrapped_lines(page.text, page.width) * (tutorial_font().line_span + LINE_EXTRA) + WINDOW_EXTRA;
    } else if (text_open) {
      append_text(pages.back(), "\n\n");
      append_text(pages.back(), rest);
    }
  }
  return true;
}

void TutorialState::start(std::uint8_t number) {
  stop();
  number_ = number;
  // stop() leaves this flag as it was, so a new tutorial has to clear it itself.
  finished_ = 0;
  app.pause();
  char path[32];
  std::snprintf(path, sizeof path, "TUTORIAL\\tut%02d.res", number);
  TextReader reader;
  // If the file does not open, pages_ stays empty: show_page() then does nothing, but the start
  // action still runs.
  if (reader.open(path)) {
    const char* error = nullptr;
    if (!read_pages(reader, pages_, &error)) error_reporter.fatal("%s: %s.", path, error);
  }
  app.pause();
  show_page(true);
  run_start_action();
  tutorial_panel.narration_state = 0;
}

void TutorialState::next_page() {
  // On the last page nothing changes, not even the narration state.
  if (pages_.empty() || current_ + 1 >= page_count()) return;
  ++current_;
  show_page(number_ == MOVING_TUTORIAL && current_ == MOVING_PAGE);
  if (current_ + 1 == page_count()) finished_ = 1;
  tutorial_panel.narration_state = 0;
}

void TutorialState::show_page(bool move_window) {
  if (pages_.empty()) return;
  const TutorialPage& page = current_page();
  // Only the scaled top left corner is used below; the window takes the page's width and height
  // unscaled.
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  view_2d.scale_rect_from_base(page.x, page.y, page.x + page.width - 1, page.y + page.height - 1, LAYOUT_800, x1,
                               y1, x2, y2);
  TutorialPanel& panel = tutorial_panel;
  panel.restore();
  // The first page and the moving page go to the corner given in the page file; other pages keep
  // the panel's present corner and change only its size.
  if (current_ == 0 || move_window)
    panel.set_window(x1, y1, page.width, page.height);
  else
    panel.set_window(panel.x1, panel.y1, page.width, page.height);
  if (current_ > 0) {
    panel.minimise();
    panel.restore();
  }
}

void TutorialState::run_start_action() {
  switch (number_) {
    case 2:
      bot_menu_bar.enrichment_button.clear_pressed();
      animal_enrichment_panel.hide();
      break;
    case 4: {
      // A transition still under way is stopped before the camera is placed.
      if (zoo_view.transition) zoo_view.transition->stop();
      CameraState camera;
      // Starts from the present state, so camera fields not set below keep their values.
      main_view.get_camera_state(camera);
      camera.focus.x = T4_FOCUS_X;
      camera.focus.y = T4_FOCUS_Y;
      camera.focus.z = 0.0f;
      camera.heading = T4_HEADING;
      camera.pitch = T4_PITCH;
      camera.distance = T4_DISTANCE;
      main_view.set_camera_state(camera);
      break;
    }
    case 5:
      app.pause();
      break;
    default:
      break;
  }
}

void TutorialState::stop() {
  sound_man.stop_file();
  // Unlike clear(), this stops the narration and keeps finished_, so the result can still be asked
  // for after the tutorial has ended.
  pages_ = {};
  current_ = 0;
  number_ = 0;
}

void TutorialState::clear() {
  number_ = 0;
  pages_.clear();
  current_ = 0;
  finished_ = 0;
}

const TutorialPage& TutorialState::current_page() const {
  // Static, so the reference returned for an empty tutorial stays valid after the call.
  static const TutorialPage none;
  return current_ >= 0 && current_ < page_count() ? pages_[static_cast<std::size_t>(current_)] : none;
}

void TutorialState::run_end_action() {
  // Corners outnumber cells by one each way: a zoo 10 wide and 10 high has 11 * 11 = 121. The bit
  // is only ever added, so the other terrain bits stay.
  if (number_ != 2 && number_ != 5) return;
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // Every corner, the last row and column too: the lessons lock those as well.
  for (int y = 0; y <= zoo->height; ++y)
    for (int x = 0; x <= zoo->width; ++x) zoo->corner(x, y)->terrain |= CORNER_BUILDABLE;
}
