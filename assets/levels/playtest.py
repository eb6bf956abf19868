"""A frame-exact play test of one segment: can it be crossed unhurt, and which jewels can be had?

The runner keeps x = 220 while the world scrolls 8 points a frame; only its height changes. This
follows the game's terrain rules exactly: each frame the world scrolls, the tile under the
runner's feet is found from its height before it moves, a falling runner lands on the first
surface (hinder layer first, then root) at or above where gravity would take it, and a harmful
tile at its feet hurts. Jumps give speed 14 and gravity takes 1 a frame, so a jump rises 105
points in 14 frames; a second tap in the air jumps again.

The test explores every sequence of taps (one chance to tap every TAP_EVERY frames, about the
rhythm of a quick thumb), forward from a stretch of plain ground before the segment, keeps the
paths that reach plain ground after it without a hurt or a fall, and reports:
- whether the segment can be crossed from a standing start and from every moment of a single
  jump begun just before it (a runner often arrives in the air);
- the jewel cells that some safe path picks up.
Enemies are left out: the runner can always strike them, and a stomp is a bonus.
"""

from dataclasses import dataclass

from . import catalogue as cat

RUNNER_X_STEP = 8  # points the world scrolls per frame at normal speed
JUMP_SPEED = 14
CEILING = 450
# A tap may happen on every second frame: finer makes the search slower without finding routes a
# player could really take, coarser would miss tight but fair timings.
TAP_EVERY = 2
# Plain ground before the segment: one full single jump (28 frames = 7 columns) fits in it, so every
# phase of a jump begun before the segment is tried.
LEAD_COLUMNS = 8
# Plain ground after the segment: reaching it alive is a crossing. Longer only costs time, since
# a runner in the air over plain ground always lands safely.
TAIL_COLUMNS = 2

# Probe cells of the runner's pickup, relative to the tile at its feet (column, row).
PROBES = ((1, -1), (1, -2), (1, 0), (0, -1), (0, -2), (-1, -1), (-1, -2), (-1, 0))


@dataclass
class PlayResult:
    crossable_standing: bool
    airborne_entries: int
    airborne_failures: int
    reachable_jewels: set
    frames: int
    states: int


def _c_div(a, b):
    """Integer division that truncates toward zero, as the game's C++ does."""
    q = abs(a) // b
    return q if a >= 0 else -q


def _world(segment):
    """Per world column and row: the surfaces (hinder first) and whether the tile hurts."""
    flat_surfaces = [[] for _ in range(cat.ROWS)]
    flat_surfaces[cat.GROUND_ROW] = [cat.SURFACE]
    flat_harm = [False] * cat.ROWS
    surfaces, harm = [], []
    for _ in range(LEAD_COLUMNS):
        surfaces.append(flat_surfaces)
        harm.append(flat_harm)
    for column in range(cat.COLUMNS):
        col_surfaces, col_harm = [], []
        for row in range(cat.ROWS):
            found, hurts = [], False
            for layer in ("hinder", "root"):
                tile = segment.tile(layer, column, row)
                if tile is None or tile.root_y is None:
                    continue
                if tile.root_y != -1:
                    found.append(tile.root_y)
                hurts = hurts or tile.harmful
            col_surfaces.append(found)
            col_harm.append(hurts)
        surfaces.append(col_surfaces)
        harm.append(col_harm)
    for _ in range(TAIL_COLUMNS):
        surfaces.append(flat_surfaces)
        harm.append(flat_harm)
    return surfaces, harm


def _advance(state, tap, surfaces_here, row):
    """The state after one motion step from `state`, or None when the runner fell for good."""
    y, v, jumps = state
    if tap:
        v, jumps = JUMP_SPEED, jumps + 1
    py = int(y)
    if v > 0 or row == -1:
        ny, nv = py + v, v - 1
    else:
        reach = int(py + (v - 1))
        base = (cat.ROWS - 1 - row) * cat.TILE
        landed = None
        for root_y in surfaces_here:
            if base + root_y >= reach:
                landed = base + root_y
                break
        if landed is None:
            ny, nv = py + v, v - 1
        else:
            ny, nv, jumps = landed, 0, 0
    if ny > CEILING:
        nv = -0.5
    if ny <= -cat.TILE:
        return None
    return (ny, nv, jumps)


def play(segment):
    """Explore the segment; see the module comment for what is reported."""
    surfaces, harm = _world(segment)
    start = (cat.GROUND_Y, 0, 0)
    entry_x = LEAD_COLUMNS * cat.TILE
    end_x = (LEAD_COLUMNS + cat.COLUMNS + TAIL_COLUMNS) * cat.TILE
    frames_total = (end_x - cat.TILE // 2) // RUNNER_X_STEP
    # Start in the middle of the first lead column so column changes fall between frames.
    x0 = cat.TILE // 2 - RUNNER_X_STEP

    layers = [{start: None}]
    successors = []
    pickups = []
    entry_frame = None
    states_seen = 1
    for frame in range(frames_total):
        x = x0 + RUNNER_X_STEP * (frame + 1)
        column = x // cat.TILE
        if entry_frame is None and x >= entry_x:
            entry_frame = frame
        current = layers[-1]
        nxt = {}
        frame_succ = {}
        frame_pick = {}
        may_tap = frame % TAP_EVERY == 0
        for state in current:
            py = int(state[0])
            row = cat.ROWS - 1 - _c_div(py, cat.TILE)
            if row < 0 or row >= cat.ROWS:
                row = -1
            if row != -1 and harm[column][row]:
                frame_succ[state] = ()
                continue
            here = surfaces[column][row] if row != -1 else ()
            outs = []
            for tap in ((False, True) if may_tap and state[2] < 2 else (False,)):
                after = _advance(state, tap, here, row)
                if after is not None:
                    outs.append(after)
                    nxt[after] = None
            frame_succ[state] = tuple(outs)
            seg_column = column - LEAD_COLUMNS
            if 0 <= seg_column < cat.COLUMNS and row != -1:
                frame_pick[state] = (seg_column, row)
        successors.append(frame_succ)
        pickups.append(frame_pick)
        layers.append(nxt)
        states_seen += len(nxt)

    good = set(layers[-1])
    jewels = set(segment_jewels(segment))
    reachable = set()
    good_at = [None] * len(layers)
    good_at[-1] = good
    for frame in range(frames_total - 1, -1, -1):
        frame_good = set()
        for state, outs in successors[frame].items():
            if any(o in good for o in outs):
                frame_good.add(state)
                cell = pickups[frame].get(state)
                if cell is not None:
                    column, row = cell
                    for dx, dy in PROBES:
                        probe = (column + dx, row + dy)
                        if probe in jewels:
                            reachable.add(probe)
        good = frame_good
        good_at[frame] = good

    entries = layers[entry_frame]
    standing = start in good_at[entry_frame]
    airborne = [s for s in entries if s[2] == 1]
    failures = [s for s in airborne if s not in good_at[entry_frame]]
    return PlayResult(standing, len(airborne), len(failures), reachable, frames_total, states_seen)


def segment_jewels(segment):
    return [(column, row)
            for row in range(cat.ROWS) for column in range(cat.COLUMNS)
            if segment.layers["jewel"][row][column] is not None]
