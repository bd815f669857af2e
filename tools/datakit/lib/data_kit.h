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

// Writes the bytes to `path` (folders made), replacing the old file only once
// the new one is complete.
void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> make_source(const SourceSpec& source, const std::filesystem::path& data_dir);
std::vector<std::uint8_t> make_output(const ManifestOutput& output, const std::filesystem::path& data_dir);
// data_dir/manifest.txt with its "bodies" statements expanded.
std::vector<ManifestOutput> read_manifest(const std::filesystem::path& data_dir);
// The bytes of the manifest's output at `game_path` ("RESOURCE\PAL_STD.RES").
std::vector<std::uint8_t> output_bytes(const std::filesystem::path& data_dir, const std::string& game_path);

// The real path of a game path ("MODEL\KITQUAD.SMO") below game_dir, through
// the game's own resolver.
std::filesystem::path game_file(const std::string& game_path, const std::filesystem::path& game_dir);

// Every output of data_dir/manifest.txt, written below game_dir (each file
// replaced only once it is complete). Returns the number of files written.
int build_tree(const std::filesystem::path& data_dir, const std::filesystem::path& game_dir);

// Seed inputs for the fuzz targets, one folder each below corpus_dir:
// res_file, dbf_table, riff_wave, sound_table, dds, tga, bmp and jpeg made
// here; particle_compiler, texteff and shader_fragment from the scripts that
// data_dir's manifest puts in RESOURCE\PSCRIPT.RES, RESOURCE\TEXTEFF.RES and
// RESOURCE\VS2_0.RES (texteff also gets a few short scripts made here);
// game_play_res from the settings text of RESOURCE\GAMEPLAY.RES; data_table
// two small game-data tables made here and the kit's game tables; advice_res
// the kit's advice table;
// subspecies_script from RESOURCE\SUBSPEC.RES and RESOURCE\HUMAN.RES;
// animation_file and skeleton from the kit's rig, animation_group from the
// scripts of RESOURCE\ANIMGRP.RES; and the seeds of write_reader_seeds.
// With a built game tree, zoo_file also gets the maps it ships (ZOO\*.ZOO).
void write_corpus(const std::filesystem::path& corpus_dir, const std::filesystem::path& data_dir,
                  const std::filesystem::path& game_dir = {});

}  // namespace datakit
