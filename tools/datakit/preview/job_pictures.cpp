#include "tools/datakit/preview/job_pictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "game/data/model_res.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

// Each kind in the order of the person table (2 the zoo keeper .. 11 the
// zoo director): its model, the gesture of its work and the moment of it
// that shows best, and the item it works at.
struct Job {
  const char* model;
  const char* action;
  float time_ms;
  const char* prop;
};
constexpr Job JOBS[] = {
    {"zookeep_m", "ADD_FOOD1", 700.0f, "HAY"},
    {"groundsk_m", "SWEEP_WITH_BROOM1", 600.0f, "BIN"},
    {"maintwrk_m", "REPAIR_FENCE1", 800.0f, "TOOLBOX"},
    {"facilmgr_m", "INSPECT_ITEM", 900.0f, "FOODSTAL"},
    {"curator_m", "MANAGER_JOT_NOTE1", 700.0f, "EXHSIGN"},
    {"vet_m", "CURE_ANIMAL_IN1", 800.0f, "CUREBOX1"},
    {"tourguid_m", "TALK", 500.0f, "ZOOMAP"},
    {"servmgr_m", "MANAGER_JOT_NOTE1", 1100.0f, "INFOCENT"},
    {"educdir_m", "INSPECT_EDUCATION_CENTER", 900.0f, "EDUCENTR"},
    {"player_m", "TALK", 1200.0f, "OFFICE"},
};
static_assert(std::size(JOBS) == LAST_JOB_KIND - FIRST_JOB_KIND + 1);

constexpr std::uint32_t PROP_SIDE = 100;
constexpr std::uint32_t HORIZON = 118;  // the yard's far edge, rows from the top

// A fixed speckle of the yard: the same picture from the same sources.
std::uint32_t speckle(std::uint32_t x, std::uint32_t y) {
  std::uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return (h ^ (h >> 16)) & 0x1F;
}

// The sky fading to a pale haze at the horizon over a grassy yard with a
// sandy path across it.
std::uint32_t yard(std::uint32_t x, std::uint32_t y) {
  const auto mix = [](std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0xFF000000u;
    for (int s = 0; s < 24; s += 8) {
      const float c = float((a >> s) & 0xFF) * (1 - t) + float((b >> s) & 0xFF) * t;
      out |= std::uint32_t(std::clamp(c, 0.0f, 255.0f)) << s;
    }
    return out;
  };
  if (y < HORIZON) return mix(0xFF4F86C6u, 0xFFCFE2EEu, float(y) / float(HORIZON));
  const std::uint32_t n = speckle(x, y);
  const float depth = float(y - HORIZON) / float(JOB_PICTURE_HEIGHT - HORIZON);
  const int path = int(y) - int(HORIZON) - 40 + int(x) / 6;
  const std::uint32_t ground = path > 0 && path < 22 ? 0xFFB8A070u : 0xFF5E9A3Cu;
  return mix(ground, 0xFF1E3A14u, 0.35f * depth + float(n) / 160.0f);
}

class JobCanvas {
 public:
  JobCanvas() : pixels(std::size_t(JOB_PICTURE_WIDTH) * JOB_PICTURE_HEIGHT) {
    for (std::uint32_t y = 0; y < JOB_PICTURE_HEIGHT; ++y)
      for (std::uint32_t x = 0; x < JOB_PICTURE_WIDTH; ++x)
        pixels[std::size_t(y) * JOB_PICTURE_WIDTH + x] = yard(x, y);
  }

  // A drawn tile laid over the canvas with its corner at (left, top); the
  // preview's background stays out, so the yard shows round the model.
  void lay(const std::vector<std::uint32_t>& tile, std::uint32_t side, int left, int top) {
    for (std::uint32_t ty = 0; ty < side; ++ty)
      for (std::uint32_t tx = 0; tx < side; ++tx) {
        const int x = left + int(tx), y = top + int(ty);
        const std::uint32_t p = tile[std::size_t(ty) * side + tx];
        if (p == PREVIEW_BACKGROUND || x < 0 || y < 0 || x >= int(JOB_PICTURE_WIDTH) ||
            y >= int(JOB_PICTURE_HEIGHT))
          continue;
        pixels[std::size_t(y) * JOB_PICTURE_WIDTH + std::size_t(x)] = p;
      }
  }

  std::vector<std::uint32_t> pixels;
};

std::int16_t entry_of(const char* name, std::int32_t kind) { return model_res.find(name, kind); }

}  // namespace

std::vector<JobPicture> write_job_pictures(ModelDrawing& drawing, const std::filesystem::path& game_dir) {
  const std::filesystem::path file = game_file(JOB_PICTURES_TEXTURE, game_dir);
  std::ifstream in(file, std::ios::binary);
  TgaSheet sheet = read_tga_sheet({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                                  "job pictures: " + file.string());
  constexpr int KINDS = LAST_JOB_KIND - FIRST_JOB_KIND + 1;
  if (sheet.width < JOB_PICTURE_STEP_X * 4 + JOB_PICTURE_WIDTH ||
      sheet.height < JOB_PICTURE_TOP + JOB_PICTURE_STEP_Y * ((KINDS - 1) / 5) + JOB_PICTURE_HEIGHT)
    throw KitError("job pictures: " + file.string() + " has no room for the pictures");
  std::vector<JobPicture> out;
  for (int kind = FIRST_JOB_KIND; kind <= LAST_JOB_KIND; ++kind) {
    const Job& job = JOBS[kind - FIRST_JOB_KIND];
    JobPicture picture;
    picture.kind = kind;
    JobCanvas canvas;
    // The item first, to the left on the yard; the worker before it, its
    // gesture reaching towards it.
    if (const std::int16_t prop = entry_of(job.prop, 0)) {
      PreviewTile drawn;
      PreviewOptions view;
      view.heading_degrees = -50.0f;
      canvas.lay(drawing.draw(prop, PROP_SIDE, view, drawn), PROP_SIDE, -4, 92);
      if (!drawn.note.empty()) picture.note = std::string(job.prop) + ": " + drawn.note;
    } else {
      picture.note = std::string("no model ") + job.prop;
    }
    if (const std::int16_t worker = entry_of(job.model, 1)) {
      PreviewTile drawn;
      PreviewOptions pose;
      pose.action = job.action;
      pose.time_ms = job.time_ms;
      pose.heading_degrees = -60.0f;
      pose.pitch_degrees = 12.0f;
      canvas.lay(drawing.draw(worker, JOB_PICTURE_WIDTH, pose, drawn), JOB_PICTURE_WIDTH, 30, 6);
      if (!drawn.note.empty()) picture.note = std::string(job.model) + ": " + drawn.note;
    } else {
      picture.note = std::string("no model ") + job.model;
    }
    const std::uint32_t left = JOB_PICTURE_STEP_X * std::uint32_t((kind - FIRST_JOB_KIND) % 5);
    const std::uint32_t top =
        JOB_PICTURE_TOP + JOB_PICTURE_STEP_Y * std::uint32_t((kind - FIRST_JOB_KIND) / 5);
    for (std::uint32_t y = 0; y < JOB_PICTURE_HEIGHT; ++y)
      std::copy_n(&canvas.pixels[std::size_t(y) * JOB_PICTURE_WIDTH], JOB_PICTURE_WIDTH,
                  &sheet.pixels[std::size_t(top + y) * sheet.width + left]);
    out.push_back(picture);
  }
  write_file(file, tga_picture(sheet.width, sheet.height, [&](std::uint32_t x, std::uint32_t y) {
               return sheet.pixels[std::size_t(y) * sheet.width + x];
             }));
  return out;
}

}  // namespace datakit
