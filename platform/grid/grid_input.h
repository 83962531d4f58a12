#pragma once
// What a person does to a grid view: header clicks, cell clicks (Ctrl and Shift extend a multi-selection)
// and double clicks, through the same message-loop dispatch as every input route.

#include "platform/grid/cxgrid.h"

namespace kelda::input {

bool ClickHeader(TcxCustomGridTableView* view, int column, TShiftState shift = 0);
bool ClickCell(TcxCustomGridTableView* view, int row, int column, TShiftState shift = 0);
bool DblClickCell(TcxCustomGridTableView* view, int row, int column);
bool ClickCellButton(TcxCustomGridTableView* view, int row, int column);

} // namespace kelda::input
