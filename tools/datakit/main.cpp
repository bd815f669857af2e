// datakit build DATA_DIR GAME_DIR   builds the data tree named by DATA_DIR/manifest.txt
// datakit corpus DIR [DATA_DIR [GAME_DIR]]
//                                   writes the fuzz targets' seed inputs (some
//                                   taken from the data folder, by default the
//                                   source tree's data/, and the zoo maps of a
//                                   built game tree)
// datakit preview GAME_DIR OUT.png [--action NAME] [--time MS] [--tile PX]
//                 [--columns N] [--heading DEG] [--pitch DEG] [--lods] [MODEL...]
//                                   draws the models (all when none is named)
//                                   into a PNG contact sheet
// datakit tiles GAME_DIR             draws the catalogue and adoption tiles of a
//                                   built tree from its models
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/preview/model_preview.h"
#include "tools/datakit/preview/model_tiles.h"
#include "tools/datakit/zoomaps/zoo_map_maker.h"

namespace {

double number_of(const char* option, const char* text) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end || !std::isfinite(v))
    throw datakit::KitError(std::string(option) + " takes a number, not \"" + text + "\"");
  return v;
}

// A whole number from 0 to `max`.
std::uint32_t count_of(const char* option, const char* text, double max) {
  const double v = number_of(option, text);
  if (!(v >= 0 && v <= max) || v != std::floor(v))
    throw datakit::KitError(std::string(option) + " takes a whole number from 0 to " +
                            std::to_string(int(max)));
  return static_cast<std::uint32_t>(v);
}

int preview(int argc, char** argv) {
  datakit::PreviewOptions options;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      options.models.push_back(arg);
      continue;
    }
    if (arg == "--lods") {
      options.companions = true;
      continue;
    }
    if (i + 1 >= argc) throw datakit::KitError(arg + " needs a value");
    const char* value = argv[++i];
    if (arg == "--action")
      options.action = value;
    else if (arg == "--time")
      options.time_ms = static_cast<float>(count_of("--time", value, 3600000));
    else if (arg == "--tile")
      options.tile = count_of("--tile", value, 1024);
    else if (arg == "--columns")
      options.columns = count_of("--columns", value, 1000);
    else if (arg == "--heading")
      options.heading_degrees = static_cast<float>(number_of("--heading", value));
    else if (arg == "--pitch")
      options.pitch_degrees = static_cast<float>(number_of("--pitch", value));
    else
      throw datakit::KitError("unknown option " + arg);
  }
  const auto tiles = datakit::write_preview(argv[2], argv[3], options);
  for (std::size_t i = 0; i < tiles.size(); ++i)
    std::printf("%3zu %-32s %s\n", i + 1, tiles[i].name.c_str(), tiles[i].note.c_str());
  std::printf("datakit: %zu models drawn to %s\n", tiles.size(), argv[3]);
  return 0;
}

// Lists only the tiles left without a picture or showing less than asked.
int draw_tiles(const char* game_dir) {
  const auto tiles = datakit::write_model_tiles(game_dir);
  std::size_t written = 0;
  for (const datakit::ModelTile& t : tiles) {
    written += t.written ? 1 : 0;
    if (!t.note.empty()) std::printf("%-34s %s%s\n", t.name.c_str(), t.note.c_str(), t.written ? "" : ": no picture");
  }
  std::printf("datakit: %zu of %zu tiles drawn in %s\n", written, tiles.size(), game_dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  datakit::register_zoo_maps();
  try {
    if (command == "build" && argc == 4) {
      const int files = datakit::build_tree(argv[2], argv[3]);
      std::printf("datakit: %d files written to %s\n", files, argv[3]);
      return 0;
    }
    if (command == "corpus" && argc >= 3 && argc <= 5) {
      datakit::write_corpus(argv[2], argc >= 4 ? argv[3] : VANTARRA_DATA_DIR, argc == 5 ? argv[4] : "");
      return 0;
    }
    if (command == "preview" && argc >= 4) return preview(argc, argv);
    if (command == "tiles" && argc == 3) return draw_tiles(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datakit: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: datakit build DATA_DIR GAME_DIR | datakit corpus DIR [DATA_DIR [GAME_DIR]] | datakit preview "
               "GAME_DIR OUT.png [OPTIONS] [MODEL...] | datakit tiles GAME_DIR\n");
  return 2;
}
