/*
 * Registers a small set of tags, hands them to a fresh skins manager and builds skins whose
 * entries tests can predict. The tags go in before the manager gets them and before MakeSkin
 * creates a skin, because setting a colour for an unlisted tag adds no entry.
 */
#include "SkinFixture.h"

namespace Testing {

const SkinTag SkinFixture::SKY{"Sky", SkinTag::SkinTagType::Color};
const SkinTag SkinFixture::GROUND{"Ground", SkinTag::SkinTagType::Color};
const SkinTag SkinFixture::FOG{"Fog", SkinTag::SkinTagType::Gradient};
const SkinTag SkinFixture::ICON{"Icon", SkinTag::SkinTagType::Sprite};

SkinFixture::SkinFixture() {
    // The placeholder leads each container: index 0 is also the answer for a missing tag.
    tags->ColorSkinTagsContainer().Add(SkinTag::NotSetColor, true);
    tags->ColorSkinTagsContainer().Add(SKY, true);
    tags->ColorSkinTagsContainer().Add(GROUND, true);
    tags->GradientSkinTagsContainer().Add(SkinTag::NotSetGradient, true);
    tags->GradientSkinTagsContainer().Add(FOG, true);
    tags->SpriteSkinTagsContainer().Add(SkinTag::NotSetSprite, true);
    tags->SpriteSkinTagsContainer().Add(ICON, true);
    manager = test.World().CreateObject("Skins")->AddComponent<SkinsManager>();
    manager->SetSkinsTagManager(Engine::Ref<SkinsTagManager>(*tags));
}

Engine::Ref<Skin> SkinFixture::MakeSkin(const std::string& name, Engine::Color sky, Engine::Color ground,
                                        Engine::Color fogStart, Engine::Color fogEnd) {
    // The fixture owns the skin through `made`, so the returned reference must not outlive it.
    made.push_back(Skin::Create());
    Skin& skin = *made.back();
    skin.SetName(name);
    skin.SetColor(SKY, sky);
    skin.SetColor(GROUND, ground);
    skin.SetGradient(
        FOG, std::make_shared<Engine::Gradient>(std::vector<Engine::GradientColorKey>{{fogStart, 0.0f}, {fogEnd, 1.0f}},
                                                std::vector<Engine::GradientAlphaKey>{{1.0f, 0.0f}}));
    return Engine::Ref<Skin>(skin);
}

}  // namespace Testing
