"""The Security tab: passwords and the state of Secure Boot."""

from builder.board.common import ON_OFF, Icon
from builder.board.variables import AUDIT_MODE, DEPLOYED_MODE, KEY_DATABASE_STATES, PASSWORDS, SECURE_BOOT, SETUP_MODE
from builder.board.variables import VENDOR_KEYS, setup
from builder.forms.language import Access, Choice, Form, Link, Password, heading, separator

_KEY_STATES = ("No Keys", "Custom", "Default", "Default and Custom", "Board Maker")
# By their place in the variable, from the most trusted down.
_KEY_DATABASES = {
    5: "Platform Key (PK)",
    4: "Key Exchange Keys (KEK)",
    3: "Allowed Signatures (db)",
    0: "Forbidden Signatures (dbx)",
    1: "Timestamp Signatures (dbt)",
    2: "Recovery Signatures (dbr)",
}


def _mode(prompt, help_text, variable, options=ON_OFF):
    return Choice(prompt, help_text, variable.u8(), options, read_only=True)


_SECURE_BOOT = [
    _mode("Secure Boot", "While enabled, only signed systems and drivers start.", SECURE_BOOT),
    _mode("Setup Mode", "While enabled, keys can be enrolled without a signature.", SETUP_MODE),
    _mode("Audit Mode", "While enabled, failed checks are only recorded.", AUDIT_MODE),
    _mode("Deployed Mode", "While enabled, software cannot change the mode.", DEPLOYED_MODE),
    _mode(
        "Vendor Keys", "Shows whether the keys are still those from the factory.", VENDOR_KEYS, ("Custom", "Default")
    ),
    separator(),
    heading("Key Databases"),
    *(
        Choice(
            prompt, "Shows which keys this database holds.", KEY_DATABASE_STATES.u8(place), _KEY_STATES, read_only=True
        )
        for place, prompt in _KEY_DATABASES.items()
    ),
]

FORM = Form(
    0x29F2,
    "Security",
    [
        Password(
            "Administrator Password",
            "Gives full access to setup. Use 3 to 16 characters, or none to remove it.",
            PASSWORDS.array(32, 32),
            access=Access.GRAYED_FOR_USER,
        ),
        Password(
            "User Password",
            "Gives limited access to setup. Use 3 to 16 characters, or none to remove it.",
            PASSWORDS.array(0, 32),
        ),
        Choice(
            "Password Check",
            "When the computer asks for the password.",
            setup.PASSWORD_POLICY,
            {1: "On Entering Setup", 2: "Always"},
            default=1,
            access=Access.GRAYED_FOR_USER,
        ),
        separator(),
        Link(
            "Secure Boot",
            "The state of Secure Boot and its keys.",
            Form(0x29F3, "Secure Boot", _SECURE_BOOT),
            Icon.SHIELD,
        ),
    ],
)
