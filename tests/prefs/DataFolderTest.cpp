/*
 * Checks how DataFolder picks the folder for stored data and how it creates it. Resolve gets an
 * override and a function that looks up environment variables, so the tests feed it a map and
 * never touch the process's real environment. Create takes the same inputs but works on the disk,
 * hence the temporary folders. Both report failure by throwing DataFolderError, whose text is
 * checked for the part a player needs.
 */
#include "engine/prefs/DataFolder.h"

#include <gtest/gtest.h>

#include <map>

#include "TempFolder.h"

namespace {

using Engine::DataFolder;
using Engine::DataFolderError;

// The returned function owns its copy of the map, so it may outlive the argument. An absent name
// gives nullopt while a name mapped to "" gives an empty string, which keeps unset and empty
// apart.
DataFolder::Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

struct Resolution {
    const char* name;
    std::string overrideFolder;
    std::map<std::string, std::string> environment;
    std::string expected;
};

class DataFolderResolveTest : public ::testing::TestWithParam<Resolution> {};

// Test names stay short in listings.
void PrintTo(const Resolution& r, std::ostream* os) { *os << r.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolveTest,
    ::testing::Values(
        Resolution{
            "OverrideWins", "/srv/gleam-data", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/srv/gleam-data"},
        Resolution{"OverrideIsNormalised", "/srv/./a/../gleam/", {}, "/srv/gleam/"},
        Resolution{"XdgDataHome", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/gleam"},
        Resolution{"HomeWhenXdgUnset", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/gleam"},
        Resolution{"HomeWhenXdgEmpty", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/gleam"},
        Resolution{"RelativeXdgIsIgnored",
                   "",
                   {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
                   "/home/p/.local/share/gleam"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DataFolderResolveTest, FollowsTheOverrideThenXdgThenHome) {
    const Resolution& c = GetParam();
    // Paths compare element by element, so a trailing slash counts: "/srv/gleam/" is not equal to
    // "/srv/gleam".
    EXPECT_EQ(DataFolder::Resolve(c.overrideFolder, FakeEnvironment(c.environment)), std::filesystem::path(c.expected));
}

TEST(DataFolderResolve, ARelativeOverrideIsTakenFromTheCurrentFolder) {
    EXPECT_EQ(DataFolder::Resolve("saves", FakeEnvironment({})), std::filesystem::current_path() / "saves");
}

TEST(DataFolderResolve, WithoutAnyUsableVariableItSaysHowToFixIt) {
    // The second map has both variables present but unusable: HOME is empty and XDG_DATA_HOME is
    // relative.
    for (const auto& environment : {std::map<std::string, std::string>{},
                                    std::map<std::string, std::string>{{"HOME", ""}, {"XDG_DATA_HOME", "rel"}}}) {
        try {
            DataFolder::Resolve({}, FakeEnvironment(environment));
            ADD_FAILURE() << "expected DataFolderError";
        } catch (const DataFolderError& error) {
            EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos) << error.what();
        }
    }
}

TEST(DataFolderCreate, MakesTheFolderAndItsParents) {
    TempFolder temp;
    std::filesystem::path folder =
        DataFolder::Create({}, FakeEnvironment({{"XDG_DATA_HOME", (temp / "a/b").string()}}));
    EXPECT_EQ(folder, temp / "a/b/gleam");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The environment is empty here, so the result can only come from the override.
    EXPECT_EQ(DataFolder::Create(folder, FakeEnvironment({})), folder);  // an existing folder is fine
}

TEST(DataFolderCreate, AFileInTheWayIsAnErrorNamingIt) {
    TempFolder temp;
    WriteBytes(temp / "taken", "not a folder");
    // The second target has a file where a parent folder is needed. Its error must still name the
    // whole requested path, not just the parent.
    for (const std::filesystem::path& target : {temp / "taken", temp / "taken" / "below"}) {
        try {
            DataFolder::Create(target, FakeEnvironment({}));
            ADD_FAILURE() << "expected DataFolderError for " << target;
        } catch (const DataFolderError& error) {
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
