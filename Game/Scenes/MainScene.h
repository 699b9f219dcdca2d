#pragma once
// The "Main" scene: the whole game. Built from code in the order the game starts:
//   Level Controller       GleamLevelController, its phases as children in play order, each with the
//                          transition list of its name under PhaseTransitionsFolder:
//     GameStarted          GameStartedPhase (auto-completes)
//     Play                 PlayPhase (marker on the strip, reports phase events)
//     Tally                TallyPhase (marker, reports phase events; the scene's flash)
//     EndGame              EndGamePhase (auto-completes)
//   Board Camera, Girl Camera      real cameras with a CameraBrain each, viewports by CameraLayout; the
//                                  board's is the main camera
//   Game*/Girl* virtual cameras    three a set, switched by the CamerasManager
//   Board, Tray                    TilesController, ResultController
//   Girl Holder                    tagged "Girl", far to the side of the board; the level's girl goes here
//   UI                             level label (AlwaysOnScreen), settings buttons, phase strip, safe area
//   Tally Screen, Flash            the end-of-level screen and the full-screen flash (FlashEffectFix)
//   Debug Menu                     the debug level selector (F2; a button too in debug builds)
#include "engine/core/Scene.h"

inline constexpr const char* BoardCameraName = "Board Camera";
inline constexpr const char* GirlCameraName = "Girl Camera";
// Content folder of the phases' transition lists (TransitionDriverAsset files named after the phases).
inline constexpr const char* PhaseTransitionsFolder = "Data/Phases";
// Layers of the two sets of virtual cameras, so each camera brain picks from its own set.
inline constexpr int BoardCamerasLayer = 8;
inline constexpr int GirlCamerasLayer = 9;

void BuildMainScene(Engine::Scene& scene);
