#pragma once

#include "world/AnimationObject.h"

// A captive princess of the last stage (sheet chr#_prin). So far only what the player's
// ending walk asks of her; her poses, sway and ending steps come with the last stage.
class CSpecialPrinObject : public CAnimationObject {
public:
    CSpecialPrinObject() {
        m_pszPlistName = "zwoptex/chr#_prin.plist";
        m_eObjectTag = OBJECT_TAG_PRINCESS;
    }
    ~CSpecialPrinObject() override = default;

    // Makes a princess waiting at her ending step hop.
    virtual void Act_Jump() {}
};
