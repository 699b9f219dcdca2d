#pragma once
// The manager's record of one tween, sequence or delayed call. Internal to the tween library: users hold
// Tween / Sequence handles, which name a slot by index and generation.
//
// A slot is reused after its tween dies: killing bumps the generation at once (every handle to it goes
// inert), and the slot is cleared and put back on the free list only at the end of the next tween stage,
// so a callback that is running while its tween is killed is never destroyed under its own feet.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/ShakeRandomnessMode.h"
#include "engine/tween/TweenWriter.h"

namespace Engine {

class Object;
class Transform;
struct ObjectHandle;

namespace detail {

inline constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;

// Where a tween reads its start value and writes its values. Values travel as vec4: x for a float, xy
// for a 2-vector, xyz for a 3-vector, xyzw for a colour or a quaternion.
enum class AccessKind : std::uint8_t { None, Function, Transform };
enum class TransformProperty : std::uint8_t { Position, LocalPosition, Rotation, LocalRotation, LocalScale, AnchoredPosition };

enum class SlotKind : std::uint8_t { Tweener, Sequence };
// How a tweener turns eased progress into a value.
enum class Motion : std::uint8_t { None, Lerp, Slerp, Jump, Punch, Shake };

struct SequenceItem {
    double at = 0;                      // start on the sequence's timeline
    std::uint32_t child = NoSlot;       // a nested tween, or NoSlot for a callback or an interval
    std::uint32_t childGeneration = 0;
    double length = 0;                  // the child's span, fixed when added (its slot may be reused once it dies)
    std::function<void()> callback;     // fired when the timeline passes `at` going forward
};

// Laid out for the frame loop's slow path: what every advance reads (state, timing, values) sits in the
// first two cache lines; callbacks, targets and sequence parts come after. Tweens in mid-flight run from
// TweenHot below without touching their slot.
struct alignas(64) TweenSlot {
    // Hot: read by every frame's update.
    double elapsed = 0;           // since play began, delay included
    std::uint32_t generation = 1;
    float delay = 0;
    float duration = 0;
    float inverseDuration = 0;    // spares the frame loop a division
    int loops = 1;                // -1: endless
    int completedLoops = 0;
    float easeParam1 = 0;
    float easeParam2 = 0;
    bool alive = false;
    bool playing = false;
    bool nested = false;          // driven by the sequence `parent`, not by the manager
    bool startupDone = false;     // start value captured
    bool started = false;         // OnStart delivered since the last rewind
    bool complete = false;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool snapping = false;
    bool relative = false;
    bool hasTarget = false;
    bool locked = false;          // a sequence that started or was nested takes no more items
    bool hasOnUpdate = false;     // spares the frame loop a look at the cold callback
    bool rotation = false;        // the value is a quaternion
    SlotKind kind = SlotKind::Tweener;
    Motion motion = Motion::None;
    AccessKind access = AccessKind::None;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::uint8_t axisMask = 0xF;  // which vec4 components are written (per-axis moves, fades)
    glm::vec4 start{0}, end{0};

    // Cold.
    TransformProperty property = TransformProperty::LocalPosition;
    std::function<glm::vec4()> read;  // AccessKind::Function
    WriteFunction write;          // AccessKind::Function: keeps a setter too big for its TweenHot's writer
    Ref<Transform> transform;     // AccessKind::Transform: held weakly, checked before every read and write
    Ref<Object> target;

    // Motion parameters.
    glm::vec3 strength{0};        // punch / shake; degrees for rotations
    float jumpPower = 0;
    int jumps = 1;
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    bool fadeOut = true;
    ShakeRandomnessMode randomnessMode = ShakeRandomnessMode::Full;
    std::uint32_t seed = 0;

    std::function<float(float)> customEase;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences.
    std::vector<SequenceItem> items;
    double lastInsertAt = 0;      // where Join puts the next tween
    std::uint32_t parent = NoSlot;
};

// How the frame loop's lane turns eased progress into the value it writes (TweenHot::shape). None set:
// a lerp of start to end written whole, the common case, done inline.
enum LaneShape : std::uint8_t {
    LaneFromSlot = 1,  // any other motion, or snapping: the value comes from the slot, as off the lane
    LaneMerge = 2,     // only some axes are written: the others are read back first
};

// The part of a tween the frame loop reads for a tween in mid-flight (started, one loop, nothing to
// report along the way): kept apart from the slots in arrays of its own, 88 bytes a tween (64-bit) and
// in the order slots are made, so a frame over thousands of tweens streams through memory instead of
// visiting a scattered slot each. The parameters of Back and Elastic eases, of punches, shakes and jumps
// stay in the slot: the few tweens that use them read it. The timing is kept in doubles, as the frame
// loop computes it: the loop is bound by its instructions more than by memory (1,000 tweens cost what
// 10,000 do, each), and widening two floats every frame cost four of them.
//
// While `fast` is set the loop advances `elapsed` here and the slot's own copy is stale; the manager
// clears `fast` (handing `elapsed` back) before anything else reads or changes the tween, and sets it
// again once the tween is back in mid-flight. `writer` lives only here (the slow path calls it too):
// a getter/setter tween's setter, or a transform tween's write of its property.
struct TweenHot {
    double elapsed = 0;
    double delay = 0;             // the slot's floats, widened once rather than every frame
    double duration = 0;
    float inverseDuration = 0;
    Ease ease = Ease::OutQuad;
    bool fast = false;
    bool unscaled = false;        // ignores the time scale
    std::uint8_t shape = 0;       // LaneShape bits
    glm::vec4 start{0}, end{0};
    TweenWriter writer;
    // The target's (or the transform's) handle, which the slot's Ref keeps alive: once it names no
    // object the lane hands the tween to the slow path, which kills it. Null: no target.
    const ObjectHandle* target = nullptr;
};
static_assert(sizeof(void*) != 8 || sizeof(TweenHot) == 88);

}  // namespace detail
}  // namespace Engine
