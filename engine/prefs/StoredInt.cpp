/*
 * Lets an int preference out only after its kind and range are checked; a value that fails costs
 * one error, as the next load finds no key.
 */
#include "engine/prefs/StoredInt.h"

#include "engine/prefs/DamagedPref.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"

namespace Engine {

StoredInt::Reading StoredInt::Parse(const PrefValue& stored, int min, int max) {
    const int* number = std::get_if<int>(&stored);
    if (!number) return {std::nullopt, std::string("not an int (it holds ") + DamagedPref::KindName(stored) + ")"};
    // Both ends are allowed: with 0 to 10, 10 passes and 11 is refused.
    if (*number < min || *number > max)
        return {std::nullopt, "out of range (" + std::to_string(*number) + "; expected " + std::to_string(min) +
                                  " to " + std::to_string(max) + ")"};
    return {*number, {}};
}

int StoredInt::Load(std::string_view key, int min, int max, int missing, std::string_view missingText,
                    const Object* context) {
    std::optional<PrefValue> stored = Prefs::Backend().Get(key);
    if (!stored) return missing;
    Reading reading = Parse(*stored, min, max);
    if (reading.value) return *reading.value;
    // Groups the kept copy and the deletion into one commit, so a crash cannot leave just one of
    // them.
    PrefsTransaction save("damaged value kept aside");
    DamagedPref::Keep(key, reading.problem, missingText, context);
    Prefs::DeleteKey(key);
    return missing;
}

}  // namespace Engine
