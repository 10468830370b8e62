#pragma once

// The music files by enBgm id (0-7) and the effect files by enEffect id (0-32; 16 and 17
// share one file). The content generator (tools/content/sounds.py) reads these two
// tables, so each file name is written here only.
namespace sound_files {

constexpr const char* kBgmFiles[] = {
    "Sounds/bgm_main_basic_00.mp3", "Sounds/bgm_main_hard_00.mp3", "Sounds/bgm_b_s_01.mp3",
    "Sounds/bgm_b_s_02.mp3",        "Sounds/bgm_b_s_03.mp3",       "Sounds/bgm_b_boss_01.mp3",
    "Sounds/bgm_b_snow_01.wav",     "Sounds/bgm_b_end_01.mp3",
};

constexpr const char* kEffectFiles[] = {
    "Sounds/fx_start_play_01.wav",  "Sounds/fx_boss_snow_01.wav",   "Sounds/fx_boss_laser_01.wav",
    "Sounds/fx_boss_body_01.wav",   "Sounds/fx_boss_mouse_01.wav",  "Sounds/fx_boss_death_01.wav",
    "Sounds/fx_boss_enemy_01.wav",  "Sounds/fx_boss2_snow_01.wav",  "Sounds/fx_boss2_enemy_00.wav",
    "Sounds/fx_boss2_enemy_01.wav", "Sounds/fx_boss3_snow_01.wav",  "Sounds/fx_boss3_death_01.wav",
    "Sounds/fx_boss3_enemy_01.wav", "Sounds/fx_boss4_death_01.wav", "Sounds/fx_boss4_enemy_01.wav",
    "Sounds/fx_boss5_enemy_01.wav", "Sounds/fx_bonus_00_01.wav",    "Sounds/fx_bonus_00_01.wav",
    "Sounds/fx_stage_boss_01.wav",  "Sounds/fx_gameover_00_01.wav", "Sounds/fx_gameover_00_02.wav",
    "Sounds/fx_button_00_01.wav",   "Sounds/fx_appear_00_01.wav",   "Sounds/fx_death_00_01.wav",
    "Sounds/fx_enemy_kill_01.wav",  "Sounds/fx_item_00_01.wav",     "Sounds/fx_jump_00_01.wav",
    "Sounds/fx_laser_00_01.wav",    "Sounds/fx_snow_boom_01.wav",   "Sounds/fx_snow_bye_01.wav",
    "Sounds/fx_snow_hit_01.wav",    "Sounds/fx_snow_kick_01.wav",   "Sounds/fx_stage_next_01.wav",
};

}  // namespace sound_files
