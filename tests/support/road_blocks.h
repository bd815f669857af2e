#pragma once
// Lays and lifts road blocks the way the zoo's road building does: the piece
// enters its 16 cells, then the graph; on removal the graph goes first.
#include "game/zoo/road_graph.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"

inline void set_block_cells(Zoo& zoo, int x, int y, std::uint16_t id) {
  for (int cy = y; cy < y + RoadGraph::BLOCK; ++cy)
    for (int cx = x; cx < x + RoadGraph::BLOCK; ++cx) zoo.cell(cx, cy)->set_road_piece_id(id);
}

// Block (bx, by) on the block grid; type 1, the plain path.
inline void lay_block(Zoo& zoo, int bx, int by) {
  const int x = bx * RoadGraph::BLOCK, y = by * RoadGraph::BLOCK;
  const std::int16_t id =
      zoo.road_piece_array.add_piece(zoo.id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1);
  set_block_cells(zoo, x, y, static_cast<std::uint16_t>(id));
  zoo.road_graph->add_piece(*zoo.road_piece_array.get(id));
}

inline void lift_block(Zoo& zoo, int bx, int by) {
  const int x = bx * RoadGraph::BLOCK, y = by * RoadGraph::BLOCK;
  const std::uint16_t id = zoo.cell(x, y)->road_piece_id();
  zoo.road_graph->remove_piece(*zoo.road_piece_array.get(id));
  set_block_cells(zoo, x, y, 0);
  zoo.road_piece_array.remove_piece(static_cast<std::int16_t>(id));
}

inline bool has_block(const Zoo& zoo, int bx, int by) {
  return zoo.cell(bx * RoadGraph::BLOCK, by * RoadGraph::BLOCK)->road_piece_id() != 0;
}

inline int nodes_in_use(const RoadGraph& graph) {
  int n = 0;
  for (int id = 1; id <= graph.count(); ++id) n += graph.node(id) != nullptr;
  return n;
}
