#pragma once
// LastingStorage: makes the files written so far outlast the page. On the desktop a closed file is on the
// disk already and this does nothing. In a browser the data folder is a copy in memory of what the page's
// storage (IndexedDB) holds: each finished save (a committed store, a renamed state file) asks for the copy
// to be written back, which happens in the background; asks that come while one is running are joined into
// one more after it.
namespace Engine::LastingStorage {

void Flush();

}  // namespace Engine::LastingStorage
