// Another program that asks the post manager for its boxes: one for each letter that is typed. It reports on the debug
// console, so that the screen shows nothing but the boxes.

#include "core/debug.h"
#include "core/hii_strings.h"
#include "protocols/post_manager.h"
#include "strings/common.h"
#include "tests/system/payloads/payload.h"
#include "uefi/protocol.h"
#include "widgets/key_reader.h"

#include <algorithm>
#include <vector>

namespace {

PostManagerProtocol* gManager;

template <typename... Arguments>
void Tell(std::string_view format, const Arguments&... arguments) {
    DebugPrint(DEBUG_ERROR, format, arguments...);
}

// The processor's cycles from the end of each wait to the start of the next.
std::vector<UINT64> gTurns;
UINT64 gLastWaitEnded;
decltype(gBS->WaitForEvent) gWaitForEvent;

EFI_STATUS EFIAPI TimedWaitForEvent(UINTN count, EFI_EVENT* events, UINTN* index) {
    gTurns.push_back(__builtin_readcyclecounter() - gLastWaitEnded);
    const EFI_STATUS status = gWaitForEvent(count, events, index);
    gLastWaitEnded = __builtin_readcyclecounter();
    if (gTurns.size() == 20) {
        Tell("idled\n");
    }
    return status;
}

// Runs a box and reports how long the turns of its loop took while nothing happened.
template <typename Box>
void Timed(std::string_view name, Box box) {
    gTurns.clear();
    gLastWaitEnded = __builtin_readcyclecounter();
    Ignore(gBS->Stall(100'000));
    const UINT64 cyclesPerMicrosecond = std::max<UINT64>((__builtin_readcyclecounter() - gLastWaitEnded) / 100'000, 1);

    gWaitForEvent = std::exchange(gBS->WaitForEvent, TimedWaitForEvent);
    box();
    gBS->WaitForEvent = gWaitForEvent;
    std::ranges::make_heap(gTurns);
    std::ranges::sort_heap(gTurns);
    Tell("%a median turn: %ld us\n", name, gTurns[gTurns.size() / 2] / cyclesPerMicrosecond);
}

void Question() {
    Timed("question", [] {
        UINT8 button = 9;
        const EFI_STATUS status = gManager->ShowMessageBox(u"Question", u"Go on?", MSGBOX_TYPE_YES_NO, &button);
        Tell("question: %r %d\n", status, button);
    });
}

void HotKeyBox() {
    Timed("hot key", [] {
        const MessageBoxHotKey hotKey{SCAN_F4};
        MessageBoxHotKey key{};
        UINT8 button = 9;
        const EFI_STATUS status =
            gManager->ShowMessageBoxEx(u"Hot key", u"Press F4.", u"Or use the buttons.", 0, MSGBOX_TYPE_OK_CANCEL,
                                       nullptr, 0, &hotKey, 1, &button, &key);
        Tell("hot key: %r %d %x\n", status, button, key.ScanCode);
    });
}

// The package list in which the string of Cancel is what the setup driver's is.
EFI_HII_HANDLE DriverStrings() {
    EFI_HII_HANDLE handles[64];
    UINTN size = sizeof(handles);
    Ignore(LocateHiiProtocols());
    Ignore(gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_STRINGS, nullptr, &size, handles));
    return *std::ranges::find(handles, u"No boot device detected.",
                              [](EFI_HII_HANDLE handle) { return HiiText(handle, STR_NO_BOOT_DEVICE); });
}

void Menu(bool empty) {
    const EFI_HII_HANDLE strings = DriverStrings();
    PopupMenuItem items[17]{};
    for (int index = 0; PopupMenuItem & item : items) {
        item.CaptionId = AddStringAllLanguages(strings, Format(u"Device %d.", index));
        item.Kind = empty || index == 1 ? POPUP_ITEM_NOT_LISTED : 0;
        ++index;
    }
    const EFI_STRING_ID title = AddStringAllLanguages(strings, u"Select a device");
    Timed("menu", [&] {
        UINT16 selection = 0;
        const EFI_STATUS status = gManager->ShowPopupMenu(strings, title, 0, items, std::size(items), &selection);
        Tell("menu: %r %d\n", status, selection);
    });
}

void Progress() {
    void* box = nullptr;
    MessageBoxHotKey key{};
    EFI_STATUS status = gManager->ShowProgressBox(PROGRESS_BOX_OPEN, u"Progress", u"Starting", nullptr, 0, &box, &key);
    while (!IsError(status) && key.ScanCode != SCAN_ESC) {
        const MessageBoxHotKey before = key;
        status = gManager->ShowProgressBox(PROGRESS_BOX_UPDATE, nullptr, u"Copying", nullptr, 40, &box, &key);
        if (key.ScanCode != before.ScanCode || key.UnicodeChar != before.UnicodeChar) {
            Tell("progress key: %x %c\n", key.ScanCode, key.UnicodeChar);
        }
    }
    Tell("progress: %r %r\n", status,
         gManager->ShowProgressBox(PROGRESS_BOX_CLOSE, nullptr, nullptr, nullptr, 0, &box, nullptr));
}

void Notice(UINTN seconds) {
    EFI_EVENT timer = nullptr;
    const EFI_STATUS status = gManager->ShowInfoBox(u"Notice", u"Nothing to answer.", seconds, &timer);
    Ignore(gBS->Stall(seconds * 1'500'000));
    Tell("notice: %r\n", status);
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    gManager = FindProtocol<PostManagerProtocol>();
    Ignore(gST->ConOut->EnableCursor(gST->ConOut, false));
    Report(u"Type a letter for a box.");
    for (;;) {
        switch (const CHAR16 letter = ReadKeyWithTimeout().value_or(KeyRecord{}).UnicodeChar) {
        case u'q':
            Question();
            break;
        case u'h':
            HotKeyBox();
            break;
        case u'm':
        case u'e':
            Menu(letter == u'e');
            break;
        case u'p':
            Progress();
            break;
        case u'n':
        case u't':
            Notice(letter == u't' ? 1 : 0);
            break;
        default:
            break;
        }
    }
}
