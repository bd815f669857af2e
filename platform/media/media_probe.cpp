/*
 * Looks up each needed part in the media library, asks for the JPEG writer, and joins the names of
 * the absent ones into one string. An empty string means success, and media_runtime_available
 * tests just that.
 */
#include "platform/media/media_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/image/jpeg_writer.h"

namespace platform {

std::string media_runtime_missing(const MediaNeeds& needs) {
  std::string missing;
  // The comma goes in only when the list already holds something, so a single missing part stands
  // alone and two are joined by one comma.
  auto need = [&missing](bool present, const std::string& what) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += what;
  };
  need(avcodec_find_decoder_by_name(needs.decoder) != nullptr,
       std::string("the Vorbis decoder (") + needs.decoder + ")");
  need(av_find_input_format(needs.demuxer) != nullptr, std::string("the Ogg demuxer (") + needs.demuxer + ")");
  need(avcodec_find_encoder_by_name(needs.encoder) != nullptr,
       std::string("the VP8 encoder (") + needs.encoder + ")");
  need(av_guess_format(needs.muxer, nullptr, nullptr) != nullptr,
       std::string("the WebM muxer (") + needs.muxer + ")");
  need(image::jpeg_writer_available(), "the JPEG writer");
  return missing;
}

bool media_runtime_available() { return media_runtime_missing().empty(); }

}  // namespace platform
