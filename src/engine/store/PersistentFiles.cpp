/*
 * In Emscripten builds, calls the page's syncPersistentFiles if Module has one; elsewhere does
 * nothing.
 */
#include "engine/store/PersistentFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ka {

void SyncPersistentFiles() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.syncPersistentFiles) Module.syncPersistentFiles(); });
#endif
}

}  // namespace ka
