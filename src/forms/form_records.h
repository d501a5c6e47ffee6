// The records of the form database. Pages and variables are named everywhere by their index, which stays valid for as
// long as the database lives.
#pragma once

#include "forms/form_package.h"
#include "protocols/browser_variables.h"

#include <vector>

// Of a control that holds no value. It is past the end of every variable list.
constexpr UINT32 NO_VARIABLE = 0xFFFFFFFF;

constexpr UINT32 VARIABLE_FLAG_READ_ONLY = 0x0002;
constexpr UINT32 VARIABLE_FLAG_CACHE_ONLY = 0x0004;
constexpr UINT32 VARIABLE_FLAG_EFI_VARSTORE = 0x1000;
constexpr UINT32 VARIABLE_FLAG_NAME_VALUE = 0x2000;
// Holds, in the cache alone, the value of one question that has no varstore: its driver learns it through callbacks.
constexpr UINT32 VARIABLE_FLAG_UNSTORED = 0x80000000;

constexpr UINTN MAX_VARIABLE_NAME_LENGTH = 39;
// Non-volatile, with boot-service and runtime access: for a variable whose declaration gives none.
constexpr UINT32 DEFAULT_VARIABLE_ATTRIBUTES = 7;

// One storage variable. Each question of a name/value varstore has a record of its own.
struct VariableRecord {
    EFI_GUID VendorGuid{};
    String Name; // at most MAX_VARIABLE_NAME_LENGTH characters
    UINT32 Attributes = DEFAULT_VARIABLE_ATTRIBUTES;
    UINT32 VarStoreId = 0;
    UINT32 Flags = 0;
    UINT16 NameStringId = 0;
    EFI_HII_HANDLE HiiHandle = nullptr; // null until a formset declares it
    UINT16 Size = 0;
    bool Orphaned = false;       // its formset was removed, so no driver is left to route its value to
    String RoutedName;           // empty unless its driver has turned out to know it by another name
    std::vector<UINT8> Question; // of an unstored variable, the opcode of the question whose value it holds
};

// False for NO_VARIABLE.
bool IsUnstoredVariable(UINT32 index);
// Whether a variable is reached with GetVariable and SetVariable, and not through configuration routing.
bool IsDirectVariable(UINT32 index, const VariableRecord& record);

// Names a formset.
struct PageIdRecord {
    EFI_GUID FormSetGuid{};
    UINT16 Class = 0;
    UINT16 SubClass = 0;

    bool operator==(const PageIdRecord&) const = default;
};

enum ControlKind : UINT16 {
    CONTROL_NONE = 0,
    CONTROL_REF = 1,
    CONTROL_LABEL = 2,
    CONTROL_TEXT = 3,
    CONTROL_DATE = 4,
    CONTROL_TIME = 5,
    CONTROL_ONE_OF = 6,
    CONTROL_SUBTITLE = 8,
    CONTROL_INCONSISTENT = 9,
    CONTROL_CHECKBOX = 10,
    CONTROL_NUMERIC = 11,
    CONTROL_PASSWORD = 13,
    CONTROL_TAB_STRIP = 14,
    CONTROL_ORDERED_LIST = 15,
    CONTROL_STRING = 19,
    CONTROL_NO_SUBMIT = 22,
    CONTROL_ACTION = 27,
    CONTROL_RESET_BUTTON = 28,
    CONTROL_RULE = 29,
    CONTROL_REF_STATIC = 30,
    CONTROL_CHECKBOX_EXT = 31,
};

constexpr UINT32 CONTROL_FLAG_USABLE = 0x00000001;
constexpr UINT32 CONTROL_ACCESS_MASK = 0x00000006;
constexpr UINT32 CONTROL_FLAG_RESET_REQUIRED = 0x00000008;
constexpr UINT32 CONTROL_FLAG_READ_ONLY = 0x00000010;
constexpr UINT32 CONTROL_FLAG_INTERACTIVE = 0x00000020;
constexpr UINT32 CONTROL_FLAG_EXPRESSION_DEFAULT = 0x00000040;
constexpr UINT32 CONTROL_REFRESH_TICKS = 0x0000FF00;
constexpr UINT32 CONTROL_FLAG_REFRESH_ID = 0x00010000;
constexpr UINT32 CONTROL_FLAG_READ_WRITE = 0x00020000;

enum class AccessRule : UINT8 { None, Visible, GrayedOutForUser, HiddenForUser };

constexpr UINT16 NO_PAGE = 0xFFFF;

struct ExtraDefault {
    UINT16 DefaultId = 0;
    std::vector<UINT8> Value;
};

// One question, statement or consistency check. A copy keeps its opcodes alive whatever happens to the formset, so
// take a copy before calling a driver.
struct ControlRecord {
    EFI_HII_HANDLE HiiHandle = nullptr;
    UINT32 VariableIndex = NO_VARIABLE;
    UINT16 QuestionId = 0; // of a rule: the rule's id; of a check: the id of the question that owns it
    UINT16 DevicePathStringId = 0;
    UINT16 RefQuestionId = 0;
    ControlKind ControlType = CONTROL_NONE;
    UINT16 PageNumber = 0;
    UINT16 RefTargetPage = NO_PAGE;
    UINT32 Flags = CONTROL_FLAG_USABLE;
    EFI_STRING_ID PromptId = 0;
    EFI_STRING_ID HelpId = 0;

    SharedFormPackage Package;
    IfrOpcode Opcode;    // none for a check
    IfrOpcode Condition; // the outermost condition around the opcode, if any

    // Both are DefaultWidth() bytes long.
    std::vector<UINT8> ManufacturingDefault;
    std::vector<UINT8> StandardDefault;
    std::vector<ExtraDefault> ExtraDefaults;

    bool Has(UINT32 flag) const { return (Flags & flag) != 0; }
    bool IsCheck() const { return ControlType == CONTROL_INCONSISTENT || ControlType == CONTROL_NO_SUBMIT; }
    UINTN DefaultWidth() const { return StandardDefault.size(); }
    AccessRule Access() const { return static_cast<AccessRule>((Flags & CONTROL_ACCESS_MASK) >> 1); }
    UINT8 RefreshTicks() const { return static_cast<UINT8>((Flags & CONTROL_REFRESH_TICKS) >> 8); }
    void SetRefreshTicks(UINT8 ticks) { Flags = (Flags & ~CONTROL_REFRESH_TICKS) | (UINT32{ticks} << 8); }
};

constexpr UINT32 PAGE_FLAG_NOT_START = 0x01;
constexpr UINT32 PAGE_FLAG_ESC_ONLY = 0x04;
constexpr UINT32 PAGE_FLAG_MODAL = 0x10;
constexpr UINT32 PAGE_FLAG_OTHER_FORMSET = 0x20;
constexpr UINT32 PAGE_FLAG_FORM_MAP = 0x40;

// One form.
struct PageRecord {
    EFI_HII_HANDLE HiiHandle = nullptr;    // null for a removed page, and for a static one without its formset
    EFI_HII_HANDLE FormerHandle = nullptr; // of a removed page: whose form gets this place back if it returns
    UINT16 PageIdIndex = 0;
    UINT16 FormId = 0;
    EFI_STRING_ID TitleId = 0;
    UINT16 PageNumber = 0;
    UINT16 ParentPage = 0;
    UINT32 Flags = 0;
    std::vector<ControlRecord> Controls;

    bool Has(UINT32 flag) const { return (Flags & flag) != 0; }
    // Has a row in the list of the other drivers' formsets.
    bool IsListedFormSet() const { return HiiHandle != nullptr && Has(PAGE_FLAG_OTHER_FORMSET); }
};

constexpr UINT32 SPECIAL_FLAG_KIND = 0x1;
constexpr UINT32 SPECIAL_FLAG_BOOT_FV_FILE = 0x2;
constexpr UINT32 SPECIAL_FLAG_BOOT_NAMES = 0x4;
constexpr UINT32 SPECIAL_FLAG_CALLBACK_FIRST = 0x8;

enum class SpecialKind : UINT32 {
    BootOption = 1,
    ExitCommand = 2,
    FormSetListItem = 3,
    Language = 5,
    BbsGroup = 7,
    ReloadPasswords = 8,
    KeepPrompt = 9,
    DynamicFormSet = 14,
    PlainItem = 15,
    DriverHealthDriver = 16,
    DriverHealthController = 17,
    DriverOrder = 18,
};

// Makes special the questions whose condition tests a variable with this GUID. Drivers are handed its address.
struct SpecialQuestionRecord {
    EFI_GUID VariableGuid;
    CHAR16 Names[40]; // file paths separated by '|'; terminated when the setup data is loaded
    UINT32 Flags;
    SpecialKind Kind;
};
static_assert(sizeof(SpecialQuestionRecord) == 104 && offsetof(SpecialQuestionRecord, Flags) == 96);
