/*
 * Runs the bar along the foot of the screen: panel toggles, opening and closing the zoo, undo,
 * speed control, the date and a message ticker. Tables tie the buttons to their pictures, places
 * and panels, and input, processing and drawing walk those tables. Input opens and closes panels,
 * while process_derived sets the buttons again from the real state of the panels, the undo command
 * and the speed. Drawing also settles which of two buttons sharing a spot is enabled. The ticker
 * moves in process_derived, but draw_ticker picks, shows and retires its messages.
 */
#include "game/screens/control/bot_menu_bar.h"

#include <string>
#include <type_traits>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/message_store.h"
#include "game/flow/tutorial_state.h"
#include "game/people/unit_player_character.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

BotMenuBar bot_menu_bar;

namespace {

constexpr Color BLACK{0, 0, 0, 255};
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color TICKER_HIGHLIGHT{255, 204, 0, 255};

// The background strip's pieces: at natural size, or stretched to the next piece.
struct StripPiece {
  const char* name;
  std::int16_t x[2];  // 800 x 600, 1024 x 768
  bool stretched;
};

// Keep the entries in order from left to right: a stretched piece ends one pixel before the next
// entry starts. At 1024 x 768 bg4 runs from 122 to 169, because bg5 starts at 170.
constexpr StripPiece STRIP[] = {
    {"bg1", {0, 4}, false},       {"bg2", {10, 14}, true},     {"bg3", {83, 101}, false},
    {"bg4", {104, 122}, true},    {"bg5", {143, 170}, false},  {"bg6", {151, 178}, true},
    {"bg7", {154, 182}, false},   {"bg8", {169, 197}, true},   {"bg9", {287, 348}, false},
    {"bg6", {301, 362}, true},    {"bg10", {305, 367}, false}, {"bg6", {307, 369}, true},
    {"bg10", {474, 637}, false},  {"bg11", {476, 639}, false}, {"bg12", {488, 651}, true},
    {"bg13", {524, 699}, false},  {"bg12", {536, 711}, true},  {"bg13", {569, 751}, false},
    {"bg12", {581, 763}, true},   {"bg13", {614, 803}, false}, {"bg12", {626, 815}, true},
    {"bg13", {659, 855}, false},  {"bg12", {671, 867}, true},  {"bg14", {705, 914}, false},
    {"bg6", {717, 926}, true},    {"bg10", {719, 928}, false}, {"bg15", {721, 930}, false},
    {"bg16", {729, 938}, true},   {"bg17", {751, 967}, false}, {"bg16", {767, 983}, true},
    {"bg18", {788, 1010}, false},
};
constexpr int STRIP_COUNT = static_cast<int>(sizeof STRIP / sizeof STRIP[0]);

// The picture buttons along the bar's top: pictures stem + U, D, O, Di.
struct PictureButton {
  // A pointer to member, so that one constant table can serve the bar through this->*.
  Button BotMenuBar::*button;
  const char* stem;
  const char* tooltip;
  const char* disabled_tooltip;  // null: none of its own
  std::int16_t x[2];
  // A toggle mirrors a panel; these buttons also need an entry in TOGGLES, or a click on them does
  // nothing.
  bool toggle;
};

// The close and open buttons share one place; draw_derived shows the one that fits the zoo's
// state.
constexpr PictureButton PICTURE_BUTTONS[] = {
    {&BotMenuBar::close_zoo_button, "close", "CloseZoo", nullptr, {7, 14}, false},
    {&BotMenuBar::open_zoo_button, "open", "OpenZoo", nullptr, {7, 14}, false},
    {&BotMenuBar::report_button, "Report", "InfoCent", nullptr, {53, 65}, true},
    {&BotMenuBar::career_button, "1p", "BCareer", "BCareerD", {104, 124}, true},
    {&BotMenuBar::staff_button, "Staff", "BStaff", nullptr, {161, 195}, true},
    {&BotMenuBar::animal_button, "Animal", "AniPanel", nullptr, {206, 250}, true},
    {&BotMenuBar::visitor_button, "Visit", "BVisit", nullptr, {251, 306}, true},
    {&BotMenuBar::terrain_button, "Terrai", "TerrainE", nullptr, {486, 658}, true},
    {&BotMenuBar::hire_button, "Hire", "BHire", nullptr, {531, 710}, true},
    {&BotMenuBar::adopt_button, "adopt", "BAdopt", nullptr, {576, 762}, true},
    {&BotMenuBar::enrichment_button, "enrich", "BEnrich", nullptr, {621, 814}, true},
    {&BotMenuBar::add_item_button, "Faci", "BAddViIt", nullptr, {666, 866}, true},
    // UNDO keeps a gap before MENU at 800 x 600 as at 1024 x 768, or their words read as one.
    {&BotMenuBar::undo_button, "undo", "BUndo", "BUndoD", {720, 940}, false},
    {&BotMenuBar::system_menu_button, "Option", "Opmenu", nullptr, {762, 981}, true},
};

// The building buttons the first scenario disables, with their tooltips for it.
struct BuildButton {
  Button BotMenuBar::*button;
  const char* disabled_tooltip;
};
// update_build_buttons sets these afresh on each draw, so enabling or disabling them elsewhere
// does not last.
constexpr BuildButton BUILD_BUTTONS[] = {{&BotMenuBar::terrain_button, "TerrainD"},
                                         {&BotMenuBar::hire_button, "BHireD"},
                                         {&BotMenuBar::adopt_button, "BAdoptD"},
                                         {&BotMenuBar::enrichment_button, "BEnrichD"},
                                         {&BotMenuBar::add_item_button, "BAddViID"}};

// The places of both display modes: 800 x 600, then 1024 x 768.
constexpr BotMenuBar::Places PLACES[2] = {
    {394, 581, {425, 436, 447, 458}, 582, 311, 562, 471, 578, 337, 452, 312, 577, 469, 601, 316, 580, 181},
    {500, 749, {534, 545, 556, 567}, 750, 384, 730, 624, 746, 410, 600, 385, 745, 622, 769, 411, 748, 208},
};
constexpr std::int16_t TICKER_UNITS[2] = {23, 38};
// The date ends this far before the play button. At 800 x 600 the date frame
// holds the date, the button and the four lights only in the plain font.
constexpr std::int16_t DATE_GAP = 3;
// Picked by layout_index, like the places: plain for the small layout, bold for the large one.
const Font2D* const DATE_FONTS[2] = {&font_verdana_10, &font_verdana_10_bold};
constexpr std::int16_t LEFT_PART_HEIGHT = 40;
constexpr const char* LIGHT_TOOLTIPS[BotMenuBar::SPEED_LIGHTS] = {"BSp1", "BSp2", "BSp3", "BSp4"};
constexpr int FIRST_TUTORIAL = 1;

int layout_index() { return screen_layout.mode() == 1 ? 1 : 0; }

// Opens or closes a panel. A screen with a show of its own closes the others
// itself; for the rest the bar does it first.
template <class P>
void open_or_close(P& panel, bool open) {
  if (!open) {
    panel.hide();
    return;
  }
  // A panel that only inherits show has the type of Panel's own member here, and that is how the
  // panels needing help are told apart. Closing comes before show, or the new panel could be
  // closed with the rest.
  if constexpr (std::is_same_v<decltype(&P::show), void (Panel::*)()>) zoo_view.close_panels(false, false);
  panel.show();
}

// The toggle buttons with their panels.
struct Toggle {
  Button BotMenuBar::*button;
  Panel* panel;
  void (*open)(bool);
};

// The lambdas capture nothing, so they convert to plain function pointers. The panel column is
// read by process_derived, the open column by process_buttons.
const Toggle TOGGLES[] = {
    {&BotMenuBar::terrain_button, &terrain_editor, [](bool on) { open_or_close(terrain_editor, on); }},
    {&BotMenuBar::add_item_button, &add_item_visitor_panel,
     [](bool on) { open_or_close(add_item_visitor_panel, on); }},
    {&BotMenuBar::system_menu_button, &option_menu, [](bool on) { open_or_close(option_menu, on); }},
    {&BotMenuBar::animal_button, &animal_panel, [](bool on) { open_or_close(animal_panel, on); }},
    {&BotMenuBar::report_button, &report_panel, [](bool on) { open_or_close(report_panel, on); }},
    {&BotMenuBar::messages_button, &message_panel, [](bool on) { open_or_close(message_panel, on); }},
    {&BotMenuBar::career_button, &career_panel, [](bool on) { open_or_close(career_panel, on); }},
    {&BotMenuBar::adopt_button, &adopt_animal_panel, [](bool on) { open_or_close(adopt_animal_panel, on); }},
    {&BotMenuBar::enrichment_button, &animal_enrichment_panel,
     [](bool on) { open_or_close(animal_enrichment_panel, on); }},
    {&BotMenuBar::hire_button, &hire_staff_panel, [](bool on) { open_or_close(hire_staff_panel, on); }},
    {&BotMenuBar::staff_button, &staff_panel, [](bool on) { open_or_close(staff_panel, on); }},
    {&BotMenuBar::visitor_button, &visitor_panel, [](bool on) { open_or_close(visitor_panel, on); }},
};

const Toggle* toggle_of(const Button BotMenuBar::*button) {
  for (const Toggle& t : TOGGLES)
    if (t.button == button) return &t;
  // Null means that the button is not a toggle.
  return nullptr;
}

// The buttons in the order input tries them; the toggles act through their table.
struct Click {
  Button BotMenuBar::*button;
  // Null sends the click to the button's entry in TOGGLES.
  void (BotMenuBar::*act)();
};

bool in_first_tutorial() { return tutorial_state.running_tutorial() == FIRST_TUTORIAL; }

// The player character of the last zoo that has one.
UnitPlayerCharacter* player_character() {
  // Zoos count from 1, and the search runs backwards so that the last one wins; an empty place is
  // skipped.
  for (std::int32_t n = zoo_array.size(); n >= 1; --n)
    if (const Zoo* zoo = zoo_array.get(n))
      if (UnitPlayerCharacter* pc = zoo->player_character()) return pc;
  return nullptr;
}

bool same_ignoring_case(const char* a, const char* b) {
  // Setting bit 0x20 folds ASCII capitals onto small letters and leaves digits alone, so "1pU"
  // equals "1PU". That is enough for picture names, though it is no general text comparison.
  for (; *a && *b; ++a, ++b)
    if ((*a | 0x20) != (*b | 0x20)) return false;
  // Both strings must end together; a mere beginning of the other does not match.
  return *a == *b;
}

}  // namespace

int BotMenuBar::init_derived() {
  const int m = layout_index();
  x1 = home_x = rest_x = 0;
  y1 = home_y = rest_y = static_cast<std::int16_t>(screen_layout.height() - BAR_HEIGHT);
  x2 = static_cast<std::int16_t>(screen_layout.width() - 1);
  y2 = static_cast<std::int16_t>(screen_layout.height() - 1);
  width = static_cast<std::int16_t>(x2 - x1 + 1);
  height = BAR_HEIGHT;
  // Must come before create_buttons and reset_ticker, which read places; create_buttons also needs
  // y1 from above.
  places = PLACES[m];
  ticker_window_units = TICKER_UNITS[m];
  layout = &layout_botbar;
  create_buttons();
  reset_ticker();
  return 1;
}

void BotMenuBar::create_buttons() {
  const int m = layout_index();
  const auto top = static_cast<std::int16_t>(y1 + 1);
  for (const PictureButton& p : PICTURE_BUTTONS) {
    Button& b = this->*p.button;
    const std::string stem = p.stem;
    // The picture names are the stem with a suffix for each state: "Staff" gives StaffU, StaffD,
    // StaffO and StaffDi.
    b.create(p.x[m], top, &layout_botbar, (stem + "U").c_str(), (stem + "D").c_str(), (stem + "O").c_str(),
             (stem + "Di").c_str(), p.toggle ? 0 : 1, 0, 0, 1, 1);
    b.set_tooltip(p.tooltip);
    if (p.disabled_tooltip) b.set_disabled_tooltip(p.disabled_tooltip);
  }
  const Places& pl = places;
  // Play and stop lie on the same spot and borrow each other's pictures: the play button rests as
  // PlayU but turns to the stop pictures under the mouse or when pressed, showing what a click
  // will do. The stop button is its mirror image.
  play_button.create(pl.play_x, pl.play_y, &layout_botbar, "PlayU", "StopU", "StopO", "StopDi", 1, 0, 0, 1, 1);
  play_button.set_tooltip("BPlay");
  stop_button.create(pl.play_x, pl.play_y, &layout_botbar, "StopU", "PlayU", "PlayO", "PlayDi", 1, 0, 0, 1, 1);
  stop_button.set_tooltip("BStop");
  for (int n = 0; n < SPEED_LIGHTS; ++n) {
    Button& light = speed_lights[n];
    // The first light has the lit picture in every state, since the lowest speed already lights
    // it.
    if (n == 0)
      light.create(pl.light_x[n], pl.light_y, &layout_botbar, "SpdOn", "SpdOn", "SpdOn", "SpdOn", 0, 0, 0, 1, 1);
    else
      light.create(pl.light_x[n], pl.light_y, &layout_botbar, "SpdOff", "SpdOn", "SpdOff", "SpdOff", 0, 0, 0, 1,
                   1);
    light.set_tooltip(LIGHT_TOOLTIPS[n]);
  }
  // This button has no pictures of its own; draw_message_button paints its frame.
  messages_button.create_custom(pl.message_x1, pl.message_y1, pl.message_x2, pl.message_y2, draw_message_button, 0,
                                0, 0, 1, 1);
  messages_button.set_tooltip("BMessage");
}

int BotMenuBar::deinit_derived() {
  for (const PictureButton& p : PICTURE_BUTTONS) (this->*p.button).release();
  for (Button* b : {&messages_button, &play_button, &stop_button}) b->release();
  for (Button& light : speed_lights) light.release();
  // Drops the text of a message still scrolling, so that nothing of it appears after the next
  // init.
  reset_ticker();
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  return 1;
}

int BotMenuBar::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  const std::int32_t bottom = y1 + LEFT_PART_HEIGHT, right = places.left_part_right;
  // The left part of the bar uses up its clicks even where no button lies.
  const bool left_part =
      input.press_count_in(x1, y1, right, bottom, 1) || input.released_in(x1, y1, right, bottom, 1);
  // The second click of a double click must not toggle a panel back, so it ends here.
  if (left_part && input.double_clicked_in(x1, y1, right, bottom, 1)) return 1;
  if (process_buttons()) return 1;
  bool light_used = false;
  // The loop does not stop at the first hit, so the remaining lights process their input as well.
  for (int n = 0; n < SPEED_LIGHTS; ++n)
    if (speed_lights[n].process_input() != 0) {
      // Lights count from 0 and levels from 1, since level 0 means pause or resume.
      set_speed(n + 1, 0);
      light_used = true;
    }
  return light_used || left_part ? 1 : 0;
}

bool BotMenuBar::process_buttons() {
  // The undo button is left out because it is tried last, with a rule of its own.
  static constexpr Click ORDER[] = {
      {&BotMenuBar::terrain_button, nullptr},       {&BotMenuBar::add_item_button, nullptr},
      {&BotMenuBar::system_menu_button, nullptr},   {&BotMenuBar::animal_button, nullptr},
      {&BotMenuBar::report_button, nullptr},        {&BotMenuBar::messages_button, nullptr},
      {&BotMenuBar::career_button, nullptr},        {&BotMenuBar::adopt_button, nullptr},
      {&BotMenuBar::enrichment_button, nullptr},    {&BotMenuBar::hire_button, nullptr},
      {&BotMenuBar::close_zoo_button, &BotMenuBar::close_zoo},
      {&BotMenuBar::open_zoo_button, &BotMenuBar::open_zoo},
      {&BotMenuBar::staff_button, nullptr},         {&BotMenuBar::visitor_button, nullptr},
      {&BotMenuBar::play_button, &BotMenuBar::play_or_stop},
      {&BotMenuBar::stop_button, &BotMenuBar::play_or_stop},
  };
  for (const Click& c : ORDER) {
    Button& b = this->*c.button;
    // The first button that reports input ends the search, so one call acts on one button at most.
    if (b.process_input() == 0) continue;
    if (c.act)
      (this->*c.act)();
    else if (const Toggle* t = toggle_of(c.button))
      t->open(b.pressed != 0);
    return true;
  }
  if (undo_button.process_input() == 0) return false;
  // Without a zoo the click is not counted as used.
  if (!zoo_view.current_zoo()) return false;
  undo();
  return true;
}

void BotMenuBar::close_zoo() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // With visitors inside the zoo stays open for now: the panel asks, and on_close_zoo_answer
  // closes it on a yes. An empty zoo gets a notice without a callback and closes at once.
  if (zoo->visitor_count() > 0) {
    zoo_open_panel.ask(ZooOpenPanel::PICTURE_CLOSE, 1, t_botbar.text_1(), on_close_zoo_answer);
    return;
  }
  zoo_open_panel.ask(ZooOpenPanel::PICTURE_CLOSE, 0, t_botbar.text_2(), nullptr);
  zoo->close();
}

void BotMenuBar::on_close_zoo_answer(int answer) {
  if (answer != ZooOpenPanel::ANSWER_YES) return;
  // The zoo is looked up again, because the answer comes later and the current zoo may have
  // changed by then.
  if (Zoo* zoo = zoo_view.current_zoo()) zoo->close();
}

void BotMenuBar::open_zoo() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  zoo_open_panel.ask(ZooOpenPanel::PICTURE_OPEN, 0, t_botbar.text_3(), nullptr);
  zoo->open();
}

void BotMenuBar::play_or_stop() {
  // Bit 0 notes for the tutorial panel that the player used this button; other flags are kept.
  if (in_first_tutorial()) tutorial_panel.action_flags |= 1;
  // Level 0 switches between paused and running, so both buttons can share this method.
  set_speed(0, 0);
}

// The view's own undo leaves the track modes, keeps the animals' moods in
// view and lets go of the held command.
void BotMenuBar::undo() { zoo_view.undo_last_action(); }

void BotMenuBar::set_speed(std::int32_t level, std::uint8_t keep_paused) {
  // Level 3 presses lights 0 to 2 and leaves light 3 up. Level 0 keeps the lights, so they still
  // show the chosen speed during a pause.
  if (level != 0)
    for (int n = 0; n < SPEED_LIGHTS; ++n) speed_lights[n].set_pressed(n < level);
  app.apply_speed_level(static_cast<int>(level), keep_paused != 0);
}

void BotMenuBar::process_derived() {
  // Comes before the drawing, so a change of scenario or player character reaches the button's
  // pictures first.
  update_career_button();
  // Panels may also be closed by their own buttons or by one another; this lets the bar's button
  // up again.
  for (const Toggle& t : TOGGLES) (this->*t.button).set_pressed(t.panel->is_open());
  if (zoo_view.can_undo_last_action())
    undo_button.enable();
  else
    undo_button.disable();
  // A speed of 0 would put out the lights, so the last pattern is kept instead. A speed of 2
  // presses the first two.
  if (app.game_speed != 0.0f)
    for (int n = 0; n < SPEED_LIGHTS; ++n) speed_lights[n].set_pressed(n + 1 <= app.game_speed);
  // A fixed step for each call, leftwards from the right edge; it does not depend on the time
  // passed.
  if (ticker_running) ticker_position -= TICKER_STEP;
}

void BotMenuBar::update_career_button() {
  const char* stem = "1P";
  // Scenario number 0 has no career, and the pictures fall back to the 1P set.
  if (game.scenario_number == 0) {
    career_button.disable();
  } else {
    UnitPlayerCharacter* pc = player_character();
    // Without a player character the 1P pictures stay.
    if (pc && pc->sex() == 'F') stem = "2P";
    career_button.enable();
  }
  const std::string up = std::string(stem) + "U";
  // The four pictures change together, so comparing the first is enough. The test ignores case
  // because the table's stem is "1p" while this method uses "1P"; an exact test would set the
  // pictures again on the first call for nothing.
  if (same_ignoring_case(career_button.pictures[Button::UP].picture_name, up.c_str())) return;
  const char* suffixes[4] = {"U", "D", "O", "Di"};
  for (int i = 0; i < 4; ++i) {
    const ButtonPicture& p = career_button.pictures[i];
    // The old colour and modes are passed on, so only the picture changes.
    career_button.set_state_picture(i, (std::string(stem) + suffixes[i]).c_str(), p.colour, p.colour_mode,
                                    p.alpha_mode, p.filter_mode);
  }
}

void BotMenuBar::update_build_buttons() {
  const bool first_scenario = game.scenario_number == 1;
  for (const BuildButton& b : BUILD_BUTTONS) {
    Button& button = this->*b.button;
    if (first_scenario) {
      button.disable();
      button.set_disabled_tooltip(b.disabled_tooltip);
    } else {
      button.enable();
      // An empty topic takes away the first scenario's tooltip, which would otherwise remain after
      // a change of scenario.
      button.disabled_tooltip_topic[0] = 0;
    }
  }
}

void BotMenuBar::update_undo_tooltip() {
  // With nothing held the previous text remains.
  const ZooCommand* held = zoo_view.last_action_undo.get();
  if (!held) return;
  undo_button.set_tooltip_text(t_botbar.text_13(), t_botbar.keyed_text("UNDO", held->tag));
}

int BotMenuBar::draw_derived() {
  if (!is_open()) return 0;
  // Loaded on the first draw: start-up runs without a device in the tests.
  if (!texture) texture = texture_manager.load("botbar", TextureManager::LOAD_2D);
  // Backgrounds come first: the strip, then the date frame, then whatever lies on them.
  draw_strip();
  view_2d.draw_frame(places.date_x1, places.date_y1, places.date_x2, places.date_y2, "DateBar", layout_botbar);
  for (Button* b : {&messages_button, &report_button, &career_button}) b->draw();
  if (const Zoo* zoo = zoo_view.current_zoo()) {
    // An open zoo shows the close button and a closed one the open button.
    Button& shown = zoo->is_open() ? close_zoo_button : open_zoo_button;
    Button& other = zoo->is_open() ? open_zoo_button : close_zoo_button;
    // The hidden button lies on the same spot, so it is disabled to keep it from taking the click
    // meant for the one shown.
    other.disable();
    shown.enable();
    shown.draw();
  }
  // Runs just before these buttons are drawn, so that they show the state of the current scenario.
  update_build_buttons();
  for (Button* b : {&staff_button, &animal_button, &visitor_button, &terrain_button, &hire_button, &adopt_button,
                    &enrichment_button, &add_item_button})
    b->draw();
  update_undo_tooltip();
  undo_button.draw();
  system_menu_button.draw();
  draw_zoo_and_speed_buttons();
  draw_date();
  draw_ticker();
  return 1;
}

// Play while the game runs, stop while it is paused; then the four lights.
void BotMenuBar::draw_zoo_and_speed_buttons() {
  // app.running is read anew on each draw, so a pause made elsewhere, say by a key, swaps the
  // buttons too.
  Button& shown = app.running ? play_button : stop_button;
  Button& other = app.running ? stop_button : play_button;
  other.disable();
  shown.enable();
  shown.draw();
  for (Button& light : speed_lights) light.draw();
}

void BotMenuBar::draw_date() const {
  // The last argument is the right limit, which keeps a long date clear of the play button.
  DATE_FONTS[layout_index()]->draw_text(places.date_text_x, places.date_text_y,
                                        t_basic.game_date_text(calendar.month, calendar.year, 0), BLACK,
                                        places.play_x - DATE_GAP);
}

void BotMenuBar::draw_strip() const {
  const int m = layout_index();
  const std::int32_t bottom = y1 + BAR_HEIGHT - 1;
  for (int i = 0; i < STRIP_COUNT; ++i) {
    const StripPiece& p = STRIP[i];
    if (!p.stretched) {
      view_2d.draw_part(p.x[m], y1, p.name, layout_botbar);
      continue;
    }
    // The last piece has no successor and would reach to the bar's right edge.
    const std::int32_t end = i + 1 < STRIP_COUNT ? STRIP[i + 1].x[m] - 1 : x2;
    view_2d.draw_part(p.x[m], y1, p.name, layout_botbar, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, end,
                      bottom);
  }
  // In the wide layout the strip starts at 4, so columns 0 to 3 are filled here, as is column 1022
  // near the right end.
  if (m == 1) {
    view_2d.draw_part(0, y1, "bg6", layout_botbar, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, 3, bottom);
    view_2d.draw_part(1022, y1, "bg6", layout_botbar, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, 1022,
                      bottom);
  }
}

int BotMenuBar::draw_message_button(Button& button) {
  // Without a zoo nothing is painted and the button keeps its state.
  if (!zoo_view.current_zoo()) return 0;
  button.enable();
  // Pressed wins over the mouse being on the button.
  const char* frame = button.pressed                                                       ? "MsgD"
                      : input.mouse_in_rect(button.x1, button.y1, button.x2, button.y2) ? "MsgO"
                                                                                           : "MsgU";
  view_2d.draw_frame(button.x1, button.y1, button.x2, button.y2, frame, layout_botbar);
  return 1;
}

void BotMenuBar::reset_ticker() {
  // The text starts at the window's right edge, so places must be set before the first call.
  ticker_position = static_cast<float>(places.ticker_right);
  ticker_running = 0;
  // -1 means that no message is chosen, and draw_ticker may take the next one waiting.
  ticker_index = -1;
  ticker_text.clear();
  ticker_held = false;
}

bool BotMenuBar::ticker_expired(const MessageRecord& message) const {
  if (message.unit_id != 0) {
    const Unit* unit = unit_array.get(message.unit_id);
    // Unit ids can be used again, so the creation stamp must match too; a newcomer under the old
    // id makes the message stale. Messages with unit id 0 skip this test and only age.
    if (!unit || static_cast<std::int32_t>(unit->created_clock) != message.unit_stamp) return true;
  }
  return calendar.minutes_since(static_cast<float>(message.minutes)) > TICKER_MAX_AGE_MINUTES;
}

void BotMenuBar::draw_ticker() {
  const Zoo* zoo = zoo_view.current_zoo();
  const Firm* firm = zoo ? zoo->firm() : nullptr;
  // Without a zoo or firm the ticker is neither drawn nor reset.
  if (!firm) return;
  // A message gone from the list while it scrolled: the ticker starts afresh.
  if (ticker_index > firm->message_count()) reset_ticker();
  for (int i = 1; i <= firm->message_count(); ++i) {
    // Once a message is chosen the others wait, even those earlier in the list.
    if (ticker_index != -1 && i != ticker_index) continue;
    MessageRecord* message = message_store.get(firm->message(i));
    if (!message) continue;
    // A message that has begun to scroll is not cut off for its age.
    if (message->state != TICKER_SHOWING && ticker_expired(*message)) {
      message->state = TICKER_DONE;
      // This sets ticker_index back to -1, so the loop can go on to a later message in the same
      // draw.
      reset_ticker();
      continue;
    }
    if (message->state == TICKER_DONE) continue;
    if (!ticker_held) {
      // The text is copied once at the start, so a message rewritten on the way does not change in
      // the middle of its run.
      ticker_text = message->text() ? message->text() : "";
      ticker_held = true;
    }
    message->state = TICKER_SHOWING;
    ticker_index = static_cast<std::int16_t>(i);
    // From now on process_derived moves the position.
    ticker_running = 1;
    const auto x = static_cast<std::int32_t>(ticker_position);
    font_verdana_10.draw_text(x, places.message_y1 + 1, ticker_text.c_str(), WHITE, places.ticker_right, 0, 1, 2, 0,
                              1.0f, 1.0f, places.ticker_left + 1, 1, 1, TICKER_HIGHLIGHT);
    // True once the text's right end, x + width, has reached the window's left edge: with the edge
    // at 470 and a width of 200, that is at x = 270.
    if (font_verdana_10.text_width(ticker_text.c_str()) <= places.ticker_left - x) {
      // Only the text that was actually shown is ticked off. A message rewritten meanwhile stays
      // in the showing state and can scroll again with its new words.
      if (message->text() && ticker_text == message->text()) message->state = TICKER_DONE;
      reset_ticker();
    }
    // One message at a time; the next is taken on a later draw.
    return;
  }
}
