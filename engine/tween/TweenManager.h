#pragma once
// TweenManager: the application service that owns every tween and advances them once a frame, in the
// tween stage (FrameStage::AfterRoutines), by Time::deltaTime (unscaled for SetUpdate(true) tweens).
//
// Tweens live in a pool of slots that only grows to the largest number alive at once: after warming up,
// making and finishing tweens allocates nothing (callbacks small enough for std::function's own buffer
// included). Slots are kept in fixed blocks, so a slot never moves while a callback runs.
//
// Users go through Engine::Tweens (Tweens.h) and the handles (Tween.h); the rest of this class is the
// machinery behind them. When the application ends, tweens still alive are dropped without callbacks:
// the objects those callbacks would touch are gone by then.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace Engine {

class TweenManager : public Service {
public:
    TweenManager();
    ~TweenManager() override;

    // The running application's manager (made on first use).
    static TweenManager& Current();
    // The manager a handle names, if it still runs.
    static TweenManager* Find(int managerId);

    // The ease of every tween made without SetEase. Sequences use Linear.
    Ease defaultEase = Ease::OutQuad;

    // One frame of the tween stage; the frame hook calls it.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Tweens alive, nested ones included.
    std::size_t ActiveCount() const { return aliveCount; }
    // Kills the top-level tweens whose target is `target`; returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    int KillAll(bool complete = false);

    // Machinery for the handles and the factories.
    detail::TweenId Create(detail::SlotKind kind);
    detail::TweenSlot* Resolve(const detail::TweenId& id);
    const detail::TweenSlot* Resolve(const detail::TweenId& id) const;
    // The slot as it stands, leaving a tween on the fast lane: for what the lane never changes (alive,
    // playing, complete, loops, timing set up), not for `elapsed`. Waiting on a tween asks every frame.
    const detail::TweenSlot* Peek(const detail::TweenId& id) const;
    detail::TweenSlot& At(std::uint32_t index) { return blocks[index >> BlockShift][index & BlockMask]; }
    const detail::TweenSlot& At(std::uint32_t index) const { return blocks[index >> BlockShift][index & BlockMask]; }
    detail::TweenHot& Hot(std::uint32_t index) { return hotBlocks[index >> BlockShift][index & BlockMask]; }
    int Id() const { return identity.GetInstanceID(); }

    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void Rewind(std::uint32_t index, bool includeDelay);
    // Adds `child` to the sequence at `at` (Prepend shifts the rest first); false when it cannot.
    bool AddToSequence(std::uint32_t sequence, const detail::TweenId& child, double at, bool prepend);
    bool AddCallbackToSequence(std::uint32_t sequence, std::function<void()> callback, double at, bool prepend);
    bool AddIntervalToSequence(std::uint32_t sequence, double seconds, bool prepend);
    // A sequence's timeline length (without its delay and loops).
    double SequenceLength(std::uint32_t sequence) const;
    // Length of one play, delay and loops included (endless loops count once): its span in a sequence.
    double FullLength(std::uint32_t index) const;

private:
    static constexpr std::uint32_t BlockShift = 8;
    static constexpr std::uint32_t BlockSize = 1u << BlockShift;
    static constexpr std::uint32_t BlockMask = BlockSize - 1;

    // Moves a tween to `elapsed` seconds since it began (delay included), applying values and callbacks.
    // Returns false when the tween died on the way.
    bool Goto(std::uint32_t index, double elapsed);
    bool GotoTweener(std::uint32_t index, double elapsed);
    bool GotoSequence(std::uint32_t index, double elapsed);
    // Plays a sequence's timeline from `from` to `to` (timeline seconds; from < 0: before the start).
    bool PlayTimeline(std::uint32_t index, double from, double to);
    void RewindChildren(std::uint32_t index);
    bool Startup(std::uint32_t index);
    // Writes the value at progress t (0..1 of one loop) of loop `loop`.
    bool Apply(std::uint32_t index, float t, int loop);
    bool Write(std::uint32_t index, const glm::vec4& value);
    // The frame loop's fast lane (detail::TweenHot): Demote hands the tween back to its slot before
    // anything else reads or changes it; Promote puts a tween in mid-flight on the lane.
    void Demote(std::uint32_t index);
    void Promote(std::uint32_t index);
    // Runs a callback of the slot; false when the tween died meanwhile.
    bool Fire(std::uint32_t index, std::function<void()> detail::TweenSlot::*callback);
    bool AliveAs(std::uint32_t index, std::uint32_t generation) const;
    void Recycle();

    Object identity;  // gives the manager a process-unique id for its handles
    std::vector<std::unique_ptr<detail::TweenSlot[]>> blocks;
    std::vector<std::unique_ptr<detail::TweenHot[]>> hotBlocks;  // beside `blocks`, index for index
    std::uint32_t slotCount = 0;
    std::vector<std::uint32_t> freeSlots;
    // A top-level tween as the frame loop visits it: its lane entry at hand, its slot by index.
    struct Active {
        detail::TweenHot* hot;
        std::uint32_t index;
    };
    std::vector<Active> active;   // top-level tweens, in the order they were made
    std::vector<Active> pending;  // made during the tween stage; join `active` after it
    std::vector<std::uint32_t> dead;     // killed; cleared and freed after the tween stage
    std::size_t aliveCount = 0;
    bool updating = false;
    bool activeChanged = false;  // a tween in `active` died or was nested since the last compaction
    int hookId = 0;
};

}  // namespace Engine
