#include "core/dynamic_string.h"
#include "core/languages.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

using host::MakePackageList;
using host::MakeStringPackage;

class HiiStrings : public host::FirmwareTest {
public:
    HiiStrings() {
        Machine.Variables.Set(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, BytesOf("en-US;de-DE"));
        gHiiHandle = Machine.Hii.Add(
            MakePackageList({MakeStringPackage("en-US", {{1, u"English"}, {2, u"Yes"}, {3, u"Untranslated"}}),
                             MakeStringPackage("de-DE", {{1, u"Deutsch"}, {2, u"Ja"}})}));
    }

    static std::string Read(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language = {}) {
        return ToUtf8(GetHiiString(handle, id, language).value_or(u"(none)"));
    }
};

TEST_F(HiiStrings, ComeInTheNearestLanguage) {
    const String longText(1000, u'x');
    EFI_HII_HANDLE foreign = Machine.Hii.Add(MakePackageList(
        {MakeStringPackage("fr-FR", {{2, u"Oui"}, {3, longText}}), MakeStringPackage("es", {{2, u"Sí"}})}));
    EXPECT_EQ(Read(OWN_STRINGS, 2, "de"), "Ja");
    EXPECT_EQ(Read(OWN_STRINGS, 2, "de-AT"), "Ja");
    EXPECT_EQ(Read(OWN_STRINGS, 2, "ko-KR"), "Yes");
    EXPECT_EQ(Read(OWN_STRINGS, 3, "de-DE"), "Untranslated");
    EXPECT_EQ(Read(OWN_STRINGS, 99), "(none)");
    EXPECT_EQ(Read(foreign, 2, "es-ES"), "Sí");
    EXPECT_EQ(Read(foreign, 2), "Oui");
    EXPECT_EQ(Read(foreign, 3), ToUtf8(longText));
}

TEST_F(HiiStrings, ThereAreNoneWithoutAPlatformLanguage) {
    Machine.Variables.Erase(u"PlatformLang", EFI_GLOBAL_VARIABLE);
    EXPECT_EQ(Read(OWN_STRINGS, 2), "(none)");
    Machine.Variables.Set(u"PlatformLang", EFI_GLOBAL_VARIABLE, BytesOf("de-DE"));
    EXPECT_EQ(Read(OWN_STRINGS, 2), "Ja");
}

TEST_F(HiiStrings, TheCacheFollowsEveryChange) {
    EXPECT_EQ(Read(OWN_STRINGS, 2), "Yes");
    const UINTN reads = Machine.HiiStrings.Reads.Calls();
    EXPECT_EQ(Read(gHiiHandle, 2), "Yes");
    EXPECT_EQ(Machine.HiiStrings.Reads.Calls(), reads);

    SetCurrentLanguage("de-DE");
    EXPECT_EQ(Read(OWN_STRINGS, 2), "Ja");
    EXPECT_EQ(SetHiiString(gHiiHandle, 2, "de-DE-1996", u"Doch"), 2);
    EXPECT_EQ(Read(OWN_STRINGS, 2), "Doch");
    EXPECT_EQ(SetHiiString(OWN_STRINGS, 2, "de", u"Nein"), NO_STRING);
}

TEST_F(HiiStrings, AnAddedStringHasOneIdInEveryLanguageOfThePackage) {
    EXPECT_EQ(Read(OWN_STRINGS, LanguageList()[1].NameStringId), "Deutsch");
    const EFI_STRING_ID id = AddStringAllLanguages(OWN_STRINGS, u"New");
    EXPECT_TRUE(Machine.Hii.Strings(gHiiHandle)->Find("de-DE")->Strings[id] == u"New");

    EFI_HII_HANDLE german = Machine.Hii.Add(MakePackageList({MakeStringPackage("de-DE", {{1, u"Deutsch"}})}));
    EXPECT_EQ(Read(german, AddStringAllLanguages(german, u"Neu")), "Neu");
    Machine.HiiStrings.Additions.FailAlways();
    EXPECT_EQ(AddStringAllLanguages(OWN_STRINGS, u"Lost"), NO_STRING);
}

TEST_F(HiiStrings, IdsAreReused) {
    BuildLanguageList();
    const UINTN additions = Machine.HiiStrings.Additions.Calls();
    for (CHAR16 letter = u'a'; letter <= u'z'; ++letter) {
        const DynamicString kept{u"kept"};
        const DynamicString changing{String(3, letter)};
        EXPECT_EQ(Read(OWN_STRINGS, changing.Id()), std::string(3, letter));
        EXPECT_EQ(Read(OWN_STRINGS, kept.Id()), "kept");
        EXPECT_EQ(Read(OWN_STRINGS, InternString(OWN_STRINGS, u"disk")), "disk");
    }
    EXPECT_EQ(Machine.HiiStrings.Additions.Calls() - additions, 3U);

    SetStringAllLanguages(OWN_STRINGS, InternString(OWN_STRINGS, u"disk"), u"overwritten");
    EXPECT_EQ(Read(OWN_STRINGS, InternString(OWN_STRINGS, u"disk")), "disk");
}

} // namespace
