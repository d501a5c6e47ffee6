"""The board's hook handlers, against the simulated chips and the firmware's real keyboards and variables."""

import struct
from pathlib import Path
from uuid import UUID

from builder.disks import Partition
from builder.variables import BOOT_SERVICE_ACCESS, NON_VOLATILE
from harness import Disk, Variable

TPM_BOOT_FLOW_GUID = UUID("B6460A49-0AC1-484F-AE58-F16EB239DB3D")
SECURITY_DATABASE_GUID = UUID("D719B2CB-3D3A-4596-A3BC-DAD00E67656F")
X509_GUID = UUID("A5C059A1-94E4-4AA7-87B5-AB155C2BF072")
SIGNED = 0x27  # non-volatile, boot and run time, time-based authenticated writes
STORE_WITH_KEYS = Path("/usr/share/OVMF/OVMF_VARS_4M.ms.fd")
TEXT_SCREEN = {"SetupPasswords": {64: 0}}
SETUP_IS_UP = "Overclock"


def word(data, offset):
    return struct.unpack_from("<H", data, offset)[0]


def test_notices_stop_post_until_they_are_answered_or_run_out(power_on):
    settings = {"cmos_8230": 0xA5, "cmos_8238": ord("Z"), "boot_failure": "00000101"}
    machine = power_on(Disk.booting("boot_report"), timeout=0, settings=settings)
    machine.wait_for_text("CMOS Date/Time Not Set", "Press F1 to Continue")
    assert not any("UEFI Defaults" in text for text in machine.texts())
    machine.press_for_application("f1")
    machine.wait_for_text("after 10 seconds.", "after 5 seconds.", "Or UEFI will continue to boot now.")
    assert {"cmos 8230 = 00", "cmos 8238 = 00"} <= set(machine.lines("board"))
    machine.wait_for("booted")

    machine.reset()
    machine.wait_for_text("Press F1 to Continue")
    machine.press_for_application("f1")
    machine.wait_for_text("The system failed to boot several times before.")
    machine.press_for_application("del")
    machine.wait_for_text(SETUP_IS_UP)


def test_the_engine_keys_make_their_requests_and_a_remote_option_steers_the_boot(power_on):
    disks = Disk.booting("boot_report", "nvme"), Disk.booting("boot_report", "usb")
    # The CMOS notice holds POST for as long as the test needs.
    machine = power_on(*disks, timeout=1, patches=TEXT_SCREEN, settings={"managed": 1, "cmos_8230": 0xA5})
    machine.wait_for_text("Press <CTRL + P> to Enter MEBX setup menu", "Press <CTRL + ALT + F1> Remote Assistance")
    machine.press_for_application("ctrl_r+p")
    machine.wait_for_text("Entering MEBX setup menu ......")

    second = word(machine.variable("BootOrder"), 2)
    machine.set_board({"remote": "boot", "remote_option": second})
    machine.press_for_application("ctrl+alt+f1")  # which the notice takes as its F1
    machine.wait_for_text("Requesting CIRA ......")
    assert machine.wait_for("booted").startswith(f"booted as Boot{second:04X}")
    board = machine.lines("board")
    assert {"me: requests 808", "temperature limit 100", "before boot"} <= set(board)
    assert [line.split()[2] for line in board if line.startswith("legacy region")] == ["36", "64"]


def test_the_preset_for_the_processor_is_applied_once_on_the_boards_request(power_on):
    # Kept from the operating system, and across resets.
    request = Variable("TPMBootFlow", struct.pack("<I", 0x1003), TPM_BOOT_FLOW_GUID, NON_VOLATILE | BOOT_SERVICE_ACCESS)
    machine = power_on(
        Disk.booting("boot_report"),
        timeout=0,
        variables=[request],
        settings={"cpu_brand": "Core i5-6600T CPU @ 2.70GHz"},
    )
    machine.wait_for("me: clock 143000000 Hz")
    machine.wait_for_reset()
    machine.wait_for("booted")
    machine.power_off()
    assert machine.variable("TPMBootFlow") is None
    config, setup = machine.variable("EzConfigData"), machine.variable("Setup")
    assert (config[0], config[5], config[6]) == (1, 1, 6)
    assert (word(setup, 0x102E), word(setup, 0x10BE)) == (1430, 1350)


def test_a_save_is_counted_and_mirrored_and_reaches_the_clock(power_on):
    machine = power_on(patches={"Setup": {1438: 1, 1439: 2, 0x102E: struct.pack("<H", 1025)}})
    for saves in 1, 2:
        machine.press("del")
        machine.wait_for_text(SETUP_IS_UP, "16384 MB")
        machine.press("f10", "enter")
        machine.wait_for("reset type")
        board = machine.lines("board")
        assert any(line.startswith("me: clock 102500000 Hz") for line in board) == (saves == 1)
        assert f"reset type {3 if saves == 1 else 0}" in board
        machine.wait_for_reset()
        assert machine.variable("SetUpdateCountVar") == struct.pack("<I", saves)
    assert machine.variable("Ep")[:3] == bytes([0, 1, 2])


def signature_list(kind, *signatures):
    """An EFI_SIGNATURE_LIST of signatures of one size, each with its owner."""
    size = 16 + len(signatures[0])
    return struct.pack("<16sIII", kind.bytes_le, 28 + size * len(signatures), 0, size) + b"".join(
        bytes(16) + signature for signature in signatures
    )


def test_the_secure_boot_page_shows_the_enrolled_databases(power_on):
    machine = power_on(store=STORE_WITH_KEYS)
    # The board tells a platform key that equals its default; only the driver recognises the maker's key, which the
    # reference board takes this text for.
    maker_key = signature_list(X509_GUID, b"Tavrik reference platform key")
    machine.power_off()
    machine.write_variables(
        Variable("PKDefault", machine.variable("PK")),
        Variable("dbt", maker_key, SECURITY_DATABASE_GUID, SIGNED),
    )
    machine.power_on()

    def states():
        texts = machine.texts()
        return [texts[texts.index(prompt) + 1] for prompt in prompts]

    prompts = ("Platform Key (PK)", "Allowed Signatures (db)", "Timestamp Signatures (dbt)", "Setup Mode")
    machine.press("del")
    machine.wait_for_text(SETUP_IS_UP)
    machine.press("left", "left", "left", "end")
    machine.press("enter")
    assert states() == ["Default", "Custom", "Custom", "Disabled"]
    machine.press("f9")
    machine.press("enter")
    assert states() == ["Default", "Custom", "Board Maker", "Disabled"]


def test_a_disk_of_32_mebibytes_keeps_the_cmos_notice_away(power_on):
    marker = Disk(bus="sata", partitions=[Partition({}, 30)])  # with its two partition tables, 32 MiB
    machine = power_on(Disk.booting("boot_report"), marker, timeout=0, settings={"cmos_8230": 0xA5})
    machine.wait_for("booted")
    assert not any("CMOS" in text for text in machine.texts())
    assert not any(line.startswith("cmos 8230") for line in machine.lines("board"))


def test_every_handler_steps_aside_on_a_bare_platform(power_on):
    machine = power_on(Disk.booting("boot_report"), timeout=0, settings={"without": "all"})
    machine.wait_for("booted")
