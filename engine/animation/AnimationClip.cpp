/*
 * Fills a clip from JSON and rejects content it cannot use. Each track's property name is looked
 * up in a table first, because the property and component found there decide how the track's key
 * values are parsed. Events are read separately and then sorted by time. The clip's length comes
 * last, since its default depends on the times of the tracks and events already read.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/assets/JsonReader.h"

namespace Engine {
namespace {

// A component of -1 means the whole value; otherwise it is the index of the one number the track
// animates.
struct PropertyName {
    const char* name;
    AnimatedProperty property;
    int component;
};

// "alpha" is a second name for "color.a": both give component 3. The order here is also the order
// of names in the unknown-property error.
constexpr PropertyName Properties[] = {
    {"localPosition", AnimatedProperty::LocalPosition, -1}, {"localPosition.x", AnimatedProperty::LocalPosition, 0},
    {"localPosition.y", AnimatedProperty::LocalPosition, 1}, {"localPosition.z", AnimatedProperty::LocalPosition, 2},
    {"localRotation", AnimatedProperty::LocalRotation, -1}, {"localRotation.x", AnimatedProperty::LocalRotation, 0},
    {"localRotation.y", AnimatedProperty::LocalRotation, 1}, {"localRotation.z", AnimatedProperty::LocalRotation, 2},
    {"localScale", AnimatedProperty::LocalScale, -1},       {"localScale.x", AnimatedProperty::LocalScale, 0},
    {"localScale.y", AnimatedProperty::LocalScale, 1},      {"localScale.z", AnimatedProperty::LocalScale, 2},
    {"anchoredPosition", AnimatedProperty::AnchoredPosition, -1},
    {"anchoredPosition.x", AnimatedProperty::AnchoredPosition, 0},
    {"anchoredPosition.y", AnimatedProperty::AnchoredPosition, 1},
    {"color", AnimatedProperty::Color, -1},                 {"color.r", AnimatedProperty::Color, 0},
    {"color.g", AnimatedProperty::Color, 1},                {"color.b", AnimatedProperty::Color, 2},
    {"color.a", AnimatedProperty::Color, 3},                {"alpha", AnimatedProperty::Color, 3},
    {"sprite", AnimatedProperty::Sprite, -1},               {"active", AnimatedProperty::Active, -1},
};

void ReadKeyValue(const JsonReader& value, AnimationTrack& track, AnimationKey& key) {
    if (track.property == AnimatedProperty::Sprite) {
        value.Read(key.spritePath);
        // An empty path is a valid key that shows no sprite; nothing is loaded for it.
        key.sprite = key.spritePath.empty() ? Ref<Sprite>() : Resources::Load<Sprite>(key.spritePath);
    } else if (track.property == AnimatedProperty::Active) {
        bool active = false;
        value.Read(active);
        key.value.x = active ? 1.0f : 0.0f;
    } else if (track.component >= 0) {
        value.Read(key.value.x);
    } else if (track.property == AnimatedProperty::Color) {
        value.Read(key.value);
    } else if (track.property == AnimatedProperty::AnchoredPosition) {
        glm::vec2 v{0.0f};
        value.Read(v);
        key.value = glm::vec4(v, 0.0f, 0.0f);
    } else {
        glm::vec3 v{0.0f};
        value.Read(v);
        key.value = glm::vec4(v, 0.0f);
    }
}

AnimationTrack ReadTrack(const JsonReader& json) {
    AnimationTrack track;
    json.Get("path", track.path);
    json.Field("property").Read(track.propertyName);
    const PropertyName* found = nullptr;
    for (const auto& p : Properties)
        if (track.propertyName == p.name) found = &p;
    if (!found) {
        std::string known;
        for (const auto& p : Properties) known += (known.empty() ? "" : ", ") + std::string(p.name);
        json.Field("property").FailWith("unknown property \"" + track.propertyName + "\" (known: " + known + ")");
    }
    track.property = found->property;
    track.component = found->component;
    JsonReader keys = json.Field("keys");
    // Read takes the last key of every track without checking, so an empty track must not get past
    // this point.
    if (!keys.IsArray() || keys.Size() == 0) keys.Fail("a non-empty array of keys");
    for (std::size_t i = 0; i < keys.Size(); ++i) {
        JsonReader k = keys.Element(i);
        AnimationKey key;
        k.Field("time").Read(key.time);
        k.Get("ease", key.ease);
        ReadKeyValue(k.Field("value"), track, key);
        // Equal times are accepted: 0, 0.5, 0.5 passes, while 0.5 followed by 0.3 fails. The check
        // runs before the push, so back() is still the previous key.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            k.Field("time").FailWith("keys must be in time order");
        track.keys.push_back(std::move(key));
    }
    return track;
}

AnimationEvent ReadEvent(const JsonReader& json) {
    AnimationEvent event;
    json.Field("time").Read(event.time);
    json.Field("function").Read(event.functionName);
    if (event.functionName.empty()) json.Field("function").FailWith("an event needs a function name");
    AnimationEventArg& arg = event.arg;
    // Counts the argument fields present. None leaves the kind at None; both "int" and "float"
    // make 2 and fail, rather than letting the later one win.
    int kinds = 0;
    if (json.Get("string", arg.stringParameter)) arg.kind = AnimationEventArg::Kind::String, ++kinds;
    if (json.Get("int", arg.intParameter)) arg.kind = AnimationEventArg::Kind::Int, ++kinds;
    if (json.Get("float", arg.floatParameter)) arg.kind = AnimationEventArg::Kind::Float, ++kinds;
    if (json.Get("asset", arg.assetPath)) arg.kind = AnimationEventArg::Kind::Asset, ++kinds;
    if (kinds > 1) json.FailWith("an event takes one argument: \"string\", \"int\", \"float\" or \"asset\"");
    return event;
}

}  // namespace

void AnimationClip::Read(const JsonReader& json) {
    // Clearing first makes a second Read replace the content instead of adding to it. If a later
    // step throws, the clip keeps what was read up to then.
    tracks.clear();
    events.clear();
    if (json.Has("tracks")) {
        JsonReader list = json.Field("tracks");
        if (!list.IsArray()) list.Fail("an array of tracks");
        for (std::size_t i = 0; i < list.Size(); ++i) tracks.push_back(ReadTrack(list.Element(i)));
    }
    if (json.Has("events")) {
        JsonReader list = json.Field("events");
        if (!list.IsArray()) list.Fail("an array of events");
        for (std::size_t i = 0; i < list.Size(); ++i) events.push_back(ReadEvent(list.Element(i)));
    }
    // The stable sort keeps events with the same time in file order.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    float last = 0;
    for (const auto& t : tracks) last = std::max(last, t.keys.back().time);
    for (const auto& e : events) last = std::max(last, e.time);
    // The derived length is set first, and an explicit "length" then overrides it. With a last key
    // at 0.5 and an event at 1.2 the default is 1.2; a written length of 1 stands, even though the
    // event lies beyond it.
    length = last;
    json.Get("length", length);
    if (length < 0) json.Field("length").FailWith("a clip cannot be shorter than 0 s");
}

}  // namespace Engine
