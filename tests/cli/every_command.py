#!/usr/bin/python3
"""Every command of the tool run as the installed program runs it, in French and in English.

The built programs are laid in a folder of their own with an installation file of the test's
(its reference level, its laboratory, a password set by nivalis-password), as a folder
installation is laid; each language gets its own settings file, home, data and configuration
folders, and two nivalis-sim on pseudo-terminals. Every command and sub-command of the tool's
table is run as a separate process without a display, its main output made for real, and read
back by another program: pdftotext for a PDF, a zip and XML reader for a workbook, the csv and
json modules (python3 -m json.tool) for CSV and JSON, a Windows-1252 decoding for a result file.
The figures are checked against the test's own sums of the result file's impulses. A command of
the table that no row here runs fails the test: the table is read from the tool's completion.
The window is started too, on a display of its own (xvfb-run) where there is one to start: what
it says of the instrument it found is read through the accessibility bus (AT-SPI, Debian's
python3-pyatspi), as a screen reader reads it, then it is ended.

Usage: every_command.py NIVALIS NIVALIS_SIM NIVALIS_PASSWORD WINDOW ENGLISH_MODULE
                        INSTALLATION_FILE WORK_FOLDER
       every_command.py --window WINDOW NIVALIS_SIM FOLDER LANGUAGE   (under dbus-run-session
                        and xvfb-run, in the system's Python)
"""

import concurrent.futures
import csv
import datetime
import glob
import json
import math
import os
import re
import shutil
import subprocess
import sys
import time
import types
import zipfile
import xml.etree.ElementTree as ElementTree

TIMEOUT_S = 60
PASSWORD = "e2e-Clé 7"
REFERENCE = 250  # the installation's level, not the tool's 300
LABORATORY = "Laboratoire Névé"
SITE = "École Ferry"
SHEET = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"

# What each language's texts say, to tell that the program spoke it.
WORDS = {
    "fr": {"language": 1036, "report": "Rapport de mesure du radon",
           "found": "Instrument détecté sur", "ok": "Ok",
           "saved": "mesures enregistrées", "mean": "Concentration moyenne",
           "survey": "Rapport de site", "compare": "Comparaison avant / après",
           "round": "n° %d, série 2 sur 2", "alone": "n° %d\n"},
    "en": {"language": 2057, "report": "Radon measurement report",
           "found": "Instrument detected on", "ok": "OK",
           "saved": "measurements saved", "mean": "Mean concentration",
           "survey": "Site report", "compare": "Before and after comparison",
           "round": "No. %d, round 2 of 2", "alone": "No. %d\n"},
}
# A warning of Qt's own on standard error: something the program did not mean (a font missing,
# an option read that the command does not define, a platform that failed).
QT_WARNING = re.compile(r"(?m)^(Q[A-Za-z]+(::\w+)?:|qt\.[\w.]+:)")
# A trace of French in an English text: a blank before a colon, the commonest small words.
FRENCH_TRACE = re.compile(r"\s[:;]|\b(le|la|les|des|du|une|est|pas|sur|dans)\b")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Installation:
    """The programs in a folder of their own, beside their modules and installation file."""

    def __init__(self, arguments, folder):
        nivalis, self.sim, password, window, module, installation = arguments
        self.folder = os.path.join(folder, "programs")
        os.makedirs(self.folder)
        self.nivalis = self.lay(nivalis)
        self.password_tool = self.lay(password)
        self.window = self.lay(window)
        self.lay(module)
        self.file = os.path.join(self.folder, "NivalisP2012-install.ini")
        with open(installation, encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r"(?m)^ReferenceLevel=.*$", "ReferenceLevel=%d" % REFERENCE, text)
        text = re.sub(r"(?m)^Name=.*$", "Name=" + LABORATORY, text)
        with open(self.file, "w", encoding="utf-8") as f:
            f.write(text)

    def lay(self, path):
        """A hard link where it can (the same file), else a copy: the program finds its
        modules and installation file beside its own path."""
        target = os.path.join(self.folder, os.path.basename(path))
        try:
            os.link(path, target)
        except OSError:
            shutil.copy2(path, target)
        return target


def command_of(arguments):
    """The command of the table that arguments name, as the tool finds it: --unit may stand
    anywhere, a command of the archive after its name ("archive show")."""
    words = []
    skip = False
    for argument in arguments:
        if skip or argument.startswith("--unit="):
            skip = False
        elif argument == "--unit":
            skip = True
        else:
            words.append(argument)
    return " ".join(words[:2]) if words[0] in ("archive", "qa") else words[0]


class Run:
    def __init__(self, process, stdout, stderr):
        self.status = process.returncode
        self.out = stdout
        self.err = stderr

    def text(self):
        return self.out + self.err


class Language:
    """One language's user: a working folder with its settings file, its own home and data."""

    def __init__(self, installation, folder, name, place=None):
        self.installation = installation
        self.name = name
        self.words = WORDS[name]
        self.folder = os.path.join(folder, place or name)
        self.out = os.path.join(self.folder, "out")
        os.makedirs(self.out)
        with open(os.path.join(self.folder, "NivalisP2012.ini"), "w") as f:
            f.write("[CONFIG]\nLanguage=%d\n" % self.words["language"])
        self.links = []
        self.simulators = []
        self.covered = set()
        self.environment = self.environment_of(os.path.join(self.folder, "data"))

    def environment_of(self, data):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        environment.update({"HOME": self.folder, "XDG_DATA_HOME": data,
                            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
                            "XDG_RUNTIME_DIR": runtime, "LC_ALL": "C.UTF-8"})
        return environment

    def path(self, name):
        return os.path.join(self.out, name)

    def start_simulator(self, scenario):
        index = len(self.simulators)
        scenario_file = os.path.join(self.folder, "scenario%d.json" % index)
        with open(scenario_file, "w") as f:
            json.dump(scenario, f)
        link = os.path.join(self.folder, "tty%d" % index)
        process = subprocess.Popen(
            [self.installation.sim, "--link", link, "--scenario", scenario_file, "--baud", "0"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.simulators.append(process)
        line = process.stdout.readline()
        if "serving on" not in line:
            process.kill()
            raise Failure("nivalis-sim did not start: " + line + process.communicate()[1])
        self.links.append(link)
        return link

    def stop_simulators(self):
        for process in self.simulators:
            process.terminate()
            process.wait(10)

    def tool(self, arguments, expected=0, stdin="", data=None, more={}):
        """The tool as a user runs it, without a display (unless more names one); the command
        of the table it runs counted as covered."""
        self.covered.add(command_of(arguments))
        environment = self.environment_of(data) if data else dict(self.environment)
        environment.update(more)
        environment["NIVALIS_EXTRA_PORTS"] = ":".join(self.links)
        process = subprocess.Popen([self.installation.nivalis] + arguments, cwd=self.folder,
                                   env=environment, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        stdout, stderr = process.communicate(stdin, timeout=TIMEOUT_S)
        run = Run(process, stdout, stderr)
        check(run.status == expected,
              "%s: nivalis %s ended with %s, not %s:\n%s" %
              (self.name, " ".join(arguments), run.status, expected, run.text()))
        warning = QT_WARNING.search(run.err)
        check(not warning, "nivalis %s warned:\n%s" % (" ".join(arguments), run.err))
        if self.name == "en":
            trace = FRENCH_TRACE.search(run.text())
            check(not trace, "%s: French in English: %r in\n%s" %
                  (" ".join(arguments), trace and trace.group(0), run.text()))
        return run


# Readers: each output read back by another program than the one that wrote it.

def json_of(run):
    """The one object printed, through python3 -m json.tool."""
    read = subprocess.run([sys.executable, "-m", "json.tool"], input=run.out, text=True,
                          capture_output=True)
    check(read.returncode == 0, "json.tool refuses %r: %s" % (run.out, read.stderr))
    return json.loads(read.stdout)


def pdf_text(path):
    read = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True)
    check(read.returncode == 0, "pdftotext refuses %s: %s" % (path, read.stderr))
    return read.stdout


def workbook(path):
    """The sheets of an .xlsx by name, each a list of rows of cell texts."""
    with zipfile.ZipFile(path) as z:
        check(z.testzip() is None, path + ": a damaged member")
        strings = []
        if "xl/sharedStrings.xml" in z.namelist():
            for item in ElementTree.fromstring(z.read("xl/sharedStrings.xml")).iter(SHEET + "si"):
                strings.append("".join(t.text or "" for t in item.iter(SHEET + "t")))
        names = [s.get("name") for s in
                 ElementTree.fromstring(z.read("xl/workbook.xml")).iter(SHEET + "sheet")]
        sheets = {}
        for index, name in enumerate(names, 1):
            root = ElementTree.fromstring(z.read("xl/worksheets/sheet%d.xml" % index))
            rows = []
            for row in root.iter(SHEET + "row"):
                cells = []
                for cell in row.iter(SHEET + "c"):
                    value = cell.find(SHEET + "v")
                    text = value.text if value is not None else ""
                    if cell.get("t") == "s":
                        text = strings[int(text)]
                    elif cell.get("t") == "inlineStr":
                        text = "".join(t.text or "" for t in cell.iter(SHEET + "t"))
                    cells.append(text)
                rows.append(cells)
            sheets[name] = rows
        return sheets


def result_file(path):
    """A result file as the laboratory's own script reads it: Windows-1252, CR LF, a header of
    labels and values, then one tab-separated line a period. Its header's values by their
    place, and its lines."""
    with open(path, "rb") as f:
        raw = f.read()
    check(raw.endswith(b"\r\n") and b"\n" not in raw.replace(b"\r\n", b""),
          path + ": lines not ended by CR LF")
    rows = raw.decode("cp1252").split("\r\n")[:-1]
    values = [row.split(":", 1)[1].strip() if ":" in row else "" for row in rows[:11]]
    header = {"number": int(values[0]), "coefficient": float(values[2].replace(",", ".")),
              "background": float(values[3].replace(",", ".")),
              "period": int(re.match(r"\d+", values[5]).group(0)), "count": int(values[10])}
    lines = [row.split("\t") for row in rows[12:]]
    check(all(len(line) == 7 for line in lines), path + ": a line without its 7 columns")
    check(len(lines) == header["count"],
          "%s: %d lines, %d announced" % (path, len(lines), header["count"]))
    return header, lines


def mean_of(header, lines):
    """C = Coef x (sum of impulses / measured hours - Bdf), from the file's own columns."""
    hours = len(lines) * header["period"] / 60
    return header["coefficient"] * (sum(int(line[6]) for line in lines) / hours -
                                    header["background"])


def close(a, b, what):
    check(abs(a - b) <= 1e-9 * max(1.0, abs(b)), "%s: %r, computed %r" % (what, a, b))


def number_in(text, value):
    """Whether the text writes the whole number, as a report does from 100 up: a half up, where
    Python's round() would take the even neighbour (358.5 is written 359)."""
    return re.search(r"(?<![\d,.])%d(?![\d])" % math.floor(value + 0.5), text) is not None


def table_commands(user):
    """Every command of the tool's table and of its archive's, as the completion lists them."""
    names = set()
    top = user.tool(["__complete", ""]).out.split()
    for name in top:
        if name == "--help":
            continue
        if name in ("archive", "qa"):
            sub = user.tool(["__complete", name, ""]).out.split()
            names.update(name + " " + n for n in sub if n != "--help")
        else:
            names.add(name)
    check(len(names) > 10, "the completion lists %r" % names)
    return names


def with_number(block, number):
    """The parameter block with another instrument number: tens, then units, in two fields."""
    data = bytearray.fromhex(block)
    data[28] = (data[28] & 0xF0) | (number // 10)
    data[29] = ((number % 10) << 4) | (data[29] & 0x0F)
    return data.hex()


def instrument_commands(user):
    first = user.start_simulator({"measurements": 336})
    ports = json_of(user.tool(["ports", "--json"]))
    check(first in ports["ports"], "ports lists %r" % ports["ports"])
    found = json_of(user.tool(["detect", "--json"]))
    check(found["found"] and found["port"] == first, "detect: %r" % found)
    info = json_of(user.tool(["info", "--port", first, "--json"]))
    check(info["number"] == 17 and info["coefficient"] == 50, "info: %r" % info)

    now = datetime.datetime.now().replace(microsecond=0)
    given = now.strftime("%d/%m/%Y %H:%M:%S")
    set_clock = json_of(user.tool(["clock", "--port", first, "--set", given, "--json"]))
    check(set_clock["set"] and set_clock["clock"] == now.isoformat(), "clock set: %r" % set_clock)
    read = json_of(user.tool(["clock", "--port", first, "--json"]))
    drift = datetime.datetime.fromisoformat(read["clock"]) - now
    check(not read["set"] and abs(drift.total_seconds()) < 30, "clock read back: %r" % read)

    saved = user.path("first.txt")
    run = user.tool(["download", "--port", first, "--output", saved])
    check(user.words["saved"] in run.out, "download: " + run.text())
    header, lines = result_file(saved)
    check(header["number"] == 17 and len(lines) == 336, "the result file: %r" % header)

    # A second instrument, numbered 18, for the commands that take every one.
    block = json_of(user.tool(["archive", "show", "1", "--json"]))
    second = user.start_simulator({"block": with_number(block["parameter_block"], 18),
                                   "measurements": 200})
    every = json_of(user.tool(["detect", "--all", "--json"]))
    check(sorted(i["port"] for i in every["instruments"]) == sorted([first, second]),
          "detect --all: %r" % every)
    folder = user.path("every")
    os.makedirs(folder)
    user.tool(["download", "--all", "--output-dir", folder])
    files = sorted(os.listdir(folder))
    numbers = sorted(result_file(os.path.join(folder, f))[0]["number"] for f in files)
    check(numbers == [17, 18], "download --all wrote %r, numbered %r" % (files, numbers))
    return first, saved


def campaign_commands_on_files(user, saved):
    header, lines = result_file(saved)
    mean = mean_of(header, lines)
    above = sum(1 for line in lines if int(line[3]) > REFERENCE)
    stats = json_of(user.tool(["stats", saved, "--json"]))
    close(stats["mean_bq_m3"], mean, "stats mean")
    check(stats["n"] == len(lines), "stats n: %r" % stats["n"])
    check(stats["reference_bq_m3"] == REFERENCE and stats["above_reference"] == above,
          "stats against the installation's level: %r, %r (%d above)" %
          (stats["reference_bq_m3"], stats["above_reference"], above))
    text = user.tool(["stats", saved]).out
    check(user.words["mean"] in text, "stats: " + text)

    report = user.path("report.pdf")
    user.tool(["report", saved, "--output", report, "--site", SITE, "--room", "Cave"])
    page = pdf_text(report)
    for expected in (user.words["report"], LABORATORY, SITE, "%d Bq/m³" % REFERENCE):
        check(expected in page, "the report lacks %r:\n%s" % (expected, page[:3000]))
    check(number_in(page, mean), "the report lacks the mean %r" % mean)
    # --unit before the command: a drawing command all the same.
    in_pci = user.path("report-pci.pdf")
    user.tool(["--unit", "pCi/L", "report", saved, "--output", in_pci])
    check("pCi/L" in pdf_text(in_pci), "the report in pCi/L lacks its unit")
    # Displays named that cannot be reached: an X display gone with its SSH session, a Wayland
    # one. The tool shows nothing and needs neither.
    unreachable = user.path("report-unreachable.pdf")
    user.tool(["report", saved, "--output", unreachable],
              more={"DISPLAY": ":4093", "WAYLAND_DISPLAY": "nivalis-none"})
    check(number_in(pdf_text(unreachable), mean), "the report made without a display")

    book = user.path("periods.xlsx")
    user.tool(["export", saved, "--format", "xlsx", "--output", book])
    sheets = workbook(book)
    periods = list(sheets.values())[0]
    check(len(periods) == len(lines) + 1, "the workbook's %d rows" % len(periods))
    check([float(row[6]) for row in periods[1:]] == [float(line[6]) for line in lines],
          "the workbook's impulses differ from the file's")
    # The statistics sheet: the installation's level, then the periods above it.
    figures = [row[1] for row in list(sheets.values())[1] if len(row) > 1]
    check(str(REFERENCE) in figures and
          figures[figures.index(str(REFERENCE)) + 1] == str(above),
          "the workbook's level and count above it: %r" % figures)
    table = user.path("periods.csv")
    user.tool(["export", saved, "--format", "csv", "--output", table])
    with open(table, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    check(len(rows) == len(lines) + 1 and [r[6] for r in rows[1:]] == [l[6] for l in lines],
          "the CSV's %d rows differ from the file's" % len(rows))
    return mean


def archive_commands(user, first_mean):
    listed = json_of(user.tool(["archive", "list", "--json"]))
    ids = sorted(c["id"] for c in listed["campaigns"])
    check(ids == [1, 2], "archive list: %r" % ids)
    for campaign, room in ((1, "Cave"), (2, "Salle 2")):
        # The site in other capitals: the survey finds them as one.
        site = SITE if campaign == 1 else SITE.upper()
        user.tool(["archive", "details", str(campaign), "--site", site,
                                      "--room", room])
    shown = json_of(user.tool(["archive", "show", "2", "--json"]))
    check(shown["site"] == SITE.upper() and shown["room"] == "Salle 2", "archive show: %r" % shown)
    exported = user.path("second.txt")
    user.tool(["archive", "export", "2", "--output", exported])
    second_header, second_lines = result_file(exported)
    check(second_header["number"] == 18 and len(second_lines) == 200,
          "archive export: %r" % second_header)
    second_mean = mean_of(second_header, second_lines)

    # Imported into an archive of its own, where it is new.
    other = os.path.join(user.folder, "other-data")
    user.tool(["archive", "import", exported], data=other)
    imported = json_of(user.tool(["archive", "list", "--json"], data=other))
    check([c["instrument"] for c in imported["campaigns"]] == [18], "import: %r" % imported)

    # The trail of the changes: each detail set, who set it; the archive checked whole, then
    # found changed once a record byte is changed behind the program's back.
    history = json_of(user.tool(["archive", "history", "2", "--json"]))
    check([(e["kind"], e["field"]) for e in history["events"]][-2:] ==
          [("details", "site"), ("details", "room")], "archive history: %r" % history)
    check(json_of(user.tool(["archive", "check", "--json"]))["intact"], "archive check")
    held = glob.glob(os.path.join(other, "*", "archive.sqlite"))
    check(len(held) == 1, "the other archive: %r" % held)
    subprocess.run(["sqlite3", held[0], "UPDATE campaign_contents SET lines = lines || ' '"],
                   check=True, timeout=TIMEOUT_S)
    user.tool(["archive", "check"], expected=12, data=other)
    user.tool(["archive", "delete", "1", "--reason", "essai"], stdin="mirtol42\n", expected=2,
              data=other)
    user.tool(["archive", "delete", "1", "--reason", "essai"], stdin=PASSWORD + "\n", data=other)
    check(json_of(user.tool(["archive", "list", "--json"], data=other))["campaigns"] == [],
          "archive delete")

    register = json_of(user.tool(["archive", "instruments", "--json"]))
    check(sorted(i["instrument"] for i in register["instruments"]) == [17, 18],
          "archive instruments: %r" % register)

    report = user.path("archived.pdf")
    user.tool(["report", "--archive", "1", "--output", report])
    page = pdf_text(report)
    check("Cave" in page and SITE in page, "the archived report lacks its details")
    reports = user.path("reports")
    user.tool(["report", "--archive", "1", "2", "--output-dir", reports])
    for campaign, mean in ((1, first_mean), (2, second_mean)):
        check(number_in(pdf_text(os.path.join(reports, "campagne-%d.pdf" % campaign)), mean),
              "campagne-%d.pdf lacks its mean %r" % (campaign, mean))
    # The latest report of campaign 1 stands as issued; the first, which it replaces, no longer.
    verified = json_of(user.tool(["verify", os.path.join(reports, "campagne-1.pdf"), "--json"]))
    check(verified["intact"] and verified["version"] == 2, "verify: %r" % verified)
    replaced = json_of(user.tool(["verify", report, "--json"], expected=13))
    check(replaced["replaced_by"] == verified["number"], "verify: %r" % replaced)
    books = user.path("books")
    user.tool(["export", "--archive", "1", "2", "--format", "xlsx",
                         "--output-dir", books])
    for campaign, count in ((1, 336), (2, 200)):
        sheets = workbook(os.path.join(books, "campagne-%d.xlsx" % campaign))
        check(len(list(sheets.values())[0]) == count + 1, "campagne-%d.xlsx" % campaign)

    compared = json_of(user.tool(["compare", "1", "2", "--json"]))
    close(compared["before_mean_bq_m3"], first_mean, "compare before")
    close(compared["after_mean_bq_m3"], second_mean, "compare after")
    # Before over after, in the order given, whichever is larger.
    ratio = first_mean / second_mean
    check(abs(compared["ratio"] - ratio) < 1e-9 * ratio, "compare ratio %r, computed %r" %
          (compared["ratio"], ratio))
    pdf = user.path("compare.pdf")
    user.tool(["compare", "1", "2", "--output", pdf])
    page = pdf_text(pdf)
    for expected in (user.words["compare"], "Cave", "Salle 2", "%d Bq/m³" % REFERENCE):
        check(expected in page, "the comparison lacks %r:\n%s" % (expected, page[:2000]))

    survey = user.path("survey.pdf")
    user.tool(["survey", "--site", SITE.lower(), "--output", survey])
    page = pdf_text(survey)
    for expected in (user.words["survey"], "Cave", "Salle 2", "%d Bq/m³" % REFERENCE):
        check(expected in page, "the survey lacks %r:\n%s" % (expected, page[:3000]))
    check(number_in(page, max(first_mean, second_mean)), "the survey lacks the highest mean")
    survey_book = user.path("survey.xlsx")
    user.tool(["survey", "--site", SITE, "--format", "xlsx", "--output", survey_book])
    rooms = workbook(survey_book)
    check(len(rooms) == 3, "the survey's workbook holds %r" % list(rooms))
    check(any("Salle 2" in row for row in list(rooms.values())[1]), "the survey's rooms")
    # The campaigns chosen by number; then the second room named as the first, in other
    # capitals: one room, whose figures are the later campaign's.
    chosen = user.tool(["survey", "--archive", "1", "2", "--output", survey]).out
    check((user.words["alone"] % 1) in chosen and (user.words["alone"] % 2) in chosen,
          "survey --archive 1 2 said:\n%s" % chosen)
    later = max(listed["campaigns"], key=lambda c: c["first_period"])["id"]
    earlier = 3 - later
    user.tool(["archive", "details", "2", "--room", "CAVE"])
    once = user.tool(["survey", "--archive", "1", "2", "--output", survey]).out
    check((user.words["round"] % later) in once and (user.words["alone"] % earlier) not in once,
          "one room measured twice, survey said:\n%s" % once)
    page = pdf_text(survey)
    check(number_in(page, second_mean if later == 2 else first_mean),
          "the survey of one room lacks its later round's mean:\n%s" % page[:3000])
    user.tool(["archive", "details", "2", "--room", "Salle 2"])
    quality_commands(user, saved_first=user.path("first.txt"), second=exported)


def seasonal_commands(user, saved):
    """A table of the laboratory's, added behind the maintenance password, listed, shown, and the
    annual estimate of a campaign across December and January computed from it apart."""
    name = "Essai %s" % user.name
    table = user.path("seasonal.csv")
    ratios = {month: 1.0 for month in range(1, 13)}
    ratios[12], ratios[1] = 1.2, 0.8
    with open(table, "w", encoding="utf-8") as f:
        f.write("name,version,source,gsd\n%s,3,test table,1.36\n" % name)
        f.writelines("%d,%.2f\n" % (month, ratios[month]) for month in range(1, 13))
    user.tool(["seasonal", "add", table], expected=2, stdin="mirtol42\n")
    user.tool(["seasonal", "add", table], stdin=PASSWORD + "\n")
    listed = json_of(user.tool(["seasonal", "list", "--json"]))
    check(name in json.dumps(listed, ensure_ascii=False), "seasonal list: %r" % listed)
    shown = json_of(user.tool(["seasonal", "show", name, "--json"]))
    check(json.dumps(shown, ensure_ascii=False).count("1.2") >= 1, "seasonal show: %r" % shown)

    stats = json_of(user.tool(["stats", saved, "--annual", name, "--json"]))
    check(stats["seasonal_table"]["name"] == name and str(stats["seasonal_table"]["version"]) == "3",
          "stats --annual: %r" % stats["seasonal_table"])
    # The mean ratio over the retained periods (the first 4 h out), each in its own month: taken
    # by the period's end or by its start, the two ways a period at midnight can be read.
    header, lines = result_file(saved)
    stamps = [datetime.datetime.strptime(line[0], "%H:%M %d/%m/%Y") for line in lines]
    period = datetime.timedelta(minutes=header["period"])
    kept = [t for t in stamps if t - period >= stamps[0] - period + datetime.timedelta(hours=4)]
    means = [sum(ratios[(t - shift).month] for t in kept) / len(kept)
             for shift in (datetime.timedelta(0), period)]
    check(any(abs(stats["seasonal_ratio_mean"] - m) < 1e-9 for m in means),
          "seasonal ratio mean %r, computed %r" % (stats["seasonal_ratio_mean"], means))
    retained = stats["validity"]["retained_mean_bq_m3"]
    close(stats["annual_estimate_bq_m3"], retained / stats["seasonal_ratio_mean"], "annual estimate")


def common_mean(header, lines, start, end):
    """C over the periods wholly inside [start, end], from the file's own columns."""
    period = datetime.timedelta(minutes=header["period"])
    inside = [line for line in lines
              if datetime.datetime.strptime(line[0], "%H:%M %d/%m/%Y") - period >= start and
              datetime.datetime.strptime(line[0], "%H:%M %d/%m/%Y") <= end]
    return mean_of(header, inside) if inside else None


def quality_commands(user, saved_first, second):
    # Two rooms are no check.
    refused = json_of(user.tool(["qa", "compare", "1", "2", "--json"], expected=1))
    check(refused["exit_status"] == 1 and refused["error"], "qa compare of two rooms: %r" % refused)
    user.tool(["archive", "details", "2", "--room", "Cave"])
    files = [result_file(saved_first), result_file(second)]
    spans = []
    for header, lines in files:
        stamps = [datetime.datetime.strptime(line[0], "%H:%M %d/%m/%Y") for line in lines]
        spans.append((min(stamps) - datetime.timedelta(minutes=header["period"]), max(stamps)))
    start, end = max(s[0] for s in spans), min(s[1] for s in spans)
    hours = max(0.0, (end - start).total_seconds() / 3600)
    if hours < 48:
        user.tool(["qa", "compare", "1", "2"], expected=1)
        check(json_of(user.tool(["qa", "list", "--json"])) == [], "a refused check was kept")
        quality_summary(user, checked=0)
        return
    a, b = (common_mean(h, l, start, end) for h, l in files)
    check_ = json_of(user.tool(["qa", "compare", "1", "2", "--json"]))
    close(check_["common_hours"], hours, "qa compare common hours")
    close(check_["mean_a_bq_m3"], a, "qa compare A")
    close(check_["mean_b_bq_m3"], b, "qa compare B")
    rpd = abs(a - b) / ((a + b) / 2) * 100
    close(check_["rpd_percent"], rpd, "qa compare RPD")
    mean = (a + b) / 2
    if mean < 75:
        undetected = check_["below_detection_a"] and check_["below_detection_b"]
        verdict = "in control" if abs(a - b) <= 37 or undetected else "out of control"
    else:
        warning, control = (28, 36) if mean >= 150 else (50, 67)
        verdict = ("out of control" if rpd >= control else
                   "warning" if rpd >= warning else "in control")
    check(check_["verdict"] == verdict, "qa compare verdict %r, computed %r" %
              (check_["verdict"], verdict))
    kept = json_of(user.tool(["qa", "list", "--json"]))
    check([k["id"] for k in kept] == [check_["id"]] and kept[0]["verdict"] == check_["verdict"],
          "qa list: %r" % kept)
    listed = user.tool(["qa", "list"]).out
    check(str(check_["id"]) in listed, "qa list: %r" % listed)
    quality_summary(user, checked=1)
    chart = user.path("control.pdf")
    user.tool(["qa", "chart", "--output", chart])
    page = pdf_text(chart)
    title = "Cartes de contrôle des instruments" if user.name == "fr" else "Instrument control charts"
    check(title in page, "the control charts lack their title:\n%s" % page[:2000])
    for number in (17, 18):
        check("Instrument %d" % number in page, "the control chart lacks instrument %d" % number)


def quality_summary(user, checked):
    """Campaigns 1 and 2, of instruments 17 and 18: each in the check, or neither."""
    summary = json_of(user.tool(["qa", "summary", "--json"]))
    counts = sorted((i["instrument"], i["campaigns"], i["checked"]) for i in summary["instruments"])
    check(counts == [("17", 1, checked), ("18", 1, checked)], "qa summary: %r" % summary)
    check(summary["all"]["campaigns"] == 2 and summary["all"]["checked"] == 2 * checked and
          summary["all"]["target_met"] == bool(checked), "qa summary in all: %r" % summary)


def control_commands(user, port):
    user.tool(["stop", "--port", port])
    user.tool(["init", "--port", port, "--period", "30", "--comment", "Grenier"])
    info = json_of(user.tool(["info", "--port", port, "--json"]))
    check(info["period_min"] == 30 and info["comment"].strip() == "Grenier", "init: %r" % info)
    # A protected field: the shipped password no longer opens it, the one set does.
    user.tool(["init", "--port", port, "--coefficient", "45"], expected=2,
              stdin="mirtol42\n")
    user.tool(["init", "--port", port, "--coefficient", "45"], stdin=PASSWORD + "\n")
    info = json_of(user.tool(["info", "--port", port, "--json"]))
    check(info["coefficient"] == 45, "init --coefficient: %r" % info)


def set_password(installation):
    with open(installation.file, encoding="utf-8") as f:
        before = f.read()
    process = subprocess.run([installation.password_tool], input=PASSWORD + "\n", text=True,
                             capture_output=True, timeout=TIMEOUT_S)
    check(process.returncode == 0, "nivalis-password: " + process.stdout + process.stderr)
    with open(installation.file, encoding="utf-8") as f:
        after = f.read()
    hashes = [re.search(r"(?m)^PasswordHash=(\w+)$", t).group(1) for t in (before, after)]
    check(hashes[0] != hashes[1] and PASSWORD not in after, "the installation file: " + after)
    check("ReferenceLevel=%d" % REFERENCE in after, "nivalis-password lost the other keys")


def window_alone(window, sim, folder, name):
    """The window against an instrument of its own: its search finds it and says so, in the
    language of its settings file; the answer "Ok" pressed as a user presses it; then ended."""
    import pyatspi
    user = Language(types.SimpleNamespace(sim=sim), folder, name, name + "-window")
    link = user.start_simulator({"measurements": 20})
    environment = dict(user.environment)
    environment.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                        "NIVALIS_EXTRA_PORTS": link, "DISPLAY": os.environ["DISPLAY"]})
    # The X keyboard library hands strndup a length beyond its NUL-terminated name: under the
    # sanitizers, strict string checks would take that for our fault.
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] = environment["ASAN_OPTIONS"].replace(
            "strict_string_checks=1", "strict_string_checks=0")
    process = subprocess.Popen([window], cwd=user.folder, env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    expected = user.words["found"] + " " + link

    def is_label(node):
        return node is not None and node.getRoleName() == "label"

    # The message offers a line break after each "/" of a long path (a zero-width space),
    # which a screen reader does not say.
    def shown(node):
        return node.name.replace("\u200b", "").strip()

    def said(node):
        return is_label(node) and shown(node) == expected

    try:
        deadline = time.monotonic() + TIMEOUT_S
        label = None
        application = None
        while label is None:
            if process.poll() is not None:
                raise Failure("the window ended: " + process.stderr.read())
            if time.monotonic() > deadline:
                raise Failure("the window never said %r, only %r" % (expected, sorted(
                    shown(n) for n in pyatspi.findAllDescendants(application, is_label))
                    if application else "nothing"))
            time.sleep(0.2)
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                application = desktop.getChildAtIndex(index)
                if application is not None and application.name == "NivalisP2012":
                    label = pyatspi.findDescendant(application, said)
        dialog = label
        while dialog is not None and dialog.getRoleName() != "dialog":
            dialog = dialog.parent
        check(dialog is not None, "%r is in no dialog" % expected)
        ok = pyatspi.findDescendant(dialog, lambda n: n is not None and
                                    n.getRoleName() == "push button" and
                                    n.name == user.words["ok"])
        check(ok is not None, "no %s beside %r" % (user.words["ok"], expected))
        ok.queryAction().doAction(0)
        deadline = time.monotonic() + 10
        while dialog.getState().contains(pyatspi.STATE_SHOWING):
            check(time.monotonic() < deadline, "the message stays after %s" % user.words["ok"])
            time.sleep(0.1)
        if process.poll() is not None:
            raise Failure("the window ended after Ok: " + process.stderr.read())
    finally:
        process.terminate()
        process.wait(10)
        user.stop_simulators()


def window(installation, folder, name):
    """window_alone, on a display and a session bus of its own."""
    wrappers = [shutil.which("dbus-run-session"), shutil.which("xvfb-run")]
    python = "/usr/bin/python3"
    if None in wrappers or not os.path.exists(python):
        print("the window is left out: dbus-run-session, xvfb-run or %s is missing" % python)
        return
    process = subprocess.run([wrappers[0], "--", wrappers[1], "-a", python, __file__, "--window",
                              installation.window, installation.sim, folder, name],
                             capture_output=True, text=True, timeout=2 * TIMEOUT_S)
    check(process.returncode == 0, "the window, %s:\n%s" % (name, process.stdout +
                                                              "\n".join(
        line for line in process.stderr.split("\n") if "dbus-daemon" not in line)))


def run_language(installation, folder, name):
    user = Language(installation, folder, name)
    try:
        port, saved = instrument_commands(user)
        first_mean = campaign_commands_on_files(user, saved)
        seasonal_commands(user, saved)
        archive_commands(user, first_mean)
        control_commands(user, port)
        table = table_commands(user)
        missing = table - user.covered
        check(not missing, "commands of the table that this test does not run: %s" %
              ", ".join(sorted(missing)))
    finally:
        user.stop_simulators()
    window(installation, folder, name)
    return user


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--window":
        try:
            window_alone(*sys.argv[2:])
        except Failure as failure:
            print("FAIL: %s" % failure, file=sys.stderr)
            return 1
        return 0
    if len(sys.argv) != 8:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[7]
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    started = time.monotonic()
    try:
        installation = Installation(sys.argv[1:7], folder)
        set_password(installation)
        # Each language on its own instruments, archive and folders: both at once.
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            runs = [pool.submit(run_language, installation, folder, name) for name in WORDS]
            for run in runs:
                run.result()
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    print("ok: every command in French and English, in %.1f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
