"""Reads the game over AT-SPI as a screen reader does, while keys drive it.

Run inside a D-Bus session (dbus-run-session) on an X display with a window manager.
Two runs with --seed 7: the first deals, bets, races and reads the standings; the second deals
only. Both must name the same seven track cards.

Usage: screen_reader_e2e.py QUARLOW_EXECUTABLE OUT_FOLDER
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from e2e_common import key, nodes, visible as visible_window, wait_for
import e2e_common

exe, out = sys.argv[1], sys.argv[2]
failures = []

# Brings the accessibility bus up before the game starts, so that the game finds it.
desktop = pyatspi.Registry.getDesktop(0)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition












def fresh(app):
    app.clear_cache()
    return app


def window(app, name):
    for i in range(fresh(app).childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == name and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def actions(acc):
    try:
        a = acc.queryAction()
        return [a.getName(i) for i in range(a.nActions)]
    except NotImplementedError:
        return []


def describe(acc):
    states = acc.getState()
    marks = [mark for mark, state in (("checked", pyatspi.STATE_CHECKED), ("focused", pyatspi.STATE_FOCUSED))
             if states.contains(state)]
    if not states.contains(pyatspi.STATE_ENABLED):
        marks.append("unavailable")
    if not states.contains(pyatspi.STATE_SHOWING):
        marks.append("hidden")
    text = "%s %r" % (acc.getRoleName(), acc.name)
    if acc.description:
        text += " (%s)" % acc.description
    if marks:
        text += " [%s]" % ", ".join(marks)
    act = actions(acc)
    if act:
        text += " {%s}" % ", ".join(act)
    return text


def dump(acc, path):
    lines = []
    for depth, node in nodes(acc):
        role = node.getRoleName()
        # Trimmed: the menu bar's items and unnamed filler are left out.
        if role in ("menu item", "separator") or (role in ("filler", "panel") and not node.name):
            continue
        lines.append("  " * depth + describe(node))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return lines


def named(win, pattern, role=None):
    rx = re.compile(pattern)
    return [n for _, n in nodes(win) if rx.fullmatch(n.name or "") and (role is None or n.getRoleName() == role)]


def start():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(os.path.join(out, "game-%d.log" % time.time_ns()), "w")
    proc = subprocess.Popen([exe, "--seed", "7"], env=env, stdout=log, stderr=subprocess.STDOUT)
    app = wait_for(lambda: e2e_common.application(desktop, proc.pid), "the game did not appear on the accessibility bus")
    splash = wait_for(lambda: visible_window("^Quarlow$"), "the splash did not open")[0]
    check(window(app, "Quarlow") is not None, "the splash has no accessible title")
    time.sleep(0.5)
    key("Return")
    wait_for(lambda: [w for w in visible_window("^Quarlow$") if w != splash], "the board did not open")
    time.sleep(0.5)
    e2e_common.deal_until_bet(deal)
    return proc, app


def deal():
    key("alt+f")
    time.sleep(0.4)
    key("d")


def track_names(board):
    cells = sorted(named(board, ".*"), key=lambda n: n.description)
    return [n.name for n in cells if n.description.startswith("Track card")]


CARD = r"(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King) of (spades|diamonds|clubs|hearts)"

# Run 1: deal, bet, race, standings.
proc, app = start()
time.sleep(0.3)
board = wait_for(lambda: window(app, "Quarlow"), "the board has no accessible window named Quarlow")
first_track = track_names(board)
print("track:", first_track)
check(len(first_track) == 7 and all(re.fullmatch(CARD, n) for n in first_track),
      "the seven track cards are not named by card: %s" % first_track)
horses = [n.name for n in named(board, "Ace of .*")]
check(sorted(horses) == sorted("Ace of %s, at the start" % s for s in ("spades", "diamonds", "clubs", "hearts")),
      "the horses are not named at the start: %s" % horses)
check(not named(board, r".*\bempty\b.*"), "empty lane cells are named, which makes reading a lane long")
check(len(named(board, "Deck")) == 1, "the deck is not named")
dump(fresh(app), os.path.join(out, "tree-after-deal.txt"))

bet = wait_for(lambda: window(app, "Bet"), "the bet screen has no accessible window")
horses = named(bet, r"(Spades|Diamonds|Clubs|Hearts), odds (Even|\d+-1)", "check box")
print("bet choices:", [describe(h) for h in horses])
check(len(horses) == 4, "the bet screen's horses are not named by suit and odds")
check(all("Toggle" in actions(h) or "toggle" in [a.lower() for a in actions(h)] for h in horses),
      "the horse choices have no toggle action")
key("d")
time.sleep(0.3)
amounts = named(fresh(app), r"\$(10|25|50|100)", "check box")
check(len(amounts) == 4, "the amounts are not named by value: %s" % [a.name for a in amounts])
key("2")
time.sleep(0.3)
fresh(app)
checked = sorted(n.name for n in named(bet, ".*", "check box") if n.getState().contains(pyatspi.STATE_CHECKED))
check(len(checked) == 2 and checked[0] == "$25" and checked[1].startswith("Diamonds, odds"),
      "the checked states do not follow the choice: %s" % checked)
key("Return")
wait_for(lambda: visible_window("^Summary$"), "the summary did not open")
time.sleep(0.3)
key("Return")
wait_for(lambda: not visible_window("^Summary$"), "the summary did not close")
time.sleep(0.5)

race = named(fresh(app), "Start the race")
check(len(race) == 1, "no race button named for what it does")
if race:
    button = race[0]
    print("race button:", describe(button))
    states = button.getState()
    check(button.getRoleName() == "push button", "the race button is a %s" % button.getRoleName())
    check(states.contains(pyatspi.STATE_ENABLED) and states.contains(pyatspi.STATE_FOCUSED),
          "the armed race button is not enabled and focused")
    check("Press" in actions(button), "the race button has no press action: %s" % actions(button))
    # The screen reader's own press runs the race.
    button.queryAction().doAction(actions(button).index("Press"))
standings = wait_for(lambda: visible_window("^Standings$"), "the standings did not open after the race", 60)
time.sleep(0.5)
fresh(app)
board = window(app, "Quarlow")
button = named(board, "Start the race")[0]
check(not button.getState().contains(pyatspi.STATE_ENABLED), "the race button is not unavailable after the race")
positions = [n.name for n in named(board, "Ace of .*")]
print("horses after the race:", positions)
check(len(positions) == 4 and sum(", at the finish" in p for p in positions) == 1,
      "the horses' places after the race: %s" % positions)
table = window(app, "Standings")
rows = [n.name for _, n in nodes(table) if n.getRoleName() == "label"]
banks = [r for r in rows if re.fullmatch(r"\$\d+", r)]
players = [r for r in rows if re.fullmatch(r"Player 1|Computer [123]", r)]
print("standings:", list(zip(players, banks)))
check(len(banks) == 4 and len(players) == 4, "the standings do not read four players and four banks: %s" % rows)
dump(fresh(app), os.path.join(out, "tree-after-race.txt"))
key("Return")
wait_for(lambda: not visible_window("^Standings$"), "the standings did not close")
link = named(fresh(app), "current standings")
check(len(link) == 1 and link[0].getRoleName() == "link" and "Press" in actions(link[0]),
      "the current standings link is not a link with a press action")
proc.terminate()
proc.wait(10)

# Run 2: the same seed deals the same track.
proc, app = start()
time.sleep(0.3)
board = wait_for(lambda: window(app, "Quarlow"), "the board has no accessible window in the second run")
second_track = track_names(board)
print("track, second run:", second_track)
check(second_track == first_track, "--seed 7 dealt another track: %s, then %s" % (first_track, second_track))
proc.terminate()
proc.wait(10)

if failures:
    sys.exit(1)
print("1 passed, 0 failed")
