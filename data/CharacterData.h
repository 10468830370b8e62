#pragma once

#include <string>

// One character's tuning record from the character database. Numbers start at 0; the
// database and the character's own start give them their values.
struct sCharacterData {
    int nHP = 0;
    int nMvSpd = 0;
    int nMvSpd2 = 0;
    int nJumpHeight = 0;
    int nJump = 0;
    int nJpSpd = 0;
    int nJpSpd2 = 0;
    int nSwPwr = 0;
    int nAtPwr = 0;
    int nAtPwr2 = 0;
    float fAtDly = 0.0f;
    float fJumpDelay = 0.0f;
    int nAtRan = 0;
    int nLife = 0;
    int nSwRcv = 0;
    int nSlope = 0;
    // Power-ups carried; meaningful in the database manager's carried copy.
    bool bPower = false;
    bool bRange = false;
    bool bSpeed = false;
    int nAtkType = 0;
    int nMelSpeed = 0;
    float fMelTime = 0.0f;
    float fBomTime = 0.0f;
    int nBulSpeed = 0;
    float fBulAngle = 0.0f;
    float fBulPower = 0.0f;
    float fTimeWarp = 0.0f;
    // Sound file names; an empty name plays nothing.
    std::string sSpawnSound;
    std::string sDeadSound;
    std::string sJumpSound;
    std::string sItemSound;
    std::string sAtkSound;
    std::string sNextSound;
};
