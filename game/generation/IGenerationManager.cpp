#include "game/generation/IGenerationManager.h"

#include "engine/core/Object.h"

// Registered so scenes can call Generate() and Clear() on any manager; of their
// overloads, the forms without arguments are the scene-callable ones.
