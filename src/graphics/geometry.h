// Points, sizes and rectangles in pixels. They are signed, so that a shape may lie partly off its surface.
#pragma once

#include <algorithm>

struct Point {
    int X = 0;
    int Y = 0;

    constexpr bool operator==(const Point&) const = default;
    constexpr Point operator+(Point other) const { return {X + other.X, Y + other.Y}; }
    constexpr Point operator-(Point other) const { return {X - other.X, Y - other.Y}; }
    constexpr Point operator-() const { return {-X, -Y}; }
};

struct Size {
    int Width = 0;
    int Height = 0;

    constexpr bool operator==(const Size&) const = default;
    constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};

// Right() and Bottom() lie just outside the rectangle. One without a positive width and height is empty.
struct Rect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    static constexpr Rect At(Point origin, Size size) { return {origin.X, origin.Y, size.Width, size.Height}; }
    static constexpr Rect Of(Size size) { return At({}, size); }
    static constexpr Rect FromEdges(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }

    constexpr bool operator==(const Rect&) const = default;

    constexpr int Right() const { return X + Width; }
    constexpr int Bottom() const { return Y + Height; }
    constexpr Point Origin() const { return {X, Y}; }
    constexpr Size Extent() const { return {Width, Height}; }
    constexpr Point Center() const { return {X + Width / 2, Y + Height / 2}; }
    constexpr bool IsEmpty() const { return Extent().IsEmpty(); }

    constexpr bool Contains(Point point) const {
        return point.X >= X && point.X < Right() && point.Y >= Y && point.Y < Bottom();
    }
    constexpr bool Contains(Rect other) const {
        return other.X >= X && other.Right() <= Right() && other.Y >= Y && other.Bottom() <= Bottom();
    }
    constexpr bool Intersects(Rect other) const { return !Intersection(other).IsEmpty(); }

    // All zero when the two have no pixel in common.
    constexpr Rect Intersection(Rect other) const {
        const Rect common = FromEdges(std::max(X, other.X), std::max(Y, other.Y), std::min(Right(), other.Right()),
                                      std::min(Bottom(), other.Bottom()));
        return common.IsEmpty() ? Rect{} : common;
    }

    // The smallest rectangle around both; an empty one adds nothing.
    constexpr Rect Union(Rect other) const {
        if (IsEmpty() || other.IsEmpty()) {
            return IsEmpty() ? other : *this;
        }
        return FromEdges(std::min(X, other.X), std::min(Y, other.Y), std::max(Right(), other.Right()),
                         std::max(Bottom(), other.Bottom()));
    }

    constexpr Rect Translated(Point offset) const { return At(Origin() + offset, Extent()); }
    constexpr Rect Inset(int margin) const { return {X + margin, Y + margin, Width - 2 * margin, Height - 2 * margin}; }

    // A rectangle of the given size in the middle of this one.
    constexpr Rect Centered(Size size) const {
        return At({X + (Width - size.Width) / 2, Y + (Height - size.Height) / 2}, size);
    }
};
