#include "level/LevelScreen.h"

#include "screens/Artwork.h"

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

runtime::Twips LevelScreen::randomBelow(int limit)
{
    // In double, so that the product of a float just below 1 never rounds up to the limit.
    return static_cast<runtime::Twips>(static_cast<double>(program_.random()) * limit);
}

void LevelScreen::build()
{
    caption = std::string(profile_.name);
    background = runtime::kBlack;
    icon = &screens::kHeroPicture;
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
    hero->picture = &screens::kHeroPicture;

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

void LevelScreen::buildTimers()
{
    const LevelTimers& t = profile_.timers;
    auto add = [this](const char* name, const TimerSetting& setting, int priority, void (LevelScreen::*onTick)()) {
        return &addTimer(name, setting.interval, setting.enabledAtStart, priority, [this, onTick] { (this->*onTick)(); });
    };
    referee = add("Timer2", t.referee, kRefereePriority, &LevelScreen::refereeTick);
    walkLeft = add("Timerleft", t.walkLeft, kWalkLeftPriority, &LevelScreen::walkLeftTick);
    walkRight = add("Timerright", t.walkRight, kWalkRightPriority, &LevelScreen::walkRightTick);
    rise = add("Timerjump", t.rise, kRisePriority, &LevelScreen::riseTick);
    pullDown = add("Timer1", t.pullDown, kPullDownPriority, &LevelScreen::pullDownTick);
    fall = add("Timerfall", t.fall, kFallPriority, &LevelScreen::fallTick);
    robotWalk = add("ROBOT", t.robotWalk, kRobotWalkPriority, &LevelScreen::robotWalkTick);
    robotFall = add("RFALL", t.robotFall, kRobotFallPriority, &LevelScreen::robotFallTick);
    if (t.robotRise)
        robotRise = add("Timer7", *t.robotRise, kRobotRisePriority, &LevelScreen::robotRiseTick);
    if (t.robotSink)
        robotSink = add("Timer8", *t.robotSink, kRobotSinkPriority, &LevelScreen::robotSinkTick);
    hitFromLeft = add("Timer4", t.hitFromLeft, kHitFromLeftPriority, &LevelScreen::hitFromLeftTick);
    push = add("Timer5", t.push, kPushPriority, &LevelScreen::pushTick);
    hitFromRight = add("Timer6", t.hitFromRight, kHitFromRightPriority, &LevelScreen::hitFromRightTick);
}

}  // namespace ostravel::level
