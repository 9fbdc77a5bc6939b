#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class FieldVisitor;
}

// A named slot of every skin (a button colour, the background gradient). Its identity is the
// id, a hash of the name that stored skins keep, so it must not change between runs.
class SkinTag {
public:
    enum class SkinTagType : std::int32_t { Undefined = 0, Color = 1, Gradient = 2, Sprite = 3 };

    static constexpr const char* NOT_SET_SKIN_TAG_NAME = "NotSet";

    static const SkinTag NotSet;
    static const SkinTag NotSetColor;
    static const SkinTag NotSetGradient;
    static const SkinTag NotSetSprite;
    static const SkinTag Button;
    static const SkinTag ButtonText;
    static const SkinTag SliderBackground;
    static const SkinTag SliderFill;
    static const SkinTag Text;
    static const SkinTag SliderRace;
    static const SkinTag GradientBackground;

    SkinTag() : SkinTag("", SkinTagType::Undefined) {}
    SkinTag(std::string name, SkinTagType skinTagType);

    const std::string& Name() const { return name; }
    std::int32_t Id() const { return id; }
    SkinTagType Type() const { return skinTagType; }

    // Hash of the name's UTF-16 code units (the name is UTF-8), stable across runs and platforms.
    static std::int32_t ComputeId(std::string_view name);

    // Tags are the same tag when their ids are equal, whatever their names and kinds.
    friend bool operator==(const SkinTag& left, const SkinTag& right) { return left.id == right.id; }
    // Name, id and kind all equal.
    bool Identical(const SkinTag& other) const;

    // The name in display words: "GradientBackground" reads "Gradient Background".
    std::string ToString() const;

    // A loaded tag keeps its stored id.
    void Reflect(Engine::FieldVisitor& visitor);

private:
    std::string name;
    std::int32_t id = 0;
    SkinTagType skinTagType = SkinTagType::Undefined;
};

template <>
struct std::hash<SkinTag> {
    std::size_t operator()(const SkinTag& tag) const noexcept { return static_cast<std::size_t>(tag.Id()); }
};
