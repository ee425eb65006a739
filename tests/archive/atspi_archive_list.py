#!/usr/bin/python3
"""The archive window's list as a screen reader reads it, through the desktop accessibility bus.

Run under dbus-run-session and a display (xvfb-run): fills the program's archive with campaigns
(archive_worker), names their sites and rooms with the real tool, opens the archive window
alone, then reads its list through AT-SPI, as Orca does: its column headers, and every row's
campaign number, instrument, site and room, which must be what `nivalis archive list --json`
says of the same archive.

Usage: atspi_archive_list.py ARCHIVE_WORKER NIVALIS ARCHIVE_DRIVER
"""

import json
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

HEADINGS = ["N°", "Instrument", "Site", "Pièce", "Début", "Fin", "Périodes",
            "Moyenne ± U (Bq/m³)", "Complète", "Maintenance", "Étalonnage"]
# Two rows of one site, told apart by their rooms; one with no room.
DETAILS = {1: ("École Ferry", "Cave"), 2: ("École Ferry", "Salle 2"), 3: ("Mairie", "")}
TIMEOUT_S = 60


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def environment_of(folder):
    environment = dict(os.environ)
    environment.update({
        "HOME": folder,
        "XDG_DATA_HOME": os.path.join(folder, "data"),
        "XDG_CONFIG_HOME": os.path.join(folder, "config"),
    })
    return environment


def tool(nivalis, folder, arguments):
    run = subprocess.run([nivalis] + arguments, env=environment_of(folder), cwd=folder,
                         capture_output=True, text=True, timeout=TIMEOUT_S)
    if run.returncode != 0:
        fail("nivalis %s: %s%s" % (" ".join(arguments), run.stdout, run.stderr))
    return run.stdout


def fill(worker, nivalis, folder):
    archive = os.path.join(folder, "data", "NivalisP2012", "archive.sqlite")
    os.makedirs(os.path.dirname(archive))
    subprocess.run([worker, "1", "2", archive], check=True, timeout=TIMEOUT_S)
    for campaign, (site, room) in DETAILS.items():
        tool(nivalis, folder, ["archive", "details", str(campaign), "--site", site,
                               "--room", room])
    return json.loads(tool(nivalis, folder, ["archive", "list", "--json"]))["campaigns"]


def start_window(driver, folder):
    environment = environment_of(folder)
    environment.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] = environment["ASAN_OPTIONS"].replace(
            "strict_string_checks=1", "strict_string_checks=0")
    return subprocess.Popen([driver], cwd=folder, env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def find_table():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == "NivalisP2012":
            return pyatspi.findDescendant(
                application,
                lambda node: node is not None and node.getRoleName() == "table"
                and node.name == "Campagnes archivées")
    return None


def check(table, campaigns):
    grid = table.queryTable()
    headers = [grid.getColumnHeader(c).name for c in range(grid.nColumns)]
    if headers != HEADINGS:
        fail("column headers %r" % headers)
    by_id = {c["id"]: c for c in campaigns}
    seen = set()
    for row in range(grid.nRows):
        cells = [grid.getAccessibleAt(row, c).name for c in range(4)]
        campaign = by_id.get(int(cells[0])) if cells[0].isdigit() else None
        if campaign is None:
            fail("row %d reads %r: no such campaign in the list" % (row, cells))
        wanted = [str(campaign["id"]), str(campaign["instrument"]), campaign["site"],
                  campaign["room"]]
        if cells != wanted:
            fail("row %d reads %r, the tool lists %r" % (row, cells, wanted))
        seen.add(campaign["id"])
    if seen != set(by_id):
        fail("rows of campaigns %r, the tool lists %r" % (sorted(seen), sorted(by_id)))
    rooms = {c["id"]: c["room"] for c in campaigns}
    if any(rooms[campaign] != room for campaign, (site, room) in DETAILS.items()):
        fail("the tool lists the rooms %r" % rooms)


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    worker, nivalis, driver = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        campaigns = fill(worker, nivalis, folder)
        if len(campaigns) != 4:
            fail("the archive holds %d campaigns" % len(campaigns))
        window = start_window(driver, folder)
        try:
            deadline = time.monotonic() + TIMEOUT_S
            while time.monotonic() < deadline:
                if window.poll() is not None:
                    fail("the window ended: " + window.stderr.read())
                table = find_table()
                if table is not None and table.queryTable().nRows == len(campaigns):
                    break
                time.sleep(0.2)
            else:
                fail("no list of %d campaigns on the accessibility bus" % len(campaigns))
            check(table, campaigns)
        finally:
            window.terminate()
            window.wait(10)
    print("ok: %d campaigns read by number and room through AT-SPI" % len(campaigns))


if __name__ == "__main__":
    main()
