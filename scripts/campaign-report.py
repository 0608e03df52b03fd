#!/usr/bin/env python3
"""Summarises campaign reports (arrowstorm --headless --campaign ... --report FILE) for docs/balance.md.

    scripts/campaign-report.py DIR [--plot FILE.png]

DIR holds campaign-*.json (scripts/campaign.sh writes them) and, when present, behind-*.json (runs of a
dungeon with the kit that first cleared the dungeon two before it). Prints markdown tables: the first clear
of each dungeon (run and play time, median and spread), survival against power at every dungeon, the
two-behind check. With --plot it draws power against run number for every seed with the first clears marked,
as a PNG, with matplotlib (on Debian: apt-get install python3-matplotlib; only the plot needs it).
"""
import glob
import json
import math
import os
import statistics
import sys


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


# ---- The plot ----------------------------------------------------------------------------------------------

DUNGEON_COLOURS = ["#2ea043", "#d6a01e", "#2882dc", "#dc5028", "#8232aa"]


def plot(reports, path):
    try:
        import matplotlib
    except ImportError:
        print("--plot needs matplotlib: on Debian, apt-get install python3-matplotlib", file=sys.stderr)
        return 1
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.lines import Line2D
    from matplotlib.ticker import FuncFormatter, LogLocator, MultipleLocator

    fig, ax = plt.subplots(figsize=(14, 8.2), dpi=100)
    # One line a seed, then the first clears on top.
    for r in reports:
        ax.plot([x["run"] for x in r["runs"]], [x["power"] for x in r["runs"]], color="#5a5a6e", alpha=0.45,
                linewidth=1.5, zorder=2)
    for r in reports:
        for c in r["dungeons"]:
            if c.get("run"):
                ax.scatter(c["run"], c["power"], s=70, color=DUNGEON_COLOURS[c["dungeon"] % 5],
                           edgecolors="#1e1e1e", linewidths=1, zorder=3)
    runs_max = max(max(x["run"] for x in r["runs"]) for r in reports)
    powers = [x["power"] for r in reports for x in r["runs"] if x["power"] > 0]
    ax.set_yscale("log")
    ax.set_ylim(10 ** math.floor(math.log10(min(powers))), 10 ** math.ceil(math.log10(max(powers))))
    ax.set_xlim(0, runs_max)
    ax.yaxis.set_major_formatter(FuncFormatter(lambda v, _: f"{v:,.0f}".replace(",", " ") if v < 1e6 else f"{v:.0e}"))
    ax.yaxis.set_minor_locator(LogLocator(subs=(2, 5)))
    ax.yaxis.set_minor_formatter(FuncFormatter(lambda v, _: ""))
    ax.xaxis.set_major_locator(MultipleLocator(10 if runs_max <= 100 else 25))
    ax.grid(which="major", color="#bebebe", linewidth=0.8)
    ax.grid(which="minor", axis="y", color="#e1e1e1", linewidth=0.8)
    ax.grid(which="major", axis="x", color="#ebebeb", linewidth=0.8)
    ax.set_axisbelow(True)
    ax.set_xlabel("run number")
    ax.set_title("Power (attack power figure, log scale) of the set each run was played with", loc="left")
    handles = [Line2D([], [], marker="o", linestyle="", markersize=8, color=DUNGEON_COLOURS[d % 5],
                      markeredgecolor="#1e1e1e", label=f"dungeon {d}") for d in range(len(reports[0]["dungeons"]))]
    handles.append(Line2D([], [], color="#5a5a6e", alpha=0.6, linewidth=1.5, label=f"{len(reports)} seeds"))
    ax.legend(handles=handles, title="first clear", loc="upper left", bbox_to_anchor=(1.01, 1), frameon=False)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)
    return 0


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
        return plot(reports, argv[argv.index("--plot") + 1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
