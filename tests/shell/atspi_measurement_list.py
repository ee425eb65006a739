#!/usr/bin/python3
"""The measurement list as a screen reader reads it, through the desktop accessibility bus.

Run under dbus-run-session and a display (xvfb-run): starts nivalis-sim on a pseudo-terminal and
the window's program with a scripted hand (it opens "Lecture Sonde" and presses "Lecture"), then
reads the list through AT-SPI, as Orca does: a table, its column headers, and every line a row of
cells. What it reads must be what the program wrote, line for line, to its recovery copy.

Usage: atspi_measurement_list.py NIVALIS_SIM DOWNLOAD_DRIVER
"""

import json
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

MEASUREMENTS = 40
HEADINGS = ["Date et heure", "Pile (V)", "Imp/h", "Bq/m³", "Choc", "Déf. pile", "Impulsions"]
TIMEOUT_S = 60


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def start_simulator(sim, folder):
    scenario = os.path.join(folder, "scenario.json")
    with open(scenario, "w") as f:
        json.dump({"measurements": MEASUREMENTS}, f)
    link = os.path.join(folder, "ttyNivalis")
    process = subprocess.Popen([sim, "--link", link, "--scenario", scenario, "--baud", "0"],
                               stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    if "serving on" not in line:
        fail("nivalis-sim did not start: " + line)
    return process, link


def start_window(driver, folder, link):
    environment = dict(os.environ)
    environment.update({
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "NIVALIS_EXTRA_PORTS": link,
        "HOME": folder,
        "XDG_DATA_HOME": os.path.join(folder, "data"),
        "XDG_CONFIG_HOME": os.path.join(folder, "config"),
    })
    # The X keyboard library hands strndup a length beyond its NUL-terminated name: under the
    # sanitizers, strict string checks would take that for our fault. The rest stays strict.
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] = environment["ASAN_OPTIONS"].replace(
            "strict_string_checks=1", "strict_string_checks=0")
    # French, as the technician's program starts by default once chosen.
    with open(os.path.join(folder, "NivalisP2012.ini"), "w") as f:
        f.write("[CONFIG]\nLanguage=1036\n")
    return subprocess.Popen([driver], cwd=folder, env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def find_table(application):
    """The measurement list: the table the window names "Mesures téléchargées"."""
    found = pyatspi.findDescendant(
        application,
        lambda node: node is not None and node.getRoleName() == "table"
        and node.name == "Mesures téléchargées")
    return found


def window_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == "NivalisP2012":
            return application
    return None


def recovered_lines(folder):
    path = os.path.join(folder, "data", "NivalisP2012", "download-in-progress.txt")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    marker = "\nLINES\n"
    if marker not in text:
        fail("the recovery copy holds no lines: " + path)
    # Each line follows the hexadecimal bytes of its record and a tab.
    return [line.split("\t", 1)[1] for line in text.split(marker, 1)[1].split("\n")[:-1]]


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    sim, driver = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        simulator, link = start_simulator(sim, folder)
        window = start_window(driver, folder, link)
        try:
            deadline = time.monotonic() + TIMEOUT_S
            table = None
            while time.monotonic() < deadline:
                if window.poll() is not None:
                    fail("the window ended: " + window.stderr.read())
                application = window_application()
                table = find_table(application) if application else None
                if table is not None and table.queryTable().nRows == MEASUREMENTS:
                    break
                time.sleep(0.2)
            else:
                fail("no table of %d lines on the accessibility bus" % MEASUREMENTS)
            check(table, recovered_lines(folder))
        finally:
            window.terminate()
            window.wait(10)
            simulator.terminate()
            simulator.wait(10)
    print("ok: %d lines read cell by cell through AT-SPI" % MEASUREMENTS)


def check(table, lines):
    grid = table.queryTable()
    if len(lines) != MEASUREMENTS:
        fail("the recovery copy holds %d lines" % len(lines))
    if grid.nColumns != len(HEADINGS):
        fail("%d columns" % grid.nColumns)
    headers = [grid.getColumnHeader(c).name for c in range(grid.nColumns)]
    if headers != HEADINGS:
        fail("column headers %r" % headers)
    descriptions = [grid.getColumnDescription(c) for c in range(grid.nColumns)]
    if descriptions != HEADINGS:
        fail("column descriptions %r" % descriptions)
    for row, line in enumerate(lines):
        cells = [grid.getAccessibleAt(row, c) for c in range(grid.nColumns)]
        read = [cell.name for cell in cells]
        if read != line.split("\t"):
            fail("row %d reads %r, the program wrote %r" % (row, read, line))
        if any(cell.getRoleName() != "table cell" for cell in cells):
            fail("row %d: roles %r" % (row, [cell.getRoleName() for cell in cells]))
        if grid.getRowAtIndex(grid.getIndexAt(row, 3)) != row:
            fail("row %d: index and row disagree" % row)
    # Walked as children, as a review cursor does: the headings first, then line by line.
    if table.childCount != (MEASUREMENTS + 1) * len(HEADINGS):
        fail("%d children" % table.childCount)
    if table.getChildAtIndex(2).name != HEADINGS[2]:
        fail("first row of children: %r" % table.getChildAtIndex(2).name)
    last = table.getChildAtIndex(MEASUREMENTS * len(HEADINGS) + 6)
    if last.name != lines[-1].split("\t")[6]:
        fail("last child reads %r" % last.name)


if __name__ == "__main__":
    main()
