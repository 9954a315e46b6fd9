/*
 * Builds the grid of puzzle tiles and turns mouse and keyboard input on them into a chosen puzzle
 * number. The tiles are made once, on demand, and each carries its number in its tag and its
 * object name. The panel filters their events: navigation keys move the focus here, while Return,
 * Enter and Space go on to the tile. A click signal ends in SodButtonClick, which reports the
 * number and closes the panel.
 */
#include "BL_Select.h"

#include "BL_BuiltInGrades.h"

#include "BL_Const.h"
#include "BL_Fonts.h"
#include "BL_SodButton.h"
#include "BL_TextLabel.h"
#include "BL_Utils.h"

#include <QKeyEvent>

#include <utility>

namespace brenlow {

TSelectForm::TSelectForm() : TBLSlidePanel(QStringLiteral("Select a Sudoku"), /*OpenExtent=*/203)
{
    CaptionLabel = new TBLTextLabel(this);
    CaptionLabel->setGeometry(12, 9, 124, 19);
    CaptionLabel->SetTextFont(ProgramFont(QStringLiteral("Arial"), 16, /*Bold=*/true));
    CaptionLabel->SetColor(0xFFFFFF);
    CaptionLabel->SetCaption(QStringLiteral("Select a Sudoku"));
    resize(203, 676);
}

void TSelectForm::MakeTiles()
{
    // The flag is set before the first tile is made, so later calls from Opening or Tile add no
    // duplicates.
    if (std::exchange(FTilesMade, true))
        return;
    // 5 columns at left 10, 47, ..., 158; 17 rows at top 33, 70, ..., 625.
    int left = 10, top = 33;
    for (int n = 1; n <= SudokuCount; ++n) {
        auto* tile = new TBLSodButton(this);
        tile->setObjectName(QStringLiteral("Tile%1").arg(n));
        tile->move(left, top);
        tile->SetTag(n);
        tile->setText(ZeroPad(n, 2));
        // Its grade, for the mouse and for a screen reader: "Sudoku 12, hard".
        const QString name = QStringLiteral("Sudoku %1, %2")
                                 .arg(n)
                                 .arg(QLatin1String(GradeName(BuiltInGrades[static_cast<std::size_t>(n)])));
        tile->setAccessibleName(name);
        tile->setToolTip(name);
        connect(tile, &TBLSodButton::clicked, this, [this, tile] { SodButtonClick(tile); });
        tile->installEventFilter(this);
        left += 37;
        if (left > 163) {
            left = 10;
            top += 37;
        }
    }
}

TBLSodButton* TSelectForm::Tile(int Number)
{
    MakeTiles();
    // Null when Number is outside 1 to SudokuCount, as no tile has that name.
    return findChild<TBLSodButton*>(QStringLiteral("Tile%1").arg(Number), Qt::FindDirectChildrenOnly);
}

bool TSelectForm::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* tile = qobject_cast<TBLSodButton*>(Watched);
    if (!tile)
        return TBLSlidePanel::eventFilter(Watched, Event);
    // Cleared on the press, before the click signal, so a handler that asks ChosenByKeyboard gets
    // the present choice.
    if (Event->type() == QEvent::MouseButtonPress)
        FChosenByKeyboard = false;
    if (Event->type() != QEvent::KeyPress)
        return TBLSlidePanel::eventFilter(Watched, Event);
    const auto* key = static_cast<QKeyEvent*>(Event);
    constexpr int Columns = 5;
    const int n = tile->Tag(), column = (n - 1) % Columns;
    int target = 0;
    switch (key->key()) {
    // Left from tile 6 gives 5, the end of the row above; Up from tile 3 gives -2, which the range
    // check below rejects.
    case Qt::Key_Left: target = n - 1; break;
    case Qt::Key_Right: target = n + 1; break;
    case Qt::Key_Up: target = n - Columns; break;
    case Qt::Key_Down: target = n + Columns; break;
    case Qt::Key_Home: target = 1; break;
    case Qt::Key_End: target = SudokuCount; break;
    // The whole panel is one screen: the first or the last row, same column.
    case Qt::Key_PageUp: target = 1 + column; break;
    case Qt::Key_PageDown:
        // Integer division finds the last row that has this column, even when that row is short.
        // With 85 tiles, tile 12 has column 1: (85 - 1 - 1) / 5 = 16, and 16 * 5 + 1 + 1 = 82.
        target = ((SudokuCount - 1 - column) / Columns) * Columns + column + 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: FChosenByKeyboard = true; return TBLSlidePanel::eventFilter(Watched, Event);
    default: return TBLSlidePanel::eventFilter(Watched, Event);
    }
    if (target >= 1 && target <= SudokuCount)
        Tile(target)->setFocus(Qt::OtherFocusReason);
    return true; // at an edge the focus stays
}

void TSelectForm::SodButtonClick(TBLSodButton* Sender)
{
    // The handler runs first because SlideOut returns only when its slide has ended.
    if (OnSudokuSelected)
        OnSudokuSelected(Sender->Tag());
    SlideOut();
}

} // namespace brenlow
