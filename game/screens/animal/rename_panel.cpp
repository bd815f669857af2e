/*
 * Lets the player rename a subject, given by kind and number, by typing or by picking a proposal.
 * open stores the subject and loads its present name; input then changes the text field and, for a
 * pick, the three choice numbers, and confirm hands both to apply_rename and closes the panel.
 * Typing sets the choices back to 0, so that they do not outlive the text they belong to. Proposal
 * rows are built when the drop button is pressed and are placed and enabled while drawn, so their
 * clicks depend on the last draw.
 */
#include "game/screens/animal/rename_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/animal_name_res.h"
#include "game/flow/tutorial_state.h"
#include "game/people/unit_human.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_name_res.h"
#include "game/view/rename_command.h"

RenamePanel rename_panel;

namespace {

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color LABEL{232, 216, 78, 255};
constexpr Color HOVER_FILL{252, 230, 42, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr std::int16_t LONGEST_NAME = 400;  // the interface's text buffer
constexpr std::uint8_t RENAME_LESSON = 3;
constexpr std::uint8_t RENAMED_IN_LESSON = 0x80;
// The list box and the rows' band, from the panel's corner.
constexpr std::int32_t LIST_X1 = 23, LIST_Y1 = 70, LIST_X2 = 306, LIST_Y2 = 203;
constexpr std::int32_t ROW_TOP = 75, ROW_LAST_TOP = 180, ROW_BASE = 54;

std::int16_t s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// A last name: no first-name flag; the kit's tables also mark them by the kind 'L'.
bool is_last_name(const UnitName& n) { return n.flag == 0 || n.kind == 'L'; }

// A record drawn at random that the filter lets through; 0 after the draws run out.
template <class Accept>
std::int16_t draw_name(Accept accept) {
  const int n = unit_name_res.count();
  // The number of draws is limited, so a filter that no record passes ends with 0. Records count
  // from 1, so 0 cannot be mistaken for one. A rare match can be missed even though it exists.
  for (std::int32_t k = 0; n > 0 && k < RenamePanel::DRAWS_PER_ROW; ++k) {
    const auto i = static_cast<std::int16_t>(util.random_range(1, n));
    if (accept(unit_name_res.record(i))) return i;
  }
  return 0;
}

}  // namespace

// A configured length outside 1 to 400 is replaced by 400: 32 stays 32, while 0 or 500 becomes
// 400.
std::int16_t RenamePanel::max_name_length() const {
  const std::int16_t m = unit_constants.unit.maxdname;
  return m >= 1 && m <= LONGEST_NAME ? m : LONGEST_NAME;
}

int RenamePanel::init_derived() {
  x1 = home_x = rest_x = s16((screen_layout.width() - WIDTH) / 2);
  y1 = home_y = rest_y = s16((screen_layout.height() - HEIGHT) / 2);
  width = WIDTH;
  height = HEIGHT;
  x2 = s16(x1 + WIDTH - 1);
  y2 = s16(y1 + HEIGHT - 1);
  slide_mode = 3;
  layout = &layout_renamein;
  // The buttons are created at 0, 0 and get their places from relayout, which therefore has to
  // come after they all exist.
  drop_button.create(0, 0, &layout_renamein, "downU", "downD", "downO", "downDi", 1, 0, 0, 1, 1);
  drop_button.set_tooltip("RPDrop");
  tick_button.create(0, 0, &layout_common, "tickU", "tickD", "tickO", "tickDi", 1, 0, 0, 1, 1);
  tick_button.set_tooltip("RPCon");
  close_button.create(0, 0, &layout_common, "closeU", "closeD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button.set_tooltip("RPCan");
  name_field.create(s16(x1 + 34), s16(y1 + 60), s16(x1 + 274), "", max_name_length(), &font_verdana_10_bold, WHITE, 1,
                    2, 0, TextField::ALIGN_LEFT, 0);
  name_field.set_unscaled();
  proposal_bar.create_list(s16(x1 + 291), s16(y1 + 81), s16(x1 + 300), s16(y1 + 197), 2, draw_list_scrollbar, 0, 1,
                           1);
  proposal_bar.set_range(0, 0, 0);
  proposal_bar.enable_wheel(1);
  proposals.clear();
  relayout();
  return 1;
}

int RenamePanel::deinit_derived() {
  drop_button.release();
  tick_button.release();
  close_button.release();
  name_field.release();
  proposal_bar.release();
  clear_proposals();
  return 1;
}

// Places the children from x1 and y1, so it is needed again whenever the panel's corner changes.
// Proposal rows are left out because draw_proposals places them at each draw. The bar's bounds
// start at x1 + 23 and so take in the rows, although the bar itself starts at x1 + 291.
void RenamePanel::relayout() {
  name_field.move(s16(x1 + 34), s16(y1 + 60), -1, -1, false);
  drop_button.move(s16(x1 + 286), s16(y1 + 60), -1, -1, false);
  tick_button.move(s16(x1 + 256), s16(y1 + 107), -1, -1, false);
  close_button.move(s16(x1 + 278), s16(y1 + 107), -1, -1, false);
  proposal_bar.move(s16(x1 + 291), s16(y1 + 81), s16(x1 + 300), s16(y1 + 197));
  proposal_bar.set_bounds(s16(x1 + LIST_X1), s16(y1 + ROW_TOP), s16(x1 + 300), s16(y1 + 197));
}

// The subject has to be stored before load_current_name, which looks the name up by it. The
// choices are cleared, or a proposal picked for an earlier subject could go out with this one's
// name.
void RenamePanel::open(std::int8_t kind, std::int16_t number) {
  subject_kind = kind;
  subject_id = number;
  load_current_name();
  animal_name_choice = first_name_choice = last_name_choice = 0;
  if (kind == ITEM)
    drop_button.disable();
  else
    drop_button.enable();
  proposals_open = 0;
  focus_at_end();
  Panel::show();
}

void RenamePanel::focus_at_end() {
  name_field.focus();
  name_field.cursor_to_end();
  name_field.anchor = name_field.cursor_pos;  // nothing selected: typing adds to the name
}

void RenamePanel::hide() {
  if (!is_open()) return;
  proposals_open = 0;
  name_field.unfocus();
  Panel::hide();
}

const char* RenamePanel::subject_name() const { return rename_subject_name(subject_kind, subject_id); }

// A subject without a name leaves the field empty, and process_derived then disables the tick.
void RenamePanel::load_current_name() {
  const char* name = subject_name();
  name_field.set_text(name ? name : "");
}

void RenamePanel::process_derived() {
  if (name_field.get_text()[0] != 0)
    tick_button.enable();
  else
    tick_button.disable();
}

// The order decides who gets a press first: cancel, which works even when the subject is gone,
// then the drop button, the text with the tick, and last the proposals.
int RenamePanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (subject_kind != ITEM && drop_button.process_input() > 0) {
    proposals_open = 1;
    build_proposals();
    return 1;
  }
  if (handle_text_and_confirm()) return 1;
  return handle_proposal_click() ? 1 : 0;
}

bool RenamePanel::handle_text_and_confirm() {
  if (!subject_name()) return false;  // the subject is gone: only cancel reacts
  bool taken = false, enter = false;
  if (name_field.focused) {
    const int key = name_field.process_input(false);
    if (key != 0) {
      // Typing replaces a chosen proposal.
      if (!input.current.mouse) animal_name_choice = first_name_choice = last_name_choice = 0;
      taken = true;
    } else if (input.pressed(1)) {
      // The press that takes the focus away goes on to the tick or the list,
      // so that one click confirms or picks.
      name_field.unfocus();
    }
    enter = input.current.kind == EVENT_KEY_PRESS && input.current.character == KEY_ENTER;
  } else if (input.pressed_in(name_field.x1, name_field.y1, name_field.x2,
                              std::max<std::int32_t>(name_field.y2, name_field.y1 + 15), 1)) {
    focus_at_end();
  }
  // Other typing ends here, but Enter goes on to the tick even if the field has taken it, since it
  // is the tick's key too. When the tick does not react, `taken` still reports what the field did.
  if (taken && !enter) return true;
  if (tick_button.process_input(KEY_ENTER) <= 0) return taken;
  confirm();
  return true;
}

void RenamePanel::confirm() {
  if (tutorial_state.running_tutorial() == RENAME_LESSON) tutorial_panel.action_flags |= RENAMED_IN_LESSON;
  RenameRequest request;
  request.kind = subject_kind;
  request.id = subject_id;
  request.text = name_field.get_text();
  request.animal_name = animal_name_choice;
  request.first_name = first_name_choice;
  request.last_name = last_name_choice;
  apply_rename(request);
  hide();
}

void RenamePanel::clear_proposals() {
  for (auto& row : proposals) row->release();
  proposals.clear();
}

// The new row's place is provisional until draw_proposals moves it. The returned reference
// survives the adding of more rows, since the vector holds pointers and the row itself does not
// move; clear_proposals ends it.
RenamePanel::Proposal& RenamePanel::add_row(const char* caption) {
  auto row = std::make_unique<Proposal>();
  row->create_custom(s16(x1 + LIST_X1), s16(y1 + ROW_TOP), s16(x1 + LIST_X2), s16(y1 + ROW_TOP + 20),
                     draw_name_proposal, 0, 0, 0, 1, 1);
  row->tooltip_kind = 0;
  row->set_caption(caption, &font_verdana_10, LABEL, 1, 2, 0, 0, 0);
  proposals.push_back(std::move(row));
  return *proposals.back();
}

// Runs at each press of the drop button, so a person gets freshly drawn names every time. For
// other kinds than these three the list stays empty.
void RenamePanel::build_proposals() {
  clear_proposals();
  if (subject_kind == ANIMAL) add_animal_name_proposals();
  if (subject_kind == STAFF || subject_kind == PERSON) add_person_name_proposals();
  proposal_bar.set_range(0, proposal_bar_maximum(proposal_count()), 0);
}

void RenamePanel::add_animal_name_proposals() {
  for (int i = 1; i <= animal_name_res.count(); ++i)
    add_row(animal_name_res.record(i).name).animal_name = static_cast<std::int16_t>(i);
}

void RenamePanel::add_person_name_proposals() {
  Unit* unit = unit_array.get(subject_id);
  UnitHuman* person = unit ? unit->as_human() : nullptr;
  if (!person || unit_name_res.count() == 0) return;
  const std::int16_t country = person->country;
  const std::uint8_t kind = static_cast<std::uint8_t>(person->gender);
  for (std::int32_t r = 0; r < PERSON_ROWS; ++r) {
    // Of the person's country first; then of any country; else the row is left out.
    std::int16_t first = 0, last = 0;
    // The second round fills just what the first left at 0, so a person of country 3 may get a
    // first name from there and a last name from elsewhere. Gender is never relaxed. A country of
    // 0 accepts records of all countries in the first round already.
    for (const bool by_country : {true, false}) {
      const auto fits_country = [&](const UnitName& n) { return !by_country || country == 0 || n.country == country; };
      if (first == 0) first = draw_name([&](const UnitName& n) { return n.flag != 0 && n.kind == kind && fits_country(n); });
      if (last == 0) last = draw_name([&](const UnitName& n) { return is_last_name(n) && fits_country(n); });
    }
    if (first == 0 || last == 0) continue;
    // A longer pair is cut to 63 characters here, while the row's record numbers still stand for
    // the whole names.
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s %s", unit_name_res.name_text(first), unit_name_res.name_text(last));
    Proposal& row = add_row(caption);
    row.first_name = first;
    row.last_name = last;
  }
}

// The bar is asked before the rows. A press outside the list box closes the list and counts as
// handled.
bool RenamePanel::handle_proposal_click() {
  if (!proposals_open) return false;
  if (proposal_bar.process_input() != 0) return true;
  if (input.pressed(1) && !input.pressed_in(x1 + LIST_X1, y1 + LIST_Y1, x1 + LIST_X2, y1 + LIST_Y2, 1)) {
    proposals_open = 0;
    return true;
  }
  for (auto& row : proposals) {
    if (row->process_input() <= 0) continue;
    name_field.set_text(row->caption);
    animal_name_choice = row->animal_name;
    first_name_choice = row->first_name;
    last_name_choice = row->last_name;
    proposals_open = 0;
    return true;
  }
  return false;
}

int RenamePanel::draw_derived() {
  if (!texture) texture = texture_manager.load("RENAMEIN", TextureManager::LOAD_2D);
  view_2d.draw_frame(x1, y1, x2, y2, "CM", layout_renamein);
  view_2d.draw_frame(x1 + 24, y1 + 58, x1 + 304, y1 + 76, "TextBg", layout_renamein);
  view_2d.draw_part(x1 + 237, y1 + 103, "TwBg", layout_renamein);
  font_verdana12_bold_outline.draw_text(x1 + 25, y1 + 33, t_basic.renamein_1(), WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f,
                                        -1, 0, 0, Color{255, 204, 0, 255});
  name_field.draw(1, 1);
  tick_button.draw();
  close_button.draw();
  if (subject_kind != ITEM) drop_button.draw();
  // Drawn last because the list box, from y1 + 70 to y1 + 203, lies over the tick and close
  // buttons at y1 + 107.
  if (proposals_open) draw_proposals();
  return 1;
}

void RenamePanel::draw_proposals() {
  view_2d.draw_frame(x1 + LIST_X1, y1 + LIST_Y1, x1 + LIST_X2, y1 + LIST_Y2, "screen", layout_common);
  for (std::int32_t i = 1; i <= proposal_count(); ++i) {
    Proposal& row = *proposals[static_cast<std::size_t>(i - 1)];
    // The bar's value is the number of rows scrolled away. At 3, row 4 comes first, at ROW_BASE +
    // ROW_HEIGHT, while row 3 would stand at 54, above ROW_TOP at 75, and is skipped.
    const std::int32_t top = y1 + ROW_BASE + ROW_HEIGHT * (i - proposal_bar.value);
    row.move(s16(x1 + LIST_X1), s16(top), s16(x1 + LIST_X2), s16(top + ROW_HEIGHT - 1), false);
    if (top < y1 + ROW_TOP || top > y1 + ROW_LAST_TOP) {
      // Disabled as well as left undrawn, so that a row scrolled out of the band does not take
      // clicks outside it; it is enabled again when it scrolls back in.
      row.disable();
      row.drawn = 0;
      continue;
    }
    row.enable();
    row.draw();
  }
  proposal_bar.draw();
}

// Given to each row by add_row as its drawing function. The caption turns black under the mouse to
// stand out from the bright fill.
int RenamePanel::draw_name_proposal(Button& row) {
  const bool over = input.mouse_in_rect(row.x1, row.y1, row.x2, row.y2);
  if (over) view_2d.draw_rect(row.x1, row.y1, row.x2, row.y2, HOVER_FILL);
  font_verdana_10.draw_text_centred(row.x1, row.y1, row.x2, row.y2, row.caption, over ? BLACK : LABEL);
  return 1;
}
