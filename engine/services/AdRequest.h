#pragma once

namespace Engine {

// What an interstitial load asks the ads service for. Our service serves every
// request alike, so the default request carries no targeting or extras.
struct AdRequest {};

}  // namespace Engine
