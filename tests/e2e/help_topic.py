#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads over the AT-SPI bus which topic the game's help viewer shows, as a screen reader does:
# the name of the viewer's topic text, the one text there that cannot be edited (the toolkit
# gives it the role of a label).
# Usage: help_topic.py <viewer's window title>
# Prints the topic's title and ends with 1 when no such viewer is open.
import sys

import pyatspi


def find_topic(accessible):
    if accessible is None:
        return None
    if (accessible.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_LABEL) and accessible.name and
            not accessible.getState().contains(pyatspi.STATE_EDITABLE)):
        return accessible.name
    for index in range(accessible.childCount):
        found = find_topic(accessible.getChildAtIndex(index))
        if found is not None:
            return found
    return None


def main():
    title = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or application.name.lower() != "korvel":
            continue
        for window in range(application.childCount):
            frame = application.getChildAtIndex(window)
            if frame is not None and frame.name == title:
                topic = find_topic(frame)
                if topic is not None:
                    print(topic)
                    return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
