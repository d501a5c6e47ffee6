// The Internal Forms Representation: the opcodes of an HII forms package, their flags and where their fields lie.
// Opcodes are unaligned and come from other drivers, so they are described by offsets and never cast to structures.
#pragma once

#include "uefi/types.h"

enum class IfrOp : UINT8 {
    None = 0x00,
    Form = 0x01,
    Subtitle = 0x02,
    Text = 0x03,
    Image = 0x04,
    OneOf = 0x05,
    Checkbox = 0x06,
    Numeric = 0x07,
    Password = 0x08,
    OneOfOption = 0x09,
    SuppressIf = 0x0A,
    Locked = 0x0B,
    Action = 0x0C,
    ResetButton = 0x0D,
    FormSet = 0x0E,
    Ref = 0x0F,
    NoSubmitIf = 0x10,
    InconsistentIf = 0x11,
    EqIdVal = 0x12,
    EqIdId = 0x13,
    EqIdValList = 0x14,
    And = 0x15,
    Or = 0x16,
    Not = 0x17,
    Rule = 0x18,
    GrayOutIf = 0x19,
    Date = 0x1A,
    Time = 0x1B,
    String = 0x1C,
    Refresh = 0x1D,
    DisableIf = 0x1E,
    Animation = 0x1F,
    ToLower = 0x20,
    ToUpper = 0x21,
    Map = 0x22,
    OrderedList = 0x23,
    VarStore = 0x24,
    VarStoreNameValue = 0x25,
    VarStoreEfi = 0x26,
    VarStoreDevice = 0x27,
    Version = 0x28,
    End = 0x29,
    Match = 0x2A,
    Get = 0x2B,
    Set = 0x2C,
    Read = 0x2D,
    Write = 0x2E,
    Equal = 0x2F,
    NotEqual = 0x30,
    GreaterThan = 0x31,
    GreaterEqual = 0x32,
    LessThan = 0x33,
    LessEqual = 0x34,
    BitwiseAnd = 0x35,
    BitwiseOr = 0x36,
    BitwiseNot = 0x37,
    ShiftLeft = 0x38,
    ShiftRight = 0x39,
    Add = 0x3A,
    Subtract = 0x3B,
    Multiply = 0x3C,
    Divide = 0x3D,
    Modulo = 0x3E,
    RuleRef = 0x3F,
    QuestionRef1 = 0x40,
    QuestionRef2 = 0x41,
    Uint8 = 0x42,
    Uint16 = 0x43,
    Uint32 = 0x44,
    Uint64 = 0x45,
    True = 0x46,
    False = 0x47,
    ToUint = 0x48,
    ToString = 0x49,
    ToBoolean = 0x4A,
    Mid = 0x4B,
    Find = 0x4C,
    Token = 0x4D,
    StringRef1 = 0x4E,
    StringRef2 = 0x4F,
    Conditional = 0x50,
    QuestionRef3 = 0x51,
    Zero = 0x52,
    One = 0x53,
    Ones = 0x54,
    Undefined = 0x55,
    Length = 0x56,
    Dup = 0x57,
    This = 0x58,
    Span = 0x59,
    Value = 0x5A,
    Default = 0x5B,
    DefaultStore = 0x5C,
    FormMap = 0x5D,
    Catenate = 0x5E,
    Guid = 0x5F,
    Security = 0x60,
    ModalTag = 0x61,
    RefreshId = 0x62,
    WarningIf = 0x63,
    Match2 = 0x64,
};

// The type of an option's, a default's or a callback's value.
enum class IfrType : UINT8 {
    Uint8 = 0,
    Uint16 = 1,
    Uint32 = 2,
    Uint64 = 3,
    Boolean = 4,
    Time = 5,
    Date = 6,
    String = 7,
    Other = 8,
    Undefined = 9,
    Action = 10,
    Buffer = 11,
    Ref = 12,
};

// A field of type T at a byte offset from the start of its opcode.
template <typename T>
struct IfrField {
    UINT8 Offset;
};

// Every opcode begins with its code and a byte that holds its length and says whether it opens a scope.
constexpr UINT8 IFR_HEADER_SIZE = 2;
constexpr UINT8 IFR_OPCODE_BYTE = 0;
constexpr UINT8 IFR_LENGTH_BYTE = 1;
constexpr UINT8 IFR_LENGTH_MASK = 0x7F;
constexpr UINT8 IFR_SCOPE_BIT = 0x80;

// Statements and questions
constexpr IfrField<UINT16> IFR_PROMPT{2};
constexpr IfrField<UINT16> IFR_HELP{4};
constexpr IfrField<UINT16> IFR_QUESTION_ID{6};
constexpr IfrField<UINT16> IFR_VARSTORE_ID{8};
constexpr IfrField<UINT16> IFR_VARSTORE_INFO{10}; // a byte offset, or the string id of a name
constexpr IfrField<UINT8> IFR_QUESTION_FLAGS{12};
constexpr IfrField<UINT8> IFR_KIND_FLAGS{13}; // the flags of a ONE_OF, NUMERIC, CHECKBOX, DATE or TIME
constexpr UINT8 IFR_QUESTION_HEADER_SIZE = 13;

constexpr UINT8 IFR_QUESTION_READ_ONLY = 0x01;
constexpr UINT8 IFR_QUESTION_CALLBACK = 0x04;
constexpr UINT8 IFR_QUESTION_RESET_REQUIRED = 0x10;

constexpr UINT8 IFR_NUMERIC_SIZE_MASK = 0x03;
constexpr UINT8 IFR_NUMERIC_LIMITS = 14; // minimum, maximum and step, each as wide as the question
constexpr UINT8 IFR_CHECKBOX_DEFAULT = 0x01;
constexpr UINT8 IFR_CHECKBOX_DEFAULT_MFG = 0x02;
constexpr UINT8 IFR_CLOCK_STORAGE_MASK = 0x30;
constexpr UINT8 IFR_CLOCK_STORAGE_RTC = 0x10;

constexpr IfrField<UINT16> IFR_TEXT_TWO{6};
constexpr IfrField<UINT16> IFR_RESET_BUTTON_DEFAULT_ID{6};
constexpr IfrField<UINT16> IFR_PASSWORD_MIN_SIZE{13};
constexpr IfrField<UINT16> IFR_PASSWORD_MAX_SIZE{15};
constexpr IfrField<UINT8> IFR_STRING_MIN_SIZE{13};
constexpr IfrField<UINT8> IFR_STRING_MAX_SIZE{14};
constexpr IfrField<UINT8> IFR_ORDERED_LIST_MAX_CONTAINERS{13};
constexpr IfrField<UINT16> IFR_ACTION_CONFIG{13};

// A REF is as long as the fields that it carries; one without any takes its target from its value.
constexpr IfrField<UINT16> IFR_REF_FORM_ID{13};
constexpr IfrField<UINT16> IFR_REF_QUESTION_ID{15};
constexpr IfrField<EFI_GUID> IFR_REF_FORM_SET{17};
constexpr IfrField<UINT16> IFR_REF_DEVICE_PATH{33};
constexpr UINT8 IFR_REF_VALUE_SIZE = 22;

// Options and defaults
constexpr IfrField<UINT16> IFR_OPTION_TEXT{2};
constexpr IfrField<UINT8> IFR_OPTION_FLAGS{4};
constexpr IfrField<IfrType> IFR_OPTION_TYPE{5};
constexpr UINT8 IFR_OPTION_VALUE = 6;
constexpr UINT8 IFR_OPTION_DEFAULT = 0x10;
constexpr UINT8 IFR_OPTION_DEFAULT_MFG = 0x20;

constexpr IfrField<UINT16> IFR_DEFAULT_ID{2};
constexpr IfrField<IfrType> IFR_DEFAULT_TYPE{4};
constexpr UINT8 IFR_DEFAULT_VALUE = 5;
constexpr UINT16 IFR_DEFAULT_ID_STANDARD = 0;
constexpr UINT16 IFR_DEFAULT_ID_MANUFACTURING = 1;

// Formsets and forms
constexpr IfrField<EFI_GUID> IFR_FORM_SET_GUID{2};
constexpr IfrField<UINT16> IFR_FORM_SET_TITLE{18};
constexpr IfrField<UINT16> IFR_FORM_SET_HELP{20};
constexpr IfrField<EFI_GUID> IFR_FORM_SET_CLASS_GUID{23};
constexpr IfrField<UINT16> IFR_FORM_ID{2};
constexpr IfrField<UINT16> IFR_FORM_TITLE{4};
constexpr UINT8 IFR_FORM_MAP_METHODS = 4; // each a title and a GUID
constexpr UINT8 IFR_FORM_MAP_METHOD_SIZE = 18;

// Storage
constexpr IfrField<EFI_GUID> IFR_BUFFER_STORE_GUID{2};
constexpr IfrField<UINT16> IFR_BUFFER_STORE_ID{18};
constexpr IfrField<UINT16> IFR_BUFFER_STORE_SIZE{20};
constexpr UINT8 IFR_BUFFER_STORE_NAME = 22;
constexpr IfrField<UINT16> IFR_STORE_ID{2}; // of a name/value or an EFI varstore
constexpr IfrField<EFI_GUID> IFR_STORE_GUID{4};
constexpr IfrField<UINT32> IFR_EFI_STORE_ATTRIBUTES{20};
constexpr IfrField<UINT16> IFR_EFI_STORE_SIZE{24};
constexpr UINT8 IFR_EFI_STORE_NAME = 26;
constexpr IfrField<UINT16> IFR_STORE_DEVICE_PATH{2};

// Checks, rules, refreshing and extensions
constexpr IfrField<UINT16> IFR_CHECK_ERROR{2};
constexpr IfrField<UINT8> IFR_RULE_ID{2};
constexpr IfrField<UINT8> IFR_REFRESH_INTERVAL{2};
constexpr IfrField<EFI_GUID> IFR_REFRESH_GROUP{2};
constexpr IfrField<EFI_GUID> IFR_EXTENSION_GUID{2};
constexpr IfrField<UINT8> IFR_EXTENSION_CODE{18};
constexpr IfrField<UINT16> IFR_EXTENSION_VALUE{19};
constexpr UINT8 IFR_EXTENSION_CLASS = 3;
constexpr UINT8 IFR_EXTENSION_SUBCLASS = 4;

// Expressions
constexpr UINT8 IFR_CONSTANT_VALUE = 2;
constexpr IfrField<UINT16> IFR_OPERAND_ID{2}; // the question or string that an expression opcode names
constexpr IfrField<UINT8> IFR_OPERAND_FORMAT{2};
constexpr IfrField<UINT16> IFR_EQ_VALUE{4};
constexpr IfrField<UINT16> IFR_EQ_SECOND_ID{4};
constexpr IfrField<UINT16> IFR_EQ_LIST_COUNT{4};
constexpr UINT8 IFR_EQ_LIST_VALUES = 6;
constexpr IfrField<UINT16> IFR_QUESTION_REF3_DEVICE_PATH{2};
constexpr IfrField<EFI_GUID> IFR_QUESTION_REF3_FORM_SET{4};
constexpr IfrField<UINT16> IFR_ACCESS_STORE_ID{2}; // of a GET or SET
constexpr IfrField<UINT16> IFR_ACCESS_STORE_INFO{4};
constexpr IfrField<IfrType> IFR_ACCESS_TYPE{6};

constexpr auto EFI_HII_PLATFORM_SETUP_FORMSET_GUID = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
constexpr auto EFI_HII_DRIVER_HEALTH_FORMSET_GUID = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
constexpr auto EFI_HII_USER_CREDENTIAL_FORMSET_GUID = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
constexpr auto EFI_HII_STANDARD_FORM_GUID = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;
