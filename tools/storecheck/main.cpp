// storecheck: opens the stored preferences of a data folder as the game does and prints what they hold.
//
//   storecheck DATA_DIR   one line per key, sorted: "key=value" (ints and floats in decimal, strings as
//                         they are); exits 1 when opening the store logged an error (damaged, unreadable),
//                         0 otherwise
//
// For crash tests and the soak: a store that opens without a word and holds values that agree is what a
// kill must leave behind.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsBackend.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: storecheck DATA_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    Engine::LogCapture log;
    Engine::SqlitePrefsBackend store(folder);
    for (const std::string& key : store.Keys()) {
        std::optional<Engine::PrefValue> value = store.Get(key);
        std::cout << key << "=";
        if (const int* number = std::get_if<int>(&*value))
            std::cout << *number;
        else if (const float* real = std::get_if<float>(&*value))
            std::cout << *real;
        else
            std::cout << std::get<std::string>(*value);
        std::cout << "\n";
    }
    const int errors = log.CountLevel(Engine::LogLevel::Error);
    if (errors > 0) std::cerr << "storecheck: " << errors << " error(s) opening " << store.File() << "\n";
    return errors > 0 ? 1 : 0;
}
