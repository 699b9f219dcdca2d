#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ContentFixture.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Color.h"

using namespace Engine;
using AssetTesting::ContentFixture;

namespace {

enum class Kind { Empty, Wax, Tweezers };
enum class Plain { A, B };

}  // namespace

template <>
struct Engine::EnumNames<Kind> {
    static constexpr std::string_view names[] = {"Empty", "Wax", "Tweezers"};
};

namespace {

struct Slot {
    int Index = 0;
    std::string Label;
    void Read(const JsonReader& json) {
        json.Get("Index", Index);
        json.Get("Label", Label);
    }
};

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
    Color Tint = Colors::White;
    std::vector<int> Numbers;
    std::vector<Slot> Slots;
    std::map<std::string, float> Weights;
    std::map<Kind, int> ByKind;
    std::unordered_map<int, std::string> ById;
    void Read(const JsonReader& json) override {
        json.Get("Enabled", Enabled);
        json.Get("Count", Count);
        json.Get("Speed", Speed);
        json.Get("Title", Title);
        json.Get("TileKind", TileKind);
        json.Get("PlainKind", PlainKind);
        json.Get("Offset", Offset);
        json.Get("Position", Position);
        json.Get("Tint", Tint);
        json.Get("Numbers", Numbers);
        json.GetList("Slots", Slots);
        json.Get("Weights", Weights);
        json.Get("ByKind", ByKind);
        json.Get("ById", ById);
    }
};

TEST_F(ContentFixture, ReadsEveryKindOfField) {
    WriteAsset("Settings", R"({
        "type": "Settings", "Unknown": {"ignored": true},
        "Enabled": true, "Count": -3, "Speed": 2, "Title": "Day one",
        "TileKind": "Tweezers", "PlainKind": 1,
        "Offset": [1.5, -2], "Position": {"x": 1, "z": 3}, "Tint": "#FF800040",
        "Numbers": [1, 2, 3], "Slots": [{"Index": 4, "Label": "a"}, {}],
        "Weights": {"wax": 0.25}, "ByKind": {"Wax": 2, "Tweezers": 5},
        "ById": [{"key": 7, "value": "seven"}]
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
    EXPECT_NEAR(s->Tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(s->Tint.a, 64 / 255.0f, 1e-6);
    EXPECT_EQ(s->Numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(s->Slots.size(), 2u);
    EXPECT_EQ(s->Slots[0].Index, 4);
    EXPECT_EQ(s->Slots[1].Label, "") << "an empty record keeps its defaults";
    EXPECT_FLOAT_EQ(s->Weights.at("wax"), 0.25f);
    EXPECT_EQ(s->ByKind.at(Kind::Tweezers), 5);
    EXPECT_EQ(s->ById.at(7), "seven");
    EXPECT_EQ(s->GetName(), "Settings");
    EXPECT_EQ(s->AssetPath(), "Settings");
}

}  // namespace
