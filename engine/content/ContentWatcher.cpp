/*
 * Polls the content folder for JSON files whose write time or size changed and reloads them into
 * the running game. AfterUpdate accumulates frame time until a poll is due. Poll then compares a
 * fresh scan with the stored stamps and hands the differences to Reload, which offers each file to
 * the handlers before the library.
 */
#include "engine/content/ContentWatcher.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/IContentReloadHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace Engine {

// The first scan is the baseline, so files already present are not reported as changed.
ContentWatcher::ContentWatcher(ContentLibrary& library) : library(library), stamps(Scan()) {}

// Only the pointer is kept, so a handler must be removed before it is destroyed.
void ContentWatcher::AddHandler(IContentReloadHandler& handler) { handlers.push_back(&handler); }

void ContentWatcher::RemoveHandler(IContentReloadHandler& handler) { std::erase(handlers, &handler); }

ContentWatcher::Stamps ContentWatcher::Scan() const {
    namespace fs = std::filesystem;
    Stamps found;
    std::error_code error;
    // A file that goes away or a folder that cannot be read mid-walk is skipped; the next poll sees it again.
    fs::recursive_directory_iterator it(library.Folder(), fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        if (entry.path().extension() != ".json" || !entry.is_regular_file(error)) continue;
        const Stamp stamp{entry.last_write_time(error), entry.file_size(error)};
        if (error) {
            error.clear();
            continue;
        }
        // Keys are relative with forward slashes, as asset paths are: "scenes/archery.json".
        found.emplace(entry.path().lexically_relative(library.Folder()).generic_string(), stamp);
    }
    return found;
}

std::vector<std::string> ContentWatcher::Poll() {
    Stamps now = Scan();
    std::vector<std::string> changed;
    // Walking only the new scan means deleted files go unreported; one that returns after a poll
    // counts as new.
    for (const auto& [path, stamp] : now) {
        const auto before = stamps.find(path);
        if (before == stamps.end() || before->second != stamp) changed.push_back(path);
    }
    // Stored before reloading, so a file that fails to load is not retried until it changes again.
    stamps = std::move(now);
    Reload(changed);
    return changed;
}

namespace {

// One file's reload: a version that does not load is logged, and the game goes on with the previous one.
template <class F>
void Guarded(Log& log, F&& reload) {
    try {
        reload();
    } catch (const std::exception& error) {
        log.Warning(std::string(error.what()) + "; the previous version stays");
    }
}

}  // namespace

void ContentWatcher::Reload(const std::vector<std::string>& changed) {
    Log& log = library.GetWorld().Log();
    const auto reloaded = [&](const std::string& path) { log.Info("reloaded " + library.DisplayName(path)); };
    std::vector<std::string> unclaimed;
    for (const std::string& path : changed)
        Guarded(log, [&] {
            // The first handler to return true claims the file; one that throws also keeps it from
            // the library.
            for (IContentReloadHandler* handler : handlers)
                if (handler->Reload(path)) return reloaded(path);
            unclaimed.push_back(path);
        });
    // The templates as one change: each after those it instances, and with those instancing it.
    for (const std::string& path : library.TemplateReloadOrder(unclaimed))
        Guarded(log, [&] {
            if (library.ReloadTemplate(path)) reloaded(path);
        });
    // Templates are still in this list, but ReloadAsset returns false for them without reading.
    for (const std::string& path : unclaimed)
        Guarded(log, [&] {
            if (library.ReloadAsset(path)) reloaded(path);
        });
}

void ContentWatcher::AfterUpdate(World& world) {
    sinceLastPoll += world.Time().UnscaledDeltaTime();
    if (sinceLastPoll < POLL_SECONDS) return;
    // Dropping the excess gives one poll after a long frame, not several.
    sinceLastPoll = 0;
    Poll();
}

}  // namespace Engine
