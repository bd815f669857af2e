#pragma once
// The picture of the report's list tab (32-bit TGA); its layout table
// data/sets/interfac/repolist.csv cuts the parts by the same rectangles.
#include <cstdint>
#include <vector>

namespace datakit {

// REPOLIST, 512 x 512:
//   star, rank and Cloud + U, D, O, Di, the page buttons, 48 x 40 at (49 s, 41 k);
//   lastU/D/O and nextU/D/O, the criterion arrows, 16 x 16 at (200 + 17 s, 0) and (200 + 17 s, 17);
//   SABg (256,0) 168 x 101, the preview's backdrop; MaleL (430,0) and FemaleL (444,0) 12 x 12;
//   PowerM (460,0) 48 x 8; the frames StBarLi, StBarDa and TextBg, 6 x 6 pieces from (430 + 20 f, 16);
//   PowerR (256,104) and PowerW (256,116), 106 x 11;
//   the rows SAL_DG, SAL_LG, SAL_D, SAL_O, SAL_DI, SAL_Ti (288 wide), SAR_DG, SAR_LG, SAR_D,
//   SAR_O, SAR_DI, SAR_Ti (286 wide), 19 high at (0, 130 + 20 i);
//   bub1-bub17, the thought icons, 48 x 48 at (300 + 50 (i % 4), 130 + 50 (i / 4));
//   Vballon (0,384) and Aballon (60,384) 56 x 30; the frames BU_DG, BU_LG, BU_D, BU_O, 8 x 8
//   pieces from (120 + 26 f, 384); BListU/D/O/Di 24 x 24 at (226 + 25 s, 384); CamU/D/O/Di
//   26 x 22 at (330 + 27 s, 384); RBox, YBox, WBox 16 x 16 at (442 + 17 i, 384);
//   BU_title (0,416) 230 x 18; BUL_LG (0,436) and BUL_DG (232,436) 230 x 25;
//   SBub1-SBub17 24 x 24 at (25 i, 486).
std::vector<std::uint8_t> report_list_atlas();

}  // namespace datakit
