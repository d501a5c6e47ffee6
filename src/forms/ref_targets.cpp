#include "forms/ref_targets.h"

#include "core/hii_strings.h"
#include "forms/form_database.h"
#include "forms/hii_forms.h"
#include "uefi/byte_reader.h"

namespace {

// The value of a REF question that carries no target in its opcode.
struct RefValue {
    UINT16 QuestionId;
    UINT16 FormId;
    UINT8 FormSetGuid[sizeof(EFI_GUID)];
    EFI_STRING_ID DevicePath;
};
static_assert(sizeof(RefValue) == IFR_REF_VALUE_SIZE);

// The form with this id, or the first form for id 0, of the driver whose device path the string spells.
const PageRecord* FindPageByDevicePath(const ControlRecord& ref, EFI_STRING_ID pathId, UINT16 formId) {
    const String path = HiiText(ref.HiiHandle, pathId);
    const auto found = std::ranges::find_if(Forms().Pages, [&](const PageRecord& page) {
        return page.PageNumber != 0 && page.HiiHandle != nullptr && (formId == 0 || page.FormId == formId) &&
               DriverPathIs(page.HiiHandle, path);
    });
    return found != Forms().Pages.end() ? &*found : nullptr;
}

void ResolveByValue(ControlRecord& ref) {
    ref.RefTargetPage = ref.PageNumber;
    const auto value = ByteReader{ref.StandardDefault}.Read<RefValue>();
    if (!value) {
        return;
    }
    const PageRecord* page = value->DevicePath != 0
                                 ? FindPageByDevicePath(ref, value->DevicePath, value->FormId)
                                 : Forms().FindPageByFormId(std::bit_cast<EFI_GUID>(value->FormSetGuid), value->FormId);
    if (page != nullptr && std::ranges::contains(page->Controls, value->QuestionId, &ControlRecord::QuestionId)) {
        ref.RefTargetPage = page->PageNumber;
        ref.RefQuestionId = value->QuestionId;
    }
}

// Two drivers may publish the same formset, as those of two network cards do: a REF stays with its own.
const PageRecord* FindFormInOwnFormSet(const PageRecord& own, UINT16 formId) {
    const auto found = std::ranges::find_if(Forms().Pages, [&](const PageRecord& page) {
        return page.HiiHandle == own.HiiHandle && page.PageIdIndex == own.PageIdIndex && page.FormId == formId;
    });
    return found != Forms().Pages.end() ? &*found : nullptr;
}

void ResolveByFormSet(ControlRecord& ref) {
    const UINT16 formId = ref.Opcode.Get(IFR_REF_FORM_ID);
    const EFI_GUID formSet = ref.Opcode.Get(IFR_REF_FORM_SET);
    const PageRecord& own = Forms().Pages[ref.PageNumber];
    const bool leadsOut = formSet != EFI_GUID{} && formSet != Forms().FormSetGuid(own);
    if (const PageRecord* target = leadsOut ? Forms().FindPageByFormId(formSet, formId) : nullptr) {
        ref.RefTargetPage = target->PageNumber;
        Forms().Pages[target->PageNumber].ParentPage = ref.PageNumber;
    } else if (leadsOut && Forms().SendForm) {
        ref.RefTargetPage = NO_PAGE;
    } else if (const PageRecord* sibling = FindFormInOwnFormSet(own, formId)) {
        ref.RefTargetPage = sibling->PageNumber;
    }
}

} // namespace

void ResolveRefTarget(ControlRecord& control) {
    const IfrOpcode ref = control.Opcode;
    if (ref.Op() != IfrOp::Ref) {
        return;
    }
    if (!ref.Has(IFR_REF_FORM_ID)) {
        ResolveByValue(control);
        return;
    }
    if (ref.Has(IFR_REF_QUESTION_ID)) {
        control.RefQuestionId = ref.Get(IFR_REF_QUESTION_ID);
    }
    if (const EFI_STRING_ID pathId = ref.Get(IFR_REF_DEVICE_PATH); pathId != 0) {
        const PageRecord* target = FindPageByDevicePath(control, pathId, ref.Get(IFR_REF_FORM_ID));
        control.RefTargetPage = target != nullptr ? target->PageNumber : control.PageNumber;
    } else if (ref.Has(IFR_REF_FORM_SET)) {
        ResolveByFormSet(control);
    }
}
