// Crossing positions, mid-level crossings with hysteresis, threshold
// crossings, the edge detector, and the lists they grow, on waveforms whose
// crossings are known by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "measurement/crossings.h"
#include "measurement/edges.h"
#include "measurement/result_sink.h"

namespace {

using namespace kozeb;

// Checks the building blocks of the crossing and edge measurements on short waveforms:
// interpolation at a level, the searches with and without hysteresis, the edge detector, and the
// storage their results go into. The wrappers LevelCrossings, ThresholdCrossings and Edges each
// run one search, expect status 0 and return the results as a vector. Positions are in samples, so
// 1.5 is halfway between samples 1 and 2.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CrossingPosition, InterpolatesAndHandlesFlatPairs) {
    const double y[] = {0, 4, 4, 2, 2};
    // The arguments after the samples are the left index of the pair, the level and an offset
    // added to the result. From 0 to 4 the level 1 is reached after a quarter of the step.
    EXPECT_EQ(CrossingPosition(y, 0, 1, 0), 0.25);
    EXPECT_EQ(CrossingPosition(y, 2, 3, 10), 12.5);
    // Interpolating between equal samples would divide zero by zero, so the left index is used: 3
    // + 0.5 = 3.5.
    EXPECT_EQ(CrossingPosition(y, 3, 2, 0.5), 3.5);  // a pair lying on the level
    const double withNaN[] = {0, kNaN};
    EXPECT_TRUE(std::isnan(CrossingPosition(withNaN, 0, 1, 0)));
}

// Runs FindLevelCrossings into a list that grows.
std::vector<LevelCrossing> LevelCrossings(const std::vector<double>& y, intnum fromStart, double level, double hw,
                                          double offset = 0) {
    // A null list with capacity 0 asks the search to allocate and grow the list itself. The caller
    // then owns it and must release it with std::free, which is done once the entries are copied.
    LevelCrossing* list = nullptr;
    sizenum count = -1;
    EXPECT_EQ(FindLevelCrossings(y.data(), static_cast<sizenum>(y.size()), &list, 0, &count, fromStart, offset,
                                 level, hw),
              0);
    std::vector<LevelCrossing> out(list, list + count);
    std::free(list);
    return out;
}

TEST(LevelCrossings, FromStartCountsTheFirstCrossingInsideTheBand) {
    const std::vector<double> y = {0.4, 0.6, 1, 1, 0, 0};
    const auto all = LevelCrossings(y, 1, 0.5, 0.4, 100);
    ASSERT_EQ(all.size(), 2u);
    // The offset shifts the position only: 0.4 to 0.6 passes 0.5 at 0.5, giving 100.5, while index
    // stays 1, the sample just after the crossing.
    EXPECT_DOUBLE_EQ(all[0].position, 100.5);
    EXPECT_EQ(all[0].state, 1);
    EXPECT_EQ(all[0].index, 1);
    EXPECT_DOUBLE_EQ(all[1].position, 103.5);
    EXPECT_EQ(all[1].state, 0);
    EXPECT_EQ(all[1].index, 4);
    // Without fromStart nothing counts before the waveform enters a state.
    const auto entered = LevelCrossings(y, 0, 0.5, 0.4);
    // Sample 2 is the first outside the band [0.1, 0.9] and only sets the starting state. The fall
    // to 0 is then the first change of state.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_DOUBLE_EQ(entered[0].position, 3.5);
    EXPECT_EQ(entered[0].state, 0);
}

TEST(LevelCrossings, HysteresisIgnoresRingingAroundTheLevel) {
    // Ringing between 0.45 and 0.55 never leaves the band [0.1, 0.9].
    const std::vector<double> y = {0, 0.55, 0.45, 0.55, 0.45, 1, 1, 0.45, 0.55, 0};
    const auto c = LevelCrossings(y, 0, 0.5, 0.4);
    ASSERT_EQ(c.size(), 2u);
    // The ringing passes 0.5 several times before sample 5 confirms the high state. The position
    // kept is that of the first pass, between samples 0 and 1, and the fall is placed the same way
    // between samples 6 and 7.
    EXPECT_DOUBLE_EQ(c[0].position, 0 + 0.5 / 0.55);
    EXPECT_EQ(c[0].state, 1);
    EXPECT_DOUBLE_EQ(c[1].position, 6 + 0.5 / 0.55);
    EXPECT_EQ(c[1].state, 0);
}

TEST(LevelCrossings, FlatRunOnTheLevelIsPassedOverFromStart) {
    const std::vector<double> y = {0.5, 0.5, 0.5, 1, 1};
    const auto c = LevelCrossings(y, 1, 0.5, 0.4);
    ASSERT_EQ(c.size(), 1u);
    // The crossing is placed on the last sample of the run, just before the waveform leaves the
    // level.
    EXPECT_EQ(c[0].position, 2.0);
    EXPECT_EQ(c[0].state, 1);
}

TEST(LevelCrossings, ZeroHysteresisCountsASampleOnTheLevelOnce) {
    // With the middle reference equal to the low or the high one the band is
    // empty: a sample lying on the level must not enter both states.
    const auto rising = LevelCrossings({0, 0.5, 1, 1}, 0, 0.5, 0.0);
    ASSERT_EQ(rising.size(), 1u);
    EXPECT_EQ(rising[0].position, 1.0);
    EXPECT_EQ(rising[0].state, 1);
    const auto falling = LevelCrossings({1, 0.5, 0, 0}, 0, 0.5, 0.0);
    ASSERT_EQ(falling.size(), 1u);
    EXPECT_EQ(falling[0].state, 0);
    const auto square = LevelCrossings({0, 0, 1, 1, 0, 0, 1}, 0, 0.5, 0.0);
    ASSERT_EQ(square.size(), 3u);
    EXPECT_EQ(square[0].position, 1.5);
    EXPECT_EQ(square[1].position, 3.5);
    EXPECT_EQ(square[2].position, 5.5);
}

TEST(LevelCrossings, CapacityStopsTheSearchAndTheGrowingListHoldsAll) {
    std::vector<double> square;
    for (int k = 0; k < 1500; ++k) square.push_back(k % 2);
    LevelCrossing fixed[3];
    sizenum count = 0;
    LevelCrossing* list = fixed;
    // With a list supplied by the caller the search stops once it is full and still returns 0, so
    // a count equal to the capacity does not tell whether more crossings follow.
    ASSERT_EQ(FindLevelCrossings(square.data(), 1500, &list, 3, &count, 0, 0, 0.5, 0.4), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list, fixed);
    EXPECT_EQ(fixed[2].position, 2.5);
    const auto all = LevelCrossings(square, 0, 0.5, 0.4);
    ASSERT_EQ(all.size(), 1499u);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].position, i + 0.5);
        EXPECT_EQ(all[i].state, i % 2 == 0 ? 1 : 0);
    }
    EXPECT_EQ(FindLevelCrossings(square.data(), 1, &list, 3, &count, 0, 0, 0.5, 0.4), 0);
    EXPECT_EQ(count, 0);
    // A negative capacity is no error either; it yields no crossings.
    EXPECT_EQ(FindLevelCrossings(square.data(), 1500, &list, -1, &count, 0, 0, 0.5, 0.4), 0);
    EXPECT_EQ(count, 0);
}

std::vector<double> ThresholdCrossings(const std::vector<double>& y, double level) {
    ThresholdCrossingList list;
    EXPECT_EQ(FindThresholdCrossings(y.data(), static_cast<sizenum>(y.size()), &list, level), 0);
    return std::vector<double>(list.positions, list.positions + list.count);
}

TEST(ThresholdCrossings, SidesRunsAndTheLastSample) {
    // A run on the level is reported at its last sample even when the waveform returns to the side
    // it came from, and also when the run reaches the end of the data. CrossPointAll, in contrast,
    // reports nothing for a touch that parts on the same side.
    EXPECT_EQ(ThresholdCrossings({0, 1, 1, 0}, 1), std::vector<double>({2}));
    EXPECT_EQ(ThresholdCrossings({0, 1, 1, 1}, 1), std::vector<double>({3}));
    EXPECT_EQ(ThresholdCrossings({0, 2, 0}, 1), std::vector<double>({0.5, 1.5}));
    EXPECT_EQ(ThresholdCrossings({1, 1, 2, 0}, 1), std::vector<double>({1, 2.5}));
    EXPECT_TRUE(ThresholdCrossings({}, 1).empty());
    // Both pairs that contain the NaN are reported, each with a NaN position, so users of this
    // list have to expect such entries.
    const auto nan = ThresholdCrossings({0, kNaN, 0}, 1);
    ASSERT_EQ(nan.size(), 2u);
    EXPECT_TRUE(std::isnan(nan[0]) && std::isnan(nan[1]));
    std::vector<double> zigzag;
    for (int k = 0; k < 1501; ++k) zigzag.push_back(k % 2 ? 2 : 0);
    const auto many = ThresholdCrossings(zigzag, 1);
    ASSERT_EQ(many.size(), 1500u);
    for (size_t i = 0; i < many.size(); ++i) EXPECT_EQ(many[i], i + 0.5);
}

TEST(GrowableLists, GrowBothArraysBy512) {
    floatnum *a = nullptr, *b = nullptr;
    sizenum count = 0, capacity = 0;
    for (int k = 0; k < 600; ++k) ASSERT_EQ(AppendValue(&a, &b, &count, &capacity, k, -k), 0);
    EXPECT_EQ(count, 600);
    // Capacity goes from 0 to 512 and, at the 513th value, to 1024.
    EXPECT_EQ(capacity, 1024);
    EXPECT_EQ(a[599], 599);
    EXPECT_EQ(b[599], -599);
    std::free(a);
    std::free(b);
    // Another 512 entries would pass INT32_MAX, so growth is refused and the capacity keeps its
    // value. The second array may be null when only one is in use.
    sizenum full = INT32_MAX - 100;
    floatnum* none = nullptr;
    EXPECT_EQ(GrowBuffers(&none, nullptr, &full), -20001);
    EXPECT_EQ(full, INT32_MAX - 100);
}

std::vector<nEdge> Edges(const std::vector<double>& y, double low, double high, int64_t maxEdges = 16) {
    // One element is kept when maxEdges is 0, so the call still gets a valid pointer along with
    // the limit of 0.
    std::vector<nEdge> edges(maxEdges > 0 ? maxEdges : 1);
    sizenum count = -1;
    EXPECT_EQ(EdgeTimes(0, y.data(), static_cast<sizenum>(y.size()), low, high, edges.data(), maxEdges, &count), 0);
    edges.resize(count);
    return edges;
}

TEST(EdgeTimes, RisingAndFallingEdges) {
    const auto e = Edges({0, 0, 1, 1, 0, 0}, 0.1, 0.9);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].slope, 1);
    EXPECT_DOUBLE_EQ(e[0].firstCross, 1.1);
    EXPECT_DOUBLE_EQ(e[0].secondCross, 1.9);
    // Both levels are passed between samples 1 and 2, and each index names the sample after its
    // crossing, so the two are equal.
    EXPECT_EQ(e[0].firstIndex, 2);
    EXPECT_EQ(e[0].secondIndex, 2);
    EXPECT_EQ(e[1].slope, 0);
    EXPECT_DOUBLE_EQ(e[1].firstCross, 3.1);
    EXPECT_DOUBLE_EQ(e[1].secondCross, 3.9);
    // firstCross and secondCross follow time while highCross and lowCross follow the level, so on
    // a falling edge first goes with high.
    EXPECT_DOUBLE_EQ(e[1].highCross, 3.1);
    EXPECT_DOUBLE_EQ(e[1].lowCross, 3.9);
    EXPECT_EQ(Edges({0, 0, 1, 1, 0, 0}, 0.1, 0.9, 1).size(), 1u);
}

TEST(EdgeTimes, SlowEdgeTakesTheLastCrossingOfEachLevel) {
    // Rises through 0.1 at 1.5, dips back below and rises again through 0.1
    // at 3.5, reaches 0.9 at 5.5.
    const auto e = Edges({0, 0, 0.2, 0, 0, 0.2, 0.8, 1}, 0.1, 0.9);
    ASSERT_EQ(e.size(), 1u);
    // The last rise through 0.1 is halfway between samples 4 and 5, and 0.9 is halfway between the
    // 0.8 at sample 6 and the 1 at sample 7.
    EXPECT_DOUBLE_EQ(e[0].lowCross, 4.5);
    EXPECT_EQ(e[0].lowIndex, 5);
    EXPECT_DOUBLE_EQ(e[0].highCross, 6.5);
    EXPECT_EQ(e[0].highIndex, 7);
}

TEST(EdgeTimes, NothingBeforeTheFirstStateNorAnUnfinishedEdge) {
    EXPECT_TRUE(Edges({0.5, 0.5, 0.5}, 0.1, 0.9).empty());
    // The low level is passed, but 0.8 never reaches 0.9, so the edge is not reported.
    EXPECT_TRUE(Edges({0, 0, 0.5, 0.8}, 0.1, 0.9).empty());
    EXPECT_TRUE(Edges({0}, 0.1, 0.9).empty());
    EXPECT_TRUE(Edges({0, 1}, 0.1, 0.9, 0).empty());
}

TEST(EdgeTimes, RefusesLevelsOutOfOrder) {
    const double y[] = {0, 1};
    nEdge edge;
    sizenum count = 77;
    EXPECT_EQ(EdgeTimes(0, y, 2, 0.5, 0.5, &edge, 1, &count), -20313);
    EXPECT_EQ(EdgeTimes(0, y, 2, 0.9, 0.1, &edge, 1, &count), -20313);
    // A refused call leaves the count untouched, unlike CrossPointAll, which sets it to 0.
    EXPECT_EQ(count, 77);
}

TEST(EdgeTimes, NonFiniteSamplesNeverGiveEdgesOutOfOrder) {
    const std::vector<std::vector<double>> cases = {
        {0, kNaN, 1, 1, 0, 0, 1},  {0, 0.5, kNaN, 1, kNaN, 0, 1}, {kInf, 0, 1, -kInf, 1, 0.1, 0.9},
        {0, 0.1, kInf, 0.9, 0, 1}, {kNaN, kNaN, kNaN},
    };
    for (const auto& y : cases) {
        // No particular edges are expected here; only the order of the indices must hold, and
        // Edges itself checks that the status is 0.
        for (const nEdge& e : Edges(y, 0.1, 0.9)) EXPECT_LE(e.firstIndex, e.secondIndex);
    }
}

TEST(ResultSink, CountsAllStoresTheFirstCapacity) {
    double times[1] = {-1};
    int32_t indices[1] = {-1};
    ResultSink<double, int32_t> sink(times, indices, 1);
    for (int k = 0; k < 3; ++k) sink.Add(k + 0.5, k);
    // Counting goes on past the capacity, which lets a caller learn the size needed from one call;
    // the status turns to -20170 once the count exceeds the capacity.
    EXPECT_EQ(sink.Count(), 3);
    EXPECT_EQ(sink.Status(), -20170);
    EXPECT_EQ(times[0], 0.5);
    EXPECT_EQ(indices[0], 0);
    ResultSink<double, double> none(nullptr, nullptr, 0);
    EXPECT_EQ(none.Status(), 0);
    // With capacity 0 the value is counted but not stored, so the null arrays are never written.
    none.Add(1, 2);
    EXPECT_EQ(none.Status(), -20170);
}

}  // namespace
