/*
 * Lets the player choose an amount and pay it from the profile's money into the player company.
 * The minus and plus buttons only change transfer_amount; no money moves until the transfer button
 * calls transfer(), which holds the amount to what the profile has at that moment. Drawing reads
 * both balances afresh, so a finished transfer shows without any refresh call. init_derived()
 * creates the buttons at 0, 0 and leaves their places to relayout().
 */
#include "game/screens/setup/career_cash_panel.h"

#include <algorithm>

#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/monthly_series.h"
#include "game/flow/player_profile.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/setup/career_panel.h"

namespace {

constexpr Color CASH_WHITE{255, 255, 255, 255};
constexpr std::int32_t PLAYER_COMPANY = 1;
constexpr int REPEATING = 1, ALLOW_RIGHT = 1;

// Drops the fraction before formatting, so 1999.9 reads as 1999 and the figure shown is never
// larger in size than the real one.
const char* money_text(float amount) { return Util::format_int(static_cast<std::int32_t>(amount), 2); }

}  // namespace

int CareerCashPanel::init_derived() {
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_careerin;
  transfer_amount = 0.0f;
  close_button.create(0, 0, &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  minus_button.create(0, 0, &layout_common, "PrevU", "PrevD", "PrevO", "PrevDi", 1, 0, 0, 1, 1);
  minus_button.set_tooltip("CaSubCas");
  plus_button.create(0, 0, &layout_common, "NextU", "NextD", "NextO", "NextDi", 1, 0, 0, 1, 1);
  plus_button.set_tooltip("CaAddCas");
  transfer_button.create(0, 0, &layout_careerin, "YesU", "YesD", "YesO", "YesDi", 1, 0, 0, 1, 1);
  transfer_button.set_tooltip("CaTrFund");
  relayout();
  return 1;
}

void CareerCashPanel::relayout() {
  const auto at = [this](Button& b, std::int32_t x, std::int32_t y) { ::place_button(*this, b, x, y); };
  at(close_button, 328, 4);
  at(minus_button, 40, 160);
  at(plus_button, 196, 160);
  at(transfer_button, 288, 152);
}

int CareerCashPanel::deinit_derived() {
  for (Button* b : {&close_button, &minus_button, &plus_button, &transfer_button}) b->release();
  return 1;
}

void CareerCashPanel::hide() {
  // The page's button lives in the career panel and stays down while the page is open, so closing
  // by the page's own close button has to release it here.
  career_panel.cash_button.clear_pressed();
  Panel::hide();
}

void CareerCashPanel::transfer() {
  // With 20,000 chosen and the money since fallen to 12,000, this gives 12,000. The inner max
  // keeps the upper bound at 0 or more when the profile is in debt, since std::clamp needs its low
  // bound not to exceed its high one.
  const float amount = std::clamp(transfer_amount, 0.0f, std::max(player_profile.money, 0.0f));
  if (amount > 0.0f) player_profile.transfer_money(amount);
  transfer_amount = 0.0f;
}

int CareerCashPanel::process_input_derived(bool handled) {
  if (handled || !is_open()) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  // A result of 1 or -1 moves the amount by one STEP, while 2 or -2 jumps straight to the end of
  // the range: 0 here, all the profile's money for the plus button.
  const int minus = minus_button.process_input(0, 0, -1, ALLOW_RIGHT, 0, REPEATING);
  if (minus == 1 || minus == -1) {
    transfer_amount = std::max(transfer_amount - STEP, 0.0f);
    return 1;
  }
  if (minus == 2 || minus == -2) {
    transfer_amount = 0.0f;
    return 1;
  }
  const int plus = plus_button.process_input(0, 0, -1, ALLOW_RIGHT, 0, REPEATING);
  if (plus == 1 || plus == -1) {
    // The last step may be a short one: with 12,000 to give, three steps read 5,000, 10,000 and
    // 12,000. Stepping back from there gives 7,000, as the amount isn't rounded to a multiple of
    // STEP.
    transfer_amount = std::min(transfer_amount + STEP, player_profile.money);
    return 1;
  }
  if (plus == 2 || plus == -2) {
    transfer_amount = player_profile.money;
    return 1;
  }
  if (transfer_button.process_input() > 0) {
    transfer();
    return 1;
  }
  return 0;
}

int CareerCashPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("CAREERIN", TextureManager::LOAD_2D);
  const InterfaceLayout& l = layout_careerin;
  const char* const BANDS[3][3] = {{"Fm0", "Fm1", "Fm2"}, {"FmCash3", "FmCash4", "FmCash5"}, {"Fm6", "Fm7", "Fm8"}};
  // Both ends are inclusive, so the three bands meet without a gap and end at 211, the last row of
  // the panel's HEIGHT of 212. A change of height has to be carried into these tables.
  constexpr std::int32_t TOPS[] = {0, 56, 184}, BOTTOMS[] = {55, 183, 211};
  for (int b = 0; b < 3; ++b) {
    view_2d.draw_part(x1, y1 + TOPS[b], BANDS[b][0], l, CASH_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 219,
                      y1 + BOTTOMS[b]);
    view_2d.draw_part(x1 + 220, y1 + TOPS[b], BANDS[b][1], l, CASH_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 320,
                      y1 + BOTTOMS[b]);
    view_2d.draw_part(x1 + 321, y1 + TOPS[b], BANDS[b][2], l);
  }
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 6, t_career.text(23), CASH_WHITE);
  close_button.draw();
  view_2d.draw_frame(x1 + 32, y1 + 48, x1 + 319, y1 + 131, "preBg", layout_common);
  font_verdana12_bold_outline.draw_text(x1 + 52, y1 + 68, t_career.text(24), CASH_WHITE);
  font_verdana12_bold_outline.draw_text(x1 + 52, y1 + 98, t_career.text(27), CASH_WHITE);
  // The company may not exist yet, in which case its cash reads as 0.
  const Group* company = group_array.get(PLAYER_COMPANY);
  font_verdana_12.draw_text(x1 + 202, y1 + 68, money_text(company ? company->balance(ACCOUNT_CASH) : 0.0f), CASH_WHITE);
  font_verdana_12.draw_text(x1 + 202, y1 + 98, money_text(player_profile.money), CASH_WHITE);
  view_2d.draw_frame(x1 + 32, y1 + 137, x1 + 227, y1 + 183, "preBg", layout_common);
  font_verdana10_bold_outline.draw_text(x1 + 67, y1 + 142, t_career.text(28), CASH_WHITE);
  view_2d.draw_frame(x1 + 37, y1 + 158, x1 + 215, y1 + 176, "txtBgDG", layout_common);
  minus_button.draw();
  plus_button.draw();
  font_verdana_10.draw_text_centred(x1 + 37, y1 + 158, x1 + 215, y1 + 176, money_text(transfer_amount), CASH_WHITE);
  view_2d.draw_part(x1 + 250, y1 + 157, "TWbg", l);
  transfer_button.draw();
  return 1;
}
