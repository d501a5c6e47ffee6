/*
 * Builds the database records for the formsets of one package. Each formset first gets page
 * numbers for all its forms, so that a page can name its parent or a link target before that page
 * is filled. Its opcodes are then taken in order: varstores go into a map that the forms are
 * parsed against, and each form becomes a page that overwrites its reserved place. Last, page 0
 * gets a link to the first form, so that page must exist before any parsing. The results go into
 * the shared tables behind Forms().
 */
#include "forms/ifr_parser.h"

#include "forms/form_parser.h"
#include "forms/static_pages.h"
#include "protocols/post_manager.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/tables.h"

namespace {

constexpr UINTN MAX_PAGE_CONTROLS = 65534;
constexpr UINTN LIMIT_ERROR_SECONDS = 20;

// Only the first class GUID counts.
bool IsSetupFormSet(IfrOpcode formSet) {
    const EFI_GUID formSetClass = formSet.Get(IFR_FORM_SET_CLASS_GUID);
    return formSet.Op() == IfrOp::FormSet &&
           (formSetClass == EFI_HII_PLATFORM_SETUP_FORMSET_GUID || formSetClass == EFI_HII_DRIVER_HEALTH_FORMSET_GUID);
}

// A page takes the last class and subclass of its formset. The formset itself, when it is matched with the pages of the
// setup data, is known by what it declares up to its first subclass.
PageIdRecord ReadFormSetClass(IfrOpcode formSet, bool toFirstSubClass = false) {
    PageIdRecord id{.FormSetGuid = formSet.Get(IFR_FORM_SET_GUID)};
    for (const IfrOpcode opcode : ListFormSetOpcodes(formSet)) {
        const UINT8 extension = opcode.Op() == IfrOp::Guid ? opcode.Get(IFR_EXTENSION_CODE) : 0;
        if (extension == IFR_EXTENSION_CLASS) {
            id.Class = opcode.Get(IFR_EXTENSION_VALUE);
        } else if (extension == IFR_EXTENSION_SUBCLASS) {
            id.SubClass = opcode.Get(IFR_EXTENSION_VALUE);
            // With subclasses 2 and then 3, the match with the setup data sees 2, while the pages
            // get 3.
            if (toFirstSubClass) {
                break;
            }
        }
    }
    return id;
}

UINT16 FindOrAddPageId(const PageIdRecord& id) {
    auto& ids = Forms().PageIds;
    const UINTN index = std::ranges::find(ids, id) - ids.begin();
    if (index == ids.size()) {
        ids.push_back(id);
    }
    // If the id was not found, index is the old size, which is where the push has just put it.
    return index;
}

// The pages for a formset's forms: the ones that they had before, or new ones.
Result<std::vector<UINT16>> AssignPages(EFI_HII_HANDLE handle, const FormMap& map) {
    auto& pages = Forms().Pages;
    // Counts each form as new, even one that is about to get its old page back. The check comes
    // before any page is added, so a refusal leaves the table as it was. With 65530 pages, 5 more
    // forms are refused, which keeps every page number below NO_PAGE.
    if (pages.size() + map.Forms().size() >= NO_PAGE) {
        return EFI_OUT_OF_RESOURCES;
    }
    std::vector<UINT16> numbers(map.Forms().size(), NO_PAGE);
    for (const PageRecord& page : pages) {
        if (const auto form = page.FormerHandle == handle ? map.Find(page.FormId) : std::nullopt) {
            // NO_PAGE is the largest UINT16, so the first match replaces it, and among several
            // former pages with the same form id the lowest number wins.
            numbers[*form] = std::min(numbers[*form], page.PageNumber);
        }
    }
    for (UINT16& number : numbers) {
        if (number == NO_PAGE) {
            // Taken before the push, the size is the index that the new page gets.
            number = pages.size();
            pages.push_back({.PageNumber = number});
        }
    }
    return numbers;
}

// A mapped form's title is that of its standard method, or else of its first.
void ReadFormTitle(IfrOpcode form, PageRecord& page) {
    // In a form map, the first method's title stands where a plain form has its own, so this read
    // also supplies the fallback.
    page.TitleId = form.Get(IFR_FORM_TITLE);
    if (form.Op() != IfrOp::FormMap) {
        return;
    }
    for (UINTN method = IFR_FORM_MAP_METHODS; method < form.Data().size(); method += IFR_FORM_MAP_METHOD_SIZE) {
        if (form.GuidAt(method + sizeof(EFI_STRING_ID)) == EFI_HII_STANDARD_FORM_GUID) {
            page.TitleId = form.NumberAt(method, sizeof(EFI_STRING_ID));
            // Set only when a standard method is found; a map without one keeps the flag clear.
            page.Flags |= PAGE_FLAG_FORM_MAP;
            return;
        }
    }
}

// Decides how the first form of a driver's formset is reached.
void PlaceRootForm(IfrOpcode formSet, PageRecord& page) {
    const EFI_GUID guid = formSet.Get(IFR_FORM_SET_GUID);
    const bool isListed = guid != EFI_HII_DRIVER_HEALTH_FORMSET_GUID && guid != EFI_HII_USER_CREDENTIAL_FORMSET_GUID;
    page.TitleId = formSet.Get(IFR_FORM_SET_TITLE);
    if (const auto& request = Forms().SendForm) {
        // A request without a GUID accepts any listed formset. Driver health and user credential
        // formsets have to be asked for by their GUID.
        const bool isWanted = request->FormSetGuid ? request->FormSetGuid == guid : isListed;
        page.Flags |= isWanted ? 0 : PAGE_FLAG_NOT_START;
        return;
    }
    page.Flags |= PAGE_FLAG_NOT_START;
    if (isListed) {
        page.Flags |= PAGE_FLAG_OTHER_FORMSET;
        page.ParentPage = Forms().DynamicFormSetParentPage;
    }
}

// Serves for one run over one formset. ParseForm works on references to the map and the varstores
// and on a span of the page numbers, so these must stay in place while forms are parsed.
class FormSetParser {
public:
    FormSetParser(const FormSetEntry& entry, IfrOpcode formSet)
        : Handle{entry.HiiHandle}, Package{entry.Package}, FormSet{formSet}, Map{formSet}, VarStores{entry.HiiHandle} {}

    EFI_STATUS Parse() {
        const PageIdRecord id = ReadFormSetClass(FormSet);
        // If this fails, the run ends before it has added a page id or a page.
        PageNumbers = TRY(AssignPages(Handle, Map));
        PageIdIndex = FindOrAddPageId(id);
        AddSetupVariable(id.FormSetGuid);
        UINTN form = 0;
        for (const IfrOpcode opcode : ListFormSetOpcodes(FormSet)) {
            if (IsVarStore(opcode)) {
                VarStores.ParseVarStore(opcode);
            } else if (IsForm(opcode)) {
                // The counter must keep step with Map.Forms(), from which AddPage takes the
                // opcode: the map has to list the same forms in the same order.
                AddPage(form++);
            }
        }
        if (!PageNumbers.empty()) {
            Forms().Pages[0].Controls.push_back(
                {.HiiHandle = Handle, .ControlType = CONTROL_REF, .RefTargetPage = PageNumbers[0]});
        }
        return EFI_SUCCESS;
    }

private:
    void AddPage(UINTN form) {
        const IfrOpcode opcode = Map.Forms()[form];
        // The first form starts out under page 0, which PlaceRootForm may change; a later form
        // goes under the page of its parent in the map.
        PageRecord page{
            .HiiHandle = Handle,
            .PageIdIndex = PageIdIndex,
            .FormId = opcode.Get(IFR_FORM_ID),
            .PageNumber = PageNumbers[form],
            .ParentPage = form != 0 ? PageNumbers[Map.Parent(form)] : UINT16{0},
        };
        ReadFormTitle(opcode, page);
        // Has to follow ReadFormTitle, because the formset's title replaces the form's own.
        if (form == 0 && !IsStaticFormSet(FormSet.Get(IFR_FORM_SET_GUID))) {
            PlaceRootForm(FormSet, page);
        }
        ParseForm({Package, Map, PageNumbers, VarStores}, opcode, page);
        AssignCheckOwners(page);
        if (page.Controls.size() >= MAX_PAGE_CONTROLS) {
            ShowParseLimitError(u"Reached ZEL Maximum supported Controls");
        }
        // The new record replaces the reserved or former one whole. It has no FormerHandle, so a
        // later formset of the same package does not claim this page again.
        Forms().Pages[PageNumbers[form]] = std::move(page);
    }

    EFI_HII_HANDLE Handle;
    SharedFormPackage Package;
    IfrOpcode FormSet;
    FormMap Map;
    VarStoreMap VarStores;
    std::vector<UINT16> PageNumbers;
    UINT16 PageIdIndex = 0;
};

} // namespace

std::optional<FormSetEntry> MakeFormSetEntry(EFI_HII_HANDLE handle, SharedFormPackage package) {
    const IfrOpcode formSet = package->First();
    if (!IsSetupFormSet(formSet)) {
        return std::nullopt;
    }
    // The opcode is still read after the move, which works because the entry now keeps the package
    // alive.
    return FormSetEntry{.HiiHandle = handle, .Package = std::move(package), .Id = ReadFormSetClass(formSet, true)};
}

EFI_STATUS ParseFormSet(const FormSetEntry& entry) {
    for (const IfrOpcode formSet : entry.Package->TopLevel()) {
        if (!IsSetupFormSet(formSet)) {
            // Ends the run, so formsets behind this one are not parsed either.
            break;
        }
        TRY(FormSetParser{entry, formSet}.Parse());
    }
    return EFI_SUCCESS;
}

void AssignCheckOwners(PageRecord& page) {
    UINT16 owner = 0;
    for (ControlRecord& control : page.Controls) {
        if (control.IsCheck()) {
            // For question 5, two checks, question 6 and a check, the checks get 5, 5 and 6. A
            // check before any other control gets 0.
            control.QuestionId = owner;
        } else {
            owner = control.QuestionId;
        }
    }
}

void ShowParseLimitError(StringView text) {
    // A view need not end in a null character, which both outputs below rely on.
    const String message{text};
    EFI_EVENT timer = nullptr;
    auto* postManager = FindProtocol<PostManagerProtocol>();
    if (postManager != nullptr && postManager->ShowInfoBox(u" Unrecoverable Error", message.c_str(),
                                                           LIMIT_ERROR_SECONDS, &timer) == EFI_SUCCESS) {
        return;
    }
    // Reached only when there is no info box to show the message, and a system without a console
    // has no ConOut.
    if (gST->ConOut != nullptr) {
        Ignore(gST->ConOut->OutputString(gST->ConOut, message.c_str()));
    }
}
