#pragma once

// The five bosses' tuning records from the boss database, every field 0 until a record
// fills it. hp is the current hit points: reading the record sets it to nHP.

struct sBoss10Info {
    int hp = 0;
    int nHP = 0;
    float MvSpd = 0.0f;
    float MvSpd2 = 0.0f;
    float Jump01 = 0.0f;
    float Jump02 = 0.0f;
    float XMove = 0.0f;
    float idle = 0.0f;
    float provoke = 0.0f;
    float out = 0.0f;
    float FireX01 = 0.0f;
    float FireY01 = 0.0f;
};

struct sBoss20Info {
    int hp = 0;
    int nHP = 0;
    float MvSpd = 0.0f;
    float MvSpd2 = 0.0f;
    float delay01 = 0.0f;
    float delay02 = 0.0f;
    float delay03 = 0.0f;
    float delay04 = 0.0f;
    float delay05 = 0.0f;
    float FireX01 = 0.0f;
    float FireY01 = 0.0f;
    float FireX02 = 0.0f;
    float FireY02 = 0.0f;
    float FireX03 = 0.0f;
    float FireY03 = 0.0f;
    float FireX04 = 0.0f;
    float FireY04 = 0.0f;
    float FireX05 = 0.0f;
    float FireY05 = 0.0f;
    float FireX06 = 0.0f;
    float FireY06 = 0.0f;
};

struct sBoss30Info {
    int hp = 0;
    int nHP = 0;
    float YEnd = 0.0f;
    float YDead = 0.0f;
    float YSSpd = 0.0f;
    float YUpSpd = 0.0f;
    float XMvSpd1 = 0.0f;
    float XMvSpd2 = 0.0f;
    float XMvSpd3 = 0.0f;
    float XMvSpd4 = 0.0f;
    float YMvSpd1 = 0.0f;
    float YMvSpd2 = 0.0f;
    float YMvSpd3 = 0.0f;
    float YMvSpd4 = 0.0f;
    float delay01 = 0.0f;
    float delay02 = 0.0f;
    float FireX01 = 0.0f;
    float FireY01 = 0.0f;
};

struct sBoss40Info {
    int hp = 0;
    int nHP = 0;
    float MvSpd = 0.0f;
    int XMove = 0;  // a whole number: the record's decimal with its fraction cut off
    float JpSpd = 0.0f;
    float JpSpd2 = 0.0f;
    float delay01 = 0.0f;
    float delay04 = 0.0f;
    float delay05 = 0.0f;
    float delay06 = 0.0f;
    float delay07 = 0.0f;
    float delay08 = 0.0f;
    float FireX01 = 0.0f;
    float FireY01 = 0.0f;
};

struct sBoss50Info {
    int hp = 0;
    int nHP = 0;
    float MvSpd = 0.0f;
    float MvSpd2 = 0.0f;  // read from the record as a whole number
    float UpY = 0.0f;
    float UpY2 = 0.0f;
    float DownY = 0.0f;
    float delay01 = 0.0f;
    float delay02 = 0.0f;
    float delay03 = 0.0f;
    float FireX01 = 0.0f;
    float FireY01 = 0.0f;
};
