/*
 * Turns the notes the engine's asset database gathered while loading into ContentFaults, in the
 * order of the notes. Each note's pointer is first rewritten in the style of the other faults'
 * places; file and place together then form the key that drops repeats. The notes come from the
 * running application, so whatever is loaded after the call is not covered.
 */
#include "tools/levelcheck/ContentNotesCheck.h"

#include <cctype>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"

namespace {

// "/GirlTextures/Lipstick" -> "GirlTextures.Lipstick", "/Days/0/Levels" -> "Days[0].Levels": the way the
// other faults name a place in a file.
std::string PlaceName(const std::string& pointer) {
    std::string name;
    std::size_t at = 0;
    while (at < pointer.size() && pointer[at] == '/') {
        const std::size_t end = pointer.find('/', at + 1);
        std::string token = pointer.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        // In a JSON Pointer, ~1 stands for a slash and ~0 for a tilde. Stepping past each
        // replacement keeps it from being decoded twice: "~01" becomes "~1", not "/".
        for (std::size_t i = 0; (i = token.find('~', i)) != std::string::npos; ++i)
            token.replace(i, 2, i + 1 < token.size() && token[i + 1] == '1' ? "/" : "~");
        // Digits alone are taken for an array index, so an object key "12" would print as [12]
        // too.
        const bool index = !token.empty() && token.find_first_not_of("0123456789") == std::string::npos;
        name += index ? "[" + token + "]" : (name.empty() ? "" : ".") + token;
        if (end == std::string::npos) break;
        at = end;
    }
    return name;
}

}  // namespace

std::vector<ContentFault> CheckContentNotes(const std::vector<ContentFault>& known) {
    std::vector<ContentFault> faults;
    std::set<std::pair<std::string, std::string>> seen;
    for (const ContentFault& fault : known) seen.insert({fault.file, fault.where});
    const auto& notes = Engine::Application::Current().GetService<Engine::AssetDatabase>().ContentNotes();
    for (const Engine::ContentNote& note : notes) {
        const std::string where = PlaceName(note.pointer);
        // The insert fails for a place in `known` and for one already reported here, so the first
        // note on a place wins, whatever its kind.
        if (!seen.insert({note.file, where}).second) continue;
        if (note.kind == Engine::ContentNote::Kind::UnreadKey)
            faults.push_back({note.file, where, "nothing reads this key (is it misspelt?); the game ignores it"});
        else
            faults.push_back({note.file, where, "\"" + note.path + "\" names no asset that loads"});
    }
    return faults;
}
