"""The firmware core loads the setup driver, and a start that fails leaves nothing behind."""

import pytest

from builder.image import SETUP_DRIVER, executable_file
from builder.volume import Section, SectionType
from harness import image_variant, payload, with_drivers


def test_the_three_protocols_stand_on_one_handle(power_on):
    machine = power_on(firmware=with_drivers("census_driver"))
    assert machine.wait_for("census") == "census: 1 1 1, same handles: 1"


@pytest.mark.parametrize("kept_bytes", [None, 200], ids=["missing", "truncated"])
def test_without_sound_setup_data_nothing_is_installed(power_on, kept_bytes):
    def damage(image):
        driver = image.find(SETUP_DRIVER)
        *sections, setup_data = driver.sections
        assert setup_data.type == SectionType.FREEFORM_SUBTYPE
        if kept_bytes:
            sections.append(Section(setup_data.type, setup_data.data[:kept_bytes]))
        image.replace(driver.with_sections(sections))
        image.add(executable_file(payload("census_driver")))

    machine = power_on(firmware=image_variant(damage))
    assert machine.wait_for("census").startswith("census: 0 0 0")
    machine.wait_for_text("The setup driver did not start")
