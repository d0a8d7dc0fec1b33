// Matrix products: the fast path gives the textbook sum's bits, zeros' signs included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/math.h"

using namespace platform;

namespace {

// The product as written in a textbook: each entry summed from zero, k = 0..3.
Matrix4 Textbook(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

TEST(Matrix4, ProductIsTheTextbookSumBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix4 negativeZeros;  // products of -0 that a sum started from zero makes +0
    negativeZeros.m[0][0] = -0.f;
    negativeZeros.m[1][1] = -1.f;
    Matrix4 odd;
    odd.m[0][3] = inf;
    odd.m[2][1] = nan;
    odd.m[3][3] = 1e-38f;
    const Matrix4 mats[] = {
        Matrix4{},
        Matrix4::TRS({40, 900, -3}, Quaternion::Euler({10, 20, 33}), {1.5f, -2, 1}),
        Matrix4::TRS({-0.25f, 1e7f, 0}, Quaternion::Euler({0, 0, -71}), {1e-3f, 3, -0.f}),
        negativeZeros,
        odd,
    };
    for (size_t a = 0; a < std::size(mats); ++a)
        for (size_t b = 0; b < std::size(mats); ++b) {
            const Matrix4 got = mats[a] * mats[b], want = Textbook(mats[a], mats[b]);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) {
                    // Which NaN comes out of a sum of NaNs is up to the compiler's operand
                    // order; any other value, a zero's sign included, must be the same bits.
                    if (std::isnan(got.m[r][c]) && std::isnan(want.m[r][c])) continue;
                    EXPECT_EQ(std::memcmp(&got.m[r][c], &want.m[r][c], sizeof(float)), 0)
                        << a << " x " << b << " at " << r << "," << c << ": " << got.m[r][c]
                        << " against " << want.m[r][c];
                }
        }
}

}  // namespace
