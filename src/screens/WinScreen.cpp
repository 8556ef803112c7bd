/*
 * Lays out the win window: caption, art, icon and one large button whose click ends the program.
 */
#include "screens/WinScreen.h"

#include "artwork/Artwork.h"

namespace ostravel::screens {

WinScreen::WinScreen(runtime::Program& program) : Window("Form2"), program_(program)
{
}

void WinScreen::build()
{
    caption = "YOU WIN!!!";
    background = runtime::kBlack;
    backgroundPicture = &artwork::kWinArt;
    icon = &artwork::kHeroPicture;

    runtime::Button& endProgram = addButton("Command1", "END PROGRAM", 120, 5040, 9135, 1575);
    endProgram.font = {"MS Sans Serif", 24};
    endProgram.onClick = [this] { program_.end(); };
}

}  // namespace ostravel::screens
