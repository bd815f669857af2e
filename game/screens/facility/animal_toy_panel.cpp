/*
 * Lets the player mark which animals are sold as stuffed toys and carries the marks to the shops.
 * Opening copies the current zoo's animals into entries; clicks change only those copies until
 * apply compares each with the shop the goods list shows. Drawing and input depend on each other:
 * draw_list gives each button set the number of the entry it shows, and click_rows reads that
 * number back, so a click acts on what was last drawn. The selected entry number drives both the
 * 3D preview and the reputation bars. Entries hold ids and stamps rather than pointers, so each
 * use looks the animal up again through animal_of.
 */
#include "game/screens/facility/animal_toy_panel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/smo_model.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/objects/game_object.h"
#include "game/objects/item_shop.h"
#include "game/screens/facility/goods_panel.h"
#include "game/screens/kit/animal_preview.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color WHITE{255, 255, 255, 255}, LABEL{232, 216, 78, 255};

// Pictures, place and behaviour of one button. x and y count from the window's top left corner,
// and a null tooltip switches the tooltip off in create_widgets.
struct ToyButtonSpec {
  const char *up, *down, *over, *off;
  std::int16_t x, y;
  bool toggle;
  const char* tooltip;
};

// In ButtonId order; close comes from COMMONIN, the others from ANIMSHOW.
constexpr ToyButtonSpec TOY_BUTTONS[AnimalToyPanel::BUTTON_COUNT] = {
    {"CloseU", "CloseD", "CloseO", "CloseDi", 552, 3, false, nullptr},
    {"assA_U", "assA_D", "assA_O", "assA_Di", 35, 363, true, "GlAssg"},
    {"BnTicAU", "BnTicAD", "BnTicAO", "BnTicADi", 222, 363, false, "GlTick"},
    {"bnCanU", "bnCanD", "bnCanO", "bnCanDi", 274, 363, false, "GlunTick"},
    {"Ok_U", "Ok_D", "Ok_O", "Ok_Di", 326, 363, false, "GlApply"}};

// Offsets from the window's corner. Eleven rows of 20 pixels from 125 end at 344, level with the
// bottom of the list's scroll bar. The marks start at 312, inside the row's span of 41 to 328,
// which is why click_rows asks them before the row.
constexpr std::int16_t ROW_X = 41, ROW_Y = 125, ROW_STEP = 20, ROW_W = 288, ROW_H = 20, MARK_X = 312,
                       MARK_Y = 129;
// The preview's rectangle in the window; draw_derived frames the same four numbers, so both must
// change together.
constexpr std::int16_t VIEW_X1 = 366, VIEW_Y1 = 71, VIEW_X2 = 536, VIEW_Y2 = 174;
// The camera before an animal is chosen; rebuild_preview then replaces both values.
constexpr float START_HEADING = 23.0f, START_DISTANCE = 160.0f;
constexpr float PREVIEW_HEADING = -2.0943952f;  // -120 degrees
// A factor on the camera distance, not a height in itself: the focus rises as the camera moves
// back.
constexpr float FOCUS_HEIGHT = ANIMAL_LOOK_HEIGHT;
constexpr std::int32_t ACTION_PREVIEW = 1;
// Indexed by item - 1, in the same order as the values in draw_reputation and the cases of
// reputation_label.
constexpr const char* REPUTATION_TOPICS[AnimalToyPanel::REPUTATION_ITEMS] = {"ORepu", "ARepu", "SRepu",
                                                                             "TRepu", "AnRepu"};

// Can be null, so callers test it before use.
Group* player_group() { return group_array.get(1); }

// Compares byte by byte. The casts matter because tolower is undefined for negative values, which
// a plain char above 127 may give.
bool name_before(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// The label of reputation item 1 to 5 (each call may reuse the table's buffer).
std::string reputation_label(int item) {
  // Item 5 takes the default branch, so a sixth item would silently show the fifth's label.
  switch (item) {
    case 1:
      return t_good.text_11();
    case 2:
      return t_good.text_12();
    case 3:
      return t_good.text_13();
    case 4:
      return t_good.text_14();
    default:
      return t_report.text_173();
  }
}

// Narrows the 32-bit sums of window corner and offset to the 16-bit coordinates that move takes.
void place(Button& b, std::int32_t x, std::int32_t y) {
  b.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, -1, false);
}

void place(VScrollBar& bar, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  bar.move(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
           static_cast<std::int16_t>(y2));
}

}  // namespace

// ---- the toys in the shops ----

void AnimalToyPanel::add_toy_sales(UnitAnimal& animal) {
  // The flag on the animal and the entries in the shops belong together: remove_toy_sales undoes
  // both. An animal without a zoo gets only the flag.
  animal.offered_at_stalls = 1;
  if (Zoo* zoo = animal.zoo()) ItemShop::add_stuffed_toy(*zoo, animal.id);
}

// An id below 1, a free slot or a unit that is no animal is ignored.
void AnimalToyPanel::add_toy_sales(std::int16_t unit_id) {
  Unit* unit = unit_id > 0 && !unit_array.is_free(unit_id) ? unit_array.get(unit_id) : nullptr;
  if (UnitAnimal* animal = unit ? unit->as_animal() : nullptr) add_toy_sales(*animal);
}

// The shop entries go even when the unit is already gone, so this also serves an id whose animal
// has left; only the flag needs a living animal.
void AnimalToyPanel::remove_toy_sales(std::int16_t unit_id) {
  Unit* unit = unit_id > 0 && !unit_array.is_free(unit_id) ? unit_array.get(unit_id) : nullptr;
  if (UnitAnimal* animal = unit ? unit->as_animal() : nullptr) animal->offered_at_stalls = 0;
  ItemShop::remove_stuffed_toys(unit_id);
}

// Asks whether the shop has an entry for this animal with goods number 0, not whether that entry
// is ticked for sale. A toy unticked in the goods list therefore still counts as sold here.
bool AnimalToyPanel::is_sold(std::int16_t unit_id) {
  const ItemShop* shop = goods_panel.shop();
  return shop && shop->find_sale(unit_id, 0) != 0;
}

// The slot alone is not enough, since a later animal can take it: if slot 7 was listed with stamp
// 500 and now holds an animal created at 900, the stamps differ and the result is null.
UnitAnimal* AnimalToyPanel::animal_of(const AnimalToyEntry& e) {
  Unit* unit = e.unit > 0 && !unit_array.is_free(e.unit) ? unit_array.get(e.unit) : nullptr;
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  return animal && animal->created_clock == e.stamp ? animal : nullptr;
}

// A gone animal counts as an empty name and so sorts to the front. Equal names give false both
// ways, as std::sort requires, and their order among each other is not fixed.
bool AnimalToyPanel::compare_names(const AnimalToyEntry& a, const AnimalToyEntry& b) {
  UnitAnimal *first = animal_of(a), *second = animal_of(b);
  const std::string left = first ? first->display_name() : "";  // the name may share a buffer
  return name_before(left, second ? second->display_name() : "");
}

// Takes 1 to the number of entries; 0, the value for no selection or a blank row, gives null. The
// pointer is good only until the list is rebuilt or cleared.
AnimalToyEntry* AnimalToyPanel::entry(int n) {
  return n >= 1 && n <= static_cast<int>(entries.size()) ? &entries[static_cast<std::size_t>(n - 1)]
                                                         : nullptr;
}

// Marks start from what the shown shop sells, so a rebuild drops marks not yet applied. The
// selection is reset too, because the sort may give the old number to another animal.
void AnimalToyPanel::rebuild_list() {
  entries.clear();
  if (Zoo* zoo = zoo_view.current_zoo())
    for (std::int32_t i = 1; i <= zoo->animal_count(); ++i)
      if (UnitAnimal* animal = zoo->animal(i))
        entries.push_back(
            {animal->id, animal->created_clock, static_cast<std::uint8_t>(is_sold(animal->id))});
  std::sort(entries.begin(), entries.end(), compare_names);
  list_bar.set_range(1, static_cast<std::int32_t>(entries.size()), 1);
  needs_rebuild = 0;
  selected = 0;
}

// Compares counts only. When one animal leaves and another comes in between, the count stays the
// same and the list is kept; animal_of then gives null for the one that left.
bool AnimalToyPanel::list_outdated() const {
  const Zoo* zoo = zoo_view.current_zoo();
  return needs_rebuild || static_cast<std::int32_t>(entries.size()) != (zoo ? zoo->animal_count() : 0);
}

// From the last entry to the first; an animal gone since the list was made
// is passed over, so a newcomer in its slot is not touched.
void AnimalToyPanel::apply() {
  // Marks equal to the shown shop's state are skipped, so an unchanged row touches no shop at all.
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    UnitAnimal* animal = animal_of(*e);
    if (!animal || (e->sold != 0) == is_sold(animal->id)) continue;
    if (e->sold)
      add_toy_sales(*animal);
    else
      remove_toy_sales(animal->id);
  }
}

// ---- start-up and release ----

int AnimalToyPanel::init_derived() {
  // Comes before create_widgets, which places everything from x1 and y1. On a screen of 1024 by
  // 768 the corner is (1024 - 579) / 2 = 222 and (768 - 420) / 2 = 174.
  set_home_rect(*this, static_cast<std::int16_t>((screen_layout.width() - WIDTH) / 2),
                static_cast<std::int16_t>((screen_layout.height() - HEIGHT) / 2), WIDTH, HEIGHT);
  slide_mode = 0;
  layout = &layout_animshow;
  create_widgets();
  entries.clear();
  selected = 0;
  needs_rebuild = 0;
  // The view takes screen coordinates, hence the window's corner is added to the offsets.
  preview.create_view(x1 + VIEW_X1, y1 + VIEW_Y1, x1 + VIEW_X2, y1 + VIEW_Y2, START_DISTANCE);
  CameraState camera;
  camera.heading = START_HEADING;
  camera.distance = START_DISTANCE;
  preview.set_camera(camera);
  return 1;
}

// Creates every button and both scroll bars. The rows and marks get provisional places only, since
// draw_list moves them on each draw.
void AnimalToyPanel::create_widgets() {
  // TOY_BUTTONS is read by ButtonId, so the table and the enum must keep the same order.
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    const ToyButtonSpec& s = TOY_BUTTONS[i];
    buttons[i].create(static_cast<std::int16_t>(x1 + s.x), static_cast<std::int16_t>(y1 + s.y),
                      i == CLOSE ? &layout_common : &layout_animshow, s.up, s.down, s.over, s.off,
                      s.toggle ? 0 : 1, 0, 0, 1, 1);
    if (s.tooltip)
      buttons[i].set_tooltip(s.tooltip);
    else
      buttons[i].tooltip_kind = 0;
  }
  // There is one set more than there are screen rows, so that draw_list can shift by one set. The
  // stripe picture is fixed here by the set's index and never changes later.
  for (int j = 0; j < ROW_SETS; ++j) {
    const char* stripe = j % 2 == 0 ? "ListDG" : "ListLG";
    rows[j].create(static_cast<std::int16_t>(x1 + ROW_X),
                   static_cast<std::int16_t>(y1 + ROW_Y + ROW_STEP * j), &layout_common, stripe, "ListD",
                   "ListO", stripe, 0, 0, 0, 1, 1, 1, ROW_W, ROW_H);
    rows[j].tooltip_kind = 0;
    // Tick and cross lie on the same spot; draw_list makes at most one of them visible.
    for (Button* mark : {&ticks[j], &crosses[j]}) {
      const char* picture = mark == &ticks[j] ? "SaCbTicS" : "SaCbCanS";
      mark->create(static_cast<std::int16_t>(x1 + MARK_X),
                   static_cast<std::int16_t>(y1 + MARK_Y + ROW_STEP * j), &layout_animshow, picture, picture,
                   picture, nullptr, 1, 0, 0, 1, 1);
      mark->tooltip_kind = 0;
    }
  }
  // Created with an empty rectangle; place below gives the bar its real one.
  list_bar.create_list(0, 0, 0, 0, SCREEN_ROWS, draw_list_scrollbar, 0, 1, 1);
  list_bar.layout = &layout_common;
  list_bar.enable_wheel(1);
  list_bar.set_range(1, 1, 1);
  place(list_bar, x1 + 335, y1 + 125, x1 + 344, y1 + 344);
  // The wheel works over the whole list frame that draw_frame draws, not just over the narrow bar.
  list_bar.set_bounds(static_cast<std::int16_t>(x1 + 35), static_cast<std::int16_t>(y1 + 113),
                      static_cast<std::int16_t>(x1 + 351), static_cast<std::int16_t>(y1 + 353));
  reputation_bar.create_list(0, 0, 0, 0, REPUTATION_ROWS, draw_list_scrollbar, 0, 1, 1);
  reputation_bar.layout = &layout_common;
  reputation_bar.enable_wheel(1);
  reputation_bar.set_range(1, REPUTATION_ITEMS, 4);  // the bar holds it to 2: the parts first
  place(reputation_bar, x1 + 532, y1 + 200, x1 + 542, y1 + 344);
  // Same corners as the reputation frame in draw_derived.
  reputation_bar.set_bounds(static_cast<std::int16_t>(x1 + 356), static_cast<std::int16_t>(y1 + 192),
                            static_cast<std::int16_t>(x1 + 547), static_cast<std::int16_t>(y1 + 353));
}

// The models go before the view they stand in. The texture pointer is cleared so that draw_derived
// loads it again after a new start.
int AnimalToyPanel::deinit_derived() {
  preview.clear_models();
  preview.release_model();
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  preview.release_view();
  for (Button& b : buttons) b.release();
  for (int j = 0; j < ROW_SETS; ++j) {
    rows[j].release();
    ticks[j].release();
    crosses[j].release();
  }
  list_bar.release();
  reputation_bar.release();
  entries.clear();
  return 1;
}

// ---- opening and closing ----

void AnimalToyPanel::open() {
  // The order counts: the preview is torn down while the window is closed, then rebuild_list
  // resets the selection, and the rows lose their pressed look to match.
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
  rebuild_preview();  // still closed: an old preview goes
  rebuild_list();
  for (Button& row : rows) row.clear_pressed();
  const Group* group = player_group();
  // The toggle shows the group's present setting; without a group it stays up.
  buttons[AUTO_TOYS].set_pressed(group && group->auto_toys);
  Panel::show();
}

// Entries are emptied, so whoever needs the marks must call apply first. Rebuilding the goods list
// brings added or removed toys into its rows, but also resets its ticks to the shop's own flags.
void AnimalToyPanel::hide() {
  entries.clear();
  goods_panel.rebuild_list();
  preview.clear_models();
  Panel::hide();
}

// ---- input ----

int AnimalToyPanel::process_input_derived(bool handled) {
  // The first widget that reacts ends the pass, so one click never does two things.
  if (!is_open() || handled) return 0;
  for (int i = 0; i < BUTTON_COUNT; ++i)
    if (buttons[i].process_input() > 0) return act_on(static_cast<ButtonId>(i)) ? 1 : 0;
  if (reputation_bar.process_input() != 0 || list_bar.process_input() != 0) return 1;
  return click_rows() ? 1 : 0;
}

// Returns true for every button, so a press always counts as handled.
bool AnimalToyPanel::act_on(ButtonId id) {
  switch (id) {
    case CLOSE:
      hide();
      break;
    case AUTO_TOYS:
      // Takes effect at once and is not undone by closing, unlike the marks, which wait for OK.
      if (Group* group = player_group()) group->set_auto_toys(buttons[AUTO_TOYS].pressed != 0);
      break;
    case TICK_ALL:
    case UNTICK_ALL:
      // Changes the marks of all entries, including those scrolled out of sight.
      for (AnimalToyEntry& e : entries) e.sold = id == TICK_ALL ? 1 : 0;
      break;
    case OK:
      // Must come before hide, which empties the entries.
      apply();
      hide();
      break;
    default:
      break;
  }
  return true;
}

// Relies on the ids from the last draw_list. A blank row has id 0, for which entry gives null, so
// the click is consumed without changing a mark.
bool AnimalToyPanel::click_rows() {
  for (int j = 0; j < ROW_SETS; ++j) {
    AnimalToyEntry* e = entry(rows[j].id);
    // The tick is shown while the toy is sold, so clicking it takes the mark away; the cross below
    // does the reverse.
    if (ticks[j].visible && ticks[j].process_input() > 0) {
      if (e) e->sold = 0;
      return true;
    }
    if (crosses[j].visible && crosses[j].process_input() > 0) {
      if (e) e->sold = 1;
      return true;
    }
    if (rows[j].visible && rows[j].process_input() > 0) {
      // Only the clicked row stays pressed. draw_list sets this again from selected, as the sets
      // change rows while scrolling.
      for (int k = 0; k < ROW_SETS; ++k) rows[k].set_pressed(k == j);
      selected = static_cast<std::int16_t>(rows[j].id);
      rebuild_preview();
      return true;
    }
  }
  return false;
}

// ---- the preview ----

void AnimalToyPanel::rebuild_preview() {
  // The old model always goes first, so every early return below leaves an empty preview.
  preview.clear_models();
  preview.release_model();
  const AnimalToyEntry* e = entry(selected);
  UnitAnimal* animal = e ? animal_of(*e) : nullptr;
  // Model ids count from 1 to count, and the range is checked before the record is fetched. A
  // closed window gets no model, which open uses to clear the preview.
  if (!is_open() || !animal || animal->model_id < 1 || animal->model_id > model_species_res.count()) return;
  const ModelSpeciesRecord& record = model_species_res.record(animal->model_id);
  Model* model = record.model();
  CameraState camera;
  camera.heading = PREVIEW_HEADING;
  camera.pitch = 0.0f;
  // The model table's own preview distance is the adoption screen's: the fitted one serves.
  const float d = fitted_animal_distance(record, model, camera.pitch);
  camera.distance = d;
  // The look-at point follows the fitted distance: doubling d doubles its height too.
  camera.focus.z = FOCUS_HEIGHT * d;
  preview.set_camera(camera);
  if (!model) return;
  GameObject* object = preview.add_model(model, record.model_number);
  if (!object || !object->actor) return;
  Actor& actor = *object->actor;
  Vector at{0.0f, 0.0f, 0.0f};
  // The record's point is taken through the actor's own transform and the result becomes its
  // position, so this must follow add_model, which supplies the actor.
  ZooView::transform_offset(*actor.get_transform(), Vector{record.point_x, record.point_y, record.point_z},
                            at);
  actor.set_position_vector(at);
  // The skin belongs to this animal rather than to its species record, so two of a kind can look
  // different.
  if (Plane* plane = actor.plane) animal->apply_skin(*plane);
  const int entry_number = record.model_number;
  // A static model has nothing to play. The number is also checked before it indexes model_res.
  if (model->is_static() || entry_number < 1 || entry_number > model_res.count()) return;
  AnimationEntry* action =
      animation_res.find_entry(model_res[entry_number].animation_group, ACTION_PREVIEW, 0);
  if (AnimationSet* set = action ? action->animation() : nullptr)
    actor.play_action(set, action->anim_name, 0, true, true, static_cast<float>(action->blend_time));
}

void AnimalToyPanel::render_preview() { preview.render(is_open(), slide_state != 0, false); }

// ---- drawing ----

std::int32_t AnimalToyPanel::bar_right(std::int32_t left, float value) {
  // Values outside 0 to 100 are held to that range. At 100 the edge is left + 67, at 50 it is left
  // - 2 + 34 = left + 32, and at 0 it is left - 2, which draw_reputation takes as no bar.
  const float v = std::clamp(value / 100.0f, 0.0f, 1.0f);
  return left - 2 + static_cast<std::int32_t>(static_cast<float>(BAR_FULL) * v);
}

// Draws back to front: frame, list, reputation and buttons go into the 2D batch, and the preview
// comes last on top.
int AnimalToyPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("animshow", TextureManager::LOAD_2D);
  // Runs before draw_list so that the rows never show a list of the wrong length. Marks and
  // selection are lost when this happens.
  if (list_outdated()) rebuild_list();
  draw_frame();
  draw_list();
  const InterfaceLayout& common = layout_common;
  view_2d.draw_frame(x1 + 356, y1 + 62, x1 + 547, y1 + 185, "PreBg", common);
  view_2d.draw_frame(x1 + 366, y1 + 71, x1 + 536, y1 + 174, "InBg", common);
  view_2d.draw_part(x1 + 369, y1 + 73, "sABg", layout_animshow);
  view_2d.draw_frame(x1 + 356, y1 + 192, x1 + 547, y1 + 353, "PreBg", common);
  draw_reputation();
  view_2d.draw_frame(x1 + 28, y1 + 360, x1 + 553, y1 + 397, "SaBgBot", layout_animshow);
  for (Button& b : buttons) b.draw();
  // The preview over the window: what is drawn so far goes first.
  if (view_2d.can_render())
    view_2d.render();
  else
    view_2d.clear_batch();
  render_preview();
  return 1;
}

void AnimalToyPanel::draw_frame() {
  const InterfaceLayout& l = layout_animshow;
  const std::int32_t H = height;
  view_2d.draw_part(x1, y1, "Fm0", l);
  // Runs up to 381, the pixel before the next part at 382; the part at 419 likewise ends at 543
  // before the one at 544. Moving a part means changing its neighbour's end.
  view_2d.draw_part(x1 + 43, y1, "Fm1", l, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 381, y1 + H - 1);
  view_2d.draw_part(x1 + 382, y1, "Fm2", l);
  view_2d.draw_part(x1 + 419, y1, "Fm3", l, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 543, y1 + H - 1);
  view_2d.draw_part(x1 + 544, y1, "Fm4", l);
  view_2d.draw_part(x1 + 22, y1 + 35, "leaf", l);
  font_verdana12_bold_outline.draw_text(x1 + 23, y1 + 8, t_good.text_9(), WHITE);
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 40, y1 + 62, x1 + 356, y1 + 102, t_good.text_10(), LABEL,
                                                0, 1);
  view_2d.draw_line(x1 + 40, y1 + 101, x1 + 347, y1 + 101, WHITE, WHITE);
  view_2d.draw_frame(x1 + 35, y1 + 113, x1 + 351, y1 + 353, "PreBg", layout_common);
}

// Entry e always takes button set e - first + s, so a row keeps its stripe
// while the list scrolls; the set left over is the spare one.
void AnimalToyPanel::draw_list() {
  // Held to at least 1, which keeps the index e - 1 below from going negative.
  const int first = std::max(list_bar.value, 1);
  const int s = first % 2 == 1 ? 0 : 1;
  const int last = std::min(list_bar.maximum, static_cast<int>(entries.size()));
  for (int i = 0; i < SCREEN_ROWS; ++i) {
    const int e = first + i, j = s + i;
    Button &row = rows[j], &tick = ticks[j], &cross = crosses[j];
    // A set changes lines as the list scrolls, so its three buttons are placed anew on each draw.
    place(row, x1 + ROW_X, y1 + ROW_Y + ROW_STEP * i);
    place(tick, x1 + MARK_X, y1 + MARK_Y + ROW_STEP * i);
    place(cross, x1 + MARK_X, y1 + MARK_Y + ROW_STEP * i);
    UnitAnimal* animal = nullptr;
    if (!entries.empty() && e <= last) {
      const AnimalToyEntry& entry_e = entries[static_cast<std::size_t>(e - 1)];
      animal = animal_of(entry_e);
      row.enabled = 1;
      // The id ties the set to its entry for click_rows.
      row.set_id(e);
      row.set_pressed(e == selected);
      // Exactly one of the two marks is visible and enabled for a filled row, none for a blank
      // one.
      tick.visible = tick.enabled = entry_e.sold ? 1 : 0;
      cross.visible = cross.enabled = entry_e.sold ? 0 : 1;
    } else {
      // A blank row is still drawn, so the stripes fill the frame when the list is short.
      row.enabled = 0;
      row.set_id(0);
      tick.visible = tick.enabled = cross.visible = cross.enabled = 0;
    }
    row.visible = 1;
    row.draw();
    // Goes under the marks, so it is drawn before them. The tick's place is used even when the
    // tick is hidden, because it was moved above in any case.
    view_2d.draw_part(tick.x1, tick.y1, i % 2 ? "cbox_sLG" : "cbox_sDG", layout_animshow);
    if (row.enabled)
      font_verdana_10.draw_text(row.x1 + 3, row.y1 + 3, animal ? animal->display_name() : "", WHITE, row.x2);
    tick.draw();
    cross.draw();
  }
  // Set 0 is left over when s is 1, otherwise set 11. Its id and marks are cleared, or a leftover
  // from the previous draw could still take clicks.
  Button& spare = rows[s == 1 ? 0 : ROW_SETS - 1];
  spare.enabled = 0;
  spare.set_id(0);
  ticks[s == 1 ? 0 : ROW_SETS - 1].visible = crosses[s == 1 ? 0 : ROW_SETS - 1].visible = 0;
  list_bar.draw();
}

// Items 1 to 5: the overall reputation and its four parts; the bar shows four.
void AnimalToyPanel::draw_reputation() {
  // Stays all zero without a selected animal, so the rows appear with their labels but no bars.
  float values[REPUTATION_ITEMS] = {};
  const AnimalToyEntry* e = entry(selected);
  if (UnitAnimal* animal = e ? animal_of(*e) : nullptr) {
    values[0] = animal->reputation();
    values[1] = animal->advertising_reputation;
    values[2] = animal->sales_reputation;
    values[3] = animal->performance_reputation;
    values[4] = animal->seen_reputation;
  }
  const std::int32_t line = font_verdana_10_bold.text_height() * 2;
  for (int k = 0; k < REPUTATION_ROWS; ++k) {
    // With the bar at 1 the rows show items 1 to 4, at 2 they show items 2 to 5.
    const int item = reputation_bar.value + k;
    if (item < 1 || item > REPUTATION_ITEMS) continue;
    const std::int32_t y = y1 + 200 + 36 * k;
    // The stripe goes by the item, not by the row, so it moves along when scrolling.
    const char* plate = item == 1 ? "ORbar_T" : item % 2 == 0 ? "ORbar_DG" : "ORbar_LG";
    view_2d.draw_part(x1 + 362, y, plate, layout_animshow);
    help_text.hover_topic(x1 + 362, y, x1 + 516, y + line, REPUTATION_TOPICS[item - 1]);
    const std::string label = reputation_label(item);
    const float v = values[item - 1];
    // The overall figure has its bar further left and one pixel lower than the parts.
    const std::int32_t bar_x = item == 1 ? x1 + 374 : x1 + 447, bar_y = item == 1 ? y + 20 : y + 19;
    font_verdana_10_bold.draw_text(x1 + 372, y + 2, label.c_str(), item == 1 ? LABEL : WHITE, x1 + 524);
    const std::int32_t right = bar_right(bar_x, v);
    // A bar of under about 3 % has no pixel to show.
    if (right >= bar_x)
      view_2d.draw_part(bar_x, bar_y, "PwrBarM", layout_common, WHITE, 0, 0, 0, 0, 0, right - bar_x, 10);
    // The hover figure is cut, not rounded: 99.9 reads 99. The hover area spans the full bar
    // length, so it also answers over an empty bar.
    const std::string title = Util::format_int(static_cast<std::int32_t>(std::clamp(v, 0.0f, 100.0f)), 1);
    help_text.hover_text(bar_x, bar_y, bar_x + BAR_FULL, bar_y + 11, title.c_str(), "");
  }
  reputation_bar.draw();
}
