#!/usr/bin/env python3
"""One whole session in a pseudo-terminal, as a person at the keyboard
has it: each prompt is on the screen before the program waits, the typing
is echoed, the exit prompt waits for two presses of Enter, and the record
file gains the line."""

import os
import pty
import select
import sys
import tempfile
import time

PROMPTS = [
    b"Please enter todays DATE:  using the separators __/__/____\r\n\r\n",
    b"\r\nPlease enter the CAR TYPE\r\n\r\n",
    b"\r\nPlease enter the cars ODOMETER reading \r\n\r\n",
    b"\r\nPlease enter the FUEL QTY PURCHASED in litres\r\n\r\n",
    b"\r\nPlease enter the TOTAL COST of fuel\r\n\r\n",
]
ENTRIES = [b"13/09/15", b"Sedan", b"870.5", b"40", b"55.20"]
CLOSING = (b"\r\nYou have entered the follwoing: \r\n\r\n On the 13/09/15  you purchased fuel for the  Sedan\r\n"
           b" you have the Odometer reading 870.5 Kilometers and you obtained 40 lites of\r\n"
           b" fuel with a total cost of $ 55.2\r\n\r\n Thank you\r\n\r\n\r\nPlease press ENTER twice to exit...\r\n")


class Screen:
    def __init__(self, terminal):
        self.terminal = terminal
        self.seen = b""
        self.cursor = 0  # where the next expected text may start

    def read_until(self, text, seconds=10):
        """Waits until `text` stands on the screen after what was already expected."""
        deadline = time.monotonic() + seconds
        while text not in self.seen[self.cursor:]:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([self.terminal], [], [], remaining)[0]:
                raise AssertionError(f"waited for {text!r}, screen ends with {self.seen[-200:]!r}")
            try:
                chunk = os.read(self.terminal, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                raise AssertionError(f"the program ended before {text!r}; screen ends with {self.seen[-200:]!r}")
            self.seen += chunk
        self.cursor = self.seen.index(text, self.cursor) + len(text)

    def quiet_for(self, seconds):
        return self.cursor == len(self.seen) and not select.select([self.terminal], [], [], seconds)[0]


def session(program, folder):
    child, terminal = pty.fork()
    if child == 0:
        os.chdir(folder)
        os.execv(program, [program])
    screen = Screen(terminal)
    for prompt, entry in zip(PROMPTS, ENTRIES):
        screen.read_until(prompt)
        assert screen.quiet_for(0.2), "the program wrote more before the entry was typed"
        os.write(terminal, entry + b"\n")
        screen.read_until(entry + b"\r\n")  # the terminal's echo
    screen.read_until(CLOSING)
    os.write(terminal, b"\n")
    screen.read_until(b"\r\n")
    time.sleep(0.3)
    assert os.waitpid(child, os.WNOHANG) == (0, 0), "ended after one press of Enter"
    os.write(terminal, b"\n")
    deadline = time.monotonic() + 10
    while True:
        finished, status = os.waitpid(child, os.WNOHANG)
        if finished:
            break
        assert time.monotonic() < deadline, "still running after the second press of Enter"
        time.sleep(0.05)
    assert os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, f"wait status {status}"
    with open(os.path.join(folder, "ostrelin.txt"), "rb") as record:
        content = record.read()
    assert content == b"13/09/15\tSedan\t870.5\t40\t55.2\n", f"record file holds {content!r}"


def main():
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_terminal_") as folder:
        session(os.path.abspath(sys.argv[1]), folder)
    print("terminal session: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
