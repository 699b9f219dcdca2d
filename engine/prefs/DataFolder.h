#pragma once
// DataFolder: the folder where the game keeps what it writes (stored preferences, the analytics log,
// scheduled notifications).
//
// Resolution order: the app's --data-dir value when given; else $XDG_DATA_HOME/gleam when that variable is
// set to an absolute path (a relative one is ignored, as the XDG base-directory rules say); else
// $HOME/.local/share/gleam.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

// The data folder cannot be found or created; the message names the folder and the reason.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolder {
public:
    DataFolder() = delete;

    // Reads one environment variable; nothing when it is unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    static std::optional<std::string> ProcessEnvironment(const std::string& name);

    // Where the data folder is; creates nothing. An empty override means "none given". A relative override
    // is taken from the current folder. Throws DataFolderError when there is no override and neither
    // XDG_DATA_HOME nor HOME gives a usable folder.
    static std::filesystem::path Resolve(const std::filesystem::path& overrideFolder = {},
                                         const Environment& environment = ProcessEnvironment);

    // Resolve, then create the folder and its parents when missing. Throws DataFolderError naming the
    // folder when it cannot be created or is not a folder.
    static std::filesystem::path Create(const std::filesystem::path& overrideFolder = {},
                                        const Environment& environment = ProcessEnvironment);
};

}  // namespace Engine
