#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/ReferenceNamer.h"
#include "engine/content/ReferenceResolver.h"
#include "engine/core/DataAsset.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Ref.h"
#include "engine/render/SceneSettings.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class ProjectSettings;
class Scene;
class SceneObject;
class AudioClip;
class Model;
class Sprite;
class Texture2D;
class World;

// Loads the files of a content folder into one world (formats in content/README.md).
// Each file is loaded once: templates become template trees of the world, data
// assets, textures and sprites are owned by the library. Files that others name are
// loaded on demand. A load that fails throws ContentError and leaves nothing behind:
// no half-built scene, no template or asset it loaded on the way.
//
// Keep the library beside its world for as long as the world uses its content;
// templates belong to the world, assets die with the library.
//
//   Engine::ContentLibrary content(world, ARCHERY_CONTENT_DIR);
//   content.LoadProject();
//   content.LoadScene("scenes/archery.json");
class ContentLibrary final : public ReferenceResolver, public ReferenceNamer {
public:
    ContentLibrary(World& world, std::filesystem::path folder);
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Levels of an object tree, counting the levels inside instances of templates.
    static constexpr int MAX_OBJECT_DEPTH = 64;
    // Files that load inside the load of another (instances, and files that fields name).
    static constexpr int MAX_NESTED_LOADS = 32;

    World& GetWorld() const { return world; }
    // The first library made for the world that still exists; null when there is none.
    static ContentLibrary* Of(const World& world);
    const std::filesystem::path& Folder() const { return folder; }
    // How messages name a file: the content folder's name, then the asset path; a folder right
    // below the file system's root is named with its slash ("/tmp/project.json").
    std::string DisplayName(std::string_view path) const;

    // Reads the project settings and gives them to the world. Load them before
    // content that names layers or tags.
    const ProjectSettings& LoadProject(std::string_view path = "project.json");

    Ref<SceneObject> LoadTemplate(std::string_view path);
    // Reads a loaded template's file again and gives its root the new tree (World::ReplaceTemplate),
    // so whatever holds the root sees the new version. True when the file is a loaded template;
    // false, reading nothing, for a file the library has not loaded as one. A file that no
    // longer loads throws ContentError and leaves the previous version as it was; so does a
    // template whose children or components other content or a loaded scene refers to (the
    // player's arrow template, named by its component), since the reload would free them.
    bool ReloadTemplate(std::string_view path);
    // The order in which to reload changed files as one change: the loaded templates among them,
    // with every loaded template that instances one of them (its copies of the old version would
    // otherwise stay), each after the templates it instances, so that it copies their new
    // versions. Files that are no loaded template are left out.
    std::vector<std::string> TemplateReloadOrder(const std::vector<std::string>& changed) const;
    // Reads a loaded data asset's file again into the same asset, so whatever holds it sees the
    // new values; fields the new file leaves out keep the values they had. True when the file is
    // a loaded data asset; false, reading nothing, otherwise. The new version is read into a
    // scratch asset first: a file that no longer loads (or holds another type now) throws
    // ContentError and leaves the asset as it was.
    bool ReloadAsset(std::string_view path);
    Ref<DataAsset> LoadAsset(std::string_view path);
    template <class T>
    Ref<T> LoadAsset(std::string_view path) {
        Ref<DataAsset> asset = LoadAsset(path);
        Ref<T> typed = asset.As<T>();
        if (!typed)
            throw ContentError(
                ContentLocation::InFile(DisplayName(path)),
                "the asset is a " + TypeDisplayName(typeid(*asset.Get())) + ", not a " + TypeDisplayName(typeid(T)));
        return typed;
    }
    Ref<Texture2D> LoadTexture(std::string_view path);
    // A WAV sound.
    Ref<AudioClip> LoadAudioClip(std::string_view path);
    // A sprite asset file, or the whole of a PNG texture.
    Ref<Sprite> LoadSprite(std::string_view path);
    // A glTF binary model (models/*.glb).
    Ref<Model> LoadModel(std::string_view path);

    // Adds a world scene named after the file, makes it active and creates its objects
    // in one load scope: every creation hook, then every enable hook, and first-frame
    // hooks on the next frame. Each call makes new objects; unload with World::UnloadScene.
    Scene& LoadScene(std::string_view path);
    // Fog and ambient light of a scene this library loaded.
    const SceneSettings& SettingsOf(const Scene& scene) const;

    // The reference text that names a loaded template root (or one of its components),
    // data asset, texture or whole-texture sprite; "" for anything else.
    std::string AssetPathOf(const Object& object) const;

    // Reads asset paths ("assets/Skins.json", "textures/Heart.png", "templates/Arrow.json:Arrow"),
    // for texts that stand outside any file, such as stored skins.
    Object& Resolve(std::string_view reference, const ReferenceSlot& slot, const ContentLocation& where) override;
    std::string Name(const Object& target, const ContentLocation& where) override;

private:
    friend class ContentFile;

    struct Entry {
        Ref<SceneObject> Template;
        std::unique_ptr<Object> Asset;        // a data asset, a texture, a sound or a model
        std::unique_ptr<Sprite> WholeSprite;  // a texture's sprite, made when a field asks for one
        bool Loading = true;
        int Height = 0;                                // levels of a template's tree
        std::set<std::string, std::less<>> Instanced;  // the templates a template's tree copies
    };

    // Runs a top-level load; on failure removes every file it loaded.
    template <class F>
    auto Transaction(F&& load);
    void RollBack();
    // The entry of a JSON file, loading it if needed. An instance needs the template
    // complete, so meeting it while it loads is a cycle.
    Entry& LoadJson(std::string_view path, const ContentLocation& where, bool needComplete);
    // A file that a decoder turns into an asset: checked, read within `maxBytes` and decoded by
    // `decode(bytes, name)`, which throws std::runtime_error stating the problem.
    template <class Decode>
    Entry& LoadDecoded(std::string_view path, const ContentLocation& where, std::string_view extension,
                       const char* kind, std::size_t maxBytes, Decode&& decode);
    Entry& LoadPng(std::string_view path, const ContentLocation& where);
    Entry& LoadWav(std::string_view path, const ContentLocation& where);
    Entry& LoadGlb(std::string_view path, const ContentLocation& where);
    // The bytes of a content file, read without blocking on anything but a regular file.
    std::string ReadFile(std::string_view path, const ContentLocation& where, std::size_t maxBytes) const;
    // The problem placed at `where`, saying which file it is about when `where` is another.
    ContentError CannotLoad(std::string_view path, const ContentLocation& where, const std::string& problem) const;
    Entry& Begin(std::string_view path);
    Sprite& WholeSprite(Entry& entry, std::string_view path);
    // The first reference from outside a template's tree (other files, loaded scenes) to an
    // object or component below its root, described; "" when nothing refers inside it.
    std::string HolderInside(SceneObject& root) const;

    World& world;
    std::filesystem::path folder;
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::string> loadingStack;  // files being loaded, outermost first
    std::vector<std::string> loadedInTransaction;
    int transactionDepth = 0;
    std::unordered_map<const Scene*, SceneSettings> sceneSettings;
};

}  // namespace Engine
