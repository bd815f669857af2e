#pragma once
// Seed inputs for the fuzz targets of the engine's readers (see write_corpus).
#include <filesystem>

namespace datakit {

// One folder per target below corpus_dir: cursor, display_mode_file,
// lzw_decode, text_entry_file, container_load, rle_decode, lzw_packer,
// code_page, text_reader, resource_sets, texteff_archive, shader_archive,
// particle_archive, config, palette, offset_file, media_decoder, model_body,
// model_settings, morph_data, morph_animation, rare_model_patch, decor_res,
// exhibit_design, texture_decode, animation_scale, message_store,
// economy_record, saved_game_body and zoo_saved.
void write_reader_seeds(const std::filesystem::path& corpus_dir, const std::filesystem::path& data_dir);

}  // namespace datakit
