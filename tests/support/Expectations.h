/*
 * Comparison helpers shared by the tests, which report a mismatch without ending the test.
 */
#pragma once

#include "crystmath/Matrices.h"
#include "foundation/RgbImage.h"
#include "scene/SceneTypes.h"

#include <gtest/gtest.h>

namespace testsupport {

// The tolerance is absolute and applies to each component separately.
inline void ExpectNear(scene::Vec3f actual, scene::Vec3f expected, double tol = 1e-5) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Indices run from 1 to 3, and a failure names the row and column.
inline void ExpectMatNear(const crystmath::Mat3& a, const crystmath::Mat3& b, double tol) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_NEAR(a(r, c), b(r, c), tol) << "(" << r << "," << c << ")";
}

// How many pixels of `image` are `colour`.
inline int CountPixels(const foundation::RgbImage& image, foundation::Rgb colour) {
    // Each match adds one, since true converts to 1.
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            n += image.At(x, y) == colour;
    return n;
}

} // namespace testsupport
