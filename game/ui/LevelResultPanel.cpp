#include "game/ui/LevelResultPanel.h"

#include "engine/ui/PanelRegistry.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/ui/StartPanel.h"

void LevelResultPanel::OnInit() { (LevelManager::Instance(GetWorld()).Get()->*opensOn).Subscribe<&Panel::Open>(this); }

// The panel lives as long as the scene; should it go first, the manager must not call it.
void LevelResultPanel::OnDestroy() {
    Panel::OnDestroy();
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld()))
        (levelManager.Get()->*opensOn).Unsubscribe<&Panel::Open>(this);
}

void LevelResultPanel::OnCloseClick() {
    LevelManager::Instance(GetWorld())->CompleteLevel();
    Engine::UiSystem::Of(GetWorld()).Panels().Open<StartPanel>();
}
