#pragma once
// Builds the game's data tree from the readable sources under data/.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datakit/lib/manifest.h"

namespace datakit {

// Line ends made CR LF, as the game's text reader expects.
std::string crlf_lines(const std::string& text);

std::vector<std::uint8_t> make_source(const SourceSpec& source, const std::filesystem::path& data_dir);
std::vector<std::uint8_t> make_output(const ManifestOutput& output, const std::filesystem::path& data_dir);

// Every output of data_dir/manifest.txt, written below game_dir (each file
// replaced only once it is complete). Returns the number of files written.
int build_tree(const std::filesystem::path& data_dir, const std::filesystem::path& game_dir);

// Seed inputs for the fuzz targets: corpus_dir/res_file, corpus_dir/dbf_table
// and corpus_dir/texteff.
void write_corpus(const std::filesystem::path& corpus_dir);

}  // namespace datakit
