/*
 * Draws the bar along the top of the screen with the zoo's name, six figures and four picture
 * buttons, and passes clicks on the buttons to the panels they open. Initialisation picks one of
 * two sets of places by screen mode, and drawing, tooltips and buttons all work from that set.
 * Figures are read afresh at each draw from the zoo on view, its firm and the player's group, so
 * nothing is cached here. The panels own the open or closed state; the buttons are set to match it
 * in process_derived.
 */
#include "game/screens/control/top_menu_bar.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/screens/control/mini_map.h"
#include "game/screens/photo/photo_album.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/photo/video_capture_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

TopMenuBar top_menu_bar;

namespace {

constexpr Color TOP_MENU_BAR_WHITE{255, 255, 255, 255};
constexpr std::int32_t PLAYER_GROUP = 1;
// The inset shortens the box the zoo name is centred in, which lifts the text a little above the
// middle of the bar.
constexpr std::int16_t BUTTON_Y = 1, FIGURE_Y = 3, NAME_BOTTOM_INSET = 5;

// 800 x 600, then 1024 x 768.
constexpr TopMenuBar::Places TOP_MENU_BAR_PLACES[2] = {
    {1,
     {9, 116, 207, 482, 542, 603},
     {97, 82, 82, 59, 59, 59},
     {292, 475, 664, 763},
     299,
     471,
     667,
     699,
     731,
     767},
    {2,
     {7, 130, 252, 639, 722, 805},
     {108, 107, 107, 73, 73, 73},
     {377, 627, 883, 985},
     387,
     620,
     888,
     920,
     952,
     990},
};

// Per statistic: its frame's picture, its tooltip and its number style.
struct StatisticLook {
  const char* frame;
  const char* tooltip;
  std::int32_t style;
};
// Indexed by the Statistic value, as are the places and widths, so the rows must keep the order of
// that enumeration.
constexpr StatisticLook LOOKS[TopMenuBar::STATISTICS] = {
    {"visitor", "TNumVist", 1}, {"animal", "TNumAnim", 1}, {"money", "TCash", 2},
    {"human", "TVisSati", 3},   {"animalH", "TAniSati", 3}, {"rating", "TZooRati", 3},
};

// Any mode other than 1 falls back to the 800 x 600 places.
int top_menu_bar_layout_index() { return screen_layout.mode() == 1 ? 1 : 0; }

Zoo* zoo_on_view() { return zoo_view.current_zoo(); }

// Drops the fraction instead of rounding: 74.9 is shown as 74.
std::int32_t cut(float value) { return static_cast<std::int32_t>(value); }

// The four pictures share a stem: "video" gives videoU, videoD, videoO and videoDi. A toggle
// button stays pressed after a click, which the input code relies on to tell open from close.
void create_picture_button(Button& b, std::int16_t x, const std::string& stem, const char* tooltip, bool toggle) {
  b.create(x, BUTTON_Y, &layout_topbar, (stem + "U").c_str(), (stem + "D").c_str(), (stem + "O").c_str(),
           (stem + "Di").c_str(), toggle ? 0 : 1, 0, 0, 1, 1);
  b.set_tooltip(tooltip);
}

}  // namespace

int TopMenuBar::init_derived() {
  const int m = top_menu_bar_layout_index();
  // Copied before any button is created, since their x positions come from it.
  places = TOP_MENU_BAR_PLACES[m];
  x1 = y1 = home_x = home_y = rest_x = rest_y = 0;
  x2 = static_cast<std::int16_t>(m == 1 ? 1023 : 799);
  y2 = BAR_HEIGHT - 1;
  width = static_cast<std::int16_t>(x2 + 1);
  height = BAR_HEIGHT;
  layout = &layout_topbar;
  create_picture_button(video_button, places.video_x, "video", "TVideo", true);
  video_button.set_disabled_tooltip("TVideoD");
  create_picture_button(camera_button, places.camera_x, "camera", "BPhoto", false);
  camera_button.set_release_sound("");
  create_picture_button(album_button, places.album_x, "photo", "BPhotoA", true);
  create_picture_button(map_button, places.map_x, "map", "MiniMap", true);
  // Video needs the media runtime; without it the button is disabled and its tooltip for that
  // state is replaced by another one.
  if (!app.media_runtime_available) {
    video_button.disable();
    video_button.set_disabled_tooltip("TVidDNoL");
  }
  return 1;
}

int TopMenuBar::deinit_derived() {
  for (Button* b : {&video_button, &map_button, &album_button, &camera_button}) b->release();
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  return 1;
}

int TopMenuBar::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // Worked out before the buttons are asked, so that a click on a bare part of the bar still
  // counts as used at the end.
  const bool used = input.press_count_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1);
  // A double click is swallowed here, before any button is polled.
  if (input.double_clicked_in(x1, y1, x2, y2, 1)) return 1;
  if (video_button.process_input() != 0) {
    // The click has already switched the button, so pressed holds the wanted state: in for open,
    // out for close.
    if (video_button.pressed) {
      video_capture_panel.open();
    } else if (recording_active == 0) {
      video_capture_panel.close();
    } else {
      video_button.set_pressed(1);  // the recording panel stays while it records
    }
    return 1;
  }
  if (map_button.process_input() != 0) {
    if (map_button.pressed)
      mini_map.show();
    else
      mini_map.hide();
    return 1;
  }
  if (camera_button.process_input() != 0) {
    // The camera button is no toggle; each reaction adds one photo and leaves no state behind.
    current_photo_collection.add_photo();
    return 1;
  }
  if (album_button.process_input() != 0) {
    if (album_button.pressed)
      photo_album.open();
    else
      photo_album.close();
    return 1;
  }
  return used ? 1 : 0;
}

// Panels can also close by other ways than these buttons. Copying their state back keeps a button
// from staying pressed in, where the next click would ask to close a panel already closed.
void TopMenuBar::process_derived() {
  map_button.set_pressed(mini_map.is_open());
  album_button.set_pressed(photo_album.is_open());
  video_button.set_pressed(video_capture_panel.is_open());
}

std::int32_t TopMenuBar::statistic_value(Statistic s) {
  // Cash belongs to the player's group and is answered first, so it shows even with no zoo on
  // view.
  if (s == CASH) {
    const Group* group = group_array.get(PLAYER_GROUP);
    return group ? cut(group->cash()) : 0;
  }
  Zoo* zoo = zoo_on_view();
  if (!zoo) return 0;
  if (s == VISITORS) return zoo->visitor_count();
  if (s == ANIMALS) return zoo->animal_count();
  // The remaining three figures come from the firm; a zoo without one shows 0 for them, though its
  // visitor and animal counts still work.
  Firm* firm = zoo->firm();
  if (!firm) return 0;
  if (s == SATISFACTION) return cut(firm->visitor_satisfaction());
  if (s == HAPPINESS) return cut(firm->animal_happiness());
  // The rating is what is left once the other five have been handled.
  return cut(firm->zoo_rating());
}

int TopMenuBar::draw_derived() {
  if (!is_open()) return 0;
  // Loaded on the first draw: start-up runs without a device in the tests.
  if (!texture) texture = texture_manager.load("topbar", TextureManager::LOAD_2D);
  register_tooltips();
  // The background goes first, since the buttons and figures are drawn on top of it.
  draw_pictures();
  for (Button* b : {&camera_button, &album_button, &map_button, &video_button}) b->draw();
  draw_figures();
  return 1;
}

// The areas use the same edges as the frames in draw_pictures, so a change to one needs the same
// change in the other.
void TopMenuBar::register_tooltips() const {
  // Edges are inclusive, so adding 19 gives a frame 20 pixels high; likewise x 9 with width 97
  // ends at 105.
  const std::int32_t top = places.frame_top, bottom = places.frame_top + 19;
  for (const int s : {CASH, VISITORS, ANIMALS, SATISFACTION, HAPPINESS, RATING})
    help_text.hover_topic(places.stat_x[s], top, places.stat_x[s] + places.stat_width[s] - 1, bottom,
                          LOOKS[s].tooltip);
  help_text.hover_topic(places.name_left, y1, places.name_right, y2, "TZName");
}

void TopMenuBar::draw_pictures() const {
  view_2d.draw_part(x1, y1, "bg01", layout_topbar, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, x2, y2);
  for (const std::int16_t x : places.separator_x) view_2d.draw_part(x, y1, "bg02", layout_topbar);
  view_2d.draw_frame(places.name_left, y1, places.name_right, y2, "center", layout_topbar);
  const std::int32_t top = places.frame_top, bottom = places.frame_top + 19;
  for (int s = 0; s < STATISTICS; ++s)
    view_2d.draw_frame(places.stat_x[s], top, places.stat_x[s] + places.stat_width[s] - 1, bottom, LOOKS[s].frame,
                       layout_topbar);
}

void TopMenuBar::draw_figures() const {
  const Zoo* zoo = zoo_on_view();
  const Firm* firm = zoo ? zoo->firm() : nullptr;
  // With no firm or no name the middle stays blank, while the figures below are still drawn, as 0
  // where there is no source.
  if (firm && firm->name())
    font_verdana_10_bold.draw_text_centred(places.name_left, y1, places.name_right, y2 - NAME_BOTTOM_INSET,
                                           firm->name(), TOP_MENU_BAR_WHITE);
  // The style from the table decides how each number is written, so cash is formatted differently
  // from the counts and the ratings.
  for (int s = 0; s < STATISTICS; ++s)
    font_verdana_10_bold.draw_text(
        text_x(static_cast<Statistic>(s)), FIGURE_Y,
        Util::format_int(statistic_value(static_cast<Statistic>(s)), LOOKS[s].style), TOP_MENU_BAR_WHITE);
}
