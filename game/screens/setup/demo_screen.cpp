/*
 * Runs a full-screen series of teaser pages over the paused game. open() sets `mode` and the first
 * page, process_input_derived() moves `page` on with each click, and draw_derived() shows the
 * picture and the buttons that `page` names. On the last page one button goes back to the main
 * menu through close() or asks the program to end, as `mode` says, and a link button does its link
 * and then asks for the end too. init_derived() creates the buttons, so it has to run before
 * open().
 */
#include "game/screens/setup/demo_screen.h"

#include <cstdio>

#include "engine/app/app.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "platform/app/link_opener.h"

DemoScreen demo_screen;

namespace {

constexpr Color WHITE{255, 255, 255, 255};

struct TeaserButton {
  std::int16_t x, y, w, h;
  const char* up;
  const char* over;  // also the down picture
};
constexpr TeaserButton FIRST = {776, 696, 200, 48, "t0out", "t0over"};
constexpr TeaserButton SECOND = {776, 616, 200, 48, "t1out", "t1over"};
constexpr TeaserButton LAST = {776, 616, 200, 48, "t2out", "t2over"};
constexpr TeaserButton MAKER_LINK_BUTTON = {792, 664, 200, 40, "t2mkout", "t2mkover"};
constexpr TeaserButton PRODUCT_LINK_BUTTON = {532, 676, 200, 40, "t2qvout", "t2qvover"};
// The part of a teaser picture stretched over the screen.
constexpr std::int32_t TEASER_X1 = 1, TEASER_Y1 = 1, TEASER_X2 = 1024, TEASER_Y2 = 768;

// At its absolute place, unscaled, on release, without a disabled picture.
void create_button(Button& button, InterfaceLayout& layout, const TeaserButton& b, const char* up,
                   const char* over) {
  button.create(b.x, b.y, &layout, up, over, over, nullptr, 1, 0, 0, 1, 1, 1, b.w, b.h);
}

}  // namespace

int DemoScreen::init_derived() {
  set_flag(OPEN, false);
  page = 0;
  create_button(first_button, demo_layout, FIRST, FIRST.up, FIRST.over);
  create_button(second_button, demo_layout, SECOND, SECOND.up, SECOND.over);
  create_last_button(LAST.up, LAST.over);
  create_button(maker_link_button, demo_layout, MAKER_LINK_BUTTON, MAKER_LINK_BUTTON.up, MAKER_LINK_BUTTON.over);
  create_button(product_link_button, demo_layout, PRODUCT_LINK_BUTTON, PRODUCT_LINK_BUTTON.up,
                PRODUCT_LINK_BUTTON.over);
  return 1;
}

int DemoScreen::deinit_derived() {
  for (Button* b : {&product_link_button, &maker_link_button, &last_button, &second_button, &first_button})
    b->release();
  return 1;
}

// Releases first because open() calls this on a button that init_derived() or an earlier open()
// has already created.
void DemoScreen::create_last_button(const char* up, const char* over) {
  last_button.release();
  create_button(last_button, demo_layout, LAST, up, over);
}

// Any value but MODE_QUIT counts as the menu mode. That mode walks pages 1, 2 and 3; the quit mode
// starts on page 2. The last button takes its pictures from SECOND or LAST, but its place is
// LAST's either way.
void DemoScreen::open(std::int32_t new_mode) {
  mode = new_mode == MODE_QUIT ? MODE_QUIT : MODE_MENU;
  if (mode == MODE_MENU) {
    page = 1;
    create_last_button(SECOND.up, SECOND.over);
  } else {
    page = 2;
    create_last_button(LAST.up, LAST.over);
  }
  app.pause();
  Panel::show();
}

void DemoScreen::close() {
  set_flag(OPEN, false);
  game.open_main_menu(true);
  app.resume();
  Panel::hide();
}

void DemoScreen::open_link(const char* link_file) {
  platform::open_link_file(link_file);
  // The program is asked to end after a link whatever the mode is, so this path never goes through
  // close().
  app.quit_requested = 1;
}

int DemoScreen::process_input_derived(bool handled) {
  if (!is_open()) return 0;
  if (handled) return 1;
  switch (page) {
    case 1:
    case 2:
      // The page picks its one button, and a click on page 2 makes `page` equal to LAST_PAGE.
      if ((page == 1 ? first_button : second_button).process_input() <= 0) return 0;
      ++page;
      return 1;
    case LAST_PAGE:
      if (last_button.process_input() > 0) {
        if (mode == MODE_MENU)
          close();
        else
          app.quit_requested = 1;
        return 1;
      }
      if (maker_link_button.process_input() > 0) {
        open_link(MAKER_LINK);
        return 1;
      }
      if (product_link_button.process_input() > 0) {
        open_link(PRODUCT_LINK);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

int DemoScreen::draw_derived() {
  if (!is_open()) return 1;
  char name[16];
  std::snprintf(name, sizeof name, "teaser%d", page);
  if (Texture* teaser = texture_manager.load(name, TextureManager::LOAD_2D)) {
    view_2d.draw_texture(0, 0, teaser, WHITE, 0, 0, 0, TEASER_X1, TEASER_Y1, TEASER_X2, TEASER_Y2, 0,
                         view_2d.screen_width() - 1, view_2d.screen_height() - 1);
    // Each load here is paired with a release in the same call, so the screen holds no teaser
    // between frames.
    texture_manager.release(teaser);
  }
  // The buttons are drawn only while this texture is held; if it cannot be loaded, the teaser
  // stands without them for that frame.
  Texture* pictures = texture_manager.load("DEMO", TextureManager::LOAD_2D);
  if (!pictures) return 1;
  if (page == 1) first_button.draw();
  if (page == 2) second_button.draw();
  if (page == LAST_PAGE)
    for (Button* b : {&last_button, &maker_link_button, &product_link_button}) b->draw();
  texture_manager.release(pictures);
  return 1;
}
