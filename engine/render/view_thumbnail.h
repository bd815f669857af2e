#pragma once
// A small picture of a view: drawn into a square render target on the
// device (the top `rows` rows; the rest stays as the device left it), read
// back and written as a JPEG. The view and the device get their targets,
// viewport and clear settings back. Exhibit designs and saved games keep
// their thumbnails this way.
class View3D;

// False when there is no device, the view was not ready to draw, or the
// file could not be written (an old file then stays as it was).
bool save_view_thumbnail(View3D& view, int side, int rows, const char* jpeg_path);
