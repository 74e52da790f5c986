// The figures the benchmarks measure against their limits. Each benchmark reports its figures
// here; the program prints them as "name value limit" lines and fails when one is over.
#pragma once

#include <string>
#include <vector>

namespace Velkar::Bench {

enum class Bound { AtMost, AtLeast };

struct Figure {
    std::string name;
    double value = 0;
    double limit = 0;
    Bound bound = Bound::AtMost;
    bool Met() const { return bound == Bound::AtMost ? value <= limit : value >= limit; }
};

// Records a figure; a second report of the same name replaces the first.
void Report(std::string name, double value, double limit, Bound bound = Bound::AtMost);
const std::vector<Figure>& Figures();

// A 60 Hz frame in milliseconds.
inline constexpr double kFrameMs = 1000.0 / 60.0;

}  // namespace Velkar::Bench
