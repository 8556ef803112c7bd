/*
 * Lays out the title window: caption, art, icon, a Close button that ends the program, and a row
 * of numbered level buttons that each pass their number to the callback.
 */
#include "screens/TitleScreen.h"

#include "artwork/Artwork.h"
#include "level/LevelProfile.h"

#include <string>

namespace ostravel::screens {

using runtime::Colour;

TitleScreen::TitleScreen(runtime::Program& program, std::function<void(int)> chooseLevel)
    : Window("Form1"), program_(program), chooseLevel_(std::move(chooseLevel))
{
}

void TitleScreen::build()
{
    caption = "Ostravel";
    background = runtime::kBlack;
    backgroundPicture = &artwork::kTitleArt;
    icon = &artwork::kHeroPicture;

    addButton("Command8", "Close", 240, 240, 1815, 615).onClick = [this] { program_.end(); };

    constexpr runtime::Twips kFirstLeft = 1200;
    constexpr runtime::Twips kSpacing = 1080;
    // The third addButton argument steps 1080 per level: 1200 for level 1, up to 1200 + 1080 * 6 =
    // 7680 for level 7, all on one row.
    for (int n = 1; n <= level::kLevelCount; ++n) {
        const std::string digit = std::to_string(n);
        runtime::Button& button = addButton("Command" + digit, digit, kFirstLeft + kSpacing * (n - 1), 6000, 855, 495);
        // n is captured by value, so each button reports its own level.
        button.onClick = [this, n] { chooseLevel_(n); };
    }

    runtime::Label& label = addLabel("Label1", "Level", 120, 6120, 735, 255);
    label.font = {"MS Sans Serif", 12};
    label.background = runtime::kBlack;
    label.foreground = Colour::system(Colour::Role::HighlightText);
}

}  // namespace ostravel::screens
