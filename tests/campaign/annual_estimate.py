#!/usr/bin/env python3
"""The annual average a campaign's result file and a seasonal table give, computed apart from
the program, as JSON.

    annual_estimate.py RESULT_FILE TABLE.csv [--equilibrium-hours H]

The first H hours (4 by default) from the beginning of the first period are left out: a period
counts when it begins (its time stamp less one period) at or after that. Of the periods that
remain, N impulses in T hours:

    C = Coef (N / T - Bdf),  u(C)^2 = Coef^2 (N / T^2 + Bdf / tB)   (no calibration term)
    r = the mean of ratio[month of each period's time stamp]
    A = C / r,  u_rel(A)^2 = (u(C) / C)^2 + ln(GSD)^2,  interval A exp(-+2 u_rel(A))
"""
import argparse
import datetime
import json
import math


def number(text):
    return float(text.strip().replace(",", "."))


def read_result(path):
    with open(path, encoding="cp1252") as f:
        lines = [line.rstrip("\r\n") for line in f]
    settings = {}
    periods = []
    for line in lines:
        fields = line.split("\t")
        if len(fields) == 7:
            try:
                time = datetime.datetime.strptime(fields[0].strip(), "%H:%M %d/%m/%Y")
            except ValueError:
                continue
            periods.append((time, int(fields[6])))
        elif " : " in line:
            key, value = line.split(" : ", 1)
            settings[key.strip()] = value
    coef = number(settings["Coeff. Radon"])
    bdf = number(settings["Bdf"])
    tb = number(settings["tB"])
    period = int(settings["Pas de mesure"].strip().rstrip("mn"))
    return coef, bdf, tb, period, periods


def read_table(path):
    with open(path, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip()]
    values = lines[1].split(",")
    ratios = {int(l.split(",")[0]): float(l.split(",")[1]) for l in lines[2:14]}
    return values[0], values[1], float(values[-1]), ratios


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("result")
    parser.add_argument("table")
    parser.add_argument("--equilibrium-hours", type=float, default=4)
    args = parser.parse_args()
    coef, bdf, tb, period, periods = read_result(args.result)
    name, version, gsd, ratios = read_table(args.table)
    step = datetime.timedelta(minutes=period)
    start = min(t for t, _ in periods) - step
    cutoff = start + datetime.timedelta(hours=args.equilibrium_hours)
    kept = [(t, n) for t, n in periods if t - step >= cutoff]
    hours = len(kept) * period / 60
    impulses = sum(n for _, n in kept)
    c = coef * (impulses / hours - bdf)
    u = coef * math.sqrt(impulses / hours**2 + bdf / tb)
    r = sum(ratios[t.month] for t, _ in kept) / len(kept)
    a = c / r
    u_rel = math.sqrt((u / c) ** 2 + math.log(gsd) ** 2)
    print(json.dumps({
        "retained_periods": len(kept),
        "retained_mean_bq_m3": c,
        "seasonal_ratio_mean": r,
        "annual_estimate_bq_m3": a,
        "annual_uncertainty_relative": u_rel,
        "annual_interval_bq_m3": [a * math.exp(-2 * u_rel), a * math.exp(2 * u_rel)],
        "seasonal_table": {"name": name, "version": version},
    }))


if __name__ == "__main__":
    main()
