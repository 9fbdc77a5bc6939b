#pragma once

namespace Varidezeroz::Core {

// A timer that says whether its time has passed since it was last reset.
class ICooldown {
public:
    virtual ~ICooldown() = default;

    virtual bool _Finished() const = 0;
    virtual void Reset() = 0;
};

}  // namespace Varidezeroz::Core
