"""One emulated machine: its power, its keyboard and pointer, its screen, its NVRAM."""

import ctypes
import itertools
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time
import uuid
from contextlib import contextmanager
from dataclasses import replace
from pathlib import Path

from PIL import Image

from builder.board.contract import guid
from builder.emulator import DEBUG_CONSOLE_PORT, FIRMWARE_IMAGE, SERVICE_PORT, Emulator, setting_lines
from builder.image import SETUP_DRIVER
from builder.variables import EMPTY_STORE, Variable, VariableStore
from harness import input_events
from harness.images import cached, image_variant
from harness.memory import GuestMemory
from harness.qmp import Qmp
from harness.trace import Line, Trace

WAIT_FOR_KEY = 0xFFFF
ADVANCED_MODE_FIRST = Variable("TavrikEasySetup", b"\0", guid("BoardVariableGuid"))
# Only a failing test ever waits this long, so it can allow for a very busy host.
PATIENCE = float(os.environ.get("TAVRIK_PATIENCE", 120))
SHOWN = ("drawn", "console")

_POWER_ON = Line("platform", "power-on")
_KEYBOARD_READY = Line("platform", "consoles connected")
_KEY_TAKEN = Line("input", "key taken")
_READY_TO_BOOT = Line("status", "00000001 03051001")
_POLL_SECONDS = 0.005
# In ticks of 10 ms. The setup loop reads the pointer only between two waits of 50 ms for a key.
_IDLE_FOR_KEY, _IDLE_FOR_POINTER = 1, 12
# The host keeps files here in its own memory, which is where the RAM of a machine with `memory=True` belongs.
_MEMORY_FOLDER = Path("/dev/shm")
_REGISTER = re.compile(r"\b([A-Z][A-Z0-9]*) ?=([0-9a-f]{16})\b")


class MachineError(AssertionError):
    pass


def _die_with_parent():
    set_parent_death_signal = 1
    ctypes.CDLL(None).prctl(set_parent_death_signal, signal.SIGKILL)


class Machine:
    """Use it in a `with` statement, which powers it on and, at the end, off.

    `timeout` is the power-on wait in seconds (None leaves the variable out). NVRAM is a copy of `store`, by default
    `seeded_store()`, with `variables` added and then `patches` applied: `{"Setup": {4350: 2}}`, a value being a byte or
    bytes. `settings` are those of the simulated board. `hardware` takes the options of builder.emulator.Emulator.
    `memory=True` keeps the RAM where `paused()` can read and write it; each power-on starts with all of it zero.

    Setup starts on the advanced pages, unless `easy_mode` or an empty store leaves out the variable that says so.

    Waiting for a line looks at all that has been traced since the last input, reset or `mark()`.
    """

    def __init__(
        self,
        *disks,
        timeout=WAIT_FOR_KEY,
        variables=(),
        patches=None,
        easy_mode=False,
        store=None,
        firmware=FIRMWARE_IMAGE,
        settings=None,
        qemu_arguments=(),
        folder=None,
        memory=False,
        **hardware,
    ):
        self._temporary = None if folder else tempfile.TemporaryDirectory(prefix="tavrik-")
        self.folder = Path(folder or self._temporary.name)
        self.folder.mkdir(parents=True, exist_ok=True)
        if memory:
            hardware["memory_file"] = _memory_file_name(self.folder)
        self.trace = Trace(self.folder / "trace.log")
        self.emulator = Emulator(
            shutil.copyfile(firmware, self.folder / "flash.fd"),
            shutil.copyfile(store or seeded_store(), self.folder / "variables.fd"),
            [disk.create(self.folder / f"disk{number}.img") for number, disk in enumerate(disks)],
            settings={"trace": 1, **(settings or {})},
            flash_part=self.folder / "part.bin",
            **hardware,
        )
        self._qemu_arguments = list(qemu_arguments)
        self._process = None
        self._memory = None
        self._mark = 0
        self._tokens = itertools.count()
        wait = [] if timeout is None else [Variable("Timeout", struct.pack("<H", timeout))]
        style = [] if easy_mode or store == EMPTY_STORE else [ADVANCED_MODE_FIRST]
        self.write_variables(*wait, *style, *variables)
        for name, changes in (patches or {}).items():
            self.patch_variable(name, changes)

    def __enter__(self):
        self.power_on()
        return self

    def __exit__(self, *exception):
        self.power_off()
        if self._temporary:
            self._temporary.cleanup()

    # Power

    @property
    def running(self):
        return self._process is not None and self._process.poll() is None

    def power_on(self):
        self.mark()
        (self._monitor, their_monitor), (self._service, their_service) = socket.socketpair(), socket.socketpair()
        command = self.emulator.command() + ["-display", "none"]
        command += ["-chardev", f"socket,id=monitor,fd={their_monitor.fileno()}", "-mon", "monitor,mode=control"]
        command += ["-chardev", f"socket,id=service,fd={their_service.fileno()}"]
        command += ["-device", f"isa-serial,chardev=service,iobase={SERVICE_PORT}"]
        command += ["-chardev", f"file,id=trace,append=on,path={self.trace.path}"]
        command += ["-device", f"isa-debugcon,chardev=trace,iobase={DEBUG_CONSOLE_PORT}"]
        # A processor exception is reported on the first serial port.
        (self.folder / "serial.log").write_text("")
        command += ["-serial", f"file:{self.folder / 'serial.log'}", *self._qemu_arguments]
        with their_monitor, their_service, (self.folder / "qemu.log").open("a") as log:
            shared = (their_monitor.fileno(), their_service.fileno())
            self._process = subprocess.Popen(
                command, stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=shared, preexec_fn=_die_with_parent
            )
        self._monitor.settimeout(PATIENCE)
        try:
            self.qmp = Qmp(self._monitor)
        except ConnectionError:
            self._fail("QEMU did not start")
        self._take_memory()
        self.wait_for_reset()

    def power_off(self):
        """Pulls the plug."""
        if self._process:
            self._process.kill()
            self._process.wait()
            self._monitor.close()
            self._service.close()
            self._process = None
        if self._memory is not None:
            os.close(self._memory)
            self._memory = None

    def _take_memory(self):
        """QEMU has made the file by the time it answers. Without a name, it goes when the machine does."""
        if self.emulator.memory_file:
            self._memory = os.open(self.emulator.memory_file, os.O_RDWR)
            self.emulator.memory_file.unlink()

    def power_cycle(self):
        self.power_off()
        self.power_on()

    def reset(self):
        """Presses the reset button."""
        self.mark()
        self.qmp.execute("system_reset")
        self.wait_for_reset()

    def wait_for_reset(self):
        """Waits until the firmware starts anew. Later waits see only the new boot."""
        self._mark = self._wait(lambda line: line == _POWER_ON, self._mark, "a reset") + 1

    def wait_for_shutdown(self):
        self._poll(lambda: self._process.poll() == 0 or None, "the machine to switch itself off")

    @contextmanager
    def paused(self):
        """Stops the processor while the block runs, and gives it the RAM (a harness.memory.GuestMemory)."""
        assert self._memory is not None, "the machine was powered on without `memory=True`"
        self.qmp.execute("stop")
        try:
            with GuestMemory(self._memory) as memory:
                yield memory
        finally:
            self.qmp.execute("cont")

    def registers(self):
        """The first processor's registers by name, as RSP, while it is paused."""
        state = self.qmp.execute("human-monitor-command", **{"command-line": "info registers"})
        return {name: int(value, 16) for name, value in _REGISTER.findall(state)}

    # The trace

    def mark(self):
        self._mark = len(self.trace.lines)
        return self._mark

    def wait_for(self, wanted, *kinds):
        """Returns the text of the first line, of these kinds or any, that holds a text or matches a compiled pattern."""
        index = self._wait(lambda line: line.matches(wanted, kinds), self._mark, repr(wanted))
        return self.trace.lines[index].text

    def wait_for_text(self, *texts):
        """Waits until each of the texts has been drawn or printed, in any order."""
        for text in texts:
            self.wait_for(text, *SHOWN)

    def lines(self, *kinds):
        """The texts traced so far since the mark."""
        return [line.text for line in self.trace.lines[self._mark :] if line.matches("", kinds)]

    def texts(self):
        """All that has been drawn or printed since the mark, once the firmware waits for input again.

        A firmware that resets or boots instead has drawn the start of another screen, on which any text may be missing.
        """
        if not self.settle():
            self._fail("the firmware reset or booted instead of waiting for input")
        return self.lines(*SHOWN)

    def _wait(self, accept, start, what):
        def search():
            nonlocal start
            lines = self.trace.lines
            unseen, start = range(start, len(lines)), len(lines)
            return next((index for index in unseen if accept(lines[index])), None)

        return self._poll(search, what)

    def _poll(self, probe, what):
        deadline = time.monotonic() + PATIENCE
        while True:
            alive = self.running  # asked first: a machine's last words count
            if (result := probe()) is not None:
                return result
            if not alive:
                self._fail(f"the machine is off while waiting for {what}")
            if self._has_crashed():
                self._fail(f"the firmware crashed while waiting for {what}")
            if time.monotonic() > deadline:
                self._fail(f"waited {PATIENCE:.0f} s for {what}")
            time.sleep(_POLL_SECONDS)

    def _has_crashed(self):
        return "find image" in self._log("serial.log").lower()  # the last line of an exception's report

    def _log(self, name):
        return (self.folder / name).read_text(errors="replace")

    def _fail(self, reason):
        details = self._log("serial.log") + self._log("qemu.log")
        raise MachineError(f"{reason}; the trace ends:\n{self.trace.tail()}\n{details}")

    # The simulated board

    def set_board(self, settings):
        """Changes settings of the simulated board until its next reset."""
        self._wait_for_keyboard()
        start = self.mark()
        self._service.sendall(setting_lines(settings).encode())
        self._wait(lambda line: line == Line("setting", list(settings)[-1]), start, "the board to take its settings")

    def _wait_for_keyboard(self):
        def ready():
            stages = (line for line in reversed(self.trace.lines) if line in (_POWER_ON, _KEYBOARD_READY))
            return next(stages) == _KEYBOARD_READY or None

        self._poll(ready, "the consoles")

    def settle(self, ticks=_IDLE_FOR_KEY):
        """Waits until the firmware has dealt with all input and waits for more. False if it resets or boots instead."""
        start = len(self.trace.lines)
        self._wait_for_keyboard()
        token = next(self._tokens)
        self._service.sendall(f"?idle {ticks} {token}\n".encode())
        ends = (Line("input", f"idle {token}"), _POWER_ON, _READY_TO_BOOT)
        return self.trace.lines[self._wait(ends.__contains__, start, "the firmware to wait for input")] == ends[0]

    # Keyboard and pointer

    def _send(self, events):
        self.qmp.execute("input-send-event", events=events)

    def press(self, *keys):
        """The setup driver drops keys that queue up, so each is sent only when it waits, and is seen to be taken."""
        for number, key in enumerate(keys):
            while not self.settle():
                pass
            start = len(self.trace.lines) if number else self.mark()
            self._send(input_events.keystroke(key))
            self._wait(_KEY_TAKEN.__eq__, start, f"the key {key!r} to be read")

    def type(self, text):
        self.press(*text)

    def press_for_application(self, *keys):
        """For a program that reads the standard console, such as the shell: nothing tells when that takes a key."""
        self.mark()
        for key in keys:
            self.settle(len(input_events.keystroke(key)))
            self._send(input_events.keystroke(key))

    def _point(self, *steps):
        self.mark()
        for events in steps:
            self._send(events)
            self.settle(_IDLE_FOR_POINTER)

    def _positions(self, *points):
        screen = self.screenshot().size
        return [input_events.position(point, screen) for point in points]

    def move(self, x, y):
        self._point(*self._positions((x, y)))

    def click(self, x, y, button="left"):
        self._point(*self._positions((x, y)), input_events.button(button, True), input_events.button(button, False))

    def double_click(self, x, y):
        self.move(x, y)
        for down in (True, False, True):
            self._send(input_events.button("left", down))
        self._point(input_events.button("left", False))

    def drag(self, start, *path):
        """Presses at `start`, moves through the points of `path` and lets go at the last."""
        first, *rest = self._positions(start, *path)
        self._point(first, input_events.button("left", True), *rest, input_events.button("left", False))

    def wheel(self, notches):
        """Positive is away from the user."""
        name = "wheel-up" if notches > 0 else "wheel-down"
        self._point(*[input_events.button(name, True)] * abs(notches))
        self._send(input_events.button(name, False))

    # Screen and NVRAM

    def screenshot(self, path=None, settle=True):
        """The screen as a Pillow image, also saved where `path` is given. `settle=False` does not wait for the firmware."""
        if settle:
            self.settle()
        dump = self.folder / "screen.ppm"
        self.qmp.execute("screendump", filename=str(dump))
        with Image.open(dump) as file:
            image = file.convert("RGB")
        dump.unlink()
        if path:
            image.save(path)
        return image

    @property
    def nvram(self):
        """The non-volatile variables as they are in the flash now."""
        return VariableStore.load(self.emulator.variables)

    def variable(self, name, guid=None):
        """A non-volatile variable's bytes, or None."""
        found = self.nvram.find(name, guid)
        return found and found.data

    def write_variables(self, *variables):
        assert not self.running, "the firmware owns its NVRAM while it runs"
        store = self.nvram
        for variable in variables:
            store.set(variable)
        self.emulator.variables.write_bytes(store.pack())

    def patch_variable(self, name, changes):
        variable = self.nvram.find(name)
        data = bytearray(variable.data)
        for offset, value in changes.items():
            field = bytes([value]) if isinstance(value, int) else value
            data[offset : offset + len(field)] = field
        self.write_variables(replace(variable, data=bytes(data)))


def _memory_file_name(folder):
    """QEMU makes the file anew at each power-on."""
    return (_MEMORY_FOLDER if _MEMORY_FOLDER.is_dir() else folder) / f"tavrik-ram-{uuid.uuid4().hex}"


def seeded_store():
    """NVRAM with what the platform and the stock drivers write on a first boot, which takes the emulator seconds.

    The setup driver has never run on it, and it holds no boot options.
    """

    def first_boot():
        firmware = image_variant(lambda image: image.remove(SETUP_DRIVER))
        with Machine(firmware=firmware, store=EMPTY_STORE, timeout=None, settings={"boot_options": 0}) as machine:
            machine.settle()
            return machine.nvram.pack()

    return cached("variables.fd", first_boot)
