// Opening the next research result notice at the end of an update tick.
#include "engine/sound/sound_man.h"
#include "engine/ui/popup_box.h"
#include "game/flow/firm.h"
#include "game/flow/research.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/screens/scenario_panel.h"
#include "game/zoo/research_notice.h"
#include "game/zoo/zoo.h"

// Ends an update tick by showing at most one finished research project in a popup box. It does
// nothing without a firm or a finished project, or while another popup, the month report or the
// scenario panel is open; the next tick asks again.
void Zoo::open_research_notice() {
  Firm* f = firm();
  const ResearchNoticeEntry* notice = f ? f->next_research_done() : nullptr;
  if (!notice || popup_box.is_open() || end_of_month_report.is_open() || scenario_panel.is_open()) return;
  popup_box.open_custom(notice->added_animal ? &ResearchNotice::draw_animal_result : &ResearchNotice::draw_result,
                        1);
  popup_box.size_box(ResearchNotice::WIDTH, ResearchNotice::HEIGHT);
  popup_box.answer_callback = &ResearchNotice::on_answer;
  popup_box.user_value1 = notice->unit_id;
  popup_box.user_value2 = notice->project;
  sound_man.play("I_POSIT", nullptr);
}
