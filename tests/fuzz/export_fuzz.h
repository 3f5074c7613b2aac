// The export fuzz driver's entry points, for its seeded random front end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kozeb_fuzz {

// The names of the exports the driver calls (directly or through others).
std::vector<std::string> CoveredExports();
// Print each export's name before calling it.
extern bool trace;
// One call drawn from the bytes; returns the export's name.
const char* RunOne(const uint8_t* data, size_t size);

}  // namespace kozeb_fuzz
