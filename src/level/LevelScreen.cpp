/*
 * Builds one level window from its profile and the shared layout, and shows the next screen once
 * the level is won. build() sets the caption, black background and icon, then adds the controls
 * front to back: boxes and buttons, then labels, then the thirteen timers or, on level 1, eleven.
 * Each control is kept in a public member that the handlers in the other level files read and
 * move. Buttons call the click handlers, and every timer but the referee calls its tick method
 * through addTicker.
 */
#include "level/LevelScreen.h"

#include "artwork/Artwork.h"

namespace ostravel::level {

using runtime::Colour;

namespace {
const runtime::Font kLargeFont{"MS Sans Serif", 24};
}  // namespace

// Both are references. The profile passed in must outlive the screen, and rules_ points at the one
// constant table that sharedRules() returns.
LevelScreen::LevelScreen(runtime::Program& program, const LevelProfile& profile)
    : Window(std::string(profile.name)), program_(program), profile_(profile), rules_(sharedRules())
{
}

void LevelScreen::showNextScreen()
{
    // The window is looked up by name only on the first call, for example LEVEL2 after level 1 or
    // Form2 after level 7, and the pointer is kept for later wins.
    if (nextScreen_ == nullptr)
        nextScreen_ = program_.find(profile_.next);
    program_.show(*nextScreen_);
}

void LevelScreen::build()
{
    caption = std::string(profile_.name);
    background = runtime::kBlack;
    icon = &artwork::kHeroPicture;
    // Controls stack in the order they are added, so the boxes and buttons stand in front of the
    // labels added after them.
    buildBoxesAndButtons();
    buildLabels();
    buildTimers();
}

// Added from front to back. The first level has its Quit button in front of
// everything; the others carry it inside the floor.
void LevelScreen::buildBoxesAndButtons()
{
    const SharedLayout& at = sharedLayout();
    auto box = [this](const char* name, const Placement& p) { return &addBox(name, p.left, p.top, p.width, p.height); };
    auto button = [this](const char* name, const char* text, const Placement& p, runtime::Box* parent = nullptr) {
        return &addButton(name, text, p.left, p.top, p.width, p.height, parent);
    };

    const bool quitOnWindow = profile_.number == 1;
    if (quitOnWindow)
        quitButton = button("Command5", "Quit", at.quitOnWindow);

    energyBar = box("Picture4", at.energyBar);
    energyBar->colour = Colour::rgb(255, 0, 255);

    jumpButton = button("Command4", "Jump", at.jumpButton);
    stopButton = button("Command3", "Stop", at.stopButton);
    rightButton = button("Command2", "Right", at.rightButton);
    leftButton = button("Command1", "Left", at.leftButton);

    floor = box("Picture2", at.floor);
    floor->colour = Colour::rgb(255, 128, 128);
    // The floor must already exist here, because a control inside a box needs that box's element
    // to be made first. Its placement is measured inside the floor.
    if (!quitOnWindow)
        quitButton = button("Command5", "Quit", at.quitInFloor, floor);

    hero = box("Picture1", at.hero);
    hero->picture = &artwork::kHeroPicture;

    // Only the robot takes its place, size and picture from the profile. On level 4, for example,
    // it is 960 twips square at 3000, 4320 and uses the small picture.
    robot =
        &addBox("Picture3", profile_.robotStartLeft, profile_.robotStartTop, profile_.robotWidth, profile_.robotHeight);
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
    const SharedLayout& at = sharedLayout();
    auto label = [this](const char* name, const char* text, const Placement& p) {
        return &addLabel(name, text, p.left, p.top, p.width, p.height);
    };

    energyCaption = label("Label1", "ENERGY", at.energyCaption);

    tickCounter = label("Label2", "1", at.tickCounter);
    // The counter starts at 1, both in its text and through setNumber.
    tickCounter->setNumber(1);
    tickCounter->alignment = runtime::Alignment::Right;
    tickCounter->font = kLargeFont;

    gameOver = label("Label3", "GAME OVER", at.gameOver);
    gameOver->font = kLargeFont;
    gameOver->visible = false;
}

// The handler is a template argument, so that each tick calls its member
// function directly rather than through a pointer.
template <void (LevelScreen::*onTick)()>
runtime::Timer* LevelScreen::addTicker(const char* name, const TimerSetting& setting, int priority)
{
    // The lambda captures nothing. It gets the screen back from the void* passed after it (this)
    // and calls the member fixed by the template argument.
    return &addTimer(
        name, setting.interval, setting.enabledAtStart, priority,
        [](void* screen) { (static_cast<LevelScreen*>(screen)->*onTick)(); }, this);
}

void LevelScreen::buildTimers()
{
    const LevelTimers& t = profile_.timers;
    // The referee's handler was chosen once, at construction, by refereeHandler(). It may be the
    // version that has one level's numbers compiled in.
    referee =
        &addTimer("Timer2", t.referee.interval, t.referee.enabledAtStart, kRefereePriority, refereeHandler_, this);
    walkLeft = addTicker<&LevelScreen::walkLeftTick>("Timerleft", t.walkLeft, kWalkLeftPriority);
    walkRight = addTicker<&LevelScreen::walkRightTick>("Timerright", t.walkRight, kWalkRightPriority);
    rise = addTicker<&LevelScreen::riseTick>("Timerjump", t.rise, kRisePriority);
    pullDown = addTicker<&LevelScreen::pullDownTick>("Timer1", t.pullDown, kPullDownPriority);
    fall = addTicker<&LevelScreen::fallTick>("Timerfall", t.fall, kFallPriority);
    robotWalk = addTicker<&LevelScreen::robotWalkTick>("ROBOT", t.robotWalk, kRobotWalkPriority);
    robotFall = addTicker<&LevelScreen::robotFallTick>("RFALL", t.robotFall, kRobotFallPriority);
    // When these settings are absent (level 1), robotRise and robotSink stay null. clickJump
    // touches them only under jumpRaisesRobot, which level 1 leaves false.
    if (t.robotRise)
        robotRise = addTicker<&LevelScreen::robotRiseTick>("Timer7", *t.robotRise, kRobotRisePriority);
    if (t.robotSink)
        robotSink = addTicker<&LevelScreen::robotSinkTick>("Timer8", *t.robotSink, kRobotSinkPriority);
    // The order in which timers are added does not set the tick order. The priority puts these
    // three contacts straight after the referee.
    hitFromLeft = addTicker<&LevelScreen::hitFromLeftTick>("Timer4", t.hitFromLeft, kHitFromLeftPriority);
    push = addTicker<&LevelScreen::pushTick>("Timer5", t.push, kPushPriority);
    hitFromRight = addTicker<&LevelScreen::hitFromRightTick>("Timer6", t.hitFromRight, kHitFromRightPriority);
}

}  // namespace ostravel::level
