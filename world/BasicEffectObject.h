#pragma once

#include <cstdint>

#include "core/GameManager.h"
#include "data/EffectData.h"
#include "world/AnimationObject.h"

class CObjectManager;

// A parameterless member of the object manager, run the frame after an effect's removal.
using EffectRemoveCallback = void (CObjectManager::*)();

// A one-off or looping animation from an effect sheet with its record's sounds. It can
// remove itself at its loop limit, blink, and hand a callback to the object manager.
class CBasicEffectObject : public CAnimationObject {
public:
    CBasicEffectObject();
    // Plays the record's end sound.
    ~CBasicEffectObject() override;

    using CAnimationObject::Init;
    // Puts the effect exactly at point.
    virtual void Init(const engine::Vec2& point, enDirectionState facing, int32_t type, bool autoDelete,
                      EffectRemoveCallback callback);

    void EffectProcess(float dt);
    // Toggles the visibility now; an auto-delete effect toggles it back after seconds.
    void SetVisibleTime(float seconds);
    void CallByAniDelete();
    void CallByTimerDelete(float dt);
    // Called by the object manager when it flushes the effect: the callback, if any,
    // runs on the object manager in the next frame. The effect itself is not touched then.
    void RemoveEvent();

    enRemoveTag GetRemoveSkipTag() const { return m_eRemoveSkipTag; }
    void SetRemoveSkipTag(enRemoveTag tag) { m_eRemoveSkipTag = tag; }
    const sEffectData& GetEffectData() const { return m_sEffectData; }
    bool GetAutoDelete() const { return m_bAutoDelete; }

protected:
    // Fills the effect record under the DB name of the current sprite type.
    void LoadEffectData();
    // Plays a record sound; an empty name plays nothing.
    static void PlaySound(const std::string& name);

    enRemoveTag m_eRemoveSkipTag = REMOVE_NONE;
    bool m_bStartSound = false;
    sEffectData m_sEffectData;
    EffectRemoveCallback m_pfnRemoveCallback = nullptr;
    float m_fVisibleTime = 0;
    bool m_bAutoDelete = false;
};
