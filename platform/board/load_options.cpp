#include "platform/board/load_options.h"

#include "uefi/format.h"
#include "uefi/variable.h"

String OptionName(UINT16 number) {
    return Format(u"Boot%04X", number);
}

EFI_STATUS WriteLoadOption(UINT16 number, StringView description, const DevicePath& path) {
    constexpr UINT32 ACTIVE = 0x1;
    constexpr CHAR16 TERMINATOR = 0;

    const auto pathSize = static_cast<UINT16>(path.AsBytes().size());
    std::vector<UINT8> value;
    for (const Bytes field :
         {BytesOf(ACTIVE), BytesOf(pathSize), ElementBytes(description), BytesOf(TERMINATOR), path.AsBytes()}) {
        value.append_range(field);
    }
    return WriteVariable(OptionName(number), EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, value);
}

Result<DevicePath> ReadOptionPath(UINT16 number) {
    const auto value = TRY(GetVariableAlloc(OptionName(number), EFI_GLOBAL_VARIABLE));
    ByteReader reader{value};
    TRY(reader.U32());
    const UINT16 pathSize = TRY(reader.U16());
    TRY(reader.Ucs2String());
    return DevicePath::Parse(TRY(reader.Take(pathSize)));
}
