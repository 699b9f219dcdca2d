#pragma once
// The main scene's UI templates: the phase strip's marker and the debug menu's level button.
inline constexpr const char* PhaseMarkerTemplatePath = "UI/PhaseMarker";
inline constexpr const char* DebugLevelButtonTemplatePath = "UI/DebugLevelButton";

// Registers both with the running application.
void RegisterUITemplates();
