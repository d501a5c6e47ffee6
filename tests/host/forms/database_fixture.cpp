#include "tests/host/forms/database_fixture.h"

#include "core/hii_strings.h"
#include "forms/form_builder.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "forms/variable_cache.h"
#include "protocols/post_manager.h"
#include "tests/host/support/driver_test.h"
#include "uefi/device_path.h"
#include "uefi/format.h"
#include "uefi/text.h"

DatabaseFixture::DatabaseFixture() {
    static constexpr auto RECORD = [](const CHAR16* title, const CHAR16* text) {
        Boxes.push_back(Format(u"%s: %s", title, text));
        return EFI_SUCCESS;
    };
    static PostManagerProtocol postManager{
        .ShowMessageBox = [](auto title, auto text, UINT8, UINT8*) EFIAPI { return RECORD(title, text); },
        .ShowInfoBox = [](auto title, auto text, UINTN, EFI_EVENT*) EFIAPI { return RECORD(title, text); },
    };
    static EFI_DEVICE_PATH_TO_TEXT_PROTOCOL toText{
        .ConvertDevicePathToText = [](const EFI_DEVICE_PATH_PROTOCOL* path, BOOLEAN, BOOLEAN) EFIAPI {
            return MakePoolString(DriverPathText(DevicePath::FromRaw(path)->Find<PciNode>()->Device))->Release();
        }};
    Machine.Handles.Install(postManager);
    Machine.Handles.Install(toText);
    gHiiHandle = Machine.Hii.Add(host::ReadGeneratedFile("driver_strings.hii"));
}

EFI_HII_HANDLE DatabaseFixture::Publish(const ifr::Code& formSet, const std::vector<String>& texts) {
    return PublishForms(formSet, texts, Machine.Handles.InstallPath(host::Path::Pci(Drivers++)));
}

void DatabaseFixture::Update(EFI_HII_HANDLE handle, const ifr::Code& formSet) {
    Machine.Hii.Update(handle, host::MakePackageList({ifr::Package(formSet)}));
}

void DatabaseFixture::Remove(EFI_HII_HANDLE handle) {
    ASSERT_EQ(Machine.Hii.RemovePackageList(handle), EFI_SUCCESS);
}

String DatabaseFixture::DriverPathText(UINT8 nth) {
    return Format(u"Pci(%d)", nth);
}

void DatabaseFixture::Build() {
    SetSetupData(Data);
    ASSERT_EQ(BuildFormDatabase(), EFI_SUCCESS);
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
}

const ControlRecord& DatabaseFixture::QuestionRecord(UINT16 id) {
    const ControlRecord* question = Forms().FindQuestion(1, id);
    if (question == nullptr) {
        throw std::out_of_range{"no question " + std::to_string(id)};
    }
    return *question;
}

void DatabaseFixture::Set(UINT16 id, UINT64 value) {
    const ControlRecord& question = QuestionRecord(id);
    ASSERT_EQ(SetQuestionNumber(question.VariableIndex, GetQuestionOffset(question), GetQuestionWidth(question.Opcode),
                                value),
              EFI_SUCCESS);
}

ifr::Code DatabaseFixture::CachedValue(UINT16 id) {
    const Bytes value = gCurrentValues.Value(QuestionRecord(id).VariableIndex);
    return {value.begin(), value.end()};
}

UINT64 DatabaseFixture::DynamicPageCount() const {
    return Machine.Variables.Value<UINT64>(u"DynamicPageCount", DynamicPageCountGuid).value();
}
