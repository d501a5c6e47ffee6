"""The form to which the simulated RAID controller leads when it needs to be configured."""

from uuid import UUID

from builder.forms.language import Action, Form, FormSet, Subtitle

_ITEMS = [
    Subtitle("A disk with a foreign volume was found."),
    Action("Import the Volume", "Makes the volume available.", callback="IMPORT_VOLUME"),
]

FORMSET = FormSet(
    UUID("8E3C51A7-0D49-4B62-A7F5-3B9E2C6D1840"),
    "RAID Controller",
    "Configures the RAID volume.",
    [],
    [Form(1, "RAID Controller", _ITEMS)],
)
