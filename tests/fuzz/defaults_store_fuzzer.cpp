// The image of the default values.
#include "forms/nvar_store.h"
#include "protocols/setup_variable.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    const NvarStore store{Bytes{data, size}};
    for (const StringView name : {u"Setup", u"S", u""}) {
        for (const EFI_GUID& guid : {SetupVariableGuid, EFI_GUID{}}) {
            const auto value = store.GetVariable(name, guid);
            Require(!value || (value->data() >= data && value->size() <= size - (value->data() - data)));
        }
    }
    return 0;
}
