#pragma once
// A row of a drop-down of options (the staff panel's work orders, the hiring
// panel's staff kinds): a picture-less button that draws its caption, lit
// while the mouse is over it.
class Button;

// The rows' draw callback: under the mouse the row filled in yellow with
// its caption in black, else the caption in the labels' colour. Returns 1.
int draw_option_row(Button& row);
