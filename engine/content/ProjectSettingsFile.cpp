/*
 * Reads project settings in two stages: the JSON is first read into a plain ProjectFile, then each
 * part is checked and copied into a fresh ProjectSettings. Layers are entered before the ignored
 * collisions, which look them up by name. A failed check throws with the key at fault, so a caller
 * gets complete settings or none.
 */
#include "engine/content/ProjectSettingsFile.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonSyntax.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RegularFile.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

namespace {

// A tag the list may name, even repeatedly, without effect: Parse skips it before the duplicate
// test.
constexpr const char* UNTAGGED = "Untagged";

// project.json as written; checked and turned into settings afterwards.
struct ProjectFile {
    std::vector<std::string> layers;
    std::vector<std::string> tags;
    float fixedTimestep = 0;
    Vector3 gravity;
    std::vector<std::vector<std::string>> ignoredCollisions;
    Vector2 uiReferenceResolution;
    std::vector<int> windowSize;

    void Reflect(FieldVisitor& v) {
        v.Field("layers", layers);
        v.Field("tags", tags);
        v.Field("fixedTimestep", fixedTimestep);
        v.Field("gravity", gravity);
        v.Field("ignoredCollisions", ignoredCollisions);
        v.Field("uiReferenceResolution", uiReferenceResolution);
        v.Field("windowSize", windowSize);
    }
};

}  // namespace

ProjectSettings ProjectSettingsFile::Load(const std::filesystem::path& file, const std::string& displayName) {
    std::string text;
    // A read failure is rethrown as a ContentError, so callers meet one kind of error, located at
    // the display name instead of the path.
    try {
        text = RegularFile::Read(file, JsonSyntax::MAX_BYTES);
    } catch (const std::runtime_error& failure) {
        throw ContentError(ContentLocation::InFile(displayName), failure.what());
    }
    return Parse(text, displayName);
}

ProjectSettings ProjectSettingsFile::Parse(std::string_view text, const std::string& displayName) {
    const ContentLocation where = ContentLocation::InFile(displayName);
    ProjectSettings defaults;
    ProjectFile file;
    // The fields start from the engine's defaults, so a value the reader leaves untouched keeps
    // its default and still passes through the checks below.
    file.fixedTimestep = defaults.FixedDeltaTime;
    file.gravity = defaults.Gravity;
    file.uiReferenceResolution = defaults.UiReferenceResolution;
    file.windowSize = {defaults.WindowWidth, defaults.WindowHeight};
    JsonFieldReader::Read(file, text, where, defaults);

    ProjectSettings settings;
    if (file.layers.size() > ProjectSettings::LAYER_COUNT)
        throw ContentError(where.WithField("layers"),
                           "there are only " + std::to_string(ProjectSettings::LAYER_COUNT) + " layers");
    // The position in the list is the layer number, so an empty name holds the place of an unnamed
    // layer.
    for (std::size_t i = 0; i < file.layers.size(); ++i) {
        const int layer = static_cast<int>(i);
        const std::string& name = file.layers[i];
        const ContentLocation at = where.WithField("layers[" + std::to_string(i) + "]");
        // A built-in layer's entry may be empty or repeat the built-in name; another name is
        // refused. Nothing is stored for it either way.
        if (const char* builtIn = ProjectSettings::BuiltInLayerName(layer)) {
            if (!name.empty() && name != builtIn)
                throw ContentError(at, "layer " + std::to_string(layer) + " is the built-in layer \"" + builtIn +
                                           "\" and cannot be renamed");
            continue;
        }
        if (name.empty()) continue;
        // The lookup must come before SetLayerName, or the name would find itself and be reported
        // as a duplicate.
        if (settings.LayerIndex(name) >= 0) throw ContentError(at, "the layer name \"" + name + "\" is used twice");
        settings.SetLayerName(layer, name);
    }
    for (std::size_t i = 0; i < file.tags.size(); ++i) {
        const std::string& tag = file.tags[i];
        const ContentLocation at = where.WithField("tags[" + std::to_string(i) + "]");
        if (tag.empty()) throw ContentError(at, "a tag needs a name");
        if (tag == UNTAGGED) continue;
        if (settings.HasTag(tag)) throw ContentError(at, "the tag \"" + tag + "\" is listed twice");
        settings.AddTag(tag);
    }
    // Names resolve against the settings filled above. An unknown second name in the third pair is
    // reported at ignoredCollisions[2][1].
    for (std::size_t i = 0; i < file.ignoredCollisions.size(); ++i) {
        const std::vector<std::string>& pair = file.ignoredCollisions[i];
        const std::string field = "ignoredCollisions[" + std::to_string(i) + "]";
        if (pair.size() != 2) throw ContentError(where.WithField(field), "expected a pair of layer names");
        int layers[2];
        for (int side = 0; side < 2; ++side) {
            layers[side] = settings.LayerIndex(pair[side]);
            if (layers[side] < 0)
                throw ContentError(where.WithField(field + "[" + std::to_string(side) + "]"),
                                   "unknown layer \"" + pair[side] + "\"");
        }
        settings.SetLayersCollide(layers[0], layers[1], false);
    }
    // Written as a negated comparison so that NaN is refused too; `<= 0` would let it through.
    if (!(file.fixedTimestep > 0))
        throw ContentError(where.WithField("fixedTimestep"), "the fixed step must be more than 0 seconds");
    if (!(file.uiReferenceResolution.x > 0 && file.uiReferenceResolution.y > 0))
        throw ContentError(where.WithField("uiReferenceResolution"), "expected a width and height above 0");
    // The size is tested first, which keeps the two element reads in range for a shorter list.
    if (file.windowSize.size() != 2 || file.windowSize[0] <= 0 || file.windowSize[1] <= 0)
        throw ContentError(where.WithField("windowSize"), "expected [width, height] in pixels, both above 0");
    settings.FixedDeltaTime = file.fixedTimestep;
    settings.Gravity = file.gravity;
    settings.UiReferenceResolution = file.uiReferenceResolution;
    settings.WindowWidth = file.windowSize[0];
    settings.WindowHeight = file.windowSize[1];
    return settings;
}

}  // namespace Engine
