/*
 * Turns positions into a share of the way: with finish 10 from start, standing 2 past it gives
 * 1.2.
 */
#include "game/gameplay/RaceProgress.h"

float RaceProgress::Of(Engine::Vector3 position, Engine::Vector3 start, Engine::Vector3 finish, float startDistance) {
    float left = Engine::Vector3::Distance(position, finish);
    if (Engine::Vector3::Dot(finish - position, finish - start) < 0.0f) left = -left;
    return 1.0f - left / startDistance;
}
