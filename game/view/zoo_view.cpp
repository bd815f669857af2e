#include "game/view/zoo_view.h"

#include "game/zoo/zoo_array.h"

ZooView zoo_view;

void ZooView::set_undo_command(ZooCommand* command, std::uint16_t tag) {
  if (command && tag != 0) command->tag = tag;
  if (command == last_action_undo.get()) return;
  last_action_undo.reset(command);
}

Zoo* ZooView::current_zoo() const { return current_zoo_id > 0 ? zoo_array.get(current_zoo_id) : nullptr; }

void ZooView::set_mode(std::int8_t new_mode, bool force) {
  if (new_mode == mode && !force) return;
  mode = new_mode;
}
