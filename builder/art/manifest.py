"""Reads an area's art.toml: which pictures there are, and what differs between the classes of screen."""

import tomllib
import uuid
from dataclasses import dataclass
from pathlib import Path

from builder.errors import BuildError

# A class of screen that a picture does not describe shares the rendition of the class before it.
SCREEN_CLASSES = ("standard", "wide", "tall")
GUID_NAMESPACE = uuid.UUID("5d1c7a52-93b4-4f0e-8a57-6c2e0b9d41f3")


@dataclass(frozen=True)
class Rendition:
    label: str
    guid: uuid.UUID
    template: str
    values: dict

    @property
    def file_name(self) -> str:
        return f"{str(self.guid).upper()}.{self.values.get('section', 0)}.raw"


@dataclass(frozen=True)
class Picture:
    name: str
    renditions: tuple[Rendition, ...]  # one for each of SCREEN_CLASSES


def _picture(area: str, name: str, entry: dict) -> Picture:
    values = {key: value for key, value in entry.items() if key not in SCREEN_CLASSES}
    renditions = []
    for screen in SCREEN_CLASSES:
        if renditions and screen not in entry:
            renditions.append(renditions[-1])
            continue
        values = values | entry.get(screen, {})
        if "svg" not in values or "size" not in values:
            raise BuildError(f"{area}/art.toml: {name} needs 'svg' and 'size'")
        label = f"{name}.{screen}"
        fixed = values.pop("guid", None)
        width, height = values["size"]
        renditions.append(
            Rendition(
                label,
                uuid.UUID(fixed) if fixed else uuid.uuid5(GUID_NAMESPACE, label),
                values["svg"] if "/" in values["svg"] else f"{area}/{values['svg']}",
                values | {"w": width, "h": height, "wide": screen != "standard"},
            )
        )
    return Picture(name, tuple(renditions))


def _inherit(entries: dict, entry: dict) -> dict:
    """An entry with `like = "NAME"` starts from that entry, except for its file names."""
    if "like" not in entry:
        return entry
    base = _inherit(entries, entries[entry["like"]])
    merged = {key: value for key, value in base.items() if key != "guid"} | entry
    for screen in SCREEN_CLASSES:
        if screen in base:
            merged[screen] = {key: value for key, value in base[screen].items() if key != "guid"} | entry.get(
                screen, {}
            )
    return merged


def read_pictures(manifest: Path) -> list[Picture]:
    try:
        entries = tomllib.loads(manifest.read_text())
        return [_picture(manifest.parent.name, name, _inherit(entries, entry)) for name, entry in entries.items()]
    except (tomllib.TOMLDecodeError, KeyError, ValueError) as error:
        raise BuildError(f"{manifest}: {error!r}") from error
