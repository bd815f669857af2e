/*
 * Leads the player through the pages around a scenario: character creation, the path map, the
 * results, the carry-over questions and the finale. The member page decides which sub-panel opens,
 * which one gets input and what the tick does. show switches to a page, next_page works out which
 * one follows, and process_derived advances the pages that run on time. fade_state and fade_start
 * are shared by show, the splash input and the tick. init_derived has to run first, as it places
 * the buttons and sets up the forms and questions.
 */
#include "game/screens/scenario_panel.h"

#include <ctime>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/animal_profile.h"
#include "game/flow/game.h"
#include "game/flow/group_array.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/people/unit_player_character.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/main_menu.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/setup/character_creation_panel.h"
#include "game/screens/setup/ending_screen.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/sub_panel_release.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

ScenarioPanel scenario_panel;

namespace {

// The group whose zoos, exhibits, maps and births count as the player's own.
constexpr std::int16_t PLAYER_GROUP = 1;
constexpr Color SCENARIO_WHITE{255, 255, 255, 255};

// Places by screen mode: 0 for 800 x 600, 1 for 1024 x 768.
int scenario_mode() { return screen_layout.mode() == 1 ? 1 : 0; }

// Places come in pairs indexed by scenario_mode(), which turns every mode but 1 into 0, so two
// entries are enough.
struct FormPlace {
  std::int16_t x, y;
};
// The forms' corner.
constexpr FormPlace FORM_PLACES[2] = {{108, 80}, {220, 164}};

// The pointer to member lets create_buttons set up every button in one loop; a new button needs
// just a new table entry.
struct ScenarioButtonLook {
  Button ScenarioPanel::*button;
  const char *up, *down, *over, *disabled, *tooltip, *disabled_tooltip;
  FormPlace place[2];
};
constexpr ScenarioButtonLook SCENARIO_BUTTONS[] = {
    {&ScenarioPanel::tick_button, "bntickU", "bntickD", "bntickO", "bntickDi", "ScenGo", "ScenGoD1",
     {{674, 563}, {899, 716}}},
    {&ScenarioPanel::back_button, "bnbackU", "bnbackD", "bnbackO", "bnbackDi", "ScenBack", "ScenBacD",
     {{734, 563}, {959, 716}}},
    {&ScenarioPanel::legend_button, "legendU", "legendD", "legendO", "legendDi", "ScenLeg", "ScenLeD2",
     {{614, 563}, {839, 716}}},
};

// Accepts input, closed, returns home, no slide: their own operations place and open them.
int init_member(Panel& member, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
  return member.init(x, y, w, h, 0, 1, 0, 0, 1, 0);
}

bool escape_pressed() { return input.key_pressed(ScenarioPanel::KEY_ESCAPE); }

// Without a tooltip argument the button keeps the text it was last given.
void enable(Button& b, bool on, const char* disabled_tooltip = nullptr) {
  on ? b.enable() : b.disable();
  if (disabled_tooltip) b.set_disabled_tooltip(disabled_tooltip);
}

Group* player_group() { return group_array.get(PLAYER_GROUP); }

}  // namespace

// ---- start-up and release ----

int ScenarioPanel::init_derived() {
  set_home_rect(*this, 0, 0, static_cast<std::int16_t>(screen_layout.width()),
                static_cast<std::int16_t>(screen_layout.height()));
  slide_mode = 0;
  fade_state = NO_FADE;
  layout = &layout_scenfgin;
  create_buttons();
  texture = nullptr;
  back_texture = nullptr;
  page = CREATION;
  const FormPlace& form = FORM_PLACES[scenario_mode()];
  const auto question_x = static_cast<std::int16_t>((screen_layout.width() - QUESTION_WIDTH) / 2);
  const auto question_y = static_cast<std::int16_t>((screen_layout.height() - QUESTION_HEIGHT) / 2);
  // A failed init clears ok but does not stop the loops, so the remaining members are still set up
  // and the caller gets the combined result.
  int ok = 1;
  for (ScenarioResultForm& f : result_forms) ok &= init_member(f, form.x, form.y, FORM_WIDTH, FORM_HEIGHT);
  for (CarryOverPanel& q : questions) ok &= init_member(q, question_x, question_y, QUESTION_WIDTH, QUESTION_HEIGHT);
  ok &= init_member(completed_form, form.x, form.y, FORM_WIDTH, FORM_HEIGHT);
  return ok;
}

void ScenarioPanel::create_buttons() {
  // The mode is read once here, so the buttons keep these places until create_buttons runs again.
  const int mode = scenario_mode();
  for (const ScenarioButtonLook& look : SCENARIO_BUTTONS) {
    Button& b = this->*look.button;
    b.create(look.place[mode].x, look.place[mode].y, &layout_scenfgin, look.up, look.down, look.over, look.disabled,
             1, 0, 0, 1, 1);
    b.set_tooltip(look.tooltip);
    b.set_disabled_tooltip(look.disabled_tooltip);
  }
}

// Takes the members down in the reverse order of init_derived. Clearing back_texture keeps a later
// call or tick from releasing it twice.
int ScenarioPanel::deinit_derived() {
  if (back_texture) texture_manager.release(back_texture);
  back_texture = nullptr;
  completed_form.deinit();
  release_in_reverse(questions);
  release_in_reverse(result_forms);
  legend_button.release();
  back_button.release();
  tick_button.release();
  return 1;
}

// ---- opening and closing ----

void ScenarioPanel::show(int shown_page) {
  zoo_view.close_panels(false, true);
  // Set before open_page_screen, which reads it to choose the sub-panel.
  page = static_cast<std::int16_t>(shown_page);
  // Each show ends a running fade, so a caller that wants one has to set fade_state after the
  // call, as the splash tick does.
  fade_state = NO_FADE;
  Panel::show();
  open_page_screen();
  // The finale has no input of its own: its fade starts at once, and the tick closes the screen
  // when it has run out.
  if (page == FINALE) {
    fade_state = FADING_OUT;
    fade_start = Util::time_ms();
  }
  shown_at = static_cast<std::uint32_t>(std::time(nullptr));
}

// Opens the sub-panel that belongs to the page. A page that has none, such as the finale, opens
// nothing and is no error. Other sub-panels are not hidden here.
void ScenarioPanel::open_page_screen() {
  if (page == CREATION) {
    character_creation_panel.show();
  } else if (page == PATH) {
    scenario_path_panel.show();
  } else if (ScenarioResultForm* form = form_of(page)) {
    form->show(static_cast<std::uint8_t>(page));
  } else if (CarryOverPanel* question = question_of(page)) {
    question->show(static_cast<std::uint8_t>(page));
  }
}

void ScenarioPanel::hide() {
  character_creation_panel.hide();
  scenario_path_panel.hide();
  each_form([](ScenarioResultForm& form) { form.hide(); });
  for (int q = 0; q < 3; ++q) questions[q].hide();  // the stay, animals and photos questions
  // Read before Panel::hide closes the panel. Hiding a closed panel again must not restart the
  // time its texture is kept.
  const bool was_open = is_open();
  Panel::hide();
  if (was_open) closed_time = app.real_time_ms;  // no slide: the textures' keeping time starts now
}

ScenarioResultForm* ScenarioPanel::form_of(int p) {
  // The result pages have consecutive numbers, so GOALS maps to form 0. Other pages give null,
  // which callers use to try question_of next.
  if (p >= GOALS && p <= CAREER_LEVEL) return &result_forms[p - GOALS];
  return p == COMPLETED ? &completed_form : nullptr;
}

CarryOverPanel* ScenarioPanel::question_of(int p) {
  if (p == STAY) return &questions[0];
  // Slot 0 belongs to the stay question, hence the + 1: CARRY_ANIMALS maps to slot 1 and the pages
  // after it follow in order.
  if (p >= CARRY_ANIMALS && p <= NEW_SPECIES) return &questions[p - CARRY_ANIMALS + 1];
  return nullptr;
}

// ---- the page sequence ----

std::int16_t ScenarioPanel::next_page() {
  const bool won = game.result == 1;
  const Group* group = player_group();
  // Each case asks whether the next page has anything to show and falls through to the next test
  // if not, so the order of the cases is the order of the pages. After a lost scenario with no
  // photos, STAY falls all the way to PATH, or to COMPLETED when the career is complete.
  switch (page) {
    case GOALS:
      // The test also rebuilds the award list that the form holds.
      if (has_award_groups()) return AWARDS;
      [[fallthrough]];
    case AWARDS:
      return career_level_changed() ? CAREER_LEVEL : STAY;
    case CAREER_LEVEL:
      return STAY;
    case STAY:
    case PASS_THROUGH:
      if (won && game.scenario_number >= FIRST_CARRYING_SCENARIO && !career_complete() && player_has_animals()) {
        // This changes the game, so next_page is to be called once per page turn and not merely to
        // look ahead.
        release_animals();
        return CARRY_ANIMALS;
      }
      [[fallthrough]];
    case CARRY_ANIMALS:
      if (current_photo_collection.count() > 0) return CARRY_PHOTOS;
      [[fallthrough]];
    case CARRY_PHOTOS:
      if (won && group && group->new_exhibit_count > 0) {
        // Clears the position left from an earlier visit before the question opens; the map and
        // species notices do the same.
        question_of(NEW_EXHIBITS)->notice_index = -1;
        return NEW_EXHIBITS;
      }
      [[fallthrough]];
    case NEW_EXHIBITS:
      if (won && group && group->unlocked_map_count > 0) {
        question_of(NEW_MAPS)->notice_index = -1;
        return NEW_MAPS;
      }
      [[fallthrough]];
    case NEW_MAPS:
      if (won && group && group->rare_born_count() > 0) {
        question_of(NEW_SPECIES)->notice_index = -1;
        return NEW_SPECIES;
      }
      [[fallthrough]];
    case NEW_SPECIES:
      return career_complete() ? COMPLETED : PATH;
    case COMPLETED:
      return FINALE;
    default:
      return PATH;
  }
}

bool ScenarioPanel::has_award_groups() {
  ScenarioResultForm& form = result_forms[AWARDS - GOALS];
  form.build_award_groups();
  return !form.award_groups.empty();
}

bool ScenarioPanel::career_level_changed() {
  // Ids start at 1 and may have gaps, hence the null check. The search runs from the highest id
  // and the first player character found decides; with none, the level counts as unchanged.
  for (std::int32_t id = zoo_array.size(); id >= 1; --id) {
    const Zoo* zoo = zoo_array.get(id);
    if (!zoo) continue;
    if (const UnitPlayerCharacter* player = zoo->player_character())
      return player->look.variant2 != player_profile.reputation_level();
  }
  return false;
}

bool ScenarioPanel::player_has_animals() {
  for (std::int32_t id = zoo_array.size(); id >= 1; --id)
    if (const Zoo* zoo = zoo_array.get(id); zoo && zoo->group_id == PLAYER_GROUP && zoo->animal_count() > 0) return true;
  return false;
}

bool ScenarioPanel::career_complete() { return player_profile.finished_count == scenario_res.scenario_count(); }

// ---- input ----

int ScenarioPanel::process_input_derived(bool handled) {
  // Input already used elsewhere, or a closed panel, leaves everything below untouched.
  if (handled || !is_open()) return 0;
  switch (page) {
    case CREATION:
      return input_character_page() ? 1 : 0;
    case PATH:
      return input_path_page() ? 1 : 0;
    case SPLASH:
      return input_splash_page() ? 1 : 0;
    default:
      break;
  }
  if (ScenarioResultForm* form = form_of(page)) return form->process_input(false);
  if (CarryOverPanel* question = question_of(page)) return question->process_input(false);
  return 0;  // the pass-through, idle and finale pages take none
}

bool ScenarioPanel::input_character_page() {
  // The creation screen gets the input first, so a key it uses does not also press tick or back.
  if (character_creation_panel.process_input(false)) return true;
  if (tick_button.process_input(KEY_ENTER) > 0) {
    // The page is switched directly and not through show. Both profiles are reset before the path
    // screen opens, so it starts after the old career's data has been dealt with.
    page = PATH;
    character_creation_panel.hide();
    animal_profile.clear();
    player_profile.release();
    scenario_path_panel.show();
    return true;
  }
  if (back_button.process_input() > 0 || escape_pressed()) {
    leave_for_main_menu();
    return true;
  }
  return false;
}

void ScenarioPanel::leave_for_main_menu() {
  hide();
  // A running scenario needs the loading phase before the menu. Without one, an empty result list
  // means the menu still stands behind this screen and can simply be shown again.
  if (game.scenario_number != 0) {
    begin_loading_phase(LOADING_MAIN_MENU);
    game.open_main_menu(true);
  } else if (player_profile.results.empty()) {
    main_menu.show();  // straight from the menu: it is still there behind
  } else {
    game.open_main_menu(true);
  }
}

bool ScenarioPanel::input_path_page() {
  // What was open before the path screen's own input: a key that closes the
  // preview there does not also leave the map.
  const bool preview_open = scenario_path_panel.preview.is_open();
  const bool walking = scenario_path_panel.walking != 0;
  const bool legend_open = scenario_path_panel.legend.is_open();
  // The result is ignored on purpose of the flags above: the buttons are still checked, using the
  // state from before this call.
  scenario_path_panel.process_input(false);
  if (tick_button.process_input() > 0 || input.key_pressed(KEY_ENTER)) {
    // Copied before hide closes the path screen, as the request below still needs it.
    const std::int16_t chosen = scenario_path_panel.selected;
    // Tick or Enter starts a scenario only from an open preview; otherwise the input is used up
    // without effect.
    if (preview_open && chosen != 0) {
      hide();
      begin_loading_phase(LOADING_SCENARIO);
      GameStartRequest request;
      request.kind = GAME_KIND_SCENARIO;
      request.scenario_number = chosen;
      game.start_game(request);
    }
    return true;
  }
  if (back_button.process_input() > 0 || escape_pressed()) {
    // Back and Escape are swallowed while the preview was open or the walk was running, so neither
    // leaves the map.
    if (preview_open || walking) return true;
    if (game.scenario_number == 0) {
      // show does not close the path screen, so it is hidden first.
      scenario_path_panel.hide();
      show(CREATION);
    } else {
      popup_box.open(&font_verdana_10, t_scenar.text(59), on_quit_answer, 2, 0, 0, SCENARIO_WHITE);
    }
    return true;
  }
  if (legend_button.process_input() > 0) {
    if (!legend_open && !walking) scenario_path_panel.legend.show(1);
    return true;
  }
  return false;
}

// Called by the popup box without an object, so it works on the global panel. Any answer but OK
// leaves the map open.
void ScenarioPanel::on_quit_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  scenario_panel.hide();
  begin_loading_phase(LOADING_MAIN_MENU);
  game.open_main_menu(true);
}

bool ScenarioPanel::input_splash_page() {
  // A press during the fade is ignored, or each click would start the fade over.
  if (fade_state != NO_FADE || !input.pressed(1)) return false;
  fade_state = FADING_OUT;
  fade_start = Util::time_ms();
  return true;
}

// ---- the tick ----

void ScenarioPanel::process_derived() {
  // Runs before the open check, so the portraits are also processed while the panel is closed.
  each_form([](ScenarioResultForm& form) { form.portrait.process(); });
  if (!is_open()) {
    // The background stays loaded for a while after closing, so a quick reopening need not load it
    // again. A closed_time of 0 means there is no closing to count from.
    if (back_texture && closed_time != 0 && app.real_time_ms - closed_time > TEXTURE_KEEP_MS) {
      texture_manager.release(back_texture);
      back_texture = nullptr;
    }
    return;
  }
  const std::uint32_t now = Util::time_ms();
  // This is also true long after a fade has ended, so most cases below test fade_state as well;
  // the pass-through page waits on the time alone.
  const bool faded = now - fade_start > FADE_MS;
  switch (page) {
    case CREATION:
      tick_button.set_tooltip("ScenGo");
      tick_button.set_disabled_tooltip("ScenGoD1");
      back_button.enable();  // the creation screen enables the tick
      break;
    case PATH:
      process_path_buttons();  // the registry runs the path screen's own tick
      break;
    case SPLASH:
      if (fade_state != NO_FADE && faded) {
        show(GOALS);
        // Has to follow show, which resets the fade; the goals page then fades in from the same
        // moment.
        fade_state = FADING_IN;
        fade_start = now;
      }
      break;
    case GOALS:
      if (fade_state != NO_FADE && faded) fade_state = NO_FADE;
      break;
    case PASS_THROUGH:
      if (faded) {
        show(next_page());
        fade_state = NO_FADE;
      }
      break;
    case FINALE:
      if (fade_state != NO_FADE && faded) {
        hide();
        // The good ending needs both the grade S and reputation level 5; either one alone gives
        // the normal ending.
        const bool good = player_profile.grade() == 'S' && player_profile.reputation_level() == 5;
        ending_screen.start(good ? EndingScreen::GOOD_ENDING : EndingScreen::NORMAL_ENDING);
      }
      break;
    default:
      break;
  }
}

void ScenarioPanel::process_path_buttons() {
  const ScenarioPathPanel& path = scenario_path_panel;
  const bool legend_open = path.legend.is_open();
  // The first open window decides. Legend and introduction block all three buttons, the preview
  // leaves just the tick for starting, and the bare map allows the tick once a scenario is
  // selected.
  if (legend_open || path.introduction.is_open()) {
    enable(tick_button, false, "ScenGoD2");
    enable(back_button, false);
    enable(legend_button, false, legend_open ? "ScenLegD" : "ScenLeD2");
  } else if (path.preview.is_open()) {
    enable(tick_button, true);
    enable(back_button, false);
    enable(legend_button, false, "ScenLeD2");
  } else {
    enable(tick_button, path.selected != 0, "ScenGoD3");
    enable(back_button, true);
    enable(legend_button, true);
  }
}
