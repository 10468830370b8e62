"""Sounds ("Sounds/..."): every music and effect file the game's tables name, and the
names the databases use."""

from .audio import noise, tone, wav_bytes

SND_JUMP = "Sounds/fx_jump_00_01.wav"
SND_ITEM = "Sounds/fx_item_00_01.wav"
SND_THROW = "Sounds/fx_snow_hit_01.wav"
SND_DEATH = "Sounds/fx_death_00_01.wav"
SND_NEXT = "Sounds/fx_stage_next_01.wav"
SND_APPEAR = "Sounds/fx_appear_00_01.wav"
SND_ENEMY_KILL = "Sounds/fx_enemy_kill_01.wav"
SND_FIRE = "Sounds/fx_laser_00_01.wav"
SND_KICK = "Sounds/fx_snow_kick_01.wav"
SND_BOOM = "Sounds/fx_snow_boom_01.wav"
SND_BYE = "Sounds/fx_snow_bye_01.wav"
SND_BOSS_DEATH = "Sounds/fx_boss_death_01.wav"
SND_BOSS3_DEATH = "Sounds/fx_boss3_death_01.wav"
SND_BOSS4_DEATH = "Sounds/fx_boss4_death_01.wav"


# Music ids 0-7 and effect ids 0-32 by file name (16 and 17 share one file). The music is
# plain PCM under its ".mp3" name too; the players read the format from the data.
MUSIC_FILES = [
    "Sounds/bgm_main_basic_00.mp3", "Sounds/bgm_main_hard_00.mp3", "Sounds/bgm_b_s_01.mp3",
    "Sounds/bgm_b_s_02.mp3", "Sounds/bgm_b_s_03.mp3", "Sounds/bgm_b_boss_01.mp3",
    "Sounds/bgm_b_snow_01.wav", "Sounds/bgm_b_end_01.mp3",
]
EFFECT_FILES = [
    "Sounds/fx_start_play_01.wav", "Sounds/fx_boss_snow_01.wav", "Sounds/fx_boss_laser_01.wav",
    "Sounds/fx_boss_body_01.wav", "Sounds/fx_boss_mouse_01.wav", "Sounds/fx_boss_death_01.wav",
    "Sounds/fx_boss_enemy_01.wav", "Sounds/fx_boss2_snow_01.wav", "Sounds/fx_boss2_enemy_00.wav",
    "Sounds/fx_boss2_enemy_01.wav", "Sounds/fx_boss3_snow_01.wav", "Sounds/fx_boss3_death_01.wav",
    "Sounds/fx_boss3_enemy_01.wav", "Sounds/fx_boss4_death_01.wav", "Sounds/fx_boss4_enemy_01.wav",
    "Sounds/fx_boss5_enemy_01.wav", "Sounds/fx_bonus_00_01.wav", "Sounds/fx_bonus_00_01.wav",
    "Sounds/fx_stage_boss_01.wav", "Sounds/fx_gameover_00_01.wav", "Sounds/fx_gameover_00_02.wav",
    "Sounds/fx_button_00_01.wav", "Sounds/fx_appear_00_01.wav", "Sounds/fx_death_00_01.wav",
    "Sounds/fx_enemy_kill_01.wav", "Sounds/fx_item_00_01.wav", "Sounds/fx_jump_00_01.wav",
    "Sounds/fx_laser_00_01.wav", "Sounds/fx_snow_boom_01.wav", "Sounds/fx_snow_bye_01.wav",
    "Sounds/fx_snow_hit_01.wav", "Sounds/fx_snow_kick_01.wav", "Sounds/fx_stage_next_01.wav",
]


def melody(root, seconds=2.0, volume=0.3):
    """A short loop of four notes over a major triad above root."""
    notes = (1.0, 1.25, 1.5, 1.25)
    per = seconds / len(notes)
    samples = []
    for k in notes:
        samples += tone(root * k, per, volume, fade=0.01)
    return samples


def build_sounds(out):
    for i, path in enumerate(MUSIC_FILES):
        out.write(path, wav_bytes(melody(220.0 * (1.0 + i / 8.0))))
    for i, path in enumerate(EFFECT_FILES):
        if path in EFFECT_FILES[:i]:
            continue
        samples = noise(0.08, 0.3, seed=i + 1) if "boom" in path or "hit" in path else tone(330.0 + 40.0 * i, 0.12, 0.4)
        out.write(path, wav_bytes(samples))
