// Mode 18: a train ride's track laid piece by piece after the link piece,
// with the whole resulting path previewed (valid curves green, invalid red).
// The station and the link are kept by id and creation stamp and looked up
// each frame: a station demolished meanwhile ends the mode.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/model/actor.h"
#include "engine/ui/text_tables.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/objects/path_segment.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"
#include "platform/input/key_codes.h"

namespace {

// Runs the track laying mode in two halves that share the station, link, type and anchor held in
// ZooView. detect_train_track settles these in that order, moves the anchor with the mouse and
// handles clicks: a click on a track piece or station makes it the link, and one on free ground
// places a piece after the link. render_train_track then positions the preview, draws the path and
// stores in track_end_ok whether the curve leading to the last point before the entry holds. The
// next detection reads that verdict before allowing a piece at the end of the track.
constexpr std::int16_t KIND_TRAIN_TRACK = 89;
constexpr std::int32_t HINT_TRACK_END = 105;
constexpr Color GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255}, WHITE{255, 255, 255, 255};

std::int32_t page_key(std::uint8_t scan_code) {
  return scan_code_char(scan_code, 0, 0, MATCH_EVENT_CHARACTER);
}

// The part of a type name before its last underscore; -1 without one.
int family_length(const char* name) {
  const char* last = nullptr;
  for (const char* p = name; *p; ++p)
    if (*p == '_') last = p;
  // For AB_CD_EF the result is 5, the length of AB_CD. A name whose only underscore comes first
  // gives 0, which still counts as found.
  return last ? static_cast<int>(last - name) : -1;
}

// Both strings must hold at least n characters, since no terminator is looked for; find_track_type
// compares the family lengths first for this reason. The unsigned char casts keep std::toupper
// within the range it accepts.
bool same_prefix(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (std::toupper(ca) != std::toupper(cb)) return false;
  }
  return true;
}

// An item found under the id but with another placed_time is treated as gone, so a stored id
// cannot silently lead to a different item.
Item* item_with_stamp(std::int32_t id, std::int32_t stamp) {
  Item* item = id > 0 ? item_array.get(id) : nullptr;
  return item && item->placed_time == stamp ? item : nullptr;
}

}  // namespace

// The station must also belong to the current zoo, so switching zoos makes it unavailable just as
// demolition does.
ItemTrainStation* ZooView::edited_station() const {
  Item* item = item_with_stamp(track_station, track_station_stamp);
  Zoo* zoo = current_zoo();
  if (!item || !zoo || item->zoo_id != zoo->id) return nullptr;
  return item->as_train_station();
}

// The link is either the station itself or a track piece that names this station as its own.
// Pieces of another station give null, and detect_train_track then clears the link.
Item* ZooView::track_link_item() const {
  Item* item = item_with_stamp(track_link, track_link_stamp);
  if (!item) return nullptr;
  ItemTrainStation* station = edited_station();
  if (!station) return nullptr;
  if (item == station) return item;
  ItemTrainTrack* piece = item->as_train_track();
  return piece && piece->station_id == station->item_id ? item : nullptr;
}

void ZooView::set_track_link(const Item* item) {
  track_link = item ? item->item_id : 0;
  track_link_stamp = item ? item->placed_time : 0;
}

bool ZooView::find_track_station(Zoo& zoo) {
  // Counting down means that the last listed station is chosen when there are several.
  for (std::int32_t n = zoo.train_station_count(); n >= 1; --n)
    if (ItemTrainStation* station = zoo.train_station(n)) {
      track_station = station->item_id;
      track_station_stamp = station->placed_time;
      return true;
    }
  return false;
}

// Pairs track with station by type name: a station type AB_X matches a track type AB_Y, because
// both have AB before the last underscore. The search runs downwards, so the highest matching type
// number wins. False leaves track_type as it was.
bool ZooView::find_track_type(const Zoo& /*zoo*/) {
  ItemTrainStation* station = edited_station();
  if (!station || station->type < 1 || station->type > item_res.count()) return false;
  const char* name = item_res[station->type].name;
  const int cut = family_length(name);
  if (cut < 0) return false;
  for (int t = item_res.count(); t >= 1; --t) {
    const ItemType& type = item_res[t];
    if (type.kind == KIND_TRAIN_TRACK && family_length(type.name) == cut && same_prefix(type.name, name, cut)) {
      track_type = static_cast<std::int16_t>(t);
      return true;
    }
  }
  return false;
}

// A step that would pass a limit is dropped whole, not shortened: with offset 8, step 4 and
// maximum 10, the offset stays 8. Roller coaster settings lift both limits.
void ZooView::step_track_height() {
  const TrainTrackSettings& set = train_track_settings;
  const bool free = set.roller_coaster;
  if (input.key_pressed(page_key(platform::KEY_PRIOR))) {
    const float raised = track_height_offset + set.step_extra_z;
    if (free || raised <= set.max_extra_z) track_height_offset = raised;
  }
  if (input.key_pressed(page_key(platform::KEY_NEXT))) {
    const float lowered = track_height_offset - set.step_extra_z;
    if (free || lowered >= set.min_extra_z) track_height_offset = lowered;
  }
}

// Tries the terrain cell first, then the flat plane at height 0 for places off the map, and
// finally marks the anchor as absent with -1.
void ZooView::follow_mouse_with_track_anchor(const Zoo& zoo) {
  const auto sx = static_cast<std::int16_t>(input.mouse_x), sy = static_cast<std::int16_t>(input.mouse_y);
  std::int16_t cx = 0, cy = 0;
  if (mouse_to_cell(sx, sy, cx, cy, true, nullptr) && zoo.in_map(cx, cy)) {
    track_x = cx, track_y = cy;
    const ItemType& type = item_res[track_type];
    // The footprint is cut at the map edge before its corners are averaged. In a zoo 100 cells
    // wide, a piece of width 2 at cell 99 ends at 99 instead of 100.
    const int x2 = std::min(cx + type.width_for(0) - 1, zoo.width - 1);
    const int y2 = std::min(cy + type.depth_for(0) - 1, zoo.height - 1);
    track_height = zoo.average_corner_z(cx, cy, x2, y2);
  } else if (float hx = 0.0f, hy = 0.0f; pick_ground_plane(sx, sy, hx, hy, 0.0f)) {
    // Rounding down keeps places left of the map negative: hx of -5 gives cell -1, where
    // truncation would give 0. The clamp comes before the cast because a float outside the 16 bit
    // range has no defined conversion.
    track_x = static_cast<std::int16_t>(std::clamp(std::floor(hx / 32.0f), -32768.0f, 32767.0f));
    track_y = static_cast<std::int16_t>(std::clamp(std::floor(hy / 32.0f), -32768.0f, 32767.0f));
    track_height = 0.0f;
  } else {
    track_x = track_y = -1;
  }
}

// With the end rule: a piece that would close the track must come after a
// valid curve (the draw handler's verdict of the last frame).
bool ZooView::track_place_ok(Zoo& zoo, bool end_rule) {
  Item* link = track_link_item();
  ItemTrainStation* station = edited_station();
  if (!link || !station || track_type < 1 || track_type > item_res.count()) return false;
  if (!zoo.can_place_in_area(track_type, 0, track_x, track_y, true, nullptr)) return false;
  if (!end_rule || track_end_ok) return true;
  // The end is the station itself while it has no pieces, or else its last piece. With three
  // pieces, a link on piece 3 is held to the rule, while one on piece 2 passes.
  const bool at_end = (link == station && station->piece_count() == 0) ||
                      (link != station && station->piece(station->piece_count()) == link->item_id);
  if (!at_end) return true;
  set_hint(t_inter.text(HINT_TRACK_END));
  return false;
}

// Each step relies on the ones before it: the link is checked against the station, the type is
// derived from the station's name, and the preview needs the type. A missing station or type
// therefore ends the frame's work early.
void ZooView::detect_train_track() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  if (track_station != 0 && !edited_station()) {
    set_mode(ZOOVIEW_MODE_SELECT, true);  // the station was demolished
    return;
  }
  if (track_station == 0 && !find_track_station(*zoo)) return;
  // A stale link is dropped here without leaving the mode; the player then has to click a piece or
  // the station to choose a new one.
  if (track_link != 0 && !track_link_item()) set_track_link(nullptr);
  if (track_type == 0 && !find_track_type(*zoo)) return;
  step_track_height();
  const PickResult hit =
      pick_terrain(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), true);
  Item* hovered = hit.actor && hit.actor->object ? hit.actor->object->as_item() : nullptr;
  // Other items under the mouse do not count as hovered, so the anchor still follows the mouse
  // over them and the area check decides.
  if (hovered && !hovered->as_train_track() && !hovered->as_train_station()) hovered = nullptr;
  GameObject* preview = holder(TRACK_PREVIEW);
  // The preview actor exists only while a link is set and no track or station is hovered;
  // otherwise it is detached.
  if (!hovered && track_link != 0) {
    if (preview && !preview->actor)
      if (Model* model = item_res[track_type].preview_model())
        create_preview_actor(model, Actor::KIND_PREVIEW, preview, preview);
  } else if (preview && preview->actor) {
    preview->detach_actor(false);
  }
  if (!hovered) follow_mouse_with_track_anchor(*zoo);
  const bool ok = !hovered && track_place_ok(*zoo, true);
  cursor_flags = static_cast<std::uint8_t>(ok ? (cursor_flags | PLACE_OK) : (cursor_flags & ~PLACE_OK));
  if (!input.clicked(1)) return;
  if (hovered) {
    set_track_link(hovered);
    // Taking over the clicked item's offset lets the next piece continue at the same height.
    track_height_offset = hovered->height_offset;
  } else if (ok) {
    // A true ok implies that edited_station() was not null, which the dereference depends on.
    place_track_piece(*zoo, *edited_station());
  }
}

void ZooView::place_track_piece(Zoo& zoo, ItemTrainStation& station) {
  AnimalHappinessWatch watch(zoo);
  // The old link is read before set_track_link replaces it below. Making the new piece the link
  // lets the next click carry on from it.
  Item* link = track_link_item();
  Item* item = zoo.add_item(track_type, 0, track_x, track_y, true, true);
  ItemTrainTrack* piece = item ? item->as_train_track() : nullptr;
  if (!piece) return;
  piece->set_height_offset(track_height_offset);
  piece->station_id = station.item_id;
  station.link_station(*piece, link);
  set_track_link(piece);
  auto* command = new ItemEditCommand(zoo);
  set_undo_command(command, UNDO_TAG_TRACK_PIECE);
  command->set_linked_items(station, nullptr);
  command->add_placed_item(*piece);
  command->cost.set_transfer(0, 1, item_res[track_type].price, ACTION_COST_GREEN);
  station.build_track_path();
  // The mode ends once building the path yields a segment; until then the player goes on laying
  // pieces.
  if (station.segment_count() >= 1) set_mode(ZOOVIEW_MODE_SELECT, true);
}

void ZooView::render_train_track() {
  Zoo* zoo = current_zoo();
  ItemTrainStation* station = edited_station();
  if (!zoo || !station) return;
  const bool have_type = track_type >= 1 && track_type <= item_res.count();
  GameObject* preview = holder(TRACK_PREVIEW);
  if (have_type && preview && preview->actor) {
    const ItemType& type = item_res[track_type];
    preview->actor->set_position(static_cast<float>(track_x * 32 + type.width_for(0) * 32 / 2),
                                 static_cast<float>(track_y * 32 + type.depth_for(0) * 32 / 2),
                                 track_height + track_height_offset);
    preview->actor->set_heading(0);
    // The end rule is left out, so the preview's colour reflects only link, type and area, and the
    // track end hint is not raised from drawing.
    const bool ok = track_place_ok(*zoo, false);
    cursor_flags = static_cast<std::uint8_t>(ok ? (cursor_flags | PLACE_OK) : (cursor_flags & ~PLACE_OK));
    draw_area_outline(track_x, track_y, track_x + type.width_for(0) - 1, track_y + type.depth_for(0) - 1,
                      ok ? GREEN : RED, false);
    tint_preview(*preview->actor, ok ? WHITE : place_pulse_red(app.real_time_ms));
  }
  // The verdict starts as good every frame, and only draw_track_path clears it. Without a valid
  // type no path is drawn and it stays 1.
  track_end_ok = 1;
  if (have_type) draw_track_path(*station);
}

// The station's exit, its pieces in order with the new one after the link,
// and its entry; each pair a curve, drawn green when valid and red when not.
void ZooView::draw_track_path(ItemTrainStation& station) {
  using ControlPoint = ItemTrainStation::ControlPoint;
  const float rise = train_track_settings.pillar_z;
  std::vector<ControlPoint> points;
  points.push_back(station.station_point(true));
  // The new tangent follows from the previous point, so points must be added in track order. prev
  // refers into the vector and may dangle after push_back, which is why next is completed first.
  auto add_point = [&points](const Vector& at) {
    ControlPoint& prev = points.back();
    ControlPoint next{at, {}};
    next.tangent = ItemTrainStation::next_tangent(prev.tangent, prev.point, at);
    points.push_back(next);
  };
  Item* link = track_link_item();
  const bool new_piece = link && track_x >= 0 && track_y >= 0;
  const ItemType& type = item_res[track_type];
  const Vector new_at{static_cast<float>(track_x * 32 + type.width_for(0) * 16),
                      static_cast<float>(track_y * 32 + type.depth_for(0) * 16),
                      track_height + track_height_offset + rise};
  // When the link is the station, the new piece comes first, directly after the exit. Otherwise
  // the loop below inserts it right after the linked piece.
  if (new_piece && link == &station) add_point(new_at);
  for (std::int32_t n = 1; n <= station.piece_count(); ++n) {
    // The corner cells are inclusive, so the sum plus 1, times 16, is the centre: x1 = x2 = 10
    // gives 336, the same as 10 * 32 + 16 for a new piece of width 1.
    if (const ItemTrainTrack* piece = station.track_piece(n))
      add_point({static_cast<float>(piece->x1 + piece->x2 + 1) * 16.0f,
                 static_cast<float>(piece->z1 + piece->z2 + 1) * 16.0f, piece->height + rise});
    if (new_piece && link != &station && station.piece(n) == link->item_id) add_point(new_at);
  }
  const ControlPoint entry = station.station_point(false);
  points.push_back(entry);
  add_overlay_line(points.front().point, points.back().point, GREEN);
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    std::unique_ptr<CurveSegment> curve(ItemTrainStation::make_curve(points[i], points[i + 1]));
    const bool valid = ItemTrainStation::is_valid_curve(*curve);
    // With the points exit, A, B, entry, last is 3. The curve from A to B (i = 1) decides
    // track_end_ok, and the one from B to the entry (i = 2) is skipped when invalid.
    if (i + 2 == last && !valid) track_end_ok = 0;
    if (i + 1 == last && !valid) continue;  // the curve into the entry shows only when it holds
    draw_track_curve(*curve, valid ? GREEN : RED);
  }
}
