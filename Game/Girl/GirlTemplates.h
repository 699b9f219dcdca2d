#pragma once
// The girl templates, one per girl, registered by RegisterGirlTemplates() under GirlTemplatePath(name):
//
//   <Name>                      GirlController, Animators master / rig / tools, GirlSFXPlayer
//     Rig                       whole-body motion (rig controller)
//       Body, Necklace
//       HeadPivot               at the neck: head tilts and nods turn about it
//         HairBack, Head, Freckles (Ava), the face layers and slots, HairFront, HairStyled, Earrings, Tiara
//         Tools/<Tool>/Motion/Prop   a tool prop: <Tool> sits on the point it works on, Motion moves it
//
// Every layer is a SpriteRenderer of the girl's art (content/art/girls), all drawn in one 600 x 900 frame
// centred on the template's root at 100 pixels a unit, in the art's drawing order (sortingOrder). The
// thirteen slot renderers fill the controller's GirlRenderers; all of a girl's layers share one material,
// so SetupTextures' per-renderer copies are what tells them apart. The three controllers are
// content/animation/Girl/{Master,Rig,Tools}.controller, shared by every girl.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/RectTransform.h"

// The girls there are templates of, in order.
inline constexpr std::array<std::string_view, 4> GirlNames = {"Ava", "Mira", "Zoe", "Lena"};

// The girl's face in her template's space (units; x right, y up from the frame's centre): from ear to ear
// and from the top of the tiara to the chin, the part no HUD may cover.
Engine::Rect GirlFaceRect();

// "Girls/Ava": the template path of a girl.
std::string GirlTemplatePath(std::string_view girlName);

// The controllers every girl plays.
inline constexpr const char* GirlMasterControllerPath = "animation/Girl/Master.controller";
inline constexpr const char* GirlRigControllerPath = "animation/Girl/Rig.controller";
inline constexpr const char* GirlToolsControllerPath = "animation/Girl/Tools.controller";

// Registers every girl's template with the running application (again: replaces them).
void RegisterGirlTemplates();
