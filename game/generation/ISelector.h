#pragma once

namespace Varidezeroz::Core {

// The choice logic behind a provider, with whatever memory the choice needs.
// TProvider is an IProvider<TProviderData>.
template <class TProvider, class TProviderData, class TData>
class ISelector {
public:
    virtual ~ISelector() = default;
    virtual TData Select() = 0;
    virtual void Reset() = 0;
    virtual void Initialize(TProvider& provider) = 0;
};

}  // namespace Varidezeroz::Core
