#pragma once

namespace Engine {

class TypeRegistry;

// Registers the audio area's components, data assets and content-callable methods by name.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace Engine
