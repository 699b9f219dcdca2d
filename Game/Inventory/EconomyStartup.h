#pragma once
// The economy's start-up: before the first scene loads, the game's inventory, ads manager and analytics
// manager are created (each only if the first scene does not hold one).
namespace Engine {
class Application;
}

// Adds the start-up actions to the application; call before Boot.
void RegisterEconomyStartup(Engine::Application& app);
