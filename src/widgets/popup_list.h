// A panel with a list to choose from: a highlighted row, and a scroll bar when there are more than fifteen. It lists
// the options of a question, or whatever rows a derived class gives it and lays out.
#pragma once

#include "widgets/line_window.h"
#include "widgets/panel.h"

#include <vector>

struct PopupListRow {
    String Text;
    // What the owner knows the row by, since not all of its entries may be listed.
    int Index = 0;
};

class PopupList : public Panel {
public:
    static constexpr int MAX_VISIBLE_ROWS = 15;

    explicit PopupList(DialogLook look);

    // Lists those options of the question that have a text, centred on the screen under its prompt. The index of a row
    // is the option's place in GetOptionList. EFI_NOT_FOUND if there is none.
    EFI_STATUS Initialize(const ControlRecord& record) override;
    EFI_STATUS Draw() override;
    // Never CLOSE_LOOP: the close button is a cancel like Esc.
    EFI_STATUS HandleAction(ActionRecord& action) override;
    // The highlight shows only while the list has the focus, which it has at first and takes with the pointer.
    bool SetFocus(bool focus) override { return StoreFocus(focus); }

    // Gets the index of the chosen row, or nothing for a cancel.
    void SetCallback(std::function<void(std::optional<int>)> callback) { Callback = std::move(callback); }

    // The layout stays, and as far as possible the selected and the visible rows.
    void SetRows(std::vector<PopupListRow> rows);
    // The first row if none has that index.
    void Select(int index);
    // 0 in an empty list.
    int SelectedIndex() const { return Rows.empty() ? 0 : Rows[Selected].Index; }

    int OptionCount() const { return static_cast<int>(Rows.size()); }
    int VisibleCount() const { return View.VisibleCount(); }
    bool HasScrollBar() const { return View.NeedsScroll(); }
    // In pixels.
    int WidestRow() const;
    // Where the first visible row lies; its height is the pitch of the rows.
    const Rect& FirstRow() const { return RowArea; }

protected:
    // The unit in which the widths of lists are reckoned, and how many of them a scroll bar takes.
    static constexpr int COLUMN_WIDTH = 8;
    static constexpr int SCROLL_BAR_COLUMNS = 3;

    // The usual layout, after SetRows: a centred window around `rowCount` rows that are `columns` wide.
    void CenterList(int columns, int rowCount);
    // For a layout of one's own, after SetRows. The scroll bar stands just right of the rows.
    void PlaceRows(Rect firstRow);

    // The visible rows and the scroll bar, without the window.
    EFI_STATUS DrawRows();
    virtual EFI_STATUS DrawRow(int row) const;
    Rect AreaOfRow(int row) const;

    FontSize Font;
    Color NormalTextColor = 0xFFFFFF;
    Color SelectedTextColor = 0xFFFFFF;
    Color HighlightColor;
    // Shown in place of the rows when there are none.
    String EmptyMessage;
    // For a layout of one's own: how many rows show, which SetRows needs to know, and the room in front of their texts.
    std::optional<int> OwnCapacity;
    int TextIndent = 0;

private:
    EFI_STATUS HandleKey(ActionCode code);
    EFI_STATUS HandlePointer(ActionRecord& action);
    void MoveSelection(int row);
    void OnScroll(ScrollBarEvent event);
    void Report(std::optional<int> index) const;

    std::vector<PopupListRow> Rows;
    int Selected = 0;
    LineWindow View;
    Rect RowArea;
    ScrollBar Bar;
    std::function<void(std::optional<int>)> Callback;
};
