#pragma once
// Undoes the zoo view's held command: the bottom bar's undo button.
void run_undo();
