// Injectable random numbers: uniform integers in [min, max), seeded for repeatable runs.
#pragma once
#include <cstdint>
#include <random>

namespace pl {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform integer in [min, max); min when the range is empty.
    int range(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(gen_);
    }
    // Uniform float in [min, max).
    float rangef(float min, float max) {
        if (max <= min) return min;
        std::uniform_real_distribution<float> d(min, max);
        return d(gen_);
    }

private:
    std::mt19937_64 gen_;
};

} // namespace pl
