#pragma once
// The pictures of the career's ending: the ENDINGIN atlas of climbing texts
// and the whole pictures the ending loads by name (main pictures, the grade
// letters and the overlays framing the texts), words drawn in.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// ENDINGIN, 1024 x 1024 (32-bit TGA, clear around the words): "ending_1"
// (0,0) 512 x 420, the closing words; "ending_2" (0,432) 512 x 250, the
// good ending's and the last words; "credit" (512,0) 480 x 1024, the credits.
// Each block lies on a dark translucent plate so it reads over any picture.
std::vector<std::uint8_t> ending_atlas();

// One named picture of the ending, ROLE and its value, of WIDTH x HEIGHT:
//   normal 1-5   a zoo at dusk and its standing (JPEG)
//   good M|F     the director's portrait under the evening sky (JPEG)
//   letter S-D   a report card showing the grade (32-bit TGA)
//   top -        the frame above the texts, dark fading to clear (32-bit TGA)
//   bottom KEY   the foreground the texts climb behind: hedges tinted by the
//                gender, and for a grade the report card at the letter's place (32-bit TGA)
std::vector<std::uint8_t> ending_picture(const std::string& role, const std::string& value, std::uint32_t width,
                                         std::uint32_t height);

}  // namespace datakit
