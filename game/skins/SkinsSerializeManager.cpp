/*
 * Keeps two sets of skins in the settings store, the defaults and the player's, told apart by a
 * key prefix. Each skin is a JSON text under its own numbered key, and a separate count says how
 * many belong to the set. Saving writes the manager's current list; loading replaces that list
 * with newly adopted skins but does not change the active one. Resets read from the default set,
 * so it has to be stored before they can bring anything back.
 */
#include "game/skins/SkinsSerializeManager.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/World.h"
#include "game/core/Debug.h"
#include "game/skins/SkinsManager.h"

#include <stdexcept>

namespace {

std::string Prefix(bool isDefault) { return isDefault ? SkinsSerializeManager::DEFAULT_KEY : ""; }

}  // namespace

std::string SkinsSerializeManager::GetSkinKey(int index, bool isDefault) {
    return Prefix(isDefault) + SKINS_PREFIX_KEY + " " + std::to_string(index);
}

std::string SkinsSerializeManager::GetSerializedSkinsCountKey(bool isDefault) {
    return Prefix(isDefault) + SKINS_COUNT_KEY;
}

// Ties the limit to the file size it is derived from: changing one constant without the other
// stops the build.
static_assert(SkinsSerializeManager::MAX_SERIALIZED_SKINS ==
              static_cast<int>(Engine::StoredSettings::MAX_FILE_BYTES / SkinsSerializeManager::MIN_STORED_SKIN_BYTES));

// Reading can also repair: a count out of range is replaced in the store, so the next call finds a
// usable one.
int SkinsSerializeManager::GetSerializedSkinsCount(bool isDefault) {
    Engine::StoredSettings& store = GetWorld().Settings();
    const std::string key = GetSerializedSkinsCountKey(isDefault);
    const int stored = store.GetInt(key, 0);
    if (stored >= 0 && stored <= MAX_SERIALIZED_SKINS) return stored;
    // Past its last stored skin a set holds only fresh ones, which the game never writes.
    int usable = 0;
    // Searches down for the highest stored key. Gaps below it still count: with keys 0, 1 and 4
    // the result is 5, and skins 2 and 3 load as fresh ones. A negative count skips the search and
    // becomes 0.
    if (stored > 0)
        for (int index = MAX_SERIALIZED_SKINS - 1; index >= 0 && usable == 0; --index)
            if (store.HasKey(GetSkinKey(index, isDefault))) usable = index + 1;
    const std::string outcome =
        usable == 0 ? "the set counts as not stored" : "it now counts the " + std::to_string(usable) + " stored skins";
    Varidezeroz::Experimental::Debug::LogWarning("Stored setting '" + key + "' holds " + std::to_string(stored) +
                                                     ", outside 0.." + std::to_string(MAX_SERIALIZED_SKINS) +
                                                     " (the most skins a settings file can hold); " + outcome,
                                                 this);
    store.SetInt(key, usable);
    return usable;
}

void SkinsSerializeManager::SetSerializedSkinsCount(int count, bool isDefault) {
    GetWorld().Settings().SetInt(GetSerializedSkinsCountKey(isDefault), count);
}

void SkinsSerializeManager::SaveSkin(int index, Skin& skin, bool isDefault) {
    Engine::World& world = GetWorld();
    const std::string text = Engine::JsonFieldWriter::Write(skin, world.Project(), Engine::ContentLibrary::Of(world));
    world.Settings().SetString(GetSkinKey(index, isDefault), text);
}

void SkinsSerializeManager::SerializeSkins(bool isDefault) {
    const std::vector<Engine::Ref<Skin>>& skins = SkinsManager::Instance(GetWorld())->Skins();
    // Every reference in the list must be set, as each is dereferenced. After shrinking from 5
    // skins to 3, the old texts 3 and 4 stay in the store, and the count below keeps them from
    // being loaded.
    for (std::size_t i = 0; i < skins.size(); ++i) SaveSkin(static_cast<int>(i), *skins[i], isDefault);
    SetSerializedSkinsCount(static_cast<int>(skins.size()), isDefault);
    // One save at the end covers all the skins and the count.
    GetWorld().Settings().Save();
}

void SkinsSerializeManager::TryToSerializeDefaultSkins() {
    // Stores whatever the manager holds at this moment, so it must run before the player's set is
    // loaded, or that set would become the defaults. Once a count is stored, later calls leave the
    // defaults alone.
    if (GetSerializedSkinsCount(true) == 0) SerializeSkins(true);
}

std::unique_ptr<Skin> SkinsSerializeManager::LoadSkin(int index, bool isDefault) {
    Engine::World& world = GetWorld();
    std::unique_ptr<Skin> skin = Skin::Create();
    skin->SetName("Skin " + std::to_string(index));
    const std::string key = GetSkinKey(index, isDefault);
    const std::string text = world.Settings().GetString(key);
    // A key with no text is not an error: the caller gets a fresh skin named after its index.
    if (text.empty()) return skin;
    // Read into a second skin, so that a text failing halfway leaves no half-filled skin behind;
    // the untouched fresh one is returned instead.
    std::unique_ptr<Skin> read = Skin::Create();
    try {
        Engine::JsonFieldReader::Read(*read, text, Engine::ContentLocation::InFile("stored setting '" + key + "'"),
                                      world.Project(), Engine::ContentLibrary::Of(world));
    } catch (const std::exception& error) {
        // A hand-edited or cut-off text must not cost the player the rest of the store.
        Varidezeroz::Experimental::Debug::LogWarning(
            "Stored skin '" + key + "' cannot be read, so it loads as a fresh skin: " + error.what(), this);
        return skin;
    }
    read->SetName(skin->GetName());
    return read;
}

void SkinsSerializeManager::LoadSkins(bool isDefault) {
    const int count = GetSerializedSkinsCount(isDefault);
    const Engine::Ref<SkinsManager> manager = SkinsManager::Instance(GetWorld());
    std::vector<Engine::Ref<Skin>>& skins = manager->EditSkins();
    // Only the list is emptied. Skins adopted earlier stay alive in the manager, so an active one
    // among them remains usable until the caller changes skin.
    skins.clear();
    GetWorld().Log().Info("Trying to load " + std::to_string(count) + " skins");
    for (int i = 0; i < count; ++i) skins.push_back(manager->Adopt(LoadSkin(i, isDefault)));
}

void SkinsSerializeManager::TryToLoadSkins(bool isDefault) {
    // Without a stored set the manager keeps its current list, whereas LoadSkins would empty it.
    if (GetSerializedSkinsCount(isDefault) != 0) LoadSkins(isDefault);
}

void SkinsSerializeManager::ResetSkin(int index) {
    const Engine::Ref<SkinsManager> manager = SkinsManager::Instance(GetWorld());
    std::vector<Engine::Ref<Skin>>& skins = manager->EditSkins();
    if (index < 0 || static_cast<std::size_t>(index) >= skins.size())
        throw std::out_of_range("ResetSkin: skin " + std::to_string(index) + " is not in the list of " +
                                std::to_string(skins.size()) + " skins");
    // Replaces the list entry only: the player's stored text and the active skin stay as they are.
    // An index with no stored default gets a fresh skin.
    skins[static_cast<std::size_t>(index)] = manager->Adopt(LoadSkin(index, true));
}

void SkinsSerializeManager::ResetSkins() {
    LoadSkins(true);
    // A count of 0 marks the player's set as not stored, so TryToLoadSkins(false) then leaves the
    // defaults in the list. The old texts stay under their keys.
    SetSerializedSkinsCount(0, false);
}

void SkinsSerializeManager::Start() {
    if (serializeDefaultSkinsOnStart) TryToSerializeDefaultSkins();
}

void SkinsSerializeManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("serializeDefaultSkinsOnStart", serializeDefaultSkinsOnStart);
}
