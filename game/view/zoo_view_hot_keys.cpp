// The zoo view's keyboard commands. So far the add-item panel's key; the
// others come with the screens they open.
#include "engine/app/input.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"

namespace {

// Shows a hidden panel and hides a shown one, with the screen's own operations.
template <class P>
void toggle(P& panel) {
  if (panel.is_open())
    panel.hide();
  else
    panel.show();
}

}  // namespace

void ZooView::process_hot_keys() {
  if (input.current.kind != EVENT_KEY_PRESS) return;
  if (tutorial_state.running_tutorial() != 0) return;
  switch (input.current.character) {
    case 'V':
    case 'v':
      // The first scenario teaches without the building screens.
      if (game.scenario_number != 1) toggle(add_item_visitor_panel);
      break;
    default:
      break;
  }
}
