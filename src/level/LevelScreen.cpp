#include "level/LevelScreen.h"

#include "artwork/Artwork.h"

namespace ostravel::level {

using runtime::Colour;

namespace {
const runtime::Font kLargeFont{"MS Sans Serif", 24};
}  // namespace

LevelScreen::LevelScreen(runtime::Program& program, const LevelProfile& profile)
    : Window(std::string(profile.name)), program_(program), profile_(profile)
{
}

void LevelScreen::showNextScreen()
{
    if (nextScreen_ == nullptr)
        nextScreen_ = program_.find(profile_.next);
    program_.show(*nextScreen_);
}

void LevelScreen::build()
{
    caption = std::string(profile_.name);
    background = runtime::kBlack;
    icon = &artwork::kHeroPicture;
    buildBoxesAndButtons();
    buildLabels();
    buildTimers();
}

// Added from front to back. The first level has its Quit button in front of
// everything; the others carry it inside the floor.
void LevelScreen::buildBoxesAndButtons()
{
    const bool quitOnWindow = profile_.number == 1;
    if (quitOnWindow)
        quitButton = &addButton("Command5", "Quit", 360, 6120, 1215, 315);

    energyBar = &addBox("Picture4", 1200, 240, 1900, 255);
    energyBar->colour = Colour::rgb(255, 0, 255);

    jumpButton = &addButton("Command4", "Jump", 7200, 5280, 615, 495);
    stopButton = &addButton("Command3", "Stop", 7200, 5880, 615, 495);
    rightButton = &addButton("Command2", "Right", 7920, 5880, 855, 495);
    leftButton = &addButton("Command1", "Left", 6240, 5880, 855, 495);

    floor = &addBox("Picture2", 240, 5280, 9015, 1215);
    floor->colour = Colour::rgb(255, 128, 128);
    if (!quitOnWindow)
        quitButton = &addButton("Command5", "Quit", 240, 360, 1335, 375, floor);

    hero = &addBox("Picture1", 240, 4320, 960, 960);
    hero->picture = &artwork::kHeroPicture;

    robot = &addBox("Picture3", profile_.robotStartLeft, profile_.robotStartTop, profile_.robotWidth,
                    profile_.robotHeight);
    robot->picture = profile_.robotPicture;

    quitButton->onClick = [this] { program_.end(); };
    leftButton->onClick = [this] { clickLeft(); };
    rightButton->onClick = [this] { clickRight(); };
    stopButton->onClick = [this] { clickStop(); };
    jumpButton->onClick = [this] { clickJump(); };
}

// Labels lie behind every box and button.
void LevelScreen::buildLabels()
{
    energyCaption = &addLabel("Label1", "ENERGY", 360, 240, 735, 255);

    tickCounter = &addLabel("Label2", "1", 6840, 360, 1815, 495);
    tickCounter->setNumber(1);
    tickCounter->alignment = runtime::Alignment::Right;
    tickCounter->font = kLargeFont;

    gameOver = &addLabel("Label3", "GAME OVER", 4200, 1200, 3015, 615);
    gameOver->font = kLargeFont;
    gameOver->visible = false;
}

// The handler is a template argument, so that each tick calls its member
// function directly rather than through a pointer.
template <void (LevelScreen::*onTick)()>
runtime::Timer* LevelScreen::addTicker(const char* name, const TimerSetting& setting, int priority)
{
    return &addTimer(name, setting.interval, setting.enabledAtStart, priority, [this] { (this->*onTick)(); });
}

void LevelScreen::buildTimers()
{
    const LevelTimers& t = profile_.timers;
    referee = addTicker<&LevelScreen::refereeTick>("Timer2", t.referee, kRefereePriority);
    walkLeft = addTicker<&LevelScreen::walkLeftTick>("Timerleft", t.walkLeft, kWalkLeftPriority);
    walkRight = addTicker<&LevelScreen::walkRightTick>("Timerright", t.walkRight, kWalkRightPriority);
    rise = addTicker<&LevelScreen::riseTick>("Timerjump", t.rise, kRisePriority);
    pullDown = addTicker<&LevelScreen::pullDownTick>("Timer1", t.pullDown, kPullDownPriority);
    fall = addTicker<&LevelScreen::fallTick>("Timerfall", t.fall, kFallPriority);
    robotWalk = addTicker<&LevelScreen::robotWalkTick>("ROBOT", t.robotWalk, kRobotWalkPriority);
    robotFall = addTicker<&LevelScreen::robotFallTick>("RFALL", t.robotFall, kRobotFallPriority);
    if (t.robotRise)
        robotRise = addTicker<&LevelScreen::robotRiseTick>("Timer7", *t.robotRise, kRobotRisePriority);
    if (t.robotSink)
        robotSink = addTicker<&LevelScreen::robotSinkTick>("Timer8", *t.robotSink, kRobotSinkPriority);
    hitFromLeft = addTicker<&LevelScreen::hitFromLeftTick>("Timer4", t.hitFromLeft, kHitFromLeftPriority);
    push = addTicker<&LevelScreen::pushTick>("Timer5", t.push, kPushPriority);
    hitFromRight = addTicker<&LevelScreen::hitFromRightTick>("Timer6", t.hitFromRight, kHitFromRightPriority);
}

}  // namespace ostravel::level
