"""One race played by keys while a real screen reader (Orca) listens; what it speaks is read
from its debug log, the lines holding "SPEECH OUTPUT", each with Orca's own time stamp.

Run inside a private D-Bus session (dbus-run-session) on a display with a window manager, with
HOME and the XDG folders private to the test.

Usage: orca_e2e.py QUARLOW_EXECUTABLE OUT_FOLDER SEED
"""
import datetime
import os
import re
import subprocess
import sys
import time

import pyatspi
import e2e_common

exe, out, seed = sys.argv[1], sys.argv[2], sys.argv[3]
log_path = os.path.join(out, "orca-debug.log")
failures = []


def check(condition, message):
    print(("ok: " if condition else "FAIL: ") + message)
    if not condition:
        failures.append(message)


def fail(message):
    print("FAIL: " + message)
    finish(1)


procs = []


def finish(code):
    for p in reversed(procs):
        p.terminate()
    for p in procs:
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
    sys.exit(code)


def speech():
    """(time, text) of every SPEECH OUTPUT line so far."""
    lines = []
    try:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = re.match(r"(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?(?:\{.*)?$", line)
                if m:
                    h, mi, s, text = m.groups()
                    lines.append((int(h) * 3600 + int(mi) * 60 + float(s), text))
    except FileNotFoundError:
        pass
    return lines


def now():
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


def wait_for(predicate, what, limit=20.0):
    return e2e_common.wait_for(predicate, what, limit, fail)


window = e2e_common.visible


def key(name):
    subprocess.run(["xdotool", "key", "--delay", "150", name], check=True)
    time.sleep(0.3)


def chord(modifier, name):
    # At human speed: Qt hands every key to the screen reader first and loses those it answers late.
    subprocess.run(["xdotool", "keydown", modifier, "sleep", "0.15", "key", name, "sleep", "0.15", "keyup", modifier],
                   check=True)
    time.sleep(0.4)


def spoken_since(t0, pattern):
    return [text for t, text in speech() if t >= t0 and re.search(pattern, text)]


# The accessibility bus first, then the screen reader, then the game.
pyatspi.Registry.getDesktop(0)
subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"])
procs.append(subprocess.Popen(["orca", "--replace", "-d", "braille", "--debug-file=" + log_path],
                              stdout=open(os.path.join(out, "orca.out"), "w"), stderr=subprocess.STDOUT))
wait_for(lambda: speech(), "Orca said nothing as it started", 30)
time.sleep(1)
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
procs.append(subprocess.Popen([exe, "--seed", seed], env=env, stdout=open(os.path.join(out, "game.log"), "w"),
                              stderr=subprocess.STDOUT))

wait_for(lambda: window("^Quarlow$"), "the splash did not open")
time.sleep(1.5)
key("Return")
wait_for(lambda: len(spoken_since(0, r"To deal race 1, press Alt\+F, then D")) > 0, "the fresh board did not say how to deal")
check(True, "the fresh board says how to deal")

t_deal = now()
chord("alt", "f")
key("d")
wait_for(lambda: window("^Bet$"), "the bet screen did not open")
wait_for(lambda: spoken_since(t_deal, r"Your bank is \$500\. Odds: spades (even|\d+ to 1), diamonds"), "no bank and odds", 10)
check(True, "the bank and the odds are spoken as the bet screen opens")
time.sleep(1.5)
key("s")
key("2")
wait_for(lambda: spoken_since(t_deal, r"\$25 on spades at (even|\d+ to 1)\. Next is ready"), "the bet was not spoken", 5)
check(True, "the chosen bet, and Next ready, are spoken")
time.sleep(1)
key("Return")
wait_for(lambda: window("^Summary$"), "Next did not open the summary")
wait_for(lambda: spoken_since(t_deal, r"Summary dialog Spades: Player 1, "), "the summary's bets were not spoken", 10)
check(True, "the summary names each horse's bettor")
time.sleep(1.5)
key("Return")
wait_for(lambda: not window("^Summary$"), "the summary did not close")
time.sleep(1.5)
t_race = now()
key("space")
time.sleep(3)
# The File menu in the middle of the race: the greyed deal item, never Exit.
t_menu = now()
chord("alt", "f")
time.sleep(1.2)
menu_speech = spoken_since(t_menu, r".")
key("Escape")
check(not any(re.search(r"\bExit\b", s) for s in menu_speech), "alt+F mid-race does not announce Exit: %s" % menu_speech)
check(any(re.search(r"Deal Race Track", s) for s in menu_speech) and any(re.search(r"grayed|unavailable", s) for s in menu_speech),
      "alt+F mid-race says that the deal is unavailable: %s" % menu_speech)

wait_for(lambda: window("^Standings$"), "the race did not end in the standings", 60)
t_standings = now()
time.sleep(5)
key("Return")
wait_for(lambda: not window("^Standings$"), "OK did not close the standings")
time.sleep(1.5)
t_end = now()

race = [(t, s) for t, s in speech() if t_race <= t < t_standings]
moves = [s for t, s in race
         if re.fullmatch(r"notification (Spades|Diamonds|Clubs|Hearts) [1-8](, (spades|diamonds|clubs|hearts) [1-8])*\.?", s)]
check(len(moves) >= 1, "moves are spoken (%d reports)" % len(moves))
check(any(re.search(r"takes the pacemaker bonus; (you collect|Computer \d collects) \$25", s) for t, s in race),
      "the pacemaker bonus is spoken with its bettor")
check(any(re.search(r"wins at (even|\d+ to 1); (you collect|Computer \d collects) \$\d+", s) for t, s in race),
      "the winner is spoken with its bettor and payoff")
standings = spoken_since(t_standings - 0.5, r"won race 1 at .*; (you collect|Computer \d collects) \$\d+\..*our bank is \$\d+, \w+ place")
check(len(standings) >= 1, "the standings' sentence with the bank is spoken")
late = [(t, s) for t, s in speech() if t > t_standings + 3 and s in moves]
check(not late, "no move is spoken more than 3 s after the standings open: %s" % late)
# Paced: never two move reports within a second of each other.
times = [t for t, s in race if s in moves]
gaps = [b - a for a, b in zip(times, times[1:])]
check(all(g >= 1.0 for g in gaps), "move reports are paced (gaps %s)" % ["%.1f" % g for g in gaps])

with open(os.path.join(out, "orca-transcript.txt"), "w") as f:
    for t, s in speech():
        if t_deal <= t <= t_end:
            f.write("%+7.2f s  SPEECH OUTPUT: '%s'\n" % (t - t_deal, s))
print("transcript: " + os.path.join(out, "orca-transcript.txt"))
finish(1 if failures else 0)
