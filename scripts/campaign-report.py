#!/usr/bin/env python3
"""Summarises campaign reports (arrowstorm --headless --campaign ... --report FILE) for docs/balance.md.

    scripts/campaign-report.py DIR [--plot FILE.png]

DIR holds campaign-*.json (scripts/campaign.sh writes them) and, when present, behind-*.json (runs of a
dungeon with the kit that first cleared the dungeon two before it). Prints markdown tables: the first clear
of each dungeon (run and play time, median and spread), survival against power at every dungeon, the
two-behind check. With --plot it draws power against run number for every seed with the first clears marked,
as a PNG written by this script alone (no plotting library needed).
"""
import glob
import json
import math
import os
import statistics
import struct
import sys
import zlib


def load(pattern):
    out = []
    for path in sorted(glob.glob(pattern)):
        with open(path) as f:
            out.append(json.load(f))
    return out


def spread(values, fmt="{:.0f}"):
    if not values:
        return "—"
    values = sorted(values)
    med = statistics.median(values)
    return f"{fmt.format(med)} ({fmt.format(values[0])}–{fmt.format(values[-1])})"


def hours(s):
    return s / 3600.0


def summary(reports, behind):
    n = len(reports)
    dungeons = max(len(r["dungeons"]) for r in reports)
    print(f"{n} campaigns, seeds {', '.join(str(r['seed']) for r in reports)}; "
          f"runs asked {reports[0]['runsAsked']}.\n")
    print("| dungeon | cleared | first clear: run | runs since the one before | play time (h) | runs + waits (h) "
          "| hours since the one before | power at clear |")
    print("|---|---|---|---|---|---|---|---|")
    for d in range(dungeons):
        cl = [r["dungeons"][d] for r in reports if r["dungeons"][d].get("run")]
        gaps, hgaps = [], []
        for r in reports:
            c, p = r["dungeons"][d], (r["dungeons"][d - 1] if d > 0 else {"run": 0, "playSeconds": 0})
            if c.get("run") and p.get("run") is not None:
                gaps.append(c["run"] - p["run"])
                hgaps.append(hours(c["playSeconds"] - p["playSeconds"]))
        print(f"| {d} | {len(cl)}/{n} | {spread([c['run'] for c in cl])} | {spread(gaps)} | "
              f"{spread([hours(c['playSeconds']) for c in cl], '{:.1f}')} | "
              f"{spread([hours(c['runAndWaitSeconds']) for c in cl], '{:.1f}')} | "
              f"{spread(hgaps, '{:.1f}')} | {spread([c['power'] for c in cl])} |")
    finished = [r for r in reports if r["lastDungeonCleared"]]
    print(f"\nLast dungeon cleared in {len(finished)}/{n} campaigns; "
          f"runs played {spread([r['runsPlayed'] for r in reports])}; "
          f"ticket waits {spread([hours(r['time']['waitSeconds']) for r in reports], '{:.2f}')} h; "
          f"lobby time {spread([hours(r['time']['lobbySeconds']) for r in reports], '{:.2f}')} h.\n")

    # Survival against power: every run of a dungeon, by quarters of the power it was played with. Survival as
    # the dungeon's record takes it: a clear is 600 s (a strong kit that kills the boss sooner is no shorter
    # run), a failure in the boss stage 599 s.
    def record(x):
        return 600.0 if x["result"] == "clear" else min(x["survivalSeconds"], 599.0)

    print("| dungeon | runs | mean survival by power quarter (s as recorded; power range) | clear rate by quarter |")
    print("|---|---|---|---|")
    for d in range(dungeons):
        runs = [x for r in reports for x in r["runs"] if x["dungeon"] == d]
        if len(runs) < 4:
            continue
        runs.sort(key=lambda x: x["power"])
        q = len(runs) / 4.0
        cells, rates = [], []
        for i in range(4):
            part = runs[int(round(i * q)):int(round((i + 1) * q))]
            if not part:
                continue
            surv = statistics.mean(record(x) for x in part)
            cells.append(f"{surv:.0f} ({part[0]['power']:.0f}–{part[-1]['power']:.0f})")
            rates.append(f"{sum(x['result'] == 'clear' for x in part)}/{len(part)}")
        print(f"| {d} | {len(runs)} | {' · '.join(cells)} | {' · '.join(rates)} |")

    if behind:
        print("\n| dungeon | kit of the first clear of | runs | clears | median survival |")
        print("|---|---|---|---|---|")
        by = {}
        for b in behind:
            by.setdefault(b["dungeon"], []).append(b)
        for d in sorted(by):
            rs = by[d]
            print(f"| {d} | {d - 2} | {len(rs)} | {sum(x['result'] == 'clear' for x in rs)} | "
                  f"{statistics.median(x['survivalSeconds'] for x in rs):.0f} s |")


# ---- A small PNG plotter ----------------------------------------------------------------------------------

FONT = {  # 5 x 7, rows top to bottom, bit 4 the left column
    "0": [14, 17, 19, 21, 25, 17, 14], "1": [4, 12, 4, 4, 4, 4, 14], "2": [14, 17, 1, 2, 4, 8, 31],
    "3": [31, 2, 4, 2, 1, 17, 14], "4": [2, 6, 10, 18, 31, 2, 2], "5": [31, 16, 30, 1, 1, 17, 14],
    "6": [6, 8, 16, 30, 17, 17, 14], "7": [31, 1, 2, 4, 8, 8, 8], "8": [14, 17, 17, 14, 17, 17, 14],
    "9": [14, 17, 17, 15, 1, 2, 12], "A": [14, 17, 17, 31, 17, 17, 17], "C": [14, 17, 16, 16, 16, 17, 14],
    "D": [30, 17, 17, 17, 17, 17, 30], "E": [31, 16, 16, 30, 16, 16, 31], "G": [14, 17, 16, 23, 17, 17, 15],
    "K": [17, 18, 20, 24, 20, 18, 17], "L": [16, 16, 16, 16, 16, 16, 31], "N": [17, 17, 25, 21, 19, 17, 17],
    "O": [14, 17, 17, 17, 17, 17, 14], "P": [30, 17, 17, 30, 16, 16, 16], "R": [30, 17, 17, 30, 20, 18, 17],
    "S": [15, 16, 16, 14, 1, 1, 30], "U": [17, 17, 17, 17, 17, 17, 14], "W": [17, 17, 17, 21, 21, 21, 10],
    "F": [31, 16, 16, 30, 16, 16, 16], "I": [14, 4, 4, 4, 4, 4, 14], "T": [31, 4, 4, 4, 4, 4, 4],
    "B": [30, 17, 17, 30, 17, 17, 30], "H": [17, 17, 17, 31, 17, 17, 17], "M": [17, 27, 21, 21, 17, 17, 17],
    "V": [17, 17, 17, 17, 17, 10, 4], "Y": [17, 17, 10, 4, 4, 4, 4], "X": [17, 17, 10, 4, 10, 17, 17],
    "-": [0, 0, 0, 31, 0, 0, 0], ".": [0, 0, 0, 0, 0, 12, 12], ",": [0, 0, 0, 0, 12, 4, 8],
    ":": [0, 12, 12, 0, 12, 12, 0], "(": [2, 4, 8, 8, 8, 4, 2], ")": [8, 4, 2, 2, 2, 4, 8],
    "/": [1, 1, 2, 4, 8, 16, 16], " ": [0] * 7, "+": [0, 4, 4, 31, 4, 4, 0], "=": [0, 0, 31, 0, 31, 0, 0],
}


class Canvas:
    def __init__(self, w, h, bg=(255, 255, 255)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(bg) * (w * h))

    def put(self, x, y, c, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - a) + c[k] * a)

    def rect(self, x0, y0, x1, y1, c, a=1.0):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c, a)

    def line(self, x0, y0, x1, y1, c, width=1, a=1.0):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        r = width / 2.0
        for i in range(n + 1):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(int(-r), int(r) + 1):
                for dx in range(int(-r), int(r) + 1):
                    if dx * dx + dy * dy <= r * r + 0.25:
                        self.put(int(round(x + dx)), int(round(y + dy)), c, a)

    def disc(self, cx, cy, r, c, ring=None):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    self.put(x, y, ring if ring and d > r - 1.5 else c)

    def text(self, x, y, s, c=(40, 40, 40), scale=2):
        for ch in s.upper():
            rows = FONT.get(ch, FONT[" "])
            for ry, bits in enumerate(rows):
                for rx in range(5):
                    if bits & (16 >> rx):
                        self.rect(x + rx * scale, y + ry * scale, x + (rx + 1) * scale, y + (ry + 1) * scale, c)
            x += 6 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))
        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


DUNGEON_COLOURS = [(46, 160, 67), (214, 160, 30), (40, 130, 220), (220, 80, 40), (130, 50, 170)]


def plot(reports, path):
    W, H = 1400, 820
    L, R, T, B = 110, 230, 60, 90
    cv = Canvas(W, H)
    runs_max = max(max(x["run"] for x in r["runs"]) for r in reports)
    powers = [x["power"] for r in reports for x in r["runs"] if x["power"] > 0]
    lo = 10 ** math.floor(math.log10(min(powers)))
    hi = 10 ** math.ceil(math.log10(max(powers)))
    sx = lambda run: L + (run - 1) / max(1, runs_max - 1) * (W - L - R)
    sy = lambda p: H - B - (math.log10(max(p, lo)) - math.log10(lo)) / (math.log10(hi) - math.log10(lo)) * (H - T - B)
    # Grid and axes.
    decade = lo
    while decade <= hi:
        for m in (1, 2, 5):
            v = decade * m
            if lo <= v <= hi:
                y = int(sy(v))
                cv.rect(L, y, W - R, y + 1, (225, 225, 225) if m > 1 else (190, 190, 190))
                if m == 1:
                    label = f"{int(v):,}".replace(",", " ") if v < 1e6 else f"{v:.0e}".replace("+0", "")
                    cv.text(L - 12 - len(label) * 12, y - 7, label)
        decade *= 10
    step = 10 if runs_max <= 100 else 25
    for run in range(0, runs_max + 1, step):
        x = int(sx(max(1, run)))
        cv.rect(x, T, x + 1, H - B, (235, 235, 235))
        cv.text(x - len(str(run)) * 6, H - B + 14, str(run))
    cv.rect(L, H - B, W - R, H - B + 2, (60, 60, 60))
    cv.rect(L - 2, T, L, H - B, (60, 60, 60))
    cv.text(L + (W - L - R) // 2 - 40, H - 40, "RUN NUMBER")
    cv.text(20, T - 40, "POWER (ATTACK POWER FIGURE, LOG SCALE) OF THE SET EACH RUN WAS PLAYED WITH")
    # One line a seed, then the clears on top.
    for r in reports:
        pts = [(sx(x["run"]), sy(x["power"])) for x in r["runs"]]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            cv.line(x0, y0, x1, y1, (90, 90, 110), width=2, a=0.45)
    for r in reports:
        for c in r["dungeons"]:
            if c.get("run"):
                cv.disc(sx(c["run"]), sy(c["power"]), 7, DUNGEON_COLOURS[c["dungeon"] % 5], ring=(30, 30, 30))
    # Legend.
    lx, ly = W - R + 30, T + 10
    cv.text(lx, ly, "FIRST CLEAR")
    for d in range(len(reports[0]["dungeons"])):
        cv.disc(lx + 8, ly + 40 + d * 34, 7, DUNGEON_COLOURS[d % 5], ring=(30, 30, 30))
        cv.text(lx + 26, ly + 33 + d * 34, f"DUNGEON {d}")
    cv.line(lx, ly + 40 + 5 * 34 + 10, lx + 18, ly + 40 + 5 * 34 + 10, (90, 90, 110), width=2, a=0.6)
    cv.text(lx + 26, ly + 33 + 5 * 34 + 10, f"{len(reports)} SEEDS")
    cv.save(path)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    folder = argv[1]
    reports = sorted(load(os.path.join(folder, "campaign-*.json")), key=lambda r: r["seed"] or 0)
    if not reports:
        print(f"no campaign-*.json in {folder}", file=sys.stderr)
        return 1
    behind = load(os.path.join(folder, "behind-*.json"))
    summary(reports, behind)
    if "--plot" in argv:
        plot(reports, argv[argv.index("--plot") + 1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
