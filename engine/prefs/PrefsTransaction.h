#pragma once
// PrefsTransaction: one logical save of several stored preferences, made durable together or not at all.
//
//   {
//       Engine::PrefsTransaction save("level completion");
//       Engine::Prefs::SetInt("zadnjo_nivo", 4);
//       Engine::Prefs::SetInt("zadnjo_nivo_za_pokazuenje", 6);
//   }  // both reach the file here, in one flush
//
// The scope's end commits. Left by an exception, it rolls every write of the save back (in memory as
// well), so a half-done save never reaches the file. Scopes nest: an inner one joins the outer save.
// The backend installed when the scope begins must stay installed until it ends. Main thread only.
#include <string_view>

namespace Engine {

class PrefsBackend;

class PrefsTransaction {
public:
    explicit PrefsTransaction(std::string_view name);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

private:
    PrefsBackend& backend;
    int exceptionsAtStart;
};

}  // namespace Engine
