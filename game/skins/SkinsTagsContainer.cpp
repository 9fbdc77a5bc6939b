/*
 * Searches the list front to back by tag equality, so with duplicates the first match is the one
 * found or removed.
 */
#include "game/skins/SkinsTagsContainer.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>

void SkinsTagsContainer::Add(const SkinTag& tag, bool preventAdditionOfDuplicateTags) {
    if (preventAdditionOfDuplicateTags && Contains(tag)) return;
    skinTags.push_back(tag);
}

int SkinsTagsContainer::FindIndex(const SkinTag& tag) const {
    const auto found = std::find(skinTags.begin(), skinTags.end(), tag);
    // In a list of three tags the last gives 2 and an unlisted tag gives 0, the first tag's own
    // answer; Contains tells those apart.
    return found == skinTags.end() ? 0 : static_cast<int>(found - skinTags.begin());
}

bool SkinsTagsContainer::Contains(const SkinTag& tag) const {
    return std::find(skinTags.begin(), skinTags.end(), tag) != skinTags.end();
}

bool SkinsTagsContainer::Remove(const SkinTag& tag) {
    const auto found = std::find(skinTags.begin(), skinTags.end(), tag);
    if (found == skinTags.end()) return false;
    skinTags.erase(found);
    return true;
}

void SkinsTagsContainer::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("skinTags", skinTags); }
