// Internal routines of the statistics family: the NaN-first sort and its
// comparison, and the extremes that the filter design also uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "statistics/statistics.h"

namespace {

// Calls the helpers beneath the statistics exports directly, to fix behaviour that other code
// relies on: where NaNs end up, which of several equal extremes is reported, and who owns a
// returned list.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SortWithNaNFirst, NaNsInFrontRestAscending) {
    const double x[] = {3, kNaN, -1, kNaN, 2, kNaN, 0};
    double out[7];
    ASSERT_EQ(kozeb::SortWithNaNFirst(x, 7, out), 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(out[i]));
    const double rest[] = {-1, 0, 2, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[3 + i], rest[i]);
    const double allNaN[] = {kNaN, kNaN};
    ASSERT_EQ(kozeb::SortWithNaNFirst(allNaN, 2, out), 0);
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]));
    EXPECT_EQ(kozeb::SortWithNaNFirst(x, 0, out), -20003);
}

TEST(DoubleAscendingCompare, OrderAndNaN) {
    const double one = 1, two = 2;
    EXPECT_EQ(kozeb::DoubleAscendingCompare(&one, &two), -1);
    EXPECT_EQ(kozeb::DoubleAscendingCompare(&two, &one), 1);
    EXPECT_EQ(kozeb::DoubleAscendingCompare(&one, &one), 0);
    // NaN compares equal to everything while 1 and 2 still differ, which is not a consistent
    // order. An array containing NaNs therefore cannot be sorted by this comparison alone.
    EXPECT_EQ(kozeb::DoubleAscendingCompare(&kNaN, &one), 0);
    EXPECT_EQ(kozeb::DoubleAscendingCompare(&one, &kNaN), 0);
}

TEST(FindMaxMin, FirstOccurrenceAndNaNSkipping) {
    const double x[] = {kNaN, 2, 5, kNaN, 5, -1, -1};
    double max = 0, min = 0;
    int32_t maxAt = 0, minAt = 0;
    ASSERT_EQ(kozeb::FindMaxMin(x, 7, &max, &maxAt, &min, &minAt), 0);
    EXPECT_EQ(max, 5.0);
    // The value 5 stands at indexes 2 and 4, and the first one is reported.
    EXPECT_EQ(maxAt, 2);
    EXPECT_EQ(min, -1.0);
    EXPECT_EQ(minAt, 5);
    EXPECT_EQ(kozeb::FindMaxMin(x, 0, &max, &maxAt, &min, &minAt), -20003);
}

TEST(ModeValues, ListHoldsExactlyTheModes) {
    const double x[] = {5, 1, 1, 5, 3};
    double* list = nullptr;
    int32_t count = 0;
    ASSERT_EQ(kozeb::ModeValues(x, 5, 0, &list, &count), 0);
    ASSERT_EQ(count, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], 1.0);
    EXPECT_EQ(list[1], 5.0);
    // The list is allocated by the call with malloc-family storage and belongs to the caller.
    free(list);
    // A single value has no mode. The pointer still holds the freed address here, so the call must
    // set it to null for a later free to be harmless.
    ASSERT_EQ(kozeb::ModeValues(x, 1, 0, &list, &count), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 0);
}

}  // namespace
