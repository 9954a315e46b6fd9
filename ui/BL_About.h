// The About window: a dark panel that grows upward out of the main window's
// bottom edge with the program's name, its version and a short description
// with a link to the web site. Any click closes it.
#pragma once

#include "BL_SlidePanel.h"

namespace brenlow {

class TBLTextLabel;
class TLXLabel;

class TAboutForm : public TBLSlidePanel {
    Q_OBJECT
public:
    TAboutForm();

    TBLTextLabel* CaptionLabel = nullptr;
    TLXLabel* AboutLabel = nullptr;

protected:
    // Between the main window's side borders, its bottom edge on the inside
    // of the bottom border, growing upward.
    [[nodiscard]] QRect PanelGeometry(const QRect& Main, int Height) const override
    {
        return {Main.left() + 4, Main.top() + Main.height() - 4 - Height, Main.width() - 8, Height};
    }
    [[nodiscard]] int CurrentExtent() const override { return height(); }
    // The title with the version; on the first opening also the text, which
    // nobody sees before.
    void Opening() override;

private:
    bool FTextSet = false;
};

} // namespace brenlow
