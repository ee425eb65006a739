#!/usr/bin/env python3
"""The expected figures of the campaign tests, computed apart from the program.

Each campaign is hourly periods (T hours, N impulses in all) of an instrument with calibration
coefficient Coef (Bq/m3 per c/h), background Bdf (c/h) counted over tB hours, and a calibration
with relative standard uncertainty u_rel. From the model y = Coef x (N / T - Bdf):

- u(y)^2 = Coef^2 (N / T^2 + Bdf / tB) + y^2 u_rel^2;
- the uncertainty function of a true value y~, whose gross rate is y~ / Coef + Bdf:
  u~(y~)^2 = Coef^2 ((y~ / Coef + Bdf) / T + Bdf / tB) + y~^2 u_rel^2;
- the decision threshold y* = k u~(0), the detection limit y# the solution of
  y# = y* + k u~(y#), found here by the standard's fixed-point iteration, not a closed form;
- the best estimate: the mean and standard deviation of the normal law N(y, u(y)) cut at 0,
  found by numerical integration, not by the closed form.

Run it to print the table pasted into test_campaign_core_statistics.cpp.
"""
import math

K = 1.645


def u_tilde(y, coef, bdf, tb, hours, u_rel):
    background = bdf / tb if tb > 0 else 0.0
    return math.sqrt(coef * coef * ((y / coef + bdf) / hours + background) + (y * u_rel) ** 2)


def detection_limit(threshold, coef, bdf, tb, hours, u_rel):
    if K * u_rel >= 1:
        return None
    # Any start above zero: y = 0 is a trivial fixed point when there is no background.
    y = 2 * threshold + coef / hours
    for _ in range(10000):
        following = threshold + K * u_tilde(y, coef, bdf, tb, hours, u_rel)
        if abs(following - y) < 1e-13 * max(1.0, y):
            return following
        y = following
    raise RuntimeError("no convergence")


def truncated_moments(y, u):
    """Mean and standard deviation of N(y, u) restricted to [0, inf), by Simpson's rule."""
    top = max(y, 0.0) + 40 * u
    steps = 200000
    h = top / steps
    z0 = z1 = z2 = 0.0
    for i in range(steps + 1):
        x = i * h
        weight = 1 if i in (0, steps) else (4 if i % 2 else 2)
        density = math.exp(-0.5 * ((x - y) / u) ** 2)
        z0 += weight * density
        z1 += weight * density * x
        z2 += weight * density * x * x
    mean = z1 / z0
    return mean, math.sqrt(z2 / z0 - mean * mean)


def case(name, coef, bdf, tb, hours, impulses, u_rel_percent):
    u_rel = u_rel_percent / 100
    y = coef * (impulses / hours - bdf)
    background = bdf / tb if tb > 0 else 0.0
    counting = coef * coef * (impulses / hours ** 2 + background)
    u = math.sqrt(counting + (y * u_rel) ** 2)
    threshold = K * u_tilde(0, coef, bdf, tb, hours, u_rel)
    limit = detection_limit(threshold, coef, bdf, tb, hours, u_rel)
    best, best_u = truncated_moments(y, u) if u > 0 else (max(y, 0.0), 0.0)
    print(f'{name!r}: y {y:.10g} U {2 * u:.10g} U_counting {2 * math.sqrt(counting):.10g} '
          f'C* {threshold:.10g} C# {limit if limit is None else format(limit, ".10g")} '
          f'best {best:.10g} u(best) {best_u:.10g} detected {y > threshold}')


if __name__ == "__main__":
    # Coef 50, Bdf 4 c/h over 72 h unless told.
    case("near the background, 48 h", 50, 4, 72, 48, 216, 0)
    case("near the background, 5 %", 50, 4, 72, 48, 216, 5)
    case("below the background", 50, 4, 72, 48, 144, 5)
    case("clean, 0 %", 50, 4, 72, 48, 480, 0)
    case("clean, 5 %", 50, 4, 72, 48, 480, 5)
    case("clean, 20 %", 50, 4, 72, 48, 480, 20)
    case("under 48 hours, 20 %", 50, 4, 72, 4, 42, 20)
    case("360 Bq/m3 over 160 h, 10 %", 50, 4, 72, 160, 1792, 10)
    case("no background, no impulse", 50, 0, 0, 48, 0, 0)
    case("no detection limit, 70 %", 50, 4, 72, 48, 480, 70)
