// The animal panel's list view: one striped row per animal of the viewed
// zoo, sorted by the chosen key, with its sex, name, icon, age class and
// happiness; a click opens the animal, or says which item holds it.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/app/input.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr std::int16_t LIST_X = 30, LIST_Y = 117;
constexpr Color ANIMAL_PANEL_LIST_LABEL{232, 216, 78, 255};
constexpr Color MENU_FILL{252, 230, 42, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr std::int32_t HAPPY_WIDTH = 35, HAPPY_HEIGHT = 7;
// Counts the leading underscore, so seven letters of the model name remain.
constexpr std::size_t ICON_CUT = 8;
constexpr std::int16_t SUBSPECIES_SEXED_ICONS = 10, SUBSPECIES_BABY_ICONS = 11, SUBSPECIES_FEMALE_BABY_ICON = 22;
constexpr std::uint8_t ANIMAL_PANEL_LIST_TUTORIAL_PAGES = 4;
constexpr int TWO_CAPTIONED_BUTTONS = 3;

// The sort menu's box and its entries (panel pixels).
constexpr std::int32_t MENU_X1 = 32, MENU_Y1 = 94, MENU_X2 = 207, MENU_Y2 = 188;
constexpr std::int32_t ENTRY_Y = 108, ENTRY_STEP = 21;
// The sort key's name box.
constexpr std::int32_t KEY_X1 = 47, KEY_Y1 = 84, KEY_X2 = 191, KEY_Y2 = 102;

const char* sort_name(std::int16_t key) { return t_animal.keyed_text("SORT", key + 1); }

char sex_of(UnitAnimal& a) { return a.sex(); }

// The item the animal is inside, when that item exists.
Item* holding_item(const UnitAnimal& animal) {
  return animal.inside_item != 0 ? item_array.get(animal.inside_item) : nullptr;
}

// A row keeps a place in the zoo's list, not a pointer, so the animal is looked up anew on each
// use and is null once the place is empty or out of range. Callers must expect that.
UnitAnimal* row_animal(const AnimalRow& row) {
  Zoo* zoo = zoo_view.current_zoo();
  return zoo && row.position >= 1 && row.position <= zoo->animal_count() ? zoo->animal(row.position) : nullptr;
}

}  // namespace

// The icon goes to the row, the number to the message in select_row. A kind without an entry gives
// the bare underscore and 0, which select_row takes as no text.
AnimalPanel::InsideKind AnimalPanel::inside_kind(std::int16_t item_kind) {
  switch (item_kind) {
    case 85:
      return {"containP", 97};
    case 90:
      return {"theaterP", 96};
    case 124:
    case 125:
      return {"treeS", 99};
    case 126:
    case 127:
      return {"IceCave", 98};
    case 128:
    case 129:
      return {"RockCave", 100};
    case 130:
    case 131:
      return {"ConcretS", 101};
    case 132:
    case 133:
      return {"WoodS", 102};
    case 167:
      return {"CureTent", 103};
    default:
      return {"_", 0};
  }
}

// Builds an icon name from the model name: an underscore in front, a cut to eight characters, then
// a sex letter for some subspecies. For TigerBaby the result is _TigerBa; with subspecies 10 it is
// cut once more to make room for the letter, and a male gets _TigerBM. A baby whose name was not
// cut loses its last letter instead, so LionB gives _Lion.
std::string AnimalPanel::model_icon_name(const char* model_name, char age_group, std::int16_t subspecies, char sex) {
  std::string icon = std::string("_") + (model_name ? model_name : "");
  // Tested on the full name, because after the cut only _EPengui would be left.
  if (strcasecmp(icon.c_str(), "_EPenguinBaby") == 0) return "_Emperor";
  if (icon.size() > ICON_CUT)
    icon.resize(ICON_CUT);
  else if (age_group == 'B' && icon.size() > 1)
    icon.pop_back();
  const bool baby = age_group == 'B';
  if (subspecies == SUBSPECIES_SEXED_ICONS) {
    if (icon.size() > 7) icon.resize(7);
    icon += sex == 'M' ? 'M' : 'F';
  } else if (subspecies == SUBSPECIES_FEMALE_BABY_ICON && baby && sex == 'F') {
    icon += 'F';
  } else if (subspecies == SUBSPECIES_BABY_ICONS && baby) {
    if (sex == 'M') icon += 'M';
    if (sex == 'F') icon += 'F';
  }
  return icon;
}

std::string AnimalPanel::row_icon_name(UnitAnimal& animal) {
  if (Item* item = holding_item(animal)) return inside_kind(item->item_type().kind).icon;
  if (animal.model_id < 1 || animal.model_id > model_species_res.count()) return "_";
  const ModelSpeciesRecord& r = model_species_res.record(animal.model_id);
  return model_icon_name(r.model_name, r.age_group, animal.subspecies(), animal.sex());
}

// Returns negative, zero or positive in the manner of strcmp. Rows whose animal is gone sort first
// and equal each other, which keeps the order consistent for std::sort. Ties on a key are settled
// by name.
int AnimalPanel::compare_animal_rows(const AnimalRow& a, const AnimalRow& b, std::int16_t key) {
  UnitAnimal* x = row_animal(a);
  UnitAnimal* y = row_animal(b);
  if (!x || !y) return (x ? 1 : 0) - (y ? 1 : 0);
  const auto by_name = [&] {
    std::string nx = x->display_name();  // one shared buffer: copy the first
    return strcasecmp(nx.c_str(), y->display_name());
  };
  int order = 0;
  switch (key) {
    case SORT_BY_SUBSPECIES:
      order = x->subspecies() - y->subspecies();
      break;
    case SORT_BY_SEX:
      // The operands are swapped to put males first: for M against F the result is 70 - 77 = -7.
      order = sex_of(*y) - sex_of(*x);
      break;
    case SORT_BY_PLACE:
      order = a.position - b.position;
      break;
    default:
      return by_name();
  }
  return order != 0 ? order : by_name();
}

// The row objects are all replaced, so a reference to a row must not be used after this call.
void AnimalPanel::rebuild_list() {
  list_rows.clear();
  Zoo* zoo = current_zoo();
  if (!zoo) {
    list_bar.set_range(0, 0, 0);
    return;
  }
  for (std::int32_t p = 1; p <= zoo->animal_count(); ++p) {
    // Empty places get no row, so a row's position can differ from its index; the position is what
    // leads back to the animal.
    if (!zoo->animal(p)) continue;
    auto row = std::make_unique<AnimalRow>();
    row->position = static_cast<std::int16_t>(p);
    const bool odd = list_rows.size() % 2 == 0;
    row->button.create(static_cast<std::int16_t>(x1 + LIST_X), static_cast<std::int16_t>(y1 + LIST_Y),
                       &layout_animalin, odd ? "alistDa" : "alistLi", "alistD", "alistO", nullptr, 1, 0, 0, 1, 1);
    list_rows.push_back(std::move(row));
  }
  const std::int16_t key = sort_key;
  // Sorting moves the rows along with the stripe each was created with, so restripe has to follow.
  std::sort(list_rows.begin(), list_rows.end(),
            [key](const auto& a, const auto& b) { return compare_animal_rows(*a, *b, key) < 0; });
  restripe();
  const std::int32_t count = static_cast<std::int32_t>(list_rows.size());
  list_bar.set_range(0, list_bar_maximum(count, shown_rows()), 0);
}

// Stripes alternate from the top, whatever order the rows were made in.
void AnimalPanel::restripe() {
  for (std::size_t i = 0; i < list_rows.size(); ++i)
    list_rows[i]->button.set_state_picture(Button::UP, i % 2 == 0 ? "alistDa" : "alistLi", OPAQUE_WHITE_COLOUR, 0, 0,
                                           0);
}

// Drawing also prepares the input: it moves the rows to their scrolled places and disables the
// ones outside the window, so clicks in list_view_input land where the rows are seen.
void AnimalPanel::draw_list_view() {
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_animal.text_24());
  view_2d.draw_frame(x1 + 31, y1 + 67, x1 + 156, y1 + 90, "AdTitle", layout_animalin);
  font_verdana10_bold_outline.draw_text(x1 + 34, y1 + 68, t_animal.text_157(), ANIMAL_PANEL_LIST_LABEL);
  view_2d.draw_frame(x1 + 32, y1 + 84, x1 + 206, y1 + 102, "TextBg", layout_animalin);
  font_verdana_10.draw_text_centred(x1 + KEY_X1, y1 + KEY_Y1, x1 + KEY_X2, y1 + KEY_Y2, sort_name(sort_key));
  help_text.hover_topic(x1 + KEY_X1, y1 + KEY_Y1, x1 + KEY_X2, y1 + KEY_Y2, "ASortBar");
  previous_sort.draw();
  next_sort.draw();
  const std::int32_t first = list_bar.value, rows = shown_rows();
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(list_rows.size()); ++i) {
    AnimalRow& row = *list_rows[static_cast<std::size_t>(i)];
    const std::int32_t ry = y1 + LIST_Y + ROW_HEIGHT * (i - first);
    row.button.move(static_cast<std::int16_t>(x1 + LIST_X), static_cast<std::int16_t>(ry), -1, -1, false);
    // Numbered from 1: with first at 3, row 3 gets 1 and is the top line, while row 2 gets 0 and
    // is hidden.
    const std::int32_t shown = i - first + 1;
    UnitAnimal* animal = row_animal(row);
    if (shown < 1 || shown > rows || !animal) {
      row.button.enabled = 0;
      row.button.drawn = 0;
      continue;
    }
    row.button.enabled = 1;
    row.button.draw();
    const std::int32_t rx = row.button.x1;
    view_2d.draw_part(x1 + 62, ry + 17, animal->sex() == 'M' ? "MaleS" : "FemaleS", layout_animalin);
    font_verdana_10.draw_text(x1 + 62, ry + 3, animal->display_name(), OPAQUE_WHITE_COLOUR, x1 + 188);
    view_2d.draw_part(rx + 7, ry + 8, row_icon_name(*animal).c_str(), layout_animalin);
    if (!holding_item(*animal)) {
      view_2d.draw_part(x1 + 133, ry + 19, "AHappy", layout_animalin);
      view_2d.draw_part(x1 + 150, ry + 21, "PowerBgS", layout_animalin);
      // Happiness is clamped to 0 to 100 and scaled to 35 pixels: 50 gives 17.5, cut to 17, drawn
      // as columns 0 to 16. A value of 2 gives 0, and the bar is left out, as its last column
      // would be -1.
      const float share = std::clamp(animal->happiness() / 100.0f, 0.0f, 1.0f);
      const auto w = static_cast<std::int32_t>(share * HAPPY_WIDTH);
      if (w > 0)
        view_2d.draw_part(x1 + 151, ry + 22, "PowerS", layout_animalin, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0, w - 1,
                          HAPPY_HEIGHT - 1);
    }
    // The adult text is the default; it also stands when the subspecies record is missing. The old
    // text needs an age strictly above old_age.
    const char* age = t_animal.text_80();
    if (!animal->is_adult) {
      age = t_animal.text_79();
    } else if (const Subspecies* s = animal->subspecies_record(); s && animal->age_in_years() > s->old_age()) {
      age = t_animal.text_81();
    }
    font_verdana_10.draw_text(x1 + 94, ry + 17, age);
  }
  list_bar.draw();
  // The open menu is drawn last so that it covers the rows.
  if (!sort_menu_open) return;
  view_2d.draw_frame(x1 + MENU_X1, y1 + MENU_Y1, x1 + MENU_X2, y1 + MENU_Y2, "screen", layout_common);
  std::int32_t e = 0;
  for (std::int16_t key = 0; key < 4; ++key) {
    // The current key is left out and the other three close up. list_view_input turns a line back
    // into a key by the same rule, so the two must change together.
    if (key == sort_key) continue;
    const std::int32_t ey1 = y1 + ENTRY_Y + ENTRY_STEP * e, ey2 = ey1 + ENTRY_STEP;
    const bool over = input.mouse_in_rect(x1 + MENU_X1, ey1, x1 + MENU_X2, ey2 - 1);
    if (over) view_2d.draw_rect(x1 + MENU_X1, ey1, x1 + MENU_X2, ey2, MENU_FILL);
    font_verdana_10_bold.draw_text_centred(x1 + MENU_X1, ey1, x1 + MENU_X2, ey2, sort_name(key),
                                           over ? BLACK : ANIMAL_PANEL_LIST_LABEL);
    ++e;
  }
}

bool AnimalPanel::list_view_input() {
  if (view != ANIMAL_LIST_VIEW) return false;
  if (next_sort.process_input()) {
    sort_key = static_cast<std::int16_t>(sort_key >= 3 ? 0 : sort_key + 1);
    rebuild_list();
    return true;
  }
  if (previous_sort.process_input()) {
    sort_key = static_cast<std::int16_t>(sort_key <= 0 ? 3 : sort_key - 1);
    rebuild_list();
    return true;
  }
  const bool press = input.pressed(1) != 0;
  if (!sort_menu_open && press && input.pressed_in(x1 + KEY_X1 + 1, y1 + KEY_Y1 + 1, x1 + KEY_X2 - 1, y1 + KEY_Y2 - 1, 1)) {
    sort_menu_open = 1;
    return true;
  }
  // A press outside the open menu closes it and is used up, so it does not also select the row
  // underneath.
  if (sort_menu_open && press && !input.pressed_in(x1 + MENU_X1, y1 + MENU_Y1, x1 + MENU_X2, y1 + MENU_Y2, 1)) {
    sort_menu_open = 0;
    return true;
  }
  if (sort_menu_open && press) {
    for (std::int16_t e = 0; e < 3; ++e) {
      const std::int32_t ey1 = y1 + ENTRY_Y + ENTRY_STEP * e;
      if (!input.pressed_in(x1 + MENU_X1, ey1, x1 + MENU_X2, ey1 + ENTRY_STEP - 1, 1)) continue;
      sort_key = static_cast<std::int16_t>(e < sort_key ? e : e + 1);
      rebuild_list();
      sort_menu_open = 0;
      return true;
    }
  }
  const std::int32_t first = list_bar.value, rows = shown_rows();
  for (std::int32_t i = first; i < static_cast<std::int32_t>(list_rows.size()) && i - first < rows; ++i) {
    if (i < 0) continue;
    AnimalRow& row = *list_rows[static_cast<std::size_t>(i)];
    if (!row.button.process_input()) continue;
    select_row(row);
    return true;
  }
  return list_bar.process_input() != 0;
}

// An animal inside an item is not opened. The box names the item instead, and the item's id is
// kept so that on_inside_item_answer can show it in the zoo.
void AnimalPanel::select_row(const AnimalRow& row) {
  UnitAnimal* animal = row_animal(row);
  if (!animal) return;
  if (Item* item = holding_item(*animal)) {
    inside_item = static_cast<std::int16_t>(item->item_id);
    const InsideKind kind = inside_kind(item->item_type().kind);
    std::string message = kind.text != 0 ? t_animal.text(kind.text) : "";
    message += '\n';
    message += t_animal.text_156();
    popup_box.open(&font_verdana_10_bold, message.c_str(), &AnimalPanel::on_inside_item_answer, TWO_CAPTIONED_BUTTONS,
                   0, 0, OPAQUE_WHITE_COLOUR);
    return;
  }
  // step_animal goes on from this place, so it is set along with the id.
  list_position = row.position;
  current_animal = static_cast<std::int16_t>(animal->id);
  view = ANIMAL_VIEW;
  if (tutorial_state.running_tutorial() == ANIMAL_PANEL_LIST_TUTORIAL_PAGES && tutorial_state.step() == 0)
    page = 0;
  // Undoes the disabling done on entering the list from the animal view.
  for (Button* b : {&list_button, &previous_animal, &next_animal}) b->enabled = 1;
  // The view and the animal must be set before this, as refresh_preview returns early without
  // them.
  refresh_preview();
}

void AnimalPanel::on_inside_item_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  // The item may have gone while the box was open, hence the second lookup.
  Item* item = animal_panel.inside_item != 0 ? item_array.get(animal_panel.inside_item) : nullptr;
  if (item) zoo_view.look_at_item(*item, true, false);
}
