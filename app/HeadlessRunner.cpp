#include "app/HeadlessRunner.h"

#include "engine/core/World.h"

HeadlessRunner::HeadlessRunner(Options runOptions) : options(std::move(runOptions)) {}

HeadlessRunner::Result HeadlessRunner::Run() {
    GameSession session(options);
    while (!session.Done()) {
        session.BeforeFrame();
        session.World().Step(FRAME_TIME);
    }
    return session.Finish();
}
