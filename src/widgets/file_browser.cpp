#include "widgets/file_browser.h"

#include "art/file_browser.h"
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"
#include "storage/directory_listing.h"
#include "strings/file_browser.h"
#include "uefi/text.h"
#include "widgets/button_row.h"
#include "widgets/disk_popup.h"
#include "widgets/file_browser_look.h"
#include "widgets/message_box.h"

namespace {

const Artwork& IconOf(const FileInfo& entry) {
    if (!entry.IsDirectory()) {
        return ART_FILE_ICON;
    }
    return entry.Name == PARENT_DIRECTORY ? ART_PARENT_FOLDER_ICON : ART_FOLDER_ICON;
}

} // namespace

Result<std::unique_ptr<FileBrowser>> FileBrowser::Create(FileBrowserSettings settings) {
    auto browser = TRY(TryMake<FileBrowser>(std::move(settings)));
    TRY(browser->Build());
    return browser;
}

FileBrowser::FileBrowser(FileBrowserSettings settings) : Settings{std::move(settings)} {
    DiskButton.SetCallback([this](ActionRecord&) { SelectDisk(); });
    AcceptButton.SetCallback([this](ActionRecord&) { Accept(); });
    ExitButton.SetCallback([this](ActionRecord&) { Done = true; });
    FileList.SetCallback([this](std::optional<int> row) { ChosenRow = row; });
}

EFI_STATUS FileBrowser::Build() {
    Window = TRY(PaintFileBrowserWindow(Layout));
    TRY(DressDiskButton(DiskButton, Layout));
    DiskButton.SetText(OwnText(STR_FILE_SELECT_DISK));
    PlaceFooterButtons();
    TRY(NameBox.InitializeField(MAX_NAME_LENGTH));
    NameBox.UseImage = false;
    NameBox.SetArea(NameBoxArea(Layout));
    FillList();
    FocusArea(Area::Disk);
    return EFI_SUCCESS;
}

void FileBrowser::PlaceFooterButtons() {
    const int fallbackHeight = CurrentLayout().MessageBox.ButtonRowHeight;
    DressDialogButton(AcceptButton, Settings.SaveMode ? STR_FILE_SAVE : STR_FILE_LOAD, fallbackHeight);
    DressDialogButton(ExitButton, STR_FILE_EXIT, fallbackHeight);

    const Size size = ExitButton.Bounds().Extent();
    const Point exit{Layout.Footer().Right() - size.Width, Layout.Footer().Centered(size).Y};
    ExitButton.SetPosition(exit);
    AcceptButton.SetPosition({exit.X - size.Width * 3 / 2, exit.Y});
}

EFI_STATUS FileBrowser::Draw() {
    Window->Visible = true;
    RaiseLayer(*Window);
    for (Object* part :
         std::initializer_list<Object*>{&AcceptButton, &ExitButton, &DiskButton, &FileList, &Description, &NameBox}) {
        TRY(part->Draw());
    }
    return EFI_SUCCESS;
}

EFI_STATUS FileBrowser::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        return NameBox.HandleAction(action);
    }
    if (action.Code() == ACTION_ABORT) {
        return CLOSE_LOOP;
    }
    if (OfferToButtons(action)) {
        return EFI_SUCCESS;
    }
    return action.IsPointer() ? HandlePointer(action) : HandleKey(action);
}

// A button that is lit, whether by Tab or by the pointer, takes Enter.
bool FileBrowser::OfferToButtons(ActionRecord& action) {
    const bool presses = action.Code() == ACTION_CLICK || action.Code() == ACTION_SELECT;
    if (Handled(DiskButton.HandleAction(action))) {
        NameBox.SetFocus(false);
    } else if (Handled(AcceptButton.HandleAction(action))) {
        // If the dialog is still open after that, the name is what needs another look.
        NameBox.SetFocus(presses);
        Focus = Area::Name;
    } else if (Handled(ExitButton.HandleAction(action))) {
        NameBox.SetFocus(false);
        Focus = Area::Exit;
    } else {
        return false;
    }
    return true;
}

EFI_STATUS FileBrowser::HandlePointer(ActionRecord& action) {
    if (action.IsPointerIn(FileList.Bounds())) {
        if (Handled(OfferToList(action))) {
            return EFI_SUCCESS;
        }
        Focus = Area::List;
    } else if (action.IsPointerIn(NameBox.Bounds())) {
        if (action.Code() == ACTION_CLICK) {
            FocusArea(Area::Name);
            NameBox.ShowCaret();
            return NameBox.HandleAction(action);
        }
        Focus = Area::Name;
    }
    return NOT_HANDLED;
}

EFI_STATUS FileBrowser::HandleKey(ActionRecord& action) {
    const ActionCode code = action.Code();
    if (NameBox.HasFocus) {
        Focus = Area::Name;
        if (code == ACTION_SELECT) {
            Accept();
            return EFI_SUCCESS;
        }
        if (code != ACTION_NEXT_ITEM) {
            return NameBox.HandleAction(action);
        }
    }
    if (code == ACTION_NEXT_ITEM || (code == ACTION_RIGHT && Focus == Area::Name)) {
        FocusArea(NextArea());
        return EFI_SUCCESS;
    }
    return Focus == Area::List ? OfferToList(action) : NOT_HANDLED;
}

EFI_STATUS FileBrowser::OfferToList(ActionRecord& action) {
    if (Entries.empty()) {
        return NOT_HANDLED;
    }
    const int before = FileList.SelectedIndex();
    TRY(FileList.HandleAction(action));
    // Describing a file reads it, which is too slow for every step of the pointer along its row.
    if (FileList.SelectedIndex() != before || ChosenRow || action.IsKey()) {
        ShowSelection();
    }
    if (const std::optional<int> row = std::exchange(ChosenRow, std::nullopt)) {
        OpenEntry(*row);
    }
    return EFI_SUCCESS;
}

void FileBrowser::FocusArea(Area area) {
    Focus = area;
    DiskButton.SetState(BUTTON_HOVER, area == Area::Disk);
    FileList.SetFocus(area == Area::List);
    NameBox.SetFocus(area == Area::Name);
    AcceptButton.SetState(BUTTON_HOVER, area == Area::Accept);
    ExitButton.SetState(BUTTON_HOVER, area == Area::Exit);
}

FileBrowser::Area FileBrowser::NextArea() const {
    if (Focus == Area::Exit) {
        return Area::Disk;
    }
    return Focus == Area::Disk && Entries.empty() ? Area::Name : static_cast<Area>(std::to_underlying(Focus) + 1);
}

void FileBrowser::SelectDisk() {
    const std::vector<VolumeEntry> volumes = ListFileSystems(Settings.SaveMode);
    if (volumes.empty()) {
        Tell(STR_FILE_NO_DISKS);
        return;
    }
    const Result<int> chosen = RunDiskPopup(Settings.Look, Layout, volumes);
    if (!chosen) {
        return;
    }
    Result<File> root = File::OpenVolume(volumes[*chosen].Handle);
    if (!root) {
        Tell(STR_FILE_DISK_UNREADABLE);
        return;
    }
    // Only now, or the button would name one disk while the dialog saves to another.
    DiskButton.SetText(
        CutWithEllipsis(volumes[*chosen].Name, Layout.Font, DiskButton.Bounds().Width - 2 * Layout.DiskTextX));
    Directories.clear();
    Directories.push_back(std::move(*root));
    FillList();
    FocusArea(Entries.empty() ? Area::Disk : Area::List);
}

void FileBrowser::OpenEntry(int index) {
    const FileInfo& entry = Entries[index];
    if (!entry.IsDirectory()) {
        Accept();
        return;
    }
    if (entry.Name != PARENT_DIRECTORY) {
        if (Result<File> directory = Directories.back().Open(entry.Name)) {
            Directories.push_back(std::move(*directory));
        }
    } else if (Directories.size() > 1) {
        Directories.pop_back();
    }
    FillList();
}

void FileBrowser::FillList() {
    Entries.clear();
    if (!Directories.empty()) {
        std::vector<String> asideNames;
        Entries =
            ReadDirectoryEntries(Directories.back(), Settings.Filter, &asideNames).value_or(std::vector<FileInfo>{});
        if (FinishInterruptedSaves(Directories.back(), asideNames)) {
            Entries = ReadDirectoryEntries(Directories.back(), Settings.Filter).value_or(std::vector<FileInfo>{});
        }
        if (Settings.FilterEntries) {
            Settings.FilterEntries(Directories.back(), Entries);
        }
    }
    std::vector<IconList::Item> items;
    items.reserve(Entries.size());
    for (const FileInfo& entry : Entries) {
        items.push_back({entry.Name, &IconOf(entry)});
    }
    if (items.empty()) {
        items.push_back({OwnText(STR_FILE_LIST_EMPTY)});
    }
    FileList.SetItems(std::move(items));
    ShowSelection();
}

void FileBrowser::ShowSelection() {
    if (Entries.empty()) {
        NameBox.SetText({});
        Description.SetItems({});
        return;
    }
    const FileInfo& entry = Entries[FileList.SelectedIndex()];
    if (!entry.IsDirectory()) {
        NameBox.SetText(entry.Name.size() <= MAX_NAME_LENGTH ? entry.Name : String{});
    }
    if (Settings.Describe) {
        std::vector<IconList::Item> lines;
        for (String& line : Settings.Describe(Directories.back(), entry)) {
            lines.push_back({std::move(line)});
        }
        Description.SetItems(std::move(lines));
    }
}

void FileBrowser::Accept() {
    const String name{Trim(NameBox.Text())};
    if (Directories.empty()) {
        Tell(STR_FILE_SELECT_DISK_FIRST);
    } else if (name.empty()) {
        Tell(STR_FILE_ENTER_NAME);
    } else {
        Done = !IsError(Settings.SaveMode ? Save(Directories.back(), name) : Load(Directories.back(), name));
    }
}

EFI_STATUS FileBrowser::Save(const File& directory, const String& typedName) const {
    const String name = WildcardMatch(Settings.Filter, typedName) ? typedName : typedName + Extension();
    TRY(FinishInterruptedSave(directory, name));
    const bool exists = TRY(IsExistingFile(directory, name));
    if (exists && ShowMessageByIds(Settings.Look, Settings.MessageTitle, STR_FILE_OVERWRITE,
                                   MSGBOX_TYPE_YES_NO_DEFAULT_NO) != MESSAGE_FIRST_BUTTON) {
        return EFI_ABORTED;
    }
    bool written = false;
    const EFI_STATUS status = (exists ? ReplaceFile : SaveNewFile)(directory, name, [&](File& file) {
        TRY(Settings.Transfer(file));
        written = true;
        return EFI_SUCCESS;
    });
    if (written && IsError(status) && Settings.SaveFailed) {
        Settings.SaveFailed();
    }
    return status;
}

EFI_STATUS FileBrowser::Load(const File& directory, const String& name) const {
    // A save that never finished gives the old file back first, where the disk allows it.
    Ignore(FinishInterruptedSave(directory, name));
    Ignore(FinishInterruptedSave(directory, name + Extension()));
    // A folder of the same name must not hide the file.
    Result<File> file = directory.Open(name);
    if (!file || TRY(file->Info()).IsDirectory()) {
        file = directory.Open(name + Extension());
    }
    return file ? Settings.Transfer(*file) : file.error();
}

String FileBrowser::Extension() const {
    const UINTN dot = Settings.Filter.find(u'.');
    return dot != String::npos ? Settings.Filter.substr(dot) : String{};
}

void FileBrowser::Tell(EFI_STRING_ID message) const {
    ShowMessageByIds(Settings.Look, Settings.MessageTitle, message, MSGBOX_TYPE_OK);
}
