/*
 * Converts the bytes of a binary glTF into a Model. The container and its JSON are checked first,
 * then tinygltf parses the bytes and hands images to a callback that decodes them into textures,
 * and last a Converter copies the parsed data into the Model while mirroring it into the engine's
 * space. Lists keep glTF's order, so indices in the source can be used directly on the Model's
 * surfaces, meshes, nodes and skins. Problems end the read with a std::runtime_error that, where
 * it can, names the element at fault.
 */
#include "engine/content/backends/GltfModelReader.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonSyntax.h"
#include "engine/render/Model.h"
#include "engine/render/Texture2D.h"

#define TINYGLTF_IMPLEMENTATION
// Images decode through our own PNG path with its bounds, and nothing reads outside the file.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
// tinygltf's writer (compiled in, never called) names std::ofstream even without file access.
#include <fstream>

#include <tiny_gltf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::uint32_t GLB_MAGIC = 0x46546C67;  // "glTF"
constexpr std::uint32_t JSON_CHUNK = 0x4E4F534A;
constexpr std::uint32_t BIN_CHUNK = 0x004E4942;
// Three 32-bit numbers: the magic, the version and the length of the whole file.
constexpr std::size_t HEADER_BYTES = 12;
// Two 32-bit numbers: the length of the chunk's data, then its type.
constexpr std::size_t CHUNK_HEADER_BYTES = 8;

// The message leads with the element, as in "accessors[3]: holds no elements". Being noreturn, it
// can stand as the last branch where a value would otherwise be left unset.
[[noreturn]] void Fail(const std::string& element, const std::string& problem) {
    throw std::runtime_error(element + ": " + problem);
}

std::string Indexed(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Puts the bytes together lowest first, so neither the host's byte order nor the alignment
// matters: 02 00 00 00 reads as 2. The caller must already know that four bytes exist at `at`.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The JSON chunk of a well-formed container; what tinygltf would also refuse, said plainly.
std::string_view CheckContainer(std::string_view bytes) {
    if (bytes.size() > GltfModelReader::MAX_GLB_BYTES)
        throw std::runtime_error("the file holds more than the " +
                                 std::to_string(GltfModelReader::MAX_GLB_BYTES >> 20) + " MiB a model may hold");
    // The size is tested before the magic is read. From here on at least 20 bytes exist, which
    // covers the fixed reads at offsets 0 to 16.
    if (bytes.size() < HEADER_BYTES + CHUNK_HEADER_BYTES || ReadU32(bytes, 0) != GLB_MAGIC)
        throw std::runtime_error("not a glTF binary file (.glb): it does not begin with a glTF header");
    if (const std::uint32_t version = ReadU32(bytes, 4); version != 2)
        throw std::runtime_error("the file is glTF binary version " + std::to_string(version) +
                                 "; only version 2 is read");
    // A mismatch in either direction is refused, so a truncated file and one with extra bytes at
    // the end both stop here.
    if (const std::uint32_t length = ReadU32(bytes, 8); length != bytes.size())
        throw std::runtime_error("the header gives a length of " + std::to_string(length) +
                                 " bytes, but the file holds " + std::to_string(bytes.size()));
    // The first chunk's header follows the file header directly, with its length at offset 12 and
    // its type at offset 16.
    const std::size_t jsonLength = ReadU32(bytes, 12);
    if (ReadU32(bytes, 16) != JSON_CHUNK) throw std::runtime_error("the first chunk is not the JSON chunk");
    // The header sizes are subtracted from the file size, which is at least 20, instead of being
    // added to an untested length.
    if (jsonLength > bytes.size() - HEADER_BYTES - CHUNK_HEADER_BYTES)
        throw std::runtime_error("the JSON chunk runs past the end of the file");
    // Where a second chunk would start. With 100 bytes of JSON this is 120: a file of 120 bytes
    // has no binary chunk and passes, while one of 125 bytes ends inside a chunk header.
    const std::size_t next = HEADER_BYTES + CHUNK_HEADER_BYTES + jsonLength;
    if (next < bytes.size()) {
        if (bytes.size() - next < CHUNK_HEADER_BYTES) throw std::runtime_error("the file ends inside a chunk header");
        if (ReadU32(bytes, next + 4) != BIN_CHUNK) throw std::runtime_error("the second chunk is not the binary chunk");
        // The line above made sure that at least a chunk header remains, so this subtraction
        // cannot wrap below zero.
        if (ReadU32(bytes, next) > bytes.size() - next - CHUNK_HEADER_BYTES)
            throw std::runtime_error("the binary chunk runs past the end of the file");
    }
    return bytes.substr(HEADER_BYTES + CHUNK_HEADER_BYTES, jsonLength);
}

// A missing key gives the fallback, but a key that is present with the wrong kind of value fails:
// -1, 2.5 and "3" are all refused instead of being replaced.
std::uint64_t UnsignedOr(const nlohmann::json& object, const char* key, std::uint64_t fallback,
                         const std::string& element) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number_unsigned())
        Fail(element, std::string("its \"") + key + "\" is not a whole number of 0 or more");
    return found->get<std::uint64_t>();
}

// tinygltf hands an image's view to the decoder without checking that it lies inside the buffer.
void CheckImageView(const nlohmann::json& document, const nlohmann::json& image, const std::string& element) {
    if (!image.is_object() || !image.contains("bufferView")) return;
    const std::uint64_t viewIndex = UnsignedOr(image, "bufferView", 0, element);
    const auto views = document.find("bufferViews");
    // The tests run from left to right, so the index is compared only with a real array and the
    // entry is read only once it is known to exist.
    if (views == document.end() || !views->is_array() || viewIndex >= views->size() || !(*views)[viewIndex].is_object())
        Fail(element, "names bufferViews[" + std::to_string(viewIndex) + "], which does not exist");
    const nlohmann::json& view = (*views)[viewIndex];
    const std::string viewElement = Indexed("bufferViews", viewIndex);
    const std::uint64_t bufferIndex = UnsignedOr(view, "buffer", 0, viewElement);
    const std::uint64_t offset = UnsignedOr(view, "byteOffset", 0, viewElement);
    const std::uint64_t length = UnsignedOr(view, "byteLength", 0, viewElement);
    const auto buffers = document.find("buffers");
    if (buffers == document.end() || !buffers->is_array() || bufferIndex >= buffers->size() ||
        !(*buffers)[bufferIndex].is_object())
        Fail(viewElement, "names buffers[" + std::to_string(bufferIndex) + "], which does not exist");
    // A buffer that states no byteLength counts as 0 bytes long, so a view with any length fails
    // the next test.
    const std::uint64_t bufferLength =
        UnsignedOr((*buffers)[bufferIndex], "byteLength", 0, Indexed("buffers", bufferIndex));
    // Compared by subtraction because offset + length could overflow with huge values. In a buffer
    // of 100 bytes, offset 90 with length 20 fails since 20 is more than the 10 that remain.
    if (offset > bufferLength || length > bufferLength - offset)
        Fail(viewElement, "runs past the end of buffers[" + std::to_string(bufferIndex) + "]");
}

// Before tinygltf walks the document: its depth (tinygltf copies extras recursively), and
// nothing that would make it reach outside the file.
void CheckDocument(std::string_view json) {
    nlohmann::json document;
    try {
        // This document serves the checks alone and is dropped afterwards; tinygltf parses the
        // same bytes again for itself.
        document = JsonSyntax::Parse(json, ContentLocation{});
    } catch (const ContentError& error) {
        throw std::runtime_error("the JSON chunk: " + error.Problem());
    }
    if (!document.is_object()) throw std::runtime_error("the JSON chunk does not hold an object");
    for (const char* list : {"buffers", "images"}) {
        const auto found = document.find(list);
        // A list that is absent or no array holds no entry to check, so it is passed over here.
        if (found == document.end() || !found->is_array()) continue;
        for (std::size_t i = 0; i < found->size(); ++i)
            if ((*found)[i].is_object() && (*found)[i].contains("uri"))
                Fail(Indexed(list, i), "names a URI; a model keeps its data in its own binary chunk");
    }
    // Every buffer without a URI is a copy of the binary chunk; only the first may be one.
    if (const auto buffers = document.find("buffers");
        buffers != document.end() && buffers->is_array() && buffers->size() > 1)
        Fail("buffers", "holds " + std::to_string(buffers->size()) + " buffers; a .glb holds one, its binary chunk");
    // The count is limited before the views are checked and well before an image is decoded.
    if (const auto images = document.find("images"); images != document.end() && images->is_array()) {
        if (images->size() > GltfModelReader::MAX_TEXTURES)
            Fail("images", "holds " + std::to_string(images->size()) + " images; a model may have " +
                               std::to_string(GltfModelReader::MAX_TEXTURES));
        for (std::size_t i = 0; i < images->size(); ++i) CheckImageView(document, (*images)[i], Indexed("images", i));
    }
    if (const auto required = document.find("extensionsRequired");
        required != document.end() && required->is_array() && !required->empty())
        Fail("extensionsRequired", "the model needs " + required->dump() + ", which this engine does not read");
}

using Textures = std::vector<std::unique_ptr<Texture2D>>;

// Called by tinygltf during the load, once per image, with `user` pointing at the Textures vector
// that Read owns. The texture lands in the slot with the image's own index, which is how
// ReadSurfaces finds it later. A runtime_error is turned into an error text and a false result, so
// it does not unwind through the library here.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto& textures = *static_cast<Textures*>(user);
    const std::string element = Indexed("images", static_cast<std::size_t>(index));
    try {
        if (index < 0 || static_cast<std::size_t>(index) >= GltfModelReader::MAX_TEXTURES)
            throw std::runtime_error("more images than a model may have");
        // Grows only as far as this index. Slots that were skipped stay null, and ReadSurfaces
        // tests for that.
        if (textures.size() <= static_cast<std::size_t>(index)) textures.resize(static_cast<std::size_t>(index) + 1);
        textures[static_cast<std::size_t>(index)] =
            Texture2D::DecodePng(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)),
                                 image->name.empty() ? element : image->name);
    } catch (const std::runtime_error& failure) {
        *error = element + ": " + failure.what();
        return false;
    }
    return true;
}

// glTF's space is right-handed (a model faces +Z with its left side at +X); ours is left-handed
// with X to the right. Mirroring x keeps a model's left on its left and its front at +Z.
Vector3 Mirrored(Vector3 v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps turns about the x axis and reverses turns about y and z. A quarter turn about
// y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Quaternion Mirrored(Quaternion q) { return {q.x, -q.y, -q.z, q.w}; }
// The mirror on both sides, M * m * M: entries with exactly one index on the x row or column flip.
Matrix4x4 MirroredMatrix(const float* columnMajor) {
    // The x translation at row 0, column 3 changes sign, while the entry at row 0, column 0 is
    // flipped twice and so stays as it was.
    Matrix4x4 matrix;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            const float value = columnMajor[column * 4 + row];
            matrix(row, column) = (row == 0) != (column == 0) ? -value : value;
        }
    return matrix;
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where an accessor's elements lie, checked against its view and buffer.
struct AccessorData {
    // Points into the buffer of the tinygltf model and owns nothing, so it is valid only while
    // that model is alive and unchanged.
    const unsigned char* First = nullptr;
    // Bytes from the start of one element to the start of the next, which may be more than an
    // element's own size when attributes are interleaved.
    std::size_t Stride = 0;
    std::size_t Count = 0;
    int Components = 0;
    int ComponentType = 0;
    bool Normalized = false;
};

// Fills one Model from one parsed glTF. It keeps references to both, so they must outlive it, and
// its running totals make it good for a single Run.
class Converter {
public:
    Converter(const tinygltf::Model& source, Model& target) : gltf(source), model(target) {}

    // The order matters: meshes check their materials against the surfaces, nodes check their
    // meshes, and skins, roots and clips check node indices. CheckNodeSkins needs meshes, nodes
    // and skins together, and ReadRoots needs the parents that ReadNodes sets.
    void Run() {
        ReadSurfaces();
        ReadMeshes();
        ReadNodes();
        ReadSkins();
        CheckNodeSkins();
        ReadRoots();
        ReadClips();
    }

private:
    // Follows accessor to buffer view to buffer and checks each step, so callers may read Count
    // elements at Stride without further bounds tests. `user` names whatever refers to the
    // accessor and appears in the message when the index itself is wrong.
    AccessorData Accessor(int index, const std::string& user) const {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf.accessors.size())
            Fail(user, "names accessors[" + std::to_string(index) + "], which does not exist");
        const std::string element = Indexed("accessors", static_cast<std::size_t>(index));
        const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(index)];
        if (accessor.sparse.isSparse) Fail(element, "sparse accessors are not read");
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= gltf.bufferViews.size())
            Fail(element, "has no buffer view that exists");
        const std::string viewElement = Indexed("bufferViews", static_cast<std::size_t>(accessor.bufferView));
        const tinygltf::BufferView& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= gltf.buffers.size())
            Fail(viewElement, "names a buffer that does not exist");
        const std::vector<unsigned char>& buffer = gltf.buffers[static_cast<std::size_t>(view.buffer)].data;
        // The offset is tested first, so the subtraction cannot wrap, and no sum is formed that
        // could overflow.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            Fail(viewElement, "runs past the end of buffers[" + std::to_string(view.buffer) + "]");
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        if (componentSize <= 0 || components <= 0) Fail(element, "has an unknown component type or type");
        const auto elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
        // A stride of 0 means the elements are packed tightly: three floats give 4 * 3 = 12 bytes.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        if (stride < elementSize) Fail(element, "its elements are wider than the buffer view's stride");
        // Refusing empty accessors here also means that a primitive which passes has at least one
        // vertex, and Bound relies on that.
        if (accessor.count == 0) Fail(element, "holds no elements");
        // Count and stride are each held to the view's length before they are multiplied, and the
        // offset before it is subtracted. The last element needs no padding after it: 3 elements
        // of 12 bytes at stride 16 need 2 * 16 + 12 = 44 bytes, not 48.
        if (accessor.byteOffset > view.byteLength || accessor.count > view.byteLength || stride > view.byteLength ||
            (accessor.count - 1) * stride + elementSize > view.byteLength - accessor.byteOffset)
            Fail(element, "count exceeds buffer view");
        return {buffer.data() + view.byteOffset + accessor.byteOffset,
                stride,
                accessor.count,
                components,
                accessor.componentType,
                accessor.normalized};
    }

    // Reads one number of the given component type as a float. Values wider than a byte are copied
    // with memcpy, because nothing here guarantees that the address is aligned for their type.
    static float Component(const unsigned char* p, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value;
                std::memcpy(&value, p, sizeof value);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0f : p[0];
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto value = static_cast<float>(static_cast<std::int8_t>(p[0]));
                // The signed range has one more step below zero than above, so -128 / 127 would
                // give about -1.008; the max brings it back to -1. The 16-bit case does the same
                // for -32768.
                return normalized ? std::max(value / 127.0f, -1.0f) : value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value;
                std::memcpy(&value, p, sizeof value);
                return normalized ? value / 65535.0f : value;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t value;
                std::memcpy(&value, p, sizeof value);
                return normalized ? std::max(value / 32767.0f, -1.0f) : static_cast<float>(value);
            }
            default: {
                std::uint32_t value;
                std::memcpy(&value, p, sizeof value);
                return static_cast<float>(value);
            }
        }
    }

    // Floats, or (where allowed) normalised integers read as 0..1 or -1..1.
    std::vector<float> Floats(int index, const std::string& user, int components, bool normalizedIntegers) const {
        // The result is one flat list in which component c of element i sits at i * components +
        // c, with the stride already removed. It therefore holds Count * components values.
        const AccessorData data = Accessor(index, user);
        const std::string element = Indexed("accessors", static_cast<std::size_t>(index));
        if (data.Components != components)
            Fail(element, "holds " + std::to_string(data.Components) + " components per element where " + user +
                              " needs " + std::to_string(components));
        const bool isFloat = data.ComponentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        // Integers pass only when the caller allows them and the accessor is marked as normalised;
        // 32-bit unsigned ones are refused even then.
        const bool isNormalized =
            normalizedIntegers && data.Normalized && data.ComponentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        if (!isFloat && !isNormalized)
            Fail(element, std::string(user) + " needs floats" + (normalizedIntegers ? " or normalised integers" : ""));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(data.ComponentType));
        std::vector<float> values;
        values.reserve(data.Count * static_cast<std::size_t>(components));
        for (std::size_t i = 0; i < data.Count; ++i)
            for (int c = 0; c < components; ++c) {
                const float value = Component(data.First + i * data.Stride + static_cast<std::size_t>(c * size),
                                              data.ComponentType, data.Normalized);
                // Every value is checked here, so callers can do arithmetic and comparisons
                // without meeting NaN or infinity from the source data.
                if (!std::isfinite(value)) Fail(element, "holds a value that is not a finite number");
                values.push_back(value);
            }
        return values;
    }

    std::vector<std::uint32_t> Integers(int index, const std::string& user, int components) const {
        const AccessorData data = Accessor(index, user);
        const std::string element = Indexed("accessors", static_cast<std::size_t>(index));
        if (data.Components != components)
            Fail(element, "holds " + std::to_string(data.Components) + " components per element where " + user +
                              " needs " + std::to_string(components));
        // Normalised accessors are refused because these values are indices and joint numbers,
        // which must keep their raw whole values instead of being scaled to 0..1.
        if (data.Normalized || (data.ComponentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                data.ComponentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                data.ComponentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
            Fail(element, user + " needs unsigned integers");
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(data.ComponentType));
        std::vector<std::uint32_t> values;
        values.reserve(data.Count * static_cast<std::size_t>(components));
        for (std::size_t i = 0; i < data.Count; ++i)
            for (int c = 0; c < components; ++c)
                values.push_back(static_cast<std::uint32_t>(Component(
                    data.First + i * data.Stride + static_cast<std::size_t>(c * size), data.ComponentType, false)));
        return values;
    }

    // Both helpers run the full Accessor check again, so they also fail on an index that does not
    // exist.
    std::size_t ElementCount(int index, const std::string& user) const { return Accessor(index, user).Count; }
    int ComponentsOf(int index, const std::string& user) const { return Accessor(index, user).Components; }

    void ReadSurfaces() {
        // Exactly one surface is added for each material, in order, so a primitive's material
        // number is also its surface number.
        for (std::size_t i = 0; i < gltf.materials.size(); ++i) {
            const tinygltf::Material& material = gltf.materials[i];
            const std::string element = Indexed("materials", i);
            Model::Surface surface;
            surface.Name = material.name.empty() ? element : material.name;
            const std::vector<double>& base = material.pbrMetallicRoughness.baseColorFactor;
            // A factor with another number of entries is ignored, and the surface keeps the value
            // it was constructed with.
            if (base.size() == 4)
                surface.BaseColor = {static_cast<float>(base[0]), static_cast<float>(base[1]),
                                     static_cast<float>(base[2]), static_cast<float>(base[3])};
            const std::vector<double>& emission = material.emissiveFactor;
            if (emission.size() == 3)
                surface.Emission = {static_cast<float>(emission[0]), static_cast<float>(emission[1]),
                                    static_cast<float>(emission[2]), 1.0f};
            if (const int texture = material.pbrMetallicRoughness.baseColorTexture.index; texture >= 0) {
                if (static_cast<std::size_t>(texture) >= gltf.textures.size())
                    Fail(element, "names textures[" + std::to_string(texture) + "], which does not exist");
                const int source = gltf.textures[static_cast<std::size_t>(texture)].source;
                // `source` is an image index, and the textures were stored under image indices by
                // DecodeImage. A null slot means that no image was decoded for it.
                if (source < 0 || static_cast<std::size_t>(source) >= model.Textures.size() ||
                    !model.Textures[static_cast<std::size_t>(source)])
                    Fail(Indexed("textures", static_cast<std::size_t>(texture)), "has no image that exists");
                // The surface stores the image index, not the index of the glTF texture: if
                // textures[2] has source 0, the surface gets 0.
                surface.Texture = source;
            }
            // Any alpha mode other than BLEND leaves the surface opaque.
            surface.Transparent = material.alphaMode == "BLEND";
            surface.DoubleSided = material.doubleSided;
            model.Surfaces.push_back(std::move(surface));
        }
    }

    void ReadMeshes() {
        for (std::size_t m = 0; m < gltf.meshes.size(); ++m) {
            const tinygltf::Mesh& source = gltf.meshes[m];
            Model::Mesh mesh;
            mesh.Name = source.name.empty() ? Indexed("meshes", m) : source.name;
            // Together with the refusal of empty accessors, this guarantees that the mesh has
            // vertices by the time Bound reads the first one.
            if (source.primitives.empty()) Fail(Indexed("meshes", m), "has no primitives");
            // The primitives share one vertex and one index list. The last argument marks the
            // first primitive, which decides whether the mesh counts as skinned.
            for (std::size_t p = 0; p < source.primitives.size(); ++p)
                AddPrimitive(mesh, source.primitives[p], Indexed("meshes", m) + Indexed(".primitives", p), p == 0);
            Bound(mesh);
            model.Meshes.push_back(std::move(mesh));
        }
    }

    // Gives the accessor index, or -1 when the primitive lacks the attribute.
    static int Attribute(const tinygltf::Primitive& primitive, const char* name) {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? -1 : found->second;
    }

    void AddPrimitive(Model::Mesh& mesh, const tinygltf::Primitive& primitive, const std::string& element, bool first) {
        // A mode of -1 stands for one that was left out and is read as triangles.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES)
            Fail(element, "draws mode " + std::to_string(primitive.mode) + "; only triangles (4) are read");
        const int position = Attribute(primitive, "POSITION");
        if (position < 0) Fail(element, "has no POSITION attribute");
        const std::vector<float> positions = Floats(position, element + ".attributes.POSITION", 3, false);
        const std::size_t count = positions.size() / 3;
        // The total runs over all meshes of the model, so many small primitives meet the same
        // limit as one large one.
        vertexTotal += count;
        if (vertexTotal > GltfModelReader::MAX_VERTICES)
            Fail(element,
                 "the model's meshes hold more than " + std::to_string(GltfModelReader::MAX_VERTICES) + " vertices");

        // Checks that an attribute has one element per position and returns its label. Called as
        // an argument of Floats or Integers, it runs before the data is read, and the loops below
        // can index up to `count` without another test.
        const auto sameCount = [&](int accessor, const char* name) {
            const std::string user = element + ".attributes." + name;
            if (ElementCount(accessor, user) != count)
                Fail(user, "holds " + std::to_string(ElementCount(accessor, user)) + " elements against POSITION's " +
                               std::to_string(count));
            return user;
        };
        // Where this primitive's vertices start in the shared list. If earlier primitives added 24
        // vertices, base is 24 and the primitive's index 5 is stored as 29 at the end of this
        // method.
        const auto base = static_cast<std::uint32_t>(mesh.Vertices.size());
        mesh.Vertices.resize(mesh.Vertices.size() + count);
        // The pointer stays valid because the vertex list is not resized again before this method
        // ends.
        Model::Vertex* vertices = mesh.Vertices.data() + base;
        for (std::size_t i = 0; i < count; ++i)
            vertices[i].Position = Mirrored({positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]});

        const int normal = Attribute(primitive, "NORMAL");
        if (normal >= 0) {
            // Normals are mirrored like positions and then scaled to unit length, so the source
            // may hold them at another length.
            const std::vector<float> normals = Floats(normal, sameCount(normal, "NORMAL"), 3, false);
            for (std::size_t i = 0; i < count; ++i)
                vertices[i].Normal = Mirrored({normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]}).Normalized();
        }
        if (const int uv = Attribute(primitive, "TEXCOORD_0"); uv >= 0) {
            const std::vector<float> uvs = Floats(uv, sameCount(uv, "TEXCOORD_0"), 2, true);
            // glTF's v runs down the image; ours up from row 0 at the bottom.
            for (std::size_t i = 0; i < count; ++i) vertices[i].Uv = {uvs[i * 2], 1.0f - uvs[i * 2 + 1]};
        }
        if (const int color = Attribute(primitive, "COLOR_0"); color >= 0) {
            const std::string user = sameCount(color, "COLOR_0");
            const int components = ComponentsOf(color, user);
            // Colours come with or without alpha, so the count is taken from the accessor itself
            // and then passed to Floats as the expected one.
            if (components != 3 && components != 4) Fail(user, "needs 3 or 4 components");
            const std::vector<float> colors = Floats(color, user, components, true);
            const auto byte = [](float value) {
                // Clamps before scaling, so values outside 0..1 cannot wrap in the byte, and
                // rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
                return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            };
            for (std::size_t i = 0; i < count; ++i) {
                const float* c = &colors[i * static_cast<std::size_t>(components)];
                // A colour of three components gets full alpha, 255.
                vertices[i].Tint = {byte(c[0]), byte(c[1]), byte(c[2]),
                                    components == 4 ? byte(c[3]) : std::uint8_t{255}};
            }
        }
        const int joints = Attribute(primitive, "JOINTS_0"), weights = Attribute(primitive, "WEIGHTS_0");
        if ((joints >= 0) != (weights >= 0)) Fail(element, "JOINTS_0 and WEIGHTS_0 come together or not at all");
        const bool skinned = joints >= 0;
        // Skinned is a property of the whole mesh, so later primitives must agree with the first.
        if (!first && skinned != mesh.Skinned) Fail(element, "some primitives of the mesh are skinned and others not");
        mesh.Skinned = skinned;
        if (skinned) ReadWeights(vertices, count, joints, weights, element, sameCount, mesh.HighestJoint);

        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            // Without an index list the vertices form triangles in the order they are stored: 0,
            // 1, 2, then 3, 4, 5.
            indices = Integers(primitive.indices, element + ".indices", 1);
        } else {
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
        }
        // The loops below step by three and read t + 1 and t + 2, so an incomplete triangle at the
        // end would send them past the list.
        if (indices.size() % 3 != 0)
            Fail(element, "holds " + std::to_string(indices.size()) + " indices, not whole triangles");
        indexTotal += indices.size();
        if (indexTotal > GltfModelReader::MAX_INDICES)
            Fail(element,
                 "the model's meshes hold more than " + std::to_string(GltfModelReader::MAX_INDICES) + " indices");
        // Indices are still relative to this primitive, so they are compared with its own vertex
        // count before the base is added. SmoothNormals uses them unchecked and depends on this
        // loop.
        for (const std::uint32_t index : indices)
            if (index >= count)
                Fail(element,
                     "index " + std::to_string(index) + " points past its " + std::to_string(count) + " vertices");
        // The mirror turns the winding around; front faces keep cross(b - a, c - a) outwards.
        for (std::size_t t = 0; t < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
        // Runs after the swap, because the direction of the computed normals follows the winding;
        // on the unswapped order they would point inwards.
        if (normal < 0) SmoothNormals(vertices, indices);

        // Surfaces were read earlier, so their number is final. A negative material passes this
        // test and is stored as -1, meaning that the part has no surface.
        if (primitive.material >= static_cast<int>(model.Surfaces.size()))
            Fail(element, "names materials[" + std::to_string(primitive.material) + "], which does not exist");
        // The part records the current length of the index list as its start, so it must be added
        // before the loop below appends the indices.
        mesh.Parts.push_back({static_cast<std::uint32_t>(mesh.Indices.size()),
                              static_cast<std::uint32_t>(indices.size()), std::max(primitive.material, -1)});
        for (const std::uint32_t index : indices) mesh.Indices.push_back(base + index);
    }

    // Fills the four joint and weight pairs of each vertex and raises `highestJoint` to the
    // largest joint that carries weight. Whether the skin has that many joints cannot be known
    // here, since the node chooses the skin; CheckNodeSkins compares the two later.
    template <class SameCount>
    void ReadWeights(Model::Vertex* vertices, std::size_t count, int joints, int weights, const std::string& element,
                     const SameCount& sameCount, int& highestJoint) const {
        const std::vector<std::uint32_t> jointValues = Integers(joints, sameCount(joints, "JOINTS_0"), 4);
        const std::vector<float> weightValues = Floats(weights, sameCount(weights, "WEIGHTS_0"), 4, true);
        for (std::size_t i = 0; i < count; ++i) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < 4; ++k) {
                const std::uint32_t joint = jointValues[i * 4 + k];
                const float weight = weightValues[i * 4 + k];
                if (weight < 0.0f) Fail(element + ".attributes.WEIGHTS_0", "holds a negative weight");
                // The limit is applied before the joint is narrowed to a byte, and only to joints
                // with weight, because the others are replaced by 0.
                if (weight > 0.0f && joint >= Model::MAX_SKIN_JOINTS)
                    Fail(element + ".attributes.JOINTS_0", "names joint " + std::to_string(joint) +
                                                               "; a skin has at most " +
                                                               std::to_string(Model::MAX_SKIN_JOINTS));
                // A joint without weight may hold any number; it is never used.
                vertices[i].Joints[k] = weight > 0.0f ? static_cast<std::uint8_t>(joint) : std::uint8_t{0};
                vertices[i].Weights[k] = weight;
                if (weight > 0.0f) highestJoint = std::max(highestJoint, static_cast<int>(joint));
                sum += weight;
            }
            // A zero sum would make the division below produce NaN. Negative weights were refused
            // above, so the sum is zero only if all four weights are.
            if (sum <= 0.0f) Fail(element + ".attributes.WEIGHTS_0", "a vertex has no joint weight");
            // Scales the weights to add up to 1: 0.5, 0.3, 0 and 0 have a sum of 0.8 and become
            // 0.625, 0.375, 0 and 0.
            for (float& weight : vertices[i].Weights) weight /= sum;
        }
    }

    // Adds the normal of each triangle to its three corners and normalises the sums. The cross
    // product is as long as twice the triangle's area, so larger triangles count for more. Corners
    // are joined by index alone: two vertices at the same position keep separate normals.
    static void SmoothNormals(Model::Vertex* vertices, const std::vector<std::uint32_t>& indices) {
        // Sized by the highest index used, plus one. Vertices beyond it belong to no triangle and
        // are left alone.
        std::vector<Vector3> sums(indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end()) + 1);
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3 a = vertices[indices[t]].Position, b = vertices[indices[t + 1]].Position,
                          c = vertices[indices[t + 2]].Position;
            const Vector3 face = Vector3::Cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) sums[indices[t + k]] = sums[indices[t + k]] + face;
        }
        // Where the sum is zero, as with triangles that have no area or normals that cancel out,
        // there is no direction to normalise and the vertex keeps the normal it had.
        for (std::size_t i = 0; i < sums.size(); ++i)
            if (sums[i].SqrMagnitude() > 0.0f) vertices[i].Normal = sums[i].Normalized();
    }

    // Computes a sphere around the mesh. The centre is the middle of the box around the vertices,
    // and the radius is the distance to the farthest vertex, which can be less than half the box's
    // diagonal. The mesh must not be empty, since the first vertex starts both corners.
    static void Bound(Model::Mesh& mesh) {
        Vector3 low = mesh.Vertices.front().Position, high = low;
        for (const Model::Vertex& vertex : mesh.Vertices) {
            low = Vector3::Min(low, vertex.Position);
            high = Vector3::Max(high, vertex.Position);
        }
        mesh.Center = (low + high) * 0.5f;
        float radius = 0.0f;
        for (const Model::Vertex& vertex : mesh.Vertices)
            radius = std::max(radius, (vertex.Position - mesh.Center).Magnitude());
        mesh.BoundingRadius = radius;
    }

    // Splits a column-major 4x4 matrix into translation, rotation and scale after mirroring it.
    // The caller must pass 16 values. Column 3 holds the translation, and the lengths of the first
    // three columns are the scale.
    static LocalPose Decompose(const std::vector<double>& m) {
        float values[16];
        for (std::size_t i = 0; i < 16; ++i) values[i] = static_cast<float>(m[i]);
        const Matrix4x4 matrix = MirroredMatrix(values);
        LocalPose pose;
        pose.Translation = static_cast<Vector3>(matrix.GetColumn(3));
        Vector3 axes[3] = {static_cast<Vector3>(matrix.GetColumn(0)), static_cast<Vector3>(matrix.GetColumn(1)),
                           static_cast<Vector3>(matrix.GetColumn(2))};
        pose.Scale = {axes[0].Magnitude(), axes[1].Magnitude(), axes[2].Magnitude()};
        // Lengths lose the sign, so a matrix that reflects is recognised by its negative triple
        // product and the reflection is put on x. Axes (-2, 0, 0), (0, 1, 0), (0, 0, 1) give -2,
        // so the x scale becomes -2 and the x axis turns into (1, 0, 0).
        if (Vector3::Dot(Vector3::Cross(axes[0], axes[1]), axes[2]) < 0.0f) pose.Scale.x = -pose.Scale.x;
        // An axis scaled to nothing has no length to divide by and stays zero.
        for (int i = 0; i < 3; ++i)
            if (pose.Scale[i] != 0.0f) axes[i] = axes[i] / pose.Scale[i];
        pose.Rotation = Quaternion::LookRotation(axes[2], axes[1]);
        return pose;
    }

    void ReadNodes() {
        // The count is tested before the resize below, so it also limits what gets allocated.
        if (gltf.nodes.size() > GltfModelReader::MAX_NODES)
            Fail("nodes", "holds " + std::to_string(gltf.nodes.size()) + " nodes; a model may have " +
                              std::to_string(GltfModelReader::MAX_NODES));
        // All nodes exist before the loop starts, because a node may name a child that comes later
        // in the list and the child's Parent is written at that moment.
        model.Nodes.resize(gltf.nodes.size());
        for (std::size_t i = 0; i < gltf.nodes.size(); ++i) {
            const tinygltf::Node& source = gltf.nodes[i];
            const std::string element = Indexed("nodes", i);
            Model::Node& node = model.Nodes[i];
            node.Name = source.name.empty() ? element : source.name;
            if (source.mesh >= static_cast<int>(model.Meshes.size()))
                Fail(element, "names meshes[" + std::to_string(source.mesh) + "], which does not exist");
            // Compared with the source's skins, since the Model's own are read only after the
            // nodes.
            if (source.skin >= static_cast<int>(gltf.skins.size()))
                Fail(element, "names skins[" + std::to_string(source.skin) + "], which does not exist");
            node.Mesh = std::max(source.mesh, -1);
            node.Skin = std::max(source.skin, -1);
            // A matrix takes precedence; translation, rotation and scale are looked at only
            // without one, and a missing part keeps the pose's initial value.
            if (source.matrix.size() == 16) {
                node.Rest = Decompose(source.matrix);
            } else {
                if (source.translation.size() == 3)
                    node.Rest.Translation =
                        Mirrored({static_cast<float>(source.translation[0]), static_cast<float>(source.translation[1]),
                                  static_cast<float>(source.translation[2])});
                // Scale is copied without mirroring, because a mirror applied on both sides of a
                // scale along the axes cancels out.
                if (source.scale.size() == 3)
                    node.Rest.Scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                                       static_cast<float>(source.scale[2])};
                if (source.rotation.size() == 4) {
                    const Quaternion q(static_cast<float>(source.rotation[0]), static_cast<float>(source.rotation[1]),
                                       static_cast<float>(source.rotation[2]), static_cast<float>(source.rotation[3]));
                    const float length = std::sqrt(Quaternion::Dot(q, q));
                    // A quaternion this short has no usable direction. Others are normalised, so
                    // (0, 0, 0, 2) is accepted and becomes (0, 0, 0, 1).
                    if (!std::isfinite(length) || length < 1e-6f)
                        Fail(element, "its rotation is not a unit quaternion");
                    node.Rest.Rotation = Mirrored(q.Normalized());
                }
            }
            // Tested after both branches, so that placements from a matrix are covered as well.
            if (!IsFinite(node.Rest.Translation) || !IsFinite(node.Rest.Scale))
                Fail(element, "its placement holds a value that is not a finite number");
            for (const int child : source.children) {
                if (child < 0 || static_cast<std::size_t>(child) >= gltf.nodes.size())
                    Fail(element, "names the child nodes[" + std::to_string(child) + "], which does not exist");
                if (static_cast<std::size_t>(child) == i) Fail(element, "is its own child");
                Model::Node& childNode = model.Nodes[static_cast<std::size_t>(child)];
                // A Parent that is already set means a second claim on the child. That includes
                // the same node listing the child twice.
                if (childNode.Parent >= 0)
                    Fail(Indexed("nodes", static_cast<std::size_t>(child)),
                         "is a child of both nodes[" + std::to_string(childNode.Parent) + "] and " + element);
                childNode.Parent = static_cast<int>(i);
                node.Children.push_back(child);
            }
        }
        // With one parent each, a node that climbs too far is deep or inside a cycle.
        for (std::size_t i = 0; i < model.Nodes.size(); ++i) {
            // Counts the ancestors of each node, which works only once all parents are set. In a
            // cycle the climb would never reach a node without a parent, so the limit is also what
            // ends the loop.
            int depth = 0;
            for (int at = model.Nodes[i].Parent; at >= 0; at = model.Nodes[static_cast<std::size_t>(at)].Parent)
                if (++depth > GltfModelReader::MAX_NODE_DEPTH)
                    Fail(Indexed("nodes", i), "lies more than " + std::to_string(GltfModelReader::MAX_NODE_DEPTH) +
                                                  " levels deep, or in a cycle of children");
        }
    }

    void ReadSkins() {
        for (std::size_t s = 0; s < gltf.skins.size(); ++s) {
            const tinygltf::Skin& source = gltf.skins[s];
            const std::string element = Indexed("skins", s);
            Model::Skin skin;
            skin.Name = source.name.empty() ? element : source.name;
            if (source.joints.empty()) Fail(element, "has no joints");
            if (source.joints.size() > Model::MAX_SKIN_JOINTS)
                Fail(element, "has " + std::to_string(source.joints.size()) + " joints; a skin may have " +
                                  std::to_string(Model::MAX_SKIN_JOINTS));
            // The order is kept because vertices refer to joints by their position in this list,
            // while the entries themselves are node indices.
            for (const int joint : source.joints) {
                if (joint < 0 || static_cast<std::size_t>(joint) >= model.Nodes.size())
                    Fail(element, "names the joint nodes[" + std::to_string(joint) + "], which does not exist");
                skin.Joints.push_back(joint);
            }
            if (source.inverseBindMatrices >= 0) {
                const std::string user = element + ".inverseBindMatrices";
                const std::vector<float> values = Floats(source.inverseBindMatrices, user, 16, false);
                // There must be one matrix per joint, as the two lists are read side by side:
                // matrix j belongs to joint j.
                if (values.size() / 16 != skin.Joints.size())
                    Fail(user, "holds " + std::to_string(values.size() / 16) + " matrices for " +
                                   std::to_string(skin.Joints.size()) + " joints");
                // Matrix j starts at value j * 16, and it is mirrored in the same way as the
                // vertices and nodes it works with.
                for (std::size_t j = 0; j < skin.Joints.size(); ++j)
                    skin.InverseBindMatrices.push_back(MirroredMatrix(&values[j * 16]));
            } else {
                // Without matrices in the source each joint gets the identity, which keeps this
                // list as long as the joint list.
                skin.InverseBindMatrices.assign(skin.Joints.size(), Matrix4x4::Identity());
            }
            model.Skins.push_back(std::move(skin));
        }
    }

    // Checks the pairing of mesh and skin that only a node makes, once all three lists are
    // complete. The same mesh may be drawn by several nodes with different skins, so each pairing
    // is tested.
    void CheckNodeSkins() const {
        for (std::size_t i = 0; i < model.Nodes.size(); ++i) {
            const Model::Node& node = model.Nodes[i];
            if (node.Mesh < 0) continue;
            const Model::Mesh& mesh = model.Meshes[static_cast<std::size_t>(node.Mesh)];
            if (!mesh.Skinned) continue;
            if (node.Skin < 0)
                Fail(Indexed("nodes", i), "draws the skinned meshes[" + std::to_string(node.Mesh) + "] without a skin");
            const Model::Skin& skin = model.Skins[static_cast<std::size_t>(node.Skin)];
            // Joint numbers start at 0, so a highest joint of 5 needs a skin with at least 6
            // joints.
            if (mesh.HighestJoint >= static_cast<int>(skin.Joints.size()))
                Fail(Indexed("nodes", i),
                     "meshes[" + std::to_string(node.Mesh) + "] names joint " + std::to_string(mesh.HighestJoint) +
                         ", but skins[" + std::to_string(node.Skin) + "] has " + std::to_string(skin.Joints.size()));
        }
    }

    void ReadRoots() {
        // Without scenes, the nodes that have no parent become the roots, in their list order.
        if (gltf.scenes.empty()) {
            for (std::size_t i = 0; i < model.Nodes.size(); ++i)
                if (model.Nodes[i].Parent < 0) model.Roots.push_back(static_cast<int>(i));
            return;
        }
        // When no default scene is named the first one is used. Nodes of other scenes remain in
        // the Model but do not become roots.
        const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
        if (static_cast<std::size_t>(sceneIndex) >= gltf.scenes.size())
            Fail("scene", "names scenes[" + std::to_string(sceneIndex) + "], which does not exist");
        const std::string element = Indexed("scenes", static_cast<std::size_t>(sceneIndex));
        for (const int node : gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
            if (node < 0 || static_cast<std::size_t>(node) >= model.Nodes.size())
                Fail(element, "names nodes[" + std::to_string(node) + "], which does not exist");
            // A root that is also a child would be reached twice, once directly and once through
            // its parent.
            if (model.Nodes[static_cast<std::size_t>(node)].Parent >= 0)
                Fail(element, "nodes[" + std::to_string(node) + "] is a child of nodes[" +
                                  std::to_string(model.Nodes[static_cast<std::size_t>(node)].Parent) + "], not a root");
            if (std::find(model.Roots.begin(), model.Roots.end(), node) != model.Roots.end())
                Fail(element, "names nodes[" + std::to_string(node) + "] twice");
            model.Roots.push_back(node);
        }
    }

    void ReadClips() {
        for (std::size_t a = 0; a < gltf.animations.size(); ++a) {
            const tinygltf::Animation& source = gltf.animations[a];
            const std::string element = Indexed("animations", a);
            AnimationClip clip;
            clip.Name = source.name.empty() ? element : source.name;
            for (std::size_t c = 0; c < source.channels.size(); ++c) {
                const tinygltf::AnimationChannel& channel = source.channels[c];
                const std::string channelElement = element + Indexed(".channels", c);
                // Morph targets are not drawn, so their weights have nothing to move.
                if (channel.target_path == "weights" || channel.target_node < 0) continue;
                AnimationClip::Channel read;
                if (channel.target_path == "translation")
                    read.Target = AnimationClip::Path::Translation;
                else if (channel.target_path == "rotation")
                    read.Target = AnimationClip::Path::Rotation;
                else if (channel.target_path == "scale")
                    read.Target = AnimationClip::Path::Scale;
                else
                    Fail(channelElement, "animates \"" + channel.target_path + "\", which is no node property");
                // The node is checked before it is stored, since the index goes on to refer to the
                // Model's nodes.
                if (static_cast<std::size_t>(channel.target_node) >= model.Nodes.size())
                    Fail(channelElement,
                         "names nodes[" + std::to_string(channel.target_node) + "], which does not exist");
                read.Node = channel.target_node;
                if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= source.samplers.size())
                    Fail(channelElement,
                         "names samplers[" + std::to_string(channel.sampler) + "], which does not exist");
                // Samplers are read once per channel, even when channels share one, because the
                // target decides how many components a value has and how it is mirrored. Target
                // must therefore be set before this call, and shared keys count towards the limit
                // each time.
                ReadSampler(read, source.samplers[static_cast<std::size_t>(channel.sampler)],
                            element + Indexed(".samplers", static_cast<std::size_t>(channel.sampler)));
                clip.Channels.push_back(std::move(read));
            }
            // Called once all channels of the clip have been added.
            clip.UpdateLength();
            model.Clips.push_back(std::move(clip));
        }
    }

    void ReadSampler(AnimationClip::Channel& channel, const tinygltf::AnimationSampler& sampler,
                     const std::string& element) {
        // An interpolation that was left out is read as linear.
        if (sampler.interpolation.empty() || sampler.interpolation == "LINEAR")
            channel.Mode = AnimationClip::Interpolation::Linear;
        else if (sampler.interpolation == "STEP")
            channel.Mode = AnimationClip::Interpolation::Step;
        else
            Fail(element, "interpolates \"" + sampler.interpolation + "\"; only LINEAR and STEP keys are read");
        channel.Times = Floats(sampler.input, element + ".input", 1, false);
        // Times must be 0 or more and must not decrease. Two equal times in a row are allowed.
        for (std::size_t k = 0; k < channel.Times.size(); ++k) {
            if (channel.Times[k] < 0.0f) Fail(element + ".input", "holds a negative time");
            if (k > 0 && channel.Times[k] < channel.Times[k - 1])
                Fail(element + ".input", "its times go back from " + std::to_string(channel.Times[k - 1]) + " to " +
                                             std::to_string(channel.Times[k]));
        }
        // Counts the keys of all clips in the model, not just those of this sampler.
        keyTotal += channel.Times.size();
        if (keyTotal > GltfModelReader::MAX_KEYS)
            Fail(element, "the model's clips hold more than " + std::to_string(GltfModelReader::MAX_KEYS) + " keys");
        // Rotations are quaternions of four components and may be stored as normalised integers;
        // translations and scales have three and must be floats.
        const bool rotation = channel.Target == AnimationClip::Path::Rotation;
        const int components = rotation ? 4 : 3;
        const std::vector<float> values = Floats(sampler.output, element + ".output", components, rotation);
        // One value is needed per time, because the loop below walks both lists with the same
        // index.
        if (values.size() / static_cast<std::size_t>(components) != channel.Times.size())
            Fail(element + ".output", "holds " + std::to_string(values.size() / static_cast<std::size_t>(components)) +
                                          " values for " + std::to_string(channel.Times.size()) + " times");
        channel.Values.reserve(channel.Times.size());
        for (std::size_t k = 0; k < channel.Times.size(); ++k) {
            const float* v = &values[k * static_cast<std::size_t>(components)];
            if (rotation) {
                // The same mirroring as for the rest rotation in ReadNodes, so that animated and
                // resting poses lie in the same space.
                const Quaternion q = Mirrored(Quaternion(v[0], v[1], v[2], v[3]));
                channel.Values.push_back({q.x, q.y, q.z, q.w});
            } else if (channel.Target == AnimationClip::Path::Translation) {
                // Translations have x negated, as positions do, and the unused fourth number is 0:
                // (2, 1, 0) is stored as (-2, 1, 0, 0).
                channel.Values.push_back({-v[0], v[1], v[2], 0.0f});
            } else {
                // Scale keeps its signs, for the same reason as in ReadNodes.
                channel.Values.push_back({v[0], v[1], v[2], 0.0f});
            }
        }
    }

    const tinygltf::Model& gltf;
    Model& model;
    // The three totals grow across the whole conversion and are never reset, which makes the
    // limits apply to the model and not to a single mesh or clip.
    std::size_t vertexTotal = 0;
    std::size_t indexTotal = 0;
    std::size_t keyTotal = 0;
};

}  // namespace

std::unique_ptr<Model> GltfModelReader::Read(std::string_view bytes, std::string name) {
    // Both checks must pass before tinygltf sees the bytes, since they rule out input it would
    // recurse on too deeply or read past the end of.
    CheckDocument(CheckContainer(bytes));
    tinygltf::TinyGLTF loader;
    Textures textures;
    // The loader keeps the bare address of `textures`, which therefore has to stay in place until
    // the load is finished.
    loader.SetImageLoader(&DecodeImage, &textures);
    tinygltf::Model gltf;
    std::string error, warning;
    bool loaded = false;
    try {
        loaded =
            loader.LoadBinaryFromMemory(&gltf, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned int>(bytes.size()));
    } catch (const std::exception& failure) {
        // An exception from the load is reduced to its text, and `loaded` is still false, so it is
        // reported through the same path as an ordinary failure.
        error = failure.what();
    }
    // The library's text may end in line breaks or spaces, which are cut off so that the message
    // stays on one line at its end.
    if (!loaded) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        throw std::runtime_error("not a readable glTF file: " +
                                 (error.empty() ? std::string("no reason given") : error));
    }
    auto model = std::make_unique<Model>(std::move(name));
    // Moved in before the conversion, because ReadSurfaces checks each image index against the
    // Model's textures.
    model->Textures = std::move(textures);
    Converter(gltf, *model).Run();
    return model;
}

}  // namespace Engine
