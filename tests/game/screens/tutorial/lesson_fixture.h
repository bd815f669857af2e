#pragma once
// A small zoo on view with a tutorial of N plain pages running, the
// tutorial window's lesson fields cleared, and buttons made at chosen
// rectangles for the widgets a lesson reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/input.h"
#include "engine/ui/button.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/tutorial/lesson_widgets.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"

class LessonFixture : public ZooEditFixture {
 protected:
  void start_lesson(int tutorial, int pages, const std::vector<ItemRow>& rows) {
    make_zoo(40, rows);
    zoo_view.zoo_id = zoo->id;
    std::string text;
    for (int i = 1; i <= pages; ++i) text += "[MESSAGE]Page " + std::to_string(i) + "\r\n[POSITION]20,40\r\n[DIMENSION]280,160\r\n";
    char name[32];
    std::snprintf(name, sizeof name, "TUTORIAL/tut%02d.res", tutorial);
    root.write(name, text);
    clear_lesson_fields();
    scripted::reset();
    input.modifiers = 0;
    tutorial_state.start(static_cast<std::uint8_t>(tutorial));
  }
  void TearDown() override {
    for (Button* b : made) *b = Button{};
    tutorial_state.stop();
    tutorial_state.clear();
    clear_lesson_fields();
    scripted::reset();
    input.modifiers = 0;
    ZooEditFixture::TearDown();
  }
  static void clear_lesson_fields() {
    TutorialPanel& t = tutorial_panel;
    t.action_flags = t.action_flags2 = t.action_flags3 = 0;
    for (std::int16_t& c : t.lesson_counts) c = 0;
    t.lesson_animal = 0;
    t.lesson_item_count = 0;
  }
  // Page n of the running tutorial (from 1).
  void go_to(int page) {
    while (tutorial_state.step() + 1 < page) tutorial_state.next_page();
    ASSERT_EQ(tutorial_state.step() + 1, page);
  }
  int page() const { return tutorial_state.step() + 1; }
  // A button of another screen placed at a rectangle as a frame drew it; undone on tear-down.
  void make_button(Button& b, int x1, int y1, int x2, int y2) {
    place_lesson_button(b, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                        static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2));
    made.push_back(&b);
  }

  TempRoot root;
  std::vector<Button*> made;
};
