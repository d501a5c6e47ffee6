#include "tests/host/survival/random_actions.h"

#include <array>
#include <cstdio>

namespace host {
namespace {

struct Weighted {
    int Weight;
    enum Kind { KEY, CLICK, DRAG, WHEEL } What;
};

constexpr std::array ACTIONS{
    Weighted{80, Weighted::KEY},
    Weighted{12, Weighted::CLICK},
    Weighted{5, Weighted::DRAG},
    Weighted{3, Weighted::WHEEL},
};

// Scan codes and characters by how often a user presses them. Saving with F10 resets the machine and ends a run, so
// it is rare; Esc leaves a tool, so it is not too common either.
struct KeyChoice {
    int Weight;
    UINT16 Scan;
    CHAR16 Character;
};

constexpr std::array KEYS{
    KeyChoice{14, SCAN_DOWN, 0},  KeyChoice{10, SCAN_UP, 0},     KeyChoice{10, SCAN_RIGHT, 0},
    KeyChoice{10, SCAN_LEFT, 0},  KeyChoice{14, 0, u'\r'},       KeyChoice{6, SCAN_ESC, 0},
    KeyChoice{5, 0, u'\t'},       KeyChoice{2, SCAN_PAGE_UP, 0}, KeyChoice{2, SCAN_PAGE_DOWN, 0},
    KeyChoice{2, SCAN_HOME, 0},   KeyChoice{2, SCAN_END, 0},     KeyChoice{3, 0, u'+'},
    KeyChoice{3, 0, u'-'},        KeyChoice{2, 0, u' '},         KeyChoice{2, 0, u'\b'},
    KeyChoice{1, SCAN_DELETE, 0}, KeyChoice{1, SCAN_INSERT, 0},  KeyChoice{1, SCAN_F1, 0},
    KeyChoice{1, SCAN_F2, 0},     KeyChoice{1, SCAN_F3, 0},      KeyChoice{1, SCAN_F4, 0},
    KeyChoice{1, SCAN_F5, 0},     KeyChoice{1, SCAN_F6, 0},      KeyChoice{1, SCAN_F7, 0},
    KeyChoice{1, SCAN_F8, 0},     KeyChoice{1, SCAN_F9, 0},      KeyChoice{1, SCAN_F11, 0},
    KeyChoice{1, SCAN_F12, 0},    KeyChoice{1, SCAN_PAUSE, 0},   KeyChoice{8, 0, 0},
};
constexpr int F10_IN_THOUSAND = 1;

// Typing: digits for numbers, some letters, and what a name may hold.
constexpr std::u16string_view TYPED = u"0123456789abcxyzABCXYZ.:\\_ @";

constexpr std::array MODIFIERS{
    UINT32{0},
    UINT32{0},
    UINT32{0},
    UINT32{0},
    UINT32{0},
    UINT32{0},
    EFI_LEFT_SHIFT_PRESSED,
    EFI_LEFT_CONTROL_PRESSED,
    EFI_LEFT_ALT_PRESSED,
};

template <typename T, std::size_t N>
int TotalWeight(const std::array<T, N>& items) {
    int total = 0;
    for (const T& item : items) {
        total += item.Weight;
    }
    return total;
}

template <typename T, std::size_t N>
const T& Pick(const std::array<T, N>& items, UINT64 roll) {
    int left = static_cast<int>(roll);
    for (const T& item : items) {
        if (left < item.Weight) {
            return item;
        }
        left -= item.Weight;
    }
    return items.back();
}

std::string PointText(Point point) {
    return std::to_string(point.X) + "," + std::to_string(point.Y);
}

const char* ScanName(UINT16 scan) {
    constexpr std::array NAMES{"null",   "up",   "down", "right", "left", "home", "end", "insert",
                               "delete", "pgup", "pgdn", "F1",    "F2",   "F3",   "F4",  "F5",
                               "F6",     "F7",   "F8",   "F9",    "F10",  "F11",  "F12", "esc"};
    return scan < NAMES.size() ? NAMES[scan] : scan == SCAN_PAUSE ? "pause" : "?";
}

} // namespace

UINT64 RandomActions::Below(UINT64 bound) {
    // SplitMix64.
    State += 0x9E3779B97F4A7C15;
    UINT64 mixed = State;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    return (mixed ^ (mixed >> 31)) % bound;
}

Point RandomActions::AnyPoint() {
    Last = {static_cast<int>(Below(Screen.Width)), static_cast<int>(Below(Screen.Height))};
    return Last;
}

Point RandomActions::Near(Point from) {
    constexpr int REACH = 60;
    const auto step = [this](int at, int extent) {
        return std::clamp(at + static_cast<int>(Below(2 * REACH + 1)) - REACH, 0, extent - 1);
    };
    Last = {step(from.X, Screen.Width), step(from.Y, Screen.Height)};
    return Last;
}

Key RandomActions::AnyKey() {
    if (Below(1000) < F10_IN_THOUSAND) {
        return Key{SCAN_F10};
    }
    const KeyChoice& choice = Pick(KEYS, Below(TotalWeight(KEYS)));
    const UINT32 modifiers = MODIFIERS[Below(MODIFIERS.size())];
    if (choice.Scan != 0) {
        return Key{choice.Scan, modifiers};
    }
    const CHAR16 character = choice.Character != 0 ? choice.Character : TYPED[Below(TYPED.size())];
    return Key{character, modifiers};
}

RandomAction RandomActions::Next() {
    switch (Pick(ACTIONS, Below(TotalWeight(ACTIONS))).What) {
    case Weighted::KEY:
        return AnyKey();
    case Weighted::CLICK: {
        constexpr std::array EVENTS{POINTER_EVENT_CLICK, POINTER_EVENT_CLICK,  POINTER_EVENT_CLICK,
                                    POINTER_EVENT_CLICK, POINTER_EVENT_SELECT, POINTER_EVENT_BACK};
        // Often where the last action was, as a user clicks again on what did not answer.
        const Point at = Below(3) == 0 ? Near(Last) : AnyPoint();
        return PointerClick{at, EVENTS[Below(EVENTS.size())]};
    }
    case Weighted::DRAG: {
        PointerDrag drag{{Below(2) == 0 ? Near(Last) : AnyPoint()}};
        const auto steps = 1 + Below(8);
        for (UINT64 step = 0; step < steps; ++step) {
            drag.Path.push_back(Below(6) == 0 ? AnyPoint() : Near(drag.Path.back()));
        }
        return drag;
    }
    case Weighted::WHEEL:
        return WheelTurn{static_cast<int>(Below(7)) - 3};
    }
    return Key{SCAN_ESC};
}

std::string RandomActions::Describe(const RandomAction& action) {
    if (const auto* key = std::get_if<Key>(&action)) {
        const KeyRecord& record = key->Record;
        std::string text = "key ";
        const UINT32 modifiers = record.KeyShiftState & ~EFI_SHIFT_STATE_VALID;
        text += (modifiers & EFI_LEFT_SHIFT_PRESSED) != 0     ? "shift+"
                : (modifiers & EFI_LEFT_CONTROL_PRESSED) != 0 ? "ctrl+"
                : (modifiers & EFI_LEFT_ALT_PRESSED) != 0     ? "alt+"
                                                              : "";
        if (record.ScanCode != 0) {
            text += ScanName(record.ScanCode);
        } else {
            char code[8];
            std::snprintf(code, sizeof(code), "U+%04X", record.UnicodeChar);
            text += code;
        }
        return text;
    }
    if (const auto* click = std::get_if<PointerClick>(&action)) {
        const char* kind = click->Event == POINTER_EVENT_SELECT ? "double click "
                           : click->Event == POINTER_EVENT_BACK ? "right click "
                                                                : "click ";
        return kind + PointText(click->At);
    }
    if (const auto* drag = std::get_if<PointerDrag>(&action)) {
        std::string text = "drag";
        for (const Point point : drag->Path) {
            text += (text.size() == 4 ? " " : " > ") + PointText(point);
        }
        return text;
    }
    return "wheel " + std::to_string(std::get<WheelTurn>(action).Steps);
}

} // namespace host
