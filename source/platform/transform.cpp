// World transform arithmetic.
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Builds rotations and scalings about a point, chains transforms and carries integer points and
// rectangles through them, staying in doubles until the final rounding to pixels.
Transform Transform::rotation(double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r);
    double s = std::sin(r);
    // Keep quarter turns exact so rotated text lands on whole pixels.
    if (std::fabs(c) < 1e-12)
        c = 0;
    // At 180 degrees the sine comes out near 1.2e-16, which would fail isAxisAligned's exact test
    // against zero.
    if (std::fabs(s) < 1e-12)
        s = 0;
    return {c, s, -s, c, 0, 0};
}

Transform Transform::scalingAbout(double cx, double cy, double s)
{
    // With cx = 10 and s = 2, x = 13 goes to 3, then 6, then 16.
    return translation(-cx, -cy).then(scaling(s, s)).then(translation(cx, cy));
}

Transform Transform::then(const Transform& n) const
{
    Transform r;
    r.m11 = m11 * n.m11 + m12 * n.m21;
    r.m12 = m11 * n.m12 + m12 * n.m22;
    r.m21 = m21 * n.m11 + m22 * n.m21;
    r.m22 = m21 * n.m12 + m22 * n.m22;
    // The earlier offset passes through n's matrix too: translation by 5 then scaling by 2 gives
    // dx = 10, the reverse order 5.
    r.dx = dx * n.m11 + dy * n.m21 + n.dx;
    r.dy = dx * n.m12 + dy * n.m22 + n.dy;
    return r;
}

bool Transform::isIdentity() const { return *this == Transform{}; }

Point Transform::map(Point p) const
{
    double x = 0;
    double y = 0;
    map(p.x, p.y, x, y);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

Rect Transform::mapRect(const Rect& r) const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    map(r.left, r.top, x1, y1);
    map(r.right, r.bottom, x2, y2);
    // A negative scale swaps the corners, so min and max restore their order: 10..30 scaled by -1
    // becomes -30..-10.
    const int l = static_cast<int>(std::lround(std::min(x1, x2)));
    const int t = static_cast<int>(std::lround(std::min(y1, y2)));
    const int rr = static_cast<int>(std::lround(std::max(x1, x2)));
    const int b = static_cast<int>(std::lround(std::max(y1, y2)));
    return {l, t, rr, b};
}

}  // namespace platform
