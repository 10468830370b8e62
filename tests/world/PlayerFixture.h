#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "map/MapManager.h"
#include "map/TileObjectInfo.h"
#include "tests/world/WorldFixture.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace playertest {

constexpr float kFrame = 1.0f / 60.0f;
// The screen rectangle the collision pass hands the character: x 2 to the play field's width.
inline engine::Rect ScreenRect() { return engine::Rect(2, 0, 670, 672); }

// A player spawned by the object manager on a stage map (or on shapes of the test's own),
// stepped frame by frame: the two halves of its frame, then its part of the collision pass.
class PlayerTest : public worldtest::WorldTest {
protected:
    void TearDown() override {
        m_vShapes.clear();
        WorldTest::TearDown();
    }

    // Loads the level's map and spawns the player where a level starts him.
    CBasicCharObject* StartOn(int level, const engine::Vec2& point = engine::Vec2(240, 48)) {
        game()->SetCurrentLevel(level);
        maps()->AddMap(level);
        maps()->Start();
        m_bOwnShapes = false;
        return Spawn(point);
    }
    // A field of the test's own shapes and no map.
    CBasicCharObject* StartOnShapes(const engine::Vec2& point) {
        m_bOwnShapes = true;
        return Spawn(point);
    }
    CBasicCharObject* Spawn(const engine::Vec2& point) {
        objects()->SpawnPlayer(point, DIRECTION_LEFT);
        m_pPlayer = objects()->GetPlayer();
        return m_pPlayer;
    }

    // A floor or wall rectangle; top: it can be stood on; sides: both block.
    sTileObjectInfo* AddBlock(const engine::Rect& rect, bool top, bool sides) {
        auto shape = std::make_unique<sTileObjectInfo>();
        shape->rect = rect;
        shape->top = top;
        shape->left = shape->right = sides;
        m_vShapes.push_back(std::move(shape));
        return m_vShapes.back().get();
    }
    // A ramp over the rectangle as the stage maps draw them: kind 1 high at the left
    // (P1 top-left down to P2 bottom-right), kind 2 high at the right (P3 up to P0).
    sSlopeTileObjectInfo* AddSlope(enTileObjectState type, const engine::Rect& rect) {
        const float x0 = rect.origin.x, y0 = rect.origin.y;
        const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
        auto shape = std::make_unique<sSlopeTileObjectInfo>();
        shape->type = type;
        shape->rect = rect;
        shape->top = true;
        if (type == TILE_STATE_SLOPE_1) {
            const engine::Vec2 pt[4] = {{x0, y0}, {x0, y1}, {x1, y0}, {x0, y0}};
            for (int i = 0; i < 4; ++i) shape->pt[i] = pt[i];
        } else {
            const engine::Vec2 pt[4] = {{x1, y1}, {x1, y0}, {x1, y0}, {x0, y0}};
            for (int i = 0; i < 4; ++i) shape->pt[i] = pt[i];
        }
        auto* raw = shape.get();
        m_vShapes.push_back(std::move(shape));
        return raw;
    }
    std::vector<const sTileObjectInfo*> Shapes() const {
        std::vector<const sTileObjectInfo*> shapes;
        if (m_bOwnShapes) {
            for (const auto& shape : m_vShapes) shapes.push_back(shape.get());
        } else {
            for (const sTileObjectInfo* shape : maps()->GetTileObjectInfo()) shapes.push_back(shape);
        }
        return shapes;
    }

    // The player's part of the collision pass: contact flags cleared, every shape tested
    // unless he rides a snowball or has tile collision off, a slope frees both ways, then
    // the screen edges.
    void Contact() {
        CBasicCharObject* p = m_pPlayer;
        p->SetCollTop(false);
        p->SetCollBottom(false);
        p->SetCollLeft(false);
        p->SetCollRight(false);
        p->SetMoveLeft(true);
        p->SetMoveRight(true);
        p->SetSlopeTile(TILE_STATE_NONE);
        if (p->GetTileCollision() && !p->GetSnowRide())
            for (const sTileObjectInfo* shape : Shapes()) p->CollisionObjectAndTile(shape);
        if (p->GetSlopeTile() != TILE_STATE_NONE) {
            p->SetCollLeft(true);
            p->SetCollRight(true);
            p->SetMoveLeft(true);
            p->SetMoveRight(true);
        }
        p->CollisionObjectAndWall(ScreenRect());
    }
    void Step(float dt = kFrame) {
        m_pPlayer->preCharacterProcess(dt);
        m_pPlayer->afterCharacterProcess(dt);
        Contact();
    }
    void Steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    // Frames until the player stands again; -1 when he has not after max frames.
    int StepsUntilStanding(int max, float dt = kFrame) {
        for (int i = 1; i <= max; ++i) {
            Step(dt);
            if (m_pPlayer->GetCollBottom()) return i;
        }
        return -1;
    }

    engine::Vec2 Position() const { return m_pPlayer->GetPosition(); }
    sCharacterData Record() const { return m_pPlayer->GetCharacterData(); }

    CBasicCharObject* m_pPlayer = nullptr;
    bool m_bOwnShapes = false;
    std::vector<std::unique_ptr<sTileObjectInfo>> m_vShapes;
};

// A player standing at (300, 48) on a floor across the field, its top at y 48.
class PlayerOnFloorTest : public PlayerTest {
protected:
    static constexpr float kFloorTop = 48.0f;
    void SetUp() override {
        PlayerTest::SetUp();
        AddBlock(engine::Rect(0, 0, 672, kFloorTop), true, false);
        StartOnShapes(engine::Vec2(300, kFloorTop));
        Contact();
    }
};

}  // namespace playertest
