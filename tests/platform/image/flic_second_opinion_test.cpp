// FFmpeg's own FLIC decoder as a second opinion on ours, over the chunks
// where both readings of the format agree: the run-length picture, both
// deltas and the black frame, with their palettes (FFmpeg keeps 8 bits a
// component, ours the 6 the format stores). FFmpeg does not count the prefix
// chunk as a frame and wants FLI_COPY rows padded to 4 bytes, so the copy
// frame is left out.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/image/flic.h"
#include "tests/support/flic_builder.h"
#include "tests/support/temp_root.h"

namespace {

struct Picture {
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> palette;  // 768 bytes, 6 bits a component
};

// Every frame FFmpeg decodes from the file, its palette brought to 6 bits.
std::vector<Picture> ffmpeg_frames(const std::string& path) {
  std::vector<Picture> out;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return out;
  const AVCodec* decoder = avcodec_find_decoder(format->streams[0]->codecpar->codec_id);
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (avcodec_parameters_to_context(codec, format->streams[0]->codecpar) >= 0 &&
      avcodec_open2(codec, decoder, nullptr) >= 0)
    while (av_read_frame(format, packet) >= 0) {
      avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
      while (avcodec_receive_frame(codec, frame) == 0) {
        Picture p;
        for (int y = 0; y < frame->height; ++y)
          for (int x = 0; x < frame->width; ++x) p.pixels.push_back(frame->data[0][y * frame->linesize[0] + x]);
        const auto* argb = reinterpret_cast<const std::uint32_t*>(frame->data[1]);
        for (int i = 0; i < 256; ++i)
          for (int shift : {16, 8, 0}) p.palette.push_back(static_cast<std::uint8_t>((argb[i] >> shift & 255) >> 2));
        out.push_back(std::move(p));
      }
    }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return out;
}

}  // namespace

TEST(FlicSecondOpinion, FfmpegReadsTheSameFramesAndPalettes) {
  TempRoot root;
  const std::vector<std::uint8_t> bytes = every_chunk_flic().bytes();
  const std::string path = (root.path() / "EVERY.FLC").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::vector<Picture> theirs = ffmpeg_frames(path);
  ASSERT_GE(theirs.size(), 4u);

  TFAnimation* a = TFAnimation_NewMem(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(TFBuffers_Alloc(a));
  ASSERT_TRUE(TFFrame_Decode(a));  // the prefix chunk
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(TFFrame_Decode(a));
    EXPECT_EQ(std::vector<std::uint8_t>(a->pixels, a->pixels + 24), theirs[i].pixels) << "frame " << i + 1;
    EXPECT_EQ(std::vector<std::uint8_t>(a->palette, a->palette + 768), theirs[i].palette) << "frame " << i + 1;
  }
  TFAnimation_Delete(a);
}
