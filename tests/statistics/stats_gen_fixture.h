// Scenarios of tests/fixtures/stats_gen.txt: each has an "input", a "param"
// and an "expect" list of doubles under one name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"

namespace kozeb_test {

inline const std::vector<FixtureCase>& StatsGenCases() {
    static const std::vector<FixtureCase> cases = LoadFixtureCases("stats_gen.txt");
    return cases;
}

// The values of one list of a scenario; an empty list (and a test failure)
// when the fixture does not hold it.
inline std::vector<double> ScenarioValues(const std::string& scenario, const std::string& role) {
    for (const auto& c : StatsGenCases()) {
        if (c.kind != scenario || c.precision != role) continue;
        std::vector<double> values;
        for (const auto& v : c.values) values.push_back(v.real());
        return values;
    }
    ADD_FAILURE() << "fixture has no " << role << " list for " << scenario;
    return {};
}

}  // namespace kozeb_test
