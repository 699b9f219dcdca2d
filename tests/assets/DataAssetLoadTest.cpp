/*
 * Checks how JSON files become typed data assets, and what is logged when they cannot. The classes
 * here cover the kinds of field a reader supports: scalars, enums, vectors, colours, lists, maps,
 * nested records and polymorphic elements. A test writes a file, loads it through Resources and
 * compares either the fields or the exact log text. A bad file gives a null result and an error,
 * while a key that nothing reads gives only a warning. Message wording, JSON pointers and line and
 * column numbers are part of what is tested, so changing them in the engine means changing them
 * here.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ContentFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Color.h"

using namespace Engine;

namespace {

// Written by name in JSON, because EnumNames is specialised for it below.
enum class Kind { Empty, Wax, Tweezers };
// Has no EnumNames, so JSON has to give its number: 1 is B, and the string "B" is an error.
enum class Plain { A, B };

}  // namespace

// A specialisation has to be declared in a namespace that encloses Engine, which is why the
// unnamed namespace is closed before it and opened again after it.
template <>
struct Engine::EnumNames<Kind> {
    // The position in this list is the enumerator's value, so Wax, which is 1, must come second.
    // Reordering the enum means reordering this list.
    static constexpr std::string_view names[] = {"Empty", "Wax", "Tweezers"};
};

namespace {

// A plain record, not an asset: it has no file of its own and is read in place from the object
// that contains it.
struct Slot {
    int Index = 0;
    std::string Label = "none";
    void Read(const JsonReader& json) {
        json.Get("Index", Index);
        json.Get("Label", Label);
    }
};

// Several defaults differ from zero, such as 7 for Count and 1.5 for Speed, so that a field left
// alone can be told from one that was cleared.
class Settings : public DataAsset {
public:
    bool Enabled = false;
    int Count = 7;
    float Speed = 1.5f;
    std::string Title = "untitled";
    Kind TileKind = Kind::Empty;
    Plain PlainKind = Plain::A;
    glm::vec2 Offset{0};
    glm::vec3 Position{0};
    glm::ivec2 Cells{0};
    Color Tint = Colors::White;
    Color Shade = Colors::Black;
    std::vector<int> Numbers;
    std::vector<bool> Flags;
    std::vector<Slot> Slots;
    std::map<std::string, float> Weights;
    // Read from a JSON object whose keys are the enum names, so an unknown key is an error at that
    // key.
    std::map<Kind, int> ByKind;
    // With integer keys the map is written as an array of objects that hold a "key" and a "value";
    // an entry without its key is an error.
    std::unordered_map<int, std::string> ById;
    Slot Nested;
    int NestedDepth = 0;
    void Read(const JsonReader& json) override {
        json.Get("Enabled", Enabled);
        json.Get("Count", Count);
        json.Get("Speed", Speed);
        json.Get("Title", Title);
        json.Get("TileKind", TileKind);
        json.Get("PlainKind", PlainKind);
        json.Get("Offset", Offset);
        json.Get("Position", Position);
        json.Get("Cells", Cells);
        json.Get("Tint", Tint);
        json.Get("Shade", Shade);
        json.Get("Numbers", Numbers);
        json.Get("Flags", Flags);
        json.GetList("Slots", Slots);
        json.Get("Weights", Weights);
        json.Get("ByKind", ByKind);
        json.Get("ById", ById);
        json.Get("Nested", Nested);
        // Child steps into an object without needing a record type for it. If Deep or Deeper is
        // absent, Get finds nothing and NestedDepth stays 0; if Deep is present but not an object,
        // the load fails.
        json.Child("Deep").Child("Deeper").Get("Depth", NestedDepth);
    }
};

// A subclass loadable wherever a Settings is asked for.
class SpecialSettings : public Settings {};

// A polymorphic family of value records.
class Step {
public:
    // The tests find out the concrete class with dynamic_cast, which needs a virtual member in the
    // base.
    virtual ~Step() = default;
    virtual void Read(const JsonReader& json) {}
};
class WaitStep : public Step {
public:
    float Seconds = 0;
    void Read(const JsonReader& json) override { json.Get("Seconds", Seconds); }
};
class SayStep : public Step {
public:
    std::string Text;
    void Read(const JsonReader& json) override { json.Get("Text", Text); }
};

class Script : public DataAsset {
public:
    // Each element is an object whose "type" names the registered class to create, and that class
    // then reads the rest of the object.
    std::vector<std::shared_ptr<Step>> Steps;
    std::shared_ptr<Step> Final;
    void Read(const JsonReader& json) override {
        json.GetPolymorphicList<Step>("Steps", Steps);
        // A single polymorphic value follows the same rule as a list element, and null is accepted
        // as no value.
        json.Get("Final", Final);
    }
};

// Shares only DataAsset with Settings, so asking for a Settings and finding this is a type
// mismatch.
class Other : public DataAsset {};

class DataAssetLoadTest : public AssetTesting::ContentFixture {
protected:
    // The second template argument is the base under which a name can be found. A fixture is built
    // anew for each test, so the same registrations are repeated within one run. Error texts list
    // the known Step names, so another one registered here would alter the expected messages.
    DataAssetLoadTest() {
        TypeRegistry::Register<SpecialSettings, Settings>("SpecialSettings");
        TypeRegistry::Register<WaitStep, Step>("WaitStep");
        TypeRegistry::Register<SayStep, Step>("SayStep");
    }
    LogCapture log;
};

// Where the file is silent the default stays: Position has no y and keeps 0, and the second Slot
// is an empty object. The whole number 2 is accepted for the float Speed, and the unread Unknown
// object does not count as an error.
TEST_F(DataAssetLoadTest, ReadsEveryKindOfFieldAndKeepsDefaultsOfMissingOnes) {
    WriteAsset("Settings", R"({
        "type": "Settings", "Unknown": {"ignored": true},
        "Enabled": true, "Count": -3, "Speed": 2, "Title": "Day one",
        "TileKind": "Tweezers", "PlainKind": 1,
        "Offset": [1.5, -2], "Position": {"x": 1, "z": 3}, "Tint": "#FF800040", "Shade": [0.5, 0.25, 0],
        "Numbers": [1, 2, 3], "Flags": [true, false], "Slots": [{"Index": 4, "Label": "a"}, {}],
        "Weights": {"wax": 0.25}, "ByKind": {"Wax": 2, "Tweezers": 5},
        "ById": [{"key": 7, "value": "seven"}, {"key": 9, "value": "nine"}],
        "Nested": {"Index": 2}, "Deep": {"Deeper": {"Depth": 3}}
    })");
    Ref<Settings> s = Resources::Load<Settings>("Settings");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Enabled);
    EXPECT_EQ(s->Count, -3);
    EXPECT_FLOAT_EQ(s->Speed, 2.0f);
    EXPECT_EQ(s->Title, "Day one");
    EXPECT_EQ(s->TileKind, Kind::Tweezers);
    EXPECT_EQ(s->PlainKind, Plain::B);
    EXPECT_EQ(s->Offset, glm::vec2(1.5f, -2.0f));
    EXPECT_EQ(s->Position, glm::vec3(1, 0, 3));
    EXPECT_NEAR(s->Tint.r, 1.0f, 1e-6);
    // The colour string FF800040 holds two hex digits per channel: FF is 255 for red, 80 is 128
    // for green, 00 is blue and 40 is 64 for alpha.
    EXPECT_NEAR(s->Tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(s->Tint.a, 64 / 255.0f, 1e-6);
    EXPECT_EQ(s->Shade, Color(0.5f, 0.25f, 0.0f, 1.0f)) << "three components are an opaque colour";
    EXPECT_EQ(s->Numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->Flags, (std::vector<bool>{true, false}));
    ASSERT_EQ(s->Slots.size(), 2u);
    EXPECT_EQ(s->Slots[0].Index, 4);
    EXPECT_EQ(s->Slots[1].Label, "none") << "an empty record keeps its defaults";
    EXPECT_FLOAT_EQ(s->Weights.at("wax"), 0.25f);
    EXPECT_EQ(s->ByKind, (std::map<Kind, int>{{Kind::Wax, 2}, {Kind::Tweezers, 5}}));
    EXPECT_EQ(s->ById.at(9), "nine");
    EXPECT_EQ(s->Nested.Index, 2);
    EXPECT_EQ(s->Nested.Label, "none");
    EXPECT_EQ(s->NestedDepth, 3);
    EXPECT_EQ(s->GetName(), "Settings");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    // A file with nothing but its type is valid and yields the defaults throughout.
    WriteAsset("Bare", R"({"type": "Settings"})");
    Ref<Settings> bare = Resources::Load<Settings>("Bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Count, 7);
    EXPECT_EQ(bare->Tint, Colors::White);
    EXPECT_EQ(bare->NestedDepth, 0) << "a missing child object reads as empty";
}

TEST_F(DataAssetLoadTest, KeysNothingReadsAreWarnedAboutWithTheFileAndTheirPlace) {
    // A misspelt key would otherwise leave its field's default in place without a word.
    WriteAsset("Settings", R"({"type": "Settings", "Speeed": 0.45, "Count": 2, "Unknown": {"ignored": true},
        "Slots": [{"Index": 1, "Lable": "a"}], "Position": {"x": 1, "w": 2}, "Weights": {"wax": 0.25},
        "Deep": {"Deeper": {"Depth": 3, "Dpth": 4}}})");
    WriteAsset("Script", R"({"type": "Script", "Steps": [{"type": "WaitStep", "Second": 1}], "Final": null})");
    ASSERT_TRUE(Resources::Load<Settings>("Settings"));
    ASSERT_TRUE(Resources::Load<Script>("Script"));

    const std::string settings = FileOf("Settings"), script = FileOf("Script");
    // Within a file the notes come in alphabetical order of their pointers, and the files come in
    // the order they were loaded: Settings stands before Script although it sorts after it. An
    // unread object such as Unknown is noted once, not again for the keys inside it.
    std::vector<std::pair<std::string, std::string>> notes;
    for (const ContentNote& note : app.GetService<AssetDatabase>().ContentNotes()) {
        EXPECT_EQ(note.kind, ContentNote::Kind::UnreadKey);
        notes.emplace_back(note.file, note.pointer);
    }
    EXPECT_EQ(notes, (std::vector<std::pair<std::string, std::string>>{{settings, "/Deep/Deeper/Dpth"},
                                                                        {settings, "/Position/w"},
                                                                        {settings, "/Slots/0/Lable"},
                                                                        {settings, "/Speeed"},
                                                                        {settings, "/Unknown"},
                                                                        {script, "/Steps/0/Second"}}))
        << "map keys, polymorphic \"type\"s and the asset's own \"type\" are read";
    EXPECT_EQ(log.Count(LogLevel::Warning, "Asset file '" + settings +
                                               "' has the key \"/Speeed\", which nothing reads: it is ignored (is it "
                                               "misspelt?)."),
              1);
    // One warning per note: five from Settings and one from Script.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 6);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(DataAssetLoadTest, PolymorphicElementsAreBuiltByTheirTypeName) {
    WriteAsset("Script", R"({"type": "Script",
        "Steps": [{"type": "WaitStep", "Seconds": 0.5}, {"type": "SayStep", "Text": "hi"}, {"type": "WaitStep"}],
        "Final": {"type": "SayStep", "Text": "bye"}})");
    Ref<Script> script = Resources::Load<Script>("Script");
    ASSERT_TRUE(script);
    ASSERT_EQ(script->Steps.size(), 3u);
    auto* wait = dynamic_cast<WaitStep*>(script->Steps[0].get());
    auto* say = dynamic_cast<SayStep*>(script->Steps[1].get());
    // Both casts must have succeeded before the fields are read, hence ASSERT and not EXPECT.
    ASSERT_TRUE(wait && say);
    EXPECT_FLOAT_EQ(wait->Seconds, 0.5f);
    EXPECT_EQ(say->Text, "hi");
    // This element gives only its type, which is enough to build it; Seconds keeps its default.
    ASSERT_TRUE(dynamic_cast<WaitStep*>(script->Steps[2].get()));
    auto* final = dynamic_cast<SayStep*>(script->Final.get());
    ASSERT_TRUE(final);
    EXPECT_EQ(final->Text, "bye");
}

struct FieldErrorCase {
    const char* name;
    std::string fields;  // spliced into {"type": "Settings", ...}
    std::string message;  // after "Asset file '<file>', field "
};

// A wrongly typed field fails the whole asset rather than falling back to the default, and the
// error gives the JSON pointer to the exact value.
TEST_F(DataAssetLoadTest, WronglyTypedFieldsNameFilePointerAndKinds) {
    // The numeric limits are those of the target type: 3000000000 is above the int maximum of
    // 2147483647, and 1e300 is far above what a float can hold. Components and list elements count
    // from 0, so the second Cells value is component 1. In a pointer a slash inside a key is
    // written ~1 and a tilde ~0, which turns a/b~c into a~1b~0c.
    const FieldErrorCase cases[] = {
        {"string for int", R"("Count": "3")", "'/Count': expected an integer, found the string \"3\"."},
        {"fraction for int", R"("Count": 1.5)", "'/Count': expected an integer, found the number 1.5."},
        {"int out of range", R"("Count": 3000000000)",
         "'/Count': expected an integer from -2147483648 to 2147483647, found the integer 3000000000."},
        {"number for bool", R"("Enabled": 1)", "'/Enabled': expected true or false, found the integer 1."},
        {"null for string", R"("Title": null)", "'/Title': expected a string, found null."},
        {"deep record field", R"("Slots": [{"Index": 1}, {"Index": "x"}])",
         "'/Slots/1/Index': expected an integer, found the string \"x\"."},
        {"object for list", R"("Numbers": {})", "'/Numbers': expected an array, found an object."},
        {"short vector", R"("Offset": [1])", "'/Offset': expected an array of 2 numbers or an object, found an array."},
        {"bad colour", R"("Tint": "#GG0000")",
         "'/Tint': expected an array of 3 or 4 numbers, an object or a colour \"#RRGGBB(AA)\", found the string \"#GG0000\"."},
        {"unknown enum name", R"("TileKind": "Lipstick")",
         "'/TileKind': expected a Kind (Empty, Wax, Tweezers), found the string \"Lipstick\"."},
        {"name for unnamed enum", R"("PlainKind": "B")",
         "'/PlainKind': expected an integer (Plain values are not named), found the string \"B\"."},
        {"bad map key", R"("ByKind": {"Wax": 1, "Nope": 2})",
         "'/ByKind/Nope': expected a Kind (Empty, Wax, Tweezers), found the string \"Nope\"."},
        {"pair without key", R"("ById": [{"value": "x"}])", "'/ById/0/key': this field is required but missing."},
        {"escaped pointer", R"("Weights": {"a/b~c": "heavy"})",
         "'/Weights/a~1b~0c': expected a number, found the string \"heavy\"."},
        {"scalar for record", R"("Nested": 5)", "'/Nested': expected an object, found the integer 5."},
        // Numbers a conversion could not hold were converted with undefined behaviour.
        {"float beyond a float", R"("Speed": 1e300)", "'/Speed': the number is beyond the range of its number type"},
        {"int vector beyond int", R"("Cells": [64, 6184467440737095516164])",
         "'/Cells': component 1 must be a whole number from -2147483648 to 2147483647"},
        {"fraction in an int vector", R"("Cells": [1.5, 2])",
         "'/Cells': component 0 must be a whole number from -2147483648 to 2147483647"},
        {"scalar for child", R"("Deep": [])", "'/Deep': expected an object, found an array."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the first case this writes an object with "type": "Settings" and "Count": "3". The
        // same path is reused for all cases, which works because a failed load is not kept and the
        // next one reads the new text.
        WriteAsset("Broken", R"({"type": "Settings", )" + c.fields + "}");
        // Cleared for each case, so that the count of 1 below speaks of this load alone.
        log.Clear();
        EXPECT_FALSE(Resources::Load<Settings>("Broken"));
        EXPECT_EQ(log.Count(LogLevel::Error, "Asset file '" + FileOf("Broken") + "', field " + c.message), 1)
            << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().back().message);
        EXPECT_FALSE(Resources::IsLoaded("Broken")) << "a broken asset is not kept";
    }
}

// The pointer goes as deep as the fault allows: an unknown name is reported at the element's
// "type", a missing one at the element itself since there is no field to point to. The known names
// are listed alphabetically, not in the order they were registered.
TEST_F(DataAssetLoadTest, PolymorphicErrorsNameTheElement) {
    const FieldErrorCase cases[] = {
        {"unknown type", R"("Steps": [{"type": "WaitStep"}, {"type": "JumpStep"}])",
         "'/Steps/1/type': 'JumpStep' is not a type registered as a Step (known: SayStep, WaitStep)."},
        {"no type", R"("Steps": [{"Seconds": 1}])", "'/Steps/0': expected a \"type\" naming a Step, but the object has none."},
        {"scalar element", R"("Steps": [3])", "'/Steps/0': expected an object with a \"type\" naming a Step, found the integer 3."},
        {"bad field inside", R"("Final": {"type": "WaitStep", "Seconds": "long"})",
         "'/Final/Seconds': expected a number, found the string \"long\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsset("BrokenScript", R"({"type": "Script", )" + c.fields + "}");
        log.Clear();
        EXPECT_FALSE(Resources::Load<Script>("BrokenScript"));
        EXPECT_EQ(log.Count(LogLevel::Error, "Asset file '" + FileOf("BrokenScript") + "', field " + c.message), 1)
            << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().back().message);
    }
}

// Line and column count from 1 and say where parsing stopped.
struct MalformedCase {
    const char* name;
    std::string text;
    int line, column;
};

TEST_F(DataAssetLoadTest, MalformedJsonNamesFileLineAndColumnAndTheGameGoesOn) {
    // In the first case the third line has two spaces, the seven characters of "Speed" with its
    // quotes, a colon and a space, so the brace stands in column 12. The unclosed object is 19
    // characters long and fails at its end, column 20. In the bare word the n in column 4 could
    // still begin null, so the o in column 5 is the first misfit.
    const MalformedCase cases[] = {
        {"missing value", "{\"type\": \"Settings\",\n  \"Count\": 3,\n  \"Speed\": }", 3, 12},
        {"trailing comma", "{\"type\": \"Settings\",\n}", 2, 1},
        {"unclosed object", "{\"type\": \"Settings\"", 1, 20},
        {"empty file", "", 1, 1},
        {"bare word", "\n\n   nonsense", 3, 5},  // where the parser gave up
        {"number beyond a double", "{\"type\": \"Settings\",\n  \"Speed\": -1e439}", 2, 12},  // threw out of Load
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsset("Malformed", c.text);
        log.Clear();
        EXPECT_FALSE(Resources::Load<Settings>("Malformed"));
        const std::string prefix = "Malformed JSON in asset file '" + FileOf("Malformed") + "' at line " +
                                   std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
        // This has to be an ASSERT, since the next line takes the last log entry and there must be
        // one.
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
        const std::string& message = log.Entries().back().message;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the prefix. The rest is the parser's own wording and only has to be
        // there.
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        EXPECT_GT(message.size(), prefix.size()) << "says what was expected";
    }
    // The path that has just failed six times now holds valid text, and the load must read it
    // again.
    WriteAsset("Malformed", R"({"type": "Settings", "Count": 1})");
    Ref<Settings> fixed = Resources::Load<Settings>("Malformed");
    ASSERT_TRUE(fixed) << "a failed load is not remembered";
    EXPECT_EQ(fixed->Count, 1);
}

// Four ways to fail before a field is read: no file, a type unrelated to the one asked for, no
// type at all, and a top level that is not an object. They have separate messages, so a content
// author can tell them apart.
TEST_F(DataAssetLoadTest, MissingFileAndWrongTypesAreLoggedWithNullResults) {
    EXPECT_FALSE(Resources::Load<Settings>("Data/Nowhere/Missing"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset 'Data/Nowhere/Missing' not found: there is no file '" +
                                             FileOf("Data/Nowhere/Missing") + "'."),
              1);

    WriteAsset("Data/Other", R"({"type": "Other"})");
    EXPECT_FALSE(Resources::Load<Settings>("Data/Other"));
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Asset file '" + FileOf("Data/Other") + "' is of type 'Other', expected 'Settings'."),
              1);

    WriteAsset("Untyped", R"({"Count": 3})");
    EXPECT_FALSE(Resources::Load<Settings>("Untyped"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset file '" + FileOf("Untyped") +
                                             "' has no \"type\" string naming its class (expected \"Settings\")."),
              1);

    WriteAsset("List", R"([1, 2])");
    EXPECT_FALSE(Resources::Load<Settings>("List"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "must hold a JSON object with a \"type\", but holds an array"), 1);
}

TEST_F(DataAssetLoadTest, RegisteredSubtypesLoadAsTheirBase) {
    WriteAsset("Special", R"({"type": "SpecialSettings", "Count": 2})");
    Ref<Settings> asBase = Resources::Load<Settings>("Special");
    ASSERT_TRUE(asBase);
    EXPECT_TRUE(dynamic_cast<SpecialSettings*>(asBase.Get()));
    EXPECT_EQ(asBase->Count, 2);
    // The asset is already loaded, so asking for it by a wider base gives the same object; As
    // converts the Ref so that the two can be compared.
    EXPECT_EQ(Resources::Load<DataAsset>("Special"), asBase.As<DataAsset>());

    WriteAsset("Plain", R"({"type": "Settings"})");
    // The returned Ref is dropped at once, but the asset stays loaded until unused assets are
    // unloaded. The next request therefore fails against the instance in memory, and its message
    // names the asset and not the file. A subtype serves as its base, but a base does not serve as
    // its subtype.
    ASSERT_TRUE(Resources::Load<Settings>("Plain"));
    EXPECT_FALSE(Resources::Load<SpecialSettings>("Plain"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset 'Plain' is of type 'Settings', expected 'SpecialSettings'."), 1);
}

}  // namespace
