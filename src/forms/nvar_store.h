// Reads variables out of the image of a variable store, which is how the platform hands over its default values.
#pragma once

#include "uefi/result.h"

// A view: the image must outlive it. A damaged image is read as far as its records stay plausible.
class NvarStore {
public:
    explicit NvarStore(Bytes image, UINTN firstRecordOffset = 0) : Image{image}, FirstRecord{firstRecordOffset} {}

    // The newest good value, inside the image. EFI_NOT_FOUND without one.
    Result<Bytes> GetVariable(StringView name, const EFI_GUID& guid) const;

private:
    Bytes Image;
    UINTN FirstRecord;
};
