// The system table and the three tables of services, with the types that their members take.
#pragma once

#include "uefi/status.h"

struct EFI_DEVICE_PATH_PROTOCOL;
struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL;
struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

struct EFI_TABLE_HEADER {
    UINT64 Signature;
    UINT32 Revision;
    UINT32 HeaderSize;
    UINT32 CRC32;
    UINT32 Reserved;
};

// Memory

constexpr UINTN EFI_PAGE_SIZE = 4096;

enum EFI_ALLOCATE_TYPE : UINT32 { AllocateAnyPages, AllocateMaxAddress, AllocateAddress };

enum EFI_MEMORY_TYPE : UINT32 {
    EfiReservedMemoryType,
    EfiLoaderCode,
    EfiLoaderData,
    EfiBootServicesCode,
    EfiBootServicesData,
    EfiRuntimeServicesCode,
    EfiRuntimeServicesData,
    EfiConventionalMemory,
    EfiUnusableMemory,
    EfiACPIReclaimMemory,
    EfiACPIMemoryNVS,
    EfiMemoryMappedIO,
};

struct EFI_MEMORY_DESCRIPTOR {
    EFI_MEMORY_TYPE Type;
    EFI_PHYSICAL_ADDRESS PhysicalStart;
    UINT64 VirtualStart;
    UINT64 NumberOfPages;
    UINT64 Attribute;
};
static_assert(sizeof(EFI_MEMORY_DESCRIPTOR) == 40);

// Events

constexpr EFI_TPL TPL_APPLICATION = 4;
constexpr EFI_TPL TPL_CALLBACK = 8;
constexpr EFI_TPL TPL_NOTIFY = 16;
constexpr EFI_TPL TPL_HIGH_LEVEL = 31;

constexpr UINT32 EVT_TIMER = 0x80000000;
constexpr UINT32 EVT_NOTIFY_WAIT = 0x00000100;
constexpr UINT32 EVT_NOTIFY_SIGNAL = 0x00000200;
constexpr UINT32 EVT_SIGNAL_EXIT_BOOT_SERVICES = 0x00000201;

using EFI_EVENT_NOTIFY = void(EFIAPI*)(EFI_EVENT event, void* context);

enum EFI_TIMER_DELAY : UINT32 { TimerCancel, TimerPeriodic, TimerRelative };

// Protocols

enum EFI_INTERFACE_TYPE : UINT32 { EFI_NATIVE_INTERFACE };
enum EFI_LOCATE_SEARCH_TYPE : UINT32 { AllHandles, ByRegisterNotify, ByProtocol };

constexpr UINT32 EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL = 0x01;
constexpr UINT32 EFI_OPEN_PROTOCOL_GET_PROTOCOL = 0x02;
constexpr UINT32 EFI_OPEN_PROTOCOL_TEST_PROTOCOL = 0x04;
constexpr UINT32 EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER = 0x08;
constexpr UINT32 EFI_OPEN_PROTOCOL_BY_DRIVER = 0x10;
constexpr UINT32 EFI_OPEN_PROTOCOL_EXCLUSIVE = 0x20;

struct EFI_OPEN_PROTOCOL_INFORMATION_ENTRY {
    EFI_HANDLE AgentHandle;
    EFI_HANDLE ControllerHandle;
    UINT32 Attributes;
    UINT32 OpenCount;
};

struct EFI_BOOT_SERVICES {
    EFI_TABLE_HEADER Hdr;

    EFI_TPL(EFIAPI* RaiseTPL)(EFI_TPL newTpl);
    void(EFIAPI* RestoreTPL)(EFI_TPL oldTpl);

    EFI_STATUS(EFIAPI* AllocatePages)(EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE, UINTN pages, EFI_PHYSICAL_ADDRESS* memory);
    EFI_STATUS(EFIAPI* FreePages)(EFI_PHYSICAL_ADDRESS memory, UINTN pages);
    EFI_STATUS(EFIAPI* GetMemoryMap)(UINTN* size, EFI_MEMORY_DESCRIPTOR* map, UINTN* key, UINTN* descriptorSize,
                                     UINT32* descriptorVersion);
    EFI_STATUS(EFIAPI* AllocatePool)(EFI_MEMORY_TYPE, UINTN size, void** buffer);
    EFI_STATUS(EFIAPI* FreePool)(void* buffer);

    EFI_STATUS(EFIAPI* CreateEvent)(UINT32 type, EFI_TPL, EFI_EVENT_NOTIFY, void* context, EFI_EVENT* event);
    EFI_STATUS(EFIAPI* SetTimer)(EFI_EVENT, EFI_TIMER_DELAY, UINT64 triggerTime);
    EFI_STATUS(EFIAPI* WaitForEvent)(UINTN count, EFI_EVENT* events, UINTN* index);
    EFI_STATUS(EFIAPI* SignalEvent)(EFI_EVENT);
    EFI_STATUS(EFIAPI* CloseEvent)(EFI_EVENT);
    EFI_STATUS(EFIAPI* CheckEvent)(EFI_EVENT);

    EFI_STATUS(EFIAPI* InstallProtocolInterface)(EFI_HANDLE*, const EFI_GUID*, EFI_INTERFACE_TYPE, void* interface);
    EFI_STATUS(EFIAPI* ReinstallProtocolInterface)(EFI_HANDLE, const EFI_GUID*, void* oldInterface, void* newInterface);
    EFI_STATUS(EFIAPI* UninstallProtocolInterface)(EFI_HANDLE, const EFI_GUID*, void* interface);
    EFI_STATUS(EFIAPI* HandleProtocol)(EFI_HANDLE, const EFI_GUID*, void** interface);
    void* Reserved;
    EFI_STATUS(EFIAPI* RegisterProtocolNotify)(const EFI_GUID*, EFI_EVENT, void** registration);
    EFI_STATUS(EFIAPI* LocateHandle)(EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* searchKey, UINTN* size,
                                     EFI_HANDLE* handles);
    EFI_STATUS(EFIAPI* LocateDevicePath)(const EFI_GUID*, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device);
    EFI_STATUS(EFIAPI* InstallConfigurationTable)(const EFI_GUID*, void* table);

    EFI_STATUS(EFIAPI* LoadImage)(BOOLEAN bootPolicy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                                  const void* source, UINTN sourceSize, EFI_HANDLE* image);
    EFI_STATUS(EFIAPI* StartImage)(EFI_HANDLE image, UINTN* exitDataSize, CHAR16** exitData);
    EFI_STATUS(EFIAPI* Exit)(EFI_HANDLE image, EFI_STATUS, UINTN exitDataSize, CHAR16* exitData);
    EFI_STATUS(EFIAPI* UnloadImage)(EFI_HANDLE image);
    EFI_STATUS(EFIAPI* ExitBootServices)(EFI_HANDLE image, UINTN mapKey);

    EFI_STATUS(EFIAPI* GetNextMonotonicCount)(UINT64* count);
    EFI_STATUS(EFIAPI* Stall)(UINTN microseconds);
    EFI_STATUS(EFIAPI* SetWatchdogTimer)(UINTN seconds, UINT64 code, UINTN dataSize, const CHAR16* data);

    EFI_STATUS(EFIAPI* ConnectController)(EFI_HANDLE controller, EFI_HANDLE* drivers,
                                          const EFI_DEVICE_PATH_PROTOCOL* remainingPath, BOOLEAN recursive);
    EFI_STATUS(EFIAPI* DisconnectController)(EFI_HANDLE controller, EFI_HANDLE driver, EFI_HANDLE child);

    EFI_STATUS(EFIAPI* OpenProtocol)(EFI_HANDLE, const EFI_GUID*, void** interface, EFI_HANDLE agent,
                                     EFI_HANDLE controller, UINT32 attributes);
    EFI_STATUS(EFIAPI* CloseProtocol)(EFI_HANDLE, const EFI_GUID*, EFI_HANDLE agent, EFI_HANDLE controller);
    EFI_STATUS(EFIAPI* OpenProtocolInformation)(EFI_HANDLE, const EFI_GUID*,
                                                EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, UINTN* count);

    EFI_STATUS(EFIAPI* ProtocolsPerHandle)(EFI_HANDLE, EFI_GUID*** protocols, UINTN* count);
    EFI_STATUS(EFIAPI* LocateHandleBuffer)(EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* searchKey, UINTN* count,
                                           EFI_HANDLE** handles);
    EFI_STATUS(EFIAPI* LocateProtocol)(const EFI_GUID*, void* registration, void** interface);
    EFI_STATUS(EFIAPI* InstallMultipleProtocolInterfaces)(EFI_HANDLE*, ...);
    EFI_STATUS(EFIAPI* UninstallMultipleProtocolInterfaces)(EFI_HANDLE, ...);

    EFI_STATUS(EFIAPI* CalculateCrc32)(const void* data, UINTN size, UINT32* crc);
    void(EFIAPI* CopyMem)(void* destination, const void* source, UINTN size);
    void(EFIAPI* SetMem)(void* buffer, UINTN size, UINT8 value);
    EFI_STATUS(EFIAPI* CreateEventEx)(UINT32 type, EFI_TPL, EFI_EVENT_NOTIFY, void* context, const EFI_GUID* group,
                                      EFI_EVENT* event);
};
static_assert(sizeof(EFI_BOOT_SERVICES) == 376 && offsetof(EFI_BOOT_SERVICES, LocateProtocol) == 320);

// Time

struct EFI_TIME {
    UINT16 Year;
    UINT8 Month;
    UINT8 Day;
    UINT8 Hour;
    UINT8 Minute;
    UINT8 Second;
    UINT8 Pad1;
    UINT32 Nanosecond;
    INT16 TimeZone;
    UINT8 Daylight;
    UINT8 Pad2;

    friend constexpr bool operator==(const EFI_TIME&, const EFI_TIME&) = default;
};
static_assert(sizeof(EFI_TIME) == 16);

struct EFI_TIME_CAPABILITIES {
    UINT32 Resolution;
    UINT32 Accuracy;
    BOOLEAN SetsToZero;
};

// Variables

constexpr UINT32 EFI_VARIABLE_NON_VOLATILE = 0x01;
constexpr UINT32 EFI_VARIABLE_BOOTSERVICE_ACCESS = 0x02;
constexpr UINT32 EFI_VARIABLE_RUNTIME_ACCESS = 0x04;
constexpr UINT32 EFI_VARIABLE_HARDWARE_ERROR_RECORD = 0x08;
// Writes that only the holder of a key can make: whoever creates such a variable first owns its name.
constexpr UINT32 EFI_VARIABLE_AUTHENTICATED_WRITE_ACCESS = 0x10;
constexpr UINT32 EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS = 0x20;
constexpr UINT32 EFI_VARIABLE_APPEND_WRITE = 0x40;
constexpr UINT32 EFI_VARIABLE_ENHANCED_AUTHENTICATED_ACCESS = 0x80;

enum EFI_RESET_TYPE : UINT32 { EfiResetCold, EfiResetWarm, EfiResetShutdown };

struct EFI_RUNTIME_SERVICES {
    EFI_TABLE_HEADER Hdr;

    EFI_STATUS(EFIAPI* GetTime)(EFI_TIME*, EFI_TIME_CAPABILITIES*);
    EFI_STATUS(EFIAPI* SetTime)(const EFI_TIME*);
    EFI_STATUS(EFIAPI* GetWakeupTime)(BOOLEAN* enabled, BOOLEAN* pending, EFI_TIME*);
    EFI_STATUS(EFIAPI* SetWakeupTime)(BOOLEAN enable, const EFI_TIME*);

    void* SetVirtualAddressMap;
    void* ConvertPointer;

    EFI_STATUS(EFIAPI* GetVariable)(const CHAR16* name, const EFI_GUID*, UINT32* attributes, UINTN* size, void* data);
    EFI_STATUS(EFIAPI* GetNextVariableName)(UINTN* nameSize, CHAR16* name, EFI_GUID*);
    EFI_STATUS(EFIAPI* SetVariable)(const CHAR16* name, const EFI_GUID*, UINT32 attributes, UINTN size,
                                    const void* data);

    EFI_STATUS(EFIAPI* GetNextHighMonotonicCount)(UINT32* count);
    void(EFIAPI* ResetSystem)(EFI_RESET_TYPE, EFI_STATUS, UINTN dataSize, const void* data);

    void* UpdateCapsule;
    void* QueryCapsuleCapabilities;
    EFI_STATUS(EFIAPI* QueryVariableInfo)(UINT32 attributes, UINT64* maximumStorage, UINT64* remainingStorage,
                                          UINT64* maximumSize);
};
static_assert(sizeof(EFI_RUNTIME_SERVICES) == 136);

struct EFI_DXE_SERVICES {
    static constexpr EFI_GUID Guid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

    EFI_TABLE_HEADER Hdr;
    void* MemoryAndIoSpaceServices[13];
    EFI_STATUS(EFIAPI* Dispatch)();
    void* Schedule;
    void* Trust;
    EFI_STATUS(EFIAPI* ProcessFirmwareVolume)(const void* header, UINTN size, EFI_HANDLE* volume);
};
static_assert(offsetof(EFI_DXE_SERVICES, Dispatch) == 128);

constexpr EFI_GUID EFI_HOB_LIST_GUID = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

struct EFI_CONFIGURATION_TABLE {
    EFI_GUID VendorGuid;
    void* VendorTable;
};

struct EFI_SYSTEM_TABLE {
    EFI_TABLE_HEADER Hdr;
    const CHAR16* FirmwareVendor;
    UINT32 FirmwareRevision;
    EFI_HANDLE ConsoleInHandle;
    EFI_SIMPLE_TEXT_INPUT_PROTOCOL* ConIn;
    EFI_HANDLE ConsoleOutHandle;
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* ConOut;
    EFI_HANDLE StandardErrorHandle;
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* StdErr;
    EFI_RUNTIME_SERVICES* RuntimeServices;
    EFI_BOOT_SERVICES* BootServices;
    UINTN NumberOfTableEntries;
    EFI_CONFIGURATION_TABLE* ConfigurationTable;
};
static_assert(sizeof(EFI_SYSTEM_TABLE) == 120);

extern EFI_HANDLE gImageHandle;
extern EFI_SYSTEM_TABLE* gST;
extern EFI_BOOT_SERVICES* gBS;
extern EFI_RUNTIME_SERVICES* gRT;
// These two are nullptr on a firmware that does not publish them.
extern EFI_DXE_SERVICES* gDS;
extern const void* gHobList;

// Sets the globals above. It is the first thing that an image's entry point does.
void InitializeTables(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable);
// Finds gHobList again. A platform that adds to the list cannot grow it where it lies, and publishes a longer copy in
// its place, so whoever looks for a block added after start-up reads it anew first.
void ReloadHobList();

// The table that the system table lists under `guid`, or nullptr.
void* GetConfigurationTable(const EFI_GUID& guid);

// After a field of the system table has been changed, so that its header's checksum holds again.
void UpdateSystemTableChecksum();
