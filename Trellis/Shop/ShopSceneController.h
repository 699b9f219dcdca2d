/*
 * Keeps the shop's models in step with the inventory along two paths: Start redraws the whole
 * display at once, and OnItemUnlocked builds a tween sequence for a single new item. Both paths
 * look items up in ShopItemSceneSettings, which must be assigned, because RequireSceneSettings
 * throws without it. The sequence plays on after the method that built it has returned, so its
 * callbacks hold Refs and look their objects up again before touching them. Start subscribes to
 * the inventory and OnDestroy unsubscribes, with the subscribed inventory remembered in between.
 */
#pragma once
// ShopSceneController<T>: the shop scene. It shows the model of every unlocked shop item it has a
// setting for (a newer item's replaced models hidden after the older items were shown), and animates
// each unlock of such an item, whatever unlocked it: the camera zooms onto the new model (particles,
// haptic and sound on arrival), the models it replaces shrink away, the new model grows and wobbles,
// and after a pause the camera goes back to where it was. The shop's screen is hidden meanwhile. Two
// unlocks in a row run side by side. T is the game's inventory.
#include <cmath>
#include <string>
#include <vector>

#include "Plinth/UI/Screens/UIScreen.h"
#include "Trellis/Inventory/InventoryItemSortOption.h"
#include "Trellis/Shop/ShopItemSceneSettings.h"
#include "Trellis/Shop/ShopSceneControllerSettings.h"
#include "Trellis/Zoomable/ZoomableManager.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Trellis::Shop {

template <typename T>
class ShopSceneController : public Engine::Component {
public:
    // Optional: the arrival callback skips it when unset.
    Engine::Ref<Engine::ParticleSystem> ItemBoughtParticleSystem;
    Engine::Ref<Plinth::UI::UIScreen> ShopUI;
    // Required: redraws and unlocks throw a MissingReferenceError when it is unset.
    Engine::Ref<::Marlow::Trellis::Shop::ShopItemSceneSettings> ShopItemSceneSettings;

    static const ShopSceneControllerSettings& Settings() { return ShopSceneControllerSettings::RequireGlobalInstance(); }

    // Hides the model of each item that has a setting, then replays the unlocked items from oldest
    // to newest. The order decides the result: if newer item B replaces older item A's model, A is
    // shown first and then hidden by B. Walked the other way, A would be switched back on. Without
    // an inventory the items' models stay hidden.
    void DrawCurrentInventory() {
        const std::vector<ShopItem*> keys = RequireSceneSettings().Keys();
        for (ShopItem* item : keys)
            if (Engine::Entity* model = ModelOf(item)) model->SetActive(false);
        const T* inventory = T::Instance();
        if (!inventory) return;
        const std::vector<ShopItem*> unlocked = inventory->FilterUnlocked(keys, Inventory::InventoryItemSortOption::NewestFirst);
        for (auto it = unlocked.rbegin(); it != unlocked.rend(); ++it) {
            // Used without a null check, which relies on FilterUnlocked returning only items taken
            // from keys.
            ShopItemSceneSetting* setting = RequireSceneSettings()[*it];
            if (Engine::Entity* model = setting->ShopItemModel.Get()) model->SetActive(true);
            for (const auto& hidden : setting->ModelsToHide)
                if (hidden) hidden->SetActive(false);
        }
    }

    // Compares ids one by one and returns the first match, or null when no listed item has the id.
    // The pointer leads into the settings' vector, so a later Set that adds an item can invalidate
    // it.
    ShopItemSceneSetting* GetSceneSettingsForItemId(const std::string& itemId) {
        for (ShopItem* item : RequireSceneSettings().Keys())
            if (item->UniqueId == itemId) return RequireSceneSettings()[item];
        return nullptr;
    }

    void OnItemUnlocked(std::string itemId) {
        // The pose is recorded before the item is looked up, so ZoomBeforeBuy also changes for an
        // unlock that has no setting and plays no animation.
        if (Engine::Camera* camera = Camera()) {
            const Engine::Transform* t = camera->GetTransform();
            const glm::vec3 euler = t->eulerAngles();
            zoomBeforeBuy = Zoomable::ZoomData(t->position(), {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)},
                                               camera->fieldOfView);
        }
        ShopItemSceneSetting* setting = GetSceneSettingsForItemId(itemId);
        if (!setting) return;
        Engine::Entity* model = setting->ShopItemModel.Get();
        if (!model) {
            Engine::Log::Error("The shop scene's setting for '" + itemId + "' has no ShopItemModel.", this);
            return;
        }
        const ShopSceneControllerSettings& settings = Settings();
        Zoomable::ZoomableManager* zoom = Zoomable::ZoomableManager::CreateZoomableManagerIfDoesntExist();
        Engine::Transform* modelTransform = model->GetTransform();
        const Engine::Ref<Engine::Entity> modelRef(model);
        // The callbacks capture Refs instead of raw pointers because the controller or a model may
        // be destroyed while the sequence is still playing.
        const Engine::Ref<ShopSceneController> self(this);

        // With the default durations and at least one model to hide, the parts are: zoom 0.5 s,
        // shrink 0.2 s, grow 0.3 s, wobble 0.2 s, pause 1.0 s and zoom back 0.3 s, 2.5 s together.
        Engine::Sequence sequence = Engine::Tweens::Sequence();
        AppendZoom(sequence, zoom, setting->ZoomData, settings.ItemZoomDuration());
        sequence.AppendCallback([self] {
            ShopSceneController* controller = self.Get();
            if (!controller) return;
            if (controller->ItemBoughtParticleSystem) controller->ItemBoughtParticleSystem->Play();
            if (Settings().ItemBoughtHaptics()) Settings().ItemBoughtHaptics()->Play();
            Settings().ItemBoughtSFX().Play();
        });
        bool first = true;
        for (const auto& hidden : setting->ModelsToHide) {
            if (!hidden) continue;
            Engine::Transform* t = hidden->GetTransform();
            const glm::vec3 s = t->localScale;
            const Engine::Ref<Engine::Entity> hiddenRef = hidden;
            // The model shrinks only to half size and is then switched off. Its former scale is
            // put back at that point, so it has its proper size if something activates it again.
            Engine::Tween shrink = Engine::Tweens::Scale(t, s * 0.5f, settings.ItemDisappearDuration()).OnComplete([hiddenRef, s] {
                if (Engine::Entity* entity = hiddenRef.Get()) {
                    entity->SetActive(false);
                    entity->GetTransform()->localScale = s;
                }
            });
            // The first shrink takes a new place in the sequence and the others join it, so
            // several models vanish together. The flag follows the first model that is present,
            // not the first entry, since missing ones are skipped.
            if (first)
                sequence.Append(shrink);
            else
                sequence.Join(shrink);
            first = false;
        }
        // Read while the sequence is being built, before OnStart sets the scale to zero; read
        // later, the full size would be lost. A model of scale 1 is held at 0 during the zoom and
        // the shrinking, set to 0.5 here, then grown to 1.
        const glm::vec3 e = modelTransform->localScale;
        sequence.AppendCallback([modelRef, e] {
            if (Engine::Entity* entity = modelRef.Get()) entity->GetTransform()->localScale = e * 0.5f;
        });
        sequence.Append(Engine::Tweens::Scale(modelTransform, e, settings.ItemAppearDuration()));
        sequence.Append(Engine::Tweens::ShakeScale(modelTransform, settings.ItemWobbleDuration(), settings.ItemWobbleStrength(),
                                                   settings.ItemWobbleVibrato(), settings.ItemWobbleRandomness(), true,
                                                   Engine::ShakeRandomnessMode::Full));
        sequence.AppendInterval(settings.ItemZoomPauseDuration());
        // The way back has no duration setting of its own and shares the item's appear duration.
        AppendZoom(sequence, zoom, zoomBeforeBuy, settings.ItemAppearDuration());
        // The model is activated at zero scale, so it is switched on but not visible until the
        // grow step.
        sequence.OnStart([self, modelRef] {
            if (Engine::Entity* entity = modelRef.Get()) {
                entity->GetTransform()->localScale = glm::vec3(0.0f);
                entity->SetActive(true);
            }
            if (ShopSceneController* controller = self.Get())
                if (controller->ShopUI) controller->ShopUI->SetActive(false);
        });
        sequence.OnComplete([self] {
            if (ShopSceneController* controller = self.Get())
                if (controller->ShopUI) controller->ShopUI->SetActive(true);
        });
        sequence.SetTarget(this);
    }

    const Zoomable::ZoomData& ZoomBeforeBuy() const { return zoomBeforeBuy; }

protected:
    // Only a first try: Camera() looks again if there was no main camera yet or the one held is
    // gone.
    void Awake() override { mainCamera.Reset(Engine::Camera::main()); }

    void Start() override {
        if (T* inventory = T::Instance()) {
            inventory->OnItemUnlocked.AddListener(this, &ShopSceneController::OnItemUnlocked);
            // Remembers which inventory was subscribed to, so OnDestroy removes the listener from
            // that one even if T::Instance() has changed since.
            listening.Reset(inventory);
        } else {
            Engine::Log::Error("The shop scene has no inventory: it cannot show what is unlocked.", this);
        }
        DrawCurrentInventory();
    }

    void OnDestroy() override {
        if (T* inventory = listening.Get()) inventory->OnItemUnlocked.RemoveListener(this, &ShopSceneController::OnItemUnlocked);
    }

private:
    // Brings an angle into the range from 0 up to but not including 360: 725 becomes 5 and -90
    // becomes 270. The last test is for tiny negative angles, where adding 360 rounds to exactly
    // 360 in a float; those become 0.
    static float Wrap360(float degrees) {
        float wrapped = std::fmod(degrees, 360.0f);
        if (wrapped < 0.0f) wrapped += 360.0f;
        return wrapped >= 360.0f ? 0.0f : wrapped;
    }

    // The zoom as a part of the sequence; without a camera to move, a pause as long.
    static void AppendZoom(Engine::Sequence& sequence, Zoomable::ZoomableManager* zoom, const Zoomable::ZoomData& pose,
                           float duration) {
        Engine::Sequence move = zoom && zoom->MainCamera() ? zoom->ZoomTween(pose, duration) : Engine::Sequence();
        // The empty Sequence made when there is no camera counts as inactive, so that case takes
        // the interval too and the later steps keep their timing.
        if (move.IsActive())
            sequence.Append(move);
        else
            sequence.AppendInterval(duration);
    }

    Engine::Camera* Camera() {
        if (!mainCamera) mainCamera.Reset(Engine::Camera::main());
        return mainCamera.Get();
    }
    ::Marlow::Trellis::Shop::ShopItemSceneSettings& RequireSceneSettings() const {
        if (!ShopItemSceneSettings)
            throw Engine::MissingReferenceError("The shop scene '" + GetName() + "' has no ShopItemSceneSettings.");
        return *ShopItemSceneSettings;
    }
    // Null both for an item without a setting and for a setting without a model.
    Engine::Entity* ModelOf(ShopItem* item) const {
        ShopItemSceneSetting* setting = RequireSceneSettings()[item];
        return setting ? setting->ShopItemModel.Get() : nullptr;
    }

    Engine::Ref<Engine::Camera> mainCamera;
    Zoomable::ZoomData zoomBeforeBuy;
    Engine::Ref<T> listening;
};

}  // namespace Marlow::Trellis::Shop
