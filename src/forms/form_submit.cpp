#include "forms/form_submit.h"

#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/order_edit.h"
#include "forms/question_helpers.h"
#include "forms/save_values.h"
#include "forms/variable_cache.h"
#include "forms/variable_storage.h"

namespace {

struct Slice {
    UINTN Offset;
    UINTN Width;
};

// For each variable index, the slices that questions take of it.
using SliceTable = std::vector<std::vector<Slice>>;

SliceTable CollectSlices(UINT32 firstPage) {
    SliceTable slices(Forms().VariableCount());
    std::vector<UINT32> pages{firstPage};
    for (UINTN visited = 0; visited < pages.size(); ++visited) {
        for (UINT32 index = 0; const ControlRecord* control = GetPageControl(pages[visited], index); ++index) {
            if (control->ControlType == CONTROL_REF || control->ControlType == CONTROL_REF_STATIC) {
                // A link to a form that does not exist has the root page for its target, which leads to all the others.
                if (control->RefTargetPage != 0 && !std::ranges::contains(pages, control->RefTargetPage)) {
                    pages.push_back(control->RefTargetPage);
                }
            } else if (const UINTN width = GetStorageWidth(*control);
                       width != 0 && control->VariableIndex < slices.size()) {
                slices[control->VariableIndex].push_back({GetQuestionOffset(*control), width});
            }
        }
    }
    return slices;
}

// The cache does not hold these as a question's bytes at its offset, so they move only as a whole.
bool MovesWhole(UINT32 index) {
    return index == VAR_INDEX_LANGUAGE || IsOrderVariable(index);
}

// As much of the slice as a value has.
template <typename T>
std::span<T> PartOf(std::span<T> value, Slice slice) {
    const auto rest = value.subspan(std::min(slice.Offset, value.size()));
    return rest.first(std::min(slice.Width, rest.size()));
}

EFI_STATUS SubmitVariable(UINT32 index, std::span<const Slice> slices) {
    if (MovesWhole(index)) {
        return SaveCurrentValue(index);
    }
    auto stored = GetVariableByIndex(index);
    if (!stored) {
        // With nothing to merge the page's questions into, the cached value is all there is.
        return stored.Status() == EFI_OUT_OF_RESOURCES ? EFI_OUT_OF_RESOURCES : SaveCurrentValue(index);
    }
    for (const Slice slice : slices) {
        if (const MutableBytes part = PartOf(stored->Span(), slice); !part.empty()) {
            TRY(gCurrentValues.Read(index, slice.Offset, part));
        }
    }
    // The cache entry is not refreshed: it may hold other pages' unsaved changes, which a save is still to route.
    TRY(WriteStoredValue(index, *stored));
    gCurrentValues.MarkStored(index, *stored);
    return EFI_SUCCESS;
}

void DiscardVariable(UINT32 index, std::span<const Slice> slices) {
    auto stored = GetVariableByIndex(index);
    if (!stored) {
        return;
    }
    if (MovesWhole(index)) {
        gCurrentValues.Replace(index, std::move(*stored));
        MarkDisabledPositions(index);
        return;
    }
    for (const Slice slice : slices) {
        Ignore(gCurrentValues.WriteStored(index, slice.Offset, PartOf(stored->Span(), slice)));
    }
}

} // namespace

EFI_STATUS SubmitFormPages(UINT32 pageIndex) {
    if (GetPageRecord(pageIndex) == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const SliceTable slices = CollectSlices(pageIndex);
    EFI_STATUS status = EFI_SUCCESS;
    for (UINT32 index = 0; index < slices.size(); ++index) {
        if (!slices[index].empty()) {
            status = FirstError(status, SubmitVariable(index, slices[index]));
        }
    }
    return status;
}

void DiscardFormPages(UINT32 pageIndex) {
    const SliceTable slices = CollectSlices(pageIndex);
    for (UINT32 index = 0; index < slices.size(); ++index) {
        if (!slices[index].empty()) {
            DiscardVariable(index, slices[index]);
        }
    }
}
