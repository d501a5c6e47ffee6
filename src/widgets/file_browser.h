// The dialog that saves or loads a file: a button to choose the disk, the current directory, a description of the
// highlighted file, a box for the name, and "Save" or "Load" and "Exit". What is in a file is its owner's business. The
// owner runs it until IsDone, or until HandleAction answers CLOSE_LOOP, and then repaints the screen.
#pragma once

#include "storage/safe_save.h"
#include "widgets/dialog_look.h"
#include "widgets/icon_list.h"
#include "widgets/string_control.h"

struct FileBrowserSettings {
    bool SaveMode = false;
    // The files that are listed. From its first dot on it is also the extension that completes a name.
    String Filter = u"*.*";
    // Of the dialog's message boxes, in the browser's own strings.
    EFI_STRING_ID MessageTitle = 0;
    DialogLook Look = DialogLook::Advanced;

    // May drop entries from every listing.
    std::function<void(const File& directory, std::vector<FileInfo>& entries)> FilterEntries;
    // The lines that describe the highlighted entry, be it a file or a directory.
    std::function<std::vector<String>(const File& directory, const FileInfo& entry)> Describe;
    // Writes or reads the chosen file. After an error the dialog stays open, and the disk is as it was.
    FileWriter Transfer;
    // Transfer has succeeded, and yet the file could not be saved.
    std::function<void()> SaveFailed;
};

class FileBrowser : public Object {
public:
    static constexpr UINTN MAX_NAME_LENGTH = 64;

    // The graphic screen must be up.
    static Result<std::unique_ptr<FileBrowser>> Create(FileBrowserSettings settings);
    explicit FileBrowser(FileBrowserSettings settings);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP for Esc and the pointer's "back".
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // After "Exit", and once the file has been saved or loaded.
    bool IsDone() const { return Done; }

private:
    // The part that has the keyboard, in the order of Tab.
    enum class Area : UINT8 { Disk, List, Name, Accept, Exit };

    EFI_STATUS Build();
    void PlaceFooterButtons();

    bool OfferToButtons(ActionRecord& action);
    EFI_STATUS HandlePointer(ActionRecord& action);
    EFI_STATUS HandleKey(ActionRecord& action);
    EFI_STATUS OfferToList(ActionRecord& action);
    void FocusArea(Area area);
    Area NextArea() const;

    void SelectDisk();
    void OpenEntry(int index);
    // Of the current directory.
    void FillList();
    void ShowSelection();

    void Accept();
    EFI_STATUS Save(const File& directory, const String& typedName) const;
    EFI_STATUS Load(const File& directory, const String& name) const;
    String Extension() const;
    void Tell(EFI_STRING_ID message) const;

    FileBrowserSettings Settings;
    const FileBrowserLayout& Layout = CurrentFileBrowserLayout();
    LayerPtr Window;
    Button DiskButton;
    Button AcceptButton;
    Button ExitButton;
    IconList FileList{Settings.Look, Layout, Layout.ListAreaOf(Layout.FilePanel())};
    IconList Description{Settings.Look, Layout, Layout.ListAreaOf(Layout.DescriptionPanel())};
    StringControl NameBox;
    Area Focus = Area::Disk;
    bool Done = false;

    // From the root of the chosen volume down to the current one, whose entries follow.
    std::vector<File> Directories;
    std::vector<FileInfo> Entries;
    // The row that the list has reported, until its HandleAction has returned.
    std::optional<int> ChosenRow;
};
