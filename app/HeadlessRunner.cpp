#include "app/HeadlessRunner.h"

#include "app/StuckLevelCheck.h"

#include "engine/core/World.h"
#include "engine/input/PointerSource.h"
#include "engine/platform/backends/SdlApplication.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

HeadlessRunner::HeadlessRunner(Options runOptions) : options(std::move(runOptions)) {}

HeadlessRunner::Result HeadlessRunner::Run() {
    // Declared before the session, so the world and its GL backend go first.
    std::unique_ptr<Engine::SdlApplication> surface;
    GameSession::Display display;
    if (options.Shot) {
        display = [&](Engine::World& world, bool) -> std::unique_ptr<Engine::PointerSource> {
            // Headless never shows anything, display or not, so the picture is the same everywhere.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            surface = std::make_unique<Engine::SdlApplication>(
                world,
                Engine::SdlApplication::Options{
                    .Width = options.Width, .Height = options.Height, .Title = GameSession::TITLE, .Visible = false});
            return nullptr;
        };
    }
    GameSession session(options.Session, display);
    // Sound plays in real time, so a run that sounds keeps to it and is heard as it is played.
    const auto frame =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(FRAME_TIME));
    auto deadline = std::chrono::steady_clock::now();
    // A run waiting for levels to end stops at one that cannot, rather than play out its frame limit.
    std::optional<StuckLevelCheck> stuckCheck;
    if (options.Session.Levels) stuckCheck.emplace();
    std::optional<std::string> stuck;
    while (!session.Done() && !stuck) {
        session.BeforeFrame();
        session.World().Step(FRAME_TIME);
        if (options.Shot) options.Shot->AfterFrame(session.World());
        if (stuckCheck) stuck = stuckCheck->AfterFrame(session.World(), FRAME_TIME);
        if (session.PlaysSound()) std::this_thread::sleep_until(deadline += frame);
    }
    Result result = session.Finish();
    if (stuck)
        throw std::runtime_error(*stuck + "; the run stops after " + std::to_string(result.LevelsCompleted) + " of " +
                                 std::to_string(*options.Session.Levels) + " levels");
    if (options.Shot) options.Shot->CheckTaken(session.World());
    return result;
}
