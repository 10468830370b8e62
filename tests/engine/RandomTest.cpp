/*
 * Draws from rand, lrand48 and drand48 to check that one seedRandom call restarts both C
 * generators and that another seed gives other numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Random.h"

using namespace engine;

namespace {

std::vector<long> draw() {
    std::vector<long> out;
    for (int i = 0; i < 8; ++i) {
        out.push_back(std::rand());
        // lrand48 and drand48 advance the same hidden state, so the order of these draws is part
        // of the compared sequence.
        out.push_back(lrand48());
        out.push_back(static_cast<long>(drand48() * 1e9));
    }
    return out;
}

TEST(Random, SameSeedReplaysBothGenerators) {
    seedRandom(20120415);
    std::vector<long> first = draw();
    seedRandom(20120415);  // each generator restarts, not just one of them
    EXPECT_EQ(draw(), first);
    seedRandom(7);
    EXPECT_NE(draw(), first);
}

}  // namespace
