#pragma once
// The campaign map's pictures (layout SCENPATH, texture SCENPATH, 1024 x 1024).
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// "path" (0,0) 416 x 512: the map's ground with the paths drawn along
// `paths`, each a polyline of map cells "cx,cy/cx,cy/..."; the map's cell
// (cx, cy) lies at (32 cx - 152, 32 cy + 8) of the picture, so the picture
// shows cells 5 to 16 across and 0 to 14 down whole. The first path's first cell
// is the start point, drawn as a ring of stones.
// 32 x 32 at (420 + 33 k, 0): new1, new2, new3 (the open node, pulsing),
// passMain, passAll, fail, locked, flag (clear but for the flag), animal and econ.
// The figure, 32 x 32: MR1-3, ML1-3, MF1-3, MB1-3 at (420 + 33 k, 40) and M1
// at (816, 40); the same for F one row lower (y 73).
// "panel" (420,110) 184 x 240, powerBg0-8 6 x 6 at (610 + 6 (k % 3), 110 +
// 6 (k / 3)), "Power" (610,140) 69 x 11.
std::vector<std::uint8_t> scenario_path_atlas(const std::vector<std::string>& paths);

// The picture position of the centre of map cell (cx, cy) in "path".
inline std::int32_t path_picture_x(std::int32_t cx) { return 32 * cx - 152 + 16; }
inline std::int32_t path_picture_y(std::int32_t cy) { return 32 * cy + 8 + 16; }


}  // namespace datakit
