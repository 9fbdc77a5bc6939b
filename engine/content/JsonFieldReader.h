#pragma once

#include "engine/content/ContentLocation.h"
#include "engine/core/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>

namespace Engine {

class ProjectSettings;
class ReferenceResolver;

// Sets reflected fields from the keys of one JSON object (formats in
// content/README.md). Keys that are absent leave the field as it is; a key no field
// reads, a value of the wrong kind, an unknown enum or layer name, a reference that
// does not resolve or a method the target lacks throws ContentError at `where`.
// Field paths in messages are spelled out only when a message is made.
//
//   JsonFieldReader::Read(skin, text, ContentLocation::InFile("stored skin"), world.Project(), &library);
class JsonFieldReader final : public FieldVisitor {
public:
    // Reads from an object of a document already parsed (JsonSyntax::Parse), which
    // must outlive the reader. Without a resolver, only null references can be read.
    JsonFieldReader(const nlohmann::json& object, ContentLocation where, const ProjectSettings& project,
                    ReferenceResolver* references = nullptr);
    // Parses the text first, for callers that hold text rather than a document.
    JsonFieldReader(std::string_view text, ContentLocation where, const ProjectSettings& project,
                    ReferenceResolver* references = nullptr);
    ~JsonFieldReader() override;

    // Reflects `target` through a reader of the text, then refuses keys that no field read.
    template <class T>
    static void Read(T& target, std::string_view text, ContentLocation where, const ProjectSettings& project,
                     ReferenceResolver* references = nullptr) {
        JsonFieldReader reader(text, std::move(where), project, references);
        target.Reflect(reader);
        reader.Finish();
    }

    // A key of the object that the caller reads itself, so Finish does not refuse it.
    void Skip(std::string_view key);
    // Throws for the first key of the text that no visited field read.
    void Finish();

    void Field(const char* name, bool& value) override;
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vector2& value) override;
    void Field(const char* name, Vector3& value) override;
    void Field(const char* name, Vector4& value) override;
    void Field(const char* name, Quaternion& value) override;
    void Field(const char* name, Color& value) override;
    void Field(const char* name, Color32& value) override;
    void Field(const char* name, Bounds& value) override;
    void Field(const char* name, Rect& value) override;
    void EnumField(const char* name, int& value, std::initializer_list<EnumEntry> names) override;
    void LayerMaskField(const char* name, std::int32_t& mask) override;
    void LayerField(const char* name, int& layer) override;
    void Reference(const char* name, ReferenceSlot& slot) override;
    void List(const char* name, ListAccess& list) override;
    void Record(const char* name, RecordAccess& record) override;
    void Bindable(const char* name, BindableEventBase& event) override;
    using FieldVisitor::Field;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Engine
