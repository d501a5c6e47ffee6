#include "forms/boot_lists.h"

#include "forms/question_value.h"
#include "protocols/browser_variables.h"

std::optional<UINT16> gCurrentBbsGroup;

namespace {
BootLists gNoBootLists;
BootLists* gBootLists = &gNoBootLists;
} // namespace

BootLists& GetBootLists() {
    return *gBootLists;
}

void SetBootLists(BootLists& lists) {
    gBootLists = &lists;
}

std::optional<LegacyGroup> CurrentLegacyGroup() {
    return gCurrentBbsGroup ? gBootLists->FindLegacyGroup(*gCurrentBbsGroup) : std::nullopt;
}

void PublishLegacyGroupSize() {
    if (const auto group = CurrentLegacyGroup()) {
        Ignore(SetQuestionNumber(VAR_INDEX_BBS_GROUP, 0, sizeof(UINT16), group->Devices.size()));
    }
}
