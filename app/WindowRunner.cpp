/*
 * Ties a GameSession to an SDL window. Run builds the session, whose callback opens the window
 * around the session's world, then hands the application three steps: one before a frame that can
 * stop the run, one after it for the screenshot, and one at the end for the result. The window's
 * application works on the session's world, so the two are tied in lifetime.
 */
#include "app/WindowRunner.h"

#include "engine/input/PointerSource.h"
#include "engine/platform/backends/SdlApplication.h"

#include <memory>
#include <stdexcept>
#include <string>

WindowRunner::WindowRunner(Options runOptions) : options(std::move(runOptions)) {}

WindowRunner::~WindowRunner() {
    // The world and its GL backend go before the window that holds their context.
    session.reset();
    application.reset();
}

void WindowRunner::Run(std::function<void(const GameSession::Result&)> whenFinished) {
    finished = std::move(whenFinished);
    // The callback has to run while GameSession is being constructed: application is used right
    // after, and session is still unset inside it.
    session = std::make_unique<GameSession>(options.Session, [this](Engine::World& world, bool personPlays) {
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
        [this] {
            if (session->Done()) return false;
            session->BeforeFrame();
            return true;
        },
        [this] {
            if (options.Shot) options.Shot->AfterFrame(session->World());
        },
        [this] {
            const GameSession::Result result = session->Finish();
            // Throws when the shot is missing, before finished gets a result.
            if (options.Shot) options.Shot->CheckTaken(session->World());
            finished(result);
        });
}
