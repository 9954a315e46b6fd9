// A container panel filled with one colour, with straight border lines of a
// chosen colour and width on any of its four sides.
#pragma once

#include "BL_Canvas.h"

#include <QWidget>

#include <cstdint>

namespace brenlow {

enum class TLXPanelBorder : std::uint8_t { pbLeft, pbTop, pbBottom, pbRight };

// A set of TLXPanelBorder in one byte: bit 0 pbLeft, 1 pbTop, 2 pbBottom, 3 pbRight.
class TLXPanelBorders {
public:
    constexpr TLXPanelBorders() = default;
    constexpr TLXPanelBorders(std::initializer_list<TLXPanelBorder> Sides)
    {
        for (TLXPanelBorder s : Sides)
            FBits = static_cast<std::uint8_t>(FBits | 1U << static_cast<unsigned>(s));
    }
    static constexpr TLXPanelBorders All()
    {
        return {TLXPanelBorder::pbLeft, TLXPanelBorder::pbTop, TLXPanelBorder::pbBottom, TLXPanelBorder::pbRight};
    }
    [[nodiscard]] constexpr bool Contains(TLXPanelBorder S) const { return (FBits >> static_cast<unsigned>(S)) & 1U; }
    [[nodiscard]] constexpr bool Empty() const { return FBits == 0; }
    friend constexpr bool operator==(TLXPanelBorders, TLXPanelBorders) = default;

private:
    std::uint8_t FBits = 0;
};

class TLXPanel : public QWidget {
    Q_OBJECT
public:
    explicit TLXPanel(QWidget* Parent = nullptr);

    [[nodiscard]] TColor BorderColor() const { return FBorderColor; }
    [[nodiscard]] int BorderWidth() const { return FBorderWidth; }
    [[nodiscard]] TLXPanelBorders Borders() const { return FBorders; }
    [[nodiscard]] TColor Color() const { return FColor; }
    // The three border settings repaint the panel at once.
    void SetBorderColor(TColor Value);
    void SetBorderWidth(int Value);
    void SetBorders(TLXPanelBorders Value);
    // The fill colour; repainted through the usual update.
    void SetColor(TColor Value);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void SyncPalette();

    TColor FBorderColor = 0xFF0000; // blue
    int FBorderWidth = 1;
    TLXPanelBorders FBorders = TLXPanelBorders::All();
    TColor FColor = 0xFFFFFF;
};

} // namespace brenlow
