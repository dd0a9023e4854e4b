#!/usr/bin/env python3
"""Writes scripts/keys/human-match.keys: an exhibition from the main menu in which the keyboard
plays the home side through a whole match, then back on Pre Season with the game booked.

    python3 scripts/make-human-match-keys.py > scripts/keys/human-match.keys

The front-end part waits for its screens ("on SCREEN" steps). The match part is a steady
pattern of key presses by pump ("at PUMP" steps), the same every CYCLE pumps from MATCH_FROM on,
since a whole match takes some hundred thousand pumps. In a match the keyboard is a joystick:
A = button A, W = button B, arrows = directions. One cycle:

  - Left six times, then Right 0-6 times: on the play-calling screen this browses to a formation
    (the first six, then the special teams); the formation changes from cycle to cycle.
  - A or W: picks the play of the left box (A) or of the top box (W) of that formation; it also
    confirms the coin toss's highlighted choice (A).
  - Every fourth cycle Up, A, Left, A: the menu at the end of a quarter or the half opens on its
    disabled time-out item; Up moves to Return and A closes it. At the end of the game Up moves
    to Quit, A asks, Left lights Yes and A leaves the match, which books it.
  - W, and fifty pumps later W again: the captain's snap, then the throw to the second receiver;
    for a kick the first W starts the meter's swing and the second stops it.
  - Up held for forty pumps: the human's player runs away from the camera, which stands behind
    the side with the ball, so a carrier runs upfield.

Keys that land in another phase do what a player's keys would do there (a W before the line-up
is set switches players on defence, an A after it opens an audible that the next button picks).
The match is the same on every run, so MATCH_END, the pump at which the pattern stops, is just
after the A that leaves this pattern's match at the end of the game (found by running the file);
a change to the pattern or to the game's play needs it found again.
"""
import sys

MATCH_FROM = 1100  # the match has started by then (its coin toss waits for a key)
CYCLE = 250
MATCH_END = 128892
SHOTS_EVERY = 500

FRONT_END = """\
# Pre Season, the second button of the main menu; R picks both teams at random.
on 0 after 10 tap Right
on 0 tap Enter
on 1 after 20 tap R
on 1 after 60 shot

# User Set Up: Player Control opens by itself with the keyboard on the home side; Enter closes it.
on 1 tap Enter
on 15 after 20 shot
on 15 tap Enter

# User profiles: the empty first row takes a new name, which then goes on the home side.
on 15 after 20 tap Right
on 15 tap Enter
on 15 after 20 tap Enter
on 15 after 20 tap A
on 15 tap N
on 15 tap N
on 15 tap Enter
on 15 tap Enter
on 15 after 30 tap Enter
on 15 tap Right
on 15 tap Right
on 15 after 6 tap Enter
on 15 after 6 tap Esc
on 15 tap Enter

# On to the coin toss and the match.
on 15 after 20 tap Left
on 15 tap Left
on 15 after 6 shot
on 15 tap Enter
"""

BACK_HOME = """\
# (Screen steps run in the order of the file, pump steps at their pump: these wait until the
# match is over.) Back on Pre Season after the match; User Set Up's Users pop-up shows the game
# on the user's record. Its Close, the bar's Back, then Back and Quit (Esc skips the credits).
on 1 after 30 shot
on 1 tap Enter
on 15 after 20 tap Enter
on 15 after 20 tap Right
on 15 tap Enter
on 15 after 30 shot
on 15 tap Esc
on 15 tap Right
on 15 after 6 tap Enter
on 15 after 20 tap Right
on 15 tap Right
on 15 after 6 tap Enter
on 1 after 30 shot
on 1 tap Esc
on 0 after 10 tap Right
on 0 after 10 tap Right
on 0 after 10 tap Right
on 0 tap Enter
"""


def match_steps():
    """(pump, 'press'/'release', key) of the match pattern, up to MATCH_END."""
    steps = []

    def tap(pump, key):
        steps.append((pump, "press", key))
        steps.append((pump + 1, "release", key))

    n = 0
    start = MATCH_FROM
    while start < MATCH_END:
        t = start
        for _ in range(6):
            tap(t, "Left")
            t += 2
        for _ in range(n % 7):
            tap(t, "Right")
            t += 2
        tap(start + 30, "A" if (n // 7) % 2 == 0 else "W")
        if n % 4 == 3:
            tap(start + 34, "Up")
            tap(start + 36, "A")
            tap(start + 38, "Left")
            tap(start + 40, "A")
        tap(start + 80, "W")
        tap(start + 130, "W")
        run = "Up"
        steps.append((start + 132, "press", run))
        steps.append((start + 172, "release", run))
        start += CYCLE
        n += 1
    # The last cycle is cut at the end: a key still held then is let go there.
    kept = [s for s in steps if s[0] < MATCH_END]
    held = set()
    for _, action, key in sorted(kept, key=lambda s: s[0]):
        if action == "press":
            held.add(key)
        else:
            held.discard(key)
    kept += [(MATCH_END, "release", key) for key in sorted(held)]
    return sorted(kept, key=lambda s: s[0])


def main():
    out = sys.stdout
    out.write("# Made by scripts/make-human-match-keys.py (python3 scripts/make-human-match-keys.py >\n")
    out.write("# scripts/keys/human-match.keys); change the script, not this file.\n")
    out.write("#\n# An exhibition with the keyboard on the home side, played through a whole match with the\n")
    out.write("# plays called on the play-calling screen, and back on Pre Season with the game booked.\n")
    out.write("#   GRIDMOOR98_SCRIPT=scripts/keys/human-match.keys GRIDMOOR98_SHOTS=shots build/bin/gridmoor98\n")
    out.write("# The match pattern, by pump, every %d pumps from pump %d to %d; see the script.\n\n" %
              (CYCLE, MATCH_FROM, MATCH_END))
    out.write("shots every %d\n\n" % SHOTS_EVERY)
    out.write(FRONT_END)
    out.write("\n")
    out.write(BACK_HOME)
    out.write("\n# The match.\n")
    for pump, action, key in match_steps():
        out.write("at %d %s %s\n" % (pump, action, key))


if __name__ == "__main__":
    main()
