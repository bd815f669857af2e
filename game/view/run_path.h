#pragma once
// The L-shaped runs the road and line drags lay: a column leg then a row leg
// in steps of `step`. Without bend the column is the start's and the row the
// end's; with bend the column is the end's and the row the start's. The
// corner is visited by both legs.
template <class Visit>
void for_each_run_cell(int ax, int ay, int bx, int by, int step, bool bend, Visit visit) {
  const int column = bend ? bx : ax, row = bend ? ay : by;
  const int ly = ay < by ? ay : by, hy = ay < by ? by : ay, lx = ax < bx ? ax : bx, hx = ax < bx ? bx : ax;
  for (int y = ly; y <= hy; y += step) visit(column, y);
  for (int x = lx; x <= hx; x += step) visit(x, row);
}
