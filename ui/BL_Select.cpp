#include "BL_Select.h"

#include "BL_Const.h"
#include "BL_Fonts.h"
#include "BL_SodButton.h"
#include "BL_TextLabel.h"
#include "BL_Utils.h"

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
        tile->setAccessibleName(QStringLiteral("Sudoku %1").arg(n));
        connect(tile, &TBLSodButton::clicked, this, [this, tile] { SodButtonClick(tile); });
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
    return findChild<TBLSodButton*>(QStringLiteral("Tile%1").arg(Number), Qt::FindDirectChildrenOnly);
}

void TSelectForm::SodButtonClick(TBLSodButton* Sender)
{
    if (OnSudokuSelected)
        OnSudokuSelected(Sender->Tag());
    SlideOut();
}

} // namespace brenlow
