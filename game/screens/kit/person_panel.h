#pragma once
// What the left-hand people panels (the staff panel's person view and the
// hiring panel) draw alike: the ANIMALIN background pieces and leaves, the
// frames of the name, the portrait and the page below it, and the portrait
// itself: a person's head and shoulders in a panel preview, the model of a
// record of the people-model table with the person's head and body
// variants, painted plain and playing its big-head idle.
#include <cstdint>

class Panel;
class PanelPreview;
struct CameraState;

// "bg01", "bg02a", then "bg02b" and "bg02c" (1024 x 768) or "bg02c"
// (800 x 600), "leaf0" and "leafbg", from the panel's corner.
void draw_person_panel_background(const Panel& panel);
// The name's frame and title plate, the portrait's frames and background,
// and the frame of the area below them down to the panel's foot.
void draw_person_panel_frames(const Panel& panel);
// The preview's single object becomes the person, the camera the stored view
// framed to the person's model (frame_portrait); false (no object, the stored
// view as it is) when the record is out of the table or has no model loaded.
bool build_person_portrait(PanelPreview& preview, const CameraState& stored, std::int16_t look, std::int16_t head,
                           std::int16_t body);
