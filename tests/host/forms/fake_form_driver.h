// The configuration access of a driver with one buffer varstore and any number of named values.
#pragma once

#include "tests/host/firmware/firmware.h"
#include "uefi/text.h"

#include <functional>
#include <map>

// Answers the browser from Block and NamedValues, and keeps what it was sent in Routed and
// Actions. Access is bound to this object, so it has to stay alive and in place while the firmware
// can call it.
class FakeFormDriver {
public:
    struct Call {
        EFI_BROWSER_ACTION Action;
        UINT16 QuestionId;
        UINT8 Type;
        void* Value;
        // A reference to the caller's variable, so a handler can answer through it.
        EFI_BROWSER_ACTION_REQUEST& Request;
    };

    // Makes it the driver of a package list.
    void Serve(EFI_HII_HANDLE handle) {
        auto& machine = host::Firmware::Current();
        EFI_HANDLE driver = nullptr;
        Ignore(machine.Hii.Protocol.GetPackageListHandle(&machine.Hii.Protocol, handle, &driver));
        // Goes onto the handle that owns the package list, where a browser looks for it.
        machine.Handles.Install<EFI_HII_CONFIG_ACCESS_PROTOCOL>(Access, driver);
    }

    // Set its size beforehand: both directions work within Block.size().
    host::ByteVector Block;
    // As hexadecimal text.
    std::map<String, String> NamedValues;
    // An error here ends the call before its hook runs and, for RouteStatus, before the text is
    // recorded.
    EFI_STATUS ExtractStatus = EFI_SUCCESS;
    EFI_STATUS RouteStatus = EFI_SUCCESS;
    std::function<EFI_STATUS(const Call&)> OnCallback = [](const Call&) { return EFI_UNSUPPORTED; };
    // Runs before the new values are stored, so it still sees the old ones.
    std::function<void()> OnRoute = [] {};
    // Runs before the values are read, so what it changes is in the answer.
    std::function<void()> OnExtract = [] {};

    std::vector<String> Routed;
    std::vector<EFI_BROWSER_ACTION> Actions;

private:
    static bool IsForBlock(StringView text) { return text.contains(u"&OFFSET="); }
    static StringView AfterHeader(StringView text) {
        // The + 1 inside skips the '&' of "&PATH=" itself: "...&PATH=00&Key" gives "Key". An
        // element has to follow the path.
        return text.substr(text.find(u'&', text.find(u"&PATH=") + 1) + 1);
    }

    EFI_STATUS ExtractConfig(const CHAR16* request, CHAR16** progress, CHAR16** results) {
        TRY(ExtractStatus);
        OnExtract();
        if (request == nullptr) {
            return EFI_NOT_FOUND;
        }
        // Otherwise the request ends in one name, which is answered with its value added:
        // "...&Key" becomes "...&Key=05". A name not known yet is entered with an empty value.
        if (IsForBlock(request)) {
            return host::Firmware::Current().Routing.BlockToConfig(request, Block.data(), Block.size(), results,
                                                                   progress);
        }
        *results = TRY(MakePoolString(request + (u'=' + NamedValues[String{AfterHeader(request)}]))).Release();
        return EFI_SUCCESS;
    }

    EFI_STATUS RouteConfig(const CHAR16* configuration, CHAR16** progress) {
        TRY(RouteStatus);
        Routed.emplace_back(configuration);
        OnRoute();
        if (IsForBlock(configuration)) {
            // A copy, because the protocol takes the size by pointer and may write to it.
            UINTN size = Block.size();
            return host::Firmware::Current().Routing.ConfigToBlock(configuration, Block.data(), &size, progress);
        }
        // Takes the first pair after the header. Without a further '&' the count is npos and the
        // rest of the text is taken.
        const StringView pair = AfterHeader(configuration).substr(0, AfterHeader(configuration).find(u'&'));
        NamedValues[String{pair.substr(0, pair.find(u'='))}] = pair.substr(pair.find(u'=') + 1);
        return EFI_SUCCESS;
    }

    EFI_STATUS Callback(EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, UINT8 type, void* value,
                        EFI_BROWSER_ACTION_REQUEST* request) {
        // Recorded before the handler answers, so refused actions are listed too.
        Actions.push_back(action);
        return OnCallback({action, question, type, value, *request});
    }

    host::Interface<EFI_HII_CONFIG_ACCESS_PROTOCOL> Access{this,
                                                           {host::Bind<&FakeFormDriver::ExtractConfig>::Call,
                                                            host::Bind<&FakeFormDriver::RouteConfig>::Call,
                                                            host::Bind<&FakeFormDriver::Callback>::Call}};
};
