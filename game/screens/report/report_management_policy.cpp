// The management tab's policy page: the admission fee on a slider, opening
// and closing the zoo, and its name. The page works on copies that are
// written into the zoo together whenever the player uses a control.
#include <cmath>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "game/screens/report/report_management_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/zoo_open_panel.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color POLICY_WHITE{255, 255, 255, 255};

// Fee settings turned into whole slider steps (toward zero at each step).
std::int32_t fee_steps(float money) {
  // A step of zero or less becomes 1, which keeps the division below valid. With a step of 5, a
  // fee of 37 gives 7 whole steps.
  const float step = firm_constants.fee_step > 0.0f ? firm_constants.fee_step : 1.0f;
  const float steps = std::trunc(money / step);
  // Converting a float that does not fit an integer is undefined, so infinities and NaN give 0 and
  // large values are held to a million either way.
  return std::isfinite(steps) ? static_cast<std::int32_t>(std::clamp(steps, -1.0e6f, 1.0e6f)) : 0;
}

}  // namespace

// Runs each time the policy texts are drawn but copies only after show or when the report names
// another zoo. Copying on every draw would wipe out a name while it is being typed.
bool ReportManagementPanel::reload_copies() {
  Firm* f = firm();
  if (!f) {
    name_field.set_text(t_report.text(22));
    want_open = 0;
    admission_fee = -1.0f;
    return false;
  }
  if (!reload_pending && shown_zoo == report_panel.zoo_index) return false;
  admission_fee = f->admission_fee();
  // The slider counts steps, not money: it runs from the standard fee to the maximum fee. Money is
  // cut to whole units first, so with a step of 5 a fee of 12.9 becomes 12 and then 2.
  fee_slider.set_range(fee_steps(std::trunc(firm_constants.standard_fee)),
                       fee_steps(std::trunc(firm_constants.max_fee)), fee_steps(admission_fee));
  Zoo* zoo = f->zoo();
  // A firm without a zoo counts as closed.
  want_open = zoo && zoo->is_open() ? 1 : 0;
  name_field.set_text(f->name());
  // Remembering the index and clearing the flag is what stops the next draw from copying again.
  shown_zoo = report_panel.zoo_index;
  reload_pending = 0;
  return true;
}

// Handed to create_slider as the drawing callback, hence static. The help area is 54 high, the
// slider's own height (252 to 306).
bool ReportManagementPanel::draw_fee_slider(HScrollBar& slider) {
  draw_fare_slider(slider);
  help_text.hover_topic(slider.x1, slider.y1, slider.x2, slider.y1 + 54, "AdFeeSli");
  return true;
}

void ReportManagementPanel::draw_policy_page() {
  view_2d.draw_frame(x1 + 82, y1 + 126, x1 + 337, y1 + 377, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 92, y1 + 138, x1 + 290, y1 + 156, "TextBg", layout_repomana);
  view_2d.draw_part(x1 + 90, y1 + 188, "ID_0", layout_repomana);
  view_2d.draw_frame(x1 + 103, y1 + 270, x1 + 211, y1 + 288, "TextBg", layout_repomana);
  view_2d.draw_part(x1 + 88, y1 + 259, "AdFee", layout_repomana);
  help_text.hover_topic(x1 + 88, y1 + 259, x1 + 124, y1 + 288, "RAdFee");
  view_2d.draw_line(x1 + 92, y1 + 165, x1 + 325, y1 + 165, POLICY_WHITE, POLICY_WHITE);
  view_2d.draw_line(x1 + 92, y1 + 240, x1 + 325, y1 + 240, POLICY_WHITE, POLICY_WHITE);
  rename_button.draw();
  Firm* f = firm();
  Zoo* zoo = f ? f->zoo() : nullptr;
  // Follows the zoo's real state on every draw. If the player declines to close, want_open returns
  // to 1 here, so a later fee change does not ask again.
  if (zoo) want_open = zoo->is_open() ? 1 : 0;
  // Without a zoo neither button has anything to act on.
  open_button.enabled = zoo && !zoo->is_open() ? 1 : 0;
  close_button.enabled = zoo && zoo->is_open() ? 1 : 0;
  open_button.draw();
  close_button.draw();
  fee_slider.draw();
}

void ReportManagementPanel::draw_policy_texts() {
  // Placed before the texts so that the state, fee and name below come from the zoo now on view.
  reload_copies();
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text(30), POLICY_WHITE);
  if (firm())
    font_verdana_10_bold.draw_text_centred(x1 + 239, y1 + 187, x1 + 309, y1 + 207,
                                           t_report.text(want_open == 1 ? 31 : 32), POLICY_WHITE);
  if (admission_fee != -1.0f) {
    // Held to the 16-bit range before the cast below; 40000 would show as 32767.
    const float fee = std::clamp(std::trunc(admission_fee), -32768.0f, 32767.0f);
    font_verdana_10_bold.draw_text_centred(x1 + 103, y1 + 270, x1 + 211, y1 + 288,
                                           Util::format_short(static_cast<std::int16_t>(fee), 2),
                                           POLICY_WHITE);
  }
  name_field.draw(1, 1);
}

bool ReportManagementPanel::process_policy_input() {
  if (page != PAGE_POLICY) return false;
  if (name_field.focused) {
    const int key = name_field.process_input(false);
    // While the name is being edited, a key the field took goes no further; Enter also writes the
    // name.
    if (key != 0) {
      if (key == TextEdit::KEY_ENTER) apply_policy();
      return true;
    }
    // A left press elsewhere commits the name (a right press only dropped the focus).
    if (input.pressed(1)) apply_policy();
  }
  if (rename_button.process_input() > 0) {
    name_field.focus();
    // Cursor and anchor both go to the end, so nothing is selected and typing extends the name.
    name_field.cursor_pos = name_field.anchor = static_cast<std::int16_t>(name_field.length());
    return true;
  }
  if (open_button.process_input() > 0) {
    want_open = 1;
    apply_policy();
    return true;
  }
  if (close_button.process_input() > 0) {
    want_open = 0;
    apply_policy();
    return true;
  }
  if (fee_slider.process_input() != 0) {
    // Turns slider steps back into money: position 4 gives a fee of 20.
    admission_fee = static_cast<float>(fee_slider.value) * FEE_FACTOR;
    apply_policy();
    return true;
  }
  return false;
}

// Writes the fee and name on every call, whichever control was used, then deals with opening or
// closing only if the wanted state differs.
void ReportManagementPanel::apply_policy() {
  Firm* f = firm();
  if (!f) return;
  f->set_admission_fee(admission_fee);
  f->mark_fee_rating_dirty();
  f->set_name(name_field.get_text());
  Zoo* zoo = f->zoo();
  // Without this test every fee or name change would bring up the open or close box.
  if (!zoo || (want_open != 0) == zoo->is_open()) return;
  if (want_open) {
    zoo_open_panel.ask(ZooOpenPanel::PICTURE_OPEN, 0, t_botbar.text_3(), nullptr);
    zoo->open();
  } else if (zoo->visitor_count() > 0) {
    // The zoo stays open until the player answers yes.
    zoo_open_panel.ask(ZooOpenPanel::PICTURE_CLOSE, 1, t_botbar.text_1(), BotMenuBar::on_close_zoo_answer);
  } else {
    // With no visitors the zoo closes at once, and the box has no answer callback.
    zoo_open_panel.ask(ZooOpenPanel::PICTURE_CLOSE, 0, t_botbar.text_2(), nullptr);
    zoo->close();
  }
}
