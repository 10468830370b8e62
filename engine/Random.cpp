/*
 * Feeds one seed to both C generators, cast for srand.
 */
#include "engine/Random.h"

#include <cstdlib>

namespace engine {

void seedRandom(long seed) {
    std::srand(static_cast<unsigned>(seed));
    srand48(seed);
}

}  // namespace engine
