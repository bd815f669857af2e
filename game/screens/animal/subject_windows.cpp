/*
 * Passes news of removed or moved units and items on to the windows that may be showing them. The
 * close functions compare the id with each window's subject and hide only those that match, and
 * the tell functions forward to the animal panel.
 */
#include "game/screens/animal/subject_windows.h"

#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/animal/rename_panel.h"

void close_windows_showing_unit(std::int16_t unit_id) {
  // Id 0 stands for no unit, and must not match a window whose subject is still 0.
  if (unit_id == 0) return;
  for (NotePanel* note : {&note_preference_panel, &note_consultant_panel})
    if (note->is_open() && note->subject == unit_id) note->hide();
  // Units and items count their ids apart: an item of the same number stays.
  if (rename_panel.is_open() && rename_panel.subject_kind != RenamePanel::ITEM && rename_panel.subject_id == unit_id)
    rename_panel.hide();
}

void close_windows_showing_item(std::int32_t item_id) {
  if (item_id != 0 && rename_panel.is_open() && rename_panel.subject_kind == RenamePanel::ITEM &&
      rename_panel.subject_id == item_id)
    rename_panel.hide();
}

void tell_animal_panel_added() { animal_panel.on_animal_added(); }

void tell_animal_panel_removed(std::int16_t unit_id) { animal_panel.on_unit_removed(unit_id); }

void tell_animal_panel_entered_item(std::int32_t unit_id) {
  animal_panel.on_unit_entered_item(static_cast<std::int16_t>(unit_id));
}

// A closed list is left alone.
void refresh_theatre_list() {
  if (animal_panel.theatre.is_open()) animal_panel.theatre.rebuild_list();
}
