/*
 * Turns tables of chords and tune notes into note lists, one per instrument, timed in beats from
 * the start of the loop. The backing parts go onto one timeline and the tune onto a second, so
 * that only the tune is echoed. The tune is then added to the backing and the sum is mastered as a
 * loop.
 */
#include "tools/audiogen/Music.h"

#include <array>
#include <vector>

#include "tools/audiogen/Instruments.h"
#include "tools/audiogen/Mastering.h"
#include "tools/audiogen/Sequencer.h"

namespace audiogen {

namespace {

struct Chord {
    int root;                  // bass note
    std::array<int, 3> voicing; // mid-register triad, voiced close to its neighbours
};

// Notes are MIDI numbers. The triads stay between 57 and 67, so a chord change in the progression
// moves each voice by at most four semitones.
constexpr Chord C{48, {60, 64, 67}};
constexpr Chord G{43, {59, 62, 67}};
constexpr Chord Am{45, {57, 60, 64}};
constexpr Chord F{41, {57, 60, 65}};

// Two eight-bar halves; the last bar sits on G so the loop falls home to C.
constexpr std::array<Chord, MusicBars> Progression{C, G, Am, F, C, G, F, G, Am, F, C, G, Am, F, G, G};

// The tune, as {beat within the bar, length in beats, MIDI pitch}, bar by bar.
struct TuneNote {
    double beat;
    double beats;
    int pitch;
};

const std::array<std::vector<TuneNote>, MusicBars> Tune{{
    {{0, 1, 79}, {1, 0.5, 76}, {1.5, 0.5, 79}, {2, 1, 84}, {3, 1, 79}},
    {{0, 1, 86}, {1, 0.5, 83}, {1.5, 0.5, 79}, {2, 0.5, 81}, {2.5, 0.5, 83}, {3, 1, 86}},
    {{0, 1.5, 84}, {1.5, 0.5, 83}, {2, 1, 81}, {3, 1, 76}},
    {{0, 0.5, 77}, {0.5, 0.5, 79}, {1, 1, 81}, {2, 1.5, 84}},
    {{0, 1, 79}, {1, 0.5, 76}, {1.5, 0.5, 79}, {2, 1, 84}, {3, 1, 79}},
    {{0, 1, 86}, {1, 1, 83}, {2, 0.5, 79}, {2.5, 0.5, 81}, {3, 1, 83}},
    {{0, 1, 81}, {1, 0.5, 84}, {1.5, 0.5, 81}, {2, 1, 77}, {3, 1, 81}},
    {{0, 2, 79}, {2, 0.5, 77}, {2.5, 0.5, 76}, {3, 1, 74}},
    {{0, 0.5, 76}, {0.5, 0.5, 81}, {1, 1, 84}, {2, 0.5, 83}, {2.5, 0.5, 81}, {3, 1, 76}},
    {{0, 0.5, 77}, {0.5, 0.5, 81}, {1, 1, 84}, {2, 1, 86}, {3, 1, 84}},
    {{0, 1.5, 88}, {1.5, 0.5, 86}, {2, 1, 84}, {3, 1, 79}},
    {{0, 1, 83}, {1, 0.5, 81}, {1.5, 0.5, 79}, {2, 2, 74}},
    {{0, 0.5, 84}, {0.5, 0.5, 83}, {1, 1, 81}, {2, 0.5, 76}, {2.5, 0.5, 81}, {3, 1, 84}},
    {{0, 1, 86}, {1, 0.5, 84}, {1.5, 0.5, 81}, {2, 1, 77}, {3, 1, 81}},
    {{0, 1, 83}, {1, 1, 86}, {2, 1, 79}, {3, 1, 83}},
    {{0, 1.5, 86}, {1.5, 0.5, 84}, {2, 1, 83}},
}};

// Notes are held a little shorter than written so repeated pitches stay distinct.
constexpr double Legato = 0.85;

std::vector<Note> TuneNotes()
{
    std::vector<Note> notes;
    // In the second bar, a note at beat 1.5 lasting 0.5 becomes beat 5.5 held for 0.425.
    for (int bar = 0; bar < MusicBars; ++bar)
        for (const TuneNote& n : Tune[bar])
            notes.push_back({bar * 4 + n.beat, n.beats * Legato, static_cast<double>(n.pitch), 1.0});
    return notes;
}

std::vector<Note> BassNotes()
{
    std::vector<Note> notes;
    for (int bar = 0; bar < MusicBars; ++bar) {
        // For C the four notes are 48, 60, 55 and 60.
        const double r = Progression[bar].root;
        const double b = bar * 4;
        // Root, octave on the off-beat, fifth, octave again: a bouncy pop bass.
        notes.push_back({b + 0.0, 0.9, r, 1.0});
        notes.push_back({b + 1.5, 0.4, r + 12, 0.7});
        notes.push_back({b + 2.0, 0.9, r + 7, 0.9});
        notes.push_back({b + 3.5, 0.4, r + 12, 0.7});
    }
    return notes;
}

// Each chord sounds four times a bar, halfway through each beat, with the first stab loudest. The
// quarter-beat hold has no effect, since Mallet ignores it.
std::vector<Note> StabNotes()
{
    std::vector<Note> notes;
    for (int bar = 0; bar < MusicBars; ++bar)
        for (double offbeat : {0.5, 1.5, 2.5, 3.5})
            for (int pitch : Progression[bar].voicing)
                notes.push_back({bar * 4 + offbeat, 0.25, static_cast<double>(pitch), offbeat == 0.5 ? 1.0 : 0.8});
    return notes;
}

// Held for 3.7 beats, about 1.76 s, and then released over 0.6 s, a chord overlaps the next bar by
// nearly half a second, so the changes blend.
std::vector<Note> PadNotes()
{
    std::vector<Note> notes;
    for (int bar = 0; bar < MusicBars; ++bar)
        for (int pitch : Progression[bar].voicing)
            notes.push_back({bar * 4.0, 3.7, static_cast<double>(pitch), 1.0});
    return notes;
}

bool IsLastBar(int bar) { return bar == MusicBars - 1; }

// Drum notes carry zero for length and pitch because those voices read only the velocity.
std::vector<Note> KickNotes()
{
    std::vector<Note> notes;
    for (int bar = 0; bar < MusicBars; ++bar) {
        notes.push_back({bar * 4.0, 0, 0, 1.0});
        notes.push_back({bar * 4.0 + 2.0, 0, 0, 0.9});
        // Bars 4, 8 and 12 get a pickup kick; bar 16 leaves that spot to the snare roll.
        if (bar % 4 == 3 && !IsLastBar(bar))
            notes.push_back({bar * 4.0 + 3.5, 0, 0, 0.6});
    }
    return notes;
}

std::vector<Note> SnareNotes()
{
    std::vector<Note> notes;
    for (int bar = 0; bar < MusicBars; ++bar) {
        notes.push_back({bar * 4.0 + 1.0, 0, 0, 0.8});
        // Ordinary bars put the snare on the second and fourth beats; the last bar swaps its
        // fourth-beat hit for the roll at beats 63, 63.25, 63.5 and 63.75 of the loop.
        if (!IsLastBar(bar)) {
            notes.push_back({bar * 4.0 + 3.0, 0, 0, 0.8});
            continue;
        }
        // A small rising roll that leads back into the top of the loop.
        const double roll[] = {0.35, 0.5, 0.65, 0.8};
        for (int i = 0; i < 4; ++i)
            notes.push_back({bar * 4.0 + 3.0 + 0.25 * i, 0, 0, roll[i]});
    }
    return notes;
}

std::vector<Note> HatNotes()
{
    std::vector<Note> notes;
    // Odd eighths fall between the beats and are twice as loud, which gives the lift.
    for (int eighth = 0; eighth < MusicBeats * 2; ++eighth)
        notes.push_back({eighth * 0.5, 0, 0, eighth % 2 == 1 ? 1.0 : 0.5});
    return notes;
}

std::vector<Note> ShakerNotes()
{
    std::vector<Note> notes;
    // Fills the sixteenths that the hi-hat leaves empty.
    for (int beat = 0; beat < MusicBeats; ++beat)
        for (double offset : {0.25, 0.75})
            notes.push_back({beat + offset, 0, 0, 1.0});
    return notes;
}

} // namespace

Samples Music()
{
    Sequencer mix(MusicBeatsPerMinute, MusicBeats);
    mix.Play(Kick, KickNotes(), 0.45);
    mix.Play(Snare, SnareNotes(), 0.3);
    mix.Play(HiHat, HatNotes(), 0.16);
    mix.Play(Shaker, ShakerNotes(), 0.08);
    mix.Play(Bass, BassNotes(), 0.3);
    mix.Play(Mallet, StabNotes(), 0.08);
    mix.Play(Pad, PadNotes(), 0.04);

    // A dotted-eighth echo gives the tune some air without muddying the chords.
    Sequencer lead(MusicBeatsPerMinute, MusicBeats);
    lead.Play(Lead, TuneNotes(), 1.0);
    // Repeats come in at 0.3, 0.09 and 0.027 of the tune. The echo must run after Play, as it
    // copies what is already there, and before Mix.
    lead.Echo(0.75, 0.3, 3);
    mix.Mix(lead, 0.28);

    // Loop returns a reference to the timeline, so mastering works on a copy.
    Samples track = mix.Loop();
    MasterLoop(track);
    return track;
}

} // namespace audiogen
