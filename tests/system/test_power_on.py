"""The power-on screen: logo, boot graphics table, hot keys, passwords and screen capture."""

import io
import re
import struct
import time
import zlib
from uuid import UUID

from image_files import bmp, gif, indexed, jpeg, netpbm, noise, pillow
import pytest
from PIL import Image, ImageChops

from builder.image import raw_file
from builder.variables import BOOT_SERVICE_ACCESS, NON_VOLATILE, RUNTIME_ACCESS
from harness import WAIT_FOR_KEY, Disk, Variable, image_variant
from harness.setup import START_PAGE, go_to
from harness.trace import Line

LOGO_FILE = UUID("7BB28B99-61BB-11D5-9A5D-0090273FC14D")
BADGE_FILE = UUID("6A0D3C59-E7B2-4184-8F6E-25C9B1D074A3")
BOARD_VARIABLES = UUID("8F132913-6907-4192-A227-6CBCD7A50E6C")
SYSTEM_ACCESS = UUID("3D9A61F2-84C7-4B1E-A05D-6C2E97F1B438")
BOOT_FLOW = UUID("EF152FB4-7B2F-427D-BDB4-7E0A05826E64")
TPM_BOOT_FLOW = UUID("B6460A49-0AC1-484F-AE58-F16EB239DB3D")
EXIT_TAB = 7
PASSWORD_AT_EVERY_START = {"Setup": {4349: 2}, "SetupPasswords": {32: "ABC".encode("utf-16-le")}}
# A copy that only the holder of a key can change or delete: made before the operating system, or by it.
SIGNED = NON_VOLATILE | BOOT_SERVICE_ACCESS | 0x20
SIGNED_BY_THE_OS = SIGNED | RUNTIME_ACCESS


def f3_boots_the_usb_disk():
    path = struct.pack("<BBH2H3B", 3, 15, 11, 0xFFFF, 0xFFFF, 8, 0xFF, 0xFF) + b"\x7f\xff\x04\x00"
    option = struct.pack("<IH", 1, len(path)) + "Stick\0".encode("utf-16-le") + path
    key = struct.pack("<IIH2H", 1 << 30, zlib.crc32(option), 0x77, 0x0D, 0)
    return [Variable("Boot0077", option), Variable("Key0000", key)]


def reported_table(machine):
    """The status, the image's address and its offset, from the one table that the payload found."""
    machine.wait_for_text("booted as")
    (table,) = (bytes.fromhex(line[6:]) for line in machine.lines("console") if line.startswith("table "))
    assert len(table) == 56 and sum(table) % 256 == 0
    assert table[10:24] == b"MORVENV E K \0\0" and table[28:32] == b"VEK "
    status, address, *offset = struct.unpack_from("<BxQII", table, 38)
    return status, address, tuple(offset)


def shows(screen, picture, x, y):
    return screen.crop((x, y, x + picture.width, y + picture.height)).tobytes() == picture.convert("RGB").tobytes()


def test_the_logo_stays_ten_seconds_and_tab_shows_the_messages(power_on):
    machine = power_on(Disk.booting("logo_report"), timeout=None)
    machine.wait_for("hand-shake", "platform")
    start = time.monotonic()
    machine.press("shift+f2")
    assert reported_table(machine)[0] == 1
    assert time.monotonic() - start > 9
    assert machine.variable("Timeout") == struct.pack("<H", 10)

    machine.power_off()
    machine.write_variables(Variable("Timeout", b"\xff\xff"), *f3_boots_the_usb_disk())
    machine.power_on()
    machine.press("tab")
    machine.wait_for("Press F2 or DEL to run Setup.", "console")
    machine.press("f3")
    assert reported_table(machine)[0] == 0
    machine.wait_for_text("booted as Boot0077")


def logo_firmware(file):
    return image_variant(lambda image: image.replace(raw_file(LOGO_FILE, [file])))


SOURCE, TWO_COLORS = indexed(16, (300, 200)), noise("1", (300, 200))
# A logo of 300 x 200 lies there on a screen of 1920 x 1080.
LOGO_AT = (810, 312)
EXACT_LOGOS = {
    "bmp_1": lambda: (pillow(TWO_COLORS, "BMP"), TWO_COLORS),
    "bmp_4": lambda: (netpbm(SOURCE, "ppmtobmp", "-bpp=4"), SOURCE),
    **{
        f"bmp_{depth}": lambda mode=mode: (pillow(SOURCE.convert(mode), "BMP"), SOURCE)
        for depth, mode in ((8, "P"), (24, "RGB"), (32, "RGBA"))
    },
    "pcx_4": lambda: (netpbm(SOURCE, "ppmtopcx", "-packed"), SOURCE),
    "pcx_8": lambda: (pillow(SOURCE, "PCX"), SOURCE),
    "interlaced_gif": lambda: (netpbm(SOURCE, "pamtogif", "-interlace"), SOURCE),
    "adam7_png": lambda: (netpbm(SOURCE, "pnmtopng", "-interlace"), SOURCE),
}
BROKEN_LOGOS = {
    "progressive_jpeg": lambda: jpeg.refused()["progressive"],
    "run_length_bmp": lambda: bmp.refused()["run_length"],
    "cut_off_png": lambda: netpbm(SOURCE, "pnmtopng", "-interlace")[:4000],
    "frame_beyond_screen": lambda: gif.gif((2, 2), gif.frame((1, 1, 3, 1), [1, 2, 3])),
}


@pytest.mark.parametrize("name", EXACT_LOGOS)
def test_each_format_is_drawn_exactly_as_the_logo(power_on, name):
    file, picture = EXACT_LOGOS[name]()
    machine = power_on(firmware=logo_firmware(file), resolution=(1920, 1080))
    assert shows(machine.screenshot(), picture, *LOGO_AT)


def test_a_jpeg_logo_with_restarts_equals_the_same_without_and_the_model(power_on):
    # Small, so it lies a little above the middle.
    place = ((1920 - 100) // 2, 1080 * 382 // 1000 - 60 // 2)
    crops = []
    for restart in (4, 0):
        modelled = jpeg.modelled("logo", 2, restart, (100, 60))
        machine = power_on(firmware=logo_firmware(modelled.file), resolution=(1920, 1080))
        screen = machine.screenshot()
        assert shows(screen, modelled.picture, *place), restart
        crops.append(screen.crop((place[0], place[1], place[0] + 100, place[1] + 60)).tobytes())
        machine.power_off()
    assert crops[0] == crops[1]


@pytest.mark.parametrize("name", BROKEN_LOGOS)
def test_a_broken_logo_neither_crashes_nor_hangs(power_on, name):
    machine = power_on(firmware=logo_firmware(BROKEN_LOGOS[name]()))
    machine.press("del")
    machine.wait_for("00000001 03050007", "status")


def test_the_logo_and_badges_are_published_again_after_setup(power_on, tmp_path):
    small, modelled = SOURCE.convert("RGB").resize((37, 21)), jpeg.modelled("badge", 2, 4)
    badges = [(pillow(small, "BMP"), small), (modelled.file, modelled.picture)]
    places = [(40, 40), (1800, 1000)]

    def add_pictures(image):
        image.replace(raw_file(LOGO_FILE, [netpbm(SOURCE, "pnmtopng", "-interlace")]))
        image.add(
            raw_file(BADGE_FILE, [struct.pack("<3I", 0, *place) + file for place, (file, _) in zip(places, badges)])
        )

    machine = power_on(
        Disk.booting("logo_report"),
        firmware=image_variant(add_pictures),
        variables=f3_boots_the_usb_disk(),
        resolution=(1920, 1080),
    )
    screen = machine.screenshot()
    assert shows(screen, SOURCE, *LOGO_AT)
    assert all(shows(screen, picture, *place) for (_, picture), place in zip(badges, places))

    machine.press("f3")
    status, address, offset = reported_table(machine)
    assert (status, offset) == (1, LOGO_AT)
    machine.qmp.execute("pmemsave", val=address, size=54 + 900 * 200, filename=str(tmp_path / "logo.bmp"))
    assert shows(screen, Image.open(tmp_path / "logo.bmp"), *offset)

    # Setup takes the logo away, and leaving it draws and publishes the logo again (while setup runs the status is 0).
    machine.reset()
    machine.press("del")
    machine.wait_for("00000001 03050007", "status")
    machine.press("esc")
    machine.wait_for_text("Discard changes and exit setup?")
    machine.press("enter")
    machine.wait_for("hand-shake", "platform")
    assert shows(machine.screenshot(), SOURCE, *LOGO_AT)
    machine.press("f3")
    assert reported_table(machine)[::2] == (1, LOGO_AT)


def test_an_animated_logo_plays_and_is_gone_before_the_loader_draws(power_on):
    frames = [gif.control(50) + gif.frame((0, 0, 1, 1), [index]) for index in (1, 2, 3)]
    firmware = image_variant(lambda image: image.replace(raw_file(LOGO_FILE, [gif.gif((1, 1), *frames)])))
    machine = power_on(Disk.booting("graphics_demo"), firmware=firmware, variables=f3_boots_the_usb_disk())
    unseen, deadline = set(gif.COLORS[1:]), time.monotonic() + 60
    while unseen and time.monotonic() < deadline:
        unseen.discard(machine.screenshot().getpixel((511, 293)))
    assert not unseen

    machine.press("f3")
    machine.wait_for("demo drawn")
    machine.settle(100)  # longer than a frame lasts
    assert machine.screenshot().crop((60, 40, 660, 80)).convert("L").getextrema()[1] > 200


def test_the_full_hd_setting_gives_the_text_screen_the_console_mode_that_fills_the_monitor(power_on):
    machine = power_on(patches={"Setup": {4312: 1}}, resolution=(1920, 1080))
    machine.press("tab")
    machine.wait_for("Press F2 or DEL to run Setup.", "console")
    # Of 240 x 56 cells it starts at the left edge; the mode of 100 x 31 cells that it takes otherwise, at x = 560.
    assert machine.screenshot().crop((0, 0, 400, 1080)).getbbox() is not None


def boots_from_the_menu_without_the_logo(machine):
    machine.wait_for_text("Please select boot device:")
    machine.press("enter")
    assert reported_table(machine)[0] == 0


ROADS = {
    "setup": ("del", lambda machine: machine.wait_for("00000001 03050007", "status")),
    "boot menu": ("f11", boots_from_the_menu_without_the_logo),
    "hot key": ("f3", lambda machine: machine.wait_for_text("booted as Boot0077 with access 0")),
    "boot": (None, lambda machine: machine.wait_for_text("with access 0")),
}


@pytest.mark.parametrize("road", ROADS)
def test_every_road_asks_for_the_password_first(power_on, road):
    key, arrived = ROADS[road]
    machine = power_on(
        Disk.booting("logo_report"),
        timeout=0 if key is None else WAIT_FOR_KEY,
        patches=PASSWORD_AT_EVERY_START,
        variables=f3_boots_the_usb_disk(),
    )
    if key:
        machine.press(key)
    machine.wait_for_text("Enter Password")
    assert not any("booted as" in line for line in machine.lines("console"))
    machine.press(*"abc", "enter")
    arrived(machine)


def test_three_wrong_passwords_stop_the_machine(power_on):
    machine = power_on(patches=PASSWORD_AT_EVERY_START)
    machine.press("del")
    for _ in range(2):
        machine.press("x", "enter")
        machine.wait_for_text("Press ENTER to retry!")
        machine.press("enter")
    machine.press("x", "enter")
    machine.wait_for_text("System stop!")
    stopped = machine.screenshot()
    machine.press_for_application("enter", "esc")
    assert machine.screenshot() == stopped


def usb_key_list(serial):
    serial = serial.encode("utf-16-le")
    return struct.pack("<2H2B", 0x46F4, 1, len(serial) + 2, 3) + serial


def test_a_usb_key_that_the_board_lists_stands_in_for_the_password(power_on):
    machine = power_on(
        Disk.booting("logo_report", serial="KEY42"),
        timeout=0,
        patches=PASSWORD_AT_EVERY_START,
        settings={"usb_keys": usb_key_list("KEY42").hex()},
    )
    machine.wait_for_text("with access 0")
    assert machine.nvram.find("TVK_USBKEY_NAME").attributes == NON_VOLATILE | BOOT_SERVICE_ACCESS


def test_a_usb_key_list_from_the_operating_system_opens_nothing(power_on):
    machine = power_on(
        Disk.booting("logo_report", serial="KEY42"),
        timeout=0,
        patches=PASSWORD_AT_EVERY_START,
        variables=[Variable("TVK_USBKEY_NAME", usb_key_list("KEY42"), BOARD_VARIABLES)],
    )
    machine.wait_for_text("Enter Password")
    machine.press(*"abc", "enter")
    machine.wait_for_text("with access 0")


def administrator_help(shown):
    """The beginnings of the help texts, drawn line by line, of two rows that only the administrator reaches."""
    rows = ("Returns to the factory settings.", "Starts the UEFI command line.")
    return {row for row in rows if any(text.startswith(row) for text in shown)}


@pytest.mark.parametrize("attributes", [NON_VOLATILE | BOOT_SERVICE_ACCESS | RUNTIME_ACCESS, SIGNED])
def test_an_access_level_planted_before_the_start_gives_a_user_no_more(power_on, attributes):
    passwords = {"Setup": {4349: 1, START_PAGE: EXIT_TAB}, "SetupPasswords": {0: "ME".encode("utf-16-le"), 32: b"B\0"}}
    machine = power_on(
        Disk.booting("logo_report"),
        easy_mode=True,
        patches=passwords,
        variables=[Variable("SystemAccess", b"\0", SYSTEM_ACCESS, attributes)],
    )
    machine.press("del")
    machine.wait_for_text("Enter Password")
    machine.press("m", "e", "enter")
    # A user never starts in easy mode, and the focus passes over the defaults and the shells.
    machine.wait_for_text("Easy Mode(F6)", "Load UEFI Defaults")
    shown = set()
    for _ in range(12):
        machine.press("down")
        shown.update(machine.texts())
    assert "Starts this entry now. The boot order stays as it is." in shown
    assert not administrator_help(shown)
    machine.press("home")
    go_to(machine, "Starts this entry now.")
    machine.press("enter")
    # The stand-in for the operating system reads whichever copy is there: a signed one stays, untrusted.
    machine.wait_for_text("with access 1" if attributes & RUNTIME_ACCESS else "with access 0")


@pytest.mark.parametrize("attributes", [SIGNED, SIGNED_BY_THE_OS])
def test_an_access_level_that_only_its_signer_can_change_leaves_the_administrator_his_rows(power_on, attributes):
    passwords = {"Setup": {4349: 1, START_PAGE: EXIT_TAB}, "SetupPasswords": {0: "ME".encode("utf-16-le"), 32: b"B\0"}}
    machine = power_on(
        Disk.booting("logo_report"),
        patches=passwords,
        variables=[Variable("SystemAccess", b"\1", SYSTEM_ACCESS, attributes)],
    )
    machine.press("del")
    machine.wait_for_text("Enter Password")
    machine.press("b", "enter")
    machine.wait_for_text("Easy Mode(F6)")
    shown = set()
    for _ in range(12):
        machine.press("down")
        shown.update(machine.texts())
    assert administrator_help(shown) == {"Returns to the factory settings.", "Starts the UEFI command line."}


# What a request made before the boot may not do: reset the machine at every start, keep it from booting, or keep the
# setup key from working for longer than one boot.
PLANTED_REQUESTS = {
    "tpm reset from the os": [Variable("TPMBootFlow", struct.pack("<I", 0x1003), TPM_BOOT_FLOW)],
    "tpm no setup from the os": [Variable("TPMBootFlow", struct.pack("<I", 5), TPM_BOOT_FLOW)],
    "no setup from the os": [Variable("BootFlow", struct.pack("<I", 5), BOOT_FLOW)],
    "lasting no setup": [Variable("BootFlow", struct.pack("<I", 5), BOOT_FLOW, NON_VOLATILE | BOOT_SERVICE_ACCESS)],
    "signed tpm reset": [Variable("TPMBootFlow", struct.pack("<I", 0x1003), TPM_BOOT_FLOW, SIGNED)],
    "signed tpm no setup": [Variable("TPMBootFlow", struct.pack("<I", 5), TPM_BOOT_FLOW, SIGNED)],
    "signed no setup": [Variable("BootFlow", struct.pack("<I", 5), BOOT_FLOW, SIGNED_BY_THE_OS)],
}


def power_ons(machine):
    return machine.trace.lines.count(Line("platform", "power-on"))


@pytest.mark.parametrize("planted", PLANTED_REQUESTS)
def test_a_planted_request_keeps_the_machine_neither_resetting_nor_out_of_setup(power_on, planted):
    machine = power_on(patches=PASSWORD_AT_EVERY_START, variables=PLANTED_REQUESTS[planted])
    machine.press("del")
    machine.wait_for_text("Enter Password")
    machine.press(*"abc", "enter")
    machine.wait_for_text("Description")
    assert power_ons(machine) == 1
    # Only its signer can take a signed copy away.
    planted = PLANTED_REQUESTS[planted]
    signed = [kept.data for kept in planted if kept.name == "BootFlow" and kept.attributes & SIGNED == SIGNED]
    assert machine.variable("BootFlow", BOOT_FLOW) in (signed or [None])


def test_a_request_that_the_board_stored_steers_one_boot_alone(power_on):
    request = Variable("TPMBootFlow", struct.pack("<I", 5), TPM_BOOT_FLOW, NON_VOLATILE | BOOT_SERVICE_ACCESS)
    machine = power_on(Disk.booting("logo_report"), variables=[request])
    machine.wait_for_text("booted as")
    machine.reset()
    machine.press("del")
    machine.wait_for_text("Description")
    assert machine.variable("TPMBootFlow") is None


def test_the_boards_request_for_the_first_option_only_leaves_the_password_to_the_next_call(power_on):
    machine = power_on(
        Disk.booting("logo_report"), timeout=0, patches=PASSWORD_AT_EVERY_START, settings={"tpm_boot_flow": 7}
    )
    machine.wait_for_text("Enter Password")
    machine.press(*"abc", "enter")
    machine.wait_for_text("with access 0")
    assert machine.trace.lines.count(Line("platform", "hand-shake")) == 2


def test_f12_saves_the_screen_until_the_disk_is_full(power_on):
    easy_mode_off = [Variable("TavrikEasySetup", b"\0", BOARD_VARIABLES)]
    machine = power_on(variables=easy_mode_off)
    machine.press("del")
    machine.wait_for_text("Exit")
    machine.press("f12")
    machine.wait_for_text("Screen Capture Status", "Can not Detect USB Storage Device.")
    machine.power_off()

    disk = Disk(mebibytes=4)
    machine = power_on(disk, variables=easy_mode_off)
    machine.press("del")
    machine.wait_for_text("Exit")
    screen = machine.screenshot()
    machine.press("f12")
    machine.wait_for_text("Screen Capture Status", "Screen Snapshot Succeed.")
    (name,) = disk.list()
    assert re.search(r"\d{12}\.BMP$", name)
    saved = Image.open(io.BytesIO(disk.read(name)))
    assert saved.size == screen.size
    # Only the clock at the bottom right may have moved on.
    changed = ImageChops.difference(saved.convert("RGB"), screen).getbbox()
    assert changed is None or (changed[0] >= 710 and changed[1] >= 732), changed

    # Within the same second the file would be replaced.
    machine.settle(110)
    machine.press("enter", "f12")
    machine.wait_for_text("Screen Snapshot Failed.")
    assert disk.list() == [name]


def test_f12_in_the_boot_menu_saves_the_screen(power_on):
    disk = Disk.booting("boot_report", mebibytes=4)
    machine = power_on(disk)
    machine.press("f11")
    machine.wait_for_text("Please select boot device:")
    machine.press("f12")
    machine.wait_for_text("Screen Capture Status", "Screen Snapshot Succeed.")
    (name,) = [path for path in disk.list() if path.upper().endswith(".BMP")]
    assert Image.open(io.BytesIO(disk.read(name))).size == machine.screenshot().size
