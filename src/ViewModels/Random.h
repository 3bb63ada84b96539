#pragma once

#include <memory>

namespace Bramblecast::ViewModels {

// The generator behind every random choice. Tests script it; the program uses
// SystemRandom, seeded differently on every run.
class Random
{
public:
    virtual ~Random() = default;
    virtual int Next(int maxExclusive) = 0;                 // 0 .. maxExclusive - 1
    virtual int Next(int minInclusive, int maxExclusive) = 0; // minInclusive .. maxExclusive - 1
    virtual double NextDouble() = 0;                         // [0, 1)
};

std::unique_ptr<Random> CreateSystemRandom();

} // namespace Bramblecast::ViewModels
