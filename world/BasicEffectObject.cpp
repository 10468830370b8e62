#include "world/BasicEffectObject.h"

#include "core/GameHelper.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/SpritePListInfo.h"
#include "engine/Action.h"
#include "world/ObjectManager.h"

CBasicEffectObject::CBasicEffectObject() {
    m_pszPlistName = "zwoptex/fx_01.plist";
    m_eObjectTag = OBJECT_TAG_FX_01;
}

CBasicEffectObject::~CBasicEffectObject() { PlaySound(m_sEffectData.sEndSound); }

void CBasicEffectObject::PlaySound(const std::string& name) {
    if (name.empty()) return;
    CSingleton<CSoundManager>::GetSingleton()->playEffect(name.c_str());
}

void CBasicEffectObject::LoadEffectData() {
    if (m_pPlistInfo == nullptr) return;
    const std::string dbName = m_pPlistInfo->GetSpriteDBName(m_eSpriteType);
    CSingleton<CDBManager>::GetSingleton()->GetEffectDB(m_pszPlistName, dbName.c_str(), m_sEffectData);
}

void CBasicEffectObject::Init(const engine::Vec2& point, enDirectionState facing, int32_t type, bool autoDelete,
                              EffectRemoveCallback callback) {
    m_bAutoDelete = autoDelete;
    CAnimationObject::Init(point, facing, type);
    SetPosition(point, false);
    if (callback) m_pfnRemoveCallback = callback;
    LoadEffectData();
}

void CBasicEffectObject::EffectProcess(float dt) {
    if (!m_bStartSound) PlaySound(m_sEffectData.sStartSound);
    UpdateFrame(dt);
    if (m_bAutoDelete) {
        if (m_nLoopMax != -1 && m_nLoopMax != 0 && m_nLoopCount >= m_nLoopMax) CallByAniDelete();
        if (m_fVisibleTime > 0) {
            m_fVisibleTime -= dt;
            if (m_fVisibleTime <= 0) {
                m_fVisibleTime = 0;
                if (m_pDefaultSprite) m_pDefaultSprite->setVisible(!m_pDefaultSprite->isVisible());
            }
        }
    }
    m_bStartSound = true;
}

void CBasicEffectObject::SetVisibleTime(float seconds) {
    if (m_pDefaultSprite) m_pDefaultSprite->setVisible(!m_pDefaultSprite->isVisible());
    m_fVisibleTime = seconds;
}

void CBasicEffectObject::CallByAniDelete() { CSingleton<CObjectManager>::GetSingleton()->AddRemoveEffect(this); }

void CBasicEffectObject::CallByTimerDelete(float /*dt*/) { CallByAniDelete(); }

void CBasicEffectObject::RemoveEvent() {
    if (m_pfnRemoveCallback == nullptr) return;
    engine::Scene* scene = GetRunningScene();
    if (scene == nullptr) return;
    // Only the member is kept: the effect is gone by the time it runs.
    const EffectRemoveCallback callback = m_pfnRemoveCallback;
    scene->runAction(engine::CallFunc::create(
        [callback](engine::Node*) { (CSingleton<CObjectManager>::GetSingleton()->*callback)(); }));
}
