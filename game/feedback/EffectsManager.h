#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/core/ComponentSingleton.h"
#include "game/feedback/RewardMachineOptions.h"
#include "game/feedback/TextPopUpOptions.h"
#include "game/ui/PopUpSpace.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The visual feedback offered to gameplay: text pop-ups (drawn by the pop-up manager, which fades
// them by this manager's curve), camera shakes, reward bursts and confetti. It keeps the templates
// and picks one by index, falling back to the default; the shake goes out through the world's
// shake event that the camera side listens to, so the manager needs no camera.
class EffectsManager : public Varidezeroz::Core::ComponentSingleton<EffectsManager> {
public:
    enum class CameraImpulseType { Light = 0, Medium = 1, Heavy = 2 };
    enum class ConfettiType { Confetti_1 = 0, Confetti_2 = 1, Confetti_3 = 2, Confetti_4 = 3 };

    // One confetti effect: its kind and the template cloned to play it.
    struct Confetti {
        EffectsManager::ConfettiType confettiType = ConfettiType::Confetti_1;
        Engine::Ref<Engine::SceneObject> confettiTemplate;

        EffectsManager::ConfettiType ConfettiType() const { return confettiType; }
        const Engine::Ref<Engine::SceneObject>& Template() const { return confettiTemplate; }

        void Reflect(Engine::FieldVisitor& visitor);
    };

    static constexpr const char* MISSING_TEMPLATE_WARNING =
        "Pop up was not assigned in the inspector. Default prefab will be used";

    // The world's shake event: it outlives the world's scenes, and the controllers of that world
    // alone hear it (they add themselves when enabled and leave when disabled).
    static Engine::Event<CameraImpulseType>& _cameraShake(Engine::World& world);

    const TextPopUpOptions& GetTextPopUpOptions() const { return textPopUpOptions; }
    const RewardMachineOptions& GetTRewardmachineoptins() const { return rewardMachineOptions; }

    // Texts at a point of the pop-up container, (0, 0) when none is given.
    void ShowTextScreenSpace(const std::string& text, int index = -1);
    void ShowTextScreenSpace(const std::string& text, Engine::Color color, int index = -1);
    void ShowTextScreenSpace(const std::string& text, Engine::Vector2 position, int index = -1);
    void ShowTextScreenSpace(const std::string& text, Engine::Color color, Engine::Vector2 position, int index = -1);
    // Texts over a point of the world.
    void ShowTextWorldSpace(const std::string& text, Engine::Vector3 worldposition, int index = -1);
    void ShowTextWorldSpace(const std::string& text, Engine::Vector3 worldposition, Engine::Color color,
                            int index = -1);
    const std::vector<Confetti>& Confettis() const { return confettis; }

    // Raises the world's _cameraShake when anything listens; without a world, the current one's.
    static void ShakeCamera(Engine::World& world, CameraImpulseType type);
    static void ShakeCamera(CameraImpulseType type);

    // Absent spawn point: (0, 0). Index −1 (or any index without a custom template) is the default icon.
    void ShowRewardBurstScreenSpace(int count, std::optional<Engine::Vector2> spawnPoint = std::nullopt,
                                    std::optional<Engine::Vector2> destination = std::nullopt, int index = -1);
    // The spawn point is a world point seen through the camera manager's active camera; absent, the
    // icons start at world (0, 0, 0), the bottom-left corner of a screen-overlay canvas.
    void ShowRewardBurstWorldSpace(int count, std::optional<Engine::Vector3> spawnPoint = std::nullopt,
                                   std::optional<Engine::Vector2> destination = std::nullopt, int index = -1);

    // Clones the type's template at the template's own place and returns the clone; a type without
    // a template is an error that is logged, and nothing is spawned.
    Engine::Ref<Engine::SceneObject> PlayConfetti(ConfettiType type);

    // Ends a celebration at once: the reward icons on their way land (their score counted), the
    // confetti played so far and every text pop-up go.
    void EndCelebration();

    // The custom template at index, or the default one: for an index outside the custom templates,
    // and, with a warning, for an empty custom slot.
    template <class T>
    static Engine::Ref<T> TryGetPopUpTemplate(int index, const PopUpOptionsBase<T>& options) {
        if (index < 0 || index >= static_cast<int>(options.customTemplates.size())) return options.defaultTemplate;
        const Engine::Ref<T>& custom = options.customTemplates[static_cast<std::size_t>(index)];
        if (custom) return custom;
        WarnMissingTemplate();
        return options.defaultTemplate;
    }

    // The enumerations' names in content.
    static void ConfettiTypeField(Engine::FieldVisitor& visitor, const char* name, ConfettiType& value);
    static void CameraImpulseTypeField(Engine::FieldVisitor& visitor, const char* name, CameraImpulseType& value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    // Every manager is created by now: the pop-up manager takes the fade-out curve.
    void Start() override;

private:
    static void WarnMissingTemplate();
    void ShowText(PopUpSpace space, const std::string& text, Engine::Vector3 position, int index,
                  std::optional<Engine::Color> color);
    void ShowRewardBurst(PopUpSpace space, Engine::Vector2 spawn, int count, std::optional<Engine::Vector2> destination,
                         int index);

    TextPopUpOptions textPopUpOptions;
    RewardMachineOptions rewardMachineOptions;
    std::vector<Confetti> confettis;
    std::map<int, Engine::Ref<Engine::SceneObject>> confettiTemplateByConfettiType;
    // Clones played and not yet ended; a finished one has removed itself and tests absent.
    std::vector<Engine::Ref<Engine::SceneObject>> playedConfetti;
};

using CameraImpulseType = EffectsManager::CameraImpulseType;
