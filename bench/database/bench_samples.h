#pragma once

#include <algorithm>
#include <vector>

// The microseconds below which `share` of the samples (in seconds) fall.
inline double samplePercentileUs(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t at = std::min(samples.size() - 1, std::size_t(share * double(samples.size())));
    return samples[at] * 1e6;
}
