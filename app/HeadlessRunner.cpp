#include "app/HeadlessRunner.h"

#include "engine/core/World.h"
#include "engine/input/PointerSource.h"
#include "engine/platform/backends/SdlApplication.h"

#include <cstdlib>
#include <memory>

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
                world, Engine::SdlApplication::Options{.Width = options.Width,
                                                       .Height = options.Height,
                                                       .Title = GameSession::TITLE,
                                                       .Visible = false});
            return nullptr;
        };
    }
    GameSession session(options.Session, display);
    while (!session.Done()) {
        session.BeforeFrame();
        session.World().Step(FRAME_TIME);
        if (options.Shot) options.Shot->AfterFrame(session.World());
    }
    Result result = session.Finish();
    if (options.Shot) options.Shot->CheckTaken(session.World());
    return result;
}
