"""The boot-priority tile of easy mode, and the favourites."""

import struct

from harness import DEFAULT_LOADER, Disk, Partition, Variable, payload
from harness.load_options import file_node, option, partition_node
from harness.setup import START_PAGE, enter_setup, focus_row, open_row

A, B, C, HIDDEN = 0x20, 0x21, 0x22, 0x23
INACTIVE, ACTIVE, ACTIVE_AND_HIDDEN = 0, 1, 9
OVERCLOCKING_TAB = 1


def order(*numbers):
    return struct.pack(f"<{len(numbers)}H", *numbers)


def machine_with(power_on, options, **arguments):
    """`options` maps numbers, in boot order, to names and attributes. They all start the same loader."""
    volume = Partition({DEFAULT_LOADER: payload("boot_report")})
    path = partition_node(volume.guid.bytes_le) + file_node("\\EFI\\BOOT\\BOOTX64.EFI")
    variables = [Variable("BootOrder", order(*options))]
    for number, (name, attributes) in options.items():
        active = option(number, path, name)
        variables.append(Variable(active.name, struct.pack("<I", attributes) + active.data[4:]))
    disk = Disk(bus="nvme", partitions=[volume])
    return power_on(disk, variables=variables, settings={"boot_options": 0}, easy_mode=True, **arguments)


def enter_easy_mode(machine):
    machine.press("del")
    machine.wait_for_text("Boot Priority")


def focus_tile(machine):
    machine.press("right", "right", "down")


def save(machine):
    machine.press("f10", "enter")
    machine.wait_for_reset()


def shows(machine, name):
    return any(name in text for text in machine.texts())


def test_a_disabled_option_is_enabled_and_moved_while_a_hidden_one_stays_last(power_on):
    options = {C: ("Gamma", ACTIVE), A: ("Alpha", ACTIVE), B: ("Beta", INACTIVE), HIDDEN: ("Secret", ACTIVE_AND_HIDDEN)}
    machine = machine_with(power_on, options)
    enter_easy_mode(machine)
    assert [shows(machine, name) for name in ("Gamma", "Alpha", "Beta", "Secret")] == [True, True, False, False]

    focus_tile(machine)
    machine.press("down", "down")
    machine.press("enter")
    machine.wait_for_text("Select Option")
    assert [shows(machine, name) for name in ("Gamma", "Alpha", "Beta", "Secret")] == [False, False, True, False]

    machine.press("enter", "+")
    save(machine)
    assert machine.variable("BootOrder") == order(C, B, A, HIDDEN)
    assert machine.variable("Boot0021")[0] == ACTIVE


def test_the_machine_boots_in_the_order_into_which_the_cards_are_dragged(power_on):
    options = {A: ("Alpha", ACTIVE), B: ("Beta", ACTIVE), C: ("Gamma", ACTIVE)}
    machine = machine_with(power_on, options, resolution=(1920, 1080))
    enter_easy_mode(machine)
    first, second, third = ((1600, 375 + 85 * row) for row in range(3))
    machine.drag(third, second, first)
    save(machine)
    assert machine.variable("BootOrder") == order(C, A, B)

    machine.power_off()
    machine.write_variables(Variable("Timeout", b"\0\0"))
    machine.power_on()
    assert machine.wait_for("booted").startswith("booted as Boot0022")


def test_the_devices_of_a_legacy_group_are_put_in_order(power_on):
    disks = [Disk(bus="sata", model=name) for name in ("First", "Second", "Third")]
    machine = power_on(*disks, settings={"legacy_bios": 1, "boot_options": 0}, easy_mode=True)
    enter_easy_mode(machine)
    first, second, third = struct.unpack("<6x3H", machine.variable("LegacyDevOrder"))
    focus_tile(machine)
    machine.press("enter")
    machine.wait_for_text("BBS Priorities", "Second", "Third")
    machine.press("down", "down", "+", "+", "esc")
    assert shows(machine, "Third")
    save(machine)
    assert struct.unpack("<6x3H", machine.variable("LegacyDevOrder")) == (third, first, second)


def test_favourites_are_marked_shown_saved_and_removed(power_on):
    machine = power_on(patches={"Setup": {START_PAGE: OVERCLOCKING_TAB}})
    enter_setup(machine)
    open_row(machine, 1)
    for row in (0, 2):
        focus_row(machine, row)
        machine.press("f5")
        machine.wait_for_text("Add to Favorite")
    save(machine)
    assert machine.variable("SetupFavorite") == order(0, 3)

    enter_setup(machine)
    machine.click(780, 107)
    machine.wait_for_text("CPU Ratio", "BCLK Frequency")
    assert not shows(machine, "Cache Ratio")
    for _ in range(2):
        machine.press("f5")
        machine.wait_for_text("Remove from Favorite")
    save(machine)
    assert machine.variable("SetupFavorite") is None
