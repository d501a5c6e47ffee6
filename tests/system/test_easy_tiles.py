"""The dashboard's tiles for the memory, the drives, the fans, overclocking, the tools and the language."""

from harness import Disk

MEMORY_PROFILE, CPU_FAN_MODE, QUICK_OC = 2139, 4150, 4298  # of Setup
SLOTS_0_AND_2 = {"dimm_0": 8192, "dimm_1": 0, "dimm_2": 4096, "dimm_3": 0}
FIRST_FAN_ROW = (930, 555, 1350, 605)  # at 1920 x 1080
ABSENT_GREY, TEXT_WHITE = (0x78, 0x78, 0x78), (0xFA, 0xFA, 0xFA)


def brightest(screen, box):
    return max(screen.crop(box).getdata(), key=sum)


def enter_dashboard(machine):
    machine.press("del")
    machine.wait_for_text("DRAM Information", "Auto", "Disabled", "Silent")


def change_profile_drives_and_fan(machine):
    """From the profile selector: Profile 2, RAID mode on, and the CPU fan from Silent to Standard."""
    machine.press("enter", "enter")
    machine.wait_for_text("Profile 2")
    machine.press("down", "enter")
    machine.wait_for_text("Enabled")
    machine.press("right", "enter")
    machine.wait_for_text("Standard")


def stored(machine):
    setup = machine.variable("Setup")
    return setup[MEMORY_PROFILE], setup[CPU_FAN_MODE], setup[QUICK_OC], machine.variable("TavrikPlatformConfig")[0]


def test_changes_made_with_the_keyboard_are_discarded_and_saved(power_on):
    machine = power_on(easy_mode=True, resolution=(1024, 768), settings=SLOTS_0_AND_2)
    enter_dashboard(machine)

    def change_everything():
        change_profile_drives_and_fan(machine)
        machine.press("up", "enter")  # quick overclocking on

    machine.press("down", "down", "down")
    change_everything()
    machine.press("f7", "enter")
    machine.wait_for_text("Auto", "Disabled", "Silent")
    assert stored(machine) == (0, 1, 0, 0)

    machine.press("left")
    change_everything()
    machine.press("f10", "enter")
    machine.wait_for_reset()
    assert stored(machine) == (2, 2, 1, 1)


def test_live_readings_and_the_pointer(power_on):
    fans = {f"fan_{channel}": 0xA4 for channel in range(6)}
    machine = power_on(Disk(bus="sata", model="Test Drive"), easy_mode=True, resolution=(1920, 1080), settings=fans)
    enter_dashboard(machine)
    machine.wait_for_text("N/A", "SATA3_0 : Test Drive", "SATA3_4 : N/A")
    assert "RPM" not in machine.texts()
    assert brightest(machine.screenshot(), FIRST_FAN_ROW) == ABSENT_GREY
    machine.set_board({"fan_0": 0xA5})
    machine.wait_for_text("165", "RPM")
    assert brightest(machine.screenshot(), FIRST_FAN_ROW) == TEXT_WHITE

    for place, text in ((580, 594), "Profile 1"), ((580, 1030), "Enabled"), ((1140, 1020), "Standard"):
        machine.click(*place)
        machine.wait_for_text(text)
    machine.click(1140, 390)
    machine.click(1455, 28)
    machine.wait_for_text("Language Select")
    machine.click(960, 345)
    machine.wait_for_text("DRAM-Informationen", "Extras")
    assert machine.variable("PlatformLang") == b"de-DE\0"
    machine.press("f10", "enter")
    machine.wait_for_reset()
    assert stored(machine) == (1, 2, 1, 1)


def test_the_tiles_lead_to_the_tools(power_on):
    machine = power_on(easy_mode=True, resolution=(1024, 768), settings=SLOTS_0_AND_2)
    enter_dashboard(machine)
    machine.press("down", "down", "enter")
    machine.wait_for_text("DRAM Tunora")
    assert "4096 MB" in machine.texts()
    machine.press("esc")
    machine.click(250, 246)
    machine.wait_for_text("DRAM Tunora")
    assert "8192 MB" in machine.texts()
    machine.press("esc", "right", "tab", "enter")
    machine.wait_for_text("Zentry Flash", "Ventaro Tuning")

    machine.press("enter")
    machine.wait_for_text("No supported device")
    machine.press("enter", "right")
    grid = machine.screenshot()
    machine.press("enter")
    machine.wait_for_text("All Fans Setting")
    machine.press("esc")
    assert machine.screenshot() == grid
    machine.press("esc")
    machine.wait_for_text("DRAM Information")
    machine.click(880, 690)
    machine.wait_for_text("Zentry Flash", "Ventaro Tuning")
    machine.press("esc")
    machine.wait_for_text("DRAM Information")
