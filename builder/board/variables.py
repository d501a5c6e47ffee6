"""The board's variables, in the order of their indices."""

from types import SimpleNamespace
from uuid import UUID

from builder.board.contract import fields, guid, number
from builder.errors import BuildError
from builder.forms.storage import BOOT_SERVICE_ACCESS, NON_VOLATILE, Special, Store, Variable

GLOBAL_GUID = UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")
SETUP_GUID = guid("SetupVariableGuid")
PRIVATE_GUID = UUID("C6F3A1D8-27B9-4E54-8D30-5A91E7C2046B")
SHELL_FILE_GUID = guid("BuiltInShellFileGuid")
SETUP_SIZE = number("SETUP_VARIABLE_SIZE")

# The kinds of special question.
BOOT_OPTION = 1
EXIT_COMMAND = 2
LANGUAGE_LIST = 5
LEGACY_GROUP = 7
OTHER_FORMSET = 14
HEALTH_DRIVER = 16
HEALTH_CONTROLLER = 17
DRIVER_OPTION = 18


def _settings(name, vendor, size, **more):
    return Variable(name, vendor, size, **{"has_defaults": True, "seeded": True, **more})


def _secret(name, size, **more):
    """Holds passwords, so an operating system may neither read nor change it."""
    return Variable(name, PRIVATE_GUID, size, NON_VOLATILE | BOOT_SERVICE_ACCESS, **more)


def _state(name, vendor, size=2, special=None, **more):
    return Variable(name, vendor, size, BOOT_SERVICE_ACCESS, read_only=True, special=special, **more)


SETUP = _settings("Setup", SETUP_GUID, SETUP_SIZE)
CPU_SETUP = _settings("CpuSetup", guid("CpuSetupGuid"), SETUP_SIZE)
PLATFORM_CONFIG = _settings("TavrikPlatformConfig", SETUP_GUID, 4)
USB_SUPPORT = _settings("UsbSupport", SETUP_GUID, 4)
SERIAL_PORT = _settings("PNP0501_0_NV", guid("LegacyPortVariableGuid"), 3)
EASY_SETUP = _settings("TavrikEasySetup", guid("BoardVariableGuid"), 1, seeded=False)
TIMEOUT = _settings("Timeout", GLOBAL_GUID, 2, seeded=False)
PASSWORDS = _secret("SetupPasswords", 65, has_defaults=True, seeded=True)

LANGUAGE = Variable("PlatformLang", GLOBAL_GUID, 8)
BOOT_ORDER = Variable("BootOrder", GLOBAL_GUID, 2)
DRIVER_ORDER = Variable("DriverOrder", GLOBAL_GUID, 2)
LEGACY_ORDER = Variable("LegacyDevOrder", guid("LegacyDevOrderGuid"), 2)
RESET_REQUEST = Variable(
    "SetupResetRequest", PRIVATE_GUID, 2, BOOT_SERVICE_ACCESS, varstore_id=number("RESET_REQUEST_VARSTORE_ID")
)
SYSTEM_ACCESS = _state("SystemAccess", guid("SystemAccessGuid"), 1)
MEMORY_DATA = _state("NBPlatformData", SETUP_GUID, 22)

# The lengths of the lists that the browser builds, and the variables that mark its commands.
LANGUAGE_CODES = _state("PlatformLangCodes", GLOBAL_GUID, special=Special(LANGUAGE_LIST))
BOOT_OPTION_COUNT = _state("BootManager", guid("BootManagerGuid"), special=Special(BOOT_OPTION))
BOOT_NOW_COUNT = _state("BootNowCount", guid("BootNowCountGuid"), special=Special(BOOT_OPTION))
DRIVER_OPTION_COUNT = _state("DriverManager", guid("DriverManagerGuid"), special=Special(DRIVER_OPTION))
LEGACY_GROUP_COUNT = _state("LegacyDev", guid("LegacyDevOrderGuid"), special=Special(LEGACY_GROUP))
LEGACY_DEVICE_COUNT = Variable("LegacyGroup", guid("LegacyDevOrderGuid"), 2, BOOT_SERVICE_ACCESS)
FORMSET_COUNT = _state("DynamicPageCount", guid("DynamicPageCountGuid"), 8, Special(OTHER_FORMSET), store=Store.EFI)
HEALTH_DRIVER_COUNT = _state(
    "DriverHealthCount", UUID("19E4D07B-A36C-4582-B1F9-8E52C7A0D364"), 2, Special(HEALTH_DRIVER)
)
HEALTH_CONTROLLER_COUNT = _state(
    "DrvHealthCtrlCnt", guid("DrvHealthCtrlCntGuid"), 8, Special(HEALTH_CONTROLLER), store=Store.EFI
)
EXIT_COMMANDS = _state("ExitCommand", UUID("84B07F25-6DC1-4A98-93E6-F01A5D38B7C4"), special=Special(EXIT_COMMAND))
BUILT_IN_SHELL = _state("BuiltInShell", SHELL_FILE_GUID, special=Special(boots_volume_file=True))
SHELL_ON_DISK = _state(
    "ShellOnDisk",
    UUID("D53E92A0-7B48-4C1F-86AD-2E9407F6C1B5"),
    special=Special(boots_paths=("\\Shell.efi", "\\Shellx64.efi")),
)

KEY_DATABASE_STATES = _state("SecureVarPresent", guid("SecureBootSetupGuid"), 6)
SETUP_MODE = _state("SetupMode", GLOBAL_GUID, 1)
SECURE_BOOT = _state("SecureBoot", GLOBAL_GUID, 1)
VENDOR_KEYS = _state("VendorKeys", GLOBAL_GUID, 1)
AUDIT_MODE = _state("AuditMode", GLOBAL_GUID, 1)
DEPLOYED_MODE = _state("DeployedMode", GLOBAL_GUID, 1)

_AT_FIXED_INDEX = {
    "SETUP": SETUP,
    "LANGUAGE": LANGUAGE,
    "BOOT_TIMEOUT": TIMEOUT,
    "USER_DEFAULTS": _secret("UserDefaults", 4),
    "FORMSET_LIST": _state("FormSetList", PRIVATE_GUID, 4),
    "PASSWORDS": PASSWORDS,
    "PASSWORDS2": _secret("DrivePasswords", 64),
    "BOOT_ORDER": BOOT_ORDER,
    "LEGACY_DEV_ORDER": LEGACY_ORDER,
    "ADD_BOOT_OPTION": _state("AddBootOption", PRIVATE_GUID),
    "DELETE_BOOT_OPTION": _state("DeleteBootOption", PRIVATE_GUID),
    "BOOT_MANAGER": BOOT_OPTION_COUNT,
    "BOOT_NOW_COUNT": BOOT_NOW_COUNT,
    "LANGUAGE_CODES": LANGUAGE_CODES,
    "BBS_GROUP_COUNT": LEGACY_GROUP_COUNT,
    "BBS_GROUP": LEGACY_DEVICE_COUNT,
    "PAGE_COUNT": FORMSET_COUNT,
    "DRIVER_MANAGER": DRIVER_OPTION_COUNT,
    "DRIVER_ORDER": DRIVER_ORDER,
    "ADD_DRIVER_OPTION": _state("AddDriverOption", PRIVATE_GUID),
    "DELETE_DRIVER_OPTION": _state("DeleteDriverOption", PRIVATE_GUID),
}

# The browser does not count a change at 17, 19, 20 or 26 to 30 as the user's, so what it writes itself stands there.
_AT_FREE_INDEX = {
    16: SYSTEM_ACCESS,
    17: RESET_REQUEST,
    19: KEY_DATABASE_STATES,
    20: HEALTH_CONTROLLER_COUNT,
    21: HEALTH_DRIVER_COUNT,
    26: SETUP_MODE,
    27: SECURE_BOOT,
    28: VENDOR_KEYS,
    29: AUDIT_MODE,
    30: DEPLOYED_MODE,
    31: EXIT_COMMANDS,
    32: BUILT_IN_SHELL,
    33: SHELL_ON_DISK,
    34: CPU_SETUP,
    35: PLATFORM_CONFIG,
    36: MEMORY_DATA,
    37: EASY_SETUP,
    38: USB_SUPPORT,
    39: SERIAL_PORT,
}


def _in_index_order() -> list[Variable]:
    placed = [(number(f"VAR_INDEX_{name}"), variable) for name, variable in _AT_FIXED_INDEX.items()]
    placed = sorted([*placed, *_AT_FREE_INDEX.items()], key=lambda pair: pair[0])
    if [index for index, _ in placed] != list(range(len(placed))):
        raise BuildError("the variable indices have a gap or a duplicate")
    return [variable for _, variable in placed]


VARIABLES = _in_index_order()


def _known_fields(variable: Variable, prefix: str) -> SimpleNamespace:
    return SimpleNamespace(**{name: variable.array(*place) for name, place in fields(prefix).items()})


# The fields that the driver uses: setup.BASE_CLOCK is SETUP_BASE_CLOCK of protocols/setup_variable.h. A field that
# only the forms know is given by its offset, SETUP.u8(16), where its question stands.
setup = _known_fields(SETUP, "SETUP_")
cpu_setup = _known_fields(CPU_SETUP, "CPU_SETUP_")
