/*
 * Tests how Resources finds and loads file assets through a loader registered for an extension.
 * Each test writes small files under the fixture's content root, asks for them by relative path,
 * and checks either the object it gets or the exact text of the error logged. The loader is
 * registered in the fixture's constructor, so it is in place before a test body runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ContentFixture.h"
#include "engine/assets/Resources.h"

using namespace Engine;

namespace {

// A file asset made by a loader: the text of a ".note" file.
class Note : public Object {
public:
    std::string Text;
};

// The text "broken" plays the part of a file the loader cannot read. The exception's message is
// what the test later expects at the end of the logged error, after the file's path.
std::unique_ptr<Object> LoadNote(const std::filesystem::path& file, const std::string&) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str() == "broken") throw std::runtime_error("the note is torn");
    auto note = std::make_unique<Note>();
    note->Text = text.str();
    return note;
}

class LoaderTest : public AssetTesting::ContentFixture {
protected:
    LoaderTest() { Resources::RegisterLoader(".note", LoadNote); }
    // Captures from before the test body starts, so the counts cover everything a test logs.
    LogCapture log;
};

TEST_F(LoaderTest, FilesLoadRelativeToTheRootOrToResources) {
    WriteFile("art/notes/First.note", "one");
    WriteFile("Resources/Second.NOTE", "two");
    Ref<Note> first = Resources::Load<Note>("art/notes/First.note");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Text, "one");
    EXPECT_EQ(first->GetName(), "First");
    // A second load of the same path gives the same asset, not a new Note.
    EXPECT_EQ(Resources::Load<Note>("art/notes/First.note"), first);
    // The path leaves out "Resources/", and its extension differs in case from the registered
    // ".note".
    Ref<Note> second = Resources::Load<Note>("Second.NOTE");
    ASSERT_TRUE(second) << "extensions match whatever their case";
    EXPECT_EQ(second->Text, "two");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(LoaderTest, MissingAndUnreadableFilesAreLoggedWithTheirPaths) {
    EXPECT_FALSE(Resources::Load<Note>("art/Gone.note"));
    // The whole message is compared, so it must name both places searched, the root first and then
    // Resources.
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset 'art/Gone.note' not found: there is no file '" +
                                             (root / "art/Gone.note").string() + "' nor '" +
                                             (root / "Resources/art/Gone.note").string() + "'."),
              1);

    WriteFile("art/Torn.note", "broken");
    EXPECT_FALSE(Resources::Load<Note>("art/Torn.note"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset file '" + (root / "art/Torn.note").string() +
                                             "' could not be loaded: the note is torn"),
              1);

    // With no loader for the extension the error is worded differently: it names the extension and
    // a single path.
    EXPECT_FALSE(Resources::Load<Note>("art/Picture.bmp"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset 'art/Picture.bmp' not found: no loader is registered for '.bmp' "
                                         "files and there is no file '" +
                                             FileOf("art/Picture.bmp") + "'."),
              1);
}

}  // namespace
