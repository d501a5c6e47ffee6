#include "widgets/file_browser_layout.h"

#include "graphics/graphic_screen_context.h"

namespace {

constexpr int LIST_MARGIN = 2;

constexpr FileBrowserLayout gLayout1024{
    .Top = 125,
    .Window = {964, 554},
    .SideMargin = 20,
    .DiskButtonTop = 15,
    .DiskButtonHeight = 36,
    .DiskTextX = 52,
    .PanelTop = 63,
    .FilePanelWidth = 620,
    .DescriptionPanelWidth = 280,
    .TitleBand = 32,
    .PanelBody = 380,
    .BottomBand = 7,
    .ListInset = 8,
    .NameBox = {532, 31},
    .DiskPopupMargin = {4, 8},
    .IconCellWidth = 30,
    .Font = {16, 16},
};

constexpr FileBrowserLayout gLayout1920{
    .Top = 175,
    .Window = {1744, 774},
    .SideMargin = 36,
    .DiskButtonTop = 20,
    .DiskButtonHeight = 50,
    .DiskTextX = 54,
    .PanelTop = 88,
    .FilePanelWidth = 1120,
    .DescriptionPanelWidth = 500,
    .TitleBand = 48,
    .PanelBody = 536,
    .BottomBand = 10,
    .ListInset = 14,
    .NameBox = {977, 43},
    .DiskPopupMargin = {6, 11},
    .IconCellWidth = 34,
    .Font = {26, 26},
};

} // namespace

const FileBrowserLayout& CurrentFileBrowserLayout() {
    return CurrentLayout().IsWide() ? gLayout1920 : gLayout1024;
}

Rect FileBrowserLayout::WindowArea() const {
    return Rect::At({gGraphicScreenContext->Bounds().Centered(Window).X, Top}, Window);
}

Rect FileBrowserLayout::DiskButtonArea() const {
    return {WindowArea().X + SideMargin, Top + DiskButtonTop, Window.Width - 2 * SideMargin, DiskButtonHeight};
}

Rect FileBrowserLayout::FilePanel() const {
    return {WindowArea().X + SideMargin, Top + PanelTop, FilePanelWidth, TitleBand + PanelBody + BottomBand};
}

Rect FileBrowserLayout::DescriptionPanel() const {
    const Rect files = FilePanel();
    return {WindowArea().Right() - SideMargin - DescriptionPanelWidth, files.Y, DescriptionPanelWidth, files.Height};
}

Rect FileBrowserLayout::BodyOf(Rect panel) const {
    return {panel.X, panel.Y + TitleBand, panel.Width, PanelBody};
}

Rect FileBrowserLayout::ListAreaOf(Rect panel) const {
    const Rect inside = BodyOf(panel).Inset(ListInset);
    return {inside.X + LIST_MARGIN, inside.Y, inside.Width - 2 * LIST_MARGIN, inside.Height};
}

Rect FileBrowserLayout::Footer() const {
    const Rect window = WindowArea();
    return Rect::FromEdges(window.X + SideMargin, FilePanel().Bottom(), window.Right() - SideMargin, window.Bottom());
}
