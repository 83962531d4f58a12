/*
 * Turns header and cell clicks on a grid view into work run through Dispatch on the view's grid
 * control. Reach first makes sure the grid shows, that it and each parent are enabled, and that it
 * holds focus. Each public function returns false without dispatching when the grid cannot be
 * reached, and true once the click is dispatched.
 */
#include "platform/grid/grid_input.h"

#include "platform/vcl/application.h"
#include "platform/vcl/input.h"

namespace kelda::input {

namespace {
// The grid control of the view, focused as a click does; null when the click cannot happen.
TcxGrid* Reach(TcxCustomGridTableView* view) {
  // A view with no grid throws instead of returning null, because no click could be aimed at it.
  if (!view || !view->Control())
    throw UnexpectedInteraction("The grid view " + (view ? view->Name() : std::string("(null)")) + " sits on no grid");
  TcxGrid* grid = view->Control();
  CheckShowing(grid, "click");
  // A disabled control anywhere up the parent chain refuses the click, as it would refuse a real
  // one.
  for (const TControl* c = grid; c; c = c->Parent())
    if (!c->Enabled())
      return nullptr;
  if (!grid->Focused() && !Focus(grid))
    return nullptr;
  return grid;
}
} // namespace

bool ClickHeader(TcxCustomGridTableView* view, int column, TShiftState shift) {
  TcxGrid* grid = Reach(view);
  if (!grid)
    return false;
  // The lambda captures by reference, so Dispatch must run it before this function returns.
  Dispatch(grid, [&] { view->ClickHeader(column, shift); });
  return true;
}

bool ClickCell(TcxCustomGridTableView* view, int row, int column, TShiftState shift) {
  TcxGrid* grid = Reach(view);
  if (!grid)
    return false;
  Dispatch(grid, [&] { view->ClickCell(row, column, shift); });
  return true;
}

bool DblClickCell(TcxCustomGridTableView* view, int row, int column) {
  TcxGrid* grid = Reach(view);
  if (!grid)
    return false;
  Dispatch(grid, [&] { view->DblClickCell(row, column); });
  return true;
}

bool ClickCellButton(TcxCustomGridTableView* view, int row, int column) {
  TcxGrid* grid = Reach(view);
  if (!grid)
    return false;
  Dispatch(grid, [&] { view->ClickCellButton(row, column); });
  return true;
}

} // namespace kelda::input
