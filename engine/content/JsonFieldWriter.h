#pragma once

#include "engine/content/ContentLocation.h"
#include "engine/core/FieldVisitor.h"

#include <memory>
#include <string>

namespace Engine {

class ProjectSettings;
class ReferenceNamer;

// Writes reflected fields as the keys of one JSON object, in the formats that
// JsonFieldReader reads back to the same values (floats bit for bit).
//
//   std::string text = JsonFieldWriter::Write(skin, world.Project());
class JsonFieldWriter final : public FieldVisitor {
public:
    // Without a namer, only unset references can be written.
    explicit JsonFieldWriter(const ProjectSettings& project, ReferenceNamer* namer = nullptr,
                             ContentLocation where = {});
    ~JsonFieldWriter() override;

    // `indent` < 0 writes one line.
    template <class T>
    static std::string Write(T& source, const ProjectSettings& project, ReferenceNamer* namer = nullptr,
                             int indent = -1) {
        JsonFieldWriter writer(project, namer);
        source.Reflect(writer);
        return writer.Text(indent);
    }

    std::string Text(int indent = -1) const;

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
