/*
 * Holds one parsed effect in fixed arrays with no pointers, so assigning a fresh TextureEffect{}
 * resets a record completely. Tables are indexed [level][stage]; in a fresh record only the first
 * level_count levels, and in each the first stage_count stages, get filled, and the slots past
 * them stay zero.
 */
#pragma once
// One texture-effect recipe: up to five levels of up to four fixed-function
// texture stages each, as read from one entry of RESOURCE\TEXTEFF.RES.
#include <cstdint>

struct TextureEffect {
  static constexpr int LEVELS = 5;
  static constexpr int STAGES = 4;
  static constexpr int NAME_SIZE = 33;  // 32 characters and the terminator

  std::int16_t number = 0;
  char name[NAME_SIZE] = {};
  std::int16_t level_count = 0;
  std::int16_t material_number[LEVELS] = {};
  std::int16_t stage_count[LEVELS] = {};
  std::int16_t tint_alpha[LEVELS] = {};
  float level_value[LEVELS] = {};
  // The argument and operation tables, and seventh_keyword, hold numbers from
  // TextureEffectRes::parse_operation.
  std::int32_t alpha_arg1[LEVELS][STAGES] = {};
  std::int32_t alpha_arg2[LEVELS][STAGES] = {};
  std::int32_t alpha_op[LEVELS][STAGES] = {};
  std::int32_t colour_arg1[LEVELS][STAGES] = {};
  std::int32_t colour_arg2[LEVELS][STAGES] = {};
  std::int32_t colour_op[LEVELS][STAGES] = {};
  std::int32_t seventh_keyword[LEVELS][STAGES] = {};
  float frame_interval[LEVELS][STAGES] = {};
  std::int32_t frame_count[LEVELS][STAGES] = {};
  char texture_name[LEVELS][STAGES][NAME_SIZE] = {};
  float scroll_u[LEVELS][STAGES] = {};
  // 1 when the script's flag is true, else 3; address_v follows the same rule.
  std::int32_t address_u[LEVELS][STAGES] = {};
  float scroll_v[LEVELS][STAGES] = {};
  std::int32_t address_v[LEVELS][STAGES] = {};
  std::int32_t bump[LEVELS][STAGES] = {};
  std::int32_t environment[LEVELS][STAGES] = {};
  std::int32_t projection[LEVELS][STAGES] = {};
  // The bump_ values from here on stay 0 unless the stage's bump flag is 1.
  float bump_00[LEVELS][STAGES] = {};
  float bump_01[LEVELS][STAGES] = {};
  float bump_10[LEVELS][STAGES] = {};
  float bump_11[LEVELS][STAGES] = {};
  float bump_luminance_scale[LEVELS][STAGES] = {};
  float bump_luminance_offset[LEVELS][STAGES] = {};
  float offset_u[LEVELS][STAGES] = {};
  float offset_v[LEVELS][STAGES] = {};
  float scale_u[LEVELS][STAGES] = {};
  float scale_v[LEVELS][STAGES] = {};
};
