/*
 * Reloads a file only if the scene's skins manager holds it as its tag manager, its active skin or
 * one of its listed skins. It returns false for other files, and also when there is no manager or
 * the library's reload fails.
 */
#include "app/SkinReloadHandler.h"

#include "engine/content/ContentLibrary.h"
#include "game/skins/SkinsManager.h"

#include <algorithm>

bool SkinReloadHandler::Reload(std::string_view path) {
    const Engine::Ref<SkinsManager> manager = SkinsManager::Instance(library.GetWorld());
    if (!manager) return false;
    const auto named = [&](const Engine::Object* asset) { return asset && library.AssetPathOf(*asset) == path; };
    const std::vector<Engine::Ref<Skin>>& skins = manager->Skins();
    const bool held =
        named(manager->SkinsTagManager().TryGet()) || named(manager->ActiveSkin().TryGet()) ||
        std::any_of(skins.begin(), skins.end(), [&](const Engine::Ref<Skin>& skin) { return named(skin.TryGet()); });
    if (!held || !library.ReloadAsset(path)) return false;
    // Whichever held file changed, the active skin is applied again, since a new tag manager can
    // matter to it too. Without an active skin the reload still counts as done.
    if (const Engine::Ref<Skin> active = manager->ActiveSkin()) manager->ChangeSkin(active, 0);
    return true;
}
