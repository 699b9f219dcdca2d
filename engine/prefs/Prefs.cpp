/*
 * Forwards static calls to one process-wide backend and turns its variant values into plain types.
 * The backend pointer is never null: it starts as a memory backend, and Use replaces null with a
 * new one, so the other calls dereference it unchecked.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPrefsBackend.h"

namespace Engine {
namespace {

// The one piece of process-wide state: the backend the game's calls go to.
std::unique_ptr<PrefsBackend>& Current() {
    // Built on first use, so calls made during static initialization also find a backend.
    static std::unique_ptr<PrefsBackend> current = std::make_unique<MemoryPrefsBackend>();
    return current;
}

template <typename T>
T GetAs(std::string_view key, T defaultValue) {
    std::optional<PrefValue> value = Current()->Get(key);
    if (!value) return defaultValue;
    // The kind must match exactly, with no conversion: a stored int 3 read as a float gives the
    // default.
    if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
    return defaultValue;
}

}  // namespace

bool Prefs::HasKey(std::string_view key) { return Current()->HasKey(key); }

int Prefs::GetInt(std::string_view key, int defaultValue) { return GetAs<int>(key, defaultValue); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return GetAs<float>(key, defaultValue); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetAs<std::string>(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) { Current()->Set(key, PrefValue(value)); }

void Prefs::SetFloat(std::string_view key, float value) { Current()->Set(key, PrefValue(value)); }

void Prefs::SetString(std::string_view key, std::string_view value) {
    Current()->Set(key, PrefValue(std::string(value)));
}

void Prefs::DeleteKey(std::string_view key) { Current()->DeleteKey(key); }

void Prefs::DeleteAll() { Current()->DeleteAll(); }

void Prefs::Save() {}

std::unique_ptr<PrefsBackend> Prefs::Use(std::unique_ptr<PrefsBackend> backend) {
    if (!backend) backend = std::make_unique<MemoryPrefsBackend>();
    // After the swap the parameter holds the previous backend, which is handed to the caller.
    Current().swap(backend);
    return backend;
}

// The reference stays valid only while that backend lives; after Use, its lifetime is up to
// whoever took the returned pointer.
PrefsBackend& Prefs::Backend() { return *Current(); }

}  // namespace Engine
