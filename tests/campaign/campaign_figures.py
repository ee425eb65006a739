#!/usr/bin/env python3
"""The figures of a saved campaign, computed apart from the program, as JSON on standard output.

    campaign_figures.py FILE [--skip-hours H] [--calibration-uncertainty PERCENT]

FILE is a result file with French labels (Windows-1252, or UTF-8 with or without its mark). A
measuring period counts once: a line whose time stamp an earlier line gave adds nothing, and a
period that ended more than a day before the campaign's start (its header's start time and date:
the PC's time, while the stamps are the instrument's clock) does not belong to the campaign. With
T = N x P the time measured (N periods of P minutes) and sumA the impulses:

    C = Coef x (sumA x 60 / T - Bdf), at least 0
    U = 2 x sqrt(Coef^2 x (sumA x 3600 / T^2 + Bdf / tB) + (C x u_rel)^2)

H hours are left out from the start of the campaign: a period counts when it began at least
that long after the first period began.
"""
import argparse
import datetime
import json
import math


def text_of(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252")


def rows_of(text):
    if "\n" not in text:
        text = text.replace("\r", "\n")
    return [row.rstrip("\r") for row in text.split("\n")]


def value(row):
    return row.split(":", 1)[1].strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--skip-hours", type=float, default=0)
    parser.add_argument("--calibration-uncertainty", type=float, default=0)
    options = parser.parse_args()
    with open(options.file, "rb") as f:
        rows = rows_of(text_of(f.read()))
    coefficient = float(value(rows[2]))
    background = float(value(rows[3]).replace(",", "."))
    background_hours = float(value(rows[4]))
    period = int(value(rows[5]).replace("mn", ""))
    # "Heure debut : 08:00" is split at its first colon only.
    start = datetime.datetime.strptime(
        rows[7].split(" : ", 1)[1].strip() + " " + value(rows[8]), "%H:%M %d/%m/%Y")

    impulses = {}
    for row in rows[12:]:
        if not row.strip():
            continue
        cells = row.split("\t")
        stamp = datetime.datetime.strptime(cells[0], "%H:%M %d/%m/%Y")
        if stamp < start - datetime.timedelta(days=1) or stamp in impulses:
            continue
        impulses[stamp] = int(cells[6])

    first = min(impulses) - datetime.timedelta(minutes=period)
    kept_from = first + datetime.timedelta(hours=options.skip_hours)
    kept = [a for stamp, a in impulses.items()
            if stamp - datetime.timedelta(minutes=period) >= kept_from]
    n = len(kept)
    minutes = n * period
    total = sum(kept)
    y = coefficient * (total * 60 / minutes - background)
    mean = max(0.0, y)
    counting = coefficient ** 2 * (total * 3600 / minutes ** 2 + background / background_hours)
    u_rel = options.calibration_uncertainty / 100
    uncertainty = 2 * math.sqrt(counting + (y * u_rel) ** 2)
    print(json.dumps({"n": n, "minutes": minutes, "impulses": total, "mean_bq_m3": mean,
                      "uncertainty_bq_m3": uncertainty}))


if __name__ == "__main__":
    main()
