#pragma once
// Holds lifecycle callbacks back while a scene or a template is being built (see Application).
#include "engine/core/Application.h"

namespace Engine {

class ConstructionScope {
public:
    ConstructionScope() : app(Application::TryCurrent()) {
        if (app) app->BeginConstruction();
    }
    ~ConstructionScope() {
        if (app) app->EndConstruction();
    }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Application* app;
};

}  // namespace Engine
