/*
 * Turns project.json text into checked settings, and answers queries about layer names, tags and
 * which layers collide. Load reads the text and hands it to Parse, which fills a ProjectFile
 * seeded with defaults, checks each part and copies it into a fresh ProjectSettings. Layers are
 * settled before the ignored pairs, because those pairs are looked up by layer name. Collisions
 * are kept as one 32-bit row per layer, and SetLayersCollide writes both rows of a pair so the
 * matrix stays symmetric.
 */
#include "engine/content/ProjectSettings.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/FieldVisitor.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// Entries after "UI" are null and entry 3 is an empty string; both mean a free layer, so test the
// pointer before the first character.
constexpr const char* BUILT_IN_LAYERS[ProjectSettings::LAYER_COUNT] = {"Default", "TransparentFX", "Ignore Raycast",
                                                                       "",        "Water",         "UI"};
constexpr const char* UNTAGGED = "Untagged";

// project.json as written; checked and turned into settings afterwards.
struct ProjectFile {
    // The position in the list is the layer number, so an empty string keeps the place of an
    // unnamed layer.
    std::vector<std::string> layers;
    std::vector<std::string> tags;
    float fixedTimestep = 0;
    Vector3 gravity;
    std::vector<std::vector<std::string>> ignoredCollisions;
    Vector2 uiReferenceResolution;
    // A list rather than two numbers, so Parse can report a wrong count.
    std::vector<int> windowSize;

    // Parse repeats these keys in its error locations, so a renamed key has to change in both
    // places.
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

ProjectSettings::ProjectSettings() : tags{UNTAGGED} {
    // A null entry becomes an empty string here, since a std::string must not be built from a null
    // pointer.
    for (int layer = 0; layer < LAYER_COUNT; ++layer) layers[layer] = BUILT_IN_LAYERS[layer] ? BUILT_IN_LAYERS[layer] : "";
    // All bits set: every layer collides with every layer until a pair is cleared.
    collisionMatrix.fill(~std::uint32_t{0});
}

bool ProjectSettings::IsBuiltInLayer(int layer) {
    return layer >= 0 && layer < LAYER_COUNT && BUILT_IN_LAYERS[layer] && *BUILT_IN_LAYERS[layer];
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file, const std::string& displayName) {
    // Binary mode hands over the bytes as stored, without newline translation.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError(ContentLocation::InFile(displayName), "file not found");
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), displayName);
}

ProjectSettings ProjectSettings::Parse(std::string_view text, const std::string& displayName) {
    const ContentLocation where = ContentLocation::InFile(displayName);
    ProjectSettings defaults;
    ProjectFile file;
    // Seeded before the read, so a field that the reader leaves alone keeps its default and still
    // passes the checks below.
    file.fixedTimestep = defaults.FixedDeltaTime;
    file.gravity = defaults.Gravity;
    file.uiReferenceResolution = defaults.UiReferenceResolution;
    file.windowSize = {defaults.WindowWidth, defaults.WindowHeight};
    JsonFieldReader::Read(file, text, where, defaults);

    // Starts with the built-in layers and "Untagged" in place, so the duplicate checks below see
    // them too.
    ProjectSettings settings;
    if (file.layers.size() > LAYER_COUNT)
        throw ContentError(where.WithField("layers"), "there are only " + std::to_string(LAYER_COUNT) + " layers");
    for (std::size_t i = 0; i < file.layers.size(); ++i) {
        const int layer = static_cast<int>(i);
        const std::string& name = file.layers[i];
        const ContentLocation at = where.WithField("layers[" + std::to_string(i) + "]");
        // A built-in layer may be left blank or given its own name: for layer 4, "" and "Water"
        // pass, while "Lava" throws.
        if (IsBuiltInLayer(layer)) {
            if (!name.empty() && name != BUILT_IN_LAYERS[layer])
                throw ContentError(at, "layer " + std::to_string(layer) + " is the built-in layer \"" +
                                           BUILT_IN_LAYERS[layer] + "\" and cannot be renamed");
            continue;
        }
        if (name.empty()) continue;
        // Built-in layers further down count as well: "UI" at index 3 is refused because layer 5
        // already has that name.
        if (settings.LayerIndex(name) >= 0) throw ContentError(at, "the layer name \"" + name + "\" is used twice");
        settings.layers[layer] = name;
    }
    for (std::size_t i = 0; i < file.tags.size(); ++i) {
        const std::string& tag = file.tags[i];
        const ContentLocation at = where.WithField("tags[" + std::to_string(i) + "]");
        if (tag.empty()) throw ContentError(at, "a tag needs a name");
        // The constructor has already added this tag, so listing it is harmless and must not reach
        // the duplicate check.
        if (tag == UNTAGGED) continue;
        if (settings.HasTag(tag)) throw ContentError(at, "the tag \"" + tag + "\" is listed twice");
        settings.tags.push_back(tag);
    }
    for (std::size_t i = 0; i < file.ignoredCollisions.size(); ++i) {
        const std::vector<std::string>& pair = file.ignoredCollisions[i];
        const std::string field = "ignoredCollisions[" + std::to_string(i) + "]";
        if (pair.size() != 2) throw ContentError(where.WithField(field), "expected a pair of layer names");
        int layers[2];
        for (int side = 0; side < 2; ++side) {
            // An empty name gives -1 as well, so it is reported as an unknown layer.
            layers[side] = settings.LayerIndex(pair[side]);
            if (layers[side] < 0)
                throw ContentError(where.WithField(field + "[" + std::to_string(side) + "]"),
                                   "unknown layer \"" + pair[side] + "\"");
        }
        // The same name twice is allowed and stops a layer from colliding with itself.
        settings.SetLayersCollide(layers[0], layers[1], false);
    }
    // Written as a negated comparison so that NaN is refused too; `<= 0` would let it through.
    if (!(file.fixedTimestep > 0))
        throw ContentError(where.WithField("fixedTimestep"), "the fixed step must be more than 0 seconds");
    if (!(file.uiReferenceResolution.x > 0 && file.uiReferenceResolution.y > 0))
        throw ContentError(where.WithField("uiReferenceResolution"), "expected a width and height above 0");
    // The size test has to come first, as it guards the two index reads.
    if (file.windowSize.size() != 2 || file.windowSize[0] <= 0 || file.windowSize[1] <= 0)
        throw ContentError(where.WithField("windowSize"), "expected [width, height] in pixels, both above 0");
    settings.FixedDeltaTime = file.fixedTimestep;
    settings.Gravity = file.gravity;
    settings.UiReferenceResolution = file.uiReferenceResolution;
    settings.WindowWidth = file.windowSize[0];
    settings.WindowHeight = file.windowSize[1];
    return settings;
}

const std::string& ProjectSettings::LayerName(int layer) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return layer >= 0 && layer < LAYER_COUNT ? layers[layer] : none;
}

int ProjectSettings::LayerIndex(std::string_view name) const {
    // Unnamed layers are stored as empty strings, so without this an empty name would match the
    // first free layer.
    if (name.empty()) return -1;
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        if (layers[layer] == name) return layer;
    return -1;
}

void ProjectSettings::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LAYER_COUNT) throw std::out_of_range("Layer " + std::to_string(layer) + " does not exist");
    if (IsBuiltInLayer(layer)) throw std::invalid_argument("Layer " + std::to_string(layer) + " is built in");
    // A layer may be given its own current name again, and an empty name frees it.
    if (!name.empty() && LayerIndex(name) >= 0 && LayerIndex(name) != layer)
        throw std::invalid_argument("Another layer is already named '" + name + "'");
    layers[layer] = std::move(name);
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ProjectSettings::AddTag(std::string tag) {
    if (tag.empty()) throw std::invalid_argument("A tag needs a name");
    // A repeated tag is ignored here, whereas Parse refuses one in the file.
    if (!HasTag(tag)) tags.push_back(std::move(tag));
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    // An unknown layer collides with nothing; the setter throws for it instead.
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) return false;
    return (collisionMatrix[a] & (std::uint32_t{1} << b)) != 0;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT)
        throw std::out_of_range("Layers are numbered 0 to 31");
    // For layers 4 and 5, bitA is 0x10 and bitB is 0x20: row 4 changes bit 0x20 and row 5 changes
    // bit 0x10.
    const std::uint32_t bitA = std::uint32_t{1} << a, bitB = std::uint32_t{1} << b;
    if (collide) {
        collisionMatrix[a] |= bitB;
        collisionMatrix[b] |= bitA;
    } else {
        collisionMatrix[a] &= ~bitB;
        collisionMatrix[b] &= ~bitA;
    }
}

std::int32_t ProjectSettings::CollisionMask(int layer) const {
    if (layer < 0 || layer >= LAYER_COUNT) return 0;
    // A row with all bits set comes out as -1.
    return static_cast<std::int32_t>(collisionMatrix[layer]);
}

}  // namespace Engine
