#pragma once
// SettingsCheck: every settings asset the shipped game reads must be in the built-in resources under its
// class's short name (Resources/<Name>.json); a missing one leaves its GlobalInstance null and the code
// reading it fails. Those whose class is linked here are loaded as that class, so a wrong field is found
// too; the others must at least be a JSON object naming their class in "type".
#include <filesystem>
#include <vector>

#include "tools/levelcheck/ContentFault.h"

// Needs a running Engine::Application whose content root is `contentRoot`.
std::vector<ContentFault> CheckSettingsAssets(const std::filesystem::path& contentRoot);
