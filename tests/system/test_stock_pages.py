"""Changing settings through the screen in forms that other people wrote: those of the emulator's own drivers."""

import re
import struct
from uuid import UUID

from harness import Disk, Variable
from harness.setup import enter_setup, focus_row, on_advanced_tab, open_driver_page, open_row

INITIATOR = "iqn.2026-01.org.a:b"
CONSOLE_BLUE = (0, 0, 0x98)  # the firmware's text console paints its blue so
SEND_FORM_TITLE = UUID("2E4F7A18-95C3-4B0D-A6E1-3C8D0F5B7A92")
SETTLING_TICKS = 20  # about two seconds of the firmware waiting for keys


def fill(machine, row, text):
    focus_row(machine, row)
    machine.type(text)
    machine.press("enter")


def add_an_attempt(machine):
    """On the iSCSI page: names the initiator and adds an attempt on the network card."""
    fill(machine, 0, INITIATOR)
    open_row(machine, 1)
    machine.wait_for_text("MAC 52:54:00")
    machine.press("enter")
    machine.wait_for_text("iSCSI Attempt Name")
    machine.press("end")
    machine.wait_for_text("3260")  # the driver has filled the new attempt in
    machine.press("up", "enter")
    machine.press("esc", "esc")
    machine.wait_for_text("Attempt 1")


def back_to_the_tab(machine):
    for _ in range(4):
        if not any(text.startswith("Advanced\\") for text in machine.texts()):
            return
        machine.press("esc")
    raise AssertionError("Esc does not lead back to the Advanced tab")


def open_vlan_menu(machine):
    back_to_the_tab(machine)
    open_driver_page(machine, "VLAN Configuration")
    machine.press("enter")
    machine.wait_for_text("Add VLAN")


def open_ipv6_menu(machine):
    """The driver fills its menu in as it opens it, and refuses to while its interface settles, as it does after a busy
    host has held the emulator up. Setup then stays on the page, and a user waits a moment and presses Enter again."""
    open_row(machine, 0)
    presses = 1
    while not any("MAC address:" in text for text in machine.texts()):
        assert presses < 8, "the IPv6 driver does not open its menu"
        machine.settle(ticks=SETTLING_TICKS)
        machine.press("enter")
        presses += 1


def restart(machine):
    machine.reset()
    enter_setup(machine)


def test_the_display_drivers_preferred_resolution(power_on):
    # That driver answers only to another varstore name than the one that its formset declares.
    machine = power_on(**on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "OVMF Platform Configuration")
    open_row(machine, 1)
    machine.press("down", "enter")
    machine.wait_for_text("Commit Changes and Exit", "640x480")
    open_row(machine, 2)
    machine.wait_for_text("iSCSI Configuration")

    restart(machine)
    assert machine.variable("PlatformConfig") == struct.pack("<II", 640, 480)
    assert machine.screenshot().size == (640, 480)


def test_an_iscsi_name_and_attempt(power_on):
    machine = power_on(network=True, **on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "iSCSI Configuration")
    below_the_rows = (0, 300, 690, 700)
    clean = machine.screenshot().crop(below_the_rows)
    corner = (0, 0, 16, 24)
    dark_corner = machine.screenshot().crop(corner)

    fill(machine, 0, "no name")
    machine.wait_for_text("Invalid iSCSI Name!")
    with_box = machine.screenshot()
    assert with_box.crop(corner).tobytes() == dark_corner.tobytes(), "the console's cursor shows"
    assert CONSOLE_BLUE not in {colour for _, colour in with_box.getcolors(1 << 20)}, "the driver's box is blue"
    machine.press_for_application("enter")
    machine.wait_for_text("Add an Attempt")
    assert machine.screenshot().crop(below_the_rows).tobytes() == clean.tobytes(), "the driver's own box is wiped"
    add_an_attempt(machine)

    restart(machine)
    open_driver_page(machine, "iSCSI Configuration")
    machine.wait_for_text(INITIATOR, "Attempt 1")


def test_a_static_address_and_a_vlan(power_on):
    machine = power_on(network=True, **on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "IPv4 Network Configuration")
    machine.press("+")
    # The address is as long as the field allows.
    for row, text in enumerate(("192.168.100.200", "255.255.255.0", "192.168.100.1"), start=2):
        fill(machine, row, text)
    machine.press("end", "enter")
    machine.wait_for_text("Save configuration and exit?")
    machine.press("enter")

    restart(machine)
    open_driver_page(machine, "IPv4 Network Configuration")
    if "Local IP Address" not in machine.texts():
        machine.press("+")
    machine.wait_for_text("192.168.100.200", "255.255.255.0")
    machine.press("esc", "esc")

    open_driver_page(machine, "VLAN Configuration")
    machine.press("enter")
    fill(machine, 0, "42")
    open_row(machine, 2)
    machine.wait_for_text("VLAN ID:  42")

    restart(machine)
    open_driver_page(machine, "VLAN Configuration")
    machine.press("enter")
    machine.wait_for_text("VLAN ID:  42")


def test_an_attempt_is_kept_while_its_port_carries_only_a_vlan(power_on):
    # With a VLAN on it, the port is known to the iSCSI driver by another name, and the driver lists only the
    # attempts of the ports that it knows. The attempt is not lost: it is back as soon as the VLAN is gone.
    machine = power_on(network=True, **on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "iSCSI Configuration")
    add_an_attempt(machine)
    stored = machine.variable("Attempt 1")

    open_vlan_menu(machine)
    fill(machine, 0, "42")
    open_row(machine, 2)
    machine.wait_for_text("VLAN ID:  42")
    back_to_the_tab(machine)
    open_driver_page(machine, "iSCSI Configuration")
    assert "Attempt 1" not in machine.texts()
    assert machine.variable("Attempt 1") == stored

    open_vlan_menu(machine)
    focus_row(machine, 3)
    machine.press("+")
    open_row(machine, 4)
    machine.wait_for_text("Add VLAN")
    assert not any(text.startswith("  VLAN ID:") for text in machine.texts())
    back_to_the_tab(machine)
    open_driver_page(machine, "iSCSI Configuration")
    machine.wait_for_text("Attempt 1")

    restart(machine)
    open_driver_page(machine, "iSCSI Configuration")
    machine.wait_for_text(INITIATOR, "Attempt 1")


def boot_options(machine):
    return {
        variable.name: variable.data for variable in machine.nvram if re.fullmatch(r"Boot[0-9A-F]{4}", variable.name)
    }


def test_a_save_without_a_change_tells_no_driver_of_its_settings(power_on):
    # The network boot driver makes a boot option each time that it is given its settings.
    machine = power_on(network=True)
    enter_setup(machine)
    before = boot_options(machine)
    for _ in range(3):
        machine.press("f10", "enter")
        machine.wait_for_reset()
        enter_setup(machine)
    assert boot_options(machine) == before


def test_a_save_inside_send_form_reaches_the_driver(power_on):
    title = Variable("SendFormTitle", "iSCSI Configuration".encode("utf-16-le"), SEND_FORM_TITLE)
    machine = power_on(Disk.booting("send_form"), timeout=0, network=True, variables=[title])
    machine.wait_for_text("iSCSI Initiator Name", "iSCSI Configuration")  # the tab has room for the title
    fill(machine, 0, INITIATOR)
    machine.press("f10", "enter")
    machine.wait_for_reset()
    machine.wait_for_text("iSCSI Initiator Name", INITIATOR)


def test_a_drivers_page_fills_its_texts_in_when_it_opens(power_on):
    machine = power_on(**on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "Secure Boot Configuration")
    texts = machine.texts()
    assert texts[texts.index("Current Secure Boot State") + 1] == "Disabled"  # the driver's text beside it


def test_a_row_that_a_driver_lists_anew_shows_the_drivers_value(power_on):
    # The driver numbers the rows of its list by their places, so the second disk's row takes the first one's place.
    machine = power_on(**on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "RAM Disk Configuration")
    for _ in range(2):
        open_row(machine, 1)
        machine.wait_for_text("Create & Exit")
        open_row(machine, 1)
        machine.wait_for_text("Created RAM disk list:")
    focus_row(machine, 3)
    machine.press("+")
    machine.wait_for_text("Enabled")
    open_row(machine, 5)
    machine.wait_for_text("Remove selected RAM disk(s).")
    texts = machine.texts()
    assert [texts[i + 1] for i, text in enumerate(texts) if text.lstrip().startswith("RAM Disk ")] == ["Disabled"]


def test_a_drivers_padded_labels_and_a_focused_field_that_fits_show_whole(power_on):
    machine = power_on(network=True, **on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "IPv6 Network Configuration")
    open_ipv6_menu(machine)
    machine.wait_for_text("50:54:0:FF:FE:12:34:56")


def test_a_drivers_own_box_opens_through_the_platform_as_one_of_setups(power_on):
    # The driver refuses every callback without the box service, and its pages do not open.
    machine = power_on(**on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "Tls Auth Configuration")
    open_row(machine, 0)
    machine.wait_for_text("Enroll Cert")
    open_row(machine, 0)
    fill(machine, 1, "zzzzzzzz-2222-3333-4444-1234567890ab")
    open_row(machine, 2)
    machine.wait_for_text("Error", "Enroll Cert Failure!", "Ok")


def test_a_text_shorter_than_its_minimum_is_refused_and_the_old_one_kept(power_on):
    machine = power_on(network=True, **on_advanced_tab())
    enter_setup(machine)
    open_driver_page(machine, "HTTP Boot Configuration")
    fill(machine, 0, "abc")
    machine.wait_for_text("Enter at least 6 characters.")
    machine.press("enter")
    machine.wait_for_text("UEFI HTTP")
    assert "abc" not in machine.texts()
