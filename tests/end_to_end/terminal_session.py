#!/usr/bin/env python3
"""Whole sessions in a pseudo-terminal, as a person at the keyboard has
them: each prompt is on the screen before the program waits, the typing is
echoed, the exit prompt waits for two presses of Enter, and the record file
gains the line. A refused purchase (a decimal comma in the cost) waits for
Enter too, with its message on the screen, and records nothing; after two
words for one answer, the questions after it pass by, and an answer typed
to one of them does not count as a press of Enter."""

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


def session(program, folder, entries, closing):
    """Types `entries` at their prompts, expects `closing`, then presses
    Enter twice; returns the exit status."""
    child, terminal = pty.fork()
    if child == 0:
        os.chdir(folder)
        os.execv(program, [program])
    screen = Screen(terminal)
    for prompt, entry in zip(PROMPTS, entries):
        screen.read_until(prompt)
        assert screen.quiet_for(0.2), "the program wrote more before the entry was typed"
        os.write(terminal, entry + b"\n")
        screen.read_until(entry + b"\r\n")  # the terminal's echo
    screen.read_until(closing)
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
    assert os.WIFEXITED(status), f"wait status {status}"
    return os.WEXITSTATUS(status)


def recorded(program, folder):
    status = session(program, folder, ENTRIES, CLOSING)
    assert status == 0, f"exit status {status}"
    with open(os.path.join(folder, "ostrelin.txt"), "rb") as record:
        content = record.read()
    assert content == b"13/09/15\tSedan\t870.5\t40\t55.2\n", f"record file holds {content!r}"


def refused(program, folder):
    closing = (b"Nothing was recorded: the total cost \"55,20\" is not a number: \",20\" was left over after \"55\"; "
               b"a number takes a decimal point, as in 55.20.\r\n\r\nPlease press ENTER twice to exit...\r\n")
    status = session(program, folder, ENTRIES[:4] + [b"55,20"], closing)
    assert status == 1, f"exit status {status}"
    assert not os.path.exists(os.path.join(folder, "ostrelin.txt")), "a refused purchase made the record file"


def refused_at_once(program, folder):
    """Two words at the car type: the rest of the questions pass by, the
    message shows, and the person types the odometer reading they meant
    to answer next; only two presses of Enter on lines of their own end the
    program."""
    child, terminal = pty.fork()
    if child == 0:
        os.chdir(folder)
        os.execv(program, [program])
    screen = Screen(terminal)
    for prompt, entry in zip(PROMPTS, [b"13/09/15", b"Peugeot 308"]):
        screen.read_until(prompt)
        os.write(terminal, entry + b"\n")
    screen.read_until(b"Nothing was recorded: the car type \"Peugeot 308\" is two words")
    screen.read_until(b"Please press ENTER twice to exit...\r\n")
    for typed, ends in ((b"870.5\n", False), (b"\n", False), (b"\n", True)):
        os.write(terminal, typed)
        time.sleep(0.3)
        finished, status = os.waitpid(child, os.WNOHANG)
        if not ends:
            assert finished == 0, f"ended after {typed!r}; screen ends with {screen.seen[-200:]!r}"
    deadline = time.monotonic() + 10
    while not finished:
        assert time.monotonic() < deadline, "still running after two presses of Enter on lines of their own"
        time.sleep(0.05)
        finished, status = os.waitpid(child, os.WNOHANG)
    assert os.WIFEXITED(status) and os.WEXITSTATUS(status) == 1, f"wait status {status}"
    assert not os.path.exists(os.path.join(folder, "ostrelin.txt")), "a refused purchase made the record file"


def main():
    for check in (recorded, refused, refused_at_once):
        with tempfile.TemporaryDirectory(prefix="fuel_recorder_terminal_") as folder:
            check(os.path.abspath(sys.argv[1]), folder)
        print(f"terminal session, {check.__name__}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
