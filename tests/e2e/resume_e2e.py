"""A game that survives the end of the program, as a player meets it, read back over AT-SPI.

Run inside a D-Bus session (dbus-run-session) on an X display with a window manager, with
private XDG folders (the caller's). Two races played by keys with --seed 7, then SIGTERM; the
next start continues at race 3 with the same banks; the game played to its end counts in the
statistics; the start after that begins a new game.

Usage: resume_e2e.py QUARLOW_EXECUTABLE OUT_FOLDER
"""
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi
from e2e_common import key, visible
import e2e_common

exe, out = sys.argv[1], sys.argv[2]
desktop = pyatspi.Registry.getDesktop(0)  # brings the accessibility bus up before the game


def fail(message):
    print("FAIL: " + message)
    subprocess.run(["import", "-window", "root", os.path.join(out, "failure.png")])
    sys.exit(1)


def step(message):
    print("ok: " + message)






def wait_for(predicate, what, limit=20.0):
    return e2e_common.wait_for(predicate, what, limit, fail)






def window(app, name):
    app.clear_cache()
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == name and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def deal_item(app):
    """The name of the File menu's first item, the deal item."""
    board = wait_for(lambda: window(app, "Quarlow"), "the board is not on the accessibility bus")
    items = [n.name for _, n in e2e_common.nodes(board) if n.getRoleName() == "menu item" and n.name.startswith("Deal Race Track")]
    return items[0] if items else None


def labels(app, title):
    w = wait_for(lambda: window(app, title), "no %s window on the accessibility bus" % title)
    return [n.name for _, n in e2e_common.nodes(w) if n.getRoleName() == "label"]


def start(*options):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(os.path.join(out, "game-%d.log" % time.time_ns()), "w")
    proc = subprocess.Popen([exe, *options], env=env, stdout=log, stderr=subprocess.STDOUT)
    app = wait_for(lambda: e2e_common.application(desktop, proc.pid), "the game did not appear on the accessibility bus")
    splash = wait_for(lambda: visible("^Quarlow$"), "the splash did not open")[0]
    time.sleep(0.5)
    key("Return")
    wait_for(lambda: [w for w in visible("^Quarlow$") if w != splash], "the board did not open")
    time.sleep(0.8)
    return proc, app


def deal():
    """File > the deal item: Return takes it, whatever its caption's accelerator."""
    key("alt+f")
    time.sleep(0.4)
    key("Return")


def play_race():
    e2e_common.deal_until_bet(deal, wait_for)
    time.sleep(0.4)
    key("d")
    key("1")
    time.sleep(0.2)
    key("Return")
    wait_for(lambda: visible("^Summary$"), "the summary did not open")
    time.sleep(0.4)
    key("Return")
    wait_for(lambda: not visible("^Summary$"), "the summary did not close")
    time.sleep(0.5)
    key("space")
    result = wait_for(lambda: (visible("^Standings$") and "Standings") or (visible("^Winner$") and "Winner"),
                      "no results screen after the race", 60)
    time.sleep(0.6)
    key("Return")
    wait_for(lambda: not visible("^%s$" % result), "Return did not close the %s screen" % result)
    time.sleep(0.6)
    return result


def read_screen(app, title, *keys, shot_as=None):
    """Opens a screen with `keys` (a menu given time to open between them), reads its labels,
    and closes it with Return."""
    for k in keys:
        key(k)
        time.sleep(0.4)
    wait_for(lambda: visible("^%s$" % title), "%s did not open %s" % (", ".join(keys), title))
    time.sleep(0.4)
    rows = labels(app, title)
    if shot_as:
        shot(shot_as)
    key("Return")
    wait_for(lambda: not visible("^%s$" % title), "Return did not close %s" % title)
    time.sleep(0.4)
    return rows


def current_banks(app):
    """The players and their banks, from the current standings the board's link opens."""
    rows = read_screen(app, "Current standings", "Tab", "Return")
    return [r for r in rows if re.fullmatch(r"Player 1|Computer [123]|\$\d+", r)]


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(out, name)])


# 1. Two races of a seeded game, then the end of the program by SIGTERM.
proc, app = start("--seed", "7")
for race in (1, 2):
    if play_race() != "Standings":
        fail("race %d did not end on the standings" % race)
if deal_item(app) != "Deal Race Track 3":
    fail("after two races the deal item reads %r" % deal_item(app))
before = current_banks(app)
shot("before-sigterm.png")
proc.send_signal(signal.SIGTERM)
if proc.wait(10) != 0:
    fail("SIGTERM gave status %d" % proc.returncode)
step("two races played, standings %s; SIGTERM ended the game with status 0" % before)

# 2. The next start continues the game at race 3 with the same banks.
proc, app = start()
shot("after-restart.png")
item = deal_item(app)
if item != "Deal Race Track 3":
    fail("the next start reads %r, not Deal Race Track 3" % item)
after = current_banks(app)
if after != before or len(after) != 8:
    fail("the banks after the new start are %s, not %s" % (after, before))
step("the new start continues at race 3 with the same standings")

# 3. The game played to its end counts in the statistics.
results = [play_race() for _ in (3, 4, 5)]
if results != ["Standings", "Standings", "Winner"]:
    fail("races 3 to 5 ended on %s" % results)
rows = read_screen(app, "Statistics", "alt+f", "s", shot_as="statistics.png")
if "Games finished: 1" not in rows:
    fail("the statistics do not count the finished game: %s" % rows)
step("the finished game is counted: %s" % rows[:2])
key("alt+f")
time.sleep(0.4)
key("e")
if proc.wait(10) != 0:
    fail("File > Exit gave status %d" % proc.returncode)

# 4. A finished game is not resumed: the next start begins a new one.
proc, app = start()
item = deal_item(app)
if item != "Deal Race Track 1":
    fail("after a finished game the next start reads %r" % item)
proc.send_signal(signal.SIGTERM)
proc.wait(10)
step("after a finished game the next start begins a new game")
print("1 passed, 0 failed")
