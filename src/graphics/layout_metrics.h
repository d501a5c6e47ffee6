// The sizes and positions, in pixels, of the setup screen and the common dialogs for each class of screen. Easy mode,
// the file browser and the board tools keep tables of their own beside their code.
#pragma once

#include "graphics/artwork.h"
#include "graphics/font_size.h"
#include "graphics/geometry.h"
#include "graphics/pixel.h"

#include <array>

struct Margins {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

enum class FrameType : UINT32 { Main, TabStrip, Help, HeaderClock, LanguageSelector };

struct FrameLayout {
    FrameType Type;
    Rect Area;
    // The two halves of a text attribute.
    UINT8 Foreground = 0;
    UINT8 Background = 0;
    bool Shown = true;
    bool Bordered = false;
};

struct LanguageFont {
    std::string_view Language;
    FontSize Font;
};

// The frame of questions.
struct MainFrameMetrics {
    int TopMargin;
    int BottomMargin;
    int ControlIndent;
    // The room at the right that the scroll bar stands in, the bar's offset in it, and by how much the bar is shorter
    // than the frame.
    int RightMargin;
    int ScrollBarOffset;
    int ScrollBarShortening;
};

// One row of a page: theme icon, prompt, value.
struct ItemMetrics {
    int ThemeIconX;
    int TopMargin;
    int BottomMargin;
    int PromptWidth;
    int ValueGap;
    int ValueWidth;
    // The same two columns for a text statement.
    int TextPromptWidth;
    int TextValueGap;
};

struct EditFieldMetrics {
    int Height;
    // Where the text starts in the field picture, how far it lies below the middle, and the highlight around it.
    int TextX;
    int TextOffsetY;
    int HighlightPadding;
    // Where the text starts in a field without picture.
    int PlainTextX;
};

struct TextEntryMetrics {
    // From the top of the popup down.
    int TopMargin;
    int TitleGap;
    int FieldBand;
    int BottomMargin;
    // What the popup is wider than its title or text, and the room on either side of the field.
    int ExtraWidth;
    int FieldMargin;
};

struct HelpPaneMetrics {
    Point Position;
    Rect Caption;
    int TextTop;
    int TextHeight;
    int TextIndent;
    int TextRightMargin;
};

struct TabBarMetrics {
    int Spacing;
    int IconGap;
    int TextY;
    int IconY;
};

struct BreadcrumbMetrics {
    Point BackButton;
    int Gap;
    int Width;
    // With the closing NUL.
    int MaxLength;
};

struct LanguageSelectorMetrics {
    Point Position;
    int FrameTop;
    int ListExtraWidth;
    int PopupExtraWidth;
    int ListOffsetX;
};

struct PanelMetrics {
    Margins Shadow;
    Margins Inner;
    int TitleBand;
    FontSize TitleFont;
    // The room that a title needs beside it, and that between the close button and the right edge.
    int TitleExtraWidth;
    int CloseButtonMargin;
};

struct PopupListMetrics {
    int SideMargin;
    int TopMargin;
    int BottomMargin;
    // The boot menu's button row may be this many 8-pixel columns wider than its list.
    int ButtonRowColumns;
};

struct MessageBoxMetrics {
    int TextTop;
    int TextGap;
    int BottomMargin;
    int SideMargin;
    int ExtraWidth;
    int ExtraHeight;
    int MinimumWidth;
    int ButtonWidth;
    int ButtonRowHeight;
    int ProgressBarHeight;
    // Around the text pane of a scrolling message box.
    Size PaneMargin;
};

struct DateTimePickerMetrics {
    int HourHand;
    int MinuteHand;
    int SecondHand;
    // Left and right of the calendar and clock, and above and below them.
    Size ContentMargin;
    int ButtonPitch;
    int ButtonHeight;
    Size CalendarPadding;
    int CalendarRowGap;
    Size MonthArrow;
    int ClockPadding;
    int DigitsPadding;
    int SpinnerWidth;
};

struct HelpTipMetrics {
    Point Anchor;
    int TextWidth;
};

struct BalloonMetrics {
    Point Offset;
    int MinimumWidth;
    int Height;
};

// The window of the board tools.
struct PopupFrameMetrics {
    Rect Area;
    // The column at which the body's gradient starts.
    int GradientStart;
    // One colour with alpha for each row.
    std::span<const Pixel> EdgeGlow;
    std::span<const Pixel> TitleUnderline;
    FontSize TitleFont;
    Point Title;
    // Relative to the frame.
    Rect CloseButton;
    int CloseCrossSize;
};

struct LayoutMetrics {
    ScreenClass Class;
    FontSize Font;
    std::array<LanguageFont, 8> LanguageFonts;
    std::array<FrameLayout, 5> Frames;
    // Of a row of a page or list.
    int LineHeight;
    // A position escape counts in columns; its field times the font width, divided by this, gives pixels.
    int PositionColumnWidth;
    int ScrollBarWidth;
    int ButtonHeight;
    // Both sides together, between the edge of a button and its icon and caption.
    Size ButtonPadding;
    Point BackgroundInset;
    MainFrameMetrics MainFrame;
    ItemMetrics Item;
    EditFieldMetrics EditField;
    TextEntryMetrics TextEntry;
    HelpPaneMetrics HelpPane;
    TabBarMetrics TabBar;
    BreadcrumbMetrics Breadcrumb;
    LanguageSelectorMetrics LanguageSelector;
    PanelMetrics Panel;
    PopupListMetrics PopupList;
    MessageBoxMetrics MessageBox;
    DateTimePickerMetrics DateTimePicker;
    HelpTipMetrics HelpTip;
    BalloonMetrics Balloon;
    PopupFrameMetrics PopupFrame;

    constexpr const FrameLayout& Frame(FrameType type) const { return Frames[static_cast<UINTN>(type)]; }
    // 1920 x 1080 or 1920 x 1200. The other tables of the driver are chosen by this too.
    constexpr bool IsWide() const { return Class != ScreenClass::Standard; }
};

// Every size but the two wide ones gets the 1024 x 768 table.
const LayoutMetrics& SelectLayoutMetrics(Size screen);
