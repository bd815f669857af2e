#pragma once
// The row of a drop-down list of choices (the staff panel's work orders, the
// hiring panel's kind menu): a picture-less button with a caption.
class Button;

// Draw callback of an option row: under the mouse a yellow band with the
// caption in black, else the caption in the labels' gold; always 1.
int draw_option_row(Button& button);
