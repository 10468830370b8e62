#include "enemies/BasicEnemyObject.h"

CBasicEnemyObject::CBasicEnemyObject(const char* sheetName, const char* /*plistName*/, int /*objectTag*/)
    : m_pszSheetName(sheetName) {}

CBasicEnemyObject::~CBasicEnemyObject() = default;

const std::vector<sFSMRow>& CBasicEnemyObject::BaseStateTable() {
    static const std::vector<sFSMRow> kRows;
    return kRows;
}

void CBasicEnemyObject::SetCollistionRect() { CBasicCharObject::SetCollistionRect(); }
void CBasicEnemyObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicCharObject::SetPosition(point, cornerGiven);
}
void CBasicEnemyObject::ChangeDirectionState() {}
void CBasicEnemyObject::UpdateLoopMax() {}
void CBasicEnemyObject::preCharacterProcess(float) {}
void CBasicEnemyObject::afterCharacterProcess(float) {}
void CBasicEnemyObject::SpriteChangeOfType(int) {}
void CBasicEnemyObject::Init(const engine::Vec2&, enDirectionState, enCharacterState, bool) {}
void CBasicEnemyObject::Init(const engine::Vec2&, enPatternType, enDirectionState, enCharacterState, bool) {}
void CBasicEnemyObject::SetEtcDB(enTransType, int) {}
void CBasicEnemyObject::preProcess(float) {}
void CBasicEnemyObject::preSpecialProcess(float) {}
void CBasicEnemyObject::preStartTileCollstion(float) {}
void CBasicEnemyObject::preIdle(float) {}
void CBasicEnemyObject::preShow(float) {}
void CBasicEnemyObject::preCreate(float) {}
void CBasicEnemyObject::preHit(float) {}
void CBasicEnemyObject::preAtk(float) {}
void CBasicEnemyObject::preClimb(float) {}
void CBasicEnemyObject::preJpdn(float) {}
void CBasicEnemyObject::preLeave(float) {}
void CBasicEnemyObject::preSpin(float) {}
void CBasicEnemyObject::afterProcess(float) {}
void CBasicEnemyObject::afterShow(float) {}
void CBasicEnemyObject::afterAtk(float) {}
void CBasicEnemyObject::afterClimb(float) {}
void CBasicEnemyObject::afterJpdn(float) {}
void CBasicEnemyObject::afterLeave(float) {}
void CBasicEnemyObject::afterSpin(float) {}
bool CBasicEnemyObject::IsDying() const { return false; }
bool CBasicEnemyObject::IsBulletCollstion() const { return false; }
bool CBasicEnemyObject::IsBallCollstion() const { return false; }
bool CBasicEnemyObject::IsUpdateFrame() const { return true; }
bool CBasicEnemyObject::IsPreProcess() const { return true; }
bool CBasicEnemyObject::IsAfterProcess() const { return true; }
bool CBasicEnemyObject::IsAfterProcessGravity() const { return true; }
void CBasicEnemyObject::RemoveHeldEffects() {}
void CBasicEnemyObject::AddStateRows(const std::vector<sFSMRow>&) {}
void CBasicEnemyObject::CreateStateMachine(const std::vector<sFSMRow>&) {}
void CBasicEnemyObject::ForceState(enCharacterState, enFSMInput) {}
int CBasicEnemyObject::PickRandomOption(const bool*, int) { return -1; }
void CBasicEnemyObject::HoldEffect(CBasicEffectObject**) {}
void CBasicEnemyObject::RemoveHeldEffect(CBasicEffectObject*&) {}
CBasicEffectObject* CBasicEnemyObject::SpawnHiddenEffect(int) { return nullptr; }
void CBasicEnemyObject::Leave() {}
bool CBasicEnemyObject::OnGround() const { return false; }
