#pragma once

namespace ka {

// In a browser page the player's files live in memory and reach the browser's own storage
// (IndexedDB) only when synced, after each save; the page's script starts the sync and runs one
// at a time. On a desktop a written file is already stored, and this does nothing.
void SyncPersistentFiles();

}  // namespace ka
