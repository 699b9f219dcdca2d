/*
 * Builds a small stage for one girl in a test scene. It makes sure the girl templates are
 * registered, adds a camera, then a holder with the salon wall, and instantiates the girl under
 * the holder last. Camera and holder both start from the same far-off place, so moving that one
 * constant moves the whole stage.
 */
#include "Game/Girl/GirlTestScene.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "Game/Girl/GirlController.h"
#include "Game/Girl/GirlTemplates.h"
#include "Game/Tiles/BoardTestScene.h"

namespace {

// Where the girl stands, well away from the board at the origin.
const glm::vec3 GirlPlace{100.0f, 0.0f, 0.0f};

}  // namespace

GirlController* AddGirlToTestScene(Engine::Scene& scene) {
    // Registers only when the first girl's template is missing, since registering again would
    // replace templates the application already has.
    if (!Engine::Templates::IsRegistered(GirlTemplatePath(GirlNames[0]))) RegisterGirlTemplates();

    Engine::Entity* cameraEntity = Engine::Entity::Create("Girl Camera", &scene);
    // Films her from the top of the hair to the shoulders.
    cameraEntity->GetTransform()->localPosition = GirlPlace + glm::vec3(0.0f, 1.0f, -10.0f);
    auto* camera = cameraEntity->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.3f;
    camera->rect = {0.0f, BoardTestCameraHeight, 1.0f, 1.0f - BoardTestCameraHeight};
    camera->depth = 1.0f;
    camera->backgroundColor = {0.96f, 0.80f, 0.86f, 1.0f};

    Engine::Entity* holder = Engine::Entity::Create("Girl Holder", &scene);
    // The tag GleamLevelController::Awake looks for, so a level controller in the same scene can
    // find this holder.
    holder->SetTag("Girl");
    holder->GetTransform()->localPosition = GirlPlace;

    // The salon wall, its lit mirror behind her head.
    Engine::Entity* wall = Engine::Entity::Create("Salon Wall", holder->GetTransform());
    wall->GetTransform()->localPosition = {0.0f, -0.9f, 1.0f};
    wall->GetTransform()->localScale = glm::vec3(1.5f);
    auto* wallRenderer =
        wall->AddComponent<Engine::SpriteRenderer>(Engine::Resources::Load<Engine::Sprite>("art/ui/Background.svg"));
    // Below the girl's layers, whose sorting orders start at 1.
    wallRenderer->sortingOrder = -100;

    Engine::Ref<Engine::Template> girl = Engine::Resources::Load<Engine::Template>(GirlTemplatePath(GirlNames[0]));
    // The camera, holder and wall stay in the scene even when no girl comes back.
    if (!girl) return nullptr;
    return Engine::Instantiate<GirlController>(girl, holder->GetTransform());
}
