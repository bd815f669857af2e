/*
 * Writes a WMV2 video in an ASF file in which each entry of a colour list becomes one frame of
 * solid colour. write_wmv_clip opens the output, then refills and sends the same frame for each
 * colour, flushes the encoder and writes the trailer. The first failure skips the remaining steps
 * and is the message the caller gets.
 */
#include "platform/media/wmv_clip_writer.h"

#include <cstring>

#include "platform/media/av_output.h"

namespace platform {

namespace {

struct Writer : AvOutput {
  const char* open_clip(const std::string& path, int width, int height, int fps) {
    if (const char* failure = create(path, "asf", avcodec_find_encoder(AV_CODEC_ID_WMV2))) return failure;
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    codec->gop_size = 1;  // every frame whole: solid colours come out exact
    codec->bit_rate = 4000000;
    return open(path);
  }

  // BT.601, studio range.
  void fill(std::uint32_t rgb) {
    const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    // Factors are scaled by 256. White gives (220 * 255 + 128) >> 8 = 219, so y = 235; the factors
    // for u and v each add up to 0, so greys give 128.
    const int y = 16 + ((66 * r + 129 * g + 25 * b + 128) >> 8);
    const int u = 128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8);
    const int v = 128 + ((112 * r - 94 * g - 18 * b + 128) >> 8);
    for (int row = 0; row < frame->height; ++row)
      std::memset(frame->data[0] + row * frame->linesize[0], y, static_cast<std::size_t>(frame->width));
    // 4:2:0 chroma planes are half the size both ways: 160 x 120 for a 320 x 240 picture.
    for (int row = 0; row < frame->height / 2; ++row) {
      std::memset(frame->data[1] + row * frame->linesize[1], u, static_cast<std::size_t>(frame->width / 2));
      std::memset(frame->data[2] + row * frame->linesize[2], v, static_cast<std::size_t>(frame->width / 2));
    }
  }
};

}  // namespace

bool write_wmv_clip(const std::string& real_path, int width, int height, int fps,
                    const std::vector<std::uint32_t>& colours, std::string* error) {
  Writer w;
  const char* failure = w.open_clip(real_path, width, height, fps);
  for (std::size_t i = 0; !failure && i < colours.size(); ++i) {
    if (av_frame_make_writable(w.frame) < 0) failure = "out of memory";
    if (failure) break;
    w.fill(colours[i]);
    // The time base is one frame, so the index is the timestamp: at 25 fps, frame 50 is shown at 2
    // seconds.
    w.frame->pts = static_cast<std::int64_t>(i);
    if (!w.send(w.frame)) failure = "encoding failed";
  }
  if (!failure && !w.send(nullptr)) failure = "encoding failed";
  if (!failure && av_write_trailer(w.format) < 0) failure = "cannot finish the file";
  if (failure && error) *error = failure;
  return !failure;
}

}  // namespace platform
