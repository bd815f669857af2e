#pragma once
// A small map of the world for the adoption screens' distribution maps: the
// continents drawn cell by cell, so each range shows where it lies.

namespace datakit {

// The map's cells: longitude -180 to 180 across, latitude 90 to -90 down.
inline constexpr int WORLD_COLUMNS = 52, WORLD_ROWS = 28;

// The continent code of the cell ("NA", "SA", "EU", "AF", "AS", "AU" or
// "AN"), null for the sea and for a cell off the map.
const char* world_continent(int column, int row);

}  // namespace datakit
