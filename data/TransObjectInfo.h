#pragma once

#include <cstdint>

// Kind of a scripted flight; each names one record of the etc database ("snowbulletdef"
// for TRANS_SNOWBULLETDEF and so on, see CDBManager::GetTransTypeName).
enum enTransType : int32_t {
    TRANS_NONE = 0,
    TRANS_SNOWBULLETDEF = 1,  // the player's shot, without and with the range potion
    TRANS_SNOWBULLETPOW = 2,
    TRANS_FIREBULLETFRONT = 3,  // 3-5 are read per difficulty
    TRANS_FIREBULLETDOWN = 4,
    TRANS_SURIKENBULLET = 5,
    TRANS_SUMOFIREBULLET_01 = 6,
    TRANS_SUMOFIREBULLET_02 = 7,
    TRANS_SUMOFIREBULLET_03 = 8,
    TRANS_SUMOFIREBULLET_04 = 9,
    TRANS_FIREBALLBULLET = 10,
    TRANS_OWL_01 = 11,
    TRANS_OWL_02 = 12,
    TRANS_OWL_03 = 13,
    TRANS_BOSS10_01 = 14,  // guards thrown by the stage-10 boss
    TRANS_BOSS10_02 = 15,
    TRANS_BOSS10_03 = 16,
    TRANS_BOSS10_04 = 17,
    TRANS_BOSS10_05 = 18,
    TRANS_BOSS10_06 = 19,
    TRANS_BOSS20_01 = 20,  // guards launched by the stage-20 boss
    TRANS_BOSS20_02 = 21,
    TRANS_BOSS20_03 = 22,
    TRANS_BOSS20_04 = 23,
    TRANS_BOSS20_05 = 24,
    TRANS_BOSS20_06 = 25,
    TRANS_BOSS30_01 = 26,  // guards thrown by the stage-30 boss
    TRANS_BOSS30_02 = 27,
    TRANS_BOSS30_03 = 28,
    TRANS_BOSS30_04 = 29,
    TRANS_BOSS30_05 = 30,
    TRANS_BOSS30_06 = 31,
    TRANS_BOSS40_01 = 32,  // the stage-40 boss's fire bomb
    TRANS_BOSS50_01 = 33,  // 33-38 bubble launches of the stage-50 boss
    TRANS_BOSS50_02 = 34,
    TRANS_BOSS50_03 = 35,
    TRANS_BOSS50_04 = 36,
    TRANS_BOSS50_05 = 37,
    TRANS_BOSS50_06 = 38,
    TRANS_BOSS50_07 = 39,  // 39-44 the bubbles' steering targets
    TRANS_BOSS50_08 = 40,
    TRANS_BOSS50_09 = 41,
    TRANS_BOSS50_10 = 42,
    TRANS_BOSS50_11 = 43,
    TRANS_BOSS50_12 = 44,
    TRANS_DYING01_01 = 45,  // start of a defeated enemy's flight
    TRANS_DYING01_02 = 46,
    TRANS_DYING01_03 = 47,
    TRANS_DYING02_01 = 48,  // relaunch after a wall
    TRANS_DYING02_02 = 49,
    TRANS_DYING02_03 = 50,
    TRANS_DYING02_04 = 51,
    TRANS_DYING03_01 = 52,  // relaunch at the ceiling
    TRANS_TYPE_LAST = TRANS_DYING03_01,
};

// One flight's parameters from the etc database. A fill changes only the fields whose
// keys the record gives; the three flags belong to the object that flies the record.
struct sTransObjectInfo {
    float fPower = 0.0f;     // speed of the flight
    float fAngle = 0.0f;     // heading in degrees
    float fAngleSec = 0.0f;  // turn rate of the heading
    float fXTrans = 0.0f;    // switch point along x: past it the second resistances apply
    float fXResi1 = 0.0f;
    float fXResi2 = 0.0f;
    float fYResi1 = 0.0f;
    float fYResi2 = 0.0f;
    float fXEnd = 0.0f;   // x end of the flight
    float fYEnd = 96.0f;  // y end of the flight
    float fTimeX = 1.0f;
    float fTargetX = 0.0f;
    float fTargetY = 0.0f;
    bool bPassXTrans = false;
    bool bReachXEnd = false;
    bool bReachYEnd = false;
};
