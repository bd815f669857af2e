#pragma once
// The video recording screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class VideoCapturePanel : public ScreenPanel {
 public:
};

extern VideoCapturePanel video_capture_panel;
