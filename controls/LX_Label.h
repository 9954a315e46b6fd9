// The markup label: shows a caption written in the markup language of
// LX_Markup.h, wraps or auto-sizes it, and reports clicks on its links.
#pragma once

#include "LX_Markup.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace brenlow {

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// A font with its colour, as the label's three font roles keep them.
struct TLabelFont {
    QFont Font;
    TColor Color = 0;
};

// One laid-out line: the words in drawing order (indexes into WordList) and
// the sum of their widths.
struct TLineInfo {
    std::vector<int> Words;
    int LineWidth = 0;
};

// One laid-out word: where it is drawn (client pixels) and how wide it is.
struct TWordPlace {
    int Word = 0; // index into WordList
    int Left = 0;
    int Top = 0;
};

// One link word on screen, as the last layout placed it (client pixels; the
// word covers Left..Right-1, Top..Bottom-1). A link word that the layout
// leaves out (a blank at a wrap) covers nothing.
struct TLinkRect {
    struct TBounds {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        friend bool operator==(const TBounds&, const TBounds&) = default;
    };
    TBounds Bounds;
    bool Hovered = false;
    int LinkIndex = 0;
};

class TLXLabel : public QWidget {
    Q_OBJECT
public:
    explicit TLXLabel(QWidget* Parent = nullptr);

    [[nodiscard]] const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    [[nodiscard]] std::string CaptionUTF8() const;
    // Malformed UTF-8 is replaced by U+FFFD.
    void SetCaptionUTF8(std::string_view Value);

    [[nodiscard]] const TLabelFont& Font() const { return FFont; }
    [[nodiscard]] const TLabelFont& LinkFontNormal() const { return FLinkFontNormal; }
    [[nodiscard]] const TLabelFont& LinkFontHover() const { return FLinkFontHover; }
    void SetFont(const TLabelFont& Value);
    void SetLinkFontNormal(const TLabelFont& Value);
    void SetLinkFontHover(const TLabelFont& Value);

    [[nodiscard]] bool AutoSizeWidth() const { return FAutoSizeWidth; }
    [[nodiscard]] bool AutoSizeHeight() const { return FAutoSizeHeight; }
    [[nodiscard]] TAlignment TextAlignment() const { return FTextAlignment; }
    void SetAutoSizeWidth(bool Value);
    void SetAutoSizeHeight(bool Value);
    void SetTextAlignment(TAlignment Value);
    // The background; until it is set (ParentColor) the label takes its
    // parent's background colour, whatever kind of widget the parent is.
    void SetColor(TColor Value);

    [[nodiscard]] const TWordList& WordList() const { return FWordList; }
    [[nodiscard]] const std::vector<TLineInfo>& LineList() const { return FLineList; }
    [[nodiscard]] const std::vector<TLinkRect>& LinkRectList() const { return FLinkRectList; }
    [[nodiscard]] const std::vector<TWordPlace>& WordPlaces() const { return FWordPlaces; }
    [[nodiscard]] int PressedLink() const { return FPressedLink; }
    [[nodiscard]] bool IsLinkHovered(int LinkIndex) const;
    [[nodiscard]] QString GetLinkText(int LinkIndex) const;
    [[nodiscard]] bool HasLinks() const { return !FLinkRectList.empty(); }
    // The caption's links by their numbers, in order, each once.
    [[nodiscard]] std::vector<int> Links() const;
    // Whether every word of the caption belongs to a link (a link alone),
    // as against text with links in it.
    [[nodiscard]] bool LinksOnly() const;
    // In text with links: the link the keyboard is on (its place in Links),
    // or -1 while it is on the text. Tab walks from the text over the links.
    [[nodiscard]] int FocusedLink() const { return FFocusedLink; }
    // The caption's words without markup, a line break read as a blank.
    [[nodiscard]] QString PlainText() const;
    // What a completed click on the link does (OnLinkClicked, then
    // OnClick): the keyboard's and a screen reader's way to follow it.
    void ActivateLink(int LinkIndex);

    // Builds the word list from the caption and lays it out.
    void Rebuild();
    // Breaks the word list into lines, applies the auto-size settings and
    // places the words and link rectangles; painting only reads the result.
    void Layout();

    // A completed click on a link word: the link's number and its full text.
    std::function<void(TLXLabel* Sender, int LinkIndex, const QString& LinkText)> OnLinkClicked;
    // A left-button click anywhere on the label.
    std::function<void(TLXLabel* Sender)> OnClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override; // Return or Space follows the focused or first link
    bool focusNextPrevChild(bool Next) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void FontChanged();
    // Puts the keyboard on link Place (-1: the text) and tells assistive technology.
    void FocusLink(int Place);
    // The font and colour Word is drawn in.
    [[nodiscard]] const TLabelFont& FontOf(const TWord& Word, TLabelFont& Scratch) const;
    [[nodiscard]] int LineHeight() const;
    // Where each word of the lines goes, by the alignment and the width.
    void PlaceWords();
    void DrawLines(QPainter& Painter) const;
    void MouseLeft();
    void HoverChanged();
    // Color, or the parent's background while ParentColor is on.
    [[nodiscard]] QColor BackgroundColor() const;
    void SetCursorShape(Qt::CursorShape Shape);

    QString FCaption;
    int FFocusedLink = -1;
    TLabelFont FFont;
    TLabelFont FLinkFontNormal;
    TLabelFont FLinkFontHover;
    TAlignment FTextAlignment = TAlignment::taLeftJustify;
    bool FAutoSizeWidth = false;
    bool FAutoSizeHeight = true;
    bool FParentColor = true;
    TColor FColor = 0;
    std::vector<TLineInfo> FLineList;
    TWordList FWordList;
    std::vector<TLinkRect> FLinkRectList;
    std::vector<TWordPlace> FWordPlaces; // in drawing order
    bool FRebuilding = false;
    bool FLayingOut = false;
    int FPressedLink = -1;
};

} // namespace brenlow
