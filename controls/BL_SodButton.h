// The square tile of the Select window: a small picture of a 3 x 3 box with
// the puzzle's two-digit number on it. The two-pixel margin shows the state:
// dark as the window, light grey on hover, white while pressed.
#pragma once

#include "BL_Button.h"

#include <array>

namespace brenlow {

inline constexpr int TileSize = 35;
using TTileTable = std::array<TColor, TileSize * TileSize>;

// The three pictures, row by row from the top; they differ only in the margin.
extern const TTileTable TileNormalPixels;
extern const TTileTable TileHoverPixels;
extern const TTileTable TilePressedPixels;

class TBLSodButton : public TBLCustomButton {
    Q_OBJECT
public:
    explicit TBLSodButton(QWidget* Parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {TileSize, TileSize}; }

protected:
    void Draw(QPainter& Painter) override;
};

} // namespace brenlow
