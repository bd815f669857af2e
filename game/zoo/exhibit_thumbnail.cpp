// The exhibit design thumbnail: the view drawn into a 128 x 128 render
// target on the device (its top 96 rows), read back and written through the
// engine's JPEG writer.
#include "engine/render/renderer.h"
#include "engine/render/view_thumbnail.h"
#include "game/zoo/exhibit_file.h"

bool ExhibitFile::save_thumbnail(View3D& view) {
  if (!renderer.device) return false;
  make_folder();
  char jpeg_path[PATH_LENGTH + 1];
  return save_view_thumbnail(view, THUMBNAIL_SIDE, THUMBNAIL_ROWS, thumbnail_path(jpeg_path));
}
