// Publishes the forms of probe_form.py, and reports what a browser does to them as debug lines that start "probe:".
#include "platform/forms/formset_driver.h"
#include "probe_form.h"
#include "protocols/browser_variables.h"
#include "protocols/debug_print.h"
#include "protocols/setup_signals.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/form_browser.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

constexpr EFI_GUID NAME_VALUE_GUID = "4C80E6F1-B5A3-4927-9D1E-72C3F08A5B64"_guid;

// Each is kept as the digits that were routed, in a variable of its name.
struct NamedValue {
    StringView Name;
    StringView Initial;
};
constexpr NamedValue gNamedValues[] = {{u"Count", u"002A"}, {u"Title", u"00500072006F00620065"}};

template <typename... Arguments>
void Log(StringView format, const Arguments&... arguments) {
    if (auto* sink = FindProtocol<DebugPrintProtocol>()) {
        sink->Print(sink, DEBUG_INFO, ToUtf8(u"probe: " + Format(format, arguments...) + u"\n").c_str());
    }
}

// What follows the device path, starting with its '&'.
StringView AfterHeader(StringView configuration) {
    const UINTN path = std::min(configuration.find(u"&PATH="), configuration.size());
    return configuration.substr(std::min(configuration.find(u'&', path + 1), configuration.size()));
}

String StoredDigits(const NamedValue& value) {
    const auto stored = ReadAsciiVariable(value.Name, NAME_VALUE_GUID);
    return stored ? Widen(*stored) : String{value.Initial};
}

Result<Buffer<CHAR16>> ExtractNamedValues(StringView request) {
    const StringView names = AfterHeader(request);
    String answer{request.substr(0, request.size() - names.size())};
    for (const NamedValue& value : gNamedValues) {
        if (names.empty() || names.contains(value.Name)) {
            answer += Format(u"&%s=%s", value.Name, StoredDigits(value));
        }
    }
    return MakePoolString(answer);
}

EFI_STATUS RouteNamedValues(StringView configuration) {
    const std::string pairs = Narrow(AfterHeader(configuration));
    for (const std::string_view pair : Split(pairs, '&')) {
        const UINTN equals = pair.find('=');
        if (equals == std::string_view::npos) {
            return EFI_INVALID_PARAMETER;
        }
        const std::string digits{pair.substr(equals + 1)};
        const Bytes terminated = ElementBytes(std::span{digits.c_str(), digits.size() + 1});
        TRY(WriteVariable(Widen(pair.substr(0, equals)), NAME_VALUE_GUID, VARIABLE_NV_BS, terminated));
    }
    return EFI_SUCCESS;
}

class ProbeForm final : public FormSetDriver {
public:
    ProbeForm() : FormSetDriver{FORM_VARIABLES} {}

private:
    // A name/value varstore has no name, and the browser puts that of the value in its place.
    static bool IsAboutNamedValues(StringView configuration) {
        const auto names = [&](const NamedValue& value) { return IsAbout(configuration, NAME_VALUE_GUID, value.Name); };
        return names({}) || std::ranges::any_of(gNamedValues, names);
    }

    Result<Buffer<CHAR16>> Extract(StringView request) override {
        return IsAboutNamedValues(request) ? ExtractNamedValues(request) : FormSetDriver::Extract(request);
    }

    EFI_STATUS Route(StringView configuration) override {
        Log(u"RouteConfig %s", AfterHeader(configuration));
        return IsAboutNamedValues(configuration) ? RouteNamedValues(configuration)
                                                 : FormSetDriver::Route(configuration);
    }

    Result<EFI_BROWSER_ACTION_REQUEST> Callback(const Request& request) override {
        Log(u"Callback action %x question %x", request.Action, request.Question);
        if (request.Action == EFI_BROWSER_ACTION_FORM_OPEN && !PageCountTold) {
            PageCountTold = true;
            Log(u"DynamicPageCount %ld", ReadVariable<UINT64>(u"DynamicPageCount", DynamicPageCountGuid).value_or(0));
        }
        if (request.Action == EFI_BROWSER_ACTION_CHANGING) {
            if (request.Question == QUESTION_EVEN_ONLY && *static_cast<const UINT8*>(request.Value) % 2 != 0) {
                return EFI_INVALID_PARAMETER;
            }
            return EFI_BROWSER_ACTION_REQUEST_NONE;
        }
        if (request.Action != EFI_BROWSER_ACTION_CHANGED) {
            return EFI_UNSUPPORTED;
        }
        if (request.Question >= QUESTION_REQUEST_1 && request.Question <= QUESTION_REQUEST_7) {
            return EFI_BROWSER_ACTION_REQUEST_RESET + (request.Question - QUESTION_REQUEST_1);
        }
        const EFI_STATUS status = Act(request.Question);
        Log(u"question %x: %r", request.Question, status);
        return EFI_BROWSER_ACTION_REQUEST_NONE;
    }

    EFI_STATUS Act(EFI_QUESTION_ID question) {
        switch (question) {
        case QUESTION_UPDATE:
            Updated = !Updated;
            return UpdateForms(Updated ? Bytes{UPDATED_FORMS} : Bytes{ORIGINAL_FORMS});
        case QUESTION_SET_WORD:
            return SetUnsaved(u"ProbeWord", 0, BytesOf(UINT16{0xBEEF}));
        case QUESTION_SEND_FORM: {
            auto* browser = TRY(LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>());
            EFI_HII_HANDLE handle = HiiHandle();
            return browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr);
        }
        default:
            return EFI_SUCCESS;
        }
    }

    bool Updated = false;
    bool PageCountTold = false;
};

void EFIAPI OnEnteringSetup(EFI_EVENT /*event*/, void* /*context*/) {
    Log(u"entering setup");
}

// The browser signals that setup is being entered by installing a protocol of this GUID, which it removes at once.
EFI_STATUS WatchSetupEntries() {
    EFI_EVENT event = nullptr;
    TRY(gBS->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnEnteringSetup, nullptr, &event));
    static void* registration = nullptr;
    return gBS->RegisterProtocolNotify(&EnteringSetupEventGuid, event, &registration);
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    static ProbeForm probe;
    TRY(probe.SeedVariables());
    TRY(WatchSetupEntries());
    return probe.Publish(FORM_PACKAGE_LIST);
}
