"""The form engine on formsets that other people wrote: those of the emulator's own drivers."""

from harness.images import with_drivers

VISIBLE, SUPPRESSED, GRAYED_OUT = "0", "1", "3"
PREFIX = "census: "


def take_census(machine):
    """For each formset's title: whether it was taken, its routed variables, and its questions by prompt."""
    assert "EFI_SUCCESS" in machine.wait_for("census done")
    formsets = {}
    for line in machine.lines("console"):
        if line.startswith(PREFIX):
            kind, name, *values = line.removeprefix(PREFIX).split("|")
            assert kind in ("formset", "routed", "question"), line
            if kind == "formset":
                formset = formsets[name] = {"taken": values == ["1"], "routed": {}, "question": {}}
            else:
                formset[kind][name.strip()] = tuple(values)
    return formsets


def test_every_stock_formset_parses_and_its_values_are_read_through_routing(power_on):
    formsets = take_census(power_on(firmware=with_drivers("form_census_driver"), network=True))

    assert {title for title, formset in formsets.items() if not formset["taken"]} == {"File Explorer"}  # another class
    routed = {name: status for formset in formsets.values() for name, (status,) in formset["routed"].items()}
    assert set(routed.values()) == {"EFI_SUCCESS"}
    assert routed.keys() >= {
        "MainFormState",  # its driver knows it by another name
        "ISCSI_CONFIG_IFR_NVDATA",
        "SECUREBOOT_CONFIGURATION",
        "TLS_AUTH_CONFIG_IFR_NVDATA",
        "VlanNvData",
        "IP4_CONFIG2_IFR_NVDATA",
        "IP6_CONFIG_IFR_NVDATA",
        "HTTP_BOOT_CONFIG_IFR_NVDATA",
    }

    expected = {
        ("IPv6 Network Configuration", "Interface ID"): (VISIBLE, "50:54:0:FF:FE:12:34:56"),  # from the card's address
        ("IPv6 Network Configuration", "DAD Transmit Count"): (VISIBLE, "1"),
        ("IPv4 Network Configuration", "Configured"): (VISIBLE, "0"),
        ("IPv4 Network Configuration", "Enable DHCP"): (SUPPRESSED, "0"),
        ("HTTP Boot Configuration", "Input the description"): (VISIBLE, "UEFI HTTP"),
        ("Secure Boot Configuration", "Attempt Secure Boot"): (GRAYED_OUT, "0"),
        ("RAM Disk Configuration", "Size (Hex):"): (VISIBLE, "4096"),  # has no varstore
    }
    assert {(title, prompt): formsets[title]["question"][prompt] for title, prompt in expected} == expected
