// The one level of undo: the held last action, and the terrain editor's
// whole edit. Each runs inside a happiness watch, so the animals show how
// the zoo put back suits them.
#include <memory>

#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

void ZooView::undo_last_action() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  AnimalHappinessWatch watch(*zoo);
  clear_selection();
  if (mode == ZOOVIEW_MODE_ADD_TRAIN_TRACK || mode == ZOOVIEW_MODE_ADD_BOAT_TRACK ||
      mode == ZOOVIEW_MODE_DELETE_BOAT_TRACK)
    set_mode(ZOOVIEW_MODE_SELECT, true);
  // Taken off the view first: an undo that hands the view a new command
  // must not delete the one still running.
  std::unique_ptr<ZooCommand> held = std::move(last_action_undo);
  if (held) held->undo();
  set_undo_command(nullptr, 0);
  stroke_flag = 0;
}

void ZooView::undo_whole_terrain_edit() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  AnimalHappinessWatch watch(*zoo);
  clear_selection();
  if (mode == ZOOVIEW_MODE_ADD_TRAIN_TRACK) set_mode(ZOOVIEW_MODE_SELECT, true);
  // Held while it runs: the terrain command tells the whole edit by it.
  if (terrain_undo) terrain_undo->undo();
  set_terrain_undo_command(nullptr);
  set_undo_command(nullptr, 0);
}
