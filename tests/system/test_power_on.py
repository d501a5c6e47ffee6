"""The power-on screen: logo, boot graphics table, hot keys, passwords and screen capture."""

import io
import re
import struct
import time
import zlib
from uuid import UUID

from image_files import bmp, gif, indexed, jpeg, netpbm, noise, pillow
from PIL import Image

from builder.image import raw_file
from harness import Disk, Variable, image_variant

LOGO_FILE = UUID("7BB28B99-61BB-11D5-9A5D-0090273FC14D")
BADGE_FILE = UUID("6A0D3C59-E7B2-4184-8F6E-25C9B1D074A3")
BOARD_VARIABLES = UUID("8F132913-6907-4192-A227-6CBCD7A50E6C")
PASSWORD_AT_EVERY_START = {"Setup": {4349: 2}, "SetupPasswords": {32: "ABC".encode("utf-16-le")}}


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


def test_every_format_is_drawn_exactly_and_the_logo_is_published(power_on, tmp_path):
    source, two_colors = indexed(16, (300, 200)), noise("1", (300, 200))
    modelled = jpeg.modelled("logo", 2, 4)
    exact = [
        (pillow(two_colors, "BMP"), two_colors),
        (netpbm(source, "ppmtobmp", "-bpp=4"), source),
        *((pillow(source.convert(mode), "BMP"), source) for mode in ("P", "RGB", "RGBA")),
        (netpbm(source, "ppmtopcx", "-packed"), source),
        (pillow(source, "PCX"), source),
        (netpbm(source, "pamtogif", "-interlace"), source),
        (modelled.file, modelled.picture),
    ]
    logo = netpbm(source, "pnmtopng", "-interlace")
    oversized = gif.gif((2, 2), gif.frame((1, 1, 3, 1), [1, 2, 3]))
    broken = [jpeg.refused()["progressive"], bmp.refused()["run_length"], logo[: len(logo) // 2], oversized]
    files = broken + [file for file, _ in exact]
    places = [(number % 6 * 310, (0, 600, 810)[number // 6]) for number in range(len(files))]

    def add_pictures(image):
        image.replace(raw_file(LOGO_FILE, [logo]))
        image.add(raw_file(BADGE_FILE, [struct.pack("<3I", 0, *place) + file for place, file in zip(places, files)]))

    machine = power_on(
        Disk.booting("logo_report"),
        firmware=image_variant(add_pictures),
        variables=f3_boots_the_usb_disk(),
        resolution=(1920, 1080),
    )
    screen = machine.screenshot()
    assert shows(screen, source, 810, 312)
    for number, ((_, picture), place) in enumerate(zip(exact, places[len(broken) :])):
        assert shows(screen, picture, *place), number

    machine.press("f3")
    status, address, offset = reported_table(machine)
    assert (status, offset) == (1, (810, 312))
    machine.qmp.execute("pmemsave", val=address, size=54 + 900 * 200, filename=str(tmp_path / "logo.bmp"))
    assert shows(screen, Image.open(tmp_path / "logo.bmp"), *offset)

    machine.reset()
    machine.press("del")
    machine.wait_for("00000001 03050007", "status")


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


def test_the_password_guards_a_hot_key_and_three_wrong_ones_stop_the_machine(power_on):
    machine = power_on(Disk.booting("logo_report"), patches=PASSWORD_AT_EVERY_START, variables=f3_boots_the_usb_disk())
    machine.press("f3")
    machine.wait_for_text("Enter Password")
    machine.press(*"abc", "enter")
    machine.wait_for_text("booted as Boot0077 with access 0")

    machine.reset()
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


def test_a_listed_usb_key_stands_in_for_the_password(power_on):
    serial = "KEY42".encode("utf-16-le")
    record = struct.pack("<2H2B", 0x46F4, 1, len(serial) + 2, 3) + serial
    machine = power_on(
        Disk.booting("logo_report", serial="KEY42"),
        timeout=0,
        patches=PASSWORD_AT_EVERY_START,
        variables=[Variable("TVK_USBKEY_NAME", record, BOARD_VARIABLES)],
    )
    machine.wait_for_text("with access 0")


def test_f12_saves_the_screen_until_the_disk_is_full(power_on):
    disk = Disk(mebibytes=4)
    machine = power_on(disk, variables=[Variable("TavrikEasySetup", b"\0", BOARD_VARIABLES)])
    machine.press("del")
    machine.wait_for_text("Exit")
    screen = machine.screenshot()
    machine.press("f12")
    machine.wait_for_text("Screen Capture Status", "Screen Snapshot Succeed.")
    (name,) = disk.list()
    assert re.search(r"\d{12}\.BMP$", name)
    saved = Image.open(io.BytesIO(disk.read(name)))
    # The clock at the bottom may have moved on.
    assert saved.size == screen.size and shows(screen, saved.crop((0, 0, saved.width, 700)), 0, 0)

    # Within the same second the file would be replaced.
    machine.settle(110)
    machine.press("enter", "f12")
    machine.wait_for_text("Screen Snapshot Failed.")
    assert disk.list() == [name]
