#include "widgets/screen_capture.h"

#include "core/hii_strings.h"
#include "graphics/graphics_output.h"
#include "graphics/screen_images.h"
#include "protocols/post_manager.h"
#include "strings/post.h"
#include "uefi/device_path.h"
#include "uefi/file.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/usb.h"

namespace {

constexpr UINTN LONGEST_REPORT = 99;

struct CaptureDevice {
    EFI_HANDLE FileSystem = nullptr;
    String Name;
};
// Used again for as long as it is there.
constinit CaptureDevice gCaptureDevice;

String JoinWithBlank(const String& first, const String& second) {
    return first.empty() || second.empty() ? first + second : first + u' ' + second;
}

Result<String> UsbDeviceName(const DevicePath& path) {
    auto* usb = TRY(HandleProtocol<EFI_USB_IO_PROTOCOL>(TRY(LocateDevicePath(EFI_USB_IO_PROTOCOL::Guid, path)).Handle));
    EFI_USB_DEVICE_DESCRIPTOR device{};
    TRY(usb->UsbGetDeviceDescriptor(usb, &device));
    return JoinWithBlank(UsbString(*usb, device.StrManufacturer), UsbString(*usb, device.StrProduct));
}

Result<CaptureDevice> FindUsbFileSystem() {
    for (EFI_HANDLE handle : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
        if (const auto path = DevicePath::OfHandle(handle); path && path->Find<UsbNode>()) {
            return CaptureDevice{handle, UsbDeviceName(*path).value_or(String{})};
        }
    }
    return EFI_NOT_FOUND;
}

Result<File> OpenCaptureVolume() {
    if (!HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(gCaptureDevice.FileSystem)) {
        gCaptureDevice = TRY(FindUsbFileSystem());
    }
    return File::OpenVolume(gCaptureDevice.FileSystem);
}

EFI_TIME Now() {
    EFI_TIME now{};
    Ignore(gRT->GetTime(&now, nullptr));
    return now;
}

// Years count from 2000: in the next century a name grows by a digit and does not take up one of this century.
String LongFileName(const EFI_TIME& now) {
    return Format(u"%02d%02d%02d%02d%02d%02d.BMP", now.Year - 2000, now.Month, now.Day, now.Hour, now.Minute,
                  now.Second);
}

// The 8.3 form that every file system takes, whatever the year.
String ShortFileName(const EFI_TIME& now) {
    return Format(u"%02d%02d%02d%02d.BMP", now.Day, now.Hour, now.Minute, now.Second);
}

EFI_STATUS CaptureScreenToFile(File& file) {
    TRY(file.Write(TRY(CaptureToBmp(Rect::Of(TRY(GetGraphicsResolution()))))));
    return file.Flush();
}

// Gives what the user is to be told.
String CaptureScreen() {
    const auto volume = OpenCaptureVolume();
    if (!volume) {
        return OwnText(STR_CAPTURE_NO_DEVICE);
    }
    const EFI_TIME now = Now();
    String name = LongFileName(now);
    auto file = volume->Create(name);
    if (!file) {
        name = ShortFileName(now);
        file = volume->Create(name);
    }
    if (!file) {
        return Format(u"%s : %s", OwnText(STR_CAPTURE_NO_FILE), name);
    }
    if (IsError(CaptureScreenToFile(*file))) {
        Ignore(std::move(*file).Delete());
        return OwnText(STR_CAPTURE_FAILED);
    }
    return Format(u"%s [%s]:[\\%s]\n", OwnText(STR_CAPTURE_SAVED), gCaptureDevice.Name, name);
}

} // namespace

void ScreenCapture() {
    const String report = CaptureScreen().substr(0, LONGEST_REPORT);
    if (const auto* postManager = FindProtocol<PostManagerProtocol>()) {
        Ignore(postManager->ShowMessageBox(u"Screen Capture Status", report.c_str(), MSGBOX_TYPE_OK, nullptr));
    }
}
