#pragma once

#include <cstdint>

#include "map/TileObjectInfo.h"
#include "world/BasicObject.h"

class SpritePListInfo;

// Vertical motion modes of a world object.
enum {
    GRAVITY_NONE = 0,  // no vertical motion
    GRAVITY_ON = 1,    // falling or standing
    GRAVITY_RISE = 2,  // rising in a jump; tile tops are ignored
};

// A world object animated from its sheet's frame tables: frames step by time, passes
// through the list are counted, and an end event is raised at the type's loop limit.
class CAnimationObject : public CBasicObject {
public:
    CAnimationObject() = default;
    ~CAnimationObject() override = default;

    using CBasicObject::Init;
    // Looks up the sheet's frame tables (the sheet must be loaded), creates the display
    // sprite from frame 0 of type, then places the object as CBasicObject::Init does.
    virtual void Init(const engine::Vec2& point, enDirectionState facing, int32_t type);
    // Sets the loop limit of the current sprite type.
    virtual void UpdateLoopMax();

    // Shows frame n of the current type; past the end (or below 0) frame 0 is shown,
    // and with no frames nothing changes on screen.
    void SetDisplayFrame(int n);
    // Steps at most one frame per call.
    void UpdateFrame(float dt);
    void UpdateNextFrame();
    void SetLastFrame();
    // Restarts on the new type at frame 0, also for the current type.
    void SpriteChange(int32_t type);
    void StopAnimation() { m_bPlay = false; }
    void PlayAnimation() { m_bPlay = true; }

    bool GetReverse() const { return m_bReverse; }
    void SetReverse(bool on) { m_bReverse = on; }
    bool GetAnmationEvent() const { return m_bAnimationEvent; }
    // -1 endless; 0 frames are stepped by hand; n stops after n passes.
    void SetLoopMax(int n) { m_nLoopMax = n; }
    int GetGravityType() const { return m_nGravityType; }
    enTileObjectState GetSlopeTile() const { return m_eSlopeTile; }
    void SetSlopeTile(enTileObjectState state) { m_eSlopeTile = state; }
    // The text is not copied: it must outlive the object.
    const char* GetPlistName() const { return m_pszPlistName; }
    void SetPlistName(const char* path) { m_pszPlistName = path; }
    SpritePListInfo* GetPlistInfo() const { return m_pPlistInfo; }

    // The loop limit the game gives a sprite type.
    static int GetDefaultLoopMax(int32_t type);

    // Terrain sweeps from the frame-start rectangle `from` to the current one `to`.
    // Whether a bottom path (left, right, then centre) crosses the shape's top edge.
    static bool IsCrossTileTop(const engine::Rect& from, const engine::Rect& to, const sTileObjectInfo& tile);
    // Which segment the bottom-centre path crosses: none, the surface, or one of the two
    // segments that close the slope's sides.
    enum enSlopeCross { SLOPE_CROSS_NONE, SLOPE_CROSS_SURFACE, SLOPE_CROSS_SIDE };
    static enSlopeCross GetSlopeCross(const engine::Rect& from, const engine::Rect& to,
                                      const sSlopeTileObjectInfo& slope);
    // One unit above the slope's surface at x; beyond its ends the height of the nearer
    // end, and a slope without run is flat at its lower end.
    static float GetSlopeSurfaceY(const sSlopeTileObjectInfo& slope, float x);

protected:
    // Frame count of the current type; 0 when the sheet lacks it.
    int GetFrameCount() const;
    // True when the loaded sheet lacks the type, told once per sheet and type.
    bool TellIfLacking(int32_t type) const;

    const char* m_pszName = nullptr;       // character record name, not copied
    const char* m_pszPlistName = nullptr;  // sheet path, not copied
    SpritePListInfo* m_pPlistInfo = nullptr;
    float m_fFrameDelay = 0;
    float m_fFrameTime = 0;
    int m_nFrameIndex = 0;
    int m_nLoopCount = 0;
    bool m_bAnimationEvent = false;
    int m_nLoopMax = 0;
    bool m_bPlay = true;
    int m_nGravityType = GRAVITY_ON;
    enTileObjectState m_eSlopeTile = TILE_STATE_NONE;
    bool m_bReverse = false;
};
