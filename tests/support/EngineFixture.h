#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/View.h"

namespace testsupport {

// The generated content tree of the build.
std::string contentDir();

// A fresh headless director on a 640x960 surface with the fixed 1/60 s step,
// reading the generated content.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames.
    void frames(int n = 1);
    // Makes `scene` the running scene (runs the frame that switches to it).
    void runScene(engine::Scene* scene);
};

}  // namespace testsupport
