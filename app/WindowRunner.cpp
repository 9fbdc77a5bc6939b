/*
 * Joins a game session to an SDL window. The callback given to the session opens the window and
 * fills the application pointer, so it must have run before the application's loop starts. That
 * loop then asks the session before each frame and offers the drawn frame to the screenshot.
 */
#include "app/WindowRunner.h"

#include "engine/input/PointerSource.h"
#include "engine/platform/backends/SdlApplication.h"

#include <memory>
#include <stdexcept>
#include <string>

WindowRunner::WindowRunner(Options runOptions) : options(std::move(runOptions)) {}

GameSession::Result WindowRunner::Run() {
    // Declared before the session, so the world and its GL backend go first.
    std::unique_ptr<Engine::SdlApplication> application;
    GameSession session(options.Session, [&](Engine::World& world, bool personPlays) {
        // Zero leaves the step to the real frame time.
        const float fixedFrameTime = options.Session.RecordFile ? GameSession::FRAME_TIME : 0.0f;
        try {
            application = std::make_unique<Engine::SdlApplication>(
                world, Engine::SdlApplication::Options{.Width = options.Width,
                                                       .Height = options.Height,
                                                       .Title = GameSession::TITLE,
                                                       .FixedFrameTime = fixedFrameTime});
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(std::string("cannot open the game's window (--headless plays without one): ") +
                                     error.what());
        }
        return personPlays ? application->CreatePointerSource() : nullptr;
    });
    application->Run(
        [&] {
            // Tested before BeforeFrame, so a finished session is not given another frame.
            if (session.Done()) return false;
            session.BeforeFrame();
            return true;
        },
        [&] {
            if (options.Shot) options.Shot->AfterFrame(session.World());
        });
    GameSession::Result result = session.Finish();
    // Checked after Finish, so a missing screenshot is reported only once the session has been
    // closed.
    if (options.Shot) options.Shot->CheckTaken(session.World());
    return result;
}
