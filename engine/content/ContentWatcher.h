#pragma once

#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class ContentLibrary;
class IContentReloadHandler;

// Watches a content library's folder while the game runs and reloads what changes: once a
// second of real time it compares the modification time and size of every JSON file under the
// folder with what it saw before. A changed file goes to the handlers in the order they were
// added, then to the library, which reads a loaded template or data asset again in place
// (ContentLibrary::ReloadTemplate, ReloadAsset); files it never loaded are left alone. The files
// changed since the last look are one change: the templates reload each after the templates they
// instance, together with every loaded template that instances a changed one. A file that no
// longer loads keeps its previous version, and the load error is logged as a warning, so
// editing content never stops the game. Polling needs nothing of the platform and costs a
// directory walk a second over the few dozen files of a game.
class ContentWatcher final : public WorldSystem {
public:
    static constexpr float POLL_SECONDS = 1;

    // Notes the files as they are now; changes count from here.
    explicit ContentWatcher(ContentLibrary& library);

    // Handlers are not owned and must be removed before they are destroyed.
    void AddHandler(IContentReloadHandler& handler);
    void RemoveHandler(IContentReloadHandler& handler);

    // Looks at the files now and reloads the changed ones; returns their asset paths, in order.
    std::vector<std::string> Poll();

    void AfterUpdate(World& world) override;

private:
    struct Stamp {
        std::filesystem::file_time_type Modified;
        std::uintmax_t Size = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Stamps = std::map<std::string, Stamp>;

    Stamps Scan() const;
    void Reload(const std::vector<std::string>& changed);

    ContentLibrary& library;
    std::vector<IContentReloadHandler*> handlers;
    Stamps stamps;
    float sinceLastPoll = 0;
};

}  // namespace Engine
