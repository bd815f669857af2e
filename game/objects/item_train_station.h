#pragma once
// A train station (item kind 88): its track pieces in laying order, the
// closed path of segments built through them, its saved block and, while
// open, the train system that runs the path (item_train_station_run.cpp:
// opening, closing, boarding and departure; item_train_station_saved.cpp:
// the path and pieces in saved games).
#include <cstdint>
#include <vector>

#include "game/objects/item.h"
#include "game/objects/item_train_track.h"
#include "game/objects/path_segment.h"

class File;
class ReadStream;
class TrainSystem;

// The [TRAIN] settings (train_constants_load reads them at start-up; the
// values below stand until then).
struct TrainTrackSettings {
  float pillar_z = 8.0f;         // "Pillar_Z": track height above a piece
  float station_z = 8.0f;        // "Statio_Z"
  float station_x = 48.0f;       // "Statio_X": exit/entry along the station
  float station_y = 0.0f;        // "Statio_Y": sideways
  float curve_tangent = 0.5f;    // "CurvTanR"
  float min_curve_length = 16.0f;   // "MnVlTtAL"
  float max_curve_length = 600.0f;  // "MxVlTtAL"
  float max_z_step = 2.0f;       // "MxVlZRng" per unit of curve
  float max_step_spread = 50.0f; // "MxVlLn%E", percent
  std::uint8_t default_cars = 3;    // "DefTrain"
  float default_admission = 2.0f;   // "DefAdmi$"
  // The one roller-coaster switch: every curve is valid, the motion follows
  // gravity; a developer command turns it on and off.
  bool roller_coaster = false;

  float max_admission = 20.0f;   // "MaxAdmi$"
  float min_admission = 0.0f;    // "MinAdmi$"
  float step_admission = 0.5f;   // "StpAdmi$"
  float max_extra_z = 128.0f;    // "MaxExtrZ": track editing's height offsets
  float min_extra_z = 16.0f;     // "MinExtrZ"
  float step_extra_z = 8.0f;     // "StpExtrZ"
  float track_width = 24.0f;     // "TrackWid": the drawn track
  float track_line_width = 4.0f; // "TrackLWd"
  float track_height = 4.0f;     // "TrackHei"
  float track_width_per_height = 2.0f;  // "TrackW/H"
  std::int32_t track_units = 4;  // "TrackUPS"
  float car_separation = 40.0f;  // "CarSeper"
  float cruise_speed = 96.0f;    // "StdSpeed", world units per game second
  float acceleration = 48.0f;    // "StdAccel", per game second squared
  std::uint8_t max_cars = 4;     // "MaxTrain"
  std::uint8_t min_cars = 1;     // "MinTrain"
  std::int32_t visitor_max_wait = 60000;  // "VisMxWTT", game ms
  std::int32_t rider_max_wait = 30000;    // "VisMxOTT", game ms
  float seat_row_separation = 10.0f;  // "SeatFSep"
  float seat_row_offset = 0.0f;       // "SeatFOff"
  float seat_side_separation = 8.0f;  // "SeatSSep"
  float seat_z = 6.0f;                // "SeatZOff"
  float seat_animal_x = 0.0f;         // "SeatAEXO"
  float seat_animal_z = 4.0f;         // "SeatAEZO"
  float smoke[3] = {};                // "Smoke_X/Y/Z": read only
  float driver_offset[3] = {16.0f, 0.0f, 0.0f};  // "StdSvr_X/Y/Z"
};
extern TrainTrackSettings train_track_settings;

// Reads the [TRAIN] section of the game-play settings.
void train_constants_load();

class ItemTrainStation : public Item {
 public:
  ItemTrainStation* as_train_station() override { return this; }

  // Links a track piece to the station; detaching lets all of them go.
  void attach_piece(std::int32_t item_id);
  void detach_piece(std::int32_t item_id);
  void detach_all_pieces();
  std::int32_t piece_count() const { return static_cast<std::int32_t>(pieces.size()); }
  // Piece n from 1 (its item id); 0 outside the list.
  std::int32_t piece(std::int32_t n) const {
    return n >= 1 && n <= piece_count() ? pieces[static_cast<std::size_t>(n - 1)] : 0;
  }
  // The piece goes right after `after` in the list, first when `after` is
  // the station itself or not in the list.
  void attach_piece_after(std::int32_t item_id, std::int32_t after);

  // The ride runs: the station is open (what may not be demolished).
  bool running() const { return is_open(); }

  ~ItemTrainStation() override;
  bool write(File& file) override;
  bool read(File& file) override;
  void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z) override;
  void release() override;
  void update_footprint() override;
  void process() override;

  // Opening makes the train system and sets the open bit; refused (false)
  // while the path has fewer than two segments or no length. A system still
  // finishing its last trip after closing is kept.
  bool open();
  void create_system();
  void destroy_system();
  // Clears the open bit; the system goes once no unit is inside.
  void close();
  // Each frame: closing, letting riders off, boarding and departure.
  void run();

  // A point of the path with its unit tangent.
  struct ControlPoint {
    platform::Vector point;
    platform::Vector tangent;
  };

  // The piece goes first when the anchor is none or the station, else right
  // after the anchor piece; the path is rebuilt by the caller.
  void link_station(ItemTrainTrack& piece, const Item* anchor) {
    attach_piece_after(piece.item_id, anchor && anchor != this ? anchor->item_id : this->item_id);
  }
  void unlink_piece(ItemTrainTrack& piece) {
    detach_piece(piece.item_id);
    piece.station_id = 0;
  }
  std::int32_t track_piece_count() const { return piece_count(); }
  ItemTrainTrack* track_piece(std::int32_t n) const;
  static ItemTrainStation* station_of(const ItemTrainTrack& piece);

  std::int32_t segment_count() const { return static_cast<std::int32_t>(path.size()); }
  PathSegment* segment(std::int32_t n) const {
    return n >= 1 && n <= segment_count() ? path[static_cast<std::size_t>(n - 1)] : nullptr;
  }
  const std::vector<PathSegment*>& segments() const { return path; }
  void add_segment(PathSegment* added);
  void clear_path();
  void build_track_path();
  std::int32_t control_points(std::vector<ControlPoint>& out) const;
  static platform::Vector next_tangent(const platform::Vector& t, const platform::Vector& from,
                                       const platform::Vector& to);
  // Exit (or entry) point of the station with its tangent.
  ControlPoint station_point(bool exit) const;
  static CurveSegment* make_curve(const ControlPoint& p, const ControlPoint& q);
  static bool is_valid_curve(const CurveSegment& curve);

  bool is_open() const { return (flags & FLAG_OPEN) != 0; }
  bool can_open() const { return !is_open() && segment_count() >= 2 && units_inside() == 0; }
  // Open, with at least two pieces and a path that passed the curve check.
  bool is_operating() const { return is_open() && piece_count() >= 2 && segment_count() >= 2; }

  // The 15-byte station image of saved games.
  static constexpr std::uint32_t BLOCK_SIZE = 15;
  bool write_block(File& file);
  // Refuses a model variant above 2 and prices or lengths that are no
  // number, keeping the station as it was; notes whether a system follows.
  bool read_block(File& file);
  template <class Io>
  void image_fields(Io& io) {
    io.u8(flags).u8(model_variant).u8(car_count).pointer(system).f32(admission).f32(path_length);
  }
  // The path's segments and the pieces' ids, after the block and the system.
  bool write_path(File& file) const;
  // Refuses unknown segment kinds, non-finite numbers, negative lengths and
  // piece ids below 1; the path is left empty then.
  bool read_path(File& file);

  static constexpr std::uint8_t FLAG_OPEN = 1, FLAG_REVERSE = 4;
  std::uint8_t flags = 0;
  std::uint8_t model_variant = 0;  // 0, 1 or 2
  std::uint8_t car_count = 0;      // the locomotive included
  TrainSystem* system = nullptr;   // none while closed
  bool saved_system = false;       // the block read named a system
  float admission = 0.0f;
  float path_length = 0.0f;

 private:
  std::vector<std::int32_t> pieces;
  std::vector<PathSegment*> path;
};
