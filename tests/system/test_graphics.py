"""The graphics library and the pointer on the emulated display and tablet."""

import pytest
from PIL import Image, ImageChops

from builder.emulator import FIRMWARE_BUILD
from harness import Disk

ARROW_WIDTH, ARROW_HEIGHT = 14, 21
PICTURE_X, PICTURE_Y = 700, 40


def start_demo(power_on, resolution):
    machine = power_on(Disk.booting("graphics_demo"), timeout=0, resolution=resolution)
    machine.wait_for("demo drawn")
    return machine


def changed(before, machine):
    return ImageChops.difference(before, machine.screenshot()).getbbox()


@pytest.mark.parametrize("resolution, picture", [((1024, 768), "standard"), ((1920, 1080), "wide")])
def test_texts_pictures_and_a_pointer_without_trail(power_on, resolution, picture):
    machine = start_demo(power_on, resolution)
    machine.wait_for_text("System Language", "español", "Größe", "Язык системы", "시스템 언어", "システム言語", "系统语言", "系統語言")
    clean = machine.screenshot()
    assert clean.size == resolution

    # Each language has solid strokes and smooth edges, and no two lines are alike, as rows of missing glyphs would be.
    lines = [clean.crop((60, top, 660, top + 40)).convert("L") for top in range(40, 360, 40)]
    for line in lines:
        assert line.getextrema()[1] > 200 and len(line.getcolors()) > 60
    assert len({line.point(lambda level: level > 160).tobytes() for line in lines}) == 8

    # The gradient is the same all along a row, so the last column shows what lies under the picture.
    with Image.open(FIRMWARE_BUILD / "generated" / "art" / "graphics" / f"ART_EDIT_FIELD.{picture}.png") as file:
        source = file.convert("RGBA")
    assert {0, 255} < set(source.getchannel("A").getdata())
    for y in range(source.height):
        under = clean.getpixel((clean.width - 1, PICTURE_Y + y))
        for x in range(source.width):
            *over, alpha = source.getpixel((x, y))
            blended = tuple((top * alpha + bottom * (255 - alpha)) // 255 for top, bottom in zip(over, under))
            assert clean.getpixel((PICTURE_X + x, PICTURE_Y + y)) == blended

    # The cursor is drawn by the pointer's timer and, after a key, by the compositor; neither leaves anything behind.
    width, height = resolution
    for x, y in [(100, 50), (width - 5, height - 7), (width - 1, height - 1), (400, 370)]:
        arrow = (x, y, min(x + ARROW_WIDTH, width), min(y + ARROW_HEIGHT, height))
        machine.move(x, y)
        assert changed(clean, machine) == arrow
        machine.press("space")
        assert changed(clean, machine) == arrow


def test_buttons_and_wheel_become_events(power_on):
    machine = start_demo(power_on, (1024, 768))

    def events():
        return [line.removeprefix("pointer event ") for line in machine.lines("debug") if line.startswith("pointer")]

    machine.drag((100, 200), (102, 201), (150, 260))
    assert events() == ["6 at 100,200 wheel 0", "6 at 150,260 wheel 0", "9 at 150,260 wheel 0"]
    machine.click(30, 40, "right")
    assert events() == ["1 at 30,40 wheel 0"]
    machine.click(50, 60, "middle")
    assert events() == ["4 at 50,60 wheel 0"]
    machine.drag((300, 400), (302, 399))
    assert events() == ["2 at 300,400 wheel 0"]
    # The click has made the program move the pointer, and the wheel does not take it back.
    machine.wheel(1)
    assert events() == ["0 at 0,0 wheel -1"]


def test_a_small_mode_follows_the_pointer_under_a_box_that_draws_nothing(power_on):
    machine = power_on(resolution=(800, 600))
    machine.press("del")
    machine.wait_for_text("Exit")
    machine.press("f1")
    machine.move(2, 2)
    top_left = machine.screenshot()
    machine.move(797, 597)
    assert machine.screenshot().crop((0, 0, 576, 432)) == top_left.crop((224, 168, 800, 600))
    machine.move(2, 2)
    assert changed(top_left, machine) is None
