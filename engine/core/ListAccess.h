#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class FieldVisitor;

// A list field seen without its element type. Elements are visited as fields
// without a name.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;
};

template <class X>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<X>& target) : list(target) {}
    std::size_t Size() const override { return list.size(); }
    void Resize(std::size_t size) override { list.resize(size); }
    void VisitElement(std::size_t index, FieldVisitor& visitor) override;

private:
    std::vector<X>& list;
};

}  // namespace Engine
