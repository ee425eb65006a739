#!/usr/bin/env python3
"""U of an archived campaign, computed apart from the program, from its result file.

usage: uncertainty.py RESULT-FILE COEF BDF TB PERIOD-MINUTES U-REL-PERCENT

Each measurement line is tab-separated, its time stamp "hh:mm dd/mm/yyyy" first and its
impulses last. With T the measured hours (lines x period) and N the impulses in all, the model
y = Coef x (N / T - Bdf) gives u(y)^2 = Coef^2 (N / T^2 + Bdf / tB) + y^2 u_rel^2; U = 2 u(y).
Prints U and its counting part alone (u_rel = 0), in Bq/m3.
"""
import math
import re
import sys

STAMP = re.compile(r"^\d\d:\d\d \d\d/\d\d/\d{4}$")


def main():
    path, coef, bdf, tb, period, u_rel = sys.argv[1:7]
    coef, bdf, tb, u_rel = float(coef), float(bdf.replace(",", ".")), float(tb), float(u_rel) / 100
    lines = 0
    impulses = 0
    with open(path, encoding="cp1252") as result:
        for row in result:
            cells = row.rstrip("\r\n").split("\t")
            if STAMP.match(cells[0]):
                lines += 1
                impulses += int(cells[-1])
    hours = lines * float(period) / 60
    y = coef * (impulses / hours - bdf)
    counting = coef * coef * (impulses / hours**2 + (bdf / tb if tb > 0 else 0))
    print(f"{2 * math.sqrt(counting + (y * u_rel) ** 2):.10g} {2 * math.sqrt(counting):.10g}")


main()
