// The sizes of the file browser, in pixels, and where its parts lie on the screen.
#pragma once

#include "graphics/font_size.h"
#include "graphics/geometry.h"

struct FileBrowserLayout {
    // Of the window, which is centred across the screen. The size includes its border.
    int Top;
    Size Window;
    int SideMargin;
    // The "Select Disk" button, from the top of the window.
    int DiskButtonTop;
    int DiskButtonHeight;
    int DiskTextX;
    // The two panels: a title band, a body that holds a list, and a bottom band.
    int PanelTop;
    int FilePanelWidth;
    int DescriptionPanelWidth;
    int TitleBand;
    int PanelBody;
    int BottomBand;
    int ListInset;
    Size NameBox;
    // The room around the rows of the list of disks.
    Size DiskPopupMargin;
    int IconCellWidth;
    FontSize Font;

    Rect WindowArea() const;
    Rect DiskButtonArea() const;
    Rect FilePanel() const;
    Rect DescriptionPanel() const;
    // Of a panel.
    Rect BodyOf(Rect panel) const;
    Rect ListAreaOf(Rect panel) const;
    // The band under the panels that holds the name box and the buttons, between the side margins.
    Rect Footer() const;
};

const FileBrowserLayout& CurrentFileBrowserLayout();
