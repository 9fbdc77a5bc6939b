#pragma once

#include "engine/core/Ref.h"
#include "game/core/ComponentSingleton.h"
#include "game/skins/Skin.h"

#include <string>

// Keeps the skins manager's list in the stored settings, in two sets: the default set (a snapshot
// of the authored skins, written once) and the custom set (the skins as edited at run time).
// Loading edits the list in place; the loaded skins show from the next skin change on.
class SkinsSerializeManager : public Varidezeroz::Core::ComponentSingleton<SkinsSerializeManager> {
public:
    static constexpr const char* SKINS_PREFIX_KEY = "Skin";
    static constexpr const char* SKINS_COUNT_KEY = "SkinCount";
    static constexpr const char* DEFAULT_KEY = "Default";
    // The least a stored skin takes in the settings file: its key and the text of a skin with empty lists.
    static constexpr int MIN_STORED_SKIN_BYTES = 48;
    // The most skins a set can count: each is an entry of its own in a settings file, which holds at
    // most StoredSettings::MAX_FILE_BYTES.
    static constexpr int MAX_SERIALIZED_SKINS = (4 << 20) / MIN_STORED_SKIN_BYTES;

    static std::string GetSkinKey(int index, bool isDefault);
    static std::string GetSerializedSkinsCountKey(bool isDefault);

    // The stored count of the set. One below 0 or above MAX_SERIALIZED_SKINS (a hand-edited or
    // damaged store) is mended in the store, with one warning naming the key and the bound: a
    // negative one to 0 (the set is not stored), a too large one to the skins stored up to the bound.
    int GetSerializedSkinsCount(bool isDefault);
    void SetSerializedSkinsCount(int count, bool isDefault);
    bool AreSkinsSet(bool isDefault) { return GetSerializedSkinsCount(isDefault) != 0; }

    void SaveSkin(int index, Skin& skin, bool isDefault);
    // Every skin of the list, then the count; then the store is written to disk.
    void SerializeSkins(bool isDefault);
    void SaveCurrentSkins() { SerializeSkins(false); }
    // Writes the default set only when it is not stored yet.
    void TryToSerializeDefaultSkins();

    // A fresh skin named "Skin <index>" with the stored text read over it. A text that cannot be
    // read leaves the skin fresh, with one warning that names the key.
    std::unique_ptr<Skin> LoadSkin(int index, bool isDefault);
    void LoadSkins(bool isDefault);
    void TryToLoadSkins(bool isDefault);
    void TryToLoadDefaultSkins() { TryToLoadSkins(true); }
    void TryToLoadCustomSkins() { TryToLoadSkins(false); }
    // Needs an index inside the current list.
    void ResetSkin(int index);
    // The default set back into the list; the custom set then counts as not stored.
    void ResetSkins();

    // Set in a scene that keeps a snapshot of its authored skins: TryToSerializeDefaultSkins at start.
    bool SerializeDefaultSkinsOnStart() const { return serializeDefaultSkinsOnStart; }
    void SetSerializeDefaultSkinsOnStart(bool value) { serializeDefaultSkinsOnStart = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    bool serializeDefaultSkinsOnStart = false;
};
