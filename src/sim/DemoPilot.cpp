#include "sim/DemoPilot.h"

#include "sim/Outcome.h"

namespace ostravel::sim {

DemoPilot::DemoPilot(std::uint64_t seed, int firstLevel, runtime::Millis chooseAt)
    : game_(seed), level_(firstLevel), nextLook_(chooseAt)
{
    game_.start();
}

// Brings its game to the next look: every tick before it delivered, none at
// it, just as the shown game stands when the look's click reaches it. A level
// won meanwhile hands over to the one it opened; the last one, or a level
// lost, ends the demo.
void DemoPilot::standAtNextLook()
{
    if (done_)
        return;
    game_.program().advanceUpTo(nextLook_);
    if (!chosen_)
        return;
    for (;;) {
        const Outcome outcome = judge(game_, level_);
        if (outcome == Outcome::Undecided)
            return;
        if (outcome == Outcome::Lost || level_ == level::kLevelCount) {
            done_ = true;
            pilot_.reset();
            return;
        }
        ++level_;
        pilot_.emplace(game_, level_, kDemoPace);
    }
}

bool DemoPilot::think(int tries)
{
    standAtNextLook();
    if (done_ || !chosen_)
        return true;
    return pilot_->think(nextLook_, tries);
}

std::optional<DemoPilot::Click> DemoPilot::decide()
{
    standAtNextLook();
    if (done_)
        return std::nullopt;
    runtime::Program& program = game_.program();
    std::optional<Click> made;
    if (!chosen_) {
        screens::TitleScreen& title = game_.title();
        runtime::Button& button = *title.findButton("Command" + std::to_string(level_));
        program.click(title, button);
        made = Click{title.name(), button.name()};
        chosen_ = true;
        pilot_.emplace(game_, level_, kDemoPace);
    } else if (runtime::Button* button = pilot_->choose(nextLook_)) {
        level::LevelScreen& screen = game_.level(level_);
        program.click(screen, *button);
        made = Click{screen.name(), button->name()};
    }
    nextLook_ += kDemoPace.lookEvery;
    return made;
}

}  // namespace ostravel::sim
