/*
 * Builds a level's course out of entities: path pieces with a ground box, and hazards and
 * power-ups with trigger boxes and upright pictures. RegisterTemplates stores the two piece
 * builders under template names, and Build loads them by those names for the PathController, so
 * registration has to come first. Hazards and power-ups both start from CourseObject, which sets
 * the trigger and the layer masks, and then add their own component and picture. Everything flat
 * on the ground goes through Patch, where the sorting order settles what covers what.
 */
#include "Game/Runner/RunnerCourse.h"

#include <memory>
#include <string>

#include "Game/Runner/RunnerLevel.h"
#include "Plinth/SimpleAnimations/AnimationSequence.h"
#include "Plinth/SimpleAnimations/AnimationSequenceData.h"
#include "Trellis/Levels/LevelEndDestroyable.h"
#include "Trellis/Runner/AnimatedInteractableObject.h"
#include "Trellis/Runner/FinishLine.h"
#include "Trellis/Runner/Hazard.h"
#include "Trellis/Runner/InteractableObject.h"
#include "Trellis/Runner/InteractableObjectsController.h"
#include "Trellis/Runner/PathController.h"
#include "Trellis/Runner/PowerUp.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace RunnerCourse {

namespace {

using Engine::Entity;
using Engine::Transform;
namespace Runner = Marlow::Trellis::Runner;

// Drawing order: grass under the path under its lines under everything standing on it.
constexpr int GrassOrder = -3;
constexpr int PathOrder = -2;
constexpr int LineOrder = -1;
const Engine::Color Grass{0.55f, 0.80f, 0.52f, 1.0f};
const Engine::Color GrassDark{0.47f, 0.73f, 0.46f, 1.0f};
const Engine::Color PathPink{0.96f, 0.78f, 0.85f, 1.0f};
const Engine::Color PathRose{0.85f, 0.54f, 0.66f, 1.0f};
const Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// The quads stand upright until this quarter turn about X lays them down, so a patch's size.y runs
// along the course.
const glm::quat LyingFlat = Engine::EulerToQuat({90.0f, 0.0f, 0.0f});

// Returns the renderer so that a caller can reach the picture's own entity, as PowerUp does to
// animate the star.
Engine::SpriteRenderer* Picture(Transform* parent, const std::string& name, const std::string& file, glm::vec3 at) {
    Entity* entity = Entity::Create(name, parent);
    entity->GetTransform()->localPosition = at;
    return entity->AddComponent<Engine::SpriteRenderer>(Engine::Resources::Load<Engine::Sprite>(file));
}

// A flat rectangle of plain colour on the ground (plain colour: a texture would bend at the triangles'
// seam under the camera's slant).
void Patch(Transform* parent, const char* name, glm::vec3 at, glm::vec2 size, const Engine::Color& color, int order) {
    Entity* entity = Entity::Create(name, parent);
    entity->GetTransform()->localPosition = at;
    entity->GetTransform()->localRotation = LyingFlat;
    entity->AddComponent<Engine::MeshFilter>()->mesh = Engine::MakeQuadMesh(size.x, size.y);
    auto* renderer = entity->AddComponent<Engine::MeshRenderer>();
    renderer->GetMaterial()->color = color;
    // Path, lines and kerbs all lie at height 0, so this order alone decides which is seen on top.
    renderer->sortingOrder = order;
}

// One piece of path: four strips of path on four of grass, and the ground box the runner stands on.
Entity* PathPiece(Transform* parent, const std::string& name) {
    Entity* piece = Entity::Create(name, parent);
    // The layer goes on the piece itself because the ground box is added to this same entity; the
    // patches have no collider.
    piece->SetLayer(PathLayer);
    Transform* t = piece->GetTransform();
    const float edge = PathWidth * 0.5f - 0.1f;
    // Four one-unit strips fill a piece only while TileSize is 4; their centres are -1.5, -0.5,
    // 0.5 and 1.5. A different TileSize needs a different count here.
    for (int i = 0; i < 4; ++i) {
        const float z = -TileSize * 0.5f + 0.5f + static_cast<float>(i);
        // The even number of strips keeps the light and dark grass alternating across the joint
        // between two pieces.
        Patch(t, "Grass", {0.0f, -0.02f, z}, {30.0f, 1.0f}, i % 2 == 0 ? Grass : GrassDark, GrassOrder);
        Patch(t, "Path", {0.0f, 0.0f, z}, {PathWidth, 1.0f}, PathPink, PathOrder);
        Patch(t, "Edge", {-edge, 0.0f, z}, {0.2f, 1.0f}, White, LineOrder);
        Patch(t, "Edge", {edge, 0.0f, z}, {0.2f, 1.0f}, White, LineOrder);
        // The kerb's centre is 1.9 - 0.14 = 1.76, so it spans 1.72 to 1.80 and just touches the
        // edge line. The two share one sorting order and must not overlap.
        Patch(t, "Kerb", {-edge + 0.14f, 0.0f, z}, {0.08f, 1.0f}, PathRose, LineOrder);
        Patch(t, "Kerb", {edge - 0.14f, 0.0f, z}, {0.08f, 1.0f}, PathRose, LineOrder);
        // Dashes fall at -1.5 and 0.5, two units apart, and the next piece carries on the same
        // spacing.
        if (i % 2 == 0) Patch(t, "Dash", {0.0f, 0.0f, z}, {0.14f, 0.6f}, White, LineOrder);
    }
    auto* ground = piece->AddComponent<Engine::BoxCollider>();
    ground->size = {PathWidth, 1.0f, TileSize};
    // A box one unit high centred at -0.5 has its top at y = 0, level with the painted path.
    ground->center = {0.0f, -0.5f, 0.0f};
    return piece;
}

// An ordinary path piece with a finish line across its middle, so the runner still has ground
// under and beyond the line.
Entity* FinishPiece(Transform* parent) {
    Entity* piece = PathPiece(parent, "Finish");
    Entity* line = Entity::Create("Finish Line", piece->GetTransform());
    line->GetTransform()->localPosition = {0.0f, 0.0f, 0.0f};
    auto* trigger = line->AddComponent<Engine::BoxCollider>();
    trigger->isTrigger = true;
    // One unit wider than the path, so a runner at the very edge still crosses it; the centre at
    // 1.5 stands the box on the ground.
    trigger->size = {PathWidth + 1.0f, 3.0f, 0.5f};
    trigger->center = {0.0f, 1.5f, 0.0f};
    auto* object = line->AddComponent<Runner::InteractableObject>();
    // Player is a mask of layers, not a layer index, hence the shift: layer 12 becomes 4096.
    object->Player = 1 << PlayerLayer;
    line->AddComponent<Runner::FinishLine>();
    Picture(line->GetTransform(), "Banner", "art/runner/FinishBanner.svg", {0.0f, 1.3f, 0.0f});
    return piece;
}

// The shared base of hazards and power-ups. A place is (across, along), so its y becomes the
// world's z, and the object stands on the path at height 0.
Runner::InteractableObject* CourseObject(Transform* parent, const std::string& name, glm::vec2 place) {
    Entity* entity = Entity::Create(name, parent);
    entity->GetTransform()->localPosition = {place.x, 0.0f, place.y};
    auto* trigger = entity->AddComponent<Engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {0.8f, 1.2f, 0.6f};
    trigger->center = {0.0f, 0.6f, 0.0f};
    auto* object = entity->AddComponent<Runner::InteractableObject>();
    object->Player = 1 << PlayerLayer;
    // The shield has its own mask beside the runner's, so the object can tell the two apart; the
    // finish line sets no such mask.
    object->Fader = 1 << FaderLayer;
    return object;
}

// The component has to be written Runner::Hazard, since the plain name means this function; the
// same goes for PowerUp below.
void Hazard(Transform* parent, glm::vec2 place) {
    Runner::InteractableObject* object = CourseObject(parent, "Hazard", place);
    object->GetEntity()->AddComponent<Runner::Hazard>();
    Picture(object->GetTransform(), "Thorns", "art/runner/Hazard.svg", {0.0f, 0.5f, 0.0f});
}

// The sequence is put on the star, a child of the power-up, so the bobbing moves the picture while
// the trigger box stays still. Without the data file the star is simply left without a sequence.
void PowerUp(Transform* parent, glm::vec2 place) {
    Runner::InteractableObject* object = CourseObject(parent, "Power-Up", place);
    Entity* entity = object->GetEntity();
    entity->AddComponent<Runner::PowerUp>();
    Engine::SpriteRenderer* star = Picture(entity->GetTransform(), "Star", "art/runner/PowerUp.svg", {0.0f, 0.7f, 0.0f});
    namespace Animations = Marlow::Plinth::SimpleAnimations;
    // It bobs once the run has started (a missing file is already logged, naming it).
    if (auto data = Engine::Resources::Load<Animations::AnimationSequenceData>("Data/Runner/PowerUpBob"))
        star->GetEntity()->AddComponent<Animations::AnimationSequence>()->Apply(*data);
    entity->AddComponent<Runner::AnimatedInteractableObject>();
}

}  // namespace

// Each template is a function that builds a fresh piece under the parent it is given, so pieces
// share no entities.
void RegisterTemplates() {
    Engine::Templates::Register(PathTileTemplate, [](Transform* parent) { return PathPiece(parent, "Path Tile"); });
    Engine::Templates::Register(PathFinishTemplate, [](Transform* parent) { return FinishPiece(parent); });
}

Runner::InteractableObjectsController* Build(const RunnerLevel& level, Transform* parent) {
    Engine::ConstructionScope scope;  // every field in place before the course wakes
    Entity* course = Entity::Create("Course", parent);
    Entity* pathEntity = Entity::Create("Path", course->GetTransform());
    auto* path = pathEntity->AddComponent<Runner::PathController>();
    path->PathTile = Engine::Resources::Load<Engine::Template>(PathTileTemplate);
    path->PathFinish = Engine::Resources::Load<Engine::Template>(PathFinishTemplate);
    path->PathTileSize = TileSize;
    // Counted in pieces with the finish included: a length of 8 is seven plain tiles and the
    // finish.
    path->PathLength = level.PathLength;
    // Places are used as they come; RunnerLevel::Read has already refused those off the path or
    // beyond the finish.
    for (glm::vec2 place : level.Hazards) Hazard(course->GetTransform(), place);
    for (glm::vec2 place : level.PowerUps) PowerUp(course->GetTransform(), place);
    auto* objects = course->AddComponent<Runner::InteractableObjectsController>();
    Marlow::Trellis::Levels::LevelEndDestroyableExtensions::DestroyAtLevelEnd(objects);
    // The controller sits on the course's root, so the caller gets the whole course from its
    // GetEntity().
    return objects;
}

}  // namespace RunnerCourse
