"""What the tabs share: link icons, lists that the browser fills, and protection from the user access level."""

from dataclasses import replace
from uuid import UUID

from builder.board.variables import SYSTEM_ACCESS
from builder.forms.language import Access, Action, Conditional, Item, ResetButton, Setting, gray_if, hide_if
from builder.forms.storage import Variable


class Icon:
    """The keys of the driver's link icons."""

    CPU = UUID("85D2220D-BE1B-428C-8189-02549689EC42")
    CHIPSET = UUID("B98CF0EE-CC74-43A2-BEE0-76057B02317C")
    STORAGE = UUID("48624FD9-23C8-417F-A423-931511493C86")
    POWER = UUID("0F9639D6-20B1-4AF4-9F69-4B67A54C1CF4")
    USB = UUID("6DEC678E-9AFF-4EDE-B1CC-B2BFF2825441")
    PORT = UUID("717539BE-520A-4158-89D3-89E599AF47C5")
    MEMORY = UUID("05DF2256-B0F7-439A-A3A1-60215CECC7F8")
    VOLTAGE = UUID("D2EA26AD-D33D-4882-81CB-66B6FBA0E10D")
    FAN = UUID("A662B0C2-2821-4483-8383-3C504EDD2FA2")
    SHIELD = UUID("8AB56C7C-0A1A-46D8-9D99-C079AEB61466")
    BOOT = UUID("33AA2B9D-EA75-4D39-9A03-94051D93B333")
    DRIVER = UUID("454837EF-BD48-4EF9-B31E-C3944BCE672A")
    STAR = UUID("B6DB6DE8-92D9-4900-9C4B-42F41827D602")
    HEALTH = UUID("B9DF8DED-A130-411C-9358-9A297FD88340")
    PROFILE = UUID("2915AF7D-6426-48EB-9F65-7109F2313645")
    TIMER = UUID("48BCE565-91EF-4D61-BB2E-018988ECEA65")
    SHELL = UUID("9C5C3341-525B-40EA-A017-6CC55993FD8D")


ON_OFF = ("Disabled", "Enabled")

_EVERY_ITEM = 0xFFFF
_USER_LEVEL = SYSTEM_ACCESS.u8().equals(1)


def for_each(count: Variable, template: Item) -> Conditional:
    """The browser repeats the template once for each item of the list whose length the variable holds."""
    return hide_if(count.u16().equals(_EVERY_ITEM), template)


def command(marker: Variable, code: int, link: Item) -> Conditional:
    """Choosing the link makes the browser run one of its own commands."""
    return hide_if(marker.u16().equals(code), link)


def not_for_user(*items: Item) -> Conditional:
    return gray_if(_USER_LEVEL, *items)


def administrator_only(*items: Item) -> list[Item]:
    """Grays the settings and actions for someone who logged in with the user password. Links stay open."""
    return [_protected(item) for item in items]


def _protected(item: Item) -> Item:
    if isinstance(item, Conditional):
        # An access rule would override the condition, so here the access level is tested like any other value.
        return replace(item, items=[not_for_user(*item.items)])
    if isinstance(item, ResetButton):
        return not_for_user(item)
    if isinstance(item, Setting | Action):
        return replace(item, access=item.access or Access.GRAYED_FOR_USER)
    return item
