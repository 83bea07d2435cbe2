#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the game's two boards over the AT-SPI bus as a screen reader does: each table's row
# and column counts and one cell found by its row and column, with its name.
# Usage: accessible_tables.py <board side> <row> <column>, rows and columns from 0.
# Prints one line per board, "<name> <rows>x<columns> <cell's row>,<cell's column> <cell's name>",
# and ends with 1 when a board is missing.
import sys

import pyatspi


def find_tables(accessible, found):
    if accessible is None:
        return
    if accessible.getRole() == pyatspi.ROLE_TABLE:
        found[accessible.name] = accessible
        return
    for index in range(accessible.childCount):
        find_tables(accessible.getChildAtIndex(index), found)


def main():
    side, row, column = (int(argument) for argument in sys.argv[1:4])
    del side  # the caller compares the counts
    desktop = pyatspi.Registry.getDesktop(0)
    found = {}
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name.lower() == "korvel":
            find_tables(application, found)
    if not {"Dump", "Korvel"} <= found.keys():
        print("tables found: " + ", ".join(sorted(found)), file=sys.stderr)
        return 1
    for name in ("Dump", "Korvel"):
        table = found[name].queryTable()
        cell = table.getAccessibleAt(row, column)
        index = table.getIndexAt(row, column)
        print(f"{name} {table.nRows}x{table.nColumns} "
              f"{table.getRowAtIndex(index)},{table.getColumnAtIndex(index)} {cell.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
