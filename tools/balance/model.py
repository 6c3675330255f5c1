#!/usr/bin/env python3
"""A quick model of a sensible player's economy, used to design the balance data before the
auto-player measures it on the real game. It reads the balance file and the build layouts'
piece multipliers (or assumed ones), then plays second by second: balls are free up to the
build's maximum, the player buys the affordable purchase that raises income most per dollar,
and the script prints when each build and set is reached and the longest wait with nothing
affordable.

    python3 tools/balance/model.py [assets/data/tweakables.json]
"""
import json
import sys

MAX_BALLS = 10
MERGE_COUNT = 2
FAST = 2.0            # the speed bar's time scale with steady tapping
TAP_SHARE = 0.6       # share of the time a sensible player keeps the bar up
FALL_TIME = 2.5       # seconds from the end of the built track back onto the path
PIECE_TIME = 1.2      # seconds a ball takes over one piece at normal speed


def lap(k):
    return FALL_TIME + k * PIECE_TIME


def play(tweaks, layouts, verbose=True):
    values = {e["ballType"]: e["value"] for e in tweaks["ballTypesAndValueTweaks"]["TypesAndValuesArray"]}
    value = [values.get("Lvl%d" % (i + 1), 0) for i in range(10)]
    levels = tweaks["levelTweaks"]["LevelInGame"]
    boxes = tweaks["newBoxesPrices"]["NewBoxesPricing"]
    t = 0
    report = []
    longest_wait = 0
    for s, level in enumerate(levels):
        builds = layouts[s]
        money = 0.0
        ball_count = 1  # the saved add-ball counter starts at 1 on a new record
        merges = 0
        left = []
        set_start = t
        wait = 0
        for b, mults in enumerate(builds):
            placed = 1
            balls = []
            while t < 6 * 3600:
                speed = 1 + (FAST - 1) * TAP_SHARE
                gain = sum(value[l] for l in balls) * sum(mults[:placed]) / lap(placed) * speed
                money += gain + sum(left)
                t += 1
                bought = True
                while bought:
                    bought = False
                    options = []
                    ab = level["addBalls"]
                    price = ab["startingPrice"] * ab["increasingValue"] ** ball_count
                    if len(balls) < MAX_BALLS:
                        options.append((price, value[0] * sum(mults[:placed]) / lap(placed), "ball"))
                    counts = {}
                    for l in balls:
                        counts[l] = counts.get(l, 0) + 1
                    pair = min((l for l, c in counts.items() if c >= MERGE_COUNT and l < 9), default=None)
                    if pair is not None:
                        mg = level["merge"]
                        price = mg["startingPrice"] * mg["increasingValue"] ** merges
                        # the freed place takes another free ball
                        delta = value[pair + 1] - MERGE_COUNT * value[pair] + value[0]
                        options.append((price, delta * sum(mults[:placed]) / lap(placed) + 1e-9, "merge"))
                    if placed < len(mults):
                        rng = level["setPieceBuilds"][b]["addBricks"]
                        k = placed - 1
                        price = rng["min"] + (rng["max"] - rng["min"]) * min(1, k / (len(mults) - 1))
                        total = sum(value[l] for l in balls)
                        delta = total * (sum(mults[:placed + 1]) / lap(placed + 1) - sum(mults[:placed]) / lap(placed))
                        options.append((price, delta + 1e-9, "brick"))
                    elif b + 1 < len(builds):
                        rng = level["newBuild"]
                        price = rng["min"] + (rng["max"] - rng["min"]) * min(1, b / (len(builds) - 1))
                        options.append((price, 1e9, "unlock"))
                    else:
                        options.append((boxes[s], 1e9, "box"))
                    affordable = [o for o in options if o[0] <= money]
                    if not affordable:
                        wait += 1
                        longest_wait = max(longest_wait, wait)
                        continue
                    wait = 0
                    price, _, kind = max(affordable, key=lambda o: o[1] / max(o[0], 1))
                    money -= price
                    bought = True
                    if kind == "ball":
                        balls.append(0)
                        ball_count += 1
                    elif kind == "merge":
                        for _ in range(MERGE_COUNT):
                            balls.remove(pair)
                        balls.append(pair + 1)
                        merges += 1
                    elif kind == "brick":
                        placed += 1
                    else:
                        break
                if bought and kind in ("unlock", "box"):
                    break
            income = sum(value[l] for l in balls) * sum(mults) / lap(len(mults)) * FAST
            left.append(income)
            report.append("set %d build %d done at %5.1f min (money %.0f, balls %s)" %
                          (s + 1, b + 1, t / 60, money, sorted(balls)))
        report.append("set %d took %.1f min" % (s + 1, (t - set_start) / 60))
    if verbose:
        print("\n".join(report))
        print("longest stretch with nothing affordable: %d s" % longest_wait)
    return t, longest_wait


def layouts_from_files():
    import glob
    import os
    sets = []
    for s in range(1, 10):
        files = sorted(glob.glob("assets/builds/set%d/build*.json" % s),
                       key=lambda f: int(os.path.basename(f)[5:-5]))
        if not files:
            break
        sets.append([[p.get("scoreMultiplier") or 1 for p in json.load(open(f))["pieces"]] for f in files])
    return sets


if __name__ == "__main__":
    tweaks = json.load(open(sys.argv[1] if len(sys.argv) > 1 else "assets/data/tweakables.json"))
    try:
        layouts = layouts_from_files()
    except (OSError, KeyError, ValueError):
        layouts = []
    if not layouts:
        layouts = [[[1 + i // 3 for i in range(n)] for n in (6, 8, 10, 12)] for _ in range(3)]
    play(tweaks, layouts)
