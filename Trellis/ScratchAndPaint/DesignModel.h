#pragma once
// DesignModel: the model a design is painted on.
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Mesh.h"

namespace Marlow::Trellis::ScratchAndPaint {

class DesignModel : public Engine::Component {
public:
    std::shared_ptr<const Engine::Mesh> Mesh;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
