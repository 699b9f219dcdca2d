/*
 * Places a column's tap area, stretches it to the height of the stack and turns a tap into an
 * event carrying the column number. Init has to run first, or the number stays 0.
 */
#include "Game/Tiles/ColumnCollider.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "Game/Tiles/TilesSettings.h"

void ColumnCollider::Init(int number, float posX, glm::vec3 boundsSize) {
    columnNumber = number;
    Engine::Transform* transform = GetTransform();
    const float spacing = TilesSettings::RequireGlobalInstance().DistanceBetweenTiles();
    // With a spacing of 1 the area starts at y -0.5, so the bottom tile, centred at 0, lies fully
    // inside.
    transform->localPosition = {posX, -0.5f * spacing, transform->localPosition.z};
    transform->localScale = boundsSize;
    Engine::Entity* entity = GetEntity();
    entity->SetName(entity->GetName() + " [" + std::to_string(number) + "]");
}

void ColumnCollider::ResizeCollider(glm::vec3 boundsSize) { GetTransform()->localScale = boundsSize; }

void ColumnCollider::OnPointerDown(Engine::PointerEventData&) { OnColumnSelected.Invoke(columnNumber); }

void ColumnCollider::OnColumnClicked() { OnColumnSelected.Invoke(columnNumber); }
