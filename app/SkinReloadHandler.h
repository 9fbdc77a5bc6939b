#pragma once

#include "engine/content/IContentReloadHandler.h"

#include <string_view>

namespace Engine {
class ContentLibrary;
}

// Reloads a changed skin or tag manager file of the scene's skins manager and lays the active
// skin over the scene again at once, through the skins manager, so the new colours show without
// a restart. Files the skins manager does not hold are left to the other handlers.
class SkinReloadHandler final : public Engine::IContentReloadHandler {
public:
    explicit SkinReloadHandler(Engine::ContentLibrary& skinLibrary) : library(skinLibrary) {}

    bool Reload(std::string_view path) override;

private:
    Engine::ContentLibrary& library;
};
