#pragma once

#include <string_view>

namespace Engine {

// Told by the content watcher that a content file changed on disk: "this asset path changed,
// reload it". Returns true when the file is one it keeps (and it reloaded it), false to let the
// next handler look. Throws (a ContentError naming the file) when the new version does not load;
// it then keeps the previous version.
class IContentReloadHandler {
public:
    virtual ~IContentReloadHandler() = default;
    virtual bool Reload(std::string_view path) = 0;
};

}  // namespace Engine
