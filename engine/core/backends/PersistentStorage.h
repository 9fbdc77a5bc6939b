#pragma once

namespace Engine {

// Hands files just written to the storage that keeps them past this run where that is not the
// file system itself: in the browser the files live in memory and the page copies its data
// folder to IndexedDB (Module.flushStorage). Elsewhere a written file is kept already and
// this does nothing.
void FlushPersistentStorage();

}  // namespace Engine
