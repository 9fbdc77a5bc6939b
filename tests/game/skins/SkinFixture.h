#pragma once

#include "game/skins/Skin.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsTagManager.h"
#include "support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// A world with a skins manager whose tag manager lists colour tags "Sky", "Ground", gradient
// tags "Fog" and sprite tags "Icon" (each after the placeholder), and skins made from it.
class SkinFixture {
public:
    SkinFixture();

    // A skin whose colours are `sky` and `ground` and whose fog gradient runs from `fogStart` to `fogEnd`.
    Engine::Ref<Skin> MakeSkin(const std::string& name, Engine::Color sky, Engine::Color ground,
                               Engine::Color fogStart = Engine::Color::White(),
                               Engine::Color fogEnd = Engine::Color::White());
    Engine::World& World() { return test.World(); }

    static const SkinTag SKY;
    static const SkinTag GROUND;
    static const SkinTag FOG;
    static const SkinTag ICON;

    Testing::TestWorld test;
    std::unique_ptr<SkinsTagManager> tags = std::make_unique<SkinsTagManager>();
    Engine::Ref<SkinsManager> manager;
    std::vector<std::unique_ptr<Skin>> made;
};

}  // namespace Testing
