#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SceneSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class ContentLibrary;
class DataAsset;
class SceneObject;

// One parsed JSON content file and the building of what it holds: a template tree,
// the objects of a scene, or the fields of a data asset. Objects are built first and
// their fields read afterwards, so references may point anywhere in the file.
class ContentFile {
public:
    enum class Kind { Template, Scene, Asset };

    // Parses the text; throws ContentError for malformed or too deeply nested JSON.
    ContentFile(ContentLibrary& library, const std::string& path, std::string_view text);
    ~ContentFile();

    Kind GetKind() const { return kind; }

    // `onRoot` learns the root as soon as it exists, so files it names may refer back to it.
    Ref<SceneObject> BuildTemplate(const std::function<void(const Ref<SceneObject>&)>& onRoot);
    // Levels of the template tree built, counting those inside instances.
    int TreeHeight() const;
    // Roots go to the world's active scene. The caller holds the load scope.
    SceneSettings BuildScene();
    // The asset of the file's "type", its fields not yet read.
    std::unique_ptr<DataAsset> CreateAsset();
    void ReadAsset(DataAsset& asset);

private:
    struct State;
    std::unique_ptr<State> state;
    Kind kind;
};

}  // namespace Engine
