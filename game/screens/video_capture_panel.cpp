/*
 * Defines the one video recording panel its header declares extern.
 */
#include "game/screens/video_capture_panel.h"

VideoCapturePanel video_capture_panel;
