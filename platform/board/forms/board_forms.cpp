#include "platform/board/forms/board_forms.h"

#include "board_forms/data.h"
#include "platform/board/forms/readings.h"
#include "protocols/browser_variables.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/driver_health.h"
#include "uefi/variable.h"

#include <iterator>

namespace {

class SetupFormSet final : public FormSetDriver {
public:
    SetupFormSet() : FormSetDriver{BOARD_VARIABLES} {}

    void Attach(EFI_QUESTION_ID question, QuestionHandler handler) { Attachments.push_back({question, handler}); }

private:
    struct Attachment {
        EFI_QUESTION_ID Question;
        QuestionHandler Handler;
    };

    Result<Buffer<>> Read(const FormVariable& variable) override {
        if (variable.Name == u"DriverHealthCount") {
            const auto count = static_cast<UINT16>(HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>().size());
            return Buffer<>::CopyOf(BytesOf(count));
        }
        if (variable.Name == u"SystemAccess") {
            // Only the firmware's own copy tells the level; without it, whoever is in setup is a user.
            constexpr UINT8 USER_LEVEL = 1;
            const UINT8 level =
                ReadFirmwareVariable<UINT8>(variable.Name, variable.Guid, {VARIABLE_BS}).value_or(USER_LEVEL);
            return Buffer<>::CopyOf(BytesOf(level));
        }
        return FormSetDriver::Read(variable);
    }

    Result<EFI_BROWSER_ACTION_REQUEST> Callback(const Request& request) override {
        // Every interactive question hears that the forms open; one is enough.
        if (request.Action == EFI_BROWSER_ACTION_FORM_OPEN && request.Question == QUESTION_FAN_TUNING) {
            ShowReadings();
        }
        if (request.Action != EFI_BROWSER_ACTION_CHANGING && request.Action != EFI_BROWSER_ACTION_CHANGED) {
            return EFI_UNSUPPORTED;
        }
        const auto attachment = std::ranges::find(Attachments, request.Question, &Attachment::Question);
        if (request.Action == EFI_BROWSER_ACTION_CHANGED && attachment != Attachments.end()) {
            TRY(attachment->Handler(request.Question, request.Value));
        }
        return EFI_BROWSER_ACTION_REQUEST_NONE;
    }

    std::vector<Attachment> Attachments;
};

SetupFormSet& TheSetupFormSet() {
    static SetupFormSet formSet;
    return formSet;
}

// The stores are volatile, so that they cost no flash and always belong to the running firmware.
EFI_STATUS PublishDefaultStore(StringView name, Bytes image) {
    return VariableExists(name, DefaultsVariableGuid) ? EFI_SUCCESS
                                                      : WriteVariable(name, DefaultsVariableGuid, VARIABLE_BS, image);
}

EFI_STATUS PublishNotices() {
    static FormSetDriver notices[std::size(NOTICE_PACKAGE_LISTS)];
    for (UINTN index = 0; index < std::size(notices); ++index) {
        TRY(notices[index].Publish(NOTICE_PACKAGE_LISTS[index]));
    }
    return EFI_SUCCESS;
}

constinit FavoriteKeyTableProtocol gFavorites{BOARD_FAVORITES, std::size(BOARD_FAVORITES)};

} // namespace

EFI_STATUS InstallBoardForms() {
    TRY(BoardForms().Publish(BOARD_PACKAGE_LIST));
    TRY(PublishNotices());
    TRY(InstallOnNewHandle(gFavorites));
    // Last, because setup must still open when the variable store is full.
    TRY(PublishDefaultStore(u"StdDefaults", STANDARD_DEFAULTS_STORE));
    TRY(PublishDefaultStore(u"MfgDefaults", MANUFACTURING_DEFAULTS_STORE));
    return BoardForms().SeedVariables();
}

void AttachToQuestion(EFI_QUESTION_ID question, QuestionHandler handler) {
    TheSetupFormSet().Attach(question, handler);
}

FormSetDriver& BoardForms() {
    return TheSetupFormSet();
}
