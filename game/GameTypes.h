#pragma once

// Registers the engine's and every game folder's types by name, once per process: a program
// calls it before loading the game's content. Calls after the first do nothing.
void RegisterGameTypes();
