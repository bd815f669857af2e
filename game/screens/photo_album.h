#pragma once
// The photo album. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class PhotoAlbum : public ScreenPanel {
 public:
};

extern PhotoAlbum photo_album;
