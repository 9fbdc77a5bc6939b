/*
 * Loads templates, data assets, textures, sounds and models on demand and keeps them in a table by
 * path, so that a second request gives the same object. These loads run in a Transaction, which
 * nests when a file names further files; if the outermost one fails, what it entered is taken out
 * again. JSON files are entered before their fields are read, which lets files refer to each
 * other, while binary files are decoded first and entered complete. Scenes are built anew on each
 * call. The reload calls put new contents behind roots and assets that others already refer to.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetPath.h"
#include "engine/content/ContentFile.h"
#include "engine/content/JsonSyntax.h"
#include "engine/content/ProjectSettingsFile.h"
#include "engine/content/ReferenceTarget.h"
#include "engine/content/backends/GltfModelReader.h"
#include "engine/core/ReferenceMapper.h"
#include "engine/core/ReferenceSlot.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unordered_set>

namespace Engine {

namespace {

// The size is tested first because the subtraction would wrap round for a text shorter than the
// suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Drops folders and the last extension: "templates/Door.json" gives "Door".
std::string Stem(std::string_view path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

namespace {

// Lets code that holds only the world (stored skins name their sprites) reach its library.
class WorldContent final : public WorldSystem {
public:
    // Null once the library that entered itself here has been destroyed.
    ContentLibrary* Library = nullptr;
};

}  // namespace

ContentLibrary::ContentLibrary(World& ownerWorld, std::filesystem::path contentFolder)
    : world(ownerWorld), folder(std::move(contentFolder)) {
    // A world gets one such system, however many libraries are made for it.
    WorldContent* content = ownerWorld.GetSystem<WorldContent>();
    if (!content) {
        ownerWorld.AddSystem(std::make_unique<WorldContent>());
        content = ownerWorld.GetSystem<WorldContent>();
    }
    // The first library stays the one that Of returns; a later one does not take its place.
    if (!content->Library) content->Library = this;
}

ContentLibrary::~ContentLibrary() {
    // Only the registered library clears the pointer, so the end of another one leaves it
    // reachable. The world must outlive the library for this call.
    if (WorldContent* content = world.GetSystem<WorldContent>(); content && content->Library == this)
        content->Library = nullptr;
}

ContentLibrary* ContentLibrary::Of(const World& world) {
    WorldContent* content = world.GetSystem<WorldContent>();
    return content ? content->Library : nullptr;
}

std::string ContentLibrary::DisplayName(std::string_view path) const {
    // The folder "game/content" and the path "a.json" give "content/a.json". Written with a slash
    // at the end, the folder has an empty file name, so the name is taken from its parent path,
    // which is "game/content" again.
    std::filesystem::path name = folder.filename();
    if (name.empty()) name = folder.parent_path().filename();
    // A folder at the top of the file system ("/tmp") keeps its slash: "tmp/..." would read as a
    // folder below the current one.
    const std::filesystem::path tidy = folder.lexically_normal();
    // For "/tmp" the parent is "/", the root itself, so the name becomes "/tmp". For
    // "/game/content" the parent is "/game", and the name stays "content".
    const std::filesystem::path parent = (tidy.has_filename() ? tidy : tidy.parent_path()).parent_path();
    if (tidy.is_absolute() && parent == tidy.root_path()) name = tidy.root_path() / name;
    return name.string() + "/" + std::string(path);
}

template <class F>
auto ContentLibrary::Transaction(F&& load) {
    // Runs a load and keeps or undoes all it entered as one unit. Only the outermost call clears
    // the record or rolls back, because an inner load that succeeded still belongs to an outer one
    // that may fail. An inner failure merely lowers the depth and travels on.
    ++transactionDepth;
    try {
        // The result is held by value, so loads return a Ref, a pointer or std::ref where the
        // object itself is meant.
        auto result = load();
        if (--transactionDepth == 0) loadedInTransaction.clear();
        return result;
    } catch (...) {
        if (--transactionDepth == 0) RollBack();
        throw;
    }
}

void ContentLibrary::RollBack() {
    // Goes backwards, so files entered last are removed first.
    for (auto it = loadedInTransaction.rbegin(); it != loadedInTransaction.rend(); ++it) {
        auto entry = entries.find(*it);
        if (entry == entries.end()) continue;
        // The objects of a template live in the world, and erasing the entry alone would leave
        // them there. An asset is owned by its entry and goes with it.
        if (SceneObject* root = entry->second.Template.TryGet()) world.Discard(*root);
        entries.erase(entry);
    }
    loadedInTransaction.clear();
    // A throw skips the pop at the end of LoadJson, so names of failed loads are still on the
    // stack.
    loadingStack.clear();
}

const ProjectSettings& ContentLibrary::LoadProject(std::string_view path) {
    const ContentLocation where = ContentLocation::InFile(DisplayName(path));
    const std::filesystem::path file = AssetPath::Resolve(folder, path, where);
    // Load throws before SetProject is called, so a faulty file leaves the world's present
    // settings in place.
    world.SetProject(ProjectSettingsFile::Load(file, where.File));
    return world.Project();
}

std::string ContentLibrary::ReadFile(std::string_view path, const ContentLocation& where, std::size_t maxBytes) const {
    // Stays outside the try: a ContentError is itself a runtime_error and would otherwise be
    // wrapped a second time.
    const std::filesystem::path file = AssetPath::Resolve(folder, path, where);
    try {
        return RegularFile::Read(file, maxBytes);
    } catch (const std::runtime_error& failure) {
        throw CannotLoad(path, where, failure.what());
    }
}

// `where` is the place that asked for the file. When that is the file itself, its name already
// opens the message; when another file refers to it, the path has to be added.
ContentError ContentLibrary::CannotLoad(std::string_view path, const ContentLocation& where,
                                        const std::string& problem) const {
    if (where.File == DisplayName(path)) return ContentError(where, problem);
    return ContentError(where, "cannot load \"" + std::string(path) + "\": " + problem);
}

// Enters an empty entry and records it for RollBack. Callers hold the reference while nested loads
// enter more files, so the table must not move its elements when it grows.
ContentLibrary::Entry& ContentLibrary::Begin(std::string_view path) {
    Entry& entry = entries.emplace(std::string(path), Entry{}).first->second;
    loadedInTransaction.emplace_back(path);
    return entry;
}

// `needComplete` is true when the template is to be copied, which needs its whole tree. A plain
// reference passes false, as it needs only the object's identity and may point to a file that is
// still loading.
ContentLibrary::Entry& ContentLibrary::LoadJson(std::string_view path, const ContentLocation& where,
                                                bool needComplete) {
    AssetPath::Check(path, where);
    if (!EndsWith(path, ".json")) throw ContentError(where, "\"" + std::string(path) + "\" is not a JSON content file");
    // An instance copies the template into the file loading now, which must be reloaded with it.
    if (needComplete && !loadingStack.empty()) entries.find(loadingStack.back())->second.Instanced.emplace(path);
    // A file is in the table from the start of its load, so a reference back to it ends here
    // instead of loading it again.
    if (auto found = entries.find(path); found != entries.end()) {
        if (found->second.Loading && needComplete) {
            std::string cycle;
            // The cycle is the part of the stack from the first place of this path onwards. With
            // A, B and C loading and C instancing B, the message reads B -> C -> B.
            auto first = std::find(loadingStack.begin(), loadingStack.end(), path);
            for (auto it = first; it != loadingStack.end(); ++it) cycle += *it + " -> ";
            throw ContentError(where, "templates instance each other in a cycle: " + cycle + std::string(path));
        }
        return found->second;
    }
    // Each nested load is a deeper call; a chain of files made to nest without end would exhaust the stack.
    if (loadingStack.size() >= static_cast<std::size_t>(MAX_NESTED_LOADS))
        throw ContentError(where, "cannot load \"" + std::string(path) + "\": more than " +
                                      std::to_string(MAX_NESTED_LOADS) + " files would load inside each other, from " +
                                      loadingStack.front());
    // Reading, parsing and the test of the kind come before Begin, so a file refused here leaves
    // no entry.
    ContentFile file(*this, std::string(path), ReadFile(path, where, JsonSyntax::MAX_BYTES));
    if (file.GetKind() == ContentFile::Kind::Scene)
        throw ContentError(where, "\"" + std::string(path) + "\" is a scene; scenes are loaded with LoadScene");
    Entry& entry = Begin(path);
    // The path must be on the stack before anything is built, since the files loaded meanwhile
    // find cycles and their own depth by it.
    loadingStack.emplace_back(path);
    if (file.GetKind() == ContentFile::Kind::Template) {
        // The root is stored while the rest of the tree is still to be built, so references from
        // nested files already find it.
        file.BuildTemplate([&entry](const Ref<SceneObject>& root) { entry.Template = root; });
        // Known only after the build. Nobody needs it sooner, because an instance of a template
        // still loading is refused above.
        entry.Height = file.TreeHeight();
    } else {
        std::unique_ptr<DataAsset> asset = file.CreateAsset();
        asset->SetName(Stem(path));
        // The entry takes ownership before the fields are read, so files that refer back find the
        // asset. This reference keeps it at hand after the move.
        DataAsset& loaded = *asset;
        entry.Asset = std::move(asset);
        file.ReadAsset(loaded);
    }
    // From here on the template may be instanced.
    entry.Loading = false;
    loadingStack.pop_back();
    return entry;
}

template <class Decode>
ContentLibrary::Entry& ContentLibrary::LoadDecoded(std::string_view path, const ContentLocation& where,
                                                   std::string_view extension, const char* kind, std::size_t maxBytes,
                                                   Decode&& decode) {
    // The common way for files that name no others. Decoding comes before Begin, so a failure
    // leaves no entry and no other load meets a half-read one.
    AssetPath::Check(path, where);
    if (!EndsWith(path, extension)) throw ContentError(where, "\"" + std::string(path) + "\" is not " + kind);
    if (auto found = entries.find(path); found != entries.end()) return found->second;
    const std::string bytes = ReadFile(path, where, maxBytes);
    std::unique_ptr<Object> asset;
    try {
        asset = decode(bytes, Stem(path));
    } catch (const std::runtime_error& failure) {
        // Decoders know nothing of paths, so their message is given the place that asked for the
        // file.
        throw CannotLoad(path, where, failure.what());
    }
    Entry& entry = Begin(path);
    entry.Asset = std::move(asset);
    entry.Loading = false;
    return entry;
}

ContentLibrary::Entry& ContentLibrary::LoadPng(std::string_view path, const ContentLocation& where) {
    return LoadDecoded(
        path, where, ".png", "a PNG texture", Texture2D::MAX_PNG_BYTES,
        [](std::string_view bytes, std::string name) { return Texture2D::DecodePng(bytes, std::move(name)); });
}

ContentLibrary::Entry& ContentLibrary::LoadWav(std::string_view path, const ContentLocation& where) {
    return LoadDecoded(
        path, where, ".wav", "a WAV sound", AudioClip::MAX_WAV_BYTES,
        [](std::string_view bytes, std::string name) { return AudioClip::DecodeWav(bytes, std::move(name)); });
}

ContentLibrary::Entry& ContentLibrary::LoadGlb(std::string_view path, const ContentLocation& where) {
    return LoadDecoded(
        path, where, ".glb", "a glTF binary model (.glb)", GltfModelReader::MAX_GLB_BYTES,
        [](std::string_view bytes, std::string name) { return GltfModelReader::Read(bytes, std::move(name)); });
}

// Made on first use and kept in the entry, so later requests get the same sprite and AssetPathOf
// can find it again. The cast needs an entry made by LoadPng.
Sprite& ContentLibrary::WholeSprite(Entry& entry, std::string_view path) {
    if (!entry.WholeSprite) {
        auto& texture = static_cast<Texture2D&>(*entry.Asset);
        entry.WholeSprite = std::make_unique<Sprite>(Ref<Texture2D>(&texture));
        entry.WholeSprite->SetName(Stem(path));
    }
    return *entry.WholeSprite;
}

Ref<SceneObject> ContentLibrary::LoadTemplate(std::string_view path) {
    return Transaction([&] {
        const ContentLocation where = ContentLocation::InFile(DisplayName(path));
        Entry& entry = LoadJson(path, where, false);
        if (!entry.Template) throw ContentError(where, "the file is a data asset, not a template");
        return entry.Template;
    });
}

namespace {

template <class F>
void ForEachInTree(SceneObject& root, F&& visit) {
    // Visits a parent before its children. The list of children is in use meanwhile, so `visit`
    // must not add or remove any.
    visit(root);
    for (Transform* child : root.GetTransform().Children()) ForEachInTree(child->GetSceneObject(), visit);
}

}  // namespace

// Looks for a reference from outside into the part of the tree that a reload frees. The result
// describes the first one found, or is empty when the reload may go ahead.
std::string ContentLibrary::HolderInside(SceneObject& root) const {
    // What a reload frees: everything of the tree but its root and the root's transform.
    std::unordered_set<const Object*> inside;
    ForEachInTree(root, [&](SceneObject& object) {
        if (&object != &root) inside.insert(&object);
        for (const auto& component : object.Components())
            if (component.get() != &root.GetTransform()) inside.insert(component.get());
    });
    std::string found;
    const Object* holder = nullptr;
    // Reflect hands each reference to this callback. It returns the target it was given, so the
    // search changes nothing.
    ReferenceMapper finder([&](Object& target) -> Object* {
        if (found.empty() && inside.contains(&target))
            found = "\"" + holder->Describe() + "\" refers to \"" + target.Describe() + "\" inside it";
        return &target;
    });
    const auto scan = [&](SceneObject& tree) {
        ForEachInTree(tree, [&](SceneObject& object) {
            for (const auto& component : object.Components()) {
                // The callback reads `holder` to say who owns the reference, so it is set before
                // each Reflect.
                holder = component.get();
                component->Reflect(finder);
            }
        });
    };
    for (const auto& [path, entry] : entries) {
        if (SceneObject* other = entry.Template.TryGet()) {
            // The tree's own references inwards do not count, since they are replaced together
            // with it.
            if (other != &root) scan(*other);
        } else if (auto* asset = dynamic_cast<DataAsset*>(entry.Asset.get())) {
            holder = asset;
            asset->Reflect(finder);
        }
    }
    // Objects in loaded scenes may refer to parts of a template as well.
    for (Scene* scene : world.LoadedScenes())
        for (SceneObject* sceneRoot : scene->Roots()) scan(*sceneRoot);
    return found;
}

bool ContentLibrary::ReloadTemplate(std::string_view path) {
    const auto found = entries.find(path);
    // False means that the path is no fully loaded template, and nothing has been touched.
    if (found == entries.end() || found->second.Loading || !found->second.Template) return false;
    if (const std::string holder = HolderInside(*found->second.Template.Get()); !holder.empty())
        throw ContentError(ContentLocation::InFile(DisplayName(path)),
                           holder + ", which a reload would take away; restart the game to use the new version");
    // Out of the table while the file loads again, so the load reads it afresh; back on failure.
    Entry previous = std::move(found->second);
    const std::string key = found->first;
    entries.erase(found);
    Entry* fresh = nullptr;
    try {
        fresh = &Transaction([&] {
                     const ContentLocation where = ContentLocation::InFile(DisplayName(path));
                     Entry& entry = LoadJson(path, where, false);
                     if (!entry.Template) throw ContentError(where, "the file is a data asset now, not a template");
                     // Transaction returns by value; std::ref makes that the entry in the table
                     // and not a copy.
                     return std::ref(entry);
                 }).get();
    } catch (...) {
        // The old tree still stands in the world, as only its entry was moved out, so putting the
        // entry back restores the state before the call.
        entries.insert_or_assign(key, std::move(previous));
        throw;
    }
    // The old root takes over the new contents, and the entry then points to the old root again,
    // so references made before the reload still hold. The fresh entry keeps its own Height and
    // Instanced, which describe the new file.
    world.ReplaceTemplate(*previous.Template.Get(), *fresh->Template.Get());
    fresh->Template = previous.Template;
    return true;
}

// Returns the changed templates and all that copy them, directly or through others, each after the
// ones it copies. If only the bow changed, the order is bow, bot, level. Paths that name no loaded
// template are dropped.
std::vector<std::string> ContentLibrary::TemplateReloadOrder(const std::vector<std::string>& changed) const {
    std::set<std::string, std::less<>> chosen;
    for (const std::string& path : changed)
        if (const auto found = entries.find(path); found != entries.end() && found->second.Template)
            chosen.insert(path);
    // Dependents of dependents too: a level copies the bot, which copies its bow.
    for (bool grew = true; grew;) {
        // One round may look at a template before the one it copies has been chosen, so rounds go
        // on until one adds nothing.
        grew = false;
        for (const auto& [path, entry] : entries)
            if (entry.Template && !chosen.contains(path) &&
                std::any_of(entry.Instanced.begin(), entry.Instanced.end(),
                            [&](const std::string& used) { return chosen.contains(used); }))
                grew = chosen.insert(path).second;
    }
    // Depth first, each template after what it instances; loads refuse cycles, so there are none.
    std::vector<std::string> order;
    std::set<std::string, std::less<>> placed;
    const std::function<void(const std::string&)> place = [&](const std::string& path) {
        // Marked on entry and listed only after its parts, so a template used by several others
        // appears once, ahead of all of them.
        if (!placed.insert(path).second) return;
        // The lookup cannot miss, because only paths found in the table were chosen.
        for (const std::string& used : entries.find(path)->second.Instanced)
            if (chosen.contains(used)) place(used);
        order.push_back(path);
    };
    for (const std::string& path : chosen) place(path);
    return order;
}

// Reads the new fields into the asset that others already refer to. Returns false, with nothing
// changed, for a path that is no fully loaded data asset.
bool ContentLibrary::ReloadAsset(std::string_view path) {
    const auto found = entries.find(path);
    if (found == entries.end() || found->second.Loading || found->second.Template) return false;
    auto* asset = dynamic_cast<DataAsset*>(found->second.Asset.get());
    if (!asset) return false;
    // The new text may name files not loaded so far; if the reload fails, the transaction takes
    // them out again.
    Transaction([&] {
        const ContentLocation where = ContentLocation::InFile(DisplayName(path));
        const std::string text = ReadFile(path, where, JsonSyntax::MAX_BYTES);
        ContentFile trial(*this, std::string(path), text);
        if (trial.GetKind() != ContentFile::Kind::Asset) throw ContentError(where, "the file is no data asset now");
        std::unique_ptr<DataAsset> scratch = trial.CreateAsset();
        // The live object keeps its C++ type, so a file that now names another type cannot be read
        // into it.
        if (typeid(*scratch) != typeid(*asset))
            throw ContentError(where, "the file holds a " + TypeDisplayName(typeid(*scratch)) + " now, not a " +
                                          TypeDisplayName(typeid(*asset)));
        // The new fields are tried on a scratch asset first, so a faulty file throws here, before
        // the live asset is touched.
        trial.ReadAsset(*scratch);
        ContentFile(*this, std::string(path), text).ReadAsset(*asset);
        // Transaction stores what the load returns, so the lambda has to return something.
        return true;
    });
    return true;
}

Ref<DataAsset> ContentLibrary::LoadAsset(std::string_view path) {
    return Transaction([&] {
        const ContentLocation where = ContentLocation::InFile(DisplayName(path));
        Entry& entry = LoadJson(path, where, false);
        if (entry.Template) throw ContentError(where, "the file is a template, not a data asset");
        // An entry made from JSON holds a template or an asset from CreateAsset. With the template
        // ruled out, the cast is right.
        return Ref<DataAsset>(static_cast<DataAsset*>(entry.Asset.get()));
    });
}

Ref<Texture2D> ContentLibrary::LoadTexture(std::string_view path) {
    return Transaction([&] {
        Entry& entry = LoadPng(path, ContentLocation::InFile(DisplayName(path)));
        // The cast rests on the extension: LoadPng accepts only ".png" paths, and entries under
        // those hold a texture.
        return Ref<Texture2D>(static_cast<Texture2D*>(entry.Asset.get()));
    });
}

Ref<AudioClip> ContentLibrary::LoadAudioClip(std::string_view path) {
    return Transaction([&] {
        Entry& entry = LoadWav(path, ContentLocation::InFile(DisplayName(path)));
        return Ref<AudioClip>(static_cast<AudioClip*>(entry.Asset.get()));
    });
}

Ref<Sprite> ContentLibrary::LoadSprite(std::string_view path) {
    // A picture serves as a sprite in its full size; any other path must be a data asset of the
    // type Sprite.
    if (!EndsWith(path, ".png")) return LoadAsset<Sprite>(path);
    return Transaction(
        [&] { return Ref<Sprite>(&WholeSprite(LoadPng(path, ContentLocation::InFile(DisplayName(path))), path)); });
}

Ref<Model> ContentLibrary::LoadModel(std::string_view path) {
    return Transaction([&] {
        Entry& entry = LoadGlb(path, ContentLocation::InFile(DisplayName(path)));
        return Ref<Model>(static_cast<Model*>(entry.Asset.get()));
    });
}

Scene& ContentLibrary::LoadScene(std::string_view path) {
    Scene* loaded = Transaction([&] {
        const ContentLocation where = ContentLocation::InFile(DisplayName(path));
        AssetPath::Check(path, where);
        ContentFile file(*this, std::string(path), ReadFile(path, where, JsonSyntax::MAX_BYTES));
        if (file.GetKind() != ContentFile::Kind::Scene)
            throw ContentError(where, "not a scene file: a scene holds a list of \"objects\"");
        // Remembered so that a failed load can make it active again.
        Scene& previous = world.ActiveScene();
        Scene& scene = world.CreateScene(Stem(path));
        // BuildScene creates its roots in the active scene, so the switch has to come first.
        world.SetActiveScene(scene);
        World::LoadScope scope(world);
        try {
            // BuildScene is evaluated before the table is touched, so a failed load stores no
            // settings. Assigning matters when a new scene gets the address of an earlier one.
            sceneSettings.insert_or_assign(&scene, file.BuildScene());
        } catch (...) {
            // Still inside the scope: the objects go before any of their hooks can run.
            world.UnloadScene(scene);
            // After this the rethrow reaches the Transaction, which removes the templates and
            // assets loaded for the scene.
            world.SetActiveScene(previous);
            throw;
        }
        return &scene;
    });
    // The scene's fog and ambient light are what the world draws with from now on.
    if (RenderSystem* render = RenderSystem::Find(world)) render->SetSceneSettings(sceneSettings.at(loaded));
    return *loaded;
}

// Covers only scenes from LoadScene of this library; one made in code has no settings here and
// throws.
const SceneSettings& ContentLibrary::SettingsOf(const Scene& scene) const {
    auto found = sceneSettings.find(&scene);
    if (found == sceneSettings.end())
        throw std::out_of_range("The scene '" + scene.Name() + "' was not loaded by this content library");
    return found->second;
}

// Gives the text that Resolve would read back to the same object: the path alone for an asset, a
// whole sprite or a template root, and "path:Type" for a component of the root. Objects further
// down a template have no such text, so the result for them is empty.
std::string ContentLibrary::AssetPathOf(const Object& object) const {
    for (const auto& [path, entry] : entries) {
        if (entry.Asset.get() == &object || entry.WholeSprite.get() == &object) return path;
        SceneObject* root = entry.Template.TryGet();
        if (!root) continue;
        if (root == &object) return path;
        if (&root->GetTransform() == &object) return path + ":Transform";
        // A root component is named by its type, so it must be the first of that type.
        for (const auto& component : root->Components()) {
            if (component->IsBeingDestroyed()) continue;
            const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*component));
            // Asks whether the target is of this component's type. The first component for which
            // that holds must be the target itself; otherwise the name would lead to a different
            // one. With two of one type on the root, the first is named and the second ends at the
            // break.
            if (!type || !type->IsInstance(object)) continue;
            if (component.get() == &object) return path + ":" + type->Name;
            break;
        }
    }
    return "";
}

// Finds the object that a reference text means, loading its file if needed.
// "templates/Door.json:Light" splits into the path and the type "Light". The extension of the path
// picks the loader, and the slot decides whether the result fits.
Object& ContentLibrary::Resolve(std::string_view reference, const ReferenceSlot& slot, const ContentLocation& where) {
    return *Transaction([&]() -> Object* {
        const std::size_t colon = reference.find(':');
        const std::string_view path = reference.substr(0, colon);
        const std::string_view type =
            colon == std::string_view::npos ? std::string_view() : reference.substr(colon + 1);
        if (!AssetPath::NamesFile(path))
            throw ContentError(where,
                               "\"" + std::string(reference) + "\" is not an asset path; only files can be named here");
        const std::string wanted = TypeDisplayName(slot.TargetType());
        if (EndsWith(path, ".png")) {
            if (!type.empty()) throw ContentError(where, "a texture has no components");
            Entry& entry = LoadPng(path, where);
            // The texture is offered first, so a slot that would take either gets the texture, and
            // the sprite is made only when the texture is refused.
            if (slot.Accepts(*entry.Asset)) return entry.Asset.get();
            Sprite& sprite = WholeSprite(entry, path);
            if (slot.Accepts(sprite)) return &sprite;
            throw ContentError(where, "\"" + std::string(path) + "\" is a texture, not a " + wanted);
        }
        if (EndsWith(path, ".wav")) {
            if (!type.empty()) throw ContentError(where, "a sound has no components");
            Entry& entry = LoadWav(path, where);
            if (slot.Accepts(*entry.Asset)) return entry.Asset.get();
            throw ContentError(where, "\"" + std::string(path) + "\" is a sound, not a " + wanted);
        }
        if (EndsWith(path, ".glb")) {
            if (!type.empty()) throw ContentError(where, "a model has no components");
            Entry& entry = LoadGlb(path, where);
            if (slot.Accepts(*entry.Asset)) return entry.Asset.get();
            throw ContentError(where, "\"" + std::string(path) + "\" is a model, not a " + wanted);
        }
        // A file that is still loading is accepted here, which is what lets two files refer to
        // each other.
        Entry& entry = LoadJson(path, where, false);
        if (SceneObject* root = entry.Template.TryGet())
            return &ReferenceTarget::Choose(*root, type, slot, reference, where);
        if (!type.empty()) throw ContentError(where, "a data asset has no components");
        if (!slot.Accepts(*entry.Asset))
            throw ContentError(where, "\"" + std::string(path) + "\" is a " + TypeDisplayName(typeid(*entry.Asset)) +
                                          ", not a " + wanted);
        return entry.Asset.get();
    });
}

// The opposite of Resolve, for writing references as text. It throws where AssetPathOf gives an
// empty text, since an empty reference could not be read back.
std::string ContentLibrary::Name(const Object& target, const ContentLocation& where) {
    std::string path = AssetPathOf(target);
    if (path.empty())
        throw ContentError(where,
                           "\"" + target.Describe() + "\" was not loaded from a content file, so no text names it");
    return path;
}

}  // namespace Engine
