#pragma once
// IDayProgressIconOverrideCondition: whether an icon override applies to a day and level; content
// supplies implementations (registered with Engine::TypeRegistry against this interface), which read
// their own fields in Read.
namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::UI {

class IDayProgressIconOverrideCondition {
public:
    virtual ~IDayProgressIconOverrideCondition() = default;
    virtual bool IsMet(int day, int levelInDay) const = 0;
    virtual void Read(const Engine::JsonReader&) {}
};

}  // namespace Marlow::Trellis::UI
