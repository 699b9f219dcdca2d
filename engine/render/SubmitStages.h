#pragma once
// SubmitStages: where one submit (SdlCanvas::Draw) spent its time, and what it uploaded. The stages
// overlap as noted: uploads happen while taking finished rasters, while waiting, and while drawing
// (grey and white copies, text, pixels made in code).
#include <cstddef>

namespace Engine {

struct SubmitStages {
    double collectMs = 0;   // taking the rasters finished since the last frame (their uploads included)
    double prepareMs = 0;   // asking for the rasters the frame needs (pixels made in code uploaded at once)
    double waitMs = 0;      // waiting for rasters this frame draws first (their uploads included)
    double uploadMs = 0;    // making and filling textures and atlas places, of every stage
    double atlasMs = 0;     // of upload: placing rasters on atlas pages, new pages included
    double freeMs = 0;      // destroying textures replaced or evicted within the submit
    double textMs = 0;      // of draw: labels whose text changed, rendered and uploaded
    double drawMs = 0;      // the commands turned into renderer calls (their own uploads included)
    double cpuMs = 0;       // the whole submit in the main thread's CPU time (less than wall: it was not running)
    std::size_t bytesUploaded = 0;
    int texturesUploaded = 0;  // rasters, copies and pixels put into textures or atlas places (text not counted)
    int pagesMade = 0;
    int rastersWaited = 0;
    int rastersTaken = 0;      // finished rasters taken (made ahead or resized), without waiting
    int rastersHeldBack = 0;   // finished rasters left for a later frame by the upload budget
};

}  // namespace Engine
