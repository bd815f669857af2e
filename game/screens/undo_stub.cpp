// The least undo the bottom bar needs until the zoo commands' own undo step
// lands: the held command puts the zoo back and is dropped.
#include "game/screens/undo_stub.h"

#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

void run_undo() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || !zoo_view.last_action_undo) return;
  // Animals whose happiness the undo changes show it.
  AnimalHappinessWatch watch(*zoo);
  zoo_view.clear_selection();
  const std::int8_t m = zoo_view.mode;
  if (m == ZOOVIEW_MODE_ADD_TRAIN_TRACK || m == ZOOVIEW_MODE_ADD_BOAT_TRACK ||
      m == ZOOVIEW_MODE_DELETE_BOAT_TRACK)
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  zoo_view.last_action_undo->undo();
  zoo_view.set_undo_command(nullptr, 0);
  zoo_view.stroke_flag = 0;  // the next terrain edit takes a new snapshot
}
