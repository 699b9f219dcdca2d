#pragma once
// Registers the game's level class, so that level files whose "type" is "GleamLevel" load wherever a
// Marlow::Trellis::Levels::Level is asked for (a level series' days), and the item types that levels
// name as their girl and reward. Registering again changes nothing.
void RegisterGleamLevelTypes();
