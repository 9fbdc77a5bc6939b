/*
 * Keeps three counters subscribed to the level manager's events for as long as the tally lives.
 */
#include "app/LevelTally.h"

#include "game/level/LevelManager.h"

LevelTally::LevelTally(LevelManager& levelManager) : manager(&levelManager) {
    levelManager.OnLevelWin.Subscribe<&LevelTally::CountWin>(this);
    levelManager.OnLevelLose.Subscribe<&LevelTally::CountLoss>(this);
    levelManager.OnLevelComplete.Subscribe<&LevelTally::CountCompletion>(this);
}

LevelTally::~LevelTally() {
    // With no manager there is nothing to unsubscribe from. Otherwise each subscription made in
    // the constructor has to be undone, because the events were given a pointer to this tally.
    if (!manager) return;
    manager->OnLevelWin.Unsubscribe<&LevelTally::CountWin>(this);
    manager->OnLevelLose.Unsubscribe<&LevelTally::CountLoss>(this);
    manager->OnLevelComplete.Unsubscribe<&LevelTally::CountCompletion>(this);
}

void LevelTally::CountWin() { ++won; }
void LevelTally::CountLoss() { ++lost; }

// A completion of a level still being played (a debug restart) finished nothing.
void LevelTally::CountCompletion() {
    const LevelManager::LevelStateType state = manager->LevelState();
    if (state == LevelManager::LevelStateType::Won || state == LevelManager::LevelStateType::Lost) ++completed;
}
