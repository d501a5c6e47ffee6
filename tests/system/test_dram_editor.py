"""The DRAM timing editor, from easy mode's memory tile and from the advanced pages."""

from harness.setup import START_PAGE, enter_setup, open_row

OVERCLOCK_TAB = 1
DRAM_PAGE_ROW = 2
# Most of them outside the range of their field.
ODD_TIMINGS = {"timing_set_0": "2666,2,3,20,21,70,2000,3,16,30"}
STORED = {0x6DF: 2667, 0x10BB: 20, 0x6CC: 4, 0x6D3: 21, 0x6D1: 64, 0x6D7: 1023, 0x6E2: 4, 0x6E4: 15, 0x6CF: 30}
QUESTION = "Update the memory timing value :"


def stored(machine):
    setup = machine.variable("Setup")
    return {offset: int.from_bytes(setup[offset : offset + 2], "little") for offset in STORED}


def save(machine):
    machine.press("f10", "enter")
    machine.wait_for_reset()


def test_a_whole_set_is_stored_only_after_ok_and_saving(power_on):
    machine = power_on(easy_mode=True, resolution=(1024, 768), settings=ODD_TIMINGS)
    defaults = stored(machine)

    def mark_the_first_set():
        machine.press("del")
        machine.wait_for_text("DRAM Information")
        machine.press("down", "enter")
        machine.wait_for_text("Memory Slot Selection", "DIMM_A2", "2000")
        machine.press("tab", "enter", "tab", "tab", "enter")
        machine.wait_for_text(QUESTION, ">>> tFAW = 30")
        assert len({text for text in machine.texts() if ">>>" in text}) == 10

    mark_the_first_set()
    machine.press("enter")
    save(machine)
    assert stored(machine) == defaults

    mark_the_first_set()
    machine.press("left", "enter")
    machine.wait_for_text("DRAM Information")
    machine.reset()
    assert stored(machine) == defaults

    mark_the_first_set()
    machine.press("left", "enter")
    save(machine)
    assert stored(machine) == STORED


def test_single_cells_of_another_slot_with_the_pointer(power_on):
    machine = power_on(
        resolution=(1920, 1080),
        patches={"Setup": {START_PAGE: OVERCLOCK_TAB}},
        settings={"dimm_3_type": 3},
    )
    defaults = stored(machine)
    enter_setup(machine)
    open_row(machine, DRAM_PAGE_ROW)
    open_row(machine, 0)
    machine.wait_for_text("Memory Slot Selection", "DDR4-2133")
    machine.click(277, 219)
    machine.click(277, 335)
    machine.wait_for_text("DIMM_B2", "DDR3-2133")
    machine.click(1320, 320)
    machine.click(1320, 376)
    machine.click(1766, 970)
    machine.wait_for_text(QUESTION, ">>> Data Rate = 3200", ">>> Voltage = 1.65 V")
    machine.press("left", "enter")
    machine.wait_for_text("DRAM Frequency", "3200")
    save(machine)
    assert stored(machine) == defaults | {0x6DF: 3200, 0x10BB: 1650}
