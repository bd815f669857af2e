/*
 * Builds in memory those manifest outputs whose path begins with RESOURCE\VS and leaves out the
 * rest, so a test gets its shader libraries without a full data build.
 */
#pragma once
// Writes the data kit's vertex-shader fragment archives into a test's game root.
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/datakit/lib/data_kit.h"

inline void write_shader_archives(const std::filesystem::path& game_root) {
  std::ifstream in(std::filesystem::path(VANTARRA_DATA_DIR) / "manifest.txt", std::ios::binary);
  const std::string manifest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const datakit::ManifestOutput& out : datakit::parse_manifest(manifest)) {
    if (out.path.rfind("RESOURCE\\VS", 0) != 0) continue;
    const auto bytes = datakit::make_output(out, VANTARRA_DATA_DIR);
    std::filesystem::create_directories(game_root / "RESOURCE");
    // Nine characters are dropped, the folder name and its backslash, so RESOURCE\VS2_0.RES is
    // written as VS2_0.RES.
    std::ofstream file(game_root / "RESOURCE" / out.path.substr(9), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}
