#pragma once
// Writes surfaces as JPEG files: the screen capture's writer. The photo
// album and web export build on the same object.
class Surface;

class JpegWriter {
 public:
  // The surface as it is (no gamma applied); false when nothing was written.
  // `path` is a game path.
  bool write_surface(const char* path, Surface& surface);
};

extern JpegWriter jpeg_writer;
