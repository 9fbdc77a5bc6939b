#pragma once

#include "engine/core/Vector2.h"
#include "game/core/ComponentSingleton.h"

namespace Varidezeroz::Examples {

// The skeleton of a game on the framework: every input and level event reaches one of these
// hooks, all empty here, for a game to fill in.
class GameManager : public Core::ComponentSingleton<GameManager> {
public:
    virtual void OnTap(Engine::Vector2 inputPosition);
    virtual void OnInputStart(Engine::Vector2 inputPosition);
    virtual void OnInputEnd(Engine::Vector2 inputPosition);
    virtual void OnInputMove(Engine::Vector2 delta);
    virtual void OnInputMovePosition(Engine::Vector2 inputPosition);
    virtual void OnSwipeLeft();
    virtual void OnSwipeRight();
    virtual void OnSwipeUp();
    virtual void OnSwipeDown();
    virtual void OnLevelChange();
    virtual void OnProgressChange();
    virtual void OnLevelInit();
    virtual void OnLevelAwake();
    virtual void OnLevelStart();
    virtual void OnLevelPause();
    virtual void OnLevelResume();
    virtual void OnLevelWin();
    virtual void OnLevelLose();
    virtual void OnLevelComplete();

protected:
    void OnEnable() override;
    // Each manager is checked on its own: at teardown either may be gone already.
    void OnDisable() override;
};

}  // namespace Varidezeroz::Examples
