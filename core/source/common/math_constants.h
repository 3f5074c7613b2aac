// The constants of the circle, each the double nearest to its exact value.
#pragma once

namespace kozeb {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;     // 2 kPi exactly
constexpr double kHalfPi = 1.5707963267948966;   // kPi / 2 exactly
constexpr double kQuarterPi = 0.7853981633974483;  // kPi / 4 exactly
constexpr double kInvPi = 0.3183098861837907;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace kozeb
