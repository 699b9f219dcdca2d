#pragma once
// ILevelController: what phases and other parts may ask of the level controller.
//
// The controller drives every level (LevelController.h). Phases reach it through BasePhase::LvlC(); they
// call CompletePhase() when their work is done. The subject helpers instantiate a template, place the
// instance under the controller's subject holder and put it on the level's blackboard under its
// runtime type.
#include <string>

#include "Plinth/ResourceableAssets/TemplateRes.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

class BasePhase;
class Level;

class ILevelController {
public:
    virtual ~ILevelController() = default;

    // An instance of the template (with no parent, its own placement kept), set up as a subject; null
    // (with the error logged) when the template's root has no T.
    template <typename T>
    T* InstantiateSubject(const Engine::Ref<Engine::Template>& subjectTemplate) {
        T* instance = Engine::Instantiate<T>(subjectTemplate, nullptr, true);
        if (instance) SetupSubject(instance);
        return instance;
    }
    template <typename T>
    T* InstantiateSubject(const Plinth::ResourceableAssets::TemplateRes<T>& subjectTemplateResourceable) {
        T* instance = subjectTemplateResourceable.Instantiate(nullptr, true);
        if (instance) SetupSubject(instance);
        return instance;
    }

    virtual int GetCurrentGlobalLevelIndex() = 0;
    virtual int GetDisplayableCurrentDay() = 0;
    virtual int GetDisplayableCurrentLevel() = 0;
    virtual int GetCurrentLevelInDayIndex() = 0;
    virtual int GetCurrentDayIndex() = 0;
    // The phase last reached; null before the first phase of a level is reached.
    virtual BasePhase* GetCurrentPhase() = 0;
    virtual std::string GetCurrentLevelId() = 0;
    virtual void LoadLevel(Level* level, bool isSpecial) = 0;
    virtual void RestartLevel() = 0;
    virtual void CompletePhase() = 0;
    virtual void CompleteLevel(bool checkSpecial) = 0;

protected:
    // Puts the subject holder back where it started, parents the instance's entity under it (local
    // placement kept) and adds the instance to the blackboard under its runtime type.
    virtual void SetupSubject(Engine::Component* instance) = 0;
};

}  // namespace Marlow::Trellis::Levels
