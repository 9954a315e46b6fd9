/*
 * Fills the panel with a caption and a text label, in two stages. The constructor only places the
 * labels and wires their clicks. Fonts and captions wait for Opening, which sets the fixed text
 * once and the version line at every opening.
 */
#include "BL_About.h"

#include "BL_Fonts.h"
#include "BL_TextLabel.h"
#include "BL_Utils.h"
#include "BL_Version.h"
#include "BL_Website.h"
#include "LX_Label.h"

#include <utility>

namespace brenlow {

TAboutForm::TAboutForm() : TBLSlidePanel(QStringLiteral("About Brenlow"), /*OpenExtent=*/200)
{
    CaptionLabel = new TBLTextLabel(this);
    CaptionLabel->move(16, 12);

    AboutLabel = new TLXLabel(this);
    AboutLabel->setGeometry(16, 32, 441, 13);
    AboutLabel->SetAutoSizeWidth(false);
    AboutLabel->SetAutoSizeHeight(true);
    // The handler ignores its arguments: the text holds a single link, whose tag carries no
    // address, so the target comes from WebsiteAddress.
    AboutLabel->OnLinkClicked = [](TLXLabel*, int, const QString&) { OpenLink(WebsiteAddress()); };
    AboutLabel->OnClick = [this](TLXLabel*) { SlideOut(); }; // the link too
    resize(478, 200);
}

void TAboutForm::Opening()
{
    // exchange returns the old value: false on the first opening, which runs the block, and true
    // on later ones, which skip it.
    if (!std::exchange(FTextSet, true)) {
        CaptionLabel->SetTextFont(ProgramFont(QStringLiteral("Tahoma"), 16, /*Bold=*/true));
        CaptionLabel->SetColor(0xFFFFFF);
        CaptionLabel->SetAutoSize(true);
        AboutLabel->SetFont({ProgramFont(QStringLiteral("Tahoma"), 12), 0xFFFFFF});
        AboutLabel->SetLinkFontNormal({ProgramFont(QStringLiteral("Tahoma"), 12), 0xFFFFFF});
        QFont hover = ProgramFont(QStringLiteral("Tahoma"), 12);
        hover.setUnderline(true);
        AboutLabel->SetLinkFontHover({hover, 0xFFFFFF});
        AboutLabel->SetCaption(
            QStringLiteral("<b>Brenlow</b> helps you solving Sudokus.<br><br>If you have problems solving a Sudoku, "
                           "enter it here and press the ") +
            QStringLiteral("\"Hint\"") +
            QStringLiteral(" button to get an advise.<br>Or try to solve one of the predefined Sudokus, but these are "
                           "rather difficult.<br><br><b>Brenlow</b> uses a couple of logical rules to solve Sudokus. "
                           "It doesn't pursue a trial and error strategy. Hence, it can only solve such Sudokus that "
                           "don't require wild guessing.<br><br>See ") +
            QStringLiteral("<a>") + WebsiteText() + QStringLiteral("</a>") + QStringLiteral(" for updates."));
    }
    CaptionLabel->SetCaption(QStringLiteral("Brenlow  V%1.%2.%3.%4")
                                 .arg(VersionMajor)
                                 .arg(VersionMinor)
                                 .arg(VersionRelease)
                                 .arg(VersionBuild));
    // Screen readers say the window's name when it opens: with the version.
    setAccessibleName(QStringLiteral("About ") + CaptionLabel->Caption().simplified());
}

} // namespace brenlow
