"""How long the stage goals take with these segments: per-style means and the hardest goals.

The estimate models a good player at normal speed: the world scrolls 8 points a frame at 60
frames a second, so a new 800-point segment arrives every 100 frames (36 a minute); the stream
draws each file of the style's list equally often. A good player picks up COLLECTED of the jewel
value and defeats DEFEATED of the enemies. Enemy kinds are drawn at random, a third each.

Distance grows by int(speed / 7) per live segment per frame, and about 1900 / 800 = 2.375
segments are live at a time (created 1100 points ahead, dropped 800 points behind). Every 23
defeats (4 power each) fill the bar past 89 for a flight: about 475 frames at speed 21, three
times the normal distance rate.
"""

# Goal type and value of each stage, by stage index (the game's stage task table).
STAGE_TASKS = [
    (1, 1600), (2, 5000), (3, 12), (4, 5), (1, 1100), (2, 12000), (3, 25), (5, 12),
    (1, 1800), (2, 25000), (3, 50), (6, 18), (1, 2400), (2, 35000), (3, 65), (4, 25),
    (1, 3800), (2, 55000), (3, 100), (5, 38), (1, 5400), (2, 75000), (3, 135), (6, 60),
]
GOAL_NAMES = {1: "gold (run money)", 2: "distance", 3: "enemies, any kind",
              4: "enemies of kind 52", 5: "enemies of kind 50", 6: "enemies of kind 51"}

FPS = 60
SEGMENT_FRAMES = 800 / 8
SEGMENTS_PER_MINUTE = FPS * 60 / SEGMENT_FRAMES
LIVE_SEGMENTS = 1900 / 800
COLLECTED = 0.75  # share of the jewel value a good player picks up
DEFEATED = 0.8  # share of the enemies a good player defeats
KILLS_PER_FLIGHT = 23  # 23 x 4 = 92 power, past the 89 a flight needs
FLIGHT_FRAMES = 475  # a bar of about 95 drained by 0.2 a frame


def style_means(segments_by_style, jewel_value):
    means = {}
    for style, segments in segments_by_style.items():
        n = len(segments)
        means[style] = (sum(jewel_value(s) for s in segments) / n,
                        sum(len(s.enemies) for s in segments) / n)
    return means


def _distance_per_frame(enemies_per_segment):
    kills_per_frame = enemies_per_segment * DEFEATED / SEGMENT_FRAMES
    normal = LIVE_SEGMENTS * 1
    if kills_per_frame <= 0:
        return normal
    earn_frames = KILLS_PER_FLIGHT / kills_per_frame
    flight = LIVE_SEGMENTS * 3
    return (earn_frames * normal + FLIGHT_FRAMES * flight) / (earn_frames + FLIGHT_FRAMES)


def goal_minutes(goal_type, value, jewels_per_segment, enemies_per_segment):
    """Estimated minutes of good play for one goal, with the line of arithmetic behind it."""
    if goal_type == 1:
        per_segment = jewels_per_segment * COLLECTED
        segments = value / per_segment
        text = (f"{value} / ({jewels_per_segment:.1f} x {COLLECTED}) = {segments:.0f} segments"
                f" / {SEGMENTS_PER_MINUTE:.0f} a minute")
        return segments / SEGMENTS_PER_MINUTE, text
    if goal_type == 2:
        rate = _distance_per_frame(enemies_per_segment)
        frames = value / rate
        text = (f"{value} / {rate:.2f} a frame (flights every {KILLS_PER_FLIGHT} defeats) = "
                f"{frames:.0f} frames / {FPS * 60}")
        return frames / (FPS * 60), text
    share = 1.0 if goal_type == 3 else 1 / 3
    per_segment = enemies_per_segment * DEFEATED * share
    segments = value / per_segment
    text = (f"{value} / ({enemies_per_segment:.2f} x {DEFEATED}"
            f"{' x 1/3' if share < 1 else ''}) = {segments:.0f} segments / {SEGMENTS_PER_MINUTE:.0f} a minute")
    return segments / SEGMENTS_PER_MINUTE, text


def report(segments_by_style, jewel_value):
    """The lines of the per-style table and the hardest goal of each kind."""
    means = style_means(segments_by_style, jewel_value)
    lines = ["style  segments  mean jewel value  mean enemies"]
    for style in sorted(means):
        jewels, enemies = means[style]
        lines.append(f"{style:5}  {len(segments_by_style[style]):8}  {jewels:16.1f}  {enemies:12.2f}")
    lines.append("hardest goal of each kind (stage numbers from 1):")
    for goal_type in sorted(GOAL_NAMES):
        stage, (_, value) = max(((i, t) for i, t in enumerate(STAGE_TASKS) if t[0] == goal_type),
                                key=lambda item: item[1][1])
        style = stage % 3
        minutes, text = goal_minutes(goal_type, value, *means[style])
        lines.append(f"  {GOAL_NAMES[goal_type]}: stage {stage + 1} (style {style}) needs {value}: "
                     f"{text} = {minutes:.1f} min")
    return lines
