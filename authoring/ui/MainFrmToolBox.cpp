// The Insert tool box's two calls of the main window (ToolBoxFrm.cpp).
#include "ui/MainFrm.h"

#include "ui/ToolBoxFrm.h"

void TMainForm::ShowInsertToolBox() { ShowToolBox(*this); }

void TMainForm::HideInsertToolBox() { HideToolBox(); }
