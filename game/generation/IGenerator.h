#pragma once

namespace Varidezeroz::Core {

// Something that generates on request, without input (the object modifiers).
class IGenerator {
public:
    virtual ~IGenerator() = default;
    virtual void Generate() = 0;
};

}  // namespace Varidezeroz::Core
