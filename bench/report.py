#!/usr/bin/python3
"""Prints scripts/bench's table from the figures its runs left in one folder.

Usage: bench/report.py FOLDER MACHINE

FOLDER holds, one line of name=value pairs a run, in the order run:
  game.startup, floor.startup   kovi-watch startup
  game.play, floor.play         kovi-watch play; line N of each is the Nth pair of runs
  play.txt                      kovi-play: a line at score 0, then one past 100, round after round
and rules.json, kovi-rules' Google Benchmark output in JSON. MACHINE describes the machine for the title.

Each figure is the median of its runs with their range; a ratio is taken within each pair of runs, so a load
that drifts over the runs weighs on both alike.
"""

import json
import os
import statistics
import sys

# The update benchmarks, by the state they start from, with their rows' labels
UPDATES = [
    ("Start", "Start"),
    ("PlayingOnGround", "Playing, on the ground"),
    ("PlayingMidJump", "Playing, mid-jump"),
    ("GameOver", "GameOver"),
    ("StartToPlaying", "Start to Playing (ENTER)"),
    ("PlayingToGameOver", "Playing to GameOver (a collision)"),
    ("FirstPlayingToGameOver", "the program's first collision"),
    ("GameOverToPlaying", "GameOver to Playing (R)"),
]
NS_PER = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def runs(folder, name):
    """The lines of a file as {name: number} each."""
    with open(os.path.join(folder, name)) as lines:
        return [{k: float(v) for k, v in (pair.split("=") for pair in line.split())} for line in lines if line.strip()]


def cell(values, fmt, scale=1):
    values = [v / scale for v in values]
    return "%s (%s-%s)" % (fmt % statistics.median(values), fmt % min(values), fmt % max(values))


def ratios(tops, bottoms):
    if len(tops) != len(bottoms):
        raise SystemExit("report: %d runs against %d: the runs come in pairs" % (len(tops), len(bottoms)))
    return [t / b for t, b in zip(tops, bottoms)]


def verdict(values, target):
    return "met" if statistics.median(values) <= target else "NOT MET"


def row(*cells):
    cells = list(cells) + [""] * (5 - len(cells))
    print("%-46s %-30s %-26s %-22s %s" % tuple(cells))


class Rules:
    """kovi-rules' repetitions, by benchmark, in nanoseconds."""

    def __init__(self, path):
        with open(path) as text:
            self.runs = [b for b in json.load(text)["benchmarks"] if b["run_type"] == "iteration"]
        if not self.runs:
            raise SystemExit("report: %s holds no benchmark runs" % path)

    def named(self, name):
        """The repetitions of the first benchmark called name, or name with a suffix such as /manual_time."""
        found = next((b["name"] for b in self.runs if b["name"] == name or b["name"].startswith(name + "/")), None)
        if found is None:
            raise SystemExit("report: no benchmark %s in the rules' output" % name)
        return [b for b in self.runs if b["name"] == found]

    @staticmethod
    def times(repetitions):
        # The updates that change the state are timed by hand, the update alone: their real time is that
        key = "real_time" if repetitions[0]["name"].endswith("/manual_time") else "cpu_time"
        return [b[key] * NS_PER[b["time_unit"]] for b in repetitions]

    @staticmethod
    def allocations(repetitions):
        return "%g" % statistics.median(b["allocs"] for b in repetitions)


def main(argv):
    if len(argv) != 3:
        print("usage: bench/report.py FOLDER MACHINE", file=sys.stderr)
        return 2
    folder, machine = argv[1], argv[2]
    game, floor = runs(folder, "game.play"), runs(folder, "floor.play")
    game_start, floor_start = runs(folder, "game.startup"), runs(folder, "floor.startup")
    rules = Rules(os.path.join(folder, "rules.json"))
    play = runs(folder, "play.txt")
    low, high = play[0::2], play[1::2]

    def figures(lines, field):
        return [line[field] for line in lines]

    print("Kovi Jump against the floor: %s. Each figure: median (min-max)." % machine)
    row("", "game", "floor", "game/floor", "target")
    row("In play on Xvfb, %d runs of %.0f frames each" % (len(game), game[0]["frames"]))
    cpu = ratios(figures(game, "cpu_us_per_frame"), figures(floor, "cpu_us_per_frame"))
    row("  CPU per frame, us", cell(figures(game, "cpu_us_per_frame"), "%.0f"),
        cell(figures(floor, "cpu_us_per_frame"), "%.0f"), cell(cpu, "%.3f"), "<= 1.05: " + verdict(cpu, 1.05))
    row("  frames per second", cell(figures(game, "fps"), "%.2f"), cell(figures(floor, "fps"), "%.2f"))
    start = ratios(figures(game_start, "startup_ms"), figures(floor_start, "startup_ms"))
    row("  start-up to first frame, ms (%d runs)" % len(game_start), cell(figures(game_start, "startup_ms"), "%.1f"),
        cell(figures(floor_start, "startup_ms"), "%.1f"), cell(start, "%.3f"), "<= 1.15: " + verdict(start, 1.15))
    peak = ratios(figures(game, "peak_kb"), figures(floor, "peak_kb"))
    row("  peak memory (VmHWM), MiB", cell(figures(game, "peak_kb"), "%.1f", 1024),
        cell(figures(floor, "peak_kb"), "%.1f", 1024), cell(peak, "%.3f"), "<= 1.10: " + verdict(peak, 1.10))

    row("The rules alone, off screen, %d repetitions" % len(rules.named("update/Start")), "ns (heap allocations)")
    for state, label in UPDATES:
        repetitions = rules.named("update/" + state)
        times, allocations = Rules.times(repetitions), Rules.allocations(repetitions)
        met = "met" if statistics.median(times) < 1000 and float(allocations) == 0 else "NOT MET"
        row("  update, " + label, "%s (%s)" % (cell(times, "%.0f"), allocations), "", "", "< 1 us, none: " + met)
    row("  draw, all threads' CPU, us", "", "", "", "(no target)")
    for state in ("Start", "Playing", "GameOver"):
        drawn = rules.named("draw/%s/process_time" % state)
        cells = ["    " + state, "%s (%s)" % (cell(Rules.times(drawn), "%.0f", 1000), Rules.allocations(drawn))]
        if state == "Playing":
            bare = rules.named("draw/PlayingFloor/process_time")
            cells += ["%s (%s)" % (cell(Rules.times(bare), "%.0f", 1000), Rules.allocations(bare)),
                      "%.3f" % (statistics.median(Rules.times(drawn)) / statistics.median(Rules.times(bare)))]
        row(*cells)

    score = "%.0f" % high[0]["score"]
    row("Cost as play goes on, off screen, %d rounds" % len(high), "score 0", "score " + score, score + " / 0")
    cpu = ratios(figures(high, "cpu_us_per_frame"), figures(low, "cpu_us_per_frame"))
    row("  CPU per frame, us", cell(figures(low, "cpu_us_per_frame"), "%.0f"),
        cell(figures(high, "cpu_us_per_frame"), "%.0f"), cell(cpu, "%.3f"),
        "no growth (<= 1.05): " + verdict(cpu, 1.05))
    rss = ratios(figures(high, "rss_kb"), figures(low, "rss_kb"))
    row("  resident, MiB", cell(figures(low, "rss_kb"), "%.1f", 1024), cell(figures(high, "rss_kb"), "%.1f", 1024),
        cell(rss, "%.3f"), "no growth (<= 1.01): " + verdict(rss, 1.01))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
