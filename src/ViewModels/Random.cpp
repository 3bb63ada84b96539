/*
 * Produces the program's random numbers with a private xoshiro256** generator that is seeded once
 * per instance, and CreateSystemRandom hands it out as a Random. Every call draws 64-bit words
 * from NextBits, which Below narrows to a range and NextDouble narrows to [0, 1).
 */
#include "ViewModels/Random.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>

namespace Bramblecast::ViewModels {

namespace {

// xoshiro256**: fast, with a 2^256 period, ample for invented dashboard figures.
class SystemRandom final : public Random
{
public:
    SystemRandom()
    {
        // random_device alone may be deterministic on some platforms; the clock makes every run differ.
        std::random_device device;
        const auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        // Four device words and both halves of the clock reading feed the seed sequence, which
        // spreads them over eight 32-bit words.
        std::seed_seq seq{device(), device(), device(), device(),
                          static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
        std::uint32_t words[8];
        seq.generate(std::begin(words), std::end(words));
        for (int i = 0; i < 4; ++i)
            m_state[i] = (std::uint64_t(words[2 * i]) << 32) | words[2 * i + 1];
        // All zeros is a fixed point of the update in NextBits and would give zero forever, so one
        // word is forced nonzero.
        if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0)
            m_state[0] = 0x9E3779B97F4A7C15ull;
    }

    int Next(int maxExclusive) override
    {
        if (maxExclusive < 0)
            throw std::out_of_range("Random::Next: negative bound");
        return static_cast<int>(Below(static_cast<std::uint32_t>(maxExclusive)));
    }

    int Next(int minInclusive, int maxExclusive) override
    {
        if (minInclusive > maxExclusive)
            throw std::out_of_range("Random::Next: minimum above maximum");
        // Subtracting in 64 bits keeps wide spans intact: Next(-2, 3) gives range 5 and results
        // from -2 to 2.
        const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(range));
    }

    double NextDouble() override { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t NextBits()
    {
        const std::uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = Rotl(m_state[3], 45);
        return result;
    }

    // Uniform in [0, range) without modulo bias (Lemire's multiply-and-reject); 0 for an empty range.
    std::uint32_t Below(std::uint32_t range)
    {
        if (range == 0)
            return 0;
        // The top 32 bits times range put the result in the high half, so range 6 gives m >> 32
        // from 0 to 5.
        std::uint64_t m = (NextBits() >> 32) * range;
        auto low = static_cast<std::uint32_t>(m);
        if (low < range) {
            // threshold is 2^32 mod range, and only draws whose low half falls below it are
            // redrawn, which removes the bias.
            const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
            while (low < threshold) {
                m = (NextBits() >> 32) * range;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }

    std::uint64_t m_state[4];
};

} // namespace

std::unique_ptr<Random> CreateSystemRandom()
{
    return std::make_unique<SystemRandom>();
}

} // namespace Bramblecast::ViewModels
