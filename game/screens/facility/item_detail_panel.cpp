/*
 * Runs the detail panel of one zoo item: a turning preview, its name, facts and description, and
 * the tools its kind offers. The item is held as an id in shown_item and looked up through
 * shown(), so a missing item leaves the panel empty. Each tick show_kind_buttons picks and enables
 * the tools; clicks go through act_on, and on to act_on_item_tool for tools that need the item.
 * Tools set a zoo_view mode, open a companion panel or remove track and bridges under one undo
 * command. Hiding the panel closes the companions and returns the view to select mode.
 */
#include "game/screens/facility/item_detail_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/economy_constants.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/facility/goods_panel.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "game/screens/kit/fence_pen.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/report/edu_center_panel.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

ItemDetailPanel item_detail_panel;

namespace {

constexpr std::int16_t KIND_TRAIN_STATION = 88, KIND_ANIMAL_THEATRE = 90, KIND_BOAT_RIDE = 91,
                       KIND_BRIDGE = 92;
constexpr std::int16_t KIND_SECURITY_STATION = 107, KIND_EDUCATION_CENTRE = 122, CLASS_SHOP = 31;
constexpr std::uint8_t SECURITY_COLOURING = 5;  // the land grid's coverage of security stations
constexpr std::uint16_t UNDO_TAG_REMOVE = 3;
constexpr std::int32_t WRITE_OFF_CATEGORY = 7;
constexpr std::uint8_t REMOVE_TRACK_ONLY = 2, MOVE_TRACK_ONLY = 4;
constexpr float TRACK_PIECE_LENGTH = 256.0f;  // world units of water track per route piece

constexpr Color ITEM_DETAIL_WHITE{255, 255, 255, 255}, BLACK{0, 0, 0, 255};
constexpr Color ITEM_DETAIL_LABEL{232, 216, 78, 255}, SEPARATOR{2, 39, 1, 255};

// The prefix is joined with U, D, O and Di to name the button's pictures, so "AddBri" gives
// "AddBriU" and so on; x and y are relative to the panel. The four entries with on_release false
// are the buttons whose pressed state is set from elsewhere in this code: the two ride lists,
// security and rename.
struct ItemDetailButtonSpec {
  const char* prefix;
  std::int16_t x, y;
  bool on_release;
  const char* tooltip;
  const char* disabled_tooltip;
};

// In ButtonId order.
constexpr ItemDetailButtonSpec ITEM_DETAIL_BUTTONS[ItemDetailPanel::BUTTON_COUNT] = {
    {"close", 233, 3, true, nullptr, nullptr},         {"AddBri", 29, 416, true, "ABridge", "ABridgeD"},
    {"DelBri", 61, 416, true, "DBridge", "DBridgeD"},  {"ReBri", 93, 416, true, "DABridge", "DABridgD"},
    {"AddBoa", 29, 446, true, "ABTrack", "ABTrackD"},  {"DelBoa", 61, 446, true, "DBTrack", "DBTrackD"},
    {"ReBoat", 93, 446, true, "DABTrack", "DABTracD"}, {"Blist", 185, 446, false, "BDetail", nullptr},
    {"AddTra", 28, 416, true, "APillar", "APillarD"},  {"DelTra", 59, 416, true, "DPillar", "DPillarD"},
    {"InTra", 90, 416, true, "IPillar", "IPillarD"},   {"AdjTra", 121, 416, true, "ADPillar", "ADPillaD"},
    {"ReTra", 152, 416, true, "DAPillar", "DAPillaD"}, {"TList", 185, 416, false, "TDetail", nullptr},
    {"AShow", 185, 416, true, "IDAnimSh", nullptr},    {"GDList", 185, 416, true, "IDGdLst", nullptr},
    {"Edu", 185, 416, true, "IDEduCen", nullptr},      {"secu", 28, 416, false, "IDSecSta", nullptr},
    {"rename", 202, 43, false, "IRename", nullptr},
};

// The track tools' disabled tooltips: while the ride runs, and without track.
struct TrackTip {
  ItemDetailPanel::ButtonId id;
  const char* running;
  const char* no_track;
};
// ADD_BOAT_TRACK is left out because it follows a rule of its own, the closed loop, in
// show_boat_buttons.
constexpr TrackTip BOAT_TIPS[] = {{ItemDetailPanel::DELETE_BOAT_TRACK, "DBTracD2", "DBTrackD"},
                                  {ItemDetailPanel::REMOVE_BOAT_TRACK, "DABTraD2", "DABTracD"}};
// ADD_TRACK is left out because it needs no track to start from; it keeps the disabled tooltip
// from the button table.
constexpr TrackTip TRAIN_TIPS[] = {{ItemDetailPanel::DELETE_TRACK, "DPillaD2", "DPillarD"},
                                   {ItemDetailPanel::INSERT_TRACK, "IPillaD2", "IPillarD"},
                                   {ItemDetailPanel::ADJUST_TRACK, "ADPillD2", "ADPillaD"},
                                   {ItemDetailPanel::REMOVE_TRACK, "DAPillD2", "DAPillaD"}};

struct KindSound {
  std::int16_t kind;
  const char* sound;
};
// Searched from the top and not sorted, so a new kind can go anywhere. Kinds may share a sound, as
// 57 and 58 do, and a kind missing here stays silent.
constexpr KindSound KIND_SOUNDS[] = {
    {29, "I_CAMPOS"},  {50, "I_STAFOF"},  {57, "I_VENDMA"},  {58, "I_VENDMA"},  {59, "I_ATM"},
    {60, "I_RESTRO"},  {64, "I_GIFSHO"},  {88, "I_TOURTR"},  {90, "I_ANIMHO"},  {91, "I_TOURBO"},
    {93, "I_SNACST"},  {94, "I_DRINST"},  {96, "I_DRINST"},  {95, "I_BURGST"},  {97, "I_ICECRE"},
    {98, "I_PIZZST"},  {99, "I_POPSTA"},  {100, "I_HOTDOG"}, {101, "I_INFOMA"}, {102, "I_LOSTNF"},
    {103, "I_RESTAU"}, {104, "I_BINOST"}, {105, "I_FIRSTA"}, {107, "I_SECURI"}, {109, "I_PHONE"},
    {114, "I_REPTHO"}, {115, "I_PRIMHO"}, {116, "I_AMPHHO"}, {117, "I_MARIHO"}, {119, "I_PHOTBO"},
    {122, "I_EDUCEN"}};

// Panel-relative boxes and rows.
constexpr std::int16_t PREVIEW_X1 = 43, PREVIEW_Y1 = 93, PREVIEW_X2 = 216, PREVIEW_Y2 = 192;
constexpr float BASE_DISTANCE = 100.0f;
// The same box serves for measuring the description and for drawing it; if the two differed, the
// bar's range would not match the lines shown.
constexpr std::int16_t TEXT_X1 = 37, TEXT_Y1 = 312, TEXT_X2 = 210, TEXT_Y2 = 412;
constexpr std::int16_t ITEM_DETAIL_BAR_X1 = 212, ITEM_DETAIL_BAR_Y1 = 312, ITEM_DETAIL_BAR_X2 = 221,
                       ITEM_DETAIL_BAR_Y2 = 412;
// Fact rows start at 234 and step by 18, so the second row stands at 252. The value column begins
// right after the label's right limit.
constexpr std::int16_t ROW_LABEL_X = 37, ROW_VALUE_X = 124, ROW_LABEL_RIGHT = 123, ITEM_DETAIL_ROW_Y = 234,
                       ITEM_DETAIL_ROW_STEP = 18;
constexpr std::int32_t BAR_HEIGHT = 14;

// Replaces only the colouring bits, which start at bit 1, and keeps the other grid options: a
// colouring of 5 is stored as 10. The shifted value is not masked, so it has to fit the field.
// Zero clears the colouring.
void set_grid_colouring(std::uint8_t colouring) {
  zoo_view.grid_options =
      static_cast<std::uint8_t>((zoo_view.grid_options & ~ZooView::GRID_COLOUR_MASK) | (colouring << 1));
}

bool grid_shown() { return (zoo_view.view_options & ZooView::LAND_GRID) != 0; }

// The own index of the first bridge type in table order; 0 when there is none.
std::int16_t first_bridge_type() {
  // The type table is 1-based, which leaves 0 free to mean none.
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].kind == KIND_BRIDGE) return static_cast<std::int16_t>(i);
  return 0;
}

// Visitors count an item's uses when its kind says so and one of its use
// points is its own (not free for overlap).
bool counts_uses(const Item& item) {
  // A type with no use points in any group counts no uses, just like one whose points are all free
  // for overlap.
  if (!(item.kind_info().flags & ITEM_KIND_REPAIR)) return false;
  const ItemType& type = item.item_type();
  for (int g = 0; g < ItemType::GROUPS; ++g)
    for (const ItemPart& part : type.groups[g])
      if (!part.free_for_overlap) return true;
  return false;
}

// The companion panel of the item's own facility is open.
bool own_panel_open(const Item& item) {
  // The match goes by the item's class or kind and not by the id the companion shows. The result
  // makes draw_removal_hint show its own message instead of asking the zoo.
  const ItemType& type = item.item_type();
  if (type.item_class == CLASS_SHOP && goods_panel.is_open()) return true;
  if ((type.kind == KIND_TRAIN_STATION || type.kind == KIND_BOAT_RIDE) && touring_facility_panel.is_open())
    return true;
  if (type.kind == KIND_ANIMAL_THEATRE && animal_show_panel.is_open()) return true;
  return type.kind == KIND_EDUCATION_CENTRE && edu_center_panel.is_open();
}

}  // namespace

// A value of 50 gives half of BAR_FULL, and anything above 100 gives the full width. There is no
// lower limit here; draw_bar_row skips widths of zero or less.
std::int32_t ItemDetailPanel::bar_width(float value) {
  return static_cast<std::int32_t>(static_cast<float>(BAR_FULL) * std::min(value / 100.0f, 1.0f));
}

// An unlisted kind gives an empty name rather than null, so play_kind_sound can look at the first
// character directly.
const char* ItemDetailPanel::kind_sound(std::int16_t kind) {
  for (const KindSound& k : KIND_SOUNDS)
    if (k.kind == kind) return k.sound;
  return "";
}

void ItemDetailPanel::play_kind_sound(std::int16_t kind) {
  const char* name = kind_sound(kind);
  if (name[0]) sound_man.play(name, nullptr);
}

// Looks the id up afresh on each call, so no item pointer is kept between ticks. Callers have to
// expect null, both for id 0 and for an id that no longer yields an item.
Item* ItemDetailPanel::shown() const { return shown_item > 0 ? item_array.get(shown_item) : nullptr; }

// The home rectangle must be set first, because the widgets and the preview view are placed from
// x1 and y1. The camera is saved straight after the view is made, before any drag can turn it.
int ItemDetailPanel::init_derived() {
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_idetaiin;
  create_widgets();
  preview.create_view(x1 + PREVIEW_X1, y1 + PREVIEW_Y1, x1 + PREVIEW_X2, y1 + PREVIEW_Y2, BASE_DISTANCE);
  base_camera = preview.camera();
  return 1;
}

void ItemDetailPanel::create_widgets() {
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    const ItemDetailButtonSpec& s = ITEM_DETAIL_BUTTONS[i];
    const std::string p = s.prefix;
    const std::string up = p + "U", down = p + "D", over = p + "O", off = p + "Di";
    // The close button has no disabled picture, as it is not switched off in this code.
    buttons[i].create(0, 0, &layout_idetaiin, up.c_str(), down.c_str(), over.c_str(),
                      i == CLOSE ? nullptr : off.c_str(), s.on_release ? 1 : 0, 0, 0, 1, 1);
    if (s.tooltip)
      buttons[i].set_tooltip(s.tooltip);
    else
      buttons[i].tooltip_kind = 0;
    // These are the starting texts; for the tools in BOAT_TIPS and TRAIN_TIPS they are replaced
    // whenever the tool is disabled.
    if (s.disabled_tooltip) buttons[i].set_disabled_tooltip(s.disabled_tooltip);
  }
  // Made with an empty rectangle; the relayout call at the end gives the bar and the buttons their
  // real places.
  description_bar.create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
  description_bar.layout = &layout_idetaiin;
  description_bar.set_range(0, 0, 0);
  relayout();
}

// Positions are worked out from the panel's corner each time rather than shifted, so this can be
// repeated after any move without drift.
void ItemDetailPanel::relayout() {
  for (int i = 0; i < BUTTON_COUNT; ++i)
    buttons[i].move(static_cast<std::int16_t>(x1 + ITEM_DETAIL_BUTTONS[i].x),
                    static_cast<std::int16_t>(y1 + ITEM_DETAIL_BUTTONS[i].y), -1, -1, false);
  description_bar.move(
      static_cast<std::int16_t>(x1 + ITEM_DETAIL_BAR_X1), static_cast<std::int16_t>(y1 + ITEM_DETAIL_BAR_Y1),
      static_cast<std::int16_t>(x1 + ITEM_DETAIL_BAR_X2), static_cast<std::int16_t>(y1 + ITEM_DETAIL_BAR_Y2));
}

int ItemDetailPanel::deinit_derived() {
  preview.clear_models();
  preview.release_model();
  if (texture) texture_manager.release(texture);
  // Cleared so that a later draw_derived loads the texture again instead of using a released one.
  texture = nullptr;
  for (Button& b : buttons) b.release();
  description_bar.release();
  preview.release_view();
  return 1;
}

// The id has to be stored first, because rebuild_preview and shown() read it. The panel is shown
// last, when preview, sound and description range are ready. An id without an item opens the panel
// with no preview, sound or text.
void ItemDetailPanel::open(std::int32_t item_id) {
  shown_item = item_id;
  zoo_view.close_panels(false, false);
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
  rebuild_preview();
  Item* item = shown();
  if (item) play_kind_sound(item->item_type().kind);
  set_description_range(item);
  Panel::show();
}

// Measures how many wrapped lines the description has and how many fit the box, and derives the
// bar's maximum from the two. Without an item or a description the maximum stays 0.
void ItemDetailPanel::set_description_range(const Item* item) {
  std::int32_t maximum = 0;
  if (item && !item->item_type().description.empty()) {
    std::int32_t fitting = 0, total = 0;
    // Measured without the panel's offset, which makes no difference to the wrapping since the box
    // keeps its width and height.
    font_verdana_12_bold.measure_wrapped(TEXT_X1, TEXT_Y1, TEXT_X2, TEXT_Y2,
                                         item->item_type().description.c_str(), 0, fitting, total);
    maximum = list_bar_maximum(total, fitting);
  }
  description_bar.set_range(0, maximum, 0);
}

// The select mode ends any track or bridge tool started from this panel, and the companion panels
// go with it. The id in shown_item is left standing, so close_item_panels_showing has to clear it
// when the item goes.
void ItemDetailPanel::hide() {
  Panel::hide();
  preview.clear_models();
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  touring_facility_panel.hide();
  goods_panel.hide();
  edu_center_panel.hide();
  animal_show_panel.hide();
  buttons[SECURITY].clear_pressed();
  set_grid_colouring(0);
  rename_panel.hide();
}

void ItemDetailPanel::rebuild_preview() {
  // Cleared before the checks, so an item without a preview model leaves the view empty rather
  // than showing the previous one.
  preview.clear_models();
  Item* item = shown();
  if (!item || !item->item_type().preview_model()) return;
  // Given the camera saved at init, not the current one, which the player may have turned.
  show_item(preview, item->type, item->face, base_camera);
}

void ItemDetailPanel::render_preview() { preview.render(is_open(), slide_state != 0, false); }

void close_item_panels_showing(std::int32_t item_id) {
  // Zero means no item and would match every panel that shows nothing.
  if (item_id == 0) return;
  if (touring_facility_panel.shown_item == item_id) touring_facility_panel.shown_item = 0;
  // The goods list forgets its shop and closes with its description box;
  // a later item in the same slot is not shown as the shop.
  if (goods_panel.shown_item == item_id) {
    // Cleared even when the panel is closed, since an id left behind could match a new item in the
    // slot.
    goods_panel.shown_item = 0;
    if (goods_panel.is_open()) goods_panel.hide();
  }
  if (edu_center_panel.item_id == item_id && edu_center_panel.is_open()) edu_center_panel.hide();
  // Hiding the detail panel also hides its companions, so it is enough to leave here when it shows
  // another item. As with the goods list, the id is cleared whether or not the panel is open.
  if (item_detail_panel.shown_item != item_id) return;
  item_detail_panel.shown_item = 0;
  if (item_detail_panel.is_open()) item_detail_panel.hide();
}

// ---- the per-tick update ----

void ItemDetailPanel::process_derived() {
  if (!is_open()) return;
  if (preview_object()) preview.turn(app.frame_elapsed_ms);
  // Done every tick, so the tools follow a ride that starts running or gains and loses track while
  // the panel is open.
  if (Item* item = shown()) show_kind_buttons(*item);
  const bool touring = touring_facility_panel.is_open();
  // Set from the touring panel itself, so the list buttons come up again when that panel is closed
  // by other means than a click here.
  buttons[BOAT_LIST].set_pressed(touring);
  buttons[TRAIN_LIST].set_pressed(touring);
}

// Hides every tool from ADD_BRIDGE to SECURITY and then shows those that fit the item. The hiding
// matters because TRAIN_LIST, ANIMAL_SHOW, GOODS_LIST and EDUCATION share one spot at 185, 416.
// New tools must stay inside that range of ButtonId; CLOSE and RENAME lie outside it.
void ItemDetailPanel::show_kind_buttons(Item& item) {
  for (int i = ADD_BRIDGE; i <= SECURITY; ++i) buttons[i].hide();
  buttons[RENAME].set_pressed(rename_panel.is_open());
  const ItemType& type = item.item_type();
  // Goods go by the item's class, so this stands apart from the switch on its kind.
  if (type.item_class == CLASS_SHOP) buttons[GOODS_LIST].show();
  switch (type.kind) {
    case KIND_BOAT_RIDE:
      if (ItemBoatRide* ride = item.as_boat_ride()) show_boat_buttons(*ride);
      break;
    case KIND_TRAIN_STATION:
      if (ItemTrainStation* station = item.as_train_station()) show_train_buttons(*station);
      break;
    case KIND_ANIMAL_THEATRE:
      buttons[ANIMAL_SHOW].show();
      break;
    case KIND_SECURITY_STATION:
      buttons[SECURITY].show();
      // The button mirrors the land grid option, also when the grid was switched elsewhere, and
      // the security colouring is renewed each tick while such a station is shown.
      buttons[SECURITY].set_pressed(grid_shown());
      set_grid_colouring(SECURITY_COLOURING);
      break;
    case KIND_EDUCATION_CENTRE:
      buttons[EDUCATION].show();
      break;
    default:
      break;
  }
}

// Button::show leaves the button undrawn; visible it stays, and drawing marks it again.
void ItemDetailPanel::show_boat_buttons(ItemBoatRide& ride) {
  for (int i = ADD_BRIDGE; i <= BOAT_LIST; ++i) buttons[i].show();
  const bool running = ride.fleet != nullptr;
  const bool has_track = ride.piece_count(false) > 0;
  // A closed loop has no open end to add to. An open track allows adding while no fleet is out;
  // with a fleet running the flag keeps its last value.
  if (ride.is_closed_loop())
    buttons[ADD_BOAT_TRACK].enabled = 0;
  else if (!running)
    buttons[ADD_BOAT_TRACK].enabled = 1;
  // These tools need track and a ride at rest. When both are missing the running text wins: a
  // fleet on the water gives "DBTracD2" for deletion, while no fleet and no track gives
  // "DBTrackD".
  for (const TrackTip& t : BOAT_TIPS) {
    buttons[t.id].enabled = !running && has_track;
    if (!buttons[t.id].enabled) buttons[t.id].set_disabled_tooltip(running ? t.running : t.no_track);
  }
  // Bridges depend only on there being track to cross or bridges to take away; a running fleet
  // does not block them.
  buttons[ADD_BRIDGE].enabled = has_track;
  buttons[DELETE_BRIDGE].enabled = buttons[REMOVE_BRIDGES].enabled = ride.bridge_count() != 0;
  buttons[BOAT_LIST].enabled = 1;
}

void ItemDetailPanel::show_train_buttons(ItemTrainStation& station) {
  for (int i = ADD_TRACK; i <= TRAIN_LIST; ++i) buttons[i].show();
  const bool running = station.system != nullptr;
  const bool has_track = station.track_piece_count() > 0;
  // Unlike the other track tools this one works without any track, since the first piece is laid
  // from the station.
  buttons[ADD_TRACK].enabled = !running;
  for (const TrackTip& t : TRAIN_TIPS) {
    buttons[t.id].enabled = !running && has_track;
    if (!buttons[t.id].enabled) buttons[t.id].set_disabled_tooltip(running ? t.running : t.no_track);
  }
  buttons[TRAIN_LIST].enabled = 1;
}

// ---- input ----

int ItemDetailPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // The show panel and the rename box get the input to themselves while open.
  if (animal_show_panel.is_open() || rename_panel.is_open()) return 0;
  // Read before the widgets run. A press or release of either mouse button inside the panel that
  // no widget wants is still reported as used, so that it does not pass on to what lies beneath.
  const bool consumed = input.press_count_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1) ||
                        input.press_count_in(x1, y1, x2, y2, 2) || input.released_in(x1, y1, x2, y2, 2);
  // The first button that reacts ends the pass, because its action may have hidden the panel or
  // changed the mode.
  for (int i = 0; i < BUTTON_COUNT; ++i)
    if (buttons[i].process_input() > 0) {
      act_on(static_cast<ButtonId>(i));
      return 1;
    }
  if (turn_preview_by_drag()) return 1;
  if (description_bar.process_input() != 0) return 1;
  return consumed ? 1 : 0;
}

bool ItemDetailPanel::turn_preview_by_drag() {
  if (!input.button_held(1)) return false;
  const std::int32_t px = input.press_x(1), py = input.press_y(1);
  const std::int32_t vx1 = x1 + PREVIEW_X1, vy1 = y1 + PREVIEW_Y1, vx2 = x1 + PREVIEW_X2,
                     vy2 = y1 + PREVIEW_Y2;
  // Tests where the button went down, not where the pointer is now, so a drag may leave the
  // preview and still turn it. The edges themselves do not count.
  if (px <= vx1 || px >= vx2 || py <= vy1 || py >= vy2) return false;
  if (shown() && preview_object()) {
    CameraState camera = preview.camera();
    // The turn is added to the current heading on every call, so holding the pointer away from the
    // press point keeps the model turning, faster with distance up to the clamp. A press at 100
    // with the pointer at 120 gives -20 pixels and lowers the heading.
    const float turn = static_cast<float>(px - input.mouse_x) / DRAG_PIXELS_PER_RADIAN;
    camera.heading += std::clamp(turn, -MAX_DRAG_TURN, MAX_DRAG_TURN);
    preview.set_camera(camera);
  }
  // The drag is taken even when there is no model to turn.
  return true;
}

// Handles the tools that can do without an item and hands the rest to act_on_item_tool. The result
// is true on every path, meaning the click was used.
bool ItemDetailPanel::act_on(ButtonId id) {
  Item* item = shown();
  switch (id) {
    case CLOSE:
      hide();
      return true;
    case RENAME:
      if (!item) return true;
      // The button's pressed state chooses between opening and closing. The animal show panel is
      // closed first, and ANIMAL_SHOW does the same for renaming, so the two are not opened
      // together from here.
      if (buttons[RENAME].pressed) {
        if (animal_show_panel.is_open()) animal_show_panel.hide();
        rename_panel.open(RenamePanel::ITEM, static_cast<std::int16_t>(shown_item));
      } else {
        rename_panel.hide();
      }
      return true;
    case EDUCATION:
      if (edu_center_panel.is_open())
        edu_center_panel.hide();
      else
        edu_center_panel.show(shown_item);
      return true;
    case SECURITY:
      if (buttons[SECURITY].pressed) {
        zoo_view.view_options |= ZooView::LAND_GRID;
        set_grid_colouring(SECURITY_COLOURING);
      } else {
        // Takes away the grid alone; the colouring bits remain until hide() clears them.
        zoo_view.view_options &= static_cast<std::uint8_t>(~ZooView::LAND_GRID);
      }
      return true;
    case DELETE_TRACK:
      zoo_view.set_terrain_undo_command(nullptr);
      zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ITEMS, true);
      // Drops the click that chose the tool, so the new mode does not also take it as a click in
      // the zoo.
      input.clear_buttons();
      // The remove mode is a general one, and this selector narrows it to track; it is written
      // after the mode has been set.
      zoo_view.remove_selector = REMOVE_TRACK_ONLY;
      return true;
    case ADJUST_TRACK:
      zoo_view.set_terrain_undo_command(nullptr);
      zoo_view.set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
      zoo_view.move_kind = MOVE_TRACK_ONLY;
      input.clear_buttons();
      return true;
    case DELETE_BRIDGE:
      zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_BRIDGE, true);
      input.clear_buttons();
      return true;
    default:
      // Without an item the click on a remaining tool is used up and does nothing.
      return item ? act_on_item_tool(id, *item) : true;
  }
}

bool ItemDetailPanel::act_on_item_tool(ButtonId id, Item& item) {
  // Each is null unless the item is of that kind, so every tool below checks the one it needs
  // before acting.
  ItemBoatRide* ride = item.as_boat_ride();
  ItemTrainStation* station = item.as_train_station();
  switch (id) {
    case ADD_BRIDGE:
      // Without a bridge type there is nothing to place.
      if (const std::int16_t bridge = first_bridge_type()) {
        zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, true);
        zoo_view.place_type = bridge;
        input.clear_buttons();
      }
      break;
    case REMOVE_BRIDGES:
      if (ride) remove_all_bridges(*ride);
      break;
    case ADD_BOAT_TRACK:
    case DELETE_BOAT_TRACK:
      if (!ride) break;
      if (id == ADD_BOAT_TRACK) {
        zoo_view.set_mode(ZOOVIEW_MODE_ADD_BOAT_TRACK, true);
        zoo_view.boat_add_ride = ride->item_id;
        zoo_view.boat_add_stamp = 0;
      } else {
        zoo_view.set_mode(ZOOVIEW_MODE_DELETE_BOAT_TRACK, true);
        zoo_view.boat_delete_ride = ride->item_id;
        zoo_view.boat_delete_stamp = 0;
      }
      ride->mark_track_cells(true);
      break;
    case REMOVE_BOAT_TRACK:
      if (ride) ride->remove_all_track(false);
      break;
    case BOAT_LIST:
    case TRAIN_LIST:
      if ((id == BOAT_LIST && ride) || (id == TRAIN_LIST && station)) toggle_touring_list(item);
      break;
    case ADD_TRACK:
    case INSERT_TRACK:
      if (!station) break;
      zoo_view.set_mode(ZOOVIEW_MODE_ADD_TRAIN_TRACK, true);
      zoo_view.track_station = station->item_id;
      zoo_view.track_station_stamp = station->placed_time;
      // Adding continues from the last piece, counted from 1, so with five pieces the link is
      // piece 5; with none it is the station itself. Inserting sets no link here.
      if (id == ADD_TRACK) {
        const std::int32_t n = station->track_piece_count();
        Item* last = n > 0 ? static_cast<Item*>(station->track_piece(n)) : nullptr;
        zoo_view.set_track_link(last ? last : station);
      }
      break;
    case REMOVE_TRACK:
      if (station) remove_whole_track(*station);
      break;
    case ANIMAL_SHOW:
      if (!item.as_animal_theater()) break;
      if (animal_show_panel.is_open()) {
        animal_show_panel.hide();
      } else {
        if (rename_panel.is_open()) rename_panel.hide();
        animal_show_panel.open(shown_item);
      }
      break;
    case GOODS_LIST:
      if (goods_panel.is_open())
        goods_panel.hide();
      else
        goods_panel.open(shown_item);
      break;
    default:
      break;
  }
  return true;
}

void ItemDetailPanel::toggle_touring_list(Item& item) {
  if (touring_facility_panel.is_open())
    touring_facility_panel.hide();
  else
    touring_facility_panel.open(item.item_id);
}

// Every bridge over the channel that may go goes, under one undo command;
// those refused stay. With none gone the held undo stays as it was.
void ItemDetailPanel::remove_all_bridges(ItemBoatRide& ride) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  auto* command = new ItemEditCommand(*zoo);
  // Goes from the last bridge down so that a removal does not shift the ones still to be visited.
  // With five bridges, if removing the fifth also takes another, three remain and the next index,
  // 4, is lowered to 3.
  for (std::int32_t i = ride.bridge_count(); i >= 1; --i) {
    i = std::min(i, ride.bridge_count());  // a demolition may take more than its own entry
    Item* bridge = ride.bridge_item(i);
    // Asked for each bridge in turn, so a refusal skips that bridge and the others can still go.
    if (!bridge || !zoo->can_remove_item(*bridge, false)) continue;
    AnimalHappinessWatch watch(*zoo);
    zoo->demolish_item(*bridge, command, true);
    zoo->invalidate_fence_plane();
  }
  // With something removed, the command is handed to zoo_view; otherwise it is still owned here
  // and has to be deleted.
  if (command->removed_count() > 0)
    zoo_view.set_undo_command(command, UNDO_TAG_REMOVE);
  else
    delete command;
}

// The station's whole track goes under one undo command that gives the
// pieces back and refunds the prices and the written-off values.
void ItemDetailPanel::remove_whole_track(ItemTrainStation& station) {
  Zoo* zoo = station.zoo();
  if (!zoo) return;
  AnimalHappinessWatch watch(*zoo);
  // The selection is dropped, and track adding is left, before any piece goes, because the add
  // tool's link may be the last piece of this very track.
  zoo_view.clear_selection();
  if (zoo_view.mode == ZOOVIEW_MODE_ADD_TRAIN_TRACK) zoo_view.set_mode(ZOOVIEW_MODE_SELECT, false);
  auto* command = new ItemEditCommand(*zoo);
  command->set_linked_items(station, nullptr);
  float price_sum = 0.0f, value_sum = 0.0f;
  // Backwards, so the numbers of the pieces still to come stay valid as the list shrinks.
  for (std::int32_t i = station.track_piece_count(); i >= 1; --i) {
    ItemTrainTrack* piece = station.track_piece(i);
    if (!piece) continue;
    // Price, value and the undo record are all taken while the piece is still in the zoo;
    // remove_item has to come after them.
    price_sum += piece->item_type().price;
    value_sum += piece->current_value();
    command->add_removed_item(*piece);
    zoo->remove_item(*piece, true, false, true);
  }
  // The path and the track plane are brought up to date once, after the last piece is gone, and
  // not for each piece.
  station.clear_path();
  zoo->invalidate_track_plane();
  command->cost.set_transfer(1, 0, price_sum, ACTION_COST_RED);
  command->write_off.set_expense(WRITE_OFF_CATEGORY, value_sum, ACTION_COST_RED);
  zoo_view.set_undo_command(command, UNDO_TAG_REMOVE);
}

// ---- drawing ----

int ItemDetailPanel::draw_derived() {
  // Loaded on the first draw and kept until deinit_derived releases it.
  if (!texture) texture = texture_manager.load("IDETAIIN", TextureManager::LOAD_2D);
  Item* item = shown();
  // Boat rides need a taller panel for their second row of tools. y2 is inclusive and also bounds
  // the clicks taken in process_input_derived, so it must be updated together with the height.
  height = item && item->as_boat_ride() ? BOAT_HEIGHT : HEIGHT;
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  draw_background(item);
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_idetai.text_1(), ITEM_DETAIL_WHITE);
  if (item) {
    font_verdana10_bold_outline.draw_text_centred(x1 + 45, y1 + 47, x1 + 199, y1 + 75, item->display_name(),
                                                  ITEM_DETAIL_LABEL);
    const ItemType& type = item->item_type();
    // Read as a signed byte, so a stored 200 counts as -56 and shows no row, just like 0.
    if (static_cast<std::int8_t>(type.decoration) > 0)
      draw_bar_row(211, t_idetai.text_2(), static_cast<float>(static_cast<std::int8_t>(type.decoration)),
                   Util::format_short(static_cast<std::int8_t>(type.decoration), 1));
    draw_fact_rows(*item);
    // The damage bar appears when at least one resistance is below 100; a type with all three at
    // 100 or more has none.
    if (type.air_resistance < 100 || type.water_resistance < 100 || type.physical_resistance < 100)
      draw_bar_row(278, t_idetai.text_12(), item->damage,
                   Util::format_short(static_cast<std::int16_t>(item->damage), 1));
    for (std::int32_t y : {231, 249})
      view_2d.draw_line(x1 + 34, y1 + y, x1 + 223, y1 + y, SEPARATOR, SEPARATOR);
    if (!type.description.empty()) {
      description_bar.draw();
      font_verdana_12_bold.draw_text_wrapped(x1 + TEXT_X1, y1 + TEXT_Y1, x1 + TEXT_X2, y1 + TEXT_Y2,
                                             type.description.c_str(), ITEM_DETAIL_WHITE, 0,
                                             description_bar.value + 1);
    }
    // Draws the whole range and leaves the choice to show_kind_buttons, which has hidden the tools
    // that do not fit.
    for (int i = ADD_BRIDGE; i <= SECURITY; ++i) buttons[i].draw();
    draw_removal_hint(*item);
  }
  // Outside the item check, so a panel without an item can still be closed.
  buttons[CLOSE].draw();
  buttons[RENAME].draw();
  return 1;
}

void ItemDetailPanel::draw_background(Item* item) {
  const InterfaceLayout& l = layout_idetaiin;
  const std::int32_t W = width, H = height;
  const bool boat = item && item->as_boat_ride();
  view_2d.draw_part(x1, y1, "tbg0", l);
  view_2d.draw_part(x1 + 46, y1, "tbg1", l, ITEM_DETAIL_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + W - 88,
                    y1 + 283);
  view_2d.draw_part(x1 + W - 86, y1, "tbg2", l);
  std::int32_t bottom = 284;
  // A boat ride's panel gets an extra band from 284 to 314, and its bottom pieces start at 315
  // instead of 284.
  if (boat) {
    view_2d.draw_part(x1, y1 + 284, "tbg3", l);
    view_2d.draw_part(x1 + 46, y1 + 284, "tbg4", l, ITEM_DETAIL_WHITE, 0, 0, 0, -1, -1, -1, -1, 0,
                      x1 + W - 88, y1 + 314);
    view_2d.draw_part(x1 + W - 86, y1 + 284, "tbg5", l);
    bottom = 315;
  }
  view_2d.draw_part(x1, y1 + bottom, "tbg6", l);
  view_2d.draw_part(x1 + 46, y1 + bottom, "tbg7", l, ITEM_DETAIL_WHITE, 0, 0, 0, -1, -1, -1, -1, 0,
                    x1 + W - 88, y1 + H - 2);
  view_2d.draw_part(x1 + W - 86, y1 + bottom, "tbg8", l);
  view_2d.draw_frame(x1 + 26, y1 + 413, x1 + 233, y1 + 448, boat ? "BListBg" : "ListBg", l);
  view_2d.draw_part(x1 + 27, y1 + 35, "leaf01", l);
  view_2d.draw_frame(x1 + 35, y1 + 47, x1 + 209, y1 + 75, item ? "PreBg" : "TxtBgDG", layout_common);
  view_2d.draw_frame(x1 + 34, y1 + 76, x1 + 227, y1 + 201, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 43, y1 + 83, x1 + 216, y1 + 192, "InBg", layout_common);
  const Color line = item ? BLACK : ITEM_DETAIL_WHITE;
  view_2d.draw_line(x1 + 34, y1 + 310, x1 + 223, y1 + 310, line, line);
}

// A labelled bar of a value 0..100 in the "AttriBg" frame, its value as tooltip.
void ItemDetailPanel::draw_bar_row(std::int32_t y, const char* label, float value, const char* help_title) {
  const InterfaceLayout& l = layout_idetaiin;
  font_verdana_10_bold.draw_text(x1 + ROW_LABEL_X, y1 + y, label, ITEM_DETAIL_LABEL, x1 + ROW_LABEL_RIGHT);
  const std::int32_t fx1 = x1 + 124, fy1 = y1 + y - 4, fx2 = x1 + 217, fy2 = y1 + y + 15;
  view_2d.draw_frame(fx1, fy1, fx2, fy2, "AttriBg", l);
  // The picture is cut to the filled width and not squeezed: a fill of 40 takes its columns 0 to
  // 39. A fill of 0 would give a right edge of -1, so nothing is drawn then.
  const std::int32_t fill = bar_width(value);
  if (fill > 0)
    view_2d.draw_part(x1 + 126, fy1 + 3, "AttriBar", l, ITEM_DETAIL_WHITE, 0, 0, 0, 0, 0, fill - 1,
                      BAR_HEIGHT - 1, 0, x1 + 126 + fill - 1, fy1 + 3 + BAR_HEIGHT - 1);
  help_text.hover_text(fx1, fy1, fx2, fy2, help_title, "");
}

// Rows are stacked in the order they apply, so a missing fact leaves no gap. Separators count from
// 2 because draw_derived draws the lines at 231 and 249 itself; the first one here falls at 231 +
// 36 = 267. Returns the number of rows drawn.
std::int32_t ItemDetailPanel::draw_fact_rows(Item& item) {
  std::int32_t row = 0, separators = 2;
  const auto add_row = [&](const char* label, const char* value) {
    const std::int32_t y = y1 + ITEM_DETAIL_ROW_Y + ITEM_DETAIL_ROW_STEP * row;
    font_verdana_10_bold.draw_text(x1 + ROW_LABEL_X, y, label, ITEM_DETAIL_LABEL, x1 + ROW_LABEL_RIGHT);
    font_verdana_10_bold.draw_text(x1 + ROW_VALUE_X, y, value, ITEM_DETAIL_WHITE);
    ++row;
  };
  const auto separator = [&] {
    const std::int32_t y = y1 + 231 + ITEM_DETAIL_ROW_STEP * separators++;
    view_2d.draw_line(x1 + 34, y, x1 + 223, y, SEPARATOR, SEPARATOR);
  };
  if (counts_uses(item)) {
    const char* label = t_idetai.text_11();
    add_row(label, t_idetai.text_14(item.use_count));
    // The tooltip's place is fixed at the first row, which holds because the use count is added
    // before any other fact.
    help_text.hover_topic(x1 + ROW_LABEL_X, y1 + ITEM_DETAIL_ROW_Y,
                          x1 + ROW_LABEL_X + font_verdana_10_bold.text_width(label),
                          y1 + ITEM_DETAIL_ROW_Y + 15, "UsedCoun");
  }
  if (ItemBoatRide* ride = item.as_boat_ride()) {
    // The length is shown once the loop is closed, as pieces times 256, so ten pieces give 2560.
    if (ride->is_closed_loop()) {
      add_row(t_idetai.text_15(),
              Util::format_int(static_cast<std::int32_t>(ride->piece_count(true) * TRACK_PIECE_LENGTH), 1));
      separator();
    }
    // The price row follows the active tool: the cost of boat track while adding it, or the price
    // of the chosen type while placing an item.
    if (zoo_view.mode == ZOOVIEW_MODE_ADD_BOAT_TRACK) {
      std::string cost = Util::format_short(static_cast<std::int16_t>(economy.boat_track), 2);
      cost += " ";
      cost += t_idetai.text_5();
      add_row(t_idetai.text_3(), cost.c_str());
      separator();
    } else if (zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM) {
      add_row(t_idetai.text_3(), Util::format_money(item_res[zoo_view.place_type].price, 2));
      separator();
    }
  } else if (ItemTrainStation* station = item.as_train_station()) {
    // Compared after dropping the fraction, so a path shorter than one unit adds no row rather
    // than showing 0.
    if (static_cast<std::int32_t>(station->path_length) != 0) {
      add_row(t_idetai.text_15(), Util::format_int(static_cast<std::int32_t>(station->path_length), 1));
      separator();
    }
    // Type 0 means no track type is chosen, and the table is read only for a real one.
    if (zoo_view.mode == ZOOVIEW_MODE_ADD_TRAIN_TRACK && zoo_view.track_type > 0) {
      add_row(t_idetai.text_3(), Util::format_money(item_res[zoo_view.track_type].price, 2));
      separator();
    }
  }
  return row;
}

// While a companion panel of the item is open it may not go; otherwise the
// zoo's own refusal reaches the hint line.
void ItemDetailPanel::draw_removal_hint(Item& item) {
  // The flag is raised for the length of the check and then put back to what it was, not to 0, so
  // a caller that had already set it is not disturbed.
  const std::uint8_t saved = zoo_view.in_handler;
  zoo_view.in_handler = 1;
  if (own_panel_open(item)) {
    zoo_view.set_hint(t_inter.text_95());
  } else if (Zoo* zoo = item.zoo()) {
    // Called for the hint it gives; the answer itself is not used and nothing is removed.
    zoo->can_remove_item(item, false);
  }
  zoo_view.in_handler = saved;
}
