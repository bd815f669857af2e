// datakit build DATA_DIR GAME_DIR   builds the data tree named by DATA_DIR/manifest.txt
// datakit corpus DIR [DATA_DIR]     writes the fuzz targets' seed inputs (some
//                                   taken from the data folder, by default the
//                                   source tree's data/)
#include <cstdio>
#include <exception>
#include <string>

#include "tools/datakit/lib/data_kit.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "build" && argc == 4) {
      const int files = datakit::build_tree(argv[2], argv[3]);
      std::printf("datakit: %d files written to %s\n", files, argv[3]);
      return 0;
    }
    if (command == "corpus" && (argc == 3 || argc == 4)) {
      datakit::write_corpus(argv[2], argc == 4 ? argv[3] : VANTARRA_DATA_DIR);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datakit: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: datakit build DATA_DIR GAME_DIR | datakit corpus DIR [DATA_DIR]\n");
  return 2;
}
