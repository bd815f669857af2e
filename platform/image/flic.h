#pragma once
// FLIC animations (FLI and FLC: 8-bit palettised frames stored as delta
// chunks), decoded one frame at a time into a pixel buffer (one palette index
// a pixel, rows from the top) and a 768-byte palette of 6-bit components.
// Animations open from a file by name, from a stream the caller opened or
// from a memory block. Every count, offset and run read from the data is
// checked against its chunk and the buffers: bad data is refused through the
// error handler, never read or written out of bounds.
#include <cstdint>
#include <cstdio>

using TFErrorHandler = void (*)(const char* text);
using TFPaletteCallback = void (*)(std::uint8_t* palette);

#pragma pack(push, 1)
struct TFAnimation {
  std::int16_t source_kind;  // 0 file opened by name, 1 caller's stream, 2 memory block
  std::FILE* file;
  std::int32_t start;             // file position of the header (kind 1)
  const std::uint8_t* block;      // the header's first byte (kind 2)
  std::int32_t position;          // kind 2: offset of the next chunk from the block's start
  std::uint32_t length;           // bytes of the animation from its header on
  std::int16_t width;
  std::int16_t height;
  std::int16_t frames;
  std::int16_t frame;             // chunks taken since the start or the last rewind
  std::uint8_t user_buffers;      // 1: pixels and palette belong to the caller
  std::uint8_t* pixels;           // width x height
  std::uint8_t* palette;          // 768 bytes, components 0-63
  TFAnimation* previous;
  TFAnimation* next;
  std::uint8_t loop;              // 1: after the last frame decoding goes on with the first
  TFPaletteCallback palette_callback;
};

struct TFAnimationInfo {
  std::int16_t width;
  std::int16_t height;
  std::int16_t frames;
  std::int16_t frame;
  std::uint8_t* pixels;
  std::uint8_t* palette;
  std::uint8_t loop;
};
#pragma pack(pop)

// Sides beyond this are refused when opening.
constexpr std::int16_t TF_MAX_SIDE = 4096;
constexpr std::int32_t TF_HEADER_SIZE = 128;
constexpr std::int32_t TF_PALETTE_SIZE = 768;

// A game path.
TFAnimation* TFAnimation_NewFile(const char* name);
// Reads the header at the stream's position; the stream stays the caller's.
TFAnimation* TFAnimation_NewHandle(std::FILE* stream);
// The block holds the whole animation (`length` bytes) and outlives it.
TFAnimation* TFAnimation_NewMem(const std::uint8_t* block, std::uint32_t length);
bool TFAnimation_Delete(TFAnimation* animation);
bool TFAnimation_DeleteAll();
bool TFAnimation_GetInfo(const TFAnimation* animation, TFAnimationInfo* info);
bool TFAnimation_SetLoop(TFAnimation* animation, std::uint8_t loop);
bool TFAnimation_SetPaletteCallback(TFAnimation* animation, TFPaletteCallback callback);

bool TFBuffers_Alloc(TFAnimation* animation);
bool TFBuffers_Free(TFAnimation* animation);
bool TFBuffers_Set(TFAnimation* animation, std::uint8_t* pixels, std::uint8_t* palette);

bool TFFrame_Decode(TFAnimation* animation);
bool TFFrame_Rewind(TFAnimation* animation);
bool TFFrame_Seek(TFAnimation* animation, std::int16_t frame);

bool TFError_SetHandler(TFErrorHandler handler);
// The head of the list of open animations (the newest), null when none.
TFAnimation* TFAnimation_First();
