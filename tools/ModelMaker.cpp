// Writes the game's models as glTF binary files: model-maker <folder>.
// Every model is built from boxes, prisms and spheres placed by code, coloured per vertex, so
// the files come out the same on every run. glTF's space: Y up, the model faces +Z, its left
// side is at +X.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
#include <fstream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double PI = std::numbers::pi;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(Vec3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
// The vector must not be zero: the division would give NaN in each component, and those would end
// up in the file as normals. WriteRock drops its thinnest triangles for this reason.
Vec3 Unit(Vec3 a) { return a * (1.0 / Length(a)); }

// A rotation, expected to have unit length; the default is no turn at all.
struct Quat {
    double x = 0, y = 0, z = 0, w = 1;
};
// The product turns by b first and then by a, so a part's own turn goes on the right, as in
// place.turn * Euler(90, 0, 0).
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// A quaternion holds half the angle, hence 360 and not 180 in the divisor: 90 degrees about X
// gives x = 0.707 and w = 0.707.
Quat AxisAngle(Vec3 axis, double degrees) {
    const Vec3 a = Unit(axis);
    const double half = degrees * PI / 360.0, s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}
// The short form of q * v * conjugate(q). It holds for unit quaternions only; any other length
// would distort the shape as well as turn it.
Vec3 Rotate(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0;
    return v + t * q.w + Cross(u, t);
}
// Rotations by name, in degrees, applied x first, then y, then z.
Quat Euler(double x, double y, double z) {
    // The rightmost factor acts first, which gives the x, y, z order.
    return AxisAngle({0, 0, 1}, z) * AxisAngle({0, 1, 0}, y) * AxisAngle({1, 0, 0}, x);
}
// A limb hanging down swings forwards (towards +Z) for positive degrees.
Quat Swing(double degrees) { return AxisAngle({1, 0, 0}, -degrees); }

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};
// Takes 0xRRGGBB and ignores the top byte; alpha is 1. For example 0x8B5A2B becomes 139/255,
// 90/255 and 43/255, about 0.55, 0.35 and 0.17.
Rgba Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
}

// A rigid placement for shapes: rotate, then move.
struct Place {
    Vec3 at;
    Quat turn;
};

// Triangles with per-vertex colours, each vertex bound wholly to one joint (or none).
class MeshBuilder {
public:
    struct Vertex {
        Vec3 position, normal;
        Rgba color;
        // The index of the joint in the skin. It is written out only for skinned meshes, so props
        // leave it at 0.
        int joint = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // The joint given to the vertices added from now on. It stays until changed, so set it before
    // adding a part's shapes; vertices already added keep theirs.
    int joint = 0;

    // The corners run counter-clockwise as seen from outside, because the order decides both the
    // normal and which side is the front. They should lie in one plane: the normal comes from a, b
    // and c alone. Each quad gets four vertices of its own, so neighbouring faces share no normals
    // and the edges stay hard. It is split into the triangles a b c and a c d.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba color) {
        const Vec3 normal = Unit(Cross(b - a, c - a));
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const Vec3& p : {a, b, c, d}) vertices.push_back({p, normal, color, joint});
        for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
    }
    // The same winding rule as for Quad; a, b and c must not lie on one line, or there is no
    // normal to take.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Rgba color) {
        const Vec3 normal = Unit(Cross(b - a, c - a));
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const Vec3& p : {a, b, c}) vertices.push_back({p, normal, color, joint});
        for (const std::uint32_t i : {0u, 1u, 2u}) indices.push_back(first + i);
    }
    // A box of `size` centred on the placement, optionally narrower at its top (taper < 1).
    void Box(Place place, Vec3 size, Rgba color, double taper = 1.0) {
        const double hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
        // Picks a corner by the signs of its three coordinates, in the box's own space, then
        // places it in the model.
        const auto corner = [&](int sx, int sy, int sz) {
            // Only the upper corners are scaled, in x and z alike. A box 0.42 wide and 0.24 deep
            // with a taper of 0.9 is 0.378 by 0.216 at its top; a taper above 1 makes the top the
            // wider end.
            const double t = sy > 0 ? taper : 1.0;
            return place.at + Rotate(place.turn, {sx * hx * t, sy * hy, sz * hz * t});
        };
        // Each face lists its corners counter-clockwise from outside the box, as Quad needs. The
        // six faces make 24 vertices and 36 indices.
        Quad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), color);      // front
        Quad(corner(1, -1, -1), corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), color);  // back
        Quad(corner(1, -1, 1), corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), color);      // +x
        Quad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), color);  // -x
        Quad(corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), corner(-1, 1, -1), color);      // top
        Quad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), color);  // bottom
    }
    // A prism around the placement's Y axis from -height/2 to +height/2, flat-shaded sides;
    // a top radius of 0 makes a cone.
    void Prism(Place place, int sides, double bottomRadius, double topRadius, double height, Rgba color,
               Rgba capColor) {
        // Corner i of a ring, starting at +Z for i = 0 and going towards +X. Corner `sides` comes
        // round to corner 0 again, so the loop below can ask for i + 1 without wrapping.
        const auto ring = [&](double radius, double y, int i) {
            const double angle = 2 * PI * i / sides;
            return place.at + Rotate(place.turn, {radius * std::sin(angle), y, radius * std::cos(angle)});
        };
        const double h = height / 2;
        for (int i = 0; i < sides; ++i) {
            const Vec3 b0 = ring(bottomRadius, -h, i), b1 = ring(bottomRadius, -h, i + 1);
            // A cone takes the other branch because the two upper corners of its quad would
            // coincide and leave a triangle without area. It has no top cap either, so capColor
            // shows on its base only.
            if (topRadius > 0) {
                Quad(b0, b1, ring(topRadius, h, i + 1), ring(topRadius, h, i), color);
                Triangle(place.at + Rotate(place.turn, {0, h, 0}), ring(topRadius, h, i), ring(topRadius, h, i + 1),
                         capColor);
            } else {
                Triangle(b0, b1, place.at + Rotate(place.turn, {0, h, 0}), color);
            }
            // b1 comes before b0 here, the reverse of the side faces, so that the bottom cap faces
            // down.
            Triangle(place.at + Rotate(place.turn, {0, -h, 0}), b1, b0, capColor);
        }
    }
    // A low-poly ball, smooth-shaded, squashed by `scale`.
    void Ball(Vec3 center, Vec3 scale, int rings, int segments, Rgba color) {
        // Ball shares vertices between its triangles, so its indices count from the vertices
        // already in the mesh.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (int r = 0; r <= rings; ++r) {
            const double phi = PI * r / rings;
            // One more column than there are segments: the last lies on the first but has its own
            // vertices. With 5 rings and 8 segments that makes 6 * 9 = 54 vertices.
            for (int s = 0; s <= segments; ++s) {
                const double theta = 2 * PI * s / segments;
                // A point on the unit sphere: r = 0 is the top pole, r = rings the bottom one, and
                // s = 0 faces +Z. Multiplied by `scale` it lands on the surface, so `scale` holds
                // the three radii, not the diameters.
                const Vec3 unit{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
                // The normal of a squashed ball is divided by the radii, not multiplied: a
                // flattened ball's surface faces up more than the round one's would. No radius may
                // be 0.
                const Vec3 normal = Unit({unit.x / scale.x, unit.y / scale.y, unit.z / scale.z});
                vertices.push_back(
                    {center + Vec3{unit.x * scale.x, unit.y * scale.y, unit.z * scale.z}, normal, color, joint});
            }
        }
        const auto at = [&](int r, int s) { return first + static_cast<std::uint32_t>(r * (segments + 1) + s); };
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                // Each cell of the grid is two triangles. In the top row this one would have two
                // corners on the pole and no area, so it is left out.
                if (r > 0)
                    for (const std::uint32_t i : {at(r, s), at(r + 1, s), at(r, s + 1)}) indices.push_back(i);
                // Likewise at the bottom pole for the other triangle. For 5 rings and 8 segments
                // 64 triangles are left: 8 in each end row and 16 in each of the three between.
                if (r < rings - 1)
                    for (const std::uint32_t i : {at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)}) indices.push_back(i);
            }
    }
};

// Keys of one node property; rotations as quaternions, the rest as 3-vectors.
struct Track {
    // The node's index as GlbBuilder::Node returned it. The archer's clips use the Joint values
    // directly, which WriteArcher makes the same numbers.
    int node = 0;
    // The glTF name of the animated property: "rotation", "translation" or "scale". Animation
    // writes four numbers a key for "rotation" and three for the others.
    std::string path;
    // Whether a key's value is held until the next key instead of blended into it.
    bool step = false;
    // In seconds and ascending, with at least one key: Animation takes the first and last as the
    // accessor's bounds.
    std::vector<double> times;
    // One entry for each time; nothing checks that the counts agree. Rotations are stored as x, y,
    // z, w.
    std::vector<std::array<double, 4>> values;
};

// A named animation, gathered here as plain tracks and turned into glTF by GlbBuilder::Animation.
// Each call adds a new track, so give a node's property only one track in a clip.
struct Clip {
    std::string name;
    std::vector<Track> tracks;

    void Rotation(int node, std::vector<double> times, const std::vector<Quat>& keys, bool step = false) {
        Track track{node, "rotation", step, std::move(times), {}};
        for (const Quat& q : keys) track.values.push_back({q.x, q.y, q.z, q.w});
        tracks.push_back(std::move(track));
    }
    // The keys replace the node's own translation and are not added to it, so a clip that moves
    // the hips has to start from their resting place.
    void Translation(int node, std::vector<double> times, const std::vector<Vec3>& keys) {
        Vector(node, "translation", std::move(times), keys, false);
    }
    void Scale(int node, std::vector<double> times, const std::vector<Vec3>& keys, bool step = false) {
        Vector(node, "scale", std::move(times), keys, step);
    }

private:
    void Vector(int node, const char* path, std::vector<double> times, const std::vector<Vec3>& keys, bool step) {
        Track track{node, path, step, std::move(times), {}};
        // The fourth number only fills the array; Animation leaves it out.
        for (const Vec3& v : keys) track.values.push_back({v.x, v.y, v.z, 0});
        tracks.push_back(std::move(track));
    }
};

// Assembles a glTF document with one buffer, one view per accessor.
class GlbBuilder {
public:
    // Starts the document with its one buffer and one scene. Material, Mesh and Node return the
    // index of what they add, which later calls take as an argument, so things must be made before
    // they are referred to. Write comes last.
    explicit GlbBuilder(const std::string& name) {
        model.asset.version = "2.0";
        model.asset.generator = "model-maker";
        model.buffers.emplace_back();
        model.scenes.emplace_back();
        model.scenes[0].name = name;
        model.defaultScene = 0;
    }

    // The base colour multiplies the vertex colours, so a white material shows them unchanged. The
    // alpha of `emission` is not used.
    int Material(const std::string& name, Rgba base, Rgba emission = {0, 0, 0, 1}) {
        tinygltf::Material material;
        material.name = name;
        material.pbrMetallicRoughness.baseColorFactor = {base.r, base.g, base.b, base.a};
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.pbrMetallicRoughness.roughnessFactor = 0.8;
        material.emissiveFactor = {emission.r, emission.g, emission.b};
        model.materials.push_back(material);
        return static_cast<int>(model.materials.size()) - 1;
    }

    // Turns the built triangles into a mesh with a single primitive and returns its index. The
    // attributes are stored one after the other, each with its own accessor, and converted from
    // double to float on the way.
    int Mesh(const std::string& name, const MeshBuilder& built, int material, bool skinned) {
        std::vector<float> positions, normals, colors, weights;
        std::vector<std::uint8_t> joints;
        // glTF requires the bounds of the positions. They start inside out so that the first
        // vertex sets both.
        std::vector<double> low(3, 1e9), high(3, -1e9);
        for (const MeshBuilder::Vertex& v : built.vertices) {
            const double p[3] = {v.position.x, v.position.y, v.position.z};
            for (int k = 0; k < 3; ++k) {
                positions.push_back(static_cast<float>(p[k]));
                // The bounds are taken from the value after rounding to float, as stored; a bound
                // taken from the double could differ slightly from the data it describes.
                low[k] = std::min(low[k], static_cast<double>(static_cast<float>(p[k])));
                high[k] = std::max(high[k], static_cast<double>(static_cast<float>(p[k])));
            }
            for (const double n : {v.normal.x, v.normal.y, v.normal.z}) normals.push_back(static_cast<float>(n));
            for (const double c : {v.color.r, v.color.g, v.color.b, v.color.a}) colors.push_back(static_cast<float>(c));
            // glTF gives each vertex four joint slots. Only the first is used, with the full
            // weight of 1, so a part moves rigidly with its joint. The index is stored in one
            // byte, which limits a skin to 256 joints.
            joints.insert(joints.end(), {static_cast<std::uint8_t>(v.joint), 0, 0, 0});
            weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
        }
        const auto count = built.vertices.size();
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = material;
        primitive.attributes["POSITION"] =
            Accessor(positions.data(), positions.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                     TINYGLTF_TARGET_ARRAY_BUFFER, low, high);
        primitive.attributes["NORMAL"] = Accessor(normals.data(), normals.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                  TINYGLTF_TYPE_VEC3, count, TINYGLTF_TARGET_ARRAY_BUFFER);
        primitive.attributes["COLOR_0"] = Accessor(colors.data(), colors.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                   TINYGLTF_TYPE_VEC4, count, TINYGLTF_TARGET_ARRAY_BUFFER);
        // Props leave out the joints and weights, which only mean something on a node that has a
        // skin.
        if (skinned) {
            primitive.attributes["JOINTS_0"] =
                Accessor(joints.data(), joints.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, count,
                         TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.attributes["WEIGHTS_0"] =
                Accessor(weights.data(), weights.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, count,
                         TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        std::vector<std::uint16_t> indices(built.indices.begin(), built.indices.end());
        // 65535 vertices still fit, as their highest index is 65534; the value 65535 itself is
        // kept out of glTF indices because it can mean a primitive restart. The conversion above
        // may already have cut off larger indices, but the throw comes before they are stored.
        if (count > 65535) throw std::runtime_error(name + ": too many vertices for 16-bit indices");
        primitive.indices = Accessor(indices.data(), indices.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                     TINYGLTF_TYPE_SCALAR, indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        tinygltf::Mesh mesh;
        mesh.name = name;
        mesh.primitives.push_back(primitive);
        model.meshes.push_back(mesh);
        return static_cast<int>(model.meshes.size()) - 1;
    }

    // Adds a node under `parent`, or at the top of the scene when that is -1, and returns its
    // index. The parent has to exist already. A mesh of -1 means none, as for the joints.
    int Node(const std::string& name, int parent, Vec3 translation = {}, int mesh = -1) {
        tinygltf::Node node;
        node.name = name;
        node.mesh = mesh;
        // Without a translation glTF places the node at its parent's origin, so a zero one needn't
        // be written.
        if (translation.x != 0 || translation.y != 0 || translation.z != 0)
            node.translation = {translation.x, translation.y, translation.z};
        model.nodes.push_back(node);
        const int index = static_cast<int>(model.nodes.size()) - 1;
        if (parent >= 0)
            model.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        else
            model.scenes[0].nodes.push_back(index);
        return index;
    }
    void SetRotation(int node, Quat q) { model.nodes[static_cast<std::size_t>(node)].rotation = {q.x, q.y, q.z, q.w}; }

    // Joints placed by translations only, so each inverse bind matrix undoes the joint's
    // position in the model.
    void Skin(const std::string& name, int meshNode, const std::vector<int>& joints,
              const std::vector<Vec3>& bindPositions) {
        // `joints` and `bindPositions` go by the same order, which is also the numbering of the
        // vertices' joints: a vertex with joint 3 follows joints[3] and uses the fourth matrix.
        std::vector<float> matrices;
        for (const Vec3& p : bindPositions) {
            // glTF matrices are stored column by column, so the translation stands in the last
            // four numbers. For the hips at a height of 0.95 that is 0, -0.95, 0, 1: it takes a
            // vertex from the model's space into the joint's.
            const float m[16] = {1,
                                 0,
                                 0,
                                 0,
                                 0,
                                 1,
                                 0,
                                 0,
                                 0,
                                 0,
                                 1,
                                 0,
                                 static_cast<float>(-p.x),
                                 static_cast<float>(-p.y),
                                 static_cast<float>(-p.z),
                                 1};
            matrices.insert(matrices.end(), m, m + 16);
        }
        tinygltf::Skin skin;
        skin.name = name;
        skin.joints = joints;
        // The first joint must be the root of the others, and there must be at least one.
        skin.skeleton = joints.front();
        skin.inverseBindMatrices = Accessor(matrices.data(), matrices.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                            TINYGLTF_TYPE_MAT4, joints.size(), 0);
        model.skins.push_back(skin);
        // The skin takes effect on the node that holds the mesh, so that node is made before this
        // call.
        model.nodes[static_cast<std::size_t>(meshNode)].skin = static_cast<int>(model.skins.size()) - 1;
    }

    // Each track becomes a sampler, which holds its keys, and a channel, which points the sampler
    // at a node's property. Tracks don't share their times, even when these are equal.
    void Animation(const Clip& clip) {
        tinygltf::Animation animation;
        animation.name = clip.name;
        for (const Track& track : clip.tracks) {
            std::vector<float> times(track.times.begin(), track.times.end()), values;
            const bool rotation = track.path == "rotation";
            for (const auto& v : track.values) {
                if (rotation) {
                    // glTF wants unit quaternions, and products of several turns drift a little
                    // from length 1 through rounding.
                    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
                    for (int k = 0; k < 4; ++k)
                        values.push_back(static_cast<float>(v[static_cast<std::size_t>(k)] / length));
                } else {
                    for (int k = 0; k < 3; ++k) values.push_back(static_cast<float>(v[static_cast<std::size_t>(k)]));
                }
            }
            tinygltf::AnimationSampler sampler;
            // The bounds of the times are required by glTF, and players commonly read a clip's
            // length from them. They are the first and last key, which is right only while the
            // times ascend.
            sampler.input =
                Accessor(times.data(), times.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR,
                         times.size(), 0, {static_cast<double>(times.front())}, {static_cast<double>(times.back())});
            // The count is that of the times, so a track with fewer values would describe data
            // beyond its own.
            sampler.output = Accessor(values.data(), values.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                      rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, times.size(), 0);
            sampler.interpolation = track.step ? "STEP" : "LINEAR";
            animation.samplers.push_back(sampler);
            tinygltf::AnimationChannel channel;
            // Counted within this animation, not across the document.
            channel.sampler = static_cast<int>(animation.samplers.size()) - 1;
            channel.target_node = track.node;
            channel.target_path = track.path;
            animation.channels.push_back(channel);
        }
        model.animations.push_back(animation);
    }

    void Write(const std::filesystem::path& file) {
        // The bytes are gathered outside the model and copied in only now, so whatever is added
        // after Write is not in the file.
        model.buffers[0].data = bytes;
        tinygltf::TinyGLTF writer;
        // The flags embed images and buffers, turn off pretty printing and choose the binary form,
        // so each model is one self-contained .glb file.
        if (!writer.WriteGltfSceneToFile(&model, file.string(), true, true, false, true))
            throw std::runtime_error("cannot write " + file.string());
    }

private:
    // Copies the data to the end of the shared bytes, with a view and an accessor of its own, and
    // returns the accessor's index. The start is padded to a multiple of 4, as glTF needs for
    // floats: three 16-bit indices take 6 bytes, so the next data begins at 8. The caller's array
    // may go afterwards.
    int Accessor(const void* data, std::size_t byteCount, int componentType, int type, std::size_t count, int target,
                 std::vector<double> low = {}, std::vector<double> high = {}) {
        while (bytes.size() % 4 != 0) bytes.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        // Read after the padding and before the data is added; elsewhere the offset would point at
        // the wrong bytes.
        view.byteOffset = bytes.size();
        view.byteLength = byteCount;
        // Says whether the view holds vertices or indices. Animation keys and skin matrices are
        // neither and pass 0.
        view.target = target;
        const auto* raw = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), raw, raw + byteCount);
        model.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
        accessor.byteOffset = 0;
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        // Left empty, the bounds are not written; positions and key times pass them.
        accessor.minValues = std::move(low);
        accessor.maxValues = std::move(high);
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size()) - 1;
    }

    tinygltf::Model model;
    std::vector<unsigned char> bytes;
};

// --- The bow, shared by the archer's hand and its own file ---

void AddBow(MeshBuilder& mesh, Place hand) {
    const Rgba wood = Hex(0x8B5A2B), grip = Hex(0x3B2414), string = Hex(0xEDE6D6);
    // Limbs along an arc that bulges to the front (+Z); 10 segments from bottom to top.
    constexpr int SEGMENTS = 10;
    const auto arc = [](double t) {
        // From -0.95 to 0.95 radians. The ends come out at y = -0.39 and 0.39 with z about -0.007,
        // the middle at y = 0 and z = 0.06, so the bow is about 0.78 tall and its string passes
        // close to the placement's origin.
        const double angle = (t - 0.5) * 1.9;
        return Vec3{0, 0.48 * std::sin(angle), 0.16 * std::cos(angle) - 0.1};
    };
    for (int i = 0; i < SEGMENTS; ++i) {
        const Vec3 a = arc(static_cast<double>(i) / SEGMENTS), b = arc(static_cast<double>(i + 1) / SEGMENTS);
        const Vec3 middle = (a + b) * 0.5, along = b - a;
        // The turn about X that leads the box's Y axis along the segment.
        const double tilt = std::atan2(along.z, along.y) * 180.0 / PI;
        // Thickest next to the grip and thinner towards the tips: 0.048 for the two middle
        // segments, 0.032 for the outermost.
        const double thickness = 0.05 - 0.02 * std::fabs(i + 0.5 - SEGMENTS / 2.0) / (SEGMENTS / 2.0);
        mesh.Box({hand.at + Rotate(hand.turn, middle), hand.turn * Euler(tilt, 0, 0)},
                 {0.035, Length(along) + 0.01, thickness}, wood);
    }
    mesh.Box({hand.at + Rotate(hand.turn, arc(0.5)), hand.turn}, {0.05, 0.14, 0.06}, grip);
    const Vec3 top = arc(1.0), bottom = arc(0.0);
    // One upright box will do for the string because both ends of the arc have the same x and z.
    mesh.Box({hand.at + Rotate(hand.turn, (top + bottom) * 0.5), hand.turn}, {0.008, top.y - bottom.y, 0.008}, string);
}

// The placement is the middle of the shaft and the arrow points along its +Z. `length` is the
// shaft's alone; the head adds 0.1 in front, so a shaft of 0.8 reaches from -0.4 to 0.4 and the
// point to 0.5.
void AddArrow(MeshBuilder& mesh, Place place, double length, Rgba fletching) {
    const Rgba shaft = Hex(0xC8A878), metal = Hex(0x9AA3AD);
    mesh.Box({place.at + Rotate(place.turn, {0, 0, 0}), place.turn}, {0.025, 0.025, length}, shaft);
    // The head: a four-sided point at +Z.
    mesh.Prism({place.at + Rotate(place.turn, {0, 0, length / 2 + 0.05}), place.turn * Euler(90, 0, 0)}, 4, 0.045, 0.0,
               0.1, metal, metal);
    // Three vanes around the tail, each a thin slanted box.
    for (int vane = 0; vane < 3; ++vane) {
        // Turning about the arrow's own axis first lets each vane be built as if it were the one
        // on top.
        const Quat around = place.turn * Euler(0, 0, vane * 120.0);
        // The vane begins 0.01 in front of the tail and ends 0.17 in front of it. The taper
        // shortens its outer edge, which gives the slant.
        mesh.Box({place.at + Rotate(around, {0, 0.035, -length / 2 + 0.09}), around}, {0.006, 0.05, 0.16}, fletching,
                 0.6);
    }
}

// --- The archer ---

struct ArcherLook {
    std::string name;
    Rgba tunic, trim, hair;
    // Chooses between the pointed hood in the tunic's colour and the headband in the trim's.
    bool hood;
};

// The numbers serve as the row in JOINTS, the joint of a vertex, the slot in the skin and the node
// index in the clips. A new joint therefore needs its row at the same position in JOINTS, and must
// come after its parent.
enum Joint {
    HIPS,
    SPINE,
    CHEST,
    HEAD,
    UPPER_ARM_L,
    LOWER_ARM_L,
    UPPER_ARM_R,
    LOWER_ARM_R,
    UPPER_LEG_L,
    LOWER_LEG_L,
    UPPER_LEG_R,
    LOWER_LEG_R,
    // The bow's own joint in the left hand: clips put the bow away by scaling it to nothing.
    BOW,
    JOINT_COUNT
};

struct JointSpec {
    const char* name;
    // The row of the parent, or -1 for the root.
    int parent;
    Vec3 offset;  // from the parent at the bind pose
};

// Rows stand in the order of Joint, parents before children, because WriteArcher looks up a
// parent's node while making the child's. No joint is turned at the bind pose: arms and legs hang
// straight down. The left side is at +X.
constexpr std::array<JointSpec, JOINT_COUNT> JOINTS{{
    {"Hips", -1, {0, 0.95, 0}},
    {"Spine", HIPS, {0, 0.12, 0}},
    {"Chest", SPINE, {0, 0.24, 0}},
    {"Head", CHEST, {0, 0.26, 0}},
    {"UpperArm.L", CHEST, {0.22, 0.2, 0}},
    {"LowerArm.L", UPPER_ARM_L, {0, -0.28, 0}},
    {"UpperArm.R", CHEST, {-0.22, 0.2, 0}},
    {"LowerArm.R", UPPER_ARM_R, {0, -0.28, 0}},
    {"UpperLeg.L", HIPS, {0.11, -0.06, 0}},
    {"LowerLeg.L", UPPER_LEG_L, {0, -0.42, 0}},
    {"UpperLeg.R", HIPS, {-0.11, -0.06, 0}},
    {"LowerLeg.R", UPPER_LEG_R, {0, -0.42, 0}},
    {"Bow", LOWER_ARM_L, {0, -0.27, 0.04}},
}};

// Adds up the offsets from the joint to the root; plain sums are enough because no joint is turned
// at the bind pose. The left upper arm comes to x = 0.22 and y = 0.2 + 0.24 + 0.12 + 0.95 = 1.51.
Vec3 BindPosition(int joint) {
    Vec3 at;
    for (int j = joint; j >= 0; j = JOINTS[static_cast<std::size_t>(j)].parent)
        at = at + JOINTS[static_cast<std::size_t>(j)].offset;
    return at;
}

// Builds the whole figure at its bind pose, in the model's space. A part is placed with at() and
// bound with part(); both must name the same joint, or the part would turn about the wrong point
// once a clip plays.
MeshBuilder ArcherBody(const ArcherLook& look) {
    const Rgba skin = Hex(0xF1C27D), pants = Hex(0x3A3F4B), boots = Hex(0x4A3020), belt = Hex(0x5C3A1E),
               eye = Hex(0x1E1E28), leather = Hex(0x7A4A26), mouth = Hex(0xB5654A);
    MeshBuilder mesh;
    const auto at = [](int joint, Vec3 offset) { return BindPosition(joint) + offset; };
    const auto part = [&](int joint) { mesh.joint = joint; };

    part(HIPS);
    mesh.Box({at(HIPS, {0, 0.02, 0}), {}}, {0.34, 0.16, 0.2}, pants);
    mesh.Box({at(HIPS, {0, 0.1, 0}), {}}, {0.36, 0.06, 0.22}, belt);
    // The buckle reaches to z = 0.125, past the belt's front at 0.11, so the two don't share a
    // surface.
    mesh.Box({at(HIPS, {0, 0.1, 0.115}), {}}, {0.07, 0.05, 0.02}, Hex(0xD4AF37));
    part(SPINE);
    mesh.Box({at(SPINE, {0, 0.1, 0}), {}}, {0.34, 0.2, 0.2}, look.tunic);
    part(CHEST);
    mesh.Box({at(CHEST, {0, 0.1, 0}), {}}, {0.42, 0.26, 0.24}, look.tunic, 0.9);
    mesh.Box({at(CHEST, {0, 0.1, 0.121}), {}}, {0.06, 0.24, 0.01}, look.trim);
    // The quiver on the back, with three arrow ends showing over the right shoulder.
    const Quat quiverTilt = Euler(0, 0, -25);
    mesh.Prism({at(CHEST, {-0.05, 0.08, -0.16}), quiverTilt}, 6, 0.07, 0.07, 0.42, leather, Hex(0x4A2C14));
    for (int i = 0; i < 3; ++i) {
        // The quiver ends 0.21 along its tilted axis. The arrow ends are 0.1 tall and centred at
        // 0.26, so they begin just at its opening. They stand 0.03 apart, the middle one 0.02
        // further forward.
        const Vec3 tip = at(CHEST, {-0.05, 0.08, -0.16}) + Rotate(quiverTilt, {(i - 1) * 0.03, 0.26, (i % 2) * 0.02});
        mesh.Box({tip, quiverTilt}, {0.012, 0.1, 0.05}, look.trim, 0.5);
    }
    part(HEAD);
    mesh.Box({at(HEAD, {0, 0.02, 0}), {}}, {0.1, 0.06, 0.1}, skin);
    mesh.Ball(at(HEAD, {0, 0.16, 0}), {0.15, 0.16, 0.15}, 5, 8, skin);
    // A face: eyes, brows and a mouth on the front.
    for (const double side : {-1.0, 1.0}) {
        // The features are centred close to the surface of the head, whose radius is 0.15 here, so
        // that about half of each box shows.
        mesh.Box({at(HEAD, {side * 0.055, 0.19, 0.138}), {}}, {0.035, 0.045, 0.02}, eye);
        // The sign of the tilt follows the side, so the brows mirror each other, with their outer
        // ends lower.
        mesh.Box({at(HEAD, {side * 0.055, 0.235, 0.134}), Euler(0, 0, side * -8)}, {0.05, 0.012, 0.02}, look.hair);
    }
    mesh.Box({at(HEAD, {0, 0.115, 0.142}), {}}, {0.05, 0.012, 0.012}, mouth);
    // Hair over the top and back of the head.
    mesh.Ball(at(HEAD, {0, 0.21, -0.02}), {0.158, 0.13, 0.158}, 4, 8, look.hair);
    if (look.hood) {
        // The player's pointed hood, falling back behind the head.
        mesh.Prism({at(HEAD, {0, 0.3, -0.08}), Euler(-35, 0, 0)}, 6, 0.15, 0.0, 0.3, look.tunic, look.tunic);
    } else {
        // The bots' headband with its knot and two tails at the back.
        mesh.Prism({at(HEAD, {0, 0.22, 0}), {}}, 8, 0.163, 0.163, 0.04, look.trim, look.trim);
        mesh.Box({at(HEAD, {0, 0.22, -0.17}), {}}, {0.05, 0.05, 0.04}, look.trim);
        for (const double side : {-1.0, 1.0})
            mesh.Box({at(HEAD, {side * 0.03, 0.16, -0.19}), Euler(20, 0, side * 15)}, {0.03, 0.12, 0.01}, look.trim);
    }
    // The bow in the left hand, part of the one mesh so that a runner takes one draw, on a joint
    // of its own so that it can be hidden.
    part(BOW);
    // Scaling this joint to 0 draws all the bow's vertices together into one point, and nothing of
    // it is drawn.
    AddBow(mesh, {at(BOW, {}), {}});
    for (const double side : {1.0, -1.0}) {
        const bool left = side > 0;
        part(left ? UPPER_ARM_L : UPPER_ARM_R);
        // The limbs hang from their joints along -Y. This box reaches from 0.02 above the shoulder
        // to 0.28 below it, where the elbow is, and the slight overlap keeps the joint closed when
        // it bends.
        mesh.Box({at(left ? UPPER_ARM_L : UPPER_ARM_R, {0, -0.13, 0}), {}}, {0.12, 0.3, 0.12}, look.tunic, 0.95);
        part(left ? LOWER_ARM_L : LOWER_ARM_R);
        mesh.Box({at(left ? LOWER_ARM_L : LOWER_ARM_R, {0, -0.11, 0}), {}}, {0.1, 0.24, 0.1}, skin);
        mesh.Box({at(left ? LOWER_ARM_L : LOWER_ARM_R, {0, -0.06, 0}), {}}, {0.115, 0.08, 0.115}, leather);
        mesh.Box({at(left ? LOWER_ARM_L : LOWER_ARM_R, {0, -0.26, 0.01}), {}}, {0.09, 0.08, 0.1}, skin);
        part(left ? UPPER_LEG_L : UPPER_LEG_R);
        // The taper above 1 makes the thigh wider at the hip than at the knee.
        mesh.Box({at(left ? UPPER_LEG_L : UPPER_LEG_R, {0, -0.2, 0}), {}}, {0.15, 0.42, 0.16}, pants, 1.1);
        part(left ? LOWER_LEG_L : LOWER_LEG_R);
        mesh.Box({at(left ? LOWER_LEG_L : LOWER_LEG_R, {0, -0.18, 0}), {}}, {0.13, 0.36, 0.14}, pants);
        // The boot is set forward by 0.04, so the toes point to +Z. Its sole is 0.44 below the
        // knee joint, at a height of 0.03 in the model.
        mesh.Box({at(left ? LOWER_LEG_L : LOWER_LEG_R, {0, -0.39, 0.04}), {}}, {0.14, 0.1, 0.24}, boots);
    }
    return mesh;
}

// A breathing loop of two seconds; the last keys repeat the first. The arms turn about Z with
// opposite signs, which moves both away from the body.
Clip Idle() {
    Clip clip{"Idle", {}};
    const std::vector<double> t{0, 1, 2};
    clip.Translation(HIPS, t, {BindPosition(HIPS), BindPosition(HIPS) + Vec3{0, -0.015, 0}, BindPosition(HIPS)});
    clip.Rotation(CHEST, t, {Euler(0, 0, 0), Euler(-3, 0, 0), Euler(0, 0, 0)});
    clip.Rotation(UPPER_ARM_L, t, {Euler(0, 0, 6), Euler(0, 0, 9), Euler(0, 0, 6)});
    clip.Rotation(UPPER_ARM_R, t, {Euler(0, 0, -6), Euler(0, 0, -9), Euler(0, 0, -6)});
    clip.Rotation(HEAD, t, {Euler(0, 0, 0), Euler(2, 6, 0), Euler(0, 0, 0)});
    return clip;
}

// One stride pair in 0.6 s, as the runner's legs need it; the last key repeats the first so it loops.
Clip Run() {
    Clip clip{"Run", {}};
    const std::vector<double> t{0, 0.15, 0.3, 0.45, 0.6};
    const Vec3 hips = BindPosition(HIPS);
    // The hips are highest at 0.15 and 0.45 s, when the legs are furthest apart, and low as the
    // legs pass each other: two rises in one loop.
    clip.Translation(HIPS, t, {hips, hips + Vec3{0, 0.05, 0}, hips, hips + Vec3{0, 0.05, 0}, hips});
    clip.Rotation(SPINE, t, {Swing(10), Swing(10), Swing(10), Swing(10), Swing(10)});
    clip.Rotation(UPPER_LEG_L, t, {Swing(0), Swing(35), Swing(0), Swing(-35), Swing(0)});
    clip.Rotation(UPPER_LEG_R, t, {Swing(0), Swing(-35), Swing(0), Swing(35), Swing(0)});
    // The knee angles are all negative, so the lower leg only ever folds backwards: by 10 degrees
    // when the leg is in front and by 70 when it is behind.
    clip.Rotation(LOWER_LEG_L, t, {Swing(-40), Swing(-10), Swing(-40), Swing(-70), Swing(-40)});
    clip.Rotation(LOWER_LEG_R, t, {Swing(-40), Swing(-70), Swing(-40), Swing(-10), Swing(-40)});
    // Each arm swings against the leg on its own side: at 0.15 s the left leg is 35 degrees
    // forward and the left arm 30 back.
    clip.Rotation(UPPER_ARM_L, t, {Swing(0), Swing(-30), Swing(0), Swing(30), Swing(0)});
    clip.Rotation(UPPER_ARM_R, t, {Swing(0), Swing(30), Swing(0), Swing(-30), Swing(0)});
    // The elbows fold forwards only, and most when the arm is in front.
    clip.Rotation(LOWER_ARM_L, t, {Swing(50), Swing(40), Swing(50), Swing(70), Swing(50)});
    clip.Rotation(LOWER_ARM_R, t, {Swing(50), Swing(70), Swing(50), Swing(40), Swing(50)});
    return clip;
}

// Raise the bow, draw, and let go: the drawing hand snaps back at the release (step keys).
Clip Shoot() {
    Clip clip{"Shoot", {}};
    const std::vector<double> t{0, 0.15, 0.3, 0.5};
    clip.Rotation(SPINE, t, {Euler(0, 0, 0), Euler(0, -20, 0), Euler(0, -20, 0), Euler(0, 0, 0)});
    // The bow arm is level by 0.15 s and stays so through the release at 0.3 s. The clip doesn't
    // loop: both upper arms end 20 degrees forward.
    clip.Rotation(UPPER_ARM_L, t, {Swing(0), Swing(90), Swing(90), Swing(20)});
    // In each product the turn about Z acts first and the swing after it.
    clip.Rotation(UPPER_ARM_R, t, {Swing(0), Swing(80) * Euler(0, 0, 10), Swing(85) * Euler(0, 0, 20), Swing(20)});
    // Step keys jump instead of blending: the forearm is folded by 100 degrees from 0.15 to 0.3 s,
    // then is at 20 at once, which is the release. Blended keys would let the string go slowly.
    clip.Rotation(LOWER_ARM_R, {0, 0.15, 0.3, 0.5}, {Swing(0), Swing(100), Swing(20), Swing(0)}, true);
    return clip;
}

// Thrown back by a hit: the pose KnockDown reaches and StandUp leaves, per joint swung forwards.
constexpr std::array<std::pair<Joint, double>, 5> KNOCKED_DOWN{
    {{SPINE, -25}, {HEAD, -10}, {UPPER_ARM_L, 70}, {UPPER_ARM_R, 70}, {UPPER_LEG_L, 15}}};

// The bow put away (scaled to nothing) or held, from the clip's start.
void HoldBow(Clip& clip, bool held) {
    const Vec3 scale = held ? Vec3{1, 1, 1} : Vec3{0, 0, 0};
    // A single step key keeps its value for the whole clip. Idle, Run and Shoot have no track for
    // this joint, which is at full size unless a clip changes it.
    clip.Scale(BOW, {0}, {scale}, true);
}

// From standing to knocked down in `seconds`, or back up when `rising`; the bow is dropped while down.
Clip Stumble(const std::string& name, double seconds, bool rising) {
    Clip clip{name, {}};
    // The bow is back at the very start of rising and gone at the very start of falling, not
    // halfway through.
    HoldBow(clip, rising);
    for (const auto& [joint, degrees] : KNOCKED_DOWN) {
        const Quat down = Swing(degrees), up = Swing(0);
        // Both directions use the same table, so the last pose of KnockDown is the first of
        // StandUp and the two can follow each other without a jump.
        clip.Rotation(joint, {0, seconds}, rising ? std::vector<Quat>{down, up} : std::vector<Quat>{up, down});
    }
    return clip;
}

// Arms up, the bow put away, hips twisting, one beat a second.
Clip Dance() {
    Clip clip{"Dance", {}};
    HoldBow(clip, false);
    const std::vector<double> t{0, 0.25, 0.5, 0.75, 1.0};
    const Vec3 hips = BindPosition(HIPS);
    clip.Translation(HIPS, t, {hips, hips + Vec3{0, 0.1, 0}, hips, hips + Vec3{0, 0.1, 0}, hips});
    clip.Rotation(HIPS, t, {Euler(0, 0, 0), Euler(0, 20, 0), Euler(0, 0, 0), Euler(0, -20, 0), Euler(0, 0, 0)});
    // The arms sway together: at 0.25 s the left is at 170 degrees and the right at -130, so both
    // lean to -X, and at 0.75 s to +X. The signs are opposite because each arm rises on its own
    // side.
    clip.Rotation(UPPER_ARM_L, t,
                  {Euler(0, 0, 150), Euler(0, 0, 170), Euler(0, 0, 150), Euler(0, 0, 130), Euler(0, 0, 150)});
    clip.Rotation(UPPER_ARM_R, t,
                  {Euler(0, 0, -150), Euler(0, 0, -130), Euler(0, 0, -150), Euler(0, 0, -170), Euler(0, 0, -150)});
    clip.Rotation(UPPER_LEG_L, t, {Swing(0), Swing(15), Swing(0), Swing(-15), Swing(0)});
    clip.Rotation(UPPER_LEG_R, t, {Swing(0), Swing(-15), Swing(0), Swing(15), Swing(0)});
    return clip;
}

// Ends in a different pose from the one it starts in, so it is meant to be played once and held,
// not looped. The hips sink by 0.05 within half a second.
Clip Lose() {
    Clip clip{"Lose", {}};
    HoldBow(clip, false);
    const std::vector<double> t{0, 0.5};
    const Vec3 hips = BindPosition(HIPS);
    clip.Translation(HIPS, t, {hips, hips + Vec3{0, -0.05, 0}});
    clip.Rotation(SPINE, t, {Swing(0), Swing(15)});
    clip.Rotation(HEAD, t, {Swing(0), Swing(30)});
    clip.Rotation(UPPER_ARM_L, t, {Swing(0), Swing(10)});
    clip.Rotation(UPPER_ARM_R, t, {Swing(0), Swing(10)});
    return clip;
}

// The order matters: joints first, then the body, then the skin that ties them together, then the
// clips. Both archers go through here, so they have the same joints and clips and differ in look
// alone.
void WriteArcher(const std::filesystem::path& file, const ArcherLook& look) {
    GlbBuilder glb(look.name);
    // White, so that the vertex colours show as they are.
    const int paint = glb.Material("Paint", {1, 1, 1, 1});
    std::vector<int> joints(JOINT_COUNT);
    std::vector<Vec3> bind(JOINT_COUNT);
    for (std::size_t j = 0; j < JOINTS.size(); ++j) {
        const int parent = JOINTS[j].parent < 0 ? -1 : joints[static_cast<std::size_t>(JOINTS[j].parent)];
        // The joints are the first nodes of the document, so they get the indices 0 to 12, equal
        // to their Joint values. The clips rely on this; a node added before the loop would make
        // them move the wrong joints.
        joints[j] = glb.Node(JOINTS[j].name, parent, JOINTS[j].offset);
        bind[j] = BindPosition(static_cast<int>(j));
    }
    // Beside the joints and not below them: a skinned mesh is placed by its joints, and its own
    // node's place doesn't count.
    const int body = glb.Node("Body", -1, {}, glb.Mesh(look.name, ArcherBody(look), paint, true));
    glb.Skin("Rig", body, joints, bind);
    for (const Clip& clip :
         {Idle(), Run(), Shoot(), Stumble("KnockDown", 0.3, false), Stumble("StandUp", 0.6, true), Dance(), Lose()})
        glb.Animation(clip);
    glb.Write(file);
}

// --- Props ---

void WriteBow(const std::filesystem::path& file) {
    // The same shape as in the archer's hand, here around the origin and without a skin.
    GlbBuilder glb("Bow");
    MeshBuilder bow;
    AddBow(bow, {{0, 0, 0}, {}});
    glb.Node("Bow", -1, {}, glb.Mesh("Bow", bow, glb.Material("Paint", {1, 1, 1, 1}), false));
    glb.Write(file);
}

void WriteArrow(const std::filesystem::path& file) {
    GlbBuilder glb("Arrow");
    MeshBuilder arrow;
    AddArrow(arrow, {{0, 0, 0}, {}}, 0.8, Hex(0xE8453C));
    glb.Node("Arrow", -1, {}, glb.Mesh("Arrow", arrow, glb.Material("Paint", {1, 1, 1, 1}), false));
    glb.Write(file);
}

// A gold coin standing up, facing +Z, with a raised rim and a star on each face; it spins.
void WriteCoin(const std::filesystem::path& file) {
    GlbBuilder glb("Coin");
    const Rgba gold = Hex(0xF5C542), rim = Hex(0xD99A1E), star = Hex(0xFFE27A);
    MeshBuilder coin;
    // Turns the prism's axis from Y to Z, so the caps become the coin's faces.
    const Quat faceForward = Euler(90, 0, 0);
    coin.Prism({{0, 0, 0}, faceForward}, 16, 0.3, 0.3, 0.07, rim, gold);
    // The smaller disc is the thicker one: its faces are at 0.0425 from the middle and the larger
    // one's at 0.035, so the two never lie in the same plane.
    coin.Prism({{0, 0, 0}, faceForward}, 16, 0.24, 0.24, 0.085, rim, gold);
    for (const double side : {1.0, -1.0})
        for (int point = 0; point < 5; ++point) {
            const double angle = point * 72.0;
            // The half turn about Y makes the star of the back face -Z. The triangles turn with
            // it, so the same winding works on both sides.
            const Quat turn = Euler(0, side > 0 ? 0 : 180, angle);
            // 0.0025 in front of the disc's face, enough to keep the two from flickering through
            // each other.
            const Vec3 center{0, 0, side * 0.045};
            const Vec3 tip = center + Rotate(turn, {0, 0.15, 0}), left = center + Rotate(turn, {0.05, 0.04, 0}),
                       right = center + Rotate(turn, {-0.05, 0.04, 0});
            // A point of the star is two triangles that meet along the line from the centre to the
            // tip.
            coin.Triangle(center, left, tip, star);
            coin.Triangle(center, tip, right, star);
        }
    // The faint emission keeps the gold warm where little light falls on it.
    const int material = glb.Material("Gold", {1, 1, 1, 1}, {0.25, 0.18, 0.02, 1});
    const int node = glb.Node("Coin", -1, {0, 0, 0}, glb.Mesh("Coin", coin, material, false));
    Clip spin{"Spin", {}};
    // Blending between two rotations takes the shorter way round, so a full turn needs keys in
    // between: with 0 and 360 degrees alone the coin would stand still. Steps of 90 leave no doubt
    // about the direction, and the last key looks the same as the first.
    spin.Rotation(node, {0, 0.25, 0.5, 0.75, 1.0},
                  {Euler(0, 0, 0), Euler(0, 90, 0), Euler(0, 180, 0), Euler(0, 270, 0), Euler(0, 360, 0)});
    glb.Animation(spin);
    glb.Write(file);
}

// Two posts beside the three lanes (x -7.5..7.5) and a beam with a chequered band, standing at
// the origin on the ground.
void WriteFinishArch(const std::filesystem::path& file) {
    GlbBuilder glb("FinishArch");
    const Rgba post = Hex(0xE9ECEF), base = Hex(0x495057), black = Hex(0x212529), white = Hex(0xF8F9FA),
               banner = Hex(0xE03131);
    MeshBuilder arch;
    // The feet are 0.7 wide, so their inner sides are at 7.9 - 0.35 = 7.55, just outside the
    // lanes' edge at 7.5. Making them wider or the span smaller would put them in a runner's way.
    constexpr double HALF_SPAN = 7.9, HEIGHT = 4.6, BEAM = 0.9;
    for (const double side : {-1.0, 1.0}) {
        arch.Box({{side * HALF_SPAN, HEIGHT / 2, 0}, {}}, {0.45, HEIGHT, 0.45}, post);
        arch.Box({{side * HALF_SPAN, 0.2, 0}, {}}, {0.7, 0.4, 0.7}, base);
        // Bands at heights 0.8, 1.8, 2.8 and 3.8. They are 0.02 wider than the post, so they cover
        // its surface by 0.01 on each side.
        for (int stripe = 0; stripe < 4; ++stripe)
            arch.Box({{side * HALF_SPAN, 0.8 + stripe * 1.0, 0}, {}}, {0.47, 0.3, 0.47}, banner);
    }
    // The beam's chequered band: two rows of squares on the front and the back.
    arch.Box({{0, HEIGHT + BEAM / 2, 0}, {}}, {2 * HALF_SPAN + 0.6, BEAM, 0.3}, black);
    constexpr int COLUMNS = 24;
    const double width = (2 * HALF_SPAN + 0.6) / COLUMNS, rowHeight = BEAM / 2;
    // The beam's faces are at 0.15, so the squares lie 0.001 in front of them.
    for (const double face : {0.151, -0.151})
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < COLUMNS; ++column) {
                // The black squares are the beam showing through; only the white ones are added,
                // 12 in each row.
                if ((row + column) % 2 == 0) continue;
                // The band starts at the beam's left end, x = -8.2, and 24 columns of about 0.683
                // cover its 16.4.
                const double x0 = -HALF_SPAN - 0.3 + column * width, y0 = HEIGHT + row * rowHeight;
                const Vec3 a{x0, y0, face}, b{x0 + width, y0, face}, c{x0 + width, y0 + rowHeight, face},
                    d{x0, y0 + rowHeight, face};
                // Wound to face out of the beam on either side.
                if (face > 0)
                    arch.Quad(a, b, c, d, white);
                else
                    arch.Quad(b, a, d, c, white);
            }
    glb.Node("FinishArch", -1, {}, glb.Mesh("FinishArch", arch, glb.Material("Paint", {1, 1, 1, 1}), false));
    glb.Write(file);
}

void WriteTree(const std::filesystem::path& file) {
    GlbBuilder glb("Tree");
    MeshBuilder tree;
    // The trunk stands on the ground and ends at 1.0, inside the lowest cone, which begins at 0.8.
    // Each cone begins below the tip of the one under it, and the middle one's turn of 25 degrees
    // puts its edges between its neighbours'.
    tree.Prism({{0, 0.5, 0}, {}}, 6, 0.16, 0.12, 1.0, Hex(0x7B4F2C), Hex(0x5C3A1E));
    tree.Prism({{0, 1.5, 0}, {}}, 7, 0.9, 0.0, 1.4, Hex(0x2F9E44), Hex(0x2B8A3E));
    tree.Prism({{0, 2.3, 0}, Euler(0, 25, 0)}, 7, 0.7, 0.0, 1.2, Hex(0x40C057), Hex(0x37B24D));
    tree.Prism({{0, 3.0, 0}, Euler(0, 50, 0)}, 7, 0.45, 0.0, 0.9, Hex(0x69DB7C), Hex(0x51CF66));
    glb.Node("Tree", -1, {}, glb.Mesh("Tree", tree, glb.Material("Paint", {1, 1, 1, 1}), false));
    glb.Write(file);
}

// A lumpy boulder: a ball whose vertices a fixed pattern pushes in and out.
void WriteRock(const std::filesystem::path& file) {
    GlbBuilder glb("Rock");
    MeshBuilder rock;
    // Reaches down to y = -0.1, so the rock sits a little in the ground. The colour given here is
    // not used: the faceted copy below sets its own.
    rock.Ball({0, 0.35, 0}, {0.7, 0.45, 0.55}, 4, 7, Hex(0x868E96));
    for (std::size_t i = 0; i < rock.vertices.size(); ++i) {
        MeshBuilder::Vertex& v = rock.vertices[i];
        // Between 0.88 and 1.12. It depends on the position alone, so the doubled vertices along
        // the ball's seam move together and the surface doesn't tear open.
        const double bump = 1.0 + 0.12 * std::sin(v.position.x * 9.0 + v.position.z * 5.0) *
                                      std::cos(v.position.y * 7.0 + v.position.x * 3.0);
        // Pushed from the ball's centre, which is at a height of 0.35, hence the shift in y before
        // and after.
        v.position = Vec3{v.position.x * bump, (v.position.y - 0.35) * bump + 0.35, v.position.z * bump};
    }
    // Flat shading reads better on a low-poly rock: give each triangle its own corners.
    MeshBuilder faceted;
    for (std::size_t t = 0; t + 2 < rock.indices.size(); t += 3) {
        const Vec3 a = rock.vertices[rock.indices[t]].position, b = rock.vertices[rock.indices[t + 1]].position,
                   c = rock.vertices[rock.indices[t + 2]].position;
        // A triangle with almost no area has no usable normal; Triangle would divide by a length
        // close to 0.
        if (Length(Cross(b - a, c - a)) < 1e-9) continue;
        // From 0.85 to 1.0, by the position in the index list, so neighbouring facets differ and
        // each run gives the same rock.
        const double shade = 0.85 + 0.15 * std::fabs(std::sin(static_cast<double>(t)));
        faceted.Triangle(a, b, c, {0.53 * shade, 0.56 * shade, 0.59 * shade, 1});
    }
    glb.Node("Rock", -1, {}, glb.Mesh("Rock", faceted, glb.Material("Paint", {1, 1, 1, 1}), false));
    glb.Write(file);
}

// A pole with a pennant that flutters.
void WriteFlag(const std::filesystem::path& file) {
    GlbBuilder glb("Flag");
    MeshBuilder pole, cloth;
    pole.Prism({{0, 1.5, 0}, {}}, 6, 0.05, 0.04, 3.0, Hex(0xADB5BD), Hex(0xFAB005));
    // Moved by half its width, so that the cloth starts at its node's origin. The node turns about
    // that point, which makes the edge at the pole the hinge.
    cloth.Box({{0.45, 0, 0}, {}}, {0.9, 0.5, 0.03}, Hex(0xFAB005), 0.2);
    const int material = glb.Material("Paint", {1, 1, 1, 1});
    const int root = glb.Node("Pole", -1, {}, glb.Mesh("Pole", pole, material, false));
    // A node of its own below the pole, so that the clip can turn the cloth while the pole stands
    // still.
    const int pennant = glb.Node("Pennant", root, {0.04, 2.7, 0}, glb.Mesh("Pennant", cloth, material, false));
    Clip flutter{"Flutter", {}};
    flutter.Rotation(pennant, {0, 0.5, 1.0}, {Euler(0, -12, 0), Euler(0, 12, 0), Euler(0, -12, 0)});
    glb.Animation(flutter);
    glb.Write(file);
}

}  // namespace

// Returns 2 for a wrong call, 1 when a model can't be written and 0 when all are done. The first
// failure ends the run; files written before it stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: model-maker <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        // Has to come before the first Write, which doesn't make folders itself.
        std::filesystem::create_directories(folder);
        // The colours are the tunic, the trim and the hair, in that order.
        WriteArcher(folder / "Archer.glb", {"Archer", Hex(0x2F6FDB), Hex(0xF2C94C), Hex(0x6B3E1F), true});
        WriteArcher(folder / "ArcherBot.glb", {"ArcherBot", Hex(0xD9412E), Hex(0x2B2B2B), Hex(0x1F1A17), false});
        WriteBow(folder / "Bow.glb");
        WriteArrow(folder / "Arrow.glb");
        WriteCoin(folder / "Coin.glb");
        WriteFinishArch(folder / "FinishArch.glb");
        WriteTree(folder / "Tree.glb");
        WriteRock(folder / "Rock.glb");
        WriteFlag(folder / "Flag.glb");
    } catch (const std::exception& error) {
        std::cerr << "model-maker: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
