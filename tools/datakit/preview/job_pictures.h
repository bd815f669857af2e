#pragma once
// The job description's pictures, one per staff kind: the kind's model at its
// work, reaching towards the thing it works at, on a drawn yard under the
// sky. They are drawn with the model preview as the tiles are, and painted
// into the job description's texture STAFINFO over the labelled scenes the
// kit's atlas holds in their places (the layout STAFINFO cuts them there).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datakit/preview/model_preview.h"

namespace datakit {

// The texture (a game path), each picture's size and place: kind k (2 ..
// 11) at (JOB_PICTURE_STEP_X ((k - 2) % 5), JOB_PICTURE_TOP +
// JOB_PICTURE_STEP_Y ((k - 2) / 5)).
inline constexpr const char* JOB_PICTURES_TEXTURE = "TEXTURE\\STAFINFO.TGA";
inline constexpr std::uint32_t JOB_PICTURE_WIDTH = 190, JOB_PICTURE_HEIGHT = 200;
inline constexpr std::uint32_t JOB_PICTURE_STEP_X = 200, JOB_PICTURE_STEP_Y = 210, JOB_PICTURE_TOP = 320;
inline constexpr int FIRST_JOB_KIND = 2, LAST_JOB_KIND = 11;

struct JobPicture {
  int kind = 0;
  std::string note;  // what it shows less of (no model, no prop, no such action); empty when none
};

// Draws the pictures with `drawing` (the model table loaded by it) into the
// tree's JOB_PICTURES_TEXTURE below game_dir; a kind whose model is missing
// keeps the bare yard, named in its note. Throws KitError when the texture
// is not the kit's uncompressed 32-bit TGA or too small for the pictures.
std::vector<JobPicture> write_job_pictures(ModelDrawing& drawing, const std::filesystem::path& game_dir);

}  // namespace datakit
