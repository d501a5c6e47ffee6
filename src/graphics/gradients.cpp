#include "graphics/gradients.h"

#include <array>

namespace {

// Leads one channel from its start value to its end value across a number of positions.
class ChannelRamp {
public:
    ChannelRamp(int start, int end, int positions) : Value{start}, End{end} {
        ComputeGradientSteps(positions, std::max(start, end) - std::min(start, end) + 1);
        Countdown = Interval;
    }

    UINT32 Next() {
        if (Countdown == 0) {
            Countdown = Interval;
            Change();
        }
        --Countdown;
        ++Position;
        for (const int period : std::span{Spread}.first(SpreadCount)) {
            if ((Position + 1) % (period + 1) == 0) {
                ++Countdown;
            }
        }
        return static_cast<UINT32>(Value);
    }

private:
    void ComputeGradientSteps(int positions, int levels) {
        if (levels > positions) {
            Step = levels / positions;
            LongerSteps = levels % positions;
        } else {
            Interval = positions / levels;
            FillSpreadPattern(positions, positions % levels);
        }
    }

    // Spreads the positions that a whole interval for each level leaves over.
    void FillSpreadPattern(int positions, int remainder) {
        while (remainder > 0 && SpreadCount < Spread.size()) {
            const int period = positions / remainder;
            Spread[SpreadCount++] = period;
            remainder = positions % remainder == 0 ? 0 : remainder - positions / (period + 1);
        }
    }

    void Change() {
        int amount = Step;
        if (LongerSteps > 0) {
            --LongerSteps;
            ++amount;
        }
        Value = Value < End ? std::min(Value + amount, End) : std::max(Value - amount, End);
    }

    int Value;
    int End;
    // The positions between two changes, and the size of a change. The first LongerSteps changes are one larger.
    int Interval = 1;
    int Step = 1;
    int LongerSteps = 0;
    // Each entry delays the next change by one position whenever its own period has passed.
    std::array<int, 9> Spread{};
    UINTN SpreadCount = 0;
    int Countdown = 0;
    int Position = 0;
};

// The colours of a gradient for the positions first..last of its axis, which must be asked for in order.
class ColorRamp {
public:
    ColorRamp(const Gradient& gradient, int first, int last)
        : Range{Resolve(gradient.Range, first, last)}, Current{gradient.Start},
          Red{gradient.Start.Red(), gradient.End.Red(), Length()},
          Green{gradient.Start.Green(), gradient.End.Green(), Length()},
          Blue{gradient.Start.Blue(), gradient.End.Blue(), Length()} {}

    Color Next(int position) {
        if (position >= Range.From && position <= Range.To) {
            Current = Color::FromRgb(Red.Next(), Green.Next(), Blue.Next());
        }
        return Current;
    }

private:
    static GradientRange Resolve(GradientRange range, int first, int last) {
        const int from = range.From == 0 ? first : std::max(range.From, first);
        const int to = range.To == 0 ? last : std::min(range.To, last);
        return to < from ? GradientRange{first, last} : GradientRange{from, to};
    }

    int Length() const { return Range.To - Range.From + 1; }

    GradientRange Range;
    Color Current;
    ChannelRamp Red;
    ChannelRamp Green;
    ChannelRamp Blue;
};

Rect FindRegion(ConstSurface surface, Rect area, const Gradient& gradient) {
    return gradient.WholeArea ? area : FindInterior(surface, area, gradient.Border);
}

} // namespace

void PaintHorizontalGradient(Surface surface, Rect area, const Gradient& gradient) {
    const Rect region = FindRegion(surface, area, gradient);
    const Rect visible = region.Intersection(surface.Bounds());
    if (region.Width < 2 || visible.IsEmpty()) {
        return;
    }
    ColorRamp ramp{gradient, region.X, region.Right() - 1};
    for (int x = region.X; x < visible.Right(); ++x) {
        surface.Plot({x, visible.Y}, ramp.Next(x));
    }
    const ConstSurface firstRow = surface.Crop({visible.X, visible.Y, visible.Width, 1});
    for (int y = visible.Y + 1; y < visible.Bottom(); ++y) {
        surface.CopyRgb(firstRow, {visible.X, y});
    }
}

void PaintVerticalGradient(Surface surface, Rect area, const Gradient& gradient) {
    const Rect region = FindRegion(surface, area, gradient);
    if (region.Height < 2) {
        return;
    }
    ColorRamp ramp{gradient, region.Y, region.Bottom() - 1};
    for (int y = region.Y; y < region.Bottom(); ++y) {
        FillRowFromCenter(surface, area, y, ramp.Next(y), gradient.Border);
    }
}

void GradientFill(Surface surface, Rect area, Color start, Color step, BorderColor border, FillDirection direction) {
    const Rect interior = FindInterior(surface, area, border);
    if (interior.Height < 2) {
        return;
    }
    Color color = start;
    for (int row = 0; row < interior.Height; ++row) {
        const int y = direction == FillDirection::TopDown ? interior.Y + row : interior.Bottom() - 1 - row;
        FillRowFromCenter(surface, area, y, color, border);
        color =
            CombineChannels(color, step, [](int value, int more) { return value + more < 256 ? value + more : value; });
    }
}
