#pragma once
// ColumnCollider: the invisible tap area of one board column. Its template carries a BoxCollider spanning
// local y 0 to 1, centred in x and z, so the local scale the board gives it (tile scale across, one tile
// spacing per tile up) covers the column's stack. Pointer-down events reach it through the engine's
// event system (a physics ray cast from the board's camera).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/EventInterfaces.h"

class ColumnCollider : public Engine::Component, public Engine::IPointerDownHandler {
public:
    // Raised with the column number on every tap of the area.
    Engine::Event<int> OnColumnSelected;

    // Stands the area for column `columnNumber` at x = posX, half a tile spacing below the bottom tile,
    // scaled to boundsSize, and appends " [n]" to the entity's name.
    void Init(int columnNumber, float posX, glm::vec3 boundsSize);
    void ResizeCollider(glm::vec3 boundsSize);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    // The same as a tap, for binding to other events of the scene.
    void OnColumnClicked();

    int ColumnNumber() const { return columnNumber; }

private:
    int columnNumber = 0;
};
