#pragma once
// The job description's pictures, one per staff kind: the kind's model at its
// work, with the thing it works on beside it, on a drawn yard under the sky.
// They are drawn with the model preview as the tiles are, into one texture
// the layout STAFINFO names for its kind parts.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datakit/preview/model_preview.h"

namespace datakit {

// The texture's name and size, and each picture's size and place: kind k
// (2 .. 11) at (JOB_PICTURE_STEP_X (k - 2) % 5, JOB_PICTURE_STEP_Y (k - 2) / 5).
inline constexpr const char* JOB_PICTURES_TEXTURE = "STAFJOBS";
inline constexpr std::uint32_t JOB_PICTURES_WIDTH = 1024, JOB_PICTURES_HEIGHT = 512;
inline constexpr std::uint32_t JOB_PICTURE_WIDTH = 190, JOB_PICTURE_HEIGHT = 200;
inline constexpr std::uint32_t JOB_PICTURE_STEP_X = 200, JOB_PICTURE_STEP_Y = 210;
inline constexpr int FIRST_JOB_KIND = 2, LAST_JOB_KIND = 11;

struct JobPicture {
  int kind = 0;
  std::string note;  // what it shows less of (no model, no prop, no such action); empty when none
};

// Draws the pictures with `drawing` (the model table loaded by it) into
// folder / (JOB_PICTURES_TEXTURE + ".TGA"); a kind whose model is missing
// keeps the bare yard, named in its note.
std::vector<JobPicture> write_job_pictures(ModelDrawing& drawing, const std::filesystem::path& folder);

}  // namespace datakit
