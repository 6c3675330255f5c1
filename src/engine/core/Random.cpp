// xoshiro256** seeded through splitmix64: small, fast and identical on every platform.
#include "engine/core/Random.h"

namespace rollworks {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    // k has to stay between 1 and 63, since shifting a 64-bit value by 64 is undefined; the calls
    // here pass 7 and 45.
    return (x << k) | (x >> (64 - k));
}

struct Generator {
    std::uint64_t s[4];
    explicit Generator(std::uint64_t seed) { Reseed(seed); }
    void Reseed(std::uint64_t seed) {
        // SplitMix moves seed on with every call, so the four words differ and, its steps being
        // reversible, cannot all be zero, a state that xoshiro would never leave.
        for (auto& word : s) word = SplitMix(seed);
    }
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator generator(0x5EED);

}  // namespace

void Random::Seed(std::uint64_t seed) {
    generator.Reseed(seed);
}

std::uint64_t Random::NextBits() {
    return generator.Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because INT_MIN to INT_MAX spans 4294967295, which an int cannot
    // hold.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    // With a span of 10 the limit is 18446744073709551610, so the six highest values are drawn
    // again and each remainder keeps the same share.
    do {
        bits = generator.Next();
    } while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both ends of [0, 1].
    return static_cast<float>(generator.Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace rollworks
