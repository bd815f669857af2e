#pragma once
// Who holds the keyboard: a text field or a text box being typed into takes
// the keys wherever the pointer is, so the layers that filter input by the
// pointer's place ask here first.

// A text field or a text box holds the keyboard focus.
bool text_entry_focused();
// The frame's input is the keyboard's: a key pressed or released, or a key
// held for its repeats while no mouse button is.
bool keyboard_frame();
