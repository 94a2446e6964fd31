"""What the end-to-end scripts in Python share: keys, the visible windows, waiting for a state,
and the game as a screen reader finds it on the accessibility bus."""
import subprocess
import sys
import time


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(predicate, what, limit=20.0, on_fail=fail):
    """The first true value of predicate() within `limit` seconds; else on_fail(what)."""
    end = time.time() + limit
    while time.time() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    on_fail(what)


def visible(title):
    """The ids of the visible windows whose title matches the pattern."""
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], capture_output=True, text=True)
    return r.stdout.split()


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def deal_until_bet(deal, wait=wait_for):
    """Deals with deal() until the bet screen opens: a redeal notice is closed with Return and
    the track dealt again."""
    deal()
    while True:
        found = wait(lambda: (visible("^Bet$") and "Bet") or (visible("^Redeal$") and "Redeal"),
                     "neither the bet screen nor the redeal notice opened")
        if found == "Bet":
            return
        key("Return")
        time.sleep(0.5)
        deal()


def application(desktop, pid):
    """The accessible application of process `pid`, or None while it is not on the bus."""
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def nodes(acc, depth=0):
    """Every node under acc, depth first, as (depth, accessible)."""
    yield depth, acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child, depth + 1)
