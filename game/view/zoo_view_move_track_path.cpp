// The path a train would take while a station or track piece is carried:
// the station's points and the pieces' centres, the carried one at its
// target, joined by curves green where the track allows them and red where not.
#include <memory>
#include <vector>

#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/view/zoo_view.h"

namespace {

constexpr Color GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255};

// Puts the item at the target for as long as it lives, then back.
class PlacedAt {
 public:
  PlacedAt(Item& item, std::int16_t x, std::int16_t y, std::uint8_t facing, float height)
      : item_(item), x1_(item.x1), z1_(item.z1), x2_(item.x2), z2_(item.z2), direction_(item.direction),
        height_(item.height) {
    const ItemType& type = item.item_type();
    item.x1 = x;
    item.z1 = y;
    item.x2 = static_cast<std::int16_t>(x + type.width_for(facing) - 1);
    item.z2 = static_cast<std::int16_t>(y + type.depth_for(facing) - 1);
    item.direction = facing;
    item.height = height;
  }
  ~PlacedAt() {
    item_.x1 = x1_;
    item_.z1 = z1_;
    item_.x2 = x2_;
    item_.z2 = z2_;
    item_.direction = direction_;
    item_.height = height_;
  }
  PlacedAt(const PlacedAt&) = delete;
  PlacedAt& operator=(const PlacedAt&) = delete;

 private:
  Item& item_;
  std::int16_t x1_, z1_, x2_, z2_;
  std::uint8_t direction_;
  float height_;
};

}  // namespace

void ZooView::draw_track_path_preview(Item& carried) {
  ItemTrainStation* station = carried.as_train_station();
  if (!station)
    if (ItemTrainTrack* piece = carried.as_train_track()) station = ItemTrainStation::station_of(*piece);
  if (!station || station->track_piece_count() < 1) return;
  std::vector<ItemTrainStation::ControlPoint> points;
  {
    PlacedAt target(carried, move_x, move_y, static_cast<std::uint8_t>(move_facing),
                    move_height + move_height_offset);
    station->control_points(points);
  }
  if (points.size() < 2) return;
  add_overlay_line(points.front().point, points.back().point, GREEN);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    std::unique_ptr<CurveSegment> curve(ItemTrainStation::make_curve(points[i], points[i + 1]));
    const bool valid = ItemTrainStation::is_valid_curve(*curve);
    if (i + 2 == points.size() && !valid) break;
    draw_track_curve(*curve, valid ? GREEN : RED);
  }
}
