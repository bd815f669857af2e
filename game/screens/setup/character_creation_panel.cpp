/*
 * Lets the player make a character: a name, a gender and a number of points spread over the
 * skills, beside a 3D head that can be turned. skill_points and the rows' points form one fixed
 * total, so a point given to a row leaves the pool and one taken back returns to it. Changes go
 * straight into player_profile, and process_derived() enables the scenario screen's tick button
 * once the profile is complete. show() borrows the shadow level setting and hide() gives it back,
 * so the two belong together. While a skill's description is open, the other controls get no
 * input.
 */
#include "game/screens/setup/character_creation_panel.h"

#include <algorithm>

#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/render/light.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/player_profile.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/scenario_panel.h"

CharacterCreationPanel character_creation_panel;

namespace {

// The boxes' dark ground and the skills' stripe on it carry the white labels over the pale sky.
constexpr Color CREATE_WHITE{255, 255, 255, 255}, NAME_COLOUR{255, 247, 153, 255}, GROUND{28, 58, 44, 235},
    STRIPE{44, 84, 60, 235};
constexpr int CREATE_ALLOW_RIGHT = 1, CREATE_REPEATING = 1;
constexpr std::int32_t INFO_WIDTH = 604, INFO_HEIGHT = 229;

// Placement by screen mode: 0 for 800 x 600, 1 for 1024 x 768.
struct CreatePlaces {
  // The first pair places the panel itself; the head_ values give the portrait its own rectangle
  // on the screen, not relative to the panel.
  std::int16_t x, y, head_x, head_y, head_w, head_h;
};
constexpr CreatePlaces CREATE_PLACES[2] = {{16, 100, 310, 110, 490, 400}, {68, 184, 485, 140, 530, 500}};

// Screen modes other than 0 share the second row, so the index stays inside the table whatever the
// mode is.
const CreatePlaces& create_places() { return CREATE_PLACES[screen_layout.mode() == 0 ? 0 : 1]; }

// What a skill row shows: icon and description name pictures in layout_createin, topic is the help
// topic for the icon, and label is a text number in t_scenar.
struct SkillLook {
  const char *icon, *topic, *description;
  std::int16_t label;
};
constexpr SkillLook SKILL_LOOKS[CharacterCreationPanel::SHOWN_SKILLS] = {
    {"IcSubdu", "SenSubu", "hSubdue", 12},
    {"IcClean", "SenCle", "hClean", 13},
    {"IcFeed", "SenFeed", "hFeed", 14},
    {"IcHeal", "SenHeal", "hHeal", 15}};

// Centres the description window: on a screen 1024 wide it starts at (1024 - 604) / 2 = 210.
std::int32_t info_x() { return (screen_layout.width() - INFO_WIDTH) / 2; }
std::int32_t info_y() { return (screen_layout.height() - INFO_HEIGHT) / 2; }

// The last left press lies strictly inside the rectangle while the button is still held.
bool held_from(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (!input.button_held(1)) return false;
  // The place of the press is tested, not where the mouse is now. Dragging off a rectangle
  // therefore keeps the answer true until the button is let go, which the head turning relies on.
  const std::int32_t px = input.press_x(1), py = input.press_y(1);
  return px > x1 && px < x2 && py > y1 && py < y2;
}

}  // namespace

// ---- start-up and release ----

int CharacterCreationPanel::init_derived() {
  const CreatePlaces& p = create_places();
  // The panel's rectangle has to be set before create_widgets(), which places the widgets from x1
  // and y1.
  set_home_rect(*this, p.x, p.y, WIDTH, HEIGHT);
  slide_mode = 0;
  layout = &layout_createin;
  create_widgets();
  portrait.init_at(p.head_x, p.head_y, p.head_w, p.head_h);
  // A decision, as for the career panel's portrait: the head panel frames
  // the head and faces it; the figure's own camera showed the kit's taller
  // figure from the neck down, about four times the path screen's size.
  portrait.frame_head = true;
  for (int i = 0; i < PlayerProfile::ATTRIBUTE_COUNT; ++i) player_profile.attributes[i] = POINT_VALUE;
  skill_points = SPARE_POINTS;
  for (SkillEntry& s : skills) s.points = MIN_POINTS;
  male_button.set_pressed();
  female_button.clear_pressed();
  open_skill_info = 0;
  // Comes after the points are set, since the buttons' states are worked out from the pool and the
  // rows.
  update_skill_buttons();
  return 1;
}

void CharacterCreationPanel::create_widgets() {
  name_field.create_in_rect(static_cast<std::int16_t>(x1 + 12), static_cast<std::int16_t>(y1 + 24),
                            static_cast<std::int16_t>(x1 + 257), static_cast<std::int16_t>(y1 + 42), "",
                            PlayerProfile::NAME_LENGTH, &font_verdana_10_bold, NAME_COLOUR, 1, 2, 0,
                            TextField::ALIGN_LEFT | TextField::PLACE_CENTRE, 0);
  name_field.set_unscaled();
  male_button.create(static_cast<std::int16_t>(x1 + 4), static_cast<std::int16_t>(y1 + 74), &layout_createin, "maleU",
                     "maleD", "maleO", "maleDi", 0, 1, 0, 1, 1);
  male_button.set_tooltip("SenMale");
  female_button.create(static_cast<std::int16_t>(x1 + 140), static_cast<std::int16_t>(y1 + 74), &layout_createin,
                       "femaleU", "femaleD", "femaleO", "femaleDi", 0, 0, 0, 1, 1);
  female_button.set_tooltip("SenFema");
  // Rows from SHOWN_SKILLS on get their buttons too, with 0 as the last argument, so
  // deinit_derived() can release the buttons of all rows alike. Rows lie 36 pixels apart: row 2
  // has its buttons at y1 + 170 + 72 = y1 + 242.
  for (int r = 0; r < SKILLS; ++r) {
    const auto y = static_cast<std::int16_t>(y1 + 170 + 36 * r);
    skills[r].minus.create(static_cast<std::int16_t>(x1 + 54), y, &layout_common, "PrevU", "PrevD", "PrevO", "PrevDi",
                           1, 0, 0, 0, r < SHOWN_SKILLS);
    skills[r].minus.set_tooltip("SenSub");
    skills[r].plus.create(static_cast<std::int16_t>(x1 + 206), y, &layout_common, "NextU", "NextD", "NextO", "NextDi",
                          1, 0, 0, 1, r < SHOWN_SKILLS);
    skills[r].plus.set_tooltip("SenAdd");
  }
  info_close_button.create(static_cast<std::int16_t>(info_x() + 580), static_cast<std::int16_t>(info_y() + 4),
                           &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
}

int CharacterCreationPanel::deinit_derived() {
  info_close_button.release();
  portrait.release_scene();
  portrait.deinit();
  for (SkillEntry& s : skills) {
    s.plus.release();
    s.minus.release();
  }
  male_button.release();
  female_button.release();
  name_field.release();
  return 1;
}

// ---- the profile ----

void CharacterCreationPanel::reset_profile() {
  // Puts the profile, the pool, the rows and the widgets back together; resetting one without the
  // others would show values that the profile does not hold.
  player_profile.set_name(t_basic.name_1());
  player_profile.gender = 'M';
  for (int i = 0; i < PlayerProfile::ATTRIBUTE_COUNT; ++i) player_profile.attributes[i] = POINT_VALUE;
  skill_points = SPARE_POINTS;
  for (SkillEntry& s : skills) s.points = MIN_POINTS;
  update_skill_buttons();
  male_button.set_pressed(player_profile.gender == 'M');
  female_button.set_pressed(player_profile.gender != 'M');
  // The text is read back from the profile, so the field shows the name as it was stored, even if
  // set_name() shortened it.
  name_field.set_text(player_profile.name.c_str());
}

// The row number is also the attribute's index, so the order of the rows must match the order of
// the attributes. A row with 3 points stores 3 * POINT_VALUE.
void CharacterCreationPanel::store_skill(int r) {
  if (r < 0 || r >= SKILLS) return;
  player_profile.attributes[r] = static_cast<float>(skills[r].points) * POINT_VALUE;
}

// Moves a row to target points and settles the difference with the pool. A row at 2 with target 5
// and 2 points left gets d = 3, cut to 2, and ends at 4 with an empty pool; going from 4 to 1
// gives d = -3 and returns 3 points. The target is not checked here, so the caller must keep it
// within the allowed points.
void CharacterCreationPanel::set_skill(int r, std::int16_t target) {
  if (r < 0 || r >= SKILLS) return;
  std::int16_t d = static_cast<std::int16_t>(target - skills[r].points);
  if (d > skill_points) d = skill_points;
  skills[r].points = static_cast<std::int16_t>(skills[r].points + d);
  skill_points = static_cast<std::int16_t>(skill_points - d);
}

// Has to follow each change of points, because one row's change can alter the buttons of the
// others: spending the last free point turns off plus in every row. Minus is off when nothing has
// been spent or the row is at its minimum.
void CharacterCreationPanel::update_skill_buttons() {
  for (SkillEntry& s : skills) {
    s.minus.enabled = skill_points == SPARE_POINTS || s.points <= MIN_POINTS ? 0 : 1;
    s.plus.enabled = skill_points != 0 && s.points < MAX_POINTS ? 1 : 0;
  }
}

// Points left over count as unfinished, just as a missing name does.
bool CharacterCreationPanel::profile_complete() const { return skill_points == 0 && !player_profile.name.empty(); }

// ---- opening and closing ----

void CharacterCreationPanel::show() {
  // Read before Panel::show() opens the panel; read afterwards, it could not tell a first opening
  // from a repeated one.
  const bool was_open = is_open();
  Panel::show();
  portrait.gender = player_profile.gender;
  portrait.appearance = PlayerPortraitPanel::PLAYER_APPEARANCE;
  portrait.show();
  // Follows portrait.show(), since aim_head() does nothing while the preview has no view.
  aim_head();
  open_skill_info = 0;
  if (!was_open) saved_shadow_level = config.shadow_level;  // shown again: the player's level stays kept
  config.shadow_level = OPEN_SHADOW_LEVEL;
}

// Closed already (the scenario screen closes every page): the kept level is not the player's any more.
void CharacterCreationPanel::hide() {
  if (!is_open()) return;
  portrait.hide();
  config.shadow_level = saved_shadow_level;
  Panel::hide();
}

// Reads the whole camera state and changes just the heading and pitch, so the camera's other
// settings stay as they were.
void CharacterCreationPanel::aim_head() {
  View3D* view = portrait.preview.view;
  if (!view) return;
  CameraState camera;
  view->get_camera_state(camera);
  camera.heading = HEAD_HEADING + PlayerPortraitPanel::FACE_TURN;
  camera.pitch = HEAD_PITCH;
  view->set_camera_state(camera);
}

// With absolute set, by is the new heading; otherwise it is subtracted from the present one, the
// same way process_head_turn() changes the camera's heading. Lights that are not directional are
// left alone.
void CharacterCreationPanel::turn_lights(float by, bool absolute) {
  Scene& scene = portrait.preview.scene;
  for (std::int32_t i = 0; i < scene.light_count(); ++i)
    if (Light* light = scene.get_light(i); light && light->type == Light::DIRECTIONAL)
      light->heading = absolute ? by : light->heading - by;
}

// Any letter other than 'M' selects the female button. The portrait's gender and appearance are
// set before build(), and the camera and lights are aimed again after it, which drops any turn the
// player had made.
void CharacterCreationPanel::choose_gender(char letter) {
  male_button.set_pressed(letter == 'M');
  female_button.set_pressed(letter != 'M');
  player_profile.gender = letter;
  portrait.gender = letter;
  portrait.appearance = PlayerPortraitPanel::PLAYER_APPEARANCE;
  portrait.build();
  aim_head();
  turn_lights(LIGHT_HEADING, true);
}

// ---- input ----

int CharacterCreationPanel::process_input_derived(bool handled) {
  if (handled || !is_open()) return 0;
  // Checked even while a description is open, so a press on another skill's icon switches to that
  // skill. The stored number is the row plus 1, which leaves 0 to mean that none is open.
  for (int r = 0; r < SHOWN_SKILLS; ++r)
    if (held_from(x1 + 8, y1 + 159 + 36 * r, x1 + 40, y1 + 191 + 36 * r)) open_skill_info = static_cast<std::int16_t>(r + 1);
  if (open_skill_info != 0) return process_skill_info() ? 1 : 0;
  if (male_button.process_input() > 0) {
    choose_gender('M');
    return 1;
  }
  if (female_button.process_input() > 0) {
    choose_gender('F');
    return 1;
  }
  // The first of these that acts ends the pass, so one press is not used by two controls.
  if (process_name_field() || process_skill_buttons() || process_pips() || process_head_turn()) return 1;
  return 0;
}

// Answers true just in the pass that closes the description; the caller leaves the other controls
// alone in either case.
bool CharacterCreationPanel::process_skill_info() {
  if (info_close_button.process_input() > 0 || input.key_pressed(KEY_ESCAPE)) {
    open_skill_info = 0;
    return true;
  }
  return false;
}

bool CharacterCreationPanel::process_name_field() {
  if (name_field.focused && input.pressed(2)) {
    name_field.unfocus();  // a right press anywhere ends the typing
    return true;
  }
  const int result = name_field.process_input(false);
  if (result == 0) return false;
  // Enter stores nothing because the earlier changes to the text have already been copied into the
  // profile.
  if (result == KEY_ENTER)
    name_field.unfocus();
  else
    player_profile.set_name(name_field.get_text());  // at most 32 bytes, never half a character
  return true;
}

bool CharacterCreationPanel::process_skill_buttons() {
  for (int r = 0; r < SHOWN_SKILLS; ++r) {
    SkillEntry& s = skills[r];
    const int minus = s.minus.process_input(0, 0, -1, CREATE_ALLOW_RIGHT, 0, CREATE_REPEATING);
    // Plus is not asked when minus has acted, so a pass cannot move points both ways.
    const int plus = minus != 0 ? 0 : s.plus.process_input(0, 0, -1, CREATE_ALLOW_RIGHT, 0, CREATE_REPEATING);
    if (minus == 0 && plus == 0) continue;
    if (minus != 0 && skill_points != SPARE_POINTS && s.points > MIN_POINTS) {
      // Results 1 and -1 take back a single point; any other result returns everything above the
      // row's minimum.
      const std::int16_t back = minus == 1 || minus == -1 ? 1 : static_cast<std::int16_t>(s.points - MIN_POINTS);
      s.points = static_cast<std::int16_t>(s.points - back);
      skill_points = static_cast<std::int16_t>(skill_points + back);
    } else if (plus != 0 && skill_points != 0 && s.points < MAX_POINTS) {
      // The larger step gives as much as both the row and the pool allow: a row 3 points below
      // MAX_POINTS with 2 points left gets min(3, 2) = 2.
      const std::int16_t give = plus == 1 || plus == -1
                                    ? 1
                                    : std::min<std::int16_t>(static_cast<std::int16_t>(MAX_POINTS - s.points), skill_points);
      s.points = static_cast<std::int16_t>(s.points + give);
      skill_points = static_cast<std::int16_t>(skill_points - give);
    }
    store_skill(r);
    update_skill_buttons();
    return true;
  }
  return false;
}

// A press on a row's star sets the row to that star's number, so j = 3 asks for 4 points and its
// square starts at x1 + 78 + 72 = x1 + 150. While the button is held, this runs again in each pass
// with the same target, which does no harm. The places must match those in draw_skills().
bool CharacterCreationPanel::process_pips() {
  for (int r = 0; r < SHOWN_SKILLS; ++r)
    for (int j = 0; j < MAX_POINTS; ++j) {
      const std::int32_t left = x1 + 78 + 24 * j, top = y1 + 166 + 36 * r;
      if (!held_from(left, top, left + 23, top + 23)) continue;
      set_skill(r, static_cast<std::int16_t>(j + 1));
      store_skill(r);
      update_skill_buttons();
      return true;
    }
  return false;
}

bool CharacterCreationPanel::process_head_turn() {
  if (!held_from(portrait.x1, portrait.y1, portrait.x2, portrait.y2)) return false;
  // The distance from the press sets a speed rather than a position, since it is applied again in
  // each pass while the button is held. With the mouse 50 pixels left of the press, dx is 50 / 100
  // = 0.5 before the limit, and 40 pixels above it dy is 40 / 400 = 0.1.
  const float dx = std::clamp(static_cast<float>(input.press_x(1) - input.mouse_x) / 100.0f, -MAX_TURN, MAX_TURN);
  const float dy = std::clamp(static_cast<float>(input.press_y(1) - input.mouse_y) / 400.0f, -MAX_TILT, MAX_TILT);
  if (View3D* view = portrait.preview.view) {
    CameraState camera;
    view->get_camera_state(camera);
    camera.heading -= dx;
    // The pitch is limited after adding the step, so a long drag cannot tip the camera past either
    // end.
    camera.pitch = std::clamp(camera.pitch + dy, 0.0f, MAX_PITCH);
    view->set_camera_state(camera);
  }
  // The lights turn by the same dx as the camera, so the head stays lit from the same side as seen
  // by the player.
  turn_lights(dx, false);
  return true;
}

void CharacterCreationPanel::process_derived() {
  if (!is_open()) return;
  // The tick button belongs to the scenario screen, so its state is set anew in each pass; an open
  // description also turns it off.
  scenario_panel.tick_button.enabled = profile_complete() && open_skill_info == 0 ? 1 : 0;
  portrait.process();
}

// ---- drawing ----

int CharacterCreationPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("createin", TextureManager::LOAD_2D);
  // The dark grounds go first and the frames over the same rectangles come after the contents, so
  // that the borders lie on top.
  view_2d.draw_rect(x1, y1, x1 + 264, y1 + 47, GROUND);
  view_2d.draw_rect(x1, y1 + 52, x1 + 264, y1 + 99, GROUND);
  view_2d.draw_rect(x1, y1 + 104, x1 + 264, y1 + 303, GROUND);
  male_button.draw();
  female_button.draw();
  const Font2D& label = font_verdana10_bold_outline;
  label.draw_text(x1 + 4, y1 + 5, t_scenar.text_7(), CREATE_WHITE);
  view_2d.draw_frame(x1 + 4, y1 + 24, x1 + 258, y1 + 42, "TxtBgDG", layout_common);
  name_field.draw(1, 1);
  help_text.hover_topic(x1 + 4, y1 + 24, x1 + 258, y1 + 42, "SenName");
  label.draw_text(x1 + 4, y1 + 57, t_scenar.text_8(), CREATE_WHITE);
  label.draw_text(x1 + 4, y1 + 109, t_scenar.text_9(), CREATE_WHITE);
  label.draw_text(x1 + 4, y1 + 133, t_scenar.text_10(), CREATE_WHITE);
  // Free points are the filled stars: with 3 left, those at x1 + 140, 164 and 188 are filled and
  // the rest are outlines. At most MAX_POINTS stars are drawn.
  for (int i = 0; i < MAX_POINTS; ++i)
    view_2d.draw_part(x1 + 140 + 24 * i, y1 + 128, i < skill_points ? "starS" : "starO", layout_createin);
  draw_skills();
  view_2d.draw_frame(x1, y1, x1 + 264, y1 + 47, "frame", layout_createin);
  view_2d.draw_frame(x1, y1 + 52, x1 + 264, y1 + 99, "frame", layout_createin);
  view_2d.draw_frame(x1, y1 + 104, x1 + 264, y1 + 303, "frame", layout_createin);
  portrait.flags |= OPEN;
  portrait.draw();
  // These rectangles are the ones process_input_derived() tests to open a description, so both
  // have to move together with the icons.
  for (int r = 0; r < SHOWN_SKILLS; ++r)
    help_text.hover_topic(x1 + 8, y1 + 159 + 36 * r, x1 + 40, y1 + 191 + 36 * r, SKILL_LOOKS[r].topic);
  return 1;
}

void CharacterCreationPanel::draw_skills() {
  for (int r = 0; r < SHOWN_SKILLS; ++r) {
    const std::int32_t top = y1 + 154 + 36 * r;
    // Even rows get the stripe before their icon, label and stars, which would otherwise be
    // covered by it.
    if (r % 2 == 0) view_2d.draw_rect(x1, top, x1 + 263, top + 35, STRIPE);
    view_2d.draw_part(x1 + 8, y1 + 159 + 36 * r, SKILL_LOOKS[r].icon, layout_createin);
    font_verdana10_bold_outline.draw_text(x1 + 50, y1 + 153 + 36 * r, t_scenar.text(SKILL_LOOKS[r].label), CREATE_WHITE);
    for (int j = 0; j < MAX_POINTS; ++j)
      view_2d.draw_part(x1 + 78 + 24 * j, y1 + 166 + 36 * r, j < skills[r].points ? "starS" : "starO", layout_createin);
    skills[r].minus.draw();
    skills[r].plus.draw();
  }
}

// Not part of draw_derived(), so the caller decides when the description goes over the rest. It
// loads the texture itself for the same reason, and answers 0 when no description is open.
int CharacterCreationPanel::draw_skill_info() {
  if (open_skill_info < 1 || open_skill_info > SHOWN_SKILLS) return 0;
  if (!texture) texture = texture_manager.load("createin", TextureManager::LOAD_2D);
  view_2d.draw_part(info_x(), info_y(), SKILL_LOOKS[open_skill_info - 1].description, layout_createin);
  info_close_button.draw();
  return 1;
}
