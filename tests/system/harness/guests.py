"""Debian's own kernel and boot loader, unpacked into the build folder and never installed on this machine."""

import fcntl
import stat
import subprocess

from builder.emulator import ROOT

_PACKAGES = ROOT / "build" / "_packages"
_GRUB = "usr/lib/grub/x86_64-efi/monolithic/grubx64.efi"
_KERNEL, _EFIVARFS = "boot/vmlinuz-*", "lib/modules/*/kernel/fs/efivarfs/efivarfs.ko"
# The files that the tests take from each package, as the kind of package and patterns. Only these are unpacked: the
# kernel's modules alone are some 400 MiB.
_USED = {
    "grub-efi-amd64-bin": ("binary", [_GRUB]),
    "linux-image-amd64": ("meta", [_KERNEL, _EFIVARFS]),
    "busybox-static": ("binary", ["bin/busybox"]),
}


def _file_of(package, pattern):
    kind, patterns = _USED[package]
    folder = _PACKAGES / package
    _PACKAGES.mkdir(parents=True, exist_ok=True)
    with (_PACKAGES / f"{package}.lock").open("w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not folder.exists():
            subprocess.run([ROOT / "scripts" / "fetch_debian_package", kind, package, folder, *patterns], check=True)
    return next(folder.glob(pattern))


def grub():
    """It reads \\EFI\\debian\\grub.cfg of its own volume."""
    return _file_of("grub-efi-amd64-bin", _GRUB)


def linux_kernel():
    return _file_of("linux-image-amd64", _KERNEL)


def _cpio_entry(name, data):
    fields = (0, stat.S_IFREG | 0o755, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(name) + 1, 0)
    header = ("070701" + "".join(f"{field:08X}" for field in fields) + name + "\0").encode()
    return b"".join(part + bytes(-len(part) % 4) for part in (header, data))


def initramfs(script):
    """Runs a BusyBox shell script, in the folder of the EFI variables and with /sys mounted, and then restarts."""
    init = f"""#!/busybox sh
/busybox mkdir -p /bin /sys /proc
/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
insmod /efivarfs.ko
mount -t efivarfs efivarfs /sys/firmware/efi/efivars
cd /sys/firmware/efi/efivars
{script}
reboot -f
"""
    files = {
        "init": init.encode(),
        "busybox": _file_of("busybox-static", "bin/busybox").read_bytes(),
        "efivarfs.ko": _file_of("linux-image-amd64", _EFIVARFS).read_bytes(),
        "TRAILER!!!": b"",
    }
    return b"".join(_cpio_entry(name, data) for name, data in files.items())
