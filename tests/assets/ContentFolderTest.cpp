/*
 * Checks where the content folder is looked for and which candidate wins. Candidates only builds
 * paths, while Find looks on disk and accepts a folder only if it has a Resources folder inside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/ContentFolder.h"
#include "tests/support/TempContent.h"

namespace {

namespace fs = std::filesystem;
using Engine::ContentFolder;

TEST(ContentFolderTest, TheEnvironmentNamesTheOnlyFolderElseItIsFoundBesideTheExecutable) {
    EXPECT_EQ(ContentFolder::Candidates(std::string("/games/content"), "/opt/gleam/bin/gleam"),
              (std::vector<fs::path>{"/games/content"}));
    const std::vector<fs::path> beside{"/opt/gleam/share/gleam/content", "/opt/gleam/bin/content"};
    EXPECT_EQ(ContentFolder::Candidates(std::nullopt, "/opt/gleam/bin/gleam"), beside);
    EXPECT_EQ(ContentFolder::Candidates(std::string(), "/opt/gleam/bin/gleam"), beside) << "an empty value is unset";
    // With no executable path to start from, what remains is a folder relative to the working
    // directory.
    EXPECT_EQ(ContentFolder::Candidates(std::nullopt, ""), (std::vector<fs::path>{"content"}));
}

TEST(ContentFolderTest, TheInstalledFolderComesFirstAndAFolderNeedsItsResources) {
    TempContent prefix;  // stands for an install prefix; its own Resources folder is not looked at
    // Nothing is created at this path; only its position matters to the search.
    const fs::path executable = prefix.Root() / "bin" / "gleam";
    EXPECT_EQ(ContentFolder::Find(std::nullopt, executable), std::nullopt);

    fs::create_directories(prefix.Root() / "bin" / "content" / "Resources");
    EXPECT_EQ(ContentFolder::Find(std::nullopt, executable), prefix.Root() / "bin" / "content");

    // Created second but found first, so the order of the candidates decides and not what was
    // there before.
    fs::create_directories(prefix.Root() / "share" / "gleam" / "content" / "Resources");
    EXPECT_EQ(ContentFolder::Find(std::nullopt, executable),
              (prefix.Root() / "share" / "gleam" / "content").lexically_normal());

    // A GLEAM_CONTENT_DIR without content does not quietly fall back to the installed one.
    EXPECT_EQ(ContentFolder::Find((prefix.Root() / "nothing").string(), executable), std::nullopt);
    // Named explicitly, the prefix itself is accepted through its own Resources folder, ahead of
    // both folders created above.
    EXPECT_EQ(ContentFolder::Find(prefix.Root().string(), executable), prefix.Root());
}

TEST(ContentFolderTest, TheRunningExecutableIsKnown) {
    const fs::path self = ContentFolder::Executable();
    EXPECT_TRUE(self.is_absolute()) << self;
    // This is the name of the test program, so renaming that program means changing it here.
    EXPECT_EQ(self.filename(), "assets_tests");
}

}  // namespace
