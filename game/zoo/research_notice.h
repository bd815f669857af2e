#pragma once
// The notice of a finished research project: a custom picture in the popup
// box (the research centre's frame, the subject's picture, a title, a text
// naming the result and an icon of the subject's kind) that the player
// acknowledges with its button. Opened by Zoo::open_research_notice.
#include <cstdint>
#include <string>

struct ResearchProject;

class ResearchNotice {
 public:
  static constexpr std::int32_t WIDTH = 378, HEIGHT = 187;
  // The tick's slot in the bottom row.
  static constexpr std::int32_t BUTTON_SLOT_WIDTH = 80, BUTTON_SLOT_HEIGHT = 22;
  static constexpr std::uint32_t PICTURE_GROUND = 0xFF8DC55Au;  // (141, 197, 90)
  static constexpr std::uint32_t TEXT_COLOUR = 0xFFFFCC00u;     // (255, 204, 0)
  static constexpr const char* CENTRE_TEXTURE = "ReseCent";
  static constexpr const char* PICTURE_TEXTURE = "ResePrev";

  // The popup box's draw routines for a plain result and for a species result
  // that also added an adult animal: 1 when drawn, 0 when the box was closed
  // because its manager is gone.
  static int draw_result();
  static int draw_animal_result();
  // Enter and Esc (and no answer) keep the notice; a button click drops it
  // from the current zoo's firm.
  static void on_answer(std::uint8_t answer);

  // The result text of a plain notice: T_RESEAR 25 with the subject's name;
  // for goods, marks them on sale and, when a shop lists them, adds a blank
  // and T_RESEAR 49 with the goods' and the shop's names.
  static std::string result_text(const ResearchProject& project);
  // The RESECENT part of the subject kind's icon; null for none.
  static const char* kind_icon(const ResearchProject& project);
  // Where the subject's picture goes, from the box's top-left corner.
  static void picture_offset(std::uint8_t kind, std::int32_t& dx, std::int32_t& dy);

 private:
  static int draw(bool animal);
  static void draw_button();
};

// Puts the goods on sale in every shop that lists them; the item id of the
// first such shop, 0 when none lists them.
std::int32_t mark_goods_researched(std::int16_t goods_id);
