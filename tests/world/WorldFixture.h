#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "data/SpritePListInfo.h"
#include "engine/Audio.h"
#include "engine/SpriteFrame.h"
#include "tests/map/StageFixture.h"

namespace worldtest {

// A running play field with the databases read and world objects made by the test; the
// objects are released before the managers go.
class WorldTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Run as the game scene does, so that actions on it (removal callbacks) step.
        engine::Director::shared().runningScene()->engine::Node::onEnter();
        CDBManager* db = CDBManager::GetSingleton();
        db->LoadDBXML("sbdb.xml");
        db->LoadAnimationDBXML("animationdb.xml");
        db->LoadEffectDBXML("effectdb.xml");
        db->LoadEtcDBXML("etcdb.xml");
    }
    void TearDown() override {
        for (engine::Ref* object : m_vObjects) object->release();
        m_vObjects.clear();
        StageTest::TearDown();
    }

    static engine::RecordingAudioBackend& audio() { return *engine::Audio::shared().recorder(); }
    // How often the effect sound was played.
    static int Played(const std::string& path) {
        int n = 0;
        for (const engine::AudioCall& call : audio().calls()) n += call.name == "playEffect" && call.path == path;
        return n;
    }
    // Loads a sheet (frame tables, frames and batch) as the object manager does before Init.
    static SpritePListInfo* Sheet(const char* path) {
        EXPECT_NE(CResourceManager::GetSingleton()->GetBatchNode(path), nullptr) << path;
        return CResourceManager::GetSingleton()->GetPlistInfo(path);
    }
    static engine::SpriteFrame* Frame(const SpritePListInfo* sheet, int32_t type, int index) {
        return engine::SpriteFrameCache::shared().spriteFrameByName(sheet->GetSpriteFrameName(type, index));
    }
    // A new object the fixture releases at teardown.
    template <class T, class... Args>
    T* Make(Args&&... args) {
        T* object = new T(std::forward<Args>(args)...);
        m_vObjects.push_back(object);
        return object;
    }
    // Frees an object made by Make now.
    void Destroy(engine::Ref* object) {
        for (auto it = m_vObjects.begin(); it != m_vObjects.end(); ++it) {
            if (*it == object) {
                m_vObjects.erase(it);
                object->release();
                return;
            }
        }
    }

    std::vector<engine::Ref*> m_vObjects;
};

}  // namespace worldtest
