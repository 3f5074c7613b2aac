// The status messages, through the exported lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ko_zeb.h"

namespace {

// Looks up status codes by number and compares the returned text. The first test pins selected
// messages character by character, the second checks that codes outside the table share one
// fallback text, and the third sweeps the table's ranges for that fallback. A new code range
// therefore has to be added to the sweep, and must not collide with the unknown codes.
TEST(StatusMessages, RowsKeepTheirExactText) {
    struct Row {
        errnum code;
        const char* text;
    } const rows[] = {
        {0, "The call was successful."},
        {20030, "Warning: The input matrix has at least one element with a value of Inf or NaN."},
        {20005, "Warning: Reordering can not be performed"},
        {20031, "Warning: The maximum allowable order has been exceeded."},
        {-20001, "There is not enough memory to perform the specified routine."},
        {-20009, "The size of the input array must be a power of two:  size = 2^m, 0 < m < 23."},
        {-20046, "There is an overflow in the calculation"},
        {-20057, "The parameter to the beta function should be 0 < p < 1"},
        {-20068, "Input parameters has at least one element that is Inf, NaN, DBL_MAX, or DBL_MIN"},
        {-20101, "Parameter must meet the condition Top > Base"},
        {-20115, "The FFT size must be greater than zero."},
        {-20999, "Serious algorithm failure. Call Korvell support."},
        {-20312, "No waveform input."},
        {-20332, "Invalid number of threads."},
        {-20126, "There is not enough space left to perform the specified routine in the analysis workspace."},
    };
    for (const auto& row : rows) EXPECT_STREQ(GetAnalysisErrorString(row.code), row.text) << row.code;
}

TEST(StatusMessages, CodesWithoutARowAreUnknown) {
    // Several of these sit right at the edge of a range: -20079 follows -20078, -20100 precedes
    // -20101, and -20127 and -20333 come just after the last codes of their ranges.
    for (errnum code : {1, -1, -24032, -20170, 20021, 20354, -20079, -20100, -20127, -20333, 20000})
        EXPECT_STREQ(GetAnalysisErrorString(code), "Unknown error number") << code;
}

TEST(StatusMessages, EveryTableCodeHasItsOwnNonEmptyText) {
    // the code ranges the table covers (140 rows; -20068 and -20312 stand twice)
    std::vector<errnum> codes = {0, 20001, 20002, 20003, 20004, 20005, 20006, 20010, 20011, 20012, 20030, 20031,
                                 -20140, -20141, -20999};
    // The four loops add 78, 4, 16 and 25 codes to the 15 listed, 138 in all, which is 140 rows
    // less the two repeats.
    for (errnum c = -20001; c >= -20078; --c) codes.push_back(c);
    for (errnum c = -20101; c >= -20104; --c) codes.push_back(c);
    for (errnum c = -20111; c >= -20126; --c) codes.push_back(c);
    for (errnum c = -20308; c >= -20332; --c) codes.push_back(c);
    for (errnum code : codes) {
        const char* text = GetAnalysisErrorString(code);
        EXPECT_STRNE(text, "Unknown error number") << code;
        EXPECT_GT(std::strlen(text), 10u) << code;
        // EXPECT_EQ on two char pointers compares addresses, so a lookup that built its text in a
        // fresh buffer would fail even with equal words.
        EXPECT_EQ(GetAnalysisErrorString(code), text) << "the same text every time";
    }
}

}  // namespace
