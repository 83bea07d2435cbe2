# SPDX-License-Identifier: GPL-3.0-or-later
# Asks the open About box over the AT-SPI bus, again and again for two
# seconds, for its board's place on the screen, a question that goes to the
# game every time, and prints the slowest answer. Fails when the box is not on
# the bus within 20 s or an answer takes 100 ms or more.
import sys
import time

import pyatspi

GOAL_MS = 100
MEASURED_S = 2.0


def find_about_box():
    for application in pyatspi.Registry.getDesktop(0):
        for window in application or []:
            if window is not None and window.name == "About Korvel":
                return window
    return None


def main():
    deadline = time.monotonic() + 20
    box = find_about_box()
    while box is None and time.monotonic() < deadline:
        time.sleep(0.1)
        box = find_about_box()
    if box is None:
        print("the About box is not on the accessibility bus")
        return 1
    board = box.getChildAtIndex(0)
    slowest = 0.0
    answers = 0
    end = time.monotonic() + MEASURED_S
    while time.monotonic() < end:
        start = time.monotonic()
        board.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        slowest = max(slowest, time.monotonic() - start)
        answers += 1
        # Spread over the rings and the rests between the halves.
        time.sleep(0.01)
    slowest_ms = slowest * 1000
    print("About box over AT-SPI: slowest of %d answers %.1f ms (board named \"%s\"), goal < %d ms"
          % (answers, slowest_ms, board.name, GOAL_MS))
    return 0 if slowest_ms < GOAL_MS else 1


sys.exit(main())
