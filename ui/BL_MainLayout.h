// The main window's widgets as one table: each widget's name, parent, kind,
// place, caption or command, and how it starts; and the builder that makes
// them. The commands' words come from the command table (BL_CommandTable.h).
#pragma once

#include "BL_Command.h"
#include "BL_Geometry.h"

#include <QFont>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace brenlow {

class TBLButton;
class TBLTextLabel;
class TGridView;

// The window's size: the grid in its frame, with margins, above the buttons.
inline constexpr int ClientWidth = geometry::GridPixels + 2 * 2 + 2 * 15 + 2; // 486
inline constexpr int ClientHeight = 720;

// The program's font at Points, bold or not.
[[nodiscard]] QFont Tahoma(int Points, bool Bold = false);

// The widgets the window's own code works with.
struct TMainWidgets {
    TGridView* Grid = nullptr;
    TBLTextLabel* NumberLabel = nullptr;
    std::vector<std::pair<TCommand, TBLButton*>> Buttons; // in the layout's order
};

// Makes the widgets of the layout table in Window, one place at a time: the
// widget of its kind, its place, its caption and how it starts. MakeGrid
// makes the grid view in its parent; every button, link and the close box
// give their command to Run.
TMainWidgets BuildMainLayout(QWidget& Window, const std::function<TGridView*(QWidget* Parent)>& MakeGrid,
                             const std::function<void(TCommand)>& Run);

} // namespace brenlow
