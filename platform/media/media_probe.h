#pragma once
// The start-up media probe: what music, the video recorder and the album need
// of the libraries at run time. Music is Vorbis in Ogg; videos are VP8
// (through libvpx) in WebM; album pictures are JPEG files.
#include <string>

namespace platform {

// The library parts asked for, by their names in the media library.
struct MediaNeeds {
  const char* decoder = "vorbis";
  const char* demuxer = "ogg";
  const char* encoder = "libvpx";
  const char* muxer = "webm";
};

// The parts that are missing, as a list for the player ("the VP8 encoder
// (libvpx), the WebM muxer"); empty when everything is there.
std::string media_runtime_missing(const MediaNeeds& needs = {});
// True when nothing is missing.
bool media_runtime_available();

}  // namespace platform
