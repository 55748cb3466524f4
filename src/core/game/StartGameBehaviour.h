#pragma once

#include "classic_data/character/CharacterDocumentValues.h"
#include "classic_data/character/Races.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace km {

class PostProcessLayer;
class PostProcessVolume;
class SaveTree;
class SceneObject;

// Which groups of post-processing effects DeployCoreGameEffectSettings copies
// from the settings (bit flags).
enum class CoreGameEffectSettingsGroups : uint32_t
{
    Nothing = 0,
    Antialiasing = 1,
    AmbientOcclusion = 2,
    Bloom = 4,
    MotionBlur = 8,
    Vignette = 16,
    DepthOfField = 32,
    Dither = 64,
    ColorBoost = 128,
    RetroMode = 256,
    Reserved512 = 512,
    Everything = 65535,
};

constexpr CoreGameEffectSettingsGroups operator|(CoreGameEffectSettingsGroups a, CoreGameEffectSettingsGroups b)
{
    return static_cast<CoreGameEffectSettingsGroups>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// The component of the game scene that turns a requested start method into
// a running game: the title menu (also after a death), a new character, the
// load of an own save or the import of a classic save. A request set during
// a frame runs once on the next frame, with the game paused, and is cleared.
// It applies the start-up settings on its first frame. It reaches the
// subsystems above the core through StartServices. New characters:
// StartGameBehaviour.cpp; classic saves: StartGameBehaviourClassicSave.cpp;
// settings: StartGameBehaviourSettings.cpp. Main thread only.
class StartGameBehaviour : public Component
{
public:
    enum class StartMethods : int32_t
    {
        DoNothing = 0,
        Void = 1,
        TitleMenu = 2,
        TitleMenuFromDeath = 3,
        NewCharacter = 4,
        LoadKorvanmereCoreSave = 5,
        LoadClassicSave = 6,
    };

    // Gives a new character its equipment or its spells.
    using PlayerStartingEquipment = std::function<void(const CharacterDocumentValues& characterDocument)>;
    using PlayerStartingSpells = std::function<void(const CharacterDocumentValues& characterDocument)>;

    static constexpr const char* StartingSpellsResource = "StartingSpells";
    static constexpr const char* initGameMessage = "kmuiInitGame";
    static constexpr const char* initGameFromDeathMessage = "kmuiInitGameFromDeath";
    static constexpr float fadeInSeconds = 0.5f;
    // The classic game's save slots: 0 to 5.
    static constexpr int32_t ClassicSaveSlots = 6;
    // Runs after the interface's root, so that a game starts over the pushed HUD.
    static constexpr int32_t updateOrder = 100;

    // --- scene values ---
    // The requested start; DoNothing when none is pending.
    StartMethods StartMethod = StartMethods::DoNothing;
    // Save key, or classic save index; -1 when none. Reset after every start method.
    int32_t SaveIndex = -1;
    // UI message posted when a start method has run; empty: the method's default.
    std::string PostStartMessage;
    // A quest started once after the next new character, classic save or load.
    std::string LaunchQuest;
    bool EnableVideos = true;
    // Sprites of the editor flat type stay visible.
    bool ShowEditorFlats = false;
    // Start without any world.
    bool NoWorld = false;
    bool GodMode = false;

    StartGameBehaviour();

    // The character to start with; the rules' character document as its
    // plain values (null: the next new character gets an empty one).
    const std::shared_ptr<CharacterDocumentValues>& CharacterDocument() const { return characterDocument; }
    void SetCharacterDocument(std::shared_ptr<CharacterDocumentValues> value) { characterDocument = std::move(value); }
    int32_t ClassicSaveIndex() const { return classicSaveIndex; }
    void SetClassicSaveIndex(int32_t value) { classicSaveIndex = value; }
    StartMethods LastStartMethod() const { return lastStartMethod; }
    // Why the last start could not be made, for the title menu to show in a
    // box once it is back on top (going back to the title closes every
    // window, a box shown at the failure too); empty once taken or when
    // none failed.
    std::string TakeStartFailure() { return std::exchange(startFailure, std::string()); }

    // Replaceable by mods; the item catalogue's starting gear and SetStartingSpells at creation.
    PlayerStartingEquipment AssignStartingEquipment;
    PlayerStartingSpells AssignStartingSpells;

    // Gives a new character the spells of its class's entry of the
    // "StartingSpells" table.
    void SetStartingSpells(const CharacterDocumentValues& characterDocument);
    // The entry of the starting-spell table for the document's class; -1 for none.
    static int32_t StartingSpellsEntry(const CharacterDocumentValues& characterDocument);

    // Pushes the user's settings into the running scene: screen, camera,
    // effects, input, frame rate, textures, HUD, weapons, god mode, videos, terrain.
    void ApplyStartSettings();
    // Copies the post-processing settings of the groups into the main
    // camera's layer and the scene's volume.
    void DeployCoreGameEffectSettings(CoreGameEffectSettingsGroups groups);

    // Copies the old class's vampire or werebeast tolerances of a classic
    // save into the career of the character document; errors are logged.
    // A classic save's climate weathers as the weather takes them: each code
    // to its low 7 bits, 5 and 6 swapped.
    static std::vector<uint8_t> ClassicClimateWeathers(std::span<const uint8_t> saved);
    void RestoreOldClassSpecials(const SaveTree& saveTree, Races classicTransformedRace, int32_t lycanthropyType);

    // A title menu was shown.
    static Event<StartGameBehaviour*>& OnStartMenu();
    // A new character or a classic save has started.
    static Event<StartGameBehaviour*>& OnStartGame();
    // Raised before any start that discards the current game.
    static Event<>& OnNewGame();
    // Forgets the handlers of the static events (used between tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void RaiseOnNewGameEvent();

private:
    void InvokeStartMethod();
    void ResetStart();
    // The reset's steps after OnNewGame: windows, quests, world parents, weapons.
    void ResetWindowsQuestsAndWorld();
    void StartVoid();
    void StartTitleMenu();
    void StartTitleMenuFromDeath();
    void NewGameCleanup();
    void StartNewCharacter();
    void PlaceNewCharacter();
    void StartFromClassicSave();
    void Post(const std::string& message, const char* fallback);
    void StartLaunchQuest();
    bool FindPostProcessing();

    std::shared_ptr<CharacterDocumentValues> characterDocument;
    int32_t classicSaveIndex = -1;
    Handle<SceneObject> player;
    StartMethods lastStartMethod = StartMethods::DoNothing;
    // The running start method reached its end.
    bool startCompleted = false;
    std::string startFailure;
    Handle<PostProcessLayer> postProcessLayer;
    Handle<PostProcessVolume> postProcessVolume;
    Connection onLoad;
};

} // namespace km
