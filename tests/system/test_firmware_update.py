"""Finding, checking and flashing a ROM file, and coming back up in it."""

import hashlib
import re
from pathlib import Path
from uuid import UUID

import pytest

from builder.rom import FIRMWARE_OFFSET, SIGNATURE_OFFSET, SIGNING_KEY_NOTE, capsule, packed, rom_image
from builder.signing import SIGNATURE_SIZE, sign
from builder.variables import BOOT_SERVICE_ACCESS, NON_VOLATILE, RUNTIME_ACCESS
from harness import Disk, Variable
from harness.images import cached
from harness.setup import START_PAGE, enter_setup, open_row

FLASH_VARIABLES = UUID("BBD1FC96-035D-41E6-A79C-7C5F9DAC5108")
REQUESTS = ("TvkZFUtility", "MeReFlash", "SelRomFile", "MeReFlashDigest", "FlashEntireROM")
ME_REGION = 0x200000
FIRMWARE_ONLY = NON_VOLATILE | BOOT_SERVICE_ACCESS
NO_FINAL_MESSAGE, BIOS_REGION, ME_UPDATE, ENTIRE_ROM = 1, 2, 4, 8
# Without the logo, the power-on screen shows the version.
TEXT_SCREEN = {"SetupPasswords": {64: 0}}
TOOL_TAB, WITH_ME_ROW = 3, 4
TOOLS_TILE = (880, 690)


def rom(version="P1.20", nested=False):
    return cached(f"{version}-{nested}.rom", lambda: rom_image(version, nested)).read_bytes()


def another_build(image):
    """Another signed image of the same version: a byte of its Management Engine region differs."""
    other = bytearray(image)
    other[ME_REGION - 1] ^= 0xFF
    signed = other[:SIGNATURE_OFFSET] + other[SIGNATURE_OFFSET + SIGNATURE_SIZE :]
    other[SIGNATURE_OFFSET : SIGNATURE_OFFSET + SIGNATURE_SIZE] = sign(Path(SIGNING_KEY_NOTE.read_text()), signed)
    return bytes(other)


def stick(files):
    return Disk(files, mebibytes=96)


def part(machine):
    return machine.emulator.flash_part.read_bytes()


def request(name, data, attributes=FIRMWARE_ONLY | RUNTIME_ACCESS):
    return Variable(name, data, FLASH_VARIABLES, attributes)


def flash_request(flags):
    return [request("TvkZFUtility", bytes([0, flags]).ljust(9, b"\0") + "\\NEW.BIN\0".encode("utf-16-le"))]


def choose_and_confirm(machine):
    machine.press("enter")
    machine.wait_for_text("Do you want to update UEFI")
    machine.press("left", "enter")


def test_the_newest_image_is_flashed_by_its_own_updater_and_starts(power_on):
    foreign = rom().replace(b"Tavrik Reference Board", b"Another Maker's Board ")
    files = {"M41QV110.ROM": rom("P1.10", nested=True), "SUB/m41qvB.rom": packed(rom())}
    disk = stick(files | {"M41QVFOR.ROM": foreign, "M41QVHID.ROM": rom()})
    machine = power_on(disk, patches=TEXT_SCREEN)
    machine.power_off()
    disk.volumes[0].hide("M41QVHID.ROM")
    machine.power_on()

    machine.press("f6")
    machine.wait_for_text("Rescan Device")
    rows = [text for text in machine.texts() if re.search(r" \(P\d", text)]
    assert list(dict.fromkeys(rows)) == ["\\SUB\\m41qvB.rom (P1.20)", "\\M41QV110.ROM (P1.10)"]
    machine.press("enter", "enter")  # "No" is preselected
    machine.wait_for_text("\\M41QV110.ROM (P1.10)")
    assert not any(part(machine))

    # At POST the focus goes round the buttons: Update, Enter Setup, Rescan Device and Update again.
    machine.press("tab", "right", "right", "right", "enter")
    machine.wait_for_text("Do you want to update UEFI to \\SUB\\m41qvB.rom (P1.20)?")
    machine.press("left", "enter")
    machine.wait_for_text("Processing Steadfold feature...", "100%", "Programming success, press Enter to reboot")
    assert part(machine) == rom()
    assert machine.emulator.firmware.read_bytes() == rom()[FIRMWARE_OFFSET:]
    machine.press("enter")
    machine.wait_for_reset()
    machine.wait_for_text("P1.20")


def test_the_tools_tile_flashes_and_the_dashboard_shows_the_new_version(power_on):
    machine = power_on(stick({"M41QV120.ROM": rom()}), easy_mode=True, resolution=(1024, 768))
    machine.press("del")
    machine.wait_for_text("Tavrik Reference Board P1.00")
    machine.click(*TOOLS_TILE)
    machine.wait_for_text("Zentry Flash", "Ventaro Tuning")
    machine.press("enter")
    machine.wait_for_text("Rescan Device", "\\M41QV120.ROM (P1.20)")
    assert "Enter Setup" not in machine.texts()
    # From setup the focus stops at the last button, Rescan Device.
    machine.press("tab", "right", "right", "enter")
    machine.wait_for_text("Rescan Device", "\\M41QV120.ROM (P1.20)")
    texts = machine.texts()
    assert "\\M41QV120.ROM" in texts and not any("Do you want" in text for text in texts)  # scanned again
    choose_and_confirm(machine)
    machine.wait_for_text("Programming success, press Enter to reboot")
    machine.press("enter")
    machine.wait_for_reset()
    machine.press("del")
    machine.wait_for_text("Tavrik Reference Board P1.20")


def test_the_tool_tab_updates_the_management_engine_across_two_global_resets(power_on):
    machine = power_on(stick({"M41QV120.ROM": rom()}), patches={"Setup": {START_PAGE: TOOL_TAB}})
    firmware = machine.emulator.firmware.read_bytes()
    enter_setup(machine)
    open_row(machine, WITH_ME_ROW)
    machine.wait_for_text("Rescan Device")
    choose_and_confirm(machine)
    machine.wait_for_reset()
    assert machine.variable("MeReFlash") == b"\4"
    assert machine.variable("SelRomFile") == "\\M41QV120.ROM".encode("utf-16-le")
    machine.wait_for_reset()
    enter_setup(machine)  # an ordinary boot

    expected = bytearray(len(rom()))
    expected[:ME_REGION] = rom()[:ME_REGION]
    assert part(machine) == expected and machine.emulator.firmware.read_bytes() == firmware
    assert "Do not power off during Intel ME update" in machine.trace.path.read_text()
    assert not any(machine.variable(name) for name in REQUESTS)


def test_the_management_engine_region_is_written_from_the_chosen_stick_alone(power_on):
    first, second = stick({"M41QV.ROM": rom("P1.10")}), stick({"M41QV.ROM": rom()})
    machine = power_on(first, second, patches={"Setup": {START_PAGE: TOOL_TAB}})
    enter_setup(machine)
    open_row(machine, WITH_ME_ROW)
    machine.wait_for_text("\\M41QV.ROM (P1.20)", "\\M41QV.ROM (P1.10)")
    choose_and_confirm(machine)  # the newest, on the second stick
    machine.wait_for_reset()
    assert machine.variable("SelRomFile") == "\\M41QV.ROM".encode("utf-16-le")
    noted = machine.nvram.find("MeReFlashDigest", FLASH_VARIABLES)
    assert noted.data == hashlib.sha256(rom()).digest() and noted.attributes == FIRMWARE_ONLY
    machine.wait_for_reset()
    enter_setup(machine)

    expected = bytearray(len(rom()))
    expected[:ME_REGION] = rom()[:ME_REGION]
    assert part(machine) == expected
    assert not any(machine.variable(name) for name in REQUESTS)


# What the stick holds at the boot after the reset, and whether the firmware or the operating system noted the image.
ME_REQUESTS_LEFT_UNDONE = {
    "another image than the one noted": ("P1.10", FIRMWARE_ONLY),
    "a digest that the operating system wrote": ("P1.20", FIRMWARE_ONLY | RUNTIME_ACCESS),
}


@pytest.mark.parametrize("kind", ME_REQUESTS_LEFT_UNDONE)
def test_a_management_engine_request_writes_nothing_but_the_noted_image(power_on, kind):
    served, attributes = ME_REQUESTS_LEFT_UNDONE[kind]
    noted = request("MeReFlashDigest", hashlib.sha256(rom()).digest(), attributes=attributes)
    requests = [request("MeReFlash", b"\4"), request("SelRomFile", "\\M41QV.ROM".encode("utf-16-le")), noted]
    machine = power_on(
        stick({"M41QV.ROM": rom(served)}), Disk.booting("boot_report", "sata"), timeout=0, variables=requests
    )
    machine.wait_for("start 1")
    assert not any(part(machine))
    assert not any(machine.variable(name) for name in REQUESTS)


def test_a_tampered_image_is_refused_in_every_form(power_on):
    tampered = rom()[:100] + b"x" + rom()[101:]
    forms = {"M41QVA.ROM": tampered, "M41QVB.CAP": capsule(tampered), "M41QVC.ROM": packed(tampered, after=b"\0")}
    machine = power_on(stick(forms))
    firmware = machine.emulator.firmware.read_bytes()
    for row, name in enumerate(forms):
        machine.press("f6")
        machine.wait_for_text("Rescan Device")
        machine.press(*["down"] * row, "enter")
        machine.wait_for_text(f"update UEFI to \\{name}")
        machine.press("left", "enter")
        machine.wait_for_text("Secure Flash check fail!")
        machine.reset()
    assert not any(part(machine)) and machine.emulator.firmware.read_bytes() == firmware


def swap_on_the_stick(disk, old, new):
    """Serves other bytes in the place of a file's, as a stick that changes its mind does."""
    with open(disk.volumes[0].image, "r+b") as image:
        where = image.read().index(old)
        image.seek(where)
        image.write(new)


SERVED = {
    "older image": lambda: rom("P1.10"),
    "same version": lambda: another_build(rom()),
    "no image": lambda: bytes(len(rom())),
}


@pytest.mark.parametrize("served", SERVED)
def test_the_confirmed_image_is_the_one_written_or_nothing_is(power_on, served):
    disk = stick({"M41QV.ROM": rom()})
    machine = power_on(disk)
    firmware = machine.emulator.firmware.read_bytes()
    machine.press("f6")
    machine.wait_for_text("\\M41QV.ROM (P1.20)")
    swap_on_the_stick(disk, rom(), SERVED[served]())
    machine.press("enter")
    machine.wait_for_text("Do you want to update UEFI to \\M41QV.ROM (P1.20)?")
    machine.press("left", "enter")
    machine.wait_for_text("The file has changed or is gone since it was found. Nothing was written.")
    assert not any(part(machine)) and machine.emulator.firmware.read_bytes() == firmware
    assert "board: flash " not in machine.trace.path.read_text()


def test_esc_on_the_list_writes_nothing_and_the_machine_boots_on(power_on):
    machine = power_on(Disk.booting("boot_report"), stick({"M41QV.ROM": rom()}))
    firmware = machine.emulator.firmware.read_bytes()
    machine.press("f6")
    machine.wait_for_text("\\M41QV.ROM (P1.20)")
    machine.press("tab", "esc")  # with the focus on Update
    machine.wait_for("booted")
    assert not any(part(machine)) and machine.emulator.firmware.read_bytes() == firmware
    trace = machine.trace.path.read_text()
    assert "Do you want to update UEFI" not in trace and "board: flash " not in trace


def test_a_failing_engine_is_tried_three_times_and_never_reported_as_a_success(power_on):
    machine = power_on(stick({"R5093.ROM": rom("P1.10", nested=True)}), settings={"flash_fails": 1})
    machine.press("f6")
    machine.wait_for_text("Rescan Device")
    choose_and_confirm(machine)
    machine.wait_for_text("Processing Steadfold feature...")  # the updater in the nested volume
    for _ in range(3):
        machine.wait_for_text("UEFI verify error! Press Enter to flash UEFI again.")
        machine.press("enter")
    machine.wait_for_reset()
    assert "Programming success" not in machine.trace.path.read_text()


def test_a_disk_without_images_says_so(power_on):
    machine = power_on(Disk({"M41QV.TXT": b"too short"}))
    machine.press("f6")
    machine.wait_for_text("Zentry Flash", "No image file detected.")


WHOLE, ME_ONLY, BIOS_ONLY = slice(0, None), slice(0, ME_REGION), slice(ME_REGION, None)
# How the request is given, the resets that it takes, what it writes, and whether the image's own updater does it.
AT_BOOT = {
    "plain": ({"variables": flash_request(NO_FINAL_MESSAGE)}, 1, WHOLE, True),
    "bios region": ({"variables": flash_request(BIOS_REGION)}, 1, BIOS_ONLY, False),
    "me region": ({"variables": flash_request(ME_UPDATE)}, 2, ME_ONLY, False),
    "entire rom": ({"variables": flash_request(ENTIRE_ROM)}, 2, WHOLE, False),
    "recovery": ({"settings": {"boot_mode": 0x20}}, 1, WHOLE, False),
    "flash update": ({"settings": {"boot_mode": 0x12, "flash_boot_flow": 1}}, 1, WHOLE, True),
    "selected file": (
        {"variables": [request("MeReFlash", b"\1"), request("SelRomFile", "\\NEW.BIN".encode("utf-16-le"))]},
        1,
        WHOLE,
        True,
    ),
}


def in_memory(kind):
    return kind in ("recovery", "flash update")


@pytest.mark.parametrize("kind", AT_BOOT)
def test_a_request_is_carried_out_once_and_the_next_boot_is_ordinary(power_on, kind):
    options, resets, region, by_updater = AT_BOOT[kind]
    disk = stick({"RECOVERY.ROM": rom()} if in_memory(kind) else {"NEW.BIN": capsule(rom())})
    machine = power_on(disk, Disk.booting("boot_report", "sata"), timeout=0, **options)
    if kind == "selected file":
        machine.wait_for_text("Programming success")
        machine.press("enter")
    for _ in range(resets):
        machine.wait_for_reset()
    machine.wait_for("start 1")

    expected = bytearray(len(rom()))
    expected[region] = rom()[region]
    assert part(machine) == expected
    trace = machine.trace.path.read_text()
    assert trace.count("board: flash ") == 1
    assert ("Processing Steadfold feature..." in trace) == by_updater
    assert not any(machine.variable(name) for name in REQUESTS)


@pytest.mark.parametrize("kind", ["recovery", "flash update", "plain"])
def test_a_tampered_image_at_boot_is_refused_and_the_machine_boots(power_on, kind):
    tampered = rom()[:100] + b"x" + rom()[101:]
    disk = stick({"RECOVERY.ROM": tampered} if in_memory(kind) else {"NEW.BIN": tampered})
    machine = power_on(disk, Disk.booting("boot_report", "sata"), timeout=0, **AT_BOOT[kind][0])
    firmware = machine.emulator.firmware.read_bytes()
    machine.wait_for_text("Secure Flash check fail!")
    machine.press("enter")
    machine.wait_for("start 1")
    assert not any(part(machine)) and machine.emulator.firmware.read_bytes() == firmware
    assert not any(machine.variable(name) for name in REQUESTS)
