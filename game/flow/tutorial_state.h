#pragma once
// The running tutorial (scenarios 1 to 5): its pages of instruction text
// with the tutorial window's rectangle for each, the current page (the
// tutorial's step the screens ask for) and whether the last page is reached.
// Pages come from TUTORIAL\tutNN.res: a [MESSAGE] line opens a page, further
// lines join its text after a blank line, [POSITION]x,y and [DIMENSION]w,h
// place its window (800 x 600 layout).
#include <cstdint>
#include <string>
#include <vector>

class TextReader;

struct TutorialPage {
  static constexpr std::size_t TEXT_MAX = 1499;
  std::string text;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

class TutorialState {
 public:
  static constexpr int MAX_PAGES = 127;
  static constexpr int LINE_LENGTH = 2000;

  void start(std::uint8_t number);
  void next_page();
  // Narration stopped, pages freed, no tutorial.
  void stop();
  void release_pages() { pages_ = {}; }
  // Every field 0 (a new world).
  void clear();
  void mark_finished() { finished_ = 1; }
  std::uint8_t is_finished() const { return finished_; }
  std::uint8_t tutorial_number() const { return number_; }
  std::uint8_t running_tutorial() const { return number_; }
  std::int8_t step() const { return current_; }
  std::int32_t page_count() const { return static_cast<std::int32_t>(pages_.size()); }
  // The current page; an empty one when there are none.
  const TutorialPage& current_page() const;
  // Closing the tutorial: tutorials 2 and 5 mark every corner of the zoo
  // on view with the track bit.
  void run_end_action();

  // The pages of a page file; false (error set) for more than 127 pages.
  static bool read_pages(TextReader& reader, std::vector<TutorialPage>& pages, const char** error);
  // A number of a POSITION or DIMENSION line at `at`, which moves past it and
  // its separator; 0 (not moving) for a malformed one.
  static std::int32_t read_number(const char*& at);

 private:
  void show_page(bool move_window);
  void run_start_action();

  std::uint8_t number_ = 0;
  std::vector<TutorialPage> pages_;
  std::int8_t current_ = 0;
  std::uint8_t finished_ = 0;
};

extern TutorialState tutorial_state;
