#pragma once

#include "game/skins/SkinTag.h"

#include <vector>

namespace Engine {
class FieldVisitor;
}

// An ordered list of tags. In a typed container position 0 is a placeholder that skins skip.
class SkinsTagsContainer {
public:
    static constexpr int DEFAULT_SKIN_TAGS_CAPACITY = 32;

    SkinsTagsContainer() { skinTags.reserve(DEFAULT_SKIN_TAGS_CAPACITY); }

    std::vector<SkinTag> SkinTags() const { return skinTags; }
    const std::vector<SkinTag>& View() const { return skinTags; }
    // With preventAdditionOfDuplicateTags, a tag whose id is already listed is not added again.
    void Add(const SkinTag& tag, bool preventAdditionOfDuplicateTags);
    // 0, the placeholder's position, when the tag is not listed.
    int FindIndex(const SkinTag& tag) const;
    bool Contains(const SkinTag& tag) const;
    bool Remove(const SkinTag& tag);
    void Clear() { skinTags.clear(); }

    void Reflect(Engine::FieldVisitor& visitor);

private:
    std::vector<SkinTag> skinTags;
};
