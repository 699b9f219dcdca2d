#pragma once
// Prefs: the stored preferences the game reads and writes, by key, as ints, floats and strings.
//
// Every call goes to the installed backend. The app installs a SqlitePrefsBackend at start; tests install a
// MemoryPrefsBackend or a SQLite one in a temporary folder. Until something is installed, an empty memory
// backend answers, so calls made before start-up never crash (they are simply not stored).
//
// Kinds: a key holds one value of one kind. A getter of another kind than the stored one returns its
// default, without logging: a missing key and a key of another kind read the same. A setter of another
// kind replaces the stored value and its kind.
//
// Durability: with the SQLite backend every Set and Delete is committed before it returns, except inside a
// PrefsTransaction (PrefsTransaction.h), whose writes are committed together when it ends; Save() has
// nothing left to do. A write that cannot be stored is logged and the value is kept for the run.
//
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsBackend.h"

namespace Engine {

class Prefs {
public:
    Prefs() = delete;

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are already durable when they return; kept so callers can say where they expect a flush.
    static void Save();

    // Installs a backend and returns the one it replaces (which the caller may keep or drop).
    // Passing null installs a new, empty memory backend.
    static std::unique_ptr<PrefsBackend> Use(std::unique_ptr<PrefsBackend> backend);
    // The backend in use now.
    static PrefsBackend& Backend();
};

}  // namespace Engine
