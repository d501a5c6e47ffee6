// Runs the file browser for "*.BIN" on a graphic screen of its own. The key 'l' loads a file and reports its size; 's'
// saves "new contents"; 'f' starts to save and then fails; 'b' saves more than a small disk holds.

#include "core/debug.h"
#include "core/hii_strings.h"
#include "graphics/compositor.h"
#include "graphics/video_modes.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "widgets/file_browser.h"
#include "widgets/graphic_screen.h"
#include "widgets/key_reader.h"
#include "widgets/modal_loop.h"

namespace {

constexpr UINTN BIG_FILE_SIZE = 1 << 20;

EFI_STATUS Transfer(CHAR16 command, File& file) {
    if (command == u'l') {
        DebugPrint(DEBUG_ERROR, "loaded: %d bytes\n", TRY(file.ReadAll(BIG_FILE_SIZE)).size());
        return EFI_SUCCESS;
    }
    TRY(file.Write(ElementBytes(std::string_view{"new contents"})));
    if (command == u'b') {
        TRY(file.Write(TRY(Buffer<>::Allocate(BIG_FILE_SIZE))));
    }
    return command == u'f' ? EFI_ABORTED : EFI_SUCCESS;
}

EFI_STATUS Browse(CHAR16 command) {
    const auto browser = TRY(FileBrowser::Create({
        .SaveMode = command != u'l',
        .Filter = u"*.BIN",
        .Describe = [](const File&, const FileInfo& entry) { return std::vector{Format(u"Size : %d", entry.Size)}; },
        .Transfer =
            [command](File& file) {
                const EFI_STATUS status = Transfer(command, file);
                DebugPrint(DEBUG_ERROR, "transfer: %r\n", status);
                return status;
            },
    }));
    TRY(RunModalLoop(*browser, {.Done = [&] { return browser->IsDone(); }}));
    return browser->IsDone() ? EFI_SUCCESS : EFI_ABORTED;
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    TRY(LocateHiiProtocols());
    const auto* strings = TRY(HandleProtocol<EFI_HII_PACKAGE_LIST_PROTOCOL>(imageHandle));
    TRY(gHiiDatabase->NewPackageList(gHiiDatabase, &strings->Header, imageHandle, &gHiiHandle));
    LocateGraphicsOutput();
    TRY(StartGraphicScreen());
    StartScreenPointer();
    DebugPrint(DEBUG_ERROR, "browser: ready\n");
    for (;;) {
        CreateBackgroundLayers();
        ComposeAndFlush();
        Result<KeyRecord> key = EFI_NOT_READY;
        while (!key) {
            key = ReadKeyWithTimeout();
        }
        DebugPrint(DEBUG_ERROR, "browser: %r\n", Browse(key->UnicodeChar));
    }
}
