#pragma once

#include <cstdint>
#include <functional>

#include "core/BasicPopUpLayer.h"
#include "engine/Scene.h"

enum enSceneState : int32_t;  // core/GameManager.h

class CBasicLayer;

namespace engine {
class ColorLayer;
}

// Child tags of a scene.
constexpr int TAG_VIEW_LAYER = 1;
constexpr int TAG_UI_LAYER = 2;
constexpr int TAG_INPUT_LAYER = 3;
constexpr int TAG_POPUP_LAYER = 4;
constexpr int TAG_FADE_LAYER = 5;

enum enSceneFade : int32_t {
    SCENE_FADE_NONE = 0,
    SCENE_FADE_IN = 1,   // the cover's opacity falls toward 0
    SCENE_FADE_OUT = 2,  // the cover's opacity rises toward 255
};

// Base of the five scenes: layers under fixed tags, the fade of a black cover followed by
// one deferred callback, the once-only start and resource hooks, and the in-game pop-ups.
class CBasicScene : public engine::Scene {
public:
    // Run once, deferred to the next frame, when a fade ends.
    using FadeCallback = std::function<void()>;

    // Fade rate in opacity units per second.
    static constexpr float kFadeRate = 510.0f;

    CBasicScene();
    ~CBasicScene() override;

    // The concrete scenes build their layers here; the base does nothing and leaves the
    // node inert.
    void onEnter() override {}
    void onLeave() override {}

    virtual void Init() {}
    virtual void LoadResource() {}
    virtual void SceneStart() {}
    // The per-frame step; concrete scenes call the base's first.
    virtual void SceneProcess(float dt);
    virtual void DebugDraw();
    virtual void DebugViewLayerDraw();
    virtual void DebugUILayerDraw();
    virtual void DebugInputLayerDraw();
    virtual void DebugPopUpLayerDraw();

    // The children by tag, or null.
    CBasicLayer* GetViewLayer() const;
    CBasicLayer* GetUILayer() const;
    CBasicLayer* GetInputLayer() const;
    CBasicPopUpLayer* GetPopUpLayer() const;
    engine::ColorLayer* GetFadeLayer() const;

    // Without a cover no fade runs; a callback given then still runs, deferred as a fade's would.
    void SetSceneFade(enSceneFade fade, FadeCallback callback = nullptr);
    void PlayCallFunc();
    bool IsFading() const { return m_eSceneFade == SCENE_FADE_IN || m_eSceneFade == SCENE_FADE_OUT; }
    // Refused while a pop-up is open.
    void AddPopUp(enPopUpLayerTag kind);
    void RemovePopUp();
    void SetLoadResource(bool loaded) { m_bLoadResource = loaded; }

protected:
    // Builds one layer the way every scene does: create, store, Init, add; the scene graph
    // then holds the only reference. The layer's own enter step runs during the add.
    template <class T>
    T* AddLayer(CBasicLayer*& field, int z, int tag) {
        T* layer = new T();
        field = layer;
        layer->Init();
        addChild(layer, z, tag);
        layer->release();
        return layer;
    }
    // The three layers of every scene, built in this order under their fixed tags: view,
    // interface and input, at the given depths.
    template <class View, class UI, class Input>
    void AddSceneLayers(int viewZ, int uiZ, int inputZ) {
        AddLayer<View>(m_pViewLayer, viewZ, TAG_VIEW_LAYER);
        AddLayer<UI>(m_pUILayer, uiZ, TAG_UI_LAYER);
        AddLayer<Input>(m_pInputLayer, inputZ, TAG_INPUT_LAYER);
    }
    // The black cover, then a fade in from it.
    void FadeInFromCover();
    // Schedules the per-frame step and records this scene as the previous one for the next.
    void StartSceneProcess(enSceneState state);
    // What every scene does on leaving: its per-frame step stops, then the node leaves.
    void LeaveScene();
    // Scales the scene by the view scale and centres it on the window.
    void FitToWindow();
    // The difficulty of the last run from its save slot (easy when out of range); the slot
    // itself is not written.
    void RestoreSavedDifficulty();
    // The opaque black cover of the design view's size, centred on the scene's origin.
    void AddFadeCover();
    void DebugLayerDraw(int tag);

    CBasicLayer* m_pViewLayer = nullptr;
    CBasicLayer* m_pUILayer = nullptr;
    CBasicLayer* m_pInputLayer = nullptr;
    // Holds a reference while stored, so a pop-up detached elsewhere cannot dangle here.
    CBasicPopUpLayer* m_pPopUpLayer = nullptr;
    enSceneFade m_eSceneFade = SCENE_FADE_NONE;
    FadeCallback m_pCallback;
    bool m_bSceneStart = false;
    bool m_bLoadResource = false;
};
