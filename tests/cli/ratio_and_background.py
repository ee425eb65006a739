#!/usr/bin/env python3
"""Expected figures of the tool's tests of a ratio of two means and of a background counted for
no time, computed apart from the program.

Each campaign is hourly periods (T hours, N impulses in all) of an instrument with calibration
coefficient Coef (Bq/m3 per c/h), background Bdf (c/h) counted over tB hours, and a calibration
of relative standard uncertainty u_rel. y = Coef (N / T - Bdf) and

    u_c(y)^2 = Coef^2 (N / T^2 + Bdf / tB)     (counting)
    u(y)^2   = u_c(y)^2 + y^2 u_rel^2          (with the calibration)

The ratio R = y1 / y2 of two campaigns has U(R) = 2 R sqrt(r1^2 + r2^2), where r is u / y when
the two calibrations are independent, and u_c / y when both campaigns share one instrument and
one coefficient: the coefficient multiplies both means, so its error divides out of R (first
order: R = (w x1) / (w x2) = x1 / x2, whatever w).

With tB = 0 there is no Bdf / tB term to compute: what the program can state is the counting of
the periods alone, a lower bound of the uncertainty.

Run it to print the figures used in test_cli_compare.cpp and test_cli_stats.cpp.
"""
import math

COEF, BDF, TB = 50.0, 4.0, 72.0


def campaign(impulses_per_hour, hours=4, tb=TB, u_rel=0.0):
    n = impulses_per_hour * hours
    y = COEF * (n / hours - BDF)
    background = BDF / tb if tb > 0 else 0.0
    uc = COEF * math.sqrt(n / hours**2 + background)
    u = math.sqrt(uc**2 + (y * u_rel) ** 2)
    return y, uc, u


def ratio(first, second, shared):
    (y1, uc1, u1), (y2, uc2, u2) = first, second
    r = y1 / y2
    a, b = (uc1, uc2) if shared else (u1, u2)
    return r, 2 * r * math.sqrt((a / y1) ** 2 + (b / y2) ** 2)


def main():
    before = campaign(44, u_rel=0.05)
    after = campaign(14, u_rel=0.05)
    for shared in (True, False):
        r, u = ratio(before, after, shared)
        print(f"44 then 14 impulses/h, 5 %, shared={shared}: R = {r:.6f}, U(R) = {u:.6f}")
    equal = campaign(44, u_rel=0.05)
    r, u = ratio(equal, equal, True)
    print(f"44 and 44 impulses/h, 5 %, shared: R = {r:.6f}, U(R) = {u:.6f}")
    # A background counted for no time: the counting of the periods alone.
    # C* = Coef k sqrt(Bdf / T + Bdf / tB), the second term left out.
    y, uc, _ = campaign(44, tb=0)
    threshold = COEF * 1.645 * math.sqrt(BDF / 4)
    print(f"44 impulses/h over 4 h, tB = 0: y = {y:.6f}, U of the periods' counting = "
          f"{2 * uc:.6f}, C* without the background's term = {threshold:.6f}")


if __name__ == "__main__":
    main()
