#pragma once

namespace engine {

// Seeds both C library generators (rand and the 48-bit drand48 family), so a run
// with the same seed draws the same numbers.
void seedRandom(long seed);

}  // namespace engine
