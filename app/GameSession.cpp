/*
 * Builds one playable run, answers when it is over and turns its end state into a summary line and
 * a hash. The constructor goes from the replay file through world, content, platform systems,
 * display and input to the scene, and each step uses what the ones before it set up. The caller
 * then alternates BeforeFrame and a step of the world until Done, and calls Finish. The input
 * service owns the pointer source, while the session keeps plain pointers to its script and
 * recorder parts for the autopilot and the end of the recording.
 */
#include "app/GameSession.h"

#include "app/Autopilot.h"
#include "app/PointerLog.h"
#include "app/RecordingPointerSource.h"
#include "app/ReplayPointerSource.h"
#include "app/RunTotals.h"
#include "app/SkinReloadHandler.h"
#include "app/StateHash.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentWatcher.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/platform/PlatformSystems.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/level/StartingLevel.h"
#include "game/services/AdMobAdsManager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

// The wall clock starts in the initializer list, so the reported wall time includes loading.
GameSession::GameSession(Options runOptions, const Display& display)
    : options(std::move(runOptions)), wallStart(std::chrono::steady_clock::now()) {
    // Read first, so a damaged recording stops the run before anything is played.
    std::vector<PointerLog::Entry> replay;
    if (options.ReplayFile) replay = PointerLog::Read(*options.ReplayFile);

    RegisterGameTypes();
    world = std::make_unique<Engine::World>(Engine::WorldOptions{options.DataFolder});
    // Attached before any content loads, so an error logged during loading already makes Finish
    // throw.
    world->Log().AddSink(errors);
    content = std::make_unique<Engine::ContentLibrary>(*world, options.ContentFolder);
    try {
        content->LoadProject();
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot load scene '" + options.Scene + "': " + error.what());
    }
    Engine::PlatformSystems::Options systems;
    systems.AudioDevice = options.AudioDevice;
    // Only a run with a display shows frames, so only it draws the debug tools.
    systems.DrawDebugTools = static_cast<bool>(display);
    const Engine::PlatformSystems::Installed platform = Engine::PlatformSystems::Install(*world, systems);
    playsSound = platform.SilentAudio == nullptr;
    // Set before LoadScene brings in the level manager.
    if (options.Level) StartingLevel::Set(*world, *options.Level);

    // Recording plays no part here: a person whose input is recorded still plays.
    const bool personPlays = !options.ReplayFile && options.Autoplay == AutoplayMode::Off;
    std::unique_ptr<Engine::PointerSource> person = display ? display(*world, personPlays) : nullptr;
    if (person && !personPlays)
        throw std::logic_error("GameSession: a display gave a pointer source nobody plays with");
    // Also sets script and recording, so it has to run before the autopilot is made from script
    // below.
    platform.Input.SetSource(MakeSource(std::move(replay), std::move(person)));

    LoadScene();
    // The game's scenes carry the level and score managers; a scene without levels (the
    // planner's miner) runs for its frames and sums up only those.
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(*world)) {
        tally = std::make_unique<LevelTally>(*levelManager);
    } else if (options.Levels || options.Autoplay != AutoplayMode::Off) {
        throw std::runtime_error("the scene '" + options.Scene + "' has no level manager, so " +
                                 (options.Levels ? "--levels" : "--autoplay") + " has nothing to play");
    }
    if (options.Autoplay != AutoplayMode::Off)
        autopilot = std::make_unique<Autopilot>(*world, *script, options.Autoplay, options.Seed);
    // From the files as the scene loaded them; what changes afterwards is reloaded.
    if (options.Watch) {
        // The handler is added while the watcher is still at hand, since the world takes it over
        // two lines later.
        auto watcher = std::make_unique<Engine::ContentWatcher>(*content);
        skinReload = std::make_unique<SkinReloadHandler>(*content);
        watcher->AddHandler(*skinReload);
        world->AddSystem(std::move(watcher));
    }
}

// Defined here because the header only forward-declares several of the owned types, and deleting
// them needs their full definitions.
GameSession::~GameSession() = default;

// A replay goes before everything else. A script is also used to record with nobody in front of
// the screen. With no replay, autopilot, recording or person the result is null.
std::unique_ptr<Engine::PointerSource> GameSession::MakeSource(std::vector<PointerLog::Entry> replay,
                                                               std::unique_ptr<Engine::PointerSource> person) {
    // The finger: a recording, the autopilot's script, or the person; a recording listens to either.
    std::unique_ptr<Engine::PointerSource> source;
    if (options.ReplayFile) {
        source = std::make_unique<ReplayPointerSource>(std::move(replay), *world, SCREEN_DPI);
    } else if (options.Autoplay != AutoplayMode::Off || (options.RecordFile && !person)) {
        auto scripted = std::make_unique<Engine::ScriptedPointerSource>(SCREEN_DPI);
        // Kept before the ownership moves on, as the autopilot writes its moves through this
        // pointer.
        script = scripted.get();
        source = std::move(scripted);
    } else {
        source = std::move(person);
    }
    if (options.RecordFile) {
        // Wraps whichever source was chosen, so even a replay can be recorded again.
        auto recorder = std::make_unique<RecordingPointerSource>(std::move(source), *world, *options.RecordFile);
        recording = recorder.get();
        source = std::move(recorder);
    }
    return source;
}

// A bare name is looked up among the scenes: "archery" becomes "scenes/archery.json". Anything
// with a slash or ending in ".json" is used as given.
std::string GameSession::ScenePath() const {
    const bool isPath = options.Scene.find('/') != std::string::npos || options.Scene.ends_with(".json");
    return isPath ? options.Scene : "scenes/" + options.Scene + ".json";
}

void GameSession::LoadScene() {
    try {
        content->LoadScene(ScenePath());
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot load scene '" + options.Scene + "': " + error.what());
    }
}

bool GameSession::LevelsDone() const { return options.Levels && tally && tally->Completed() >= *options.Levels; }

// Whichever limit is reached first ends the run. With neither set this stays false, and the caller
// has to end the run itself.
bool GameSession::Done() const {
    const bool framesDone = options.Frames && static_cast<std::int64_t>(world->FrameCount()) >= *options.Frames;
    return framesDone || LevelsDone();
}

void GameSession::BeforeFrame() {
    if (autopilot) autopilot->BeforeFrame();
}

// Quits first, so that saving has happened before the settings are checked and errors logged while
// quitting are counted too. Either check throws instead of giving a result.
GameSession::Result GameSession::Finish() {
    world->Quit();
    if (recording) recording->Finish();
    // Quitting saves; anything still unsaved is progress the player would lose. A store that
    // lives in memory only said so when it began, so its unsaved values are no surprise.
    const Engine::StoredSettings& settings = world->Settings();
    if (settings.IsPersistent() && settings.IsDirty())
        throw std::runtime_error("the stored settings could not be saved to " + settings.Folder()->string());

    if (errors.Count() > 0)
        throw std::runtime_error(std::to_string(errors.Count()) + " error(s) were logged during the run");

    // The frames alone are enough for a scene without levels; the other totals then keep their
    // defaults in the hash.
    RunTotals totals{.Frames = world->FrameCount()};
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    Result result;
    // DifficultyReport::ParseSummary looks for "simulated", the number and " s" in this text. 600
    // frames of 1/60 s read "simulated 10.00 s".
    const std::string time = fmt::format("frames {}, simulated {:.2f} s, wall {:.2f} s", totals.Frames,
                                         world->Time().UnscaledTime(), wall.count());
    if (tally) {
        const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(*world);
        const Engine::Ref<ScoreManager> scoreManager = ScoreManager::Instance(*world);
        const Engine::Ref<AdMobAdsManager> ads = AdMobAdsManager::Instance(*world);
        // Filled by position, so the order must follow the fields of RunTotals. The new value is
        // complete before it is assigned, which lets it carry over the old frame count.
        totals = {levelManager->Level(), scoreManager->Score(), scoreManager->BestScore(), tally->Won(),
                  tally->Lost(),         totals.Frames,         ads ? ads->AdsShown() : 0};
        result.Summary = fmt::format("level {}, won {}, lost {}, score {}, best score {}, {}, ads {}", totals.Level,
                                     totals.Won, totals.Lost, totals.Score, totals.BestScore, time, totals.AdsShown);
        result.LevelsCompleted = tally->Completed();
    } else {
        result.Summary = time;
    }
    // Uses the totals rather than the summary text, whose wall time differs from run to run.
    result.StateHash = StateHash::Text(StateHash::Of(*world, totals));
    result.ReachedLevels = !options.Levels || LevelsDone();
    return result;
}
