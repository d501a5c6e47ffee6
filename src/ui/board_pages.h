// Which of the board's forms become tabs, with which icons, and which ones setup may open at. The board fills it in
// when the driver starts (board/board_profile.cpp); without it every root page has a tab and the stored start page is
// not followed.
#pragma once

#include "graphics/artwork.h"
#include "protocols/boot_flow.h"

#include <array>
#include <span>

// A form of the board's setup formset, or with another formset's GUID, a form of that driver.
struct BoardFormName {
    EFI_GUID FormSet = SetupFormSetGuid;
    UINT16 FormId = 0;
};

// The forms that have tabs while this boot-flow request is in force, from left to right.
struct TabOrder {
    BootFlow Request;
    std::span<const UINT16> Forms;
};

// At rest, under the pointer, and chosen: the order of ButtonFace.
using TabIcon = std::array<Artwork, 3>;

struct BoardPages {
    // The first also serves every request that has none of its own.
    std::span<const TabOrder> TabOrders;
    // Forms that get no tab and never open first.
    std::span<const BoardFormName> PagesWithoutTab;
    // By the tab's position. The last serves all further tabs, and those of another driver's call.
    std::span<const TabIcon> TabIcons;
    // Forms of the board's formset, by the value of SETUP_START_PAGE.
    std::span<const UINT16> StartForms;
};

inline constinit BoardPages gBoardPages{};
